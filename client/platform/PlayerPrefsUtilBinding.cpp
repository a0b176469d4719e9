#include "luabind/ClassBinder.h"
#include "platform/PlatformBindings.h"
#include "platform/PlayerPrefsUtil.h"
#include "script/ScriptStatics.h"

void PlayerPrefsUtilBinding::bind(luabind::LuaState& st) {
    using S = ScriptStatics;
    using M = PlayerPrefsUtil;
    using K = const std::string&;
    luabind::ClassBinder<M> b(st, "PlayerPrefsUtil");
    b.singleton(&M::instance);
    S::getter(b, "instance", [] { return M::instance(); });
    b.property("qualityLevel", &M::qualityLevel, &M::setQualityLevel)
        .property("isPlayMusicVal", &M::isPlayMusicVal, &M::setIsPlayMusicVal)
        .property("isPlaySoundVal", &M::isPlaySoundVal, &M::setIsPlaySoundVal)
        .property("isPlayVoiceVal", &M::isPlayVoiceVal, &M::setIsPlayVoiceVal)
        .property("musicVolume", &M::musicVolume, &M::setMusicVolume)
        .property("soundVolume", &M::soundVolume, &M::setSoundVolume)
        .property("voiceVolume", &M::voiceVolume, &M::setVoiceVolume)
        .property("isShockVal", &M::isShockVal, &M::setIsShockVal)
        .property("isShieldOtherPetVal", &M::isShieldOtherPetVal, &M::setIsShieldOtherPetVal)
        .property("isShieldSceneEffectVal", &M::isShieldSceneEffectVal, &M::setIsShieldSceneEffectVal)
        .property("isShieldFriendVal", &M::isShieldFriendVal, &M::setIsShieldFriendVal)
        .method("GetInt", &M::GetInt)
        .method("GetFloat", &M::GetFloat)
        .method("GetString", &M::GetString)
        .method("GetUnInt", &M::GetUnInt)
        .method("GetUnFloat", &M::GetUnFloat)
        .method("GetUnString", &M::GetUnString)
        .method("SetInt", [](M& m, K k, int32_t v) { m.SetInt(k, v); })
        .method("SetInt", [](M& m, K k, int32_t v, bool bCall) { m.SetInt(k, v, bCall); })
        .method("SetFloat", [](M& m, K k, float v) { m.SetFloat(k, v); })
        .method("SetFloat", [](M& m, K k, float v, bool bCall) { m.SetFloat(k, v, bCall); })
        .method("SetString", [](M& m, K k, K v) { m.SetString(k, v); })
        .method("SetString", [](M& m, K k, K v, bool bCall) { m.SetString(k, v, bCall); })
        .method("SetUnInt", [](M& m, K k, int32_t v) { m.SetUnInt(k, v); })
        .method("SetUnInt", [](M& m, K k, int32_t v, bool bCall) { m.SetUnInt(k, v, bCall); })
        .method("SetUnFloat", [](M& m, K k, float v) { m.SetUnFloat(k, v); })
        .method("SetUnFloat", [](M& m, K k, float v, bool bCall) { m.SetUnFloat(k, v, bCall); })
        .method("SetUnString", [](M& m, K k, K v) { m.SetUnString(k, v); })
        .method("SetUnString", [](M& m, K k, K v, bool bCall) { m.SetUnString(k, v, bCall); })
        .method("HasKey", &M::HasKey)
        .method("HasUnKey", &M::HasUnKey)
        .method("DeleteKey", &M::DeleteKey)
        .method("DeleteUnKey", &M::DeleteUnKey)
        .method("DeleteAll", &M::DeleteAll)
        .method("dispose", &M::dispose)
        .method("updateAccountInfo", &M::updateAccountInfo)
        .method("getPassword", &M::getPassword);
    b.end();
    S::install(st, "PlayerPrefsUtil");
}
