#include "update/PhpDefineData.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "core/LogManager.h"
#include "engine/Random.h"
#include "engine/Singletons.h"
#include "update/SceneData.h"
#include "update/UrlManager.h"

using nlohmann::json;

namespace {
struct PhpState {
    bool tishen = false;
};

std::string pathText(const PhpDefineData::Path& arr) {
    std::string s = "[";
    for (size_t i = 0; i < arr.size(); ++i) s += (i ? ", " : "") + arr[i].textOrNull();
    return s + "]";
}

/// A whole-text decimal number; none for anything else.
std::optional<double> parseNumber(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    if (b == e) return std::nullopt;
    const char* first = s.data() + b;
    if (*first == '+' && e - b > 1) ++first;
    double v = 0;
    auto r = std::from_chars(first, s.data() + e, v);
    if (r.ec != std::errc() || r.ptr != s.data() + e || !std::isfinite(v)) return std::nullopt;
    return v;
}

/// A list index: decimal digits only.
std::optional<size_t> parseIndex(const std::string& s) {
    if (s.empty()) return std::nullopt;
    size_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}
}  // namespace

PhpDefineData::PhpDefineData() { stringBuilder.reserve(BUFF_SIZE); }

bool& PhpDefineData::bTishenServer() { return engine::Singletons::get<PhpState>().tishen; }

void PhpDefineData::dropCache(const std::string& cfgName) {
    std::erase_if(phpConfigValueDic, [&](const auto& e) { return e.second.block == cfgName; });
}

void PhpDefineData::updatePhpConfigInfo(const std::string& key, const std::optional<std::string>& jsonStr) {
    if (!jsonStr || jsonStr->empty()) return;
    std::string why;
    json parsed = engine::parseJsonBounded<json>(*jsonStr, &why);
    if (parsed.is_discarded() || !parsed.is_object()) {
        LogManager::LogError("updatePhpConfigInfo: block " + key + " is no JSON object" +
                                 (parsed.is_discarded() ? " (" + why + ")" : std::string()),
                             true);
        updatePhpConfigInfo(key, nullptr);
        return;
    }
    updatePhpConfigInfo(key, &parsed);
}

void PhpDefineData::updatePhpConfigInfo(const std::string& key, const json* dic) {
    if (!dic) {
        auto it = phpConfigsDic.find(key);
        if (it == phpConfigsDic.end() || !it->second) return;
        *it->second = json::object();
        dropCache(key);
        return;
    }
    std::shared_ptr<json> block;
    if (dic->is_object() && dic->contains("data")) {
        const json& data = (*dic)["data"];
        if (data.is_object()) block = std::make_shared<json>(data);
    } else if (dic->is_object()) {
        block = std::make_shared<json>(*dic);
    }
    phpConfigsDic[key] = std::move(block);
    dropCache(key);
}

std::string PhpDefineData::keyText(const std::string& cfgName, const Path& arr) {
    stringBuilder.clear();
    if (stringBuilder.capacity() >= BUFF_SIZE_LIMIT) {
        stringBuilder.shrink_to_fit();
        stringBuilder.reserve(BUFF_SIZE);
    }
    stringBuilder += cfgName;
    for (const auto& v : arr) {
        const std::string& t = v.text();
        if (t.empty()) continue;
        stringBuilder += '\x1f';
        stringBuilder += std::to_string(t.size());
        stringBuilder += ':';
        stringBuilder += t;
    }
    return stringBuilder;
}

