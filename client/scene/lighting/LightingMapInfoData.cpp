/*
 * Reads the description text into settings, renderer entries and probes. The constructor lets
 * topLevelMembers split the text into its top-level members and hands each known one to
 * readSettings, readEntry or harmonics, which convert single values through the small typed
 * readers. Those readers throw through fail on a wrong form; the constructor catches it, empties
 * the object and stores the message, so a description is either read to its end or empty.
 */
#include "scene/lighting/LightingMapInfoData.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/BoundedJson.h"
#include "engine/SafeMath.h"

using Json = nlohmann::json;

namespace {

/// A wrong form in the description: the message names the key.
struct FormError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Never returns, which is why the readers below can end on it without a return value. The message
// reads like "RenderSettings.fog: not a boolean".
[[noreturn]] void fail(const std::string& key, const char* what) { throw FormError(key + ": " + what); }

// Text made up only of spaces becomes empty, which the number, integer and boolean readers refuse.
// The casts are needed because isspace is undefined for negative char values.
std::string trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// Takes a JSON number or the same number as text, so 1.5 and " 1.5 " give the same result.
float number(const Json& v, const std::string& key) {
    if (v.is_number()) {
        // A number that does not fit a float is a wrong form, as its text form is.
        const double d = v.get<double>();
        if (engine::safe::finiteFloat(d)) return static_cast<float>(d);
        fail(key, "not a number within float range");
    }
    if (v.is_string()) {
        const std::string t = trimmed(v.get<std::string>());
        float out = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        // The whole text must be used up: "1.5x" stops before the x and is refused. isfinite is
        // needed because from_chars also accepts words such as "inf" and "nan".
        if (!t.empty() && ec == std::errc() && end == t.data() + t.size() && std::isfinite(out)) return out;
    }
    fail(key, "not a number");
}

// Only whole-number forms pass. A JSON 3.0 is a floating value and matches no branch, and the text
// "3.0" stops at the point, so both are refused.
int32_t integer(const Json& v, const std::string& key) {
    // Unsigned values are tested first because is_number_integer is true for them as well; read as
    // int64_t, 18446744073709551615 would turn into -1 and pass the range check.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(INT32_MAX)) return static_cast<int32_t>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i >= INT32_MIN && i <= INT32_MAX) return static_cast<int32_t>(i);
    } else if (v.is_string()) {
        std::string t = trimmed(v.get<std::string>());
        // from_chars does not accept a leading plus sign, so "+5" is read as "5".
        if (!t.empty() && t.front() == '+') t.erase(0, 1);
        int32_t out = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        if (!t.empty() && ec == std::errc() && end == t.data() + t.size()) return out;
    }
    fail(key, "not an integer");
}

// Text is compared without regard to case, so " True " is true. The numbers 0 and 1 are refused.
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
        // The four parts must be JSON numbers here; the text form that number() allows elsewhere
        // is refused. Further keys in the object are ignored.
        if (it == v.end() || !it->is_number()) fail(key, "colour needs r, g, b and a");
        c[i] = number(*it, key);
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
        // A channel that is not a list still uses up its place: [null, [1]] puts 1 into the first
        // coefficient of channel 1, not channel 0.
        if (!list.is_array()) continue;
        if (list.size() > 9) fail(key, "more than 9 coefficients");
        for (size_t k = 0; k < list.size(); ++k)
            sh.at(static_cast<int>(ch), static_cast<int>(k)) = number(list[k], key);
    }
    return sh;
}

// Only the keys present are written, so a missing one keeps what `s` already held. A key with a
// JSON null counts as present and fails as a wrong form, except ambientProbe, where it gives
// zeros.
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

// Members that are missing keep the entry's own defaults; one that is present must have the right
// form, or the whole description is dropped.
lightmapRenderInfo readEntry(const std::string& name, const Json& v) {
    const std::string p = "LightMaps." + name;
    if (!v.is_object()) fail(p, "not an object");
    lightmapRenderInfo e;
    e.renderName = name;
    if (auto it = v.find("lightmapIndex"); it != v.end()) e.lightmapIndex = integer(*it, p + ".lightmapIndex");
    if (auto it = v.find("lightmapOffsetScale"); it != v.end()) {
        const std::string k = p + ".lightmapOffsetScale";
        // Numbers after the fourth are ignored; fewer than four are an error.
        if (!it->is_array() || it->size() < 4) fail(k, "needs 4 numbers");
        e.lightmapOffsetScale = {number((*it)[0], k), number((*it)[1], k), number((*it)[2], k), number((*it)[3], k)};
    }
    if (auto it = v.find("lightmapColorName"); it != v.end()) e.setLightmapColorName(text(*it, p + ".lightmapColorName"));
    if (auto it = v.find("lightmapDirName"); it != v.end()) e.setLightmapDirName(text(*it, p + ".lightmapDirName"));
    if (auto it = v.find("lightmapMaskName"); it != v.end()) e.setLightmapMaskName(text(*it, p + ".lightmapMaskName"));
    return e;
}

