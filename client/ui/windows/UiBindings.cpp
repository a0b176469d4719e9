// The window layer's script-facing classes: the window request and the window layers and
// screen sizes, then the text filters and the guide target finder.
#include "ui/windows/UiBindings.h"

#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "luabind/ModuleBinder.h"
#include "script/ScriptStatics.h"
#include "ui/filters/FiltersBindings.h"
#include "ui/guide/GuideBindings.h"
#include "ui/windows/MainWinDefine.h"
#include "ui/windows/WinParam.h"

namespace {

using P = WinParam;
using D = MainWinDefine;

// Scripts see one getWinParam taking one to three arguments. Each lambda picks its C++ overload by
// its own parameter list, since the bare name of an overloaded function is ambiguous. Records from
// these calls come off the same idle list as those of native code, so returnWinParam clears the
// fields for whoever still holds the record.
void bindWinParam(luabind::LuaState& st) {
    luabind::ClassBinder<P>(st, "WinParam")
        .constructor<>()
        .constructor<std::string, int32_t, std::any>()
        .constant("ACTION_AUTO", P::ACTION_AUTO)
        .constant("ACTION_OPEN", P::ACTION_OPEN)
        .constant("ACTION_CLOSE", P::ACTION_CLOSE)
        .constant("WINPARAM_MAX_COUNT", P::WINPARAM_MAX_COUNT)
        .property("winName", &P::winName)
        .property("action", &P::action)
        .property("data", &P::data)
        .function("getWinParam", [](const std::string& type) { return P::getWinParam(type); })
        .function("getWinParam", [](const std::string& type, int32_t action) { return P::getWinParam(type, action); })
        .function("getWinParam", [](const std::string& name, int32_t action, const std::any& data) {
            // The by-value parameter of getWinParam takes a copy of data here, so the caller's
            // value stays untouched when the copy is moved into the record.
            return P::getWinParam(name, action, data);
        })
        .function("createWinParam", [](const std::string& name, int32_t action, const std::any& data) {
            return P::createWinParam(name, action, data);
        })
        .function("returnWinParam", [](const std::shared_ptr<P>& p) { P::returnWinParam(p); })
        .method("clean", &P::clean)
        .end();
}

void bindMainWinDefine(luabind::LuaState& st) {
    {
        // The inner block destroys the binder before ScriptStatics::install runs for the same
        // module name.
        luabind::ModuleBinder m(st, "MainWinDefine");
        const std::pair<const char*, int32_t> layers[] = {
            {"MAPCLICK_LAYER", D::MAPCLICK_LAYER},
            {"BASE_LAYER", D::BASE_LAYER},
            {"NEW_TIPS_LAYER", D::NEW_TIPS_LAYER},
            {"MAIN_WINDOW_LAYER", D::MAIN_WINDOW_LAYER},
            {"MAIN_MENU_LAYER", D::MAIN_MENU_LAYER},
            {"MAIN_MENU_TOP_LAYER", D::MAIN_MENU_TOP_LAYER},
            {"NORMAL_WINDOW_LAYER", D::NORMAL_WINDOW_LAYER},
            {"NORMAL_TOP_LAYER", D::NORMAL_TOP_LAYER},
            {"TIPS_WINDOW_LAYER", D::TIPS_WINDOW_LAYER},
            {"GUIDE_WINDOW_LAYER", D::GUIDE_WINDOW_LAYER},
            {"MAX_TOP_LAYER", D::MAX_TOP_LAYER},
            {"MASK_LAYER", D::MASK_LAYER},
            {"DEFAULT_SHADOW_SIZE", D::DEFAULT_SHADOW_SIZE},
        };
        for (const auto& [name, v] : layers) m.constant(name, v);
        m.constant("SCENE_UI_SCALE", D::SCENE_UI_SCALE);
        using S = ScriptStatics;
        // These sizes change while the program runs: WindowMananger::updateScreen assigns V_width,
        // V_height, bgWidth and bgHeight. A constant would keep the number from binding time, so
        // each entry hands over a function that returns a reference to the static itself. The
        // unary plus turns the captureless lambda into a plain function pointer.
        S::refProperty(m, "DEFAULT_WIDTH", +[]() -> int32_t& { return D::DEFAULT_WIDTH; });
        S::refProperty(m, "DEFAULT_HEIGHT", +[]() -> int32_t& { return D::DEFAULT_HEIGHT; });
        S::refProperty(m, "DEFAULT_H_WIDTH", +[]() -> int32_t& { return D::DEFAULT_H_WIDTH; });
        S::refProperty(m, "DEFAULT_H_HEIGHT", +[]() -> int32_t& { return D::DEFAULT_H_HEIGHT; });
        S::refProperty(m, "V_width", +[]() -> int32_t& { return D::V_width; });
        S::refProperty(m, "V_height", +[]() -> int32_t& { return D::V_height; });
        S::refProperty(m, "bgWidth", +[]() -> int32_t& { return D::bgWidth; });
        S::refProperty(m, "bgHeight", +[]() -> int32_t& { return D::bgHeight; });
        S::refProperty(m, "DEFAULT_SHOW_HEIGHT", +[]() -> int32_t& { return D::DEFAULT_SHOW_HEIGHT; });
        S::refProperty(m, "MAX_SHOW_HEIGHT", +[]() -> int32_t& { return D::MAX_SHOW_HEIGHT; });
    }
    ScriptStatics::install(st, "MainWinDefine");
}

}  // namespace

// The two local steps are passed as functions under their script names, not called here. The four
// other binding classes then add their steps to the same registry, after these two.
void UiBindings::queue(luabind::BindingRegistry& reg) {
    reg.enqueue({"WinParam", {}, bindWinParam});
    reg.enqueue({"MainWinDefine", {}, bindMainWinDefine});
    WindowManangerBinding::queue(reg);
    OperateAlertBinding::queue(reg);
    FilterTextBinding::queue(reg);
    GameFindObjManangerBinding::queue(reg);
}
