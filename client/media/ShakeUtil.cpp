/*
 * Moves the main camera and the UI scene camera for two kinds of screen shake. The form with two
 * offsets pushes the cameras and the head container out by tweens, then brings them back through
 * onTweenComplete and onTweenReturn. The form with one offset registers onFrame as a timer
 * callback that places both cameras at random offsets until the time is up. Both forms keep the
 * main camera's rest position in _mainCamStartPos, and _bTweening and _bTimer tell which kind is
 * running. stopShake ends either kind and restores the rest positions.
 */
#include "media/ShakeUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "core/ContainerUtil.h"
#include "core/FrameTimerManager.h"
#include "core/GlobalVar.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/SafeMath.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "media/TweenUtil.h"

namespace {
using engine::Vector3;

struct ShakeState {
    std::function<int()> shock;
};

float now() { return engine::Time::realtimeSinceStartup(); }

/// A shake's time, delay and offsets come from scripts, configuration and what callers
/// computed from them (a time divided by a rate of 0): one that is not finite would shake
/// for ever or put the cameras at NaN, so the shake is refused with one log line. A delay
/// of -inf is no wait, as every delay below 0 is.
bool acceptShake(float time, float delay, float gapA, float gapB) {
    using engine::safe::finite;
    const bool delayOk = finite(delay) || delay == -std::numeric_limits<float>::infinity();
    if (finite(time) && delayOk && finite(gapA) && finite(gapB)) return true;
    engine::Debug::logError("shake refused: time, delay and offsets must be finite numbers");
    return false;
}

/// The delay of a push step: half the given one. For -inf it is the most negative finite
/// delay, which, as any delay that far back, has the step finished by its first frame.
float pushStepDelay(float delay) { return std::max(delay, std::numeric_limits<float>::lowest()) / 2; }

// Returns the transform kept in the slot while it is alive and otherwise looks the container up by
// name again, so a replaced camera object is picked up. The slot becomes null when nothing is
// found, and callers must expect that.
std::shared_ptr<engine::Transform> cachedTf(std::shared_ptr<engine::Transform>& slot, const char* name) {
    if (engine::alive(slot)) return slot;
    auto obj = ContainerUtil::getContainer(name, true);
    slot = engine::alive(obj) ? std::static_pointer_cast<engine::Transform>(obj->transform().shared_from_this())
                              : nullptr;
    return slot;
}
}  // namespace

std::function<int()>& ShakeUtil::shockSetting() { return engine::Singletons::get<ShakeState>().shock; }

ShakeUtil* ShakeUtil::instance() { return &engine::Singletons::get<ShakeUtil>(); }

ShakeUtil::ShakeUtil() {
    // The generator sits behind a shared pointer so that the lambda can advance it without being
    // mutable, and copies of the function continue one sequence.
    random = [gen = std::make_shared<std::mt19937>(std::random_device{}())](float lo, float hi) {
        // 2^24 + 1 evenly spaced values, both ends included.
        std::uniform_int_distribution<int> d(0, 1 << 24);
        // Mixed as a lerp: hi - lo of two huge offsets would overflow (and times 0 give NaN).
        return std::lerp(lo, hi, static_cast<float>(d(*gen)) / static_cast<float>(1 << 24));
    };
}

ShakeUtil::~ShakeUtil() {
    // Takes the timer callback off before this object goes, since it is bound to this. A timer
    // manager that no longer exists is skipped.
    if (_bTimer)
        if (auto* t = engine::Singletons::peek<FrameTimerManager>())
            t->removeCallback(OnTick0::bind<&ShakeUtil::onFrame>(this));
}

engine::Transform* ShakeUtil::mainCamObjTf() { return cachedTf(_mainCamObjTf, "Main Camera").get(); }

engine::Transform* ShakeUtil::uiSceneCamObjTf() { return cachedTf(_uiSceneCamObjTf, "UISceneCamera").get(); }

engine::RectTransform* ShakeUtil::uiHeadObjTf() {
    auto& head = GlobalVar::v().uiHeadContainer;
    if (!engine::alive(head)) return nullptr;
    return dynamic_cast<engine::RectTransform*>(&head->transform());
}

// Sets _rate to the UI camera's view size over the main camera's, so that one offset looks alike
// in both: sizes 5 and 10 give 0.5. The main camera's projection decides which field is compared.
// With a camera missing or a divisor of 0, the earlier rate stays.
void ShakeUtil::computeRate() {
    auto main = GlobalVar::mainCamera();
    auto ui = GlobalVar::uiSceneCam();
    if (!engine::alive(main) || !engine::alive(ui)) return;
    if (main->orthographic) {
        if (main->orthographicSize != 0) _rate = ui->orthographicSize / main->orthographicSize;
    } else if (main->fieldOfView != 0) {
        _rate = ui->fieldOfView / main->fieldOfView;
    }
}

