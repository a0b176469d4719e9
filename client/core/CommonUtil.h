#pragma once
// Device and common utilities: the first touch as the pointer, the MD5 text digest, the
// battery level, the version text, a memory clean-up, the platform and language flags, an
// error-log entry point and the main camera's right axis as text.
#include <any>
#include <string>

#include "engine/Vector.h"

/// The language type of the build.
enum class LanTypeEnum { China = 0 };

class CommonUtil {
public:
    /// The marker of every pointer coordinate while nothing touches the screen.
    static constexpr float NO_TOUCH = -999999.0f;

    /// Set by the boot component of this client; false when an older shell started it.
    static bool& isPlatform64();
    /// The language type; the scripts may read and set it.
    static LanTypeEnum& lanTypeEnum();
    static bool isApplePlatform() { return false; }
    static bool IsChina();

    /// The first touch's screen position in pixels (x, y, 0); NO_TOUCH in every component
    /// when nothing touches the screen. Only touch input counts, never the mouse.
    static engine::Vector3 mousePosition();
    static float mousePositionX();
    static float mousePositionY();

    /// A full collection of the host heap, then unused engine assets are unloaded, then the
    /// Lua state collects.
    static void clearMemory();
    /// Writes the text to the engine's log as an error.
    static void logError(const std::string& str);
    /// " 版本：" + package | local | CDN resource versions of the update controller.
    static std::string getVersionInfo();
    /// The MD5 digest of the text's bytes, 32 lower-case hexadecimal digits.
    static std::string getMD5(const std::string& sDataIn);
    /// The battery charge in percent: 50 when the device gives no level or scale, 80 when
    /// it cannot be asked at all.
    static float getBatteryLevel();
    /// The main camera's right axis in world space as "x,y,z"; empty without a main camera.
    static std::string mainCameraRightVec();
    /// Does nothing; answers null.
    static std::any CommonMethod(const std::any& index, const std::any& param1, const std::any& param2,
                                 const std::any& param3, const std::any& param4);
};
