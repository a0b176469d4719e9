// The screen shake for the scripts: the singleton (or a new one), both forms of beginShake,
// stopShake, the camera transforms and the completion and timer hooks.
#include "luabind/ClassBinder.h"
#include "media/MediaBindings.h"
#include "media/ShakeUtil.h"
#include "script/ScriptStatics.h"
#include "script/engine/EngineBindings.h"

void ShakeUtilBinding::bind(luabind::LuaState& st) {
    using S = ShakeUtil;
    luabind::ClassBinder<S> b(st, "ShakeUtil");
    b.constructorFunction([] { return std::make_shared<S>(); });
    ScriptStatics::getter(b, "instance", [] { return S::instance(); });
    // A delay below 0 is no wait, so -inf is none; +inf stays refused.
    using Delay = luabind::Meaningful<float, luabind::NonFinite::NegativeInfinity>;
    b.method("beginShake",
             [](S& s, float time, Delay delay, float gapH, float gapV) { s.beginShake(time, delay, gapH, gapV); });
    b.method("beginShake", [](S& s, float time, Delay delay, float gapPos) { s.beginShake(time, delay, gapPos); });
    b.method("stopShake", &S::stopShake);
    b.property("mainCamObjTf", [](S& s) { return EngineBindings::boundComponent(s.mainCamObjTf()); });
    b.property("uiSceneCamObjTf", [](S& s) { return EngineBindings::boundComponent(s.uiSceneCamObjTf()); });
    b.method("onTweenComplete", &S::onTweenComplete);
    b.method("onTweenReturn", &S::onTweenReturn);
    b.method("onFrame", &S::onFrame);
    b.end();
    ScriptStatics::install(st, "ShakeUtil");
}
