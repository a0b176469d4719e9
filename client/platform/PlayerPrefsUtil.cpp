#include "platform/PlayerPrefsUtil.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "actors/PlayerData.h"
#include "actors/RoleData.h"
#include "android/ProtectedStorage.h"
#include "core/LocalTime.h"
#include "core/MsgUtil.h"
#include "engine/BoundedJson.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Singletons.h"
#include "media/ShakeUtil.h"
#include "platform/DeviceQuality.h"
#include "platform/SetUpDefine.h"
#include "update/AppSettings.h"

using engine::Prefs;
using Protected = android::ProtectedStorage;

namespace {

void ensureKeyFile() {
    if (Protected::keyFile().empty())
        Protected::setKeyFile(AppSettings::getStringOrEmpty(PlayerPrefsUtil::KEY_FILE_SETTING));
}

std::optional<int64_t> parseInt64(const std::string& s) {
    int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

// True when the bytes are well-formed UTF-8.
bool validUtf8(const std::string& s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07;
        } else {
            return false;
        }
        if (n - i < len) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are no UTF-8 either.
        static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::string toHex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}

std::optional<std::string> fromHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>((hi << 4) | lo);
    }
    return out;
}

// A JSON string holds only UTF-8. A name or password that is not UTF-8 is written in its
// readable (replaced) form and, beside it, its exact bytes in hexadecimal under these
// members, which the reader prefers. The member name of such an account also carries the
// hexadecimal after a NUL, so that two names differing only in such bytes stay apart.
constexpr const char* kAccountBytes = "accountHex";
constexpr const char* kPasswordBytes = "passwordHex";

// The saved list with the writer's trailing comma before the closing brace removed. The
// last '}' closes the object, so a ',' just before it (blanks aside) is outside any string.
std::string withoutTrailingComma(std::string text) {
    size_t end = text.find_last_not_of(" \t\r\n");
    if (end == std::string::npos || text[end] != '}') return text;
    size_t prev = end == 0 ? std::string::npos : text.find_last_not_of(" \t\r\n", end - 1);
    if (prev != std::string::npos && text[prev] == ',') text.erase(prev, 1);
    return text;
}

}  // namespace

PlayerPrefsUtil* PlayerPrefsUtil::instance() {
    if (auto* p = engine::Singletons::peek<PlayerPrefsUtil>()) return p;
    auto* p = &engine::Singletons::get<PlayerPrefsUtil>();
    // The view shake reads the player's shake setting through this hook.
    ShakeUtil::shockSetting() = [] { return PlayerPrefsUtil::instance()->isShockVal(); };
    return p;
}

bool PlayerPrefsUtil::isProtectedKey(const std::string& key) {
    return key == SetUpDefine::PASSWORD || key == PLAYER_ACCOUNT_INFO || key == SetUpDefine::WEB_TICKET_STR;
}

std::string PlayerPrefsUtil::roleKey(const std::string& key) {
    return std::to_string(PlayerData::data()->roleId) + "_" + key;
}

// ---- Cached per-role settings ------------------------------------------------------------------

int32_t PlayerPrefsUtil::cached(int32_t& cache, const char* name, int32_t def) {
    if (cache == -1) cache = Prefs::getInt(roleKey(name), def);
    return cache;
}

bool PlayerPrefsUtil::store(int32_t& cache, const char* name, int32_t v) {
    if (v == cache) return false;
    cache = v;
    SetUnInt(name, v, true);
    return true;
}

#define RPG_SETTING(getter, setter, field, key, def)                                   \
    int32_t PlayerPrefsUtil::getter() { return cached(field, SetUpDefine::key, def); } \
    void PlayerPrefsUtil::setter(int32_t v) { store(field, SetUpDefine::key, v); }
RPG_SETTING(isPlayMusicVal, setIsPlayMusicVal, _isPlayMusicVal, is_play_music, 1)
RPG_SETTING(isPlaySoundVal, setIsPlaySoundVal, _isPlaySoundVal, is_play_sound, 1)
RPG_SETTING(isPlayVoiceVal, setIsPlayVoiceVal, _isPlayVoiceVal, is_play_voice, 1)
RPG_SETTING(musicVolume, setMusicVolume, _musicVolume, music_volume, 100)
RPG_SETTING(soundVolume, setSoundVolume, _soundVolume, sound_volume, 100)
RPG_SETTING(voiceVolume, setVoiceVolume, _voiceVolume, voice_volume, 100)
RPG_SETTING(isShieldOtherPetVal, setIsShieldOtherPetVal, _isShieldOtherPetVal, SHIELD_OTHER_PET, 0)
RPG_SETTING(isShieldSceneEffectVal, setIsShieldSceneEffectVal, _isShieldSceneEffectVal, SHIELD_SCENE_EFFECT, 0)
RPG_SETTING(isShieldFriendVal, setIsShieldFriendVal, _isShieldFriendVal, SHIELD_FRIEND, 0)
#undef RPG_SETTING

