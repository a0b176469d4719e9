#pragma once
// The graphics quality levels.
class DeviceQuality {
public:
    static DeviceQuality* getInstance();
    /// Sets quality level 2 and prepares the shadow settings.
    static void init();
    /// Drops the instance.
    static void Destroy();

    int level = 0;
};
