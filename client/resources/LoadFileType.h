#pragma once
// File-type codes of loads, the loader kind and fetch form of each code, and the keep
// times (seconds of real time) that the load entries give when the caller leaves them unset.
//
// The keep-time values are process-wide and writable (the scripts may change them); they
// live in the singleton registry so a test starts with the initial values.
#include <cstdint>

class LoadFileType {
public:
    static constexpr int32_t IMG = 1;
    static constexpr int32_t NEXA3D = 2;
    static constexpr int32_t TXT = 3;
    static constexpr int32_t LUA = 4;
    static constexpr int32_t JSON = 5;
    static constexpr int32_t ATLAS = 6;
    static constexpr int32_t AUDIO = 7;
    static constexpr int32_t FONT = 8;
    static constexpr int32_t BACK_B = 9;
    static constexpr int32_t BINARY = 10;
    static constexpr int32_t MAP = 11;
    static constexpr int32_t FILE_LIST = 12;
    static constexpr int32_t CONFIG_FILE = 13;
    static constexpr int32_t MPT = 14;
    static constexpr int32_t SHADER = 15;
    static constexpr int32_t MATS = 16;
    static constexpr int32_t ZIP = 17;
    static constexpr int32_t IMG_SCENE = 18;
    static constexpr int32_t LIGHTMAP = 19;
    static constexpr int32_t VIDEO = 20;
    static constexpr int32_t PROFILE = 21;
    static constexpr int32_t PLAYABLE = 22;
    static constexpr int32_t KRPRENDERER = 23;
    static constexpr int32_t BUNDLE_ASSET = 24;

    /// How a code is fetched by its web request.
    enum class Fetch { Plain, Texture, Bundle };

    /// The loader kind (LoadManager::LOADER_TYPE_N..S) of a code; unknown codes count as N.
    static int32_t loaderType(int32_t fileType);
    /// The fetch form of a code; unknown codes are fetched plain (code 13 is decided by the request).
    static Fetch fetchForm(int32_t fileType);

    // Keep times in seconds, initially 60, 60, 20, 20, 60, 30, 20.
    static int32_t& KEEPTIME_DEFAULT();
    static int32_t& KEEPTIME_ATLAS();
    static int32_t& KEEPTIME_TEXTURE();
    static int32_t& KEEPTIME_VIDEO();
    static int32_t& KEEPTIME_SCENEEFFECT();
    static int32_t& KEEPTIME_BUNDLEDEFAULT();
    static int32_t& KEEPTIME_AUDIO();
};
