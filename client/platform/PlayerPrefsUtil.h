#pragma once
// The player's local settings in the engine's preferences: eleven cached per-role settings
// (key "<roleId>_<name>", each change posted as "PLAYER_SETUP_UPDATE" with the full key),
// typed get and set for any key, and the saved login accounts.
//
// The keys that carry credentials ("PASSWORD", "PLAYER_ACCOUNT_INFO", "WEB_TICKET_STR") live
// only in the platform's protected storage; a value an earlier release left in the plain
// preferences moves there on first access. The saved account list is loaded once, before the
// first account operation.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlayerAccountInfo.h"

class PlayerPrefsUtil {
public:
    static constexpr const char* PLAYER_ACCOUNT_INFO = "PLAYER_ACCOUNT_INFO";
    static constexpr const char* SETUP_EVENT = "PLAYER_SETUP_UPDATE";
    /// The settings file key naming the protected storage's key file.
    static constexpr const char* KEY_FILE_SETTING = "ProtectedStorage.keyFile";
    /// More saved accounts than this make a login drop the oldest one first.
    static constexpr size_t MAX_ACCOUNTS = 10;

    static PlayerPrefsUtil* instance();
    /// Whether a key is one of the credential keys kept in protected storage.
    static bool isProtectedKey(const std::string& key);

    // ---- Cached per-role settings (-1: not read yet) ------------------------------------------
    int32_t qualityLevel();
    void setQualityLevel(int32_t v);
    int32_t isPlayMusicVal();
    void setIsPlayMusicVal(int32_t v);
    int32_t isPlaySoundVal();
    void setIsPlaySoundVal(int32_t v);
    int32_t isPlayVoiceVal();
    void setIsPlayVoiceVal(int32_t v);
    int32_t musicVolume();
    void setMusicVolume(int32_t v);
    int32_t soundVolume();
    void setSoundVolume(int32_t v);
    int32_t voiceVolume();
    void setVoiceVolume(int32_t v);
    /// 1 turns the screen shake off; any other value allows it (and stops a running shake).
    int32_t isShockVal();
    void setIsShockVal(int32_t v);
    int32_t isShieldOtherPetVal();
    void setIsShieldOtherPetVal(int32_t v);
    int32_t isShieldSceneEffectVal();
    void setIsShieldSceneEffectVal(int32_t v);
    int32_t isShieldFriendVal();
    void setIsShieldFriendVal(int32_t v);

    // ---- Any key ("Un" forms put the per-role prefix in front) -------------------------------
    int32_t GetInt(const std::string& key, int32_t defaultValue);
    float GetFloat(const std::string& key, float defaultValue);
    std::string GetString(const std::string& key, const std::string& defaultValue);
    int32_t GetUnInt(const std::string& key, int32_t defaultValue);
    float GetUnFloat(const std::string& key, float defaultValue);
    std::string GetUnString(const std::string& key, const std::string& defaultValue);
    void SetInt(const std::string& key, int32_t value, bool bCall = false);
    void SetFloat(const std::string& key, float value, bool bCall = false);
    void SetString(const std::string& key, const std::string& value, bool bCall = false);
    void SetUnInt(const std::string& key, int32_t value, bool bCall = false);
    void SetUnFloat(const std::string& key, float value, bool bCall = false);
    void SetUnString(const std::string& key, const std::string& value, bool bCall = false);
    bool HasKey(const std::string& key);
    bool HasUnKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteUnKey(const std::string& key);
    /// Every preference, the protected keys included.
    void DeleteAll();
    /// Forgets the eleven cached settings.
    void dispose();
    /// The per-role key: the local player's role id (0 before login), "_" and the name.
    static std::string roleKey(const std::string& key);

    // ---- Saved accounts ----------------------------------------------------------------------
    /// Loads the saved list (once; later calls do nothing).
    void initAccountInfo();
    /// Records the login of "USERID" with "PASSWORD" now and saves the list.
    void updateAccountInfo();
    /// The saved password of the account, or none.
    std::optional<std::string> getPassword(const std::string& account);
    /// The list's saved text; none while the list is null.
    std::optional<std::string> getJsonStr() const;
    /// A text as a quoted JSON string.
    static std::string formatString(const std::string& str);
    /// The accounts in the map's order; null until loaded or updated.
    const std::optional<std::vector<PlayerAccountInfo>>& accountDic() const { return accountDic_; }

private:
    int32_t cached(int32_t& cache, const char* name, int32_t def);
    /// Stores and posts a changed value; false when it equals the cache.
    bool store(int32_t& cache, const char* name, int32_t v);
    void post(const std::string& key, bool bCall);
    /// The protected value, moving a plain one left by an earlier release first.
    std::optional<std::string> readProtected(const std::string& key);

    int32_t _qualityLevel = -1, _isPlayMusicVal = -1, _isPlaySoundVal = -1, _isPlayVoiceVal = -1, _musicVolume = -1,
            _soundVolume = -1, _voiceVolume = -1, _isShockVal = -1, _isShieldOtherPetVal = -1,
            _isShieldSceneEffectVal = -1, _isShieldFriendVal = -1;
    std::optional<std::vector<PlayerAccountInfo>> accountDic_;
    bool accountsLoaded_ = false;
};
