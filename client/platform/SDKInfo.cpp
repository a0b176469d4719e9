#include "platform/SDKInfo.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/SafeMath.h"
#include "engine/Singletons.h"
#include "engine/SystemInfo.h"
#include "engine/WebRequest.h"
#include "update/SceneData.h"

namespace {
struct SdkState {
    bool isIPv4 = true;
};
SceneData::Store& sd() { return SceneData::get(); }

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string extText(const char* key, const std::string& absent) {
    std::any v = SDKInfo::getSceneDataExtend(key);
    return v.has_value() ? SDKInfo::textOf(v) : absent;
}
SDKInfo::Text extMaybe(const char* key) {
    std::any v = SDKInfo::getSceneDataExtend(key);
    return v.has_value() ? SDKInfo::Text(SDKInfo::textOf(v)) : std::nullopt;
}
void setExt(const char* key, const SDKInfo::Text& v) {
    SDKInfo::addSceneDataExtend(key, v ? std::any(*v) : std::any());
}

// A channel report url with its "game_tag" placeholder filled once the tag is known.
void setReportUrl(const char* key, const SDKInfo::Text& url) {
    std::string tag = SDKInfo::game_tag();
    if (!url || url->empty() || tag.empty()) return setExt(key, url);
    const std::string placeholder = "game_tag", encoded = engine::WebRequest::escapeURL(tag);
    std::string out = *url;
    for (size_t at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder, at + encoded.size()))
        out.replace(at, placeholder.size(), encoded);
    setExt(key, out);
}
}  // namespace

bool& SDKInfo::isIPv4() { return engine::Singletons::get<SdkState>().isIPv4; }

// ---- The extension map -------------------------------------------------------------------------------

std::any SDKInfo::getSceneDataExtend(const std::string& key) {
    auto& ext = sd().extend;
    if (key.empty() || !ext) return {};
    auto it = ext->find(key);
    return it == ext->end() ? std::any() : it->second;
}

void SDKInfo::addSceneDataExtend(const std::string& key, const std::any& val) {
    if (key.empty()) return;
    auto& ext = sd().extend;
    if (!val.has_value()) {
        if (ext) ext->erase(key);
        return;
    }
    if (!ext) ext = std::make_unique<std::map<std::string, std::any>>();
    (*ext)[key] = val;
}

bool SDKInfo::removeSceneDataExtend(const std::string& key) {
    auto& ext = sd().extend;
    return !key.empty() && ext && ext->erase(key) > 0;
}

std::string SDKInfo::textOf(const std::any& v) {
    if (auto* s = std::any_cast<std::string>(&v)) return *s;
    if (auto* b = std::any_cast<bool>(&v)) return *b ? "True" : "False";
    if (auto* i = std::any_cast<int32_t>(&v)) return std::to_string(*i);
    if (auto* l = std::any_cast<int64_t>(&v)) return std::to_string(*l);
    if (auto* d = std::any_cast<double>(&v)) {
        // Whole numbers within int64 read as integers; the rest (NaN, infinities included) as decimals.
        if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= -0x1p63 && *d < 0x1p63)
            return std::to_string(engine::safe::toIntClamped<int64_t>(*d));
        return std::to_string(*d);
    }
    if (auto* f = std::any_cast<float>(&v)) return std::to_string(*f);
    if (auto* c = std::any_cast<const char*>(&v)) return *c ? *c : "";
    return "";
}

int32_t SDKInfo::parseInt32(const std::string& text) {
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    int32_t v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    if (b == e || ec != std::errc() || p != e) throw std::invalid_argument("not a decimal int32: \"" + text + "\"");
    return v;
}

bool SDKInfo::parseBool(const std::string& text) {
    std::string t = lower(text);
    if (t == "true") return true;
    if (t == "false") return false;
    throw std::invalid_argument("not a truth value: \"" + text + "\"");
}

// ---- Named fields --------------------------------------------------------------------------------------

#define RPG_FIELD_TEXT(Name, field)                                               \
    std::string SDKInfo::Name() { return sd().field.value_or(std::string()); } \
    void SDKInfo::set##Name(const Text& v) { sd().field = v; }
RPG_FIELD_TEXT(MACAddress, macAddress)
RPG_FIELD_TEXT(PhoneModel, phoneModel)
RPG_FIELD_TEXT(SystemVersion, systemVersion)
RPG_FIELD_TEXT(CustomDevice, custom_device)
RPG_FIELD_TEXT(OpenGL, openGL)
RPG_FIELD_TEXT(Imei, imei)
RPG_FIELD_TEXT(Idfa, idfa)
#undef RPG_FIELD_TEXT

int32_t SDKInfo::AvailMemory() { return sd().availMem; }
void SDKInfo::setAvailMemory(int32_t v) { sd().availMem = v; }
int32_t SDKInfo::TotalMemory() { return sd().totalMem < 1 ? engine::SystemInfo::systemMemorySize() : sd().totalMem; }
void SDKInfo::setTotalMemory(int32_t v) { sd().totalMem = v; }
std::string SDKInfo::Paltform() { return sd().paltform; }
void SDKInfo::setPaltform(const Text& v) { sd().paltform = v.value_or(std::string()); }

