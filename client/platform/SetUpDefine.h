#pragma once
// Names of the preference keys: per-role settings (stored under "<roleId>_<name>") and the
// global keys. Each value equals the constant's name.
class SetUpDefine {
public:
    static constexpr const char* quality_level = "quality_level";
    static constexpr const char* is_play_music = "is_play_music";
    static constexpr const char* is_play_sound = "is_play_sound";
    static constexpr const char* is_play_voice = "is_play_voice";
    static constexpr const char* music_volume = "music_volume";
    static constexpr const char* sound_volume = "sound_volume";
    static constexpr const char* voice_volume = "voice_volume";
    static constexpr const char* IS_SHOCK = "IS_SHOCK";
    static constexpr const char* SHIELD_OTHER_PET = "SHIELD_OTHER_PET";
    static constexpr const char* SHIELD_SCENE_EFFECT = "SHIELD_SCENE_EFFECT";
    static constexpr const char* SHIELD_FRIEND = "SHIELD_FRIEND";
    static constexpr const char* USERID = "USERID";
    static constexpr const char* PASSWORD = "PASSWORD";
    static constexpr const char* SELECT_SERVER = "SELECT_SERVER";
    static constexpr const char* PROTOCOL = "PROTOCOL";
    static constexpr const char* PHONE_NUMBER = "PHONE_NUMBER";
    static constexpr const char* RECORD_PHONE_SIGN = "RECORD_PHONE_SIGN";
    static constexpr const char* WEB_TICKET_STR = "WEB_TICKET_STR";
    static constexpr const char* WEB_EXPIRES_TIME_STR = "WEB_EXPIRES_TIME_STR";
    static constexpr const char* GARBAGE_LASTG_CODE_DIR = "GARBAGE_LASTG_CODE_DIR";
    static constexpr const char* GARBAGE_MAX_COUNT = "GARBAGE_MAX_COUNT";
    static constexpr const char* GARBAGE_CODE_MANAGER_NAME = "GARBAGE_CODE_MANAGER_NAME";
    static constexpr const char* GARBAGE_CODE_CALL_METHOD = "GARBAGE_CODE_CALL_METHOD";
    static constexpr const char* CM_PREFIX = "CM_PREFIX";

    /// Every constant, in declaration order (for the script binding).
    static constexpr const char* ALL[] = {
        quality_level,   is_play_music,  is_play_sound,       is_play_voice,          music_volume,
        sound_volume,    voice_volume,   IS_SHOCK,            SHIELD_OTHER_PET,       SHIELD_SCENE_EFFECT,
        SHIELD_FRIEND,   USERID,         PASSWORD,            SELECT_SERVER,          PROTOCOL,
        PHONE_NUMBER,    RECORD_PHONE_SIGN, WEB_TICKET_STR,   WEB_EXPIRES_TIME_STR,   GARBAGE_LASTG_CODE_DIR,
        GARBAGE_MAX_COUNT, GARBAGE_CODE_MANAGER_NAME, GARBAGE_CODE_CALL_METHOD, CM_PREFIX,
    };
};
