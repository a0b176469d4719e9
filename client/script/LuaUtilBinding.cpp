// The static script interface: the message handler registry (four addLuaMsg forms, a text
// or a function in third place), the scene-data extension values, the hexagon map's cube
// coordinates, colours, random numbers, file operations, number texts, traced packets,
// windows, loading screens, diagnostics and the mesh path (a number in third place is a
// scene id, a text a scene resource id; a non-finite coordinate answers nil). The forms
// taking engine objects are bound with the engine classes (LuaUtilSceneBinding.cpp).
#include <lua.hpp>

#include <cmath>

#include "luabind/BindingRegistry.h"
#include "luabind/ModuleBinder.h"
#include "luabind/ObjectBox.h"
#include "net/MsgPacket.h"
#include "script/LuaUtil.h"
#include "script/ScriptBindings.h"
#include "script/ScriptStatics.h"

namespace {
using Ref = std::shared_ptr<luabind::LuaRef>;
using Bytes = std::optional<std::vector<uint8_t>>;
using Lines = std::optional<std::vector<std::string>>;
using Text = std::optional<std::string>;
using U = LuaUtil;

/// LuaUtil.containProperty(instance, propertyName): whether the object's class offers a
/// property of that name; false for a missing or destroyed object or an empty name.
int containProperty(lua_State* L) {
    luabind::ObjectBox* box = luabind::ObjectBox::at(L, 1);
    size_t len = 0;
    const char* name = lua_type(L, 2) == LUA_TSTRING ? lua_tolstring(L, 2, &len) : nullptr;
    bool found = false;
    if (box && !box->isGone() && name && len > 0) found = U::containProperty(box->info()->name, std::string(name, len));
    lua_pushboolean(L, found);
    return 1;
}

void bindValues(luabind::ModuleBinder& m) {
    m.function("colorHx16toRGB", [](const Text& s) { return U::colorHx16toRGB(s); });
    m.function("randomIntRange", &U::randomIntRange);
    m.function("randomFloatRange", &U::randomFloatRange);
    m.function("randomTriangle", [](float min, float max) { return U::randomTriangle(min, max); });
    m.function("randomTriangle", [](float min, float max, float mode) { return U::randomTriangle(min, max, mode); });
    m.cfunction("containProperty", containProperty);
    m.function("createDirectory", &U::createDirectory);
    // A text with a flag is the text form, a table the lines form, a byte string the bytes form.
    m.function("saveFileToLocale",
               [](const std::string& path, const Text& str, bool checkCreate) { U::saveFileToLocale(path, str, checkCreate); });
    m.function("saveFileToLocale", [](const std::string& path, const Lines& lines) {
        U::saveFileToLocale(path, lines ? &*lines : nullptr);
    });
    m.function("saveFileToLocale", [](const std::string& path, const Bytes& bytes) {
        U::saveFileToLocale(path, bytes ? &*bytes : nullptr);
    });
    m.function("deleteFile", &U::deleteFile);
    m.function("readLocalFile", &U::readLocalFile);
    m.function("toBytes", [](const Text& text, int32_t base) { return U::toBytes(text, base); });
    m.function("parseMsgString", [](int32_t id, const Text& s) { return U::parseMsgString(id, s); });
}

void bindWindows(luabind::ModuleBinder& m) {
    m.function("winShowHide", [](const std::string& n, int32_t act) { U::winShowHide(n, act); });
    m.function("winShowHide", [](const std::string& n, int32_t act, std::any obj) { U::winShowHide(n, act, std::move(obj)); });
    m.function("showProgressWindow", &U::showProgressWindow);
    using S = const std::string&;
    m.function("showVideoLoadingScreenWin", [](S sign, S img, S video) { U::showVideoLoadingScreenWin(sign, img, video); });
    m.function("showVideoLoadingScreenWin", [](S sign, S img, S video, int64_t showFrame) {
        U::showVideoLoadingScreenWin(sign, img, video, -1, -1, -1, -1, 2, -1, -1, false, false, -1, showFrame);
    });
    m.function("showVideoLoadingScreenWin", [](S sign, S img, S video, int32_t iw, int32_t ih, int32_t vw, int32_t vh) {
        U::showVideoLoadingScreenWin(sign, img, video, iw, ih, vw, vh);
    });
    m.function("showVideoLoadingScreenWin",
               [](S sign, S img, S video, int32_t iw, int32_t ih, int32_t vw, int32_t vh, int64_t showFrame) {
                   U::showVideoLoadingScreenWin(sign, img, video, iw, ih, vw, vh, 2, -1, -1, false, false, -1, showFrame);
               });
    m.function("showVideoLoadingScreenWin", [](S sign, S img, S video, int32_t iw, int32_t ih, int32_t vw, int32_t vh,
                                                int32_t ratio, int32_t loops) {
        U::showVideoLoadingScreenWin(sign, img, video, iw, ih, vw, vh, ratio, loops);
    });
    m.function("showVideoLoadingScreenWin", [](S sign, S img, S video, int32_t iw, int32_t ih, int32_t vw, int32_t vh,
                                                int32_t ratio, int32_t loops, int64_t showFrame) {
        U::showVideoLoadingScreenWin(sign, img, video, iw, ih, vw, vh, ratio, loops, -1, false, false, -1, showFrame);
    });
    m.function("showVideoLoadingScreenWin",
               [](S sign, S img, S video, int32_t iw, int32_t ih, int32_t vw, int32_t vh, int32_t ratio, int32_t loops,
                  int32_t skipFrame, bool endClose, bool notifyClose, int32_t skipTime) {
                   U::showVideoLoadingScreenWin(sign, img, video, iw, ih, vw, vh, ratio, loops, skipFrame, endClose,
                                                notifyClose, skipTime);
               });
    m.function("showVideoLoadingScreenWin", &U::showVideoLoadingScreenWin);
    m.function("getRandomLoadingTips", &U::getRandomLoadingTips);
    m.function("getErrCodeStr", &U::getErrCodeStr);
    m.function("checkUpdate", &U::checkUpdate);
    m.function("checkServerUpdate", &U::checkServerUpdate);
    m.function("repairUpdateData", &U::repairUpdateData);
    m.function("RefreshLuaFile", [](const Text& f) { U::RefreshLuaFile(f); });
    m.function("refreshConfigs", &U::refreshConfigs);
    m.function("log", &U::log);
    m.function("pause", &U::pause);
    m.function("showFps", &U::showFps);
    m.function("showRenderStats", &U::showRenderStats);
    ScriptStatics::getter(m, "renderStatsStr", &U::renderStatsStr);
    ScriptStatics::getter(m, "totalUsedMemory", &U::totalUsedMemory);
    m.function("showAndroidPower", &U::showAndroidPower);
    m.function("setScreenResolution", &U::setScreenResolution);
    m.function("selectPath", &U::selectPath);
    m.function("selectFile", &U::selectFile);
}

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
    m.function("transColorStr", &LuaUtil::transColorStr);
    m.function("transColor", &LuaUtil::transColor);
    m.function("ConvertWorldPositionToCube", &LuaUtil::ConvertWorldPositionToCube);
    m.function("ConvertWorldPositionToCubeKey", &LuaUtil::ConvertWorldPositionToCubeKey);
    bindValues(m);
    bindWindows(m);
    // The class table exists from the binder's start; its properties resolve when read.
    ScriptStatics::install(st, "LuaUtil");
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