int32_t PlayerPrefsUtil::qualityLevel() { return cached(_qualityLevel, SetUpDefine::quality_level, 1); }
void PlayerPrefsUtil::setQualityLevel(int32_t v) {
    if (store(_qualityLevel, SetUpDefine::quality_level, v)) DeviceQuality::instance()->setQualityLevel(v);
}

int32_t PlayerPrefsUtil::isShockVal() { return cached(_isShockVal, SetUpDefine::IS_SHOCK, 0); }
void PlayerPrefsUtil::setIsShockVal(int32_t v) {
    if (store(_isShockVal, SetUpDefine::IS_SHOCK, v) && v != 1) ShakeUtil::instance()->stopShake();
}

void PlayerPrefsUtil::dispose() {
    for (int32_t* c : {&_qualityLevel, &_isPlayMusicVal, &_isPlaySoundVal, &_isPlayVoiceVal, &_musicVolume,
                       &_soundVolume, &_voiceVolume, &_isShockVal, &_isShieldOtherPetVal, &_isShieldSceneEffectVal,
                       &_isShieldFriendVal})
        *c = -1;
}

// ---- Any key ---------------------------------------------------------------------------------------

void PlayerPrefsUtil::post(const std::string& key, bool bCall) {
    if (bCall) MsgUtil::callFunc(SETUP_EVENT, std::any(key));
}

std::optional<std::string> PlayerPrefsUtil::readProtected(const std::string& key) {
    ensureKeyFile();
    if (Protected::has(key)) return Protected::get(key);
    if (!Prefs::hasKey(key)) return std::nullopt;
    std::string plain = Prefs::getString(key, "");
    // The plain copy goes only once the protected one is stored, so nothing is lost.
    if (Protected::set(key, plain)) {
        Prefs::deleteKey(key);
        engine::Debug::log("preference moved to protected storage: " + key);
    }
    return plain;
}

int32_t PlayerPrefsUtil::GetInt(const std::string& key, int32_t defaultValue) {
    return isProtectedKey(key) ? defaultValue : Prefs::getInt(key, defaultValue);
}

float PlayerPrefsUtil::GetFloat(const std::string& key, float defaultValue) {
    return isProtectedKey(key) ? defaultValue : Prefs::getFloat(key, defaultValue);
}

std::string PlayerPrefsUtil::GetString(const std::string& key, const std::string& defaultValue) {
    if (isProtectedKey(key)) return readProtected(key).value_or(defaultValue);
    return Prefs::getString(key, defaultValue);
}

int32_t PlayerPrefsUtil::GetUnInt(const std::string& key, int32_t d) { return GetInt(roleKey(key), d); }
float PlayerPrefsUtil::GetUnFloat(const std::string& key, float d) { return GetFloat(roleKey(key), d); }
std::string PlayerPrefsUtil::GetUnString(const std::string& key, const std::string& d) {
    return GetString(roleKey(key), d);
}

void PlayerPrefsUtil::SetInt(const std::string& key, int32_t value, bool bCall) {
    if (isProtectedKey(key)) {
        engine::Debug::logWarning("a credential key holds only text: " + key);
        return;
    }
    Prefs::setInt(key, value);
    post(key, bCall);
}

void PlayerPrefsUtil::SetFloat(const std::string& key, float value, bool bCall) {
    if (isProtectedKey(key)) {
        engine::Debug::logWarning("a credential key holds only text: " + key);
        return;
    }
    Prefs::setFloat(key, value);
    post(key, bCall);
}

void PlayerPrefsUtil::SetString(const std::string& key, const std::string& value, bool bCall) {
    if (isProtectedKey(key)) {
        ensureKeyFile();
        if (Protected::set(key, value)) Prefs::deleteKey(key);
    } else {
        Prefs::setString(key, value);
    }
    post(key, bCall);
}

void PlayerPrefsUtil::SetUnInt(const std::string& key, int32_t v, bool bCall) { SetInt(roleKey(key), v, bCall); }
void PlayerPrefsUtil::SetUnFloat(const std::string& key, float v, bool bCall) { SetFloat(roleKey(key), v, bCall); }
void PlayerPrefsUtil::SetUnString(const std::string& key, const std::string& v, bool bCall) {
    SetString(roleKey(key), v, bCall);
}

bool PlayerPrefsUtil::HasKey(const std::string& key) {
    if (isProtectedKey(key)) return readProtected(key).has_value();
    return Prefs::hasKey(key);
}

bool PlayerPrefsUtil::HasUnKey(const std::string& key) { return HasKey(roleKey(key)); }

