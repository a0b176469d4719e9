// CommonUtil for the scripts: its operations as functions, the pointer, platform and camera
// values as read-only properties, isPlatform64 and lanTypeEnum as read-write properties
// (lanTypeEnum is the number of a LanTypeEnum member), and LanTypeEnum's members.
#include <any>

#include "core/CommonUtil.h"
#include "core/CoreBindings.h"
#include "luabind/BindingRegistry.h"
#include "script/ScriptStatics.h"

namespace {
using C = CommonUtil;

// The table LanTypeEnum is filled first, then CommonUtil. Each ModuleBinder lives in its own inner
// block, so its lifetime ends before the next step begins.
void bind(luabind::LuaState& st) {
    {
        luabind::ModuleBinder m(st, "LanTypeEnum");
        m.constant("China", static_cast<int>(LanTypeEnum::China));
    }
    {
        luabind::ModuleBinder m(st, "CommonUtil");
        // isPlatform64 returns a bool&, so this one function pointer serves for both reading and
        // writing.
        ScriptStatics::refProperty(m, "isPlatform64", &C::isPlatform64);
        ScriptStatics::getter(m, "lanTypeEnum", [] { return static_cast<int>(C::lanTypeEnum()); });
        // The enum's underlying type is int, so a number without a named member also fits: 5 is
        // stored and the getter above reads it back as 5. The assignment to a call works because
        // lanTypeEnum() returns a reference.
        m.function(ScriptStatics::setterName("lanTypeEnum"),
                   [](int v) { C::lanTypeEnum() = static_cast<LanTypeEnum>(v); });
        ScriptStatics::getter(m, "mousePosition", &C::mousePosition);
        ScriptStatics::getter(m, "mousePositionX", &C::mousePositionX);
        ScriptStatics::getter(m, "mousePositionY", &C::mousePositionY);
        ScriptStatics::getter(m, "isApplePlatform", &C::isApplePlatform);
        ScriptStatics::getter(m, "mainCameraRightVec", &C::mainCameraRightVec);
        m.function("IsChina", &C::IsChina);
        m.function("clearMemory", &C::clearMemory);
        m.function("logError", &C::logError);
        m.function("getVersionInfo", &C::getVersionInfo);
        m.function("getMD5", &C::getMD5);
        m.function("getBatteryLevel", &C::getBatteryLevel);
        m.function("CommonMethod", [](std::any index, std::any p1, std::any p2, std::any p3, std::any p4) {
            return C::CommonMethod(index, p1, p2, p3, p4);
        });
    }
    // Runs after the binder of the same table is gone; the name repeats the one given to that
    // binder.
    ScriptStatics::install(st, "CommonUtil");
}
}  // namespace

void CommonUtilBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"CommonUtil", {}, bind}); }
