#pragma once
// Audio resource names. Placeholder until the audio work lands: the login music's path only.
#include <string>

#include "update/UrlManager.h"

class AudioDefine {
public:
    /// The resource path of the login music "bgm_denglu".
    static std::string LOGIN_WIN_BG_FILEPATH() { return UrlManager::GetAudioPath("bgm_denglu"); }
};
