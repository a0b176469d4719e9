// Toasts for the scripts: `OperateAlert.show` in its four forms, the language-text and
// reward forms.
#include "luabind/BindingRegistry.h"
#include "luabind/ModuleBinder.h"
#include "script/ScriptStatics.h"
#include "ui/windows/OperateAlert.h"
#include "ui/windows/UiBindings.h"

namespace {

using A = OperateAlert;
using S = std::string;
using O = std::optional<std::string>;

// The forms of show are wrapped in lambdas because the address of an overloaded function is
// ambiguous without a cast; showLangValue has a single form and can be passed directly. The inner
// block destroys the binder before ScriptStatics::install runs.
void bind(luabind::LuaState& st) {
    {
        luabind::ModuleBinder m(st, "OperateAlert");
        m.function("show", [](const S& msg) { A::show(msg); });
        m.function("show", [](const S& msg, const O& bg) { A::show(msg, bg); });
        m.function("show", [](const S& msg, const O& bg, int32_t pos) { A::show(msg, bg, pos); });
        m.function("show", [](const S& msg, const O& bg, int32_t pos, const O& top, const O& bottom, const O& effect) {
            A::show(msg, bg, pos, top, bottom, effect);
        });
        m.function("showLangValue", &A::showLangValue);
        m.function("showReward", [](const S& msg, const O& bg, int32_t pos) { A::showReward(msg, bg, pos); });
    }
    ScriptStatics::install(st, "OperateAlert");
}

}  // namespace

// Only hands over the name and the bind function; nothing is bound until the registry calls it.
void OperateAlertBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"OperateAlert", {}, bind}); }
