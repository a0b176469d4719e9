// The scripted device's platform SDK side: the activity's method calls and channel sign, the
// crash-report class, and runtime permissions.
#include "android/JavaObject.h"
#include "android/ScriptedDevice.h"

namespace android {

namespace {
// Null stands both for an index past the end and for an argument that is not a string, so callers
// need only one check.
const std::string* text(const JavaArgs& args, size_t i) {
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}
}  // namespace

// An empty optional means the call is not one handled here, while an empty JavaValue is a handled
// call that yields no value.
std::optional<JavaValue> ScriptedDevice::invokePlatform(JavaObject& self, bool isStatic, const std::string& method,
                                                        const JavaArgs& args) {
    const std::string& cls = self.className();
    if (isStatic && cls == BUGLY_CLASS) {
        // Checked before recording: four arguments are stored, five throw and leave buglyCalls
        // unchanged.
        if (args.size() > 4) throw JavaException("java.lang.NoSuchMethodError: " + cls + "." + method);
        buglyCalls.push_back({method, args});
        return JavaValue{};
    }
    if (!isStatic && cls == "android.app.Activity") {
        if (method == "AddMethob") {
            auto* name = text(args, 0);
            auto* json = text(args, 1);
            // One argument already fails through the null json; the size test is what rejects a
            // third.
            if (args.size() != 2 || !name || !json)
                throw JavaException("java.lang.NoSuchMethodError: AddMethob takes (String, String)");
            addMethobCalls.emplace_back(*name, *json);
            return JavaValue{};
        }
        if (method == "getChannelSign") {
            if (!args.empty()) throw JavaException("java.lang.NoSuchMethodError: getChannelSign takes ()");
            // A sign set to an empty string comes back as that string, not as Java null.
            if (channelSign) return JavaValue(*channelSign);
            return JavaValue{};
        }
    }
    return std::nullopt;
}

bool ScriptedDevice::isGranted(const std::string& permission) {
    std::lock_guard<std::mutex> g(permissionMutex_);
    return granted_.count(permission) > 0;
}

void ScriptedDevice::grant(const std::string& permission) {
    std::lock_guard<std::mutex> g(permissionMutex_);
    granted_.insert(permission);
}

std::vector<std::string> ScriptedDevice::permissionRequests() {
    std::lock_guard<std::mutex> g(permissionMutex_);
    return requests_;
}

void ScriptedDevice::requestPermission(const std::string& permission,
                                       std::function<void(const std::string&, PermissionAnswer)> handlers) {
    std::lock_guard<std::mutex> g(permissionMutex_);
    requests_.push_back(permission);
    // Queued even if the permission is already granted, and an empty handler is stored too;
    // requests for the same permission keep their order.
    pending_.emplace(permission, std::move(handlers));
}

void ScriptedDevice::answerPermission(const std::string& permission, PermissionAnswer answer) {
    std::vector<std::function<void(const std::string&, PermissionAnswer)>> told;
    {
        std::lock_guard<std::mutex> g(permissionMutex_);
        // Recorded before any handler runs, so isGranted called from one sees the grant. A denial
        // does not withdraw an earlier grant.
        if (answer == PermissionAnswer::Granted) granted_.insert(permission);
        auto range = pending_.equal_range(permission);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second) told.push_back(std::move(it->second));
        // Erasing under the same lock means each request is answered once; a second answer finds
        // nothing pending.
        pending_.erase(range.first, range.second);
    }
    // The mutex is not recursive, so handlers run after its release and may call requestPermission
    // or isGranted without deadlock.
    for (auto& h : told) h(permission, answer);
}

}  // namespace android
