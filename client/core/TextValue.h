#pragma once
// The text form of a value of any type, as logs, joins and formats take it.
//
// Booleans print "True"/"False", floating values in their shortest round-trip form
// ("1.5", "0.1"), integers in decimal, and a null value (nullptr, or an empty optional)
// has no text at all, which callers treat as "null".
#include <any>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

class TextValue {
public:
    TextValue() = default;
    TextValue(std::nullptr_t) {}
    TextValue(const char* s) {
        if (s) text_ = std::string(s);
    }
    TextValue(std::string_view s) : text_(std::string(s)) {}
    TextValue(const std::string& s) : text_(s) {}
    TextValue(std::string&& s) : text_(std::move(s)) {}
    TextValue(const std::optional<std::string>& s) : text_(s) {}
    TextValue(bool b) : text_(b ? "True" : "False") {}
    TextValue(char c) : text_(std::string(1, c)) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>, int> = 0>
    TextValue(T v) : text_(std::to_string(v)) {}
    TextValue(float v) : text_(floating(v)) {}
    TextValue(double v) : text_(floating(v)) {}

    /// The text form of a bus or callback argument: strings, numbers and booleans; an empty
    /// value is null; any other type gives its type's name.
    static TextValue fromAny(const std::any& v);

    bool isNull() const { return !text_.has_value(); }
    /// The text; empty for a null value.
    const std::string& text() const {
        static const std::string empty;
        return text_ ? *text_ : empty;
    }
    /// The text, or "null" for a null value.
    std::string textOrNull() const { return text_ ? *text_ : std::string("null"); }
    const std::optional<std::string>& optional() const { return text_; }

    template <class F>
    static std::string floating(F v) {
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        std::string s(buf, res.ptr);
        if (s == "inf") return "Infinity";
        if (s == "-inf") return "-Infinity";
        if (s == "nan" || s == "-nan") return "NaN";
        return s;
    }

private:
    std::optional<std::string> text_;
};

inline TextValue TextValue::fromAny(const std::any& v) {
    if (!v.has_value()) return TextValue();
    if (auto* s = std::any_cast<std::string>(&v)) return TextValue(*s);
    if (auto* c = std::any_cast<const char*>(&v)) return TextValue(*c);
    if (auto* b = std::any_cast<bool>(&v)) return TextValue(*b);
    if (auto* i = std::any_cast<int>(&v)) return TextValue(*i);
    if (auto* i = std::any_cast<int64_t>(&v)) return TextValue(*i);
    if (auto* i = std::any_cast<uint32_t>(&v)) return TextValue(*i);
    if (auto* i = std::any_cast<uint64_t>(&v)) return TextValue(*i);
    if (auto* f = std::any_cast<float>(&v)) return TextValue(*f);
    if (auto* d = std::any_cast<double>(&v)) return TextValue(*d);
    if (auto* s = std::any_cast<std::optional<std::string>>(&v)) return TextValue(*s);
    return TextValue(v.type().name());
}
