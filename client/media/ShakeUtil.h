#pragma once
// Shakes the view: the main camera, the UI scene camera and the head-text layer. The push
// form moves them by fixed offsets and back with the tween engine; the jitter form moves the
// two cameras by random offsets on a 0.01 s timer (not while the player's shake setting is
// 1). stopShake ends either and puts everything back.
#include <functional>
#include <memory>

#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

class ShakeUtil : public engine::LifetimeOwner {
public:
    static ShakeUtil* instance();
    ShakeUtil();
    ~ShakeUtil();

    void beginShake(float time, float delay, float gapH, float gapV);
    void beginShake(float time, float delay, float gapPos);
    void stopShake();
    engine::Transform* mainCamObjTf();
    engine::Transform* uiSceneCamObjTf();
    engine::RectTransform* uiHeadObjTf();
    void onTweenComplete();
    void onTweenReturn();
    void onFrame(float elapsed);

    /// The player's shake setting ("IS_SHOCK"); the platform settings install it (0 unset).
    static std::function<int()>& shockSetting();
    /// A number drawn uniformly from the closed range [lo, hi]; tests may replace it.
    std::function<float(float lo, float hi)> random;

    bool tweening() const { return _bTweening; }
    bool timerOn() const { return _bTimer; }
    float rate() const { return _rate; }

    float gap = 5;
    float shakeTime = 2;
    float delayTime = 0;
    float shakeStartTime = 2;

private:
    void computeRate();
    void cameraRest();

    bool _bTweening = false;
    bool _bTimer = false;
    float _rate = 1;
    engine::Vector3 _mainCamStartPos{};
    engine::Vector3 _mainCamObjUpVec{};
    engine::Vector3 _mainCamObjRightVec{};
    std::shared_ptr<engine::Transform> _mainCamObjTf;
    std::shared_ptr<engine::Transform> _uiSceneCamObjTf;
};
