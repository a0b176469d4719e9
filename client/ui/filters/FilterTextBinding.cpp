// FilterText for the scripts: the shared filter, filters the scripts make themselves (each
// with its own tries), masking, testing, the message weight and the free slot loadingMsg.
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "ui/filters/FilterText.h"
#include "ui/filters/FiltersBindings.h"

namespace {

using F = FilterText;
using Text = std::optional<std::string>;

void bind(luabind::LuaState& st) {
    luabind::ClassInfo::of<F>().instance = []() -> void* { return F::GetInstance(); };
    luabind::ClassBinder<F>(st, "FilterText")
        .constructor<>()
        .function("GetInstance", &F::GetInstance)
        .method("GetFilterStr", [](F& f, const Text& s, int32_t type) { return f.GetFilterStr(s, type); })
        .method("IsInvalid",
                [](F& f, const Text& s, bool shield, int32_t type) { return f.IsInvalid(s, shield, type); })
        .method("GetWeightt", [](const F& f, const std::string& msg) { return f.GetWeightt(msg); })
        .property("loadingMsg", &F::loadingMsg)
        .end();
}

}  // namespace

void FilterTextBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"FilterText", {}, bind}); }
