#pragma once
// One step of a tween record: timing, start and target values, and the completion callbacks.
#include <memory>
#include <optional>

#include "engine/Delegate.h"
#include "engine/Math.h"
#include "luabind/LuaRef.h"

/// A native completion callback; it ends with its owner.
using TweenCallback = engine::Delegate<void()>;

struct TweenStateStruct {
    float time = 0;
    float delay = 0;
    float offect = 0;
    bool delayShow = false;
    std::optional<engine::Vector3> startPos;
    std::optional<engine::Vector3> startScale;
    std::optional<engine::Vector3> targetPos;
    std::optional<engine::Quaternion> targetRot;
    std::optional<engine::Vector3> targetScale;
    std::optional<float> startAlpha;
    std::optional<float> targetAlpha;
    std::optional<float> alphaChangeVal;
    bool bAlphaChangeStart = false;
    std::shared_ptr<luabind::LuaRef> table;
    std::shared_ptr<luabind::LuaRef> fun;
    float callParam = 0;
    TweenCallback callFun;
    /// In the idle list (a step given back twice is ignored).
    bool idle = false;

    /// Back to the idle state: numbers 0, optionals absent, flags false, references released.
    void setNull() {
        time = delay = offect = callParam = 0;
        startPos.reset();
        startScale.reset();
        targetPos.reset();
        targetRot.reset();
        targetScale.reset();
        startAlpha.reset();
        targetAlpha.reset();
        alphaChangeVal.reset();
        delayShow = bAlphaChangeStart = false;
        if (fun) fun->release();
        fun.reset();
        if (table) table->release();
        table.reset();
        callFun = nullptr;
    }
};
