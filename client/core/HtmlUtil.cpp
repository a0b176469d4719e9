#include "core/HtmlUtil.h"

#include "script/LanUtil.h"

namespace {
std::string fill(const std::string& tpl, const std::string& v1, const std::string& v2 = std::string()) {
    return LanUtil::formateStr(std::optional<std::string>(tpl), std::vector<TextValue>{v1, v2}).value_or(std::string());
}
}  // namespace

std::string HtmlUtil::Color(const std::string& str, const std::string& color) { return fill(colorStr, color, str); }
std::string HtmlUtil::blod(const std::string& str) { return fill(blodStr, str); }
std::string HtmlUtil::italic(const std::string& str) { return fill(italicStr, str); }
std::string HtmlUtil::textSize(const std::string& str, int32_t size) { return fill(sizeStr, std::to_string(size), str); }
