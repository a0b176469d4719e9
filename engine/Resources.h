#pragma once
// Stands for the engine's asset release and the host's managed collector. Nothing is
// really released here; the requests are counted so tests can see them.
#include <memory>

namespace engine {

/// An operation that completes after a number of frames.
class AsyncOperation {
public:
    explicit AsyncOperation(int frames) : framesLeft_(frames) {}
    bool isDone() const { return framesLeft_ <= 0; }
    void tick() {
        if (framesLeft_ > 0) --framesLeft_;
    }

private:
    int framesLeft_;
};

class Resources {
public:
    /// Starts releasing assets nothing references; done after a frame.
    static std::shared_ptr<AsyncOperation> unloadUnusedAssets();
    static int unloadRequests();
    /// Called by the Player every frame to advance pending operations.
    static void tick();
};

class GC {
public:
    /// A full collection of the managed heap.
    static void collect();
    static int collections();
};

}  // namespace engine
