// The static script interface built so far: the message handler registry (four addLuaMsg
// forms, a text or a function in third place), the scene-data extension values and the
// hexagon map's cube coordinates of a world point.
#include "engine/Transform.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ModuleBinder.h"
#include "script/LuaUtil.h"
#include "script/ScriptBindings.h"

namespace {
using Ref = std::shared_ptr<luabind::LuaRef>;

void bind(luabind::LuaState& st) {
    luabind::ModuleBinder m(st, "LuaUtil");
    // The name forms first: a text in third place picks them, a function the others.
    m.function("addLuaMsg", [](int32_t id, Ref table, const std::string& funName) {
        LuaUtil::addLuaMsg(id, table, funName, false);
    });
    m.function("addLuaMsg", [](int32_t id, Ref table, const std::string& funName, bool disHs) {
        LuaUtil::addLuaMsg(id, table, funName, disHs);
    });
    m.function("addLuaMsg", [](int32_t id, Ref table, Ref fun) { LuaUtil::addLuaMsg(id, table, fun, false); });
    m.function("addLuaMsg", [](int32_t id, Ref table, Ref fun, bool disHs) { LuaUtil::addLuaMsg(id, table, fun, disHs); });
    m.function("getSceneDataExtendVal", [](const std::string& key) { return LuaUtil::getSceneDataExtendVal(key); });
    m.function("setSceneDataExtendVal",
               [](const std::string& key, std::any value) { LuaUtil::setSceneDataExtendVal(key, std::move(value)); });
    m.function("transColorStr", &LuaUtil::transColorStr);
    m.function("transColor", &LuaUtil::transColor);
    m.function("ConvertWorldPositionToCube", &LuaUtil::ConvertWorldPositionToCube);
    m.function("ConvertWorldPositionToCubeKey", &LuaUtil::ConvertWorldPositionToCubeKey);
    m.function("getTouchPosInverseTf", [](engine::Transform* tf) { return LuaUtil::getTouchPosInverseTf(tf); });
}
}  // namespace

void LuaUtilBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"LuaUtil", {}, bind}); }
