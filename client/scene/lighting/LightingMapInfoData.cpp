#include "scene/lighting/LightingMapInfoData.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

using Json = nlohmann::json;

namespace {

/// A wrong form in the description: the message names the key.
struct FormError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& key, const char* what) { throw FormError(key + ": " + what); }

std::string trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

float number(const Json& v, const std::string& key) {
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) {
        const std::string t = trimmed(v.get<std::string>());
        float out = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        if (!t.empty() && ec == std::errc() && end == t.data() + t.size() && std::isfinite(out)) return out;
    }
    fail(key, "not a number");
}

int32_t integer(const Json& v, const std::string& key) {
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i >= INT32_MIN && i <= INT32_MAX) return static_cast<int32_t>(i);
    } else if (v.is_string()) {
        std::string t = trimmed(v.get<std::string>());
        if (!t.empty() && t.front() == '+') t.erase(0, 1);
        int32_t out = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        if (!t.empty() && ec == std::errc() && end == t.data() + t.size()) return out;
    }
    fail(key, "not an integer");
}

bool boolean(const Json& v, const std::string& key) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) {
        std::string t = trimmed(v.get<std::string>());
        for (auto& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (t == "true") return true;
        if (t == "false") return false;
    }
    fail(key, "not a boolean");
}

std::string text(const Json& v, const std::string& key) {
    if (!v.is_string()) fail(key, "not a text");
    return v.get<std::string>();
}

engine::Color colour(const Json& v, const std::string& key) {
    if (!v.is_object()) fail(key, "not a colour");
    float c[4];
    const char* names[4] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        auto it = v.find(names[i]);
        if (it == v.end() || !it->is_number()) fail(key, "colour needs r, g, b and a");
        c[i] = it->get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
}

/// Up to 3 channel lists of up to 9 numbers; anything missing stays 0, a value that is not
/// a list gives all zeros.
engine::SphericalHarmonicsL2 harmonics(const Json& v, const std::string& key) {
    engine::SphericalHarmonicsL2 sh;
    if (!v.is_array()) return sh;
    if (v.size() > 3) fail(key, "more than 3 channels");
    for (size_t ch = 0; ch < v.size(); ++ch) {
        const Json& list = v[ch];
        if (!list.is_array()) continue;
        if (list.size() > 9) fail(key, "more than 9 coefficients");
        for (size_t k = 0; k < list.size(); ++k)
            sh.at(static_cast<int>(ch), static_cast<int>(k)) = number(list[k], key);
    }
    return sh;
}

void readSettings(const Json& o, SceneRenderSettings& s) {
    auto has = [&](const char* k) -> const Json* {
        auto it = o.find(k);
        return it == o.end() ? nullptr : &*it;
    };
    const std::string p = "RenderSettings.";
    if (auto* v = has("haloStrength")) s.haloStrength = number(*v, p + "haloStrength");
    if (auto* v = has("defaultReflectionResolution"))
        s.defaultReflectionResolution = integer(*v, p + "defaultReflectionResolution");
    if (auto* v = has("defaultReflectionMode")) s.defaultReflectionMode = integer(*v, p + "defaultReflectionMode");
    if (auto* v = has("reflectionBounces")) s.reflectionBounces = integer(*v, p + "reflectionBounces");
    if (auto* v = has("reflectionIntensity")) s.reflectionIntensity = number(*v, p + "reflectionIntensity");
    if (auto* v = has("customReflection")) s.customReflectionName = text(*v, p + "customReflection");
    if (auto* v = has("ambientProbe")) s.ambientProbe = harmonics(*v, p + "ambientProbe");
    if (auto* v = has("sun")) s.sunName = text(*v, p + "sun");
    if (auto* v = has("subtractiveShadowColor")) s.subtractiveShadowColor = colour(*v, p + "subtractiveShadowColor");
    if (auto* v = has("flareStrength")) s.flareStrength = number(*v, p + "flareStrength");
    if (auto* v = has("ambientLight")) s.ambientLight = colour(*v, p + "ambientLight");
    if (auto* v = has("ambientGroundColor")) s.ambientGroundColor = colour(*v, p + "ambientGroundColor");
    if (auto* v = has("ambientEquatorColor")) s.ambientEquatorColor = colour(*v, p + "ambientEquatorColor");
    if (auto* v = has("ambientSkyColor")) s.ambientSkyColor = colour(*v, p + "ambientSkyColor");
    if (auto* v = has("ambientMode")) s.ambientMode = integer(*v, p + "ambientMode");
    if (auto* v = has("fogDensity")) s.fogDensity = number(*v, p + "fogDensity");
    if (auto* v = has("fogColor")) s.fogColor = colour(*v, p + "fogColor");
    if (auto* v = has("fogMode")) s.fogMode = integer(*v, p + "fogMode");
    if (auto* v = has("fogEndDistance")) s.fogEndDistance = number(*v, p + "fogEndDistance");
    if (auto* v = has("fogStartDistance")) s.fogStartDistance = number(*v, p + "fogStartDistance");
    if (auto* v = has("fog")) s.fog = boolean(*v, p + "fog");
    if (auto* v = has("ambientIntensity")) s.ambientIntensity = number(*v, p + "ambientIntensity");
    if (auto* v = has("flareFadeSpeed")) s.flareFadeSpeed = number(*v, p + "flareFadeSpeed");
}

