#include "core/JsonUtil.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/IEquation.h"
#include "core/TextValue.h"

namespace {

template <class I>
I parseInteger(const std::string& text, std::string_view key) {
    size_t b = !text.empty() && text[0] == '+' ? 1 : 0;
    I v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data() + b, end, v);
    if (text.size() == b || ec != std::errc() || p != end)
        throw std::invalid_argument("JSON value at '" + std::string(key) + "' is not an integer: " + text);
    return v;
}

const nlohmann::json* atPath(const nlohmann::json* data, std::string_view key, bool& found) {
    const nlohmann::json* v = JsonUtil::getMiniObject(data, key);
    found = v != nullptr && !v->is_null();
    return v;
}

}  // namespace

const nlohmann::json* JsonUtil::getMiniValue(const nlohmann::json* data, std::string_view key) {
    if (!data) return nullptr;
    if (data->is_array()) {
        int64_t idx = 0;
        auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), idx);
        if (key.empty() || ec != std::errc() || p != key.data() + key.size() || idx < 0)
            throw std::invalid_argument("JSON array index is not a whole number from 0: " + std::string(key));
        return static_cast<size_t>(idx) < data->size() ? &(*data)[static_cast<size_t>(idx)] : nullptr;
    }
    if (data->is_object()) {
        auto it = data->find(std::string(key));
        return it == data->end() ? nullptr : &*it;
    }
    return nullptr;
}

const nlohmann::json* JsonUtil::getMiniObject(const nlohmann::json* data, std::string_view key) {
    const nlohmann::json* v = data;
    size_t b = 0;
    while (v && !v->is_null()) {
        const size_t e = key.find('.', b);
        v = getMiniValue(v, key.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b));
        if (e == std::string_view::npos) return v && v->is_null() ? nullptr : v;
        b = e + 1;
    }
    return nullptr;
}

std::string JsonUtil::getString(const nlohmann::json* data, std::string_view key) {
    bool found = false;
    const nlohmann::json* v = atPath(data, key, found);
    if (!found) return std::string();
    if (v->is_string()) return v->get<std::string>();
    if (v->is_boolean()) return v->get<bool>() ? "True" : "False";
    if (v->is_number_unsigned()) return std::to_string(v->get<uint64_t>());
    if (v->is_number_integer()) return std::to_string(v->get<int64_t>());
    if (v->is_number_float()) return TextValue::floating(v->get<double>());
    return v->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int32_t JsonUtil::getInt(const nlohmann::json* data, std::string_view key) {
    bool found = false;
    atPath(data, key, found);
    return found ? parseInteger<int32_t>(getString(data, key), key) : 0;
}

int64_t JsonUtil::getInt64(const nlohmann::json* data, std::string_view key) {
    bool found = false;
    atPath(data, key, found);
    return found ? parseInteger<int64_t>(getString(data, key), key) : 0;
}

float JsonUtil::getFloat(const nlohmann::json* data, std::string_view key) {
    bool found = false;
    atPath(data, key, found);
    if (!found) return 0;
    const std::string text = getString(data, key);
    float v = 0;
    if (!IEquation::parseFloat(text, v))
        throw std::invalid_argument("JSON value at '" + std::string(key) + "' is not a number: " + text);
    return v;
}
