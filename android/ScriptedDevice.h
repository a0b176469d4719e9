#pragma once
// Stands for the phone behind the bridge to Android objects: absent until a test installs
// one, then a scripted activity with a battery service, a telephony service, a sticky
// battery-change intent and the secure setting "android_id". Every call is recorded, and
// any method named in `failing` throws as a Java exception would.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "android/JavaValue.h"

namespace android {

class JavaObject;

class ScriptedDevice {
public:
    /// Battery manager int properties by id (1 charge counter, 2 current now, 4 capacity
    /// in percent); a missing id reads as Integer.MIN_VALUE, as on a phone without it.
    std::map<int32_t, int32_t> batteryProperties;
    /// The int extras of the sticky "android.intent.action.BATTERY_CHANGED" intent ("level",
    /// "scale", "voltage" in mV); no sticky intent when empty.
    std::optional<std::map<std::string, int32_t>> batteryIntent;
    /// The telephony service's getImei(slot); Java null for a missing slot.
    std::map<int32_t, std::string> imei;
    /// Settings$Secure "android_id"; Java null when not set.
    std::optional<std::string> androidId;
    /// Method names ("getImei") or class-qualified names ("android.os.BatteryManager.getIntProperty")
    /// that throw when called.
    std::set<std::string> failing;
    /// Every call, as "class.method".
    std::vector<std::string> calls;

    /// Installs the device the bridge talks to (null removes it: no Android runtime).
    static void install(std::shared_ptr<ScriptedDevice> device);
    static std::shared_ptr<ScriptedDevice> current();

    /// The bridge's dispatch: an instance call on `self`, or a static one when `isStatic`.
    JavaValue invoke(JavaObject& self, bool isStatic, const std::string& method, const JavaArgs& args);
};

}  // namespace android
