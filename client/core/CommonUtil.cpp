/*
 * Gathers static helpers for platform flags, touch input, memory, version text, hashing, battery
 * level and camera direction. The two flags live in one engine singleton; the other helpers keep
 * no state here and ask the engine, the managers or Android on each call. Where a source is
 * absent, they answer with a fallback value instead of throwing.
 */
#include "core/CommonUtil.h"

#include "android/JavaObject.h"
#include "core/GlobalVar.h"
#include "core/TextValue.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "script/LuaManager.h"
#include "update/AutoUpdateManager.h"
#include "update/ContentMd5.h"

namespace {
struct CommonUtilState {
    bool platform64 = false;
    LanTypeEnum lanType = LanTypeEnum::China;
};
CommonUtilState& state() { return engine::Singletons::get<CommonUtilState>(); }
}  // namespace

// This and lanTypeEnum() return references into the singleton, so assigning to the result changes
// the setting for every later reader, IsChina() included.
bool& CommonUtil::isPlatform64() { return state().platform64; }
LanTypeEnum& CommonUtil::lanTypeEnum() { return state().lanType; }
bool CommonUtil::IsChina() { return state().lanType == LanTypeEnum::China; }

// Reports the first touch only, with z at 0. With no touch all three parts are NO_TOUCH, so
// mousePositionX() and mousePositionY() return that marker too and callers must test for it.
engine::Vector3 CommonUtil::mousePosition() {
    if (engine::Input::touchCount() <= 0) return {NO_TOUCH, NO_TOUCH, NO_TOUCH};
    const engine::Vector2 p = engine::Input::getTouch(0).position;
    return {p.x, p.y, 0};
}
float CommonUtil::mousePositionX() { return mousePosition().x; }
float CommonUtil::mousePositionY() { return mousePosition().y; }

void CommonUtil::clearMemory() {
    engine::GC::collect();
    engine::Resources::unloadUnusedAssets();
    LuaManager::getInstance()->luaGC();
}

void CommonUtil::logError(const std::string& str) { engine::Debug::logError(str); }

std::string CommonUtil::getVersionInfo() {
    const auto* m = AutoUpdateManager::getInstance();
    return " 版本：" + std::to_string(m->inlayResVersion) + "|" + std::to_string(m->localResVersion) + "|" +
           std::to_string(m->webResVersion);
}

// Hashes the full byte length, zero bytes included. An empty result means failure: it is logged
// and still handed to the caller.
std::string CommonUtil::getMD5(const std::string& sDataIn) {
    std::string out = ContentMd5::of(reinterpret_cast<const uint8_t*>(sDataIn.data()), sDataIn.size());
    if (out.empty()) engine::Debug::logError("CommonUtil.getMD5: MD5 unavailable");
    return out;
}

float CommonUtil::getBatteryLevel() {
    android::JavaRef activity, filter, intent;
    // Stays the answer when there is no current activity; a Java exception leads to the same 80.
    float level = 80.0f;
    try {
        activity = android::currentActivity();
        if (activity) {
            filter = android::JavaClass::newObject("android.content.IntentFilter",
                                                   {std::string("android.intent.action.BATTERY_CHANGED")});
            // With a null receiver Android registers nothing and returns the last sticky battery
            // broadcast at once, so there is nothing to unregister.
            android::JavaValue sticky = activity->call("registerReceiver", {std::monostate{}, filter});
            if (auto* ref = std::get_if<android::JavaRef>(&sticky)) intent = *ref;
            // Throwing here sends a missing intent down the same fallback path as a real Java
            // failure.
            if (!intent) throw android::JavaException("java.lang.NullPointerException: no battery intent");
            const int32_t got = intent->callInt("getIntExtra", {std::string("level"), int32_t{-1}});
            // -1 is the default for an extra that is absent, which yields 50. Otherwise a level of
            // 45 on a scale of 60 gives 75.
            const int32_t scale = intent->callInt("getIntExtra", {std::string("scale"), int32_t{-1}});
            // A scale of 0 gives no percentage either.
            if (got == -1 || scale == -1 || scale == 0) level = 50.0f;
            else level = static_cast<float>(got) / static_cast<float>(scale) * 100.0f;
        }
    } catch (const android::JavaException& e) {
        engine::Debug::logWarning(std::string("getBatteryLevel: ") + e.what());
        level = 80.0f;
    }
    // The references are declared outside the try block so that this runs after success and
    // failure alike; those never obtained are skipped.
    for (auto* ref : {&intent, &filter, &activity})
        if (*ref) (*ref)->dispose();
    return level;
}

// Gives the camera's right axis as "x,y,z", or an empty string without a main camera or its scene
// object.
std::string CommonUtil::mainCameraRightVec() {
    auto cam = GlobalVar::mainCamera();
    if (!cam || !cam->sceneObject()) return std::string();
    const engine::Vector3 r = cam->sceneObject()->transform().right();
    return TextValue::floating(r.x) + "," + TextValue::floating(r.y) + "," + TextValue::floating(r.z);
}

// Ignores its five arguments and returns an empty value.
std::any CommonUtil::CommonMethod(const std::any&, const std::any&, const std::any&, const std::any&,
                                  const std::any&) {
    return std::any();
}
