#include "android/ScriptedDevice.h"

#include <climits>

#include "android/JavaObject.h"

namespace android {

namespace {
std::shared_ptr<ScriptedDevice>& slot() {
    static std::shared_ptr<ScriptedDevice> device;
    return device;
}

constexpr const char* ACTIVITY = "android.app.Activity";
constexpr const char* BATTERY_MANAGER = "android.os.BatteryManager";
constexpr const char* TELEPHONY = "android.telephony.TelephonyManager";
constexpr const char* INTENT = "android.content.Intent";
constexpr const char* INTENT_FILTER = "android.content.IntentFilter";
constexpr const char* RESOLVER = "android.content.ContentResolver";
constexpr const char* SECURE = "android.provider.Settings$Secure";
constexpr const char* BATTERY_CHANGED = "android.intent.action.BATTERY_CHANGED";

template <class T>
const T* arg(const JavaArgs& args, size_t i) {
    return i < args.size() ? std::get_if<T>(&args[i]) : nullptr;
}

JavaRef make(const char* className) { return std::make_shared<JavaObject>(className); }

[[noreturn]] void noSuchMethod(const std::string& cls, const std::string& method) {
    throw JavaException("java.lang.NoSuchMethodError: " + cls + "." + method);
}
}  // namespace

void ScriptedDevice::install(std::shared_ptr<ScriptedDevice> device) { slot() = std::move(device); }

std::shared_ptr<ScriptedDevice> ScriptedDevice::current() { return slot(); }

JavaValue ScriptedDevice::invoke(JavaObject& self, bool isStatic, const std::string& method, const JavaArgs& args) {
    const std::string& cls = self.className();
    calls.push_back(cls + "." + method);
    if (failing.count(method) || failing.count(cls + "." + method))
        throw JavaException("java.lang.SecurityException: " + cls + "." + method + " refused");
    if (auto v = invokePlatform(self, isStatic, method, args)) return *v;

    if (isStatic) {
        if (cls == JavaClass::PLAYER_CLASS && method == "get:currentActivity") return make(ACTIVITY);
        if (cls == INTENT_FILTER && method == "<init>") {
            auto filter = make(INTENT_FILTER);
            if (auto* action = arg<std::string>(args, 0)) filter->fields["action"] = *action;
            return filter;
        }
        if (cls == SECURE && method == "getString") {
            auto* resolver = arg<JavaRef>(args, 0);
            auto* name = arg<std::string>(args, 1);
            if (!resolver || !*resolver || (*resolver)->className() != RESOLVER || !name)
                throw JavaException("java.lang.NullPointerException: Settings$Secure.getString");
            if (*name == "android_id" && androidId) return *androidId;
            return std::monostate{};
        }
        noSuchMethod(cls, method);
    }

    if (cls == ACTIVITY) {
        if (method == "getSystemService") {
            auto* name = arg<std::string>(args, 0);
            if (!name) throw JavaException("java.lang.NullPointerException: getSystemService");
            if (*name == "batterymanager") return make(BATTERY_MANAGER);
            if (*name == "phone") return make(TELEPHONY);
            return std::monostate{};
        }
        if (method == "registerReceiver") {
            auto* filter = arg<JavaRef>(args, 1);
            if (!filter || !*filter) throw JavaException("java.lang.NullPointerException: registerReceiver");
            auto action = (*filter)->fields.find("action");
            bool battery = action != (*filter)->fields.end() && action->second == JavaValue(std::string(BATTERY_CHANGED));
            if (!battery || !batteryIntent) return std::monostate{};
            auto intent = make(INTENT);
            for (const auto& [k, v] : *batteryIntent) intent->fields[k] = v;
            return intent;
        }
        if (method == "getContentResolver") return make(RESOLVER);
    } else if (cls == BATTERY_MANAGER && method == "getIntProperty") {
        auto* id = arg<int32_t>(args, 0);
        if (!id) throw JavaException("java.lang.IllegalArgumentException: getIntProperty");
        auto it = batteryProperties.find(*id);
        return it == batteryProperties.end() ? INT_MIN : it->second;
    } else if (cls == TELEPHONY && method == "getImei") {
        auto* slotNo = arg<int32_t>(args, 0);
        if (!slotNo) throw JavaException("java.lang.IllegalArgumentException: getImei");
        auto it = imei.find(*slotNo);
        if (it == imei.end()) return std::monostate{};
        return it->second;
    } else if (cls == INTENT && method == "getIntExtra") {
        auto* name = arg<std::string>(args, 0);
        auto* def = arg<int32_t>(args, 1);
        if (!name || !def) throw JavaException("java.lang.IllegalArgumentException: getIntExtra");
        auto it = self.fields.find(*name);
        if (it == self.fields.end()) return *def;
        return it->second;
    }
    noSuchMethod(cls, method);
}

}  // namespace android