// The push form. It hands time / 2 to the outward tweens, and onTweenComplete later hands
// shakeTime / 3 to the return, so shakeTime and delayTime must be stored before the tweens start.
void ShakeUtil::beginShake(float time, float delay, float gapH, float gapV) {
    if (!acceptShake(time, delay, gapH, gapV)) return;
    shakeTime = time;
    delayTime = std::max(delay, 0.0f);
    const float stepDelay = pushStepDelay(delay);
    auto* tw = TweenUtil::getInstance();
    engine::Transform* main = mainCamObjTf();
    engine::RectTransform* head = uiHeadObjTf();
    engine::Transform* ui = uiSceneCamObjTf();
    // Tweens of an earlier push are stopped first, so that they do not pull the same transforms
    // towards their old targets.
    tw->stop(main);
    tw->stop(head);
    tw->stop(ui);
    // The rest position is recorded at the first push. A second push during a running one would
    // otherwise store a displaced camera as the place to return to.
    if (!_bTweening) {
        _bTweening = true;
        if (main) _mainCamStartPos = main->localPosition();
    }
    if (main) {
        Vector3 target = main->localPosition() + main->right() * gapH + main->up() * gapV;
        tw->addTfTween(main, time / 2, stepDelay, target, std::nullopt, std::nullopt, nullptr);
    }
    computeRate();
    if (head) {
        auto ap = head->anchoredPosition();
        // The head container moves against the offsets while the UI camera below moves with them,
        // both scaled by _rate.
        tw->addTfTween(head, time / 2, stepDelay, Vector3{ap.x - _rate * gapH, ap.y - _rate * gapV, 0}, std::nullopt,
                       std::nullopt, nullptr);
    }
    Vector3 p = ui ? ui->localPosition() : Vector3{};
    // The completion callback hangs on the UI camera's tween alone, so one push leads to one
    // return.
    tw->addTfTween(ui, time / 2, stepDelay, Vector3{p.x + _rate * gapH, p.y + _rate * gapV, 0}, std::nullopt,
                   std::nullopt, TweenCallback::bind<&ShakeUtil::onTweenComplete>(this));
}

void ShakeUtil::onTweenComplete() {
    const float t = shakeTime / 3, d = delayTime / 3;
    auto* tw = TweenUtil::getInstance();
    if (auto* main = mainCamObjTf()) tw->addTfTween(main, t, d, _mainCamStartPos, std::nullopt, std::nullopt, nullptr);
    if (auto* head = uiHeadObjTf()) tw->addTfTween(head, t, d, Vector3{}, std::nullopt, std::nullopt, nullptr);
    tw->addTfTween(uiSceneCamObjTf(), t, d, Vector3{}, std::nullopt, std::nullopt,
                   TweenCallback::bind<&ShakeUtil::onTweenReturn>(this));
}

// Sets the exact rest positions whatever the tweens reached, then clears the flag so that the next
// push records a fresh start position.
void ShakeUtil::onTweenReturn() {
    if (auto* main = mainCamObjTf()) main->setLocalPosition(_mainCamStartPos);
    if (auto* ui = uiSceneCamObjTf()) ui->setLocalPosition({});
    if (auto* head = uiHeadObjTf()) head->setAnchoredPosition({0, 0});
    _bTweening = false;
}

void ShakeUtil::cameraRest() {
    if (auto* main = mainCamObjTf()) main->setLocalPosition(_mainCamStartPos);
    if (auto* ui = uiSceneCamObjTf()) ui->setLocalPosition({});
}

// The random form. It is refused without a log line when the shock setting is present and returns
// 1.
void ShakeUtil::beginShake(float time, float delay, float gapPos) {
    if (shockSetting() && shockSetting()() == 1) return;
    if (!acceptShake(time, delay, gapPos, 0)) return;
    gap = gapPos;
    shakeTime = time;
    delayTime = delay > 0 ? delay : 0;
    shakeStartTime = now();
    // Axes and rest position are read while the camera is still at rest. A call during a running
    // shake skips this and replaces the offset, time, delay and start time, which restarts the
    // clock on the same timer.
    if (!_bTimer) {
        if (auto* main = mainCamObjTf()) {
            _mainCamObjUpVec = main->up();
            _mainCamObjRightVec = main->right();
            _mainCamStartPos = main->localPosition();
        }
        computeRate();
        FrameTimerManager::getInstance()->add("shake", 0.01f, OnTick0::bind<&ShakeUtil::onFrame>(this), -1, nullptr,
                                              10);
        _bTimer = true;
        // Without a delay the first offset is applied at once instead of at the next timer call.
        if (delayTime <= 0)
            onFrame(0);
        else
            cameraRest();
        return;
    }
    if (delayTime > 0) cameraRest();
}

void ShakeUtil::onFrame(float) {
    const float e = now() - shakeStartTime;
    if (delayTime > 0 && e < delayTime) return;
    // With a delay of 0.5 and a time of 1, offsets are applied from 0.5 s and the shake ends at
    // the first call from 1.5 s on. stopShake also ends a push that is still running.
    if (e >= shakeTime + delayTime) {
        stopShake();
        return;
    }
    const float r1 = random(-gap, gap);
    const float r2 = random(-gap, gap);
    if (auto* main = mainCamObjTf())
        main->setLocalPosition(_mainCamStartPos + _mainCamObjUpVec * r1 + _mainCamObjRightVec * r2);
    // r2 goes to x and r1 to y, matching the right and up axes used for the main camera.
    if (auto* ui = uiSceneCamObjTf()) ui->setLocalPosition({r2 * _rate, r1 * _rate, 0});
}

// Each flag guards its own part, so a call with no shake running changes nothing.
void ShakeUtil::stopShake() {
    if (_bTimer) {
        _bTimer = false;
        cameraRest();
        FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&ShakeUtil::onFrame>(this));
    }
    if (_bTweening) {
        auto* tw = TweenUtil::getInstance();
        if (auto* main = mainCamObjTf()) tw->stop(main);
        if (auto* head = uiHeadObjTf()) tw->stop(head);
        if (auto* ui = uiSceneCamObjTf()) tw->stop(ui);
        onTweenReturn();
    }
}