lightmapRenderInfo readEntry(const std::string& name, const Json& v) {
    const std::string p = "LightMaps." + name;
    if (!v.is_object()) fail(p, "not an object");
    lightmapRenderInfo e;
    e.renderName = name;
    if (auto it = v.find("lightmapIndex"); it != v.end()) e.lightmapIndex = integer(*it, p + ".lightmapIndex");
    if (auto it = v.find("lightmapOffsetScale"); it != v.end()) {
        const std::string k = p + ".lightmapOffsetScale";
        if (!it->is_array() || it->size() < 4) fail(k, "needs 4 numbers");
        e.lightmapOffsetScale = {number((*it)[0], k), number((*it)[1], k), number((*it)[2], k), number((*it)[3], k)};
    }
    if (auto it = v.find("lightmapColorName"); it != v.end()) e.setLightmapColorName(text(*it, p + ".lightmapColorName"));
    if (auto it = v.find("lightmapDirName"); it != v.end()) e.setLightmapDirName(text(*it, p + ".lightmapDirName"));
    if (auto it = v.find("lightmapMaskName"); it != v.end()) e.setLightmapMaskName(text(*it, p + ".lightmapMaskName"));
    return e;
}

}  // namespace

std::string lightmapRenderInfo::replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

void lightmapRenderInfo::split(const Name& v, Name& day, Name& night) {
    if (!v) {
        day.reset();
        night.reset();
        return;
    }
    day = replaceAll(*v, "night", "daytime");
    night = replaceAll(*v, "daytime", "night");
}

LightingMapInfoData::LightingMapInfoData(const std::string& configStr) : _lightmapInfoDic(std::in_place) {
    if (configStr.empty()) return;
    try {
        if (configStr.size() > MAX_TEXT) fail("description", "larger than 16 MiB");
        const Json j = Json::parse(configStr, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return;
        if (auto it = j.find("RenderSettings"); it != j.end() && it->is_object()) {
            if (!_setting) _setting = std::make_shared<SceneRenderSettings>();
            readSettings(*it, *_setting);
        }
        if (auto it = j.find("LightMaps"); it != j.end() && it->is_object()) {
            if (it->size() > MAX_ENTRIES) fail("LightMaps", "more than 100000 entries");
            for (auto e = it->begin(); e != it->end(); ++e) (*_lightmapInfoDic)[e.key()] = readEntry(e.key(), e.value());
        }
        if (auto it = j.find("LightProbes"); it != j.end() && it->is_array()) {
            if (it->size() > MAX_ENTRIES) fail("LightProbes", "more than 100000 probes");
            auto probes = std::make_shared<std::vector<engine::SphericalHarmonicsL2>>();
            probes->reserve(it->size());
            for (const auto& p : *it) probes->push_back(harmonics(p, "LightProbes"));
            _bakedProbes = std::move(probes);
        }
    } catch (const std::exception& e) {
        dispose();
        _lightmapInfoDic.emplace();
        _error = e.what();
    }
}

const lightmapRenderInfo* LightingMapInfoData::getRenderLightMapInfo(const std::string& name) const {
    if (!_lightmapInfoDic) return nullptr;
    auto it = _lightmapInfoDic->find(name);
    return it == _lightmapInfoDic->end() ? nullptr : &it->second;
}

void LightingMapInfoData::dispose() {
    _setting.reset();
    _bakedProbes.reset();
    _lightmapInfoDic.reset();
}
