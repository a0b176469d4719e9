/*
 * Works out the login music's path on the first call and returns that same string afterwards.
 */
#include "media/AudioDefine.h"

#include "update/UrlManager.h"

const std::string& AudioDefine::LOGIN_WIN_BG_FILEPATH() {
    static const std::string path = UrlManager::GetAudioPath(LOGIN_WIN_BG_FILENAME);
    return path;
}