PhpDefineData::Walk PhpDefineData::read(const std::string& cfgName, const Path& arr) {
    if (cfgName.empty()) return {};
    const std::string key = keyText(cfgName, arr);
    if (auto c = phpConfigValueDic.find(key); c != phpConfigValueDic.end()) return {c->second.value};
    auto b = phpConfigsDic.find(cfgName);
    if (b == phpConfigsDic.end() || !b->second) return {};
    const std::shared_ptr<json>& block = b->second;
    const json* node = block.get();
    for (const auto& v : arr) {
        const std::string& t = v.text();
        if (t.empty()) continue;
        size_t start = 0;
        while (node) {
            const size_t dot = t.find('.', start);
            const std::string part = t.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            if (node->is_array()) {
                auto idx = parseIndex(part);
                if (!idx) return {Value(), false};
                node = *idx < node->size() ? &(*node)[*idx] : nullptr;
            } else if (node->is_object()) {
                auto it = node->find(part);
                node = it != node->end() ? &*it : nullptr;
            } else {
                node = nullptr;
            }
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        if (!node) break;
    }
    if (!node || node->is_null()) return {};
    Value value(block, node);
    phpConfigValueDic[key] = Cached{cfgName, value};
    return {value};
}

PhpDefineData::Value PhpDefineData::getPhpConfigValue(const std::string& cfgName, const Path& arr) {
    Walk w = read(cfgName, arr);
    if (!w.complete) {
        std::string shown = cfgName;
        for (const auto& v : arr)
            if (!v.text().empty()) shown += "_" + v.text();
        LogManager::LogError("get value form phpConfig Error: " + shown, true);
    }
    return w.value;
}

bool PhpDefineData::hasPhpConfigValue(const std::string& cfgName, const Path& arr) {
    if (cfgName.empty()) return false;
    bool anyPart = false;
    for (const auto& v : arr) anyPart = anyPart || !v.text().empty();
    if (!anyPart) return phpConfigsDic.count(cfgName) > 0;
    return read(cfgName, arr).value != nullptr;
}

int32_t PhpDefineData::getPhpConfigLenByName(const std::string& cfgName, const Path& arr) {
    Value v = read(cfgName, arr).value;
    return v && v->is_object() ? static_cast<int32_t>(v->size()) : 0;
}

std::optional<std::string> PhpDefineData::getPhpConfigStringValue(const std::string& cfgName, const Path& arr) {
    Value v = getPhpConfigValue(cfgName, arr);
    if (!v) return std::nullopt;
    try {
        if (v->is_string()) return v->get<std::string>();
        if (v->is_boolean()) return std::string(v->get<bool>() ? "True" : "False");
        if (v->is_number_integer()) return v->dump();
        if (v->is_number_float()) return TextValue::floating(v->get<double>());
        return v->dump();
    } catch (const std::exception&) {
        LogManager::LogError("Convert.ToString Error: " + pathText(arr), true);
        return std::nullopt;
    }
}

double PhpDefineData::getPhpConfigNumberValue(const std::string& cfgName, const Path& arr) {
    Value v = getPhpConfigValue(cfgName, arr);
    if (!v) return -1;
    if (v->is_number()) return v->get<double>();
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    if (v->is_string())
        if (auto n = parseNumber(v->get<std::string>())) return *n;
    LogManager::LogError("Convert.ToDouble Error: " + pathText(arr), true);
    return -1;
}

std::optional<std::string> PhpDefineData::getLoadingScreensStrByIdx(int32_t idx) const {
    if (loading_screens.empty()) return std::nullopt;
    if (idx < 0) idx = 0;
    const size_t i = std::min(static_cast<size_t>(idx), loading_screens.size() - 1);
    return loading_screens[i];
}

std::optional<std::string> PhpDefineData::getLoadingScreensRandomStr() const {
    if (loading_screens.empty()) return std::nullopt;
    const auto n = static_cast<int32_t>(loading_screens.size());
    for (int draw = 0; draw < 8; ++draw) {
        const std::string& entry = loading_screens[static_cast<size_t>(engine::Random::Range(0, n))];
        if (SceneData::get().isMiniPackage) return entry;
        const int32_t where = UrlManager::isNewestFileInInlay("/images/loading/" + entry);
        if (where >= 0 && where <= 2) return entry;
    }
    return loading_screens.front();
}
