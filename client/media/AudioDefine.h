#pragma once
// Audio names the scripts and the start-up component share.
#include <string>

class AudioDefine {
public:
    static constexpr const char* LOGIN_WIN_BG = "LOGIN_WIN_BG";
    static constexpr const char* LOGIN_CLICK = "LOGIN_CLICK";
    static constexpr const char* LOGIN_WIN_BG_FILENAME = "bgm_denglu";
    /// The audio path of the login music, built as AudioItem::setFilePath builds paths.
    static const std::string& LOGIN_WIN_BG_FILEPATH();
};
