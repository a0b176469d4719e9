#pragma once
// The effects hung on one shown model, with the check timer "onCheckHangerEff" that ends
// time-limited ones: every 0.02 s of real time (priority 10), registered at most once and
// only while an effect with a life above 0 is hung.
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"

class HangerEffect;
class HangerEffectData;
namespace engine {
class SceneObject;
}

class HangerEffectList : public engine::LifetimeOwner {
public:
    static constexpr const char* kTimer = "onCheckHangerEff";

    HangerEffectList() = default;
    HangerEffectList(const HangerEffectList&) = delete;
    HangerEffectList& operator=(const HangerEffectList&) = delete;
    ~HangerEffectList();

    /// Replays the last hung effect of that source id (generation time reset, disabled,
    /// enabled, started again); false when none is hung.
    bool replay(const std::string& name);
    /// A new effect of the name on `owner` / `avatar` with its record on `layer`; nothing
    /// for a name without configuration.
    void create(const std::string& name, engine::SceneObject* owner, engine::SceneObject* avatar, int32_t layer);
    /// Disposes and removes, last first, each effect of that source id.
    void remove(const std::string& name);
    /// Removes the timer, then disposes and removes every effect, last first (each told to
    /// stop loading first when `clearLoads`).
    void clear(bool clearLoads);
    /// Tells every effect, last first, to stop its loading.
    void clearLoad();

    const std::vector<std::shared_ptr<HangerEffect>>* effects() const { return list_.get(); }
    bool timerOn() const { return timer_; }

private:
    void onCheck(float);
    void updateTimer();
    static bool timed(const HangerEffect& e);

    std::unique_ptr<std::vector<std::shared_ptr<HangerEffect>>> list_;
    bool timer_ = false;
};
