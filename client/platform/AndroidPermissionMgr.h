#pragma once
// Android runtime permissions for the scripts: whether one is granted, a request without an
// answer, and a request whose answer is posted on the bus (on the main thread) with the
// permission's name.
#include <memory>
#include <string>

namespace android {
class PermissionCallbacks;
}

class AndroidPermissionMgr {
public:
    static constexpr const char* GRANTED = "Permission_Request_PermissionGranted";
    static constexpr const char* DENIED = "Permission_Request_PermissionDenied";
    static constexpr const char* DENIED_DONT_ASK = "Permission_Request_PermissionDeniedAndDontAskAgain";

    static bool hasPermissionByType(const std::string& permission);
    /// Asks the user when not granted; no event follows.
    static void requestPermission(const std::string& permission);
    /// Asks the user when not granted; the answer arrives as one of the three events.
    static void requestPermissionCallBack(const std::string& permission);
    static void permissionGrantedCallBack(const std::string& permission);
    static void permissionDeniedCallBack(const std::string& permission);
    static void permissionDeniedAndDontAskAgainCallBack(const std::string& permission);
    /// The one handler record, null before the first request that wants an answer.
    static std::shared_ptr<android::PermissionCallbacks>& callback();
};