std::string SDKInfo::ChannelID() {
    auto& id = sd()._channelID;
    return id && !id->empty() ? *id : std::to_string(sd().market);
}
void SDKInfo::setChannelID(const Text& v) { sd()._channelID = v; }

std::string SDKInfo::NetState() { return sd().netState; }
void SDKInfo::setNetState(const Text& v) { sd().netState = v ? lower(*v) : NO_NET; }
std::string SDKInfo::ip() { return sd().ip.value_or(std::string()); }
void SDKInfo::setIp(const Text& v) { sd().ip = v ? lower(*v) : NO_NET; }
SDKInfo::Text SDKInfo::sdkConfigVersion() { return sd().sdkConfigVersion; }
void SDKInfo::setSdkConfigVersion(const Text& v) { sd().sdkConfigVersion = v; }
std::string SDKInfo::SDKPaltform() { return sd().sdkPaltform; }
void SDKInfo::setSDKPaltform(const Text& v) { sd().sdkPaltform = v.value_or(std::string()); }
bool SDKInfo::IsPackageAll() { return sd().isPackageAll; }
void SDKInfo::setIsPackageAll(bool v) { sd().isPackageAll = v; }

// ---- Extension values --------------------------------------------------------------------------------

#define RPG_EXT_TEXT(Name, Setter, absent)                          \
    std::string SDKInfo::Name() { return extText(#Name, absent); } \
    void SDKInfo::Setter(const Text& v) { setExt(#Name, v); }
RPG_EXT_TEXT(sdkUid, setSdkUid, "")
RPG_EXT_TEXT(sub_channel_id, setSub_channel_id, "0")
RPG_EXT_TEXT(brand, setBrand, "")
RPG_EXT_TEXT(device_model, setDevice_model, "")
RPG_EXT_TEXT(os_version, setOs_version, "")
RPG_EXT_TEXT(udid, setUdid, "")
RPG_EXT_TEXT(udid_random, setUdid_random, "")
RPG_EXT_TEXT(oaid, setOaid, "")
RPG_EXT_TEXT(caid, setCaid, "")
RPG_EXT_TEXT(android_id, setAndroid_id, "")
RPG_EXT_TEXT(app_channel, setApp_channel, "")
RPG_EXT_TEXT(app_version, setApp_version, "")
RPG_EXT_TEXT(appkey, setAppkey, "")
#undef RPG_EXT_TEXT

int32_t SDKInfo::group_id() {
    auto v = extMaybe("group_id");
    return v ? parseInt32(*v) : 0;
}
void SDKInfo::setGroup_id(int32_t v) { addSceneDataExtend("group_id", v); }
int32_t SDKInfo::timezone_offset() {
    auto v = extMaybe("timezone_offset");
    return v ? parseInt32(*v) : 0;
}
void SDKInfo::setTimezone_offset(int32_t v) { addSceneDataExtend("timezone_offset", v); }
bool SDKInfo::is_emulator() {
    auto v = extMaybe("is_emulator");
    return v && parseBool(*v);
}
void SDKInfo::setIs_emulator(bool v) { addSceneDataExtend("is_emulator", v); }

std::string SDKInfo::game_tag() { return extText("game_tag", ""); }
void SDKInfo::setGame_tag(const Text& v) {
    setExt("game_tag", v);
    if (!v || v->empty()) return;
    setChannelActivationPhpPostUrl(channelActivationPhpPostUrl());
    setChannelPhpPostUrl(channelPhpPostUrl());
}

SDKInfo::Text SDKInfo::channelActivationPhpPostUrl() { return extMaybe("channelActivationPhpPostUrl"); }
void SDKInfo::setChannelActivationPhpPostUrl(const Text& v) { setReportUrl("channelActivationPhpPostUrl", v); }
SDKInfo::Text SDKInfo::channelPhpPostUrl() { return extMaybe("channelPhpPostUrl"); }
void SDKInfo::setChannelPhpPostUrl(const Text& v) { setReportUrl("channelPhpPostUrl", v); }
SDKInfo::Text SDKInfo::channelPhpMd5Key() { return extMaybe("channelPhpMd5Key"); }
void SDKInfo::setChannelPhpMd5Key(const Text& v) { setExt("channelPhpMd5Key", v); }

// ---- Derived --------------------------------------------------------------------------------------------

bool SDKInfo::isWifi() { return sd().netState == NET_WIFT; }

bool SDKInfo::IsNoSdk() {
    const auto& p = sd().sdkPaltform;
    return p.empty() || p == "nosdk";
}

std::string SDKInfo::GetPackageName() {
    int32_t market = sd().market;
    return market == 0 ? SDKPaltform() : SDKPaltform() + "_" + std::to_string(market);
}

int32_t SDKInfo::parentMarket() {
    auto& id = sd()._channelID;
    return id ? parseInt32(*id) : 0;
}
