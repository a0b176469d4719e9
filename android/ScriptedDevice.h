#pragma once
// Stands for the phone behind the bridge to Android objects: absent until a test installs
// one, then a scripted activity with a battery service, a telephony service, a sticky
// battery-change intent and the secure setting "android_id". Every call is recorded, and
// any method named in `failing` throws as a Java exception would.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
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

    // ---- The app shell's platform SDK ------------------------------------------------------
    /// The activity's getChannelSign(); Java null when none.
    std::optional<std::string> channelSign;
    /// Every activity AddMethob(name, json), in order.
    std::vector<std::pair<std::string, std::string>> addMethobCalls;
    /// The crash-report class whose static methods are recorded.
    static constexpr const char* BUGLY_CLASS = "com.orvane.common.BuglyUtils";
    struct StaticCall {
        std::string method;
        JavaArgs args;
    };
    /// Every static call of BUGLY_CLASS (any name, 0 to 4 arguments).
    std::vector<StaticCall> buglyCalls;

    // ---- Runtime permissions -----------------------------------------------------------------
    enum class PermissionAnswer { Granted, Denied, DeniedAndDontAskAgain };
    bool isGranted(const std::string& permission);
    void grant(const std::string& permission);
    /// Requests asked so far (permission names, in order), answered or not.
    std::vector<std::string> permissionRequests();
    /// The user's answer to the pending requests of the permission; callable from any
    /// thread. The handlers run on the main thread at the next frame.
    void answerPermission(const std::string& permission, PermissionAnswer answer);
    /// Records a request; `handlers` (may be empty) is told the answer.
    void requestPermission(const std::string& permission,
                           std::function<void(const std::string&, PermissionAnswer)> handlers);

private:
    std::optional<JavaValue> invokePlatform(JavaObject& self, bool isStatic, const std::string& method,
                                            const JavaArgs& args);
    std::mutex permissionMutex_;
    std::set<std::string> granted_;
    std::vector<std::string> requests_;
    std::multimap<std::string, std::function<void(const std::string&, PermissionAnswer)>> pending_;
};

}  // namespace android
