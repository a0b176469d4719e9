#pragma once
#include <string>

// The graphics quality levels.
class DeviceQuality {
public:
    static DeviceQuality* getInstance();
    /// Sets quality level 2 and prepares the shadow settings.
    static void init();
    /// Drops the instance.
    static void Destroy();

    int level = 0;
    /// The device can draw the high-quality sun shadow.
    bool hasHightShadowsPro = false;
    /// Post-processing is on.
    bool bEnablePostProcessing = true;
    /// Url of the post-processing profile applied last; empty for none.
    std::string curVolumeProfileStr;
    /// Milliseconds of asynchronous texture upload per frame (the engine's default 4).
    static void setAsyncUploadTimeSlice(int ms);
    int asyncUploadTimeSlice = 4;
};
