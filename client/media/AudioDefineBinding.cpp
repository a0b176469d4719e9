// Audio names for the scripts: the four constants.
#include "luabind/ModuleBinder.h"
#include "media/AudioDefine.h"
#include "media/MediaBindings.h"

// The path is asked for while binding, so UrlManager::GetAudioPath must already be able to answer
// when this runs; the other three values are fixed names.
void AudioDefineBinding::bind(luabind::LuaState& st) {
    luabind::ModuleBinder m(st, "AudioDefine");
    m.constant("LOGIN_WIN_BG", std::string(AudioDefine::LOGIN_WIN_BG));
    m.constant("LOGIN_CLICK", std::string(AudioDefine::LOGIN_CLICK));
    m.constant("LOGIN_WIN_BG_FILENAME", std::string(AudioDefine::LOGIN_WIN_BG_FILENAME));
    m.constant("LOGIN_WIN_BG_FILEPATH", AudioDefine::LOGIN_WIN_BG_FILEPATH());
}
