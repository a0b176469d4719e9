// Language texts, formatting and the text utilities for the scripts.
//
// A table argument is an array when all its keys are positive integers (an empty table
// too) and a dictionary otherwise, so formateStr tells its forms apart by argument types:
//   formateStr(arr)                 element 1 the template, element i + 1 replaces {i}
//   formateStr(langId, arr)         element i replaces {i} in the language text
//   formateStr(str, arr)            the same on a template text
//   formateStr(str, dic)            every "{key}" replaced by its entry (keys in text order)
//   formateStr(langId or str, v1 .. v11)
// Values print in their text forms (true as "True", 1.5 as "1.5"); nil leaves its
// placeholder. The concatenations take 1 to 12 parts or one array.
#include <stdexcept>

#include "core/ScriptValues.h"
#include "luabind/BindingRegistry.h"
#include "script/LanUtil.h"
#include "script/ScriptBindings.h"
#include "script/ScriptStatics.h"

namespace {

using luabind::Varargs;
using OptText = std::optional<std::string>;
using S = ScriptStatics;

/// The values of a form that takes `lo` to `hi` of them; throws otherwise.
template <class T>
const std::vector<T>& counted(const char* name, const Varargs<T>& v, size_t lo, size_t hi) {
    if (v.values.size() < lo || v.values.size() > hi)
        throw std::invalid_argument(std::string(name) + " takes " + std::to_string(lo) + " to " + std::to_string(hi) +
                                    " values, got " + std::to_string(v.values.size()));
    return v.values;
}

std::vector<OptText> texts(const std::vector<TextValue>& values) {
    std::vector<OptText> out;
    out.reserve(values.size());
    for (const auto& v : values) out.push_back(v.optional());
    return out;
}

void bindFormatting(luabind::ModuleBinder& m) {
    m.function("getValue", [](int32_t id) { return LanUtil::getValue(id); });
    m.function("getValue", [](const std::string& id) { return LanUtil::getValue(id); });
    m.function("decodeUni", &LanUtil::decodeUni);
    m.function("formateStr", [](const ScriptArray& arr) { return LanUtil::formateStr(texts(arr.values)); });
    m.function("formateStr", [](int32_t id, const ScriptArray& arr) { return LanUtil::formateStr(id, arr.values); });
    m.function("formateStr", [](const OptText& str, const ScriptArray& arr) { return LanUtil::formateStr(str, arr.values); });
    m.function("formateStr", [](const OptText& str, const ScriptDic& dic) { return LanUtil::formateStr(str, dic.entries); });
    m.function("formateStr", [](int32_t id, const Varargs<TextValue>& v) {
        return LanUtil::formateStr(id, counted("formateStr", v, 1, 11));
    });
    m.function("formateStr", [](const OptText& str, const Varargs<TextValue>& v) {
        return LanUtil::formateStr(str, counted("formateStr", v, 1, 11));
    });
    m.function("formateJsonStr", &LanUtil::formateJsonStr);
}

void bindTextUtilities(luabind::ModuleBinder& m) {
    m.function("StringProfile", [](const std::vector<OptText>& arr) { return LanUtil::StringProfile(arr); });
    m.function("StringProfile", [](const Varargs<OptText>& v) {
        return LanUtil::StringProfile(counted("StringProfile", v, 1, 12));
    });
    m.function("StringProfile3", [](const ScriptArray& arr) { return LanUtil::StringProfile3(arr.values); });
    m.function("StringProfile3", [](const Varargs<TextValue>& v) {
        return LanUtil::StringProfile3(counted("StringProfile3", v, 1, 12));
    });
    m.function("stringAppend", [](const OptText& sep, const ScriptArray& arr) { return LanUtil::stringAppend(sep, arr.values); });
    m.function("getStrLen", &LanUtil::getStrLen);
    m.function("getStrLen1", &LanUtil::getStrLen1);
    m.function("isNumber", &LanUtil::isNumber);
    m.function("checkStrNumberCount", &LanUtil::checkStrNumberCount);
    m.function("checkStrEngAlphabetCount", &LanUtil::checkStrEngAlphabetCount);
    m.function("isMatchRegex", &LanUtil::isMatchRegex);
    m.function("IsNullOrEmpty", &LanUtil::IsNullOrEmpty);
    m.function("IsNullOrWhiteSpace", &LanUtil::IsNullOrWhiteSpace);
    m.function("EndsWith", &LanUtil::EndsWith);
    m.function("replaceStr", &LanUtil::replaceStr);
    m.function("copyToClipboard", &LanUtil::copyToClipboard);
    m.function("isIncludeInvalidWord", &LanUtil::isIncludeInvalidWord);
    m.function("isIncludeInvalidName", &LanUtil::isIncludeInvalidName);
    m.function("printStackTrace", &LanUtil::printStackTrace);
    m.function(S::getterName("gcMaxGeneration"), &LanUtil::gcMaxGeneration);
    m.function("systemGcCollect", [] { LanUtil::systemGcCollect(); });
    m.function("systemGcCollect", [](int g, int mode) { LanUtil::systemGcCollect(g, mode); });
    m.function("systemGcCollect", [](int g, int mode, bool blocking) { LanUtil::systemGcCollect(g, mode, blocking); });
    m.function("systemGcCollect", [](int g, int mode, bool blocking, bool compacting) {
        LanUtil::systemGcCollect(g, mode, blocking, compacting);
    });
    m.function("luaGcCollect", &LanUtil::luaGcCollect);
    m.constant("BUFF_SIZE", static_cast<int64_t>(LanUtil::BUFF_SIZE));
    m.constant("BUFF_SIZE_LIMIT", static_cast<int64_t>(LanUtil::BUFF_SIZE_LIMIT));
}

void bind(luabind::LuaState& st) {
    {
        luabind::ModuleBinder m(st, "LanUtil");
        bindFormatting(m);
        bindTextUtilities(m);
    }
    S::install(st, "LanUtil");
}

}  // namespace

void LanUtilBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"LanUtil", {}, bind}); }
