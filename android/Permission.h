#pragma once
// Stands for the engine's Android runtime-permission facility: a granted test and a request
// with or without a record of three result handlers, which run on the main thread.
#include <memory>
#include <string>

#include "engine/Delegate.h"

namespace android {

class PermissionCallbacks {
public:
    using Handler = engine::Delegate<void(const std::string&)>;
    Handler PermissionGranted;
    Handler PermissionDenied;
    Handler PermissionDeniedAndDontAskAgain;
};

class Permission {
public:
    /// False without an Android runtime.
    static bool HasUserAuthorizedPermission(const std::string& permission);
    static void RequestUserPermission(const std::string& permission);
    static void RequestUserPermission(const std::string& permission, std::shared_ptr<PermissionCallbacks> callbacks);
};

}  // namespace android
