/*
 * Two bus events, one to confirm and one to cancel, lead into a single parser and differ only in
 * the flag they pass. The payload's text is parsed as a JSON object and its fields go to
 * operateGM, whose body is empty, so parsedCount is the one lasting trace of a command. Unusable
 * texts are dropped silently, and a missing field becomes empty text or 0.
 */
#include "core/DevelopDebugGMMono.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "core/MsgUtil.h"
#include "core/TextValue.h"
#include "engine/BoundedJson.h"

void DevelopDebugGMMono::start() {
    MsgUtil::addEventListener("DEVELOP_DEBUG_OPERATE_SURE", funcDelegate::bind<&DevelopDebugGMMono::onOperateGM>(this));
    MsgUtil::addEventListener("DEVELOP_DEBUG_OPERATE_CANCLE",
                              funcDelegate::bind<&DevelopDebugGMMono::onCancleOperateGM>(this));
}

void DevelopDebugGMMono::onOperateGM(const std::any& o) { parseOperateGM(o, false); }

void DevelopDebugGMMono::onCancleOperateGM(const std::any& o) { parseOperateGM(o, true); }

namespace {
// A value that is not a string is returned as its JSON text, so 5 gives "5" and true gives "true";
// a missing key and null both give empty text.
std::string textField(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::string();
    return it->is_string() ? it->get<std::string>() : it->dump();
}

int32_t intField(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return 0;
    if (it->is_number_integer()) {
        auto v = it->get<int64_t>();
        // Out-of-range numbers become 0 instead of being cut to 32 bits, which would turn
        // 4294967297 into 1.
        return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int32_t>(v) : 0;
    }
    if (!it->is_string()) return 0;
    const std::string& s = it->get_ref<const std::string&>();
    int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check demands that the whole string is a number: "12" gives 12, while "12x", "" and
    // "99999999999" give 0.
    return ec == std::errc() && end == s.data() + s.size() ? v : 0;
}
}  // namespace

void DevelopDebugGMMono::parseOperateGM(const std::any& o, bool cancelOperate) {
    TextValue text = TextValue::fromAny(o);
    if (text.isNull() || text.text().empty()) return;
    nlohmann::json j = engine::parseJsonBounded(text.text());
    // A discarded value stands for a failed parse; arrays and bare values are valid JSON but have
    // no named fields to read.
    if (j.is_discarded() || !j.is_object()) return;
    ++parsedCount;
    operateGM(textField(j, "desc"), intField(j, "proity"), textField(j, "gm"), textField(j, "param1"),
              textField(j, "param2"), textField(j, "param3"), textField(j, "param4"), textField(j, "param5"),
              cancelOperate);
}

void DevelopDebugGMMono::operateGM(const std::string& /*desc*/, int32_t /*proity*/, const std::string& /*gm*/,
                                   const std::string& /*param1*/, const std::string& /*param2*/,
                                   const std::string& /*param3*/, const std::string& /*param4*/,
                                   const std::string& /*param5*/, bool /*cancelOperate*/) {}
