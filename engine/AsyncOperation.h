#pragma once
// Stands for the engine's asynchronous operation: something that finishes on a later frame.
//
// The work itself is done when the operation is made; the operation only holds its result
// back until it has been polled for its number of frames, so callers see the same order of
// events as on the device and tests can pick that order (0 frames: done at once).
#include <memory>

namespace engine {

class AsyncOperation {
public:
    explicit AsyncOperation(int frames) : framesLeft_(frames > 0 ? frames : 0) {}
    virtual ~AsyncOperation() = default;

    bool isDone() const { return framesLeft_ <= 0; }
    /// 0 while pending, 1 once done.
    float progress() const { return isDone() ? 1.0f : 0.0f; }
    /// Engine priority (recorded only; operations finish in frame order).
    int priority = 0;

    /// Advances by one frame (called by Resources::tick through schedule()).
    void tick() {
        if (framesLeft_ > 0) --framesLeft_;
    }
    /// Finishes the operation at once.
    void completeNow() { framesLeft_ = 0; }

    /// Has the Player advance `op` once per frame until it is done; no-op when already done.
    static void schedule(const std::shared_ptr<AsyncOperation>& op);

protected:
    int framesLeft() const { return framesLeft_; }

private:
    int framesLeft_;
};

}  // namespace engine
