// The floating combat texts for the scripts: `TextTweenManager.instance` with queueing,
// clearing, facing the camera, the per-actor counts and the queued-text records.
#include "battle/BattleBindings.h"
#include "battle/TextTweenManager.h"
#include "engine/SceneObject.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "script/ScriptStatics.h"

namespace {

using M = TextTweenManager;
using R = TextTweenData;

void bind(luabind::LuaState& st) {
    {
        luabind::ClassBinder<R> b(st, "TextTweenData");
        b.property("roleId", &R::roleId)
            .property("fightId", &R::fightId)
            .property("parent", &R::parent)
            .property("type", &R::type)
            .property("attSource", &R::attSource)
            .property("buffStr", &R::buffStr)
            .property("num", &R::num)
            // The rate stays above 0 as when queued (else 1: a rate of 0 would keep the text on
            // screen for ever); a queue time at or below 0 shows the text at the next tick.
            .property("aniSpdRate", [](const R& r) { return r.aniSpdRate; },
                      [](R& r, luabind::FloatOrNegInf v) { r.aniSpdRate = v > 0 ? v.value : 1.0f; })
            .propertyAs<luabind::FloatOrNegInf>("delayTime", &R::delayTime)
            .property("showPos", &R::showPos)
            .property("altas", &R::altas)
            .property("spriteName", &R::spriteName)
            .end();
    }
    luabind::ClassInfo::of<M>().instance = []() -> void* { return M::getInstance(); };
    {
        luabind::ClassBinder<M> b(st, "TextTweenManager");
        ScriptStatics::getter(b, "instance", [] { return M::getInstance(); });
        b.method("addTextTween",
                 [](M& m, int64_t fightId, int64_t roleId, double num, const std::string& buffStr,
                    const std::string& altas, const std::string& spriteName, int32_t type, int32_t attSource,
                    const engine::Vector3& showPos, luabind::FloatOrNegInf aniSpdRate,
                    const std::shared_ptr<engine::SceneObject>& parent) {
                     return m.addTextTween(fightId, roleId, num, buffStr, altas, spriteName, type, attSource, showPos,
                                           aniSpdRate, parent);
                 })
            .method("clearFightTextTween", &M::clearFightTextTween)
            .method("updateFaceCam", &M::updateFaceCam)
            .method("getEffCountByIdAndType", &M::getEffCountByIdAndType)
            .method("setEffCountByIdAndType", &M::setEffCountByIdAndType)
            .method("getTextTweenData", &M::getTextTweenData)
            .method("returnTextTweenData", &M::returnTextTweenData)
            .end();
    }
    ScriptStatics::install(st, "TextTweenManager");
}

}  // namespace

void TextTweenManagerBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"TextTweenManager", {}, bind}); }
