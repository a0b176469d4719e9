#include "android/Permission.h"

#include "android/MainThreadQueue.h"
#include "android/ScriptedDevice.h"
#include "engine/Debug.h"

namespace android {

bool Permission::HasUserAuthorizedPermission(const std::string& permission) {
    auto device = ScriptedDevice::current();
    return device && device->isGranted(permission);
}

void Permission::RequestUserPermission(const std::string& permission) { RequestUserPermission(permission, nullptr); }

void Permission::RequestUserPermission(const std::string& permission, std::shared_ptr<PermissionCallbacks> callbacks) {
    auto device = ScriptedDevice::current();
    if (!device) {
        engine::Debug::logWarning("permission request without an Android runtime: " + permission);
        return;
    }
    MainThreadQueue::ensurePumping();
    std::function<void(const std::string&, ScriptedDevice::PermissionAnswer)> handlers;
    if (callbacks) {
        handlers = [callbacks](const std::string& name, ScriptedDevice::PermissionAnswer answer) {
            using A = ScriptedDevice::PermissionAnswer;
            MainThreadQueue::post([callbacks, name, answer] {
                switch (answer) {
                    case A::Granted: callbacks->PermissionGranted(name); break;
                    case A::Denied: callbacks->PermissionDenied(name); break;
                    case A::DeniedAndDontAskAgain: callbacks->PermissionDeniedAndDontAskAgain(name); break;
                }
            });
        };
    }
    device->requestPermission(permission, std::move(handlers));
}

}  // namespace android
