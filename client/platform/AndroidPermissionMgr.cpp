/*
 * Checks and requests Android permissions and forwards the user's answer to MsgUtil as one of
 * three events carrying the permission's name. One shared handler record serves all requests that
 * want an answer.
 */
#include "platform/AndroidPermissionMgr.h"

#include <any>

#include "android/Permission.h"
#include "core/MsgUtil.h"
#include "engine/Singletons.h"

namespace {
// Keeps the handler record between calls, so it is built only once.
struct PermissionState {
    std::shared_ptr<android::PermissionCallbacks> callback;
};
}  // namespace

std::shared_ptr<android::PermissionCallbacks>& AndroidPermissionMgr::callback() {
    return engine::Singletons::get<PermissionState>().callback;
}

bool AndroidPermissionMgr::hasPermissionByType(const std::string& permission) {
    return android::Permission::HasUserAuthorizedPermission(permission);
}

void AndroidPermissionMgr::requestPermission(const std::string& permission) {
    if (!hasPermissionByType(permission)) android::Permission::RequestUserPermission(permission);
}

void AndroidPermissionMgr::requestPermissionCallBack(const std::string& permission) {
    // A permission already granted returns without an event, so callers must not count on an
    // answer in that case.
    if (hasPermissionByType(permission)) return;
    auto& cb = callback();
    // The handlers are static functions that hold no request data. The permission name passed to
    // them is what tells the answers of several requests apart.
    if (!cb) {
        using H = android::PermissionCallbacks::Handler;
        cb = std::make_shared<android::PermissionCallbacks>();
        cb->PermissionGranted = H::function<&permissionGrantedCallBack>();
        cb->PermissionDenied = H::function<&permissionDeniedCallBack>();
        cb->PermissionDeniedAndDontAskAgain = H::function<&permissionDeniedAndDontAskAgainCallBack>();
    }
    android::Permission::RequestUserPermission(permission, cb);
}

void AndroidPermissionMgr::permissionGrantedCallBack(const std::string& permission) {
    MsgUtil::callFunc(GRANTED, std::any(permission));
}

void AndroidPermissionMgr::permissionDeniedCallBack(const std::string& permission) {
    MsgUtil::callFunc(DENIED, std::any(permission));
}

void AndroidPermissionMgr::permissionDeniedAndDontAskAgainCallBack(const std::string& permission) {
    MsgUtil::callFunc(DENIED_DONT_ASK, std::any(permission));
}