void PlayerPrefsUtil::DeleteKey(const std::string& key) {
    if (isProtectedKey(key)) {
        ensureKeyFile();
        Protected::remove(key);
    }
    Prefs::deleteKey(key);
}

void PlayerPrefsUtil::DeleteUnKey(const std::string& key) { DeleteKey(roleKey(key)); }

void PlayerPrefsUtil::DeleteAll() {
    Prefs::deleteAll();
    Protected::removeAll();
}

// ---- Saved accounts ------------------------------------------------------------------------------

void PlayerPrefsUtil::initAccountInfo() {
    if (accountsLoaded_) return;
    accountsLoaded_ = true;
    std::string text = GetString(PLAYER_ACCOUNT_INFO, "");
    if (text.empty()) return;
    if (!accountDic_) accountDic_.emplace();
    std::string why;
    auto doc = engine::parseJsonBounded<nlohmann::ordered_json>(withoutTrailingComma(text), &why);
    if (!doc.is_object()) {
        engine::Debug::logError("saved account list is not a JSON object; ignored" +
                                (doc.is_discarded() ? " (" + why + ")" : std::string()));
        return;
    }
    auto& list = *accountDic_;
    // The exact bytes beside a replaced text; `fallback` without them, none when damaged.
    auto exact = [](const nlohmann::ordered_json& v, const char* member,
                    const std::string& fallback) -> std::optional<std::string> {
        if (!v.contains(member)) return fallback;
        const auto& hex = v[member];
        return hex.is_string() ? fromHex(hex.get<std::string>()) : std::nullopt;
    };
    for (auto& [key, v] : doc.items()) {
        const nlohmann::ordered_json* pw = v.is_object() && v.contains("password") ? &v["password"] : nullptr;
        const nlohmann::ordered_json* ts = v.is_object() && v.contains("timestamp") ? &v["timestamp"] : nullptr;
        std::optional<int64_t> stamp;
        if (ts && ts->is_number_integer()) stamp = ts->get<int64_t>();
        else if (ts && ts->is_string()) stamp = parseInt64(ts->get<std::string>());
        std::optional<std::string> name, password;
        if (pw && pw->is_string() && stamp) {
            name = exact(v, kAccountBytes, key);
            password = exact(v, kPasswordBytes, pw->get<std::string>());
        }
        if (!name || !password) {
            engine::Debug::logWarning("saved account skipped: malformed entry");
            continue;
        }
        PlayerAccountInfo info{*name, std::move(*password), *stamp};
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.account == info.account; });
        if (it != list.end())
            *it = std::move(info);
        else
            list.push_back(std::move(info));
    }
}

void PlayerPrefsUtil::updateAccountInfo() {
    initAccountInfo();
    if (!accountDic_) accountDic_.emplace();
    auto& list = *accountDic_;
    const std::string account = GetString(SetUpDefine::USERID, "");
    if (account.empty()) {
        engine::Debug::logWarning("no login account to record");
        return;
    }
    if (list.size() > MAX_ACCOUNTS) {
        auto oldest = list.begin();
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->timestamp < oldest->timestamp) oldest = it;
        list.erase(oldest);
    }
    const std::string password = GetString(SetUpDefine::PASSWORD, "");
    const auto now = static_cast<int64_t>(LocalTime::unixNow());
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.account == account; });
    if (it != list.end()) {
        it->password = password;
        it->timestamp = now;
    } else {
        list.push_back({account, password, now});
    }
    SetString(PLAYER_ACCOUNT_INFO, *getJsonStr(), false);
}

std::optional<std::string> PlayerPrefsUtil::getPassword(const std::string& account) {
    initAccountInfo();
    if (!accountDic_) return std::nullopt;
    for (const auto& a : *accountDic_)
        if (a.account == account) return a.password;
    return std::nullopt;
}

std::optional<std::string> PlayerPrefsUtil::getJsonStr() const {
    if (!accountDic_) return std::nullopt;
    std::string out = "{";
    for (const auto& a : *accountDic_) {
        const bool nameExact = validUtf8(a.account), passwordExact = validUtf8(a.password);
        out += formatString(nameExact ? a.account : a.account + std::string(1, '\0') + toHex(a.account));
        out += ":{\"password\":";
        out += formatString(a.password);
        out += ",\"timestamp\":";
        out += std::to_string(a.timestamp);
        if (!nameExact) out += std::string(",\"") + kAccountBytes + "\":\"" + toHex(a.account) + "\"";
        if (!passwordExact) out += std::string(",\"") + kPasswordBytes + "\":\"" + toHex(a.password) + "\"";
        out += "},";
    }
    out += "}";
    return out;
}

std::string PlayerPrefsUtil::formatString(const std::string& str) {
    return nlohmann::json(str).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
