// The logs for the scripts. `Log` keeps its two native forms: one value is written as it
// is (nothing for nil), any other count joins the values' texts, each followed by a space
// (an empty text adds nothing, nil only the space). Values print as the logs print them
// (true as "True", 1.5 as "1.5").
#include "core/CoreBindings.h"
#include "core/LogManager.h"
#include "core/ScriptValues.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ModuleBinder.h"
#include "script/ScriptStatics.h"

namespace {

using S = ScriptStatics;

void bind(luabind::LuaState& st) {
    {
        luabind::ModuleBinder m(st, "LogManager");
        m.function("Log", [](const luabind::Varargs<TextValue>& v) {
            if (v.values.size() == 1)
                LogManager::Log(v.values.front());
            else
                LogManager::Log(std::span<const TextValue>(v.values));
        });
        m.function("LogError", [](const TextValue& v) { LogManager::LogError(v, false); });
        m.function("LogError", [](const TextValue& v, bool stack) { LogManager::LogError(v, stack); });
        m.function("showLog", [](const std::string& s) { LogManager::showLog(s); });
        m.function(S::getterName("bOpenDebugLog"), [] { return LogManager::bOpenDebugLog(); });
        m.function(S::setterName("bOpenDebugLog"), [](bool on) { LogManager::setOpenDebugLog(on); });
    }
    S::install(st, "LogManager");
}

}  // namespace

void LogManagerBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"LogManager", {}, bind}); }