/// The members of the top-level object in the order of the text, repeated keys each in its
/// place; none for a text that is not a JSON object. Beyond the reader's limits: an error.
std::vector<std::pair<std::string, Json>> topLevelMembers(const std::string& text) {
    std::string why;
    // Size and nesting are tested before the parser sees the text, so an oversized one is refused
    // without building any values.
    if (!engine::jsonWithinLimits(text, engine::JsonLimits{LightingMapInfoData::MAX_TEXT, 512}, &why)) fail("description", why.c_str());
    // The reader keeps only the last of repeated keys, so each member of the top-level
    // object is taken out as it ends, in the order of the text.
    std::vector<std::pair<std::string, Json>> members;
    std::string key;
    const Json top = Json::parse(
        text, [&](int depth, Json::parse_event_t ev, Json& parsed) {
            // Depth 1 is the level of the top object's own keys and values. Deeper events return
            // true, so a nested value is built complete inside its member.
            if (depth != 1) return true;
            if (ev == Json::parse_event_t::key) {
                // The event for a value does not carry its key, so the key is remembered until its
                // value ends.
                key = parsed.get<std::string>();
                return true;
            }
            if (ev == Json::parse_event_t::value || ev == Json::parse_event_t::object_end ||
                ev == Json::parse_event_t::array_end) {
                // The value moves into `members`, and returning false makes the parser drop its
                // own copy, so nothing is stored twice.
                members.emplace_back(key, std::move(parsed));
                return false;
            }
            return true;
        },
        false);
    // Members gathered before a syntax error, or taken from a top-level array, are thrown away
    // here.
    if (top.is_discarded() || !top.is_object()) members.clear();
    return members;
}

}  // namespace

// The search goes on behind the inserted text, so a replacement is not itself replaced. `from`
// must not be empty, as each step relies on a real match; split passes fixed words.
std::string lightmapRenderInfo::replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

// Derives both names from either one: "road_night" gives the day name "road_daytime" and the night
// name "road_night". A name with neither word is used for both states.
void lightmapRenderInfo::split(const Name& v, Name& day, Name& night) {
    if (!v) {
        day.reset();
        night.reset();
        return;
    }
    day = replaceAll(*v, "night", "daytime");
    night = replaceAll(*v, "daytime", "night");
}

// The entry map exists from the start, so lightmapInfoDic() gives an empty map, not null, for an
// empty text.
LightingMapInfoData::LightingMapInfoData(const std::string& configStr) : _lightmapInfoDic(std::in_place) {
    if (configStr.empty()) return;
    try {
        // Each top-level key in turn: a repeated "RenderSettings" sets its fields over the
        // first, a repeated "LightMaps" adds to and replaces entries, the last "LightProbes" holds.
        for (const auto& [key, value] : topLevelMembers(configStr)) {
            // Unknown keys, and known ones whose value is of another kind, match no branch and are
            // passed over without an error.
            if (key == "RenderSettings" && value.is_object()) {
                if (!_setting) _setting = std::make_shared<SceneRenderSettings>();
                readSettings(value, *_setting);
            } else if (key == "LightMaps" && value.is_object()) {
                for (auto e = value.begin(); e != value.end(); ++e) {
                    (*_lightmapInfoDic)[e.key()] = readEntry(e.key(), e.value());
                    // Counted after the insertion, so a repeated name that replaces its entry does
                    // not count again.
                    if (_lightmapInfoDic->size() > MAX_ENTRIES) fail("LightMaps", "more than 100000 entries");
                }
            } else if (key == "LightProbes" && value.is_array()) {
                if (value.size() > MAX_ENTRIES) fail("LightProbes", "more than 100000 probes");
                auto probes = std::make_shared<std::vector<engine::SphericalHarmonicsL2>>();
                probes->reserve(value.size());
                for (const auto& p : value) probes->push_back(harmonics(p, "LightProbes"));
                // Assigned only once all probes were read.
                _bakedProbes = std::move(probes);
            }
        }
    } catch (const std::exception& e) {
        // Whatever was read so far is dropped. dispose also removes the map, so an empty one is
        // put back to keep lookups working on a failed description.
        dispose();
        _lightmapInfoDic.emplace();
        _error = e.what();
    }
}

// The pointer leads into the map and is valid until dispose or the end of this object. An unknown
// name gives null.
const lightmapRenderInfo* LightingMapInfoData::getRenderLightMapInfo(const std::string& name) const {
    if (!_lightmapInfoDic) return nullptr;
    auto it = _lightmapInfoDic->find(name);
    return it == _lightmapInfoDic->end() ? nullptr : &it->second;
}

// Settings and probes are shared pointers, so a holder elsewhere keeps its copy alive. The error
// text is left as it is.
void LightingMapInfoData::dispose() {
    _setting.reset();
    _bakedProbes.reset();
    _lightmapInfoDic.reset();
}
