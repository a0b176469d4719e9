// The static script interface built so far: the message handler registry (four addLuaMsg
// forms, a text or a function in third place), the scene-data extension values, the
// hexagon map's cube coordinates of a world point and the mesh path (a number in third place
// is a scene id, a text a scene resource id; a non-finite coordinate answers nil).
#include <cmath>

#include "luabind/BindingRegistry.h"
#include "luabind/ModuleBinder.h"
#include "script/LuaUtil.h"
#include "script/ScriptBindings.h"

namespace {
using Ref = std::shared_ptr<luabind::LuaRef>;

bool finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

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
    m.function("ConvertWorldPositionToCube", &LuaUtil::ConvertWorldPositionToCube);
    m.function("ConvertWorldPositionToCubeKey", &LuaUtil::ConvertWorldPositionToCubeKey);
    using Path = std::optional<std::vector<engine::Vector3>>;
    m.function("findPath", [](const engine::Vector3& st, const engine::Vector3& et, int32_t sceneId) -> Path {
        if (!finite(st) || !finite(et)) return std::nullopt;
        return LuaUtil::findPath(st, et, sceneId);
    });
    m.function("findPath", [](const engine::Vector3& st, const engine::Vector3& et, const std::string& resId) -> Path {
        if (!finite(st) || !finite(et)) return std::nullopt;
        return LuaUtil::findPath(st, et, resId);
    });
}
}  // namespace

void LuaUtilBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"LuaUtil", {}, bind}); }
