/*
 * Finds and caches the cameras and scene roots, rearranges the render camera stack, keeps the
 * server clock and the connection timing, and registers objects for screenshots and planar
 * shadows. Lookups write into slots of the record behind v(), while the registries sit in
 * SceneData and are created by the first add. Camera stack changes start from currentBase(), which
 * hands out the slot itself, so updateCameraStack and addCamToStack work on the same current base.
 * Clock reads build on the pair stored by set_cur_tick, and setReciveTime counts only after
 * setSendTime.
 */
#include "core/GlobalVar.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "core/ContainerUtil.h"
#include "core/DevelopDebugGMMono.h"
#include "engine/Debug.h"
#include "engine/SafeMath.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "scene/ModelCameraManager.h"
#include "scene/Scene3DManager.h"
#include "script/LuaManager.h"
#include "update/SceneData.h"

namespace {

using engine::Camera;
using engine::CameraRenderData;
using engine::CameraRenderType;
using CameraPtr = std::shared_ptr<Camera>;
using CameraList = std::vector<CameraPtr>;

// Equals ~6432, and 6432 = 32 + 256 + 2048 + 4096, so exactly bits 5, 8, 11 and 12 are clear.
constexpr int32_t kMainCameraCullingMask = -6433;

GlobalVar::DateTime fromLocalTm(const std::tm& tm) {
    using namespace std::chrono;
    // std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 1 is February
    // 2024.
    year_month_day ymd{year(tm.tm_year + 1900), month(static_cast<unsigned>(tm.tm_mon + 1)),
                       day(static_cast<unsigned>(tm.tm_mday))};
    return local_days(ymd) + hours(tm.tm_hour) + minutes(tm.tm_min) + seconds(tm.tm_sec);
}

// Applies the device's zone: at UTC+8, second 0 becomes 1970-01-01 08:00:00.
GlobalVar::DateTime localOf(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return fromLocalTm(tm);
}

float realNow() { return engine::Time::realtimeSinceStartup(); }

// Null for a missing or destroyed camera, one without a scene object, or one without the
// component; callers test the result before touching a stack.
std::shared_ptr<CameraRenderData> renderData(const CameraPtr& cam) {
    if (!engine::alive(cam) || !cam->sceneObject()) return nullptr;
    return cam->sceneObject()->getComponent<CameraRenderData>();
}

bool contains(const CameraList& list, const CameraPtr& cam) {
    return std::find(list.begin(), list.end(), cam) != list.end();
}

void removeFirst(CameraList& list, const CameraPtr& cam) {
    auto it = std::find(list.begin(), list.end(), cam);
    if (it != list.end()) list.erase(it);
}

// Looks the camera up again while the cached one is missing or destroyed; true when it
// was found anew.
bool resolveCamera(CameraPtr& slot, const char* objectName) {
    if (engine::alive(slot)) return false;
    slot.reset();
    auto obj = ContainerUtil::getContainer(objectName, true);
    if (engine::alive(obj)) slot = obj->getComponent<Camera>();
    return slot != nullptr;
}

// Clears the slot when the lookup fails, so a root that appears later is found by the next call.
std::shared_ptr<engine::SceneObject> resolveRoot(std::shared_ptr<engine::SceneObject>& slot, const char* name) {
    if (engine::alive(slot)) return slot;
    auto obj = ContainerUtil::getContainer(name, true);
    slot = engine::alive(obj) ? obj : nullptr;
    return slot;
}

// Returns the slot by reference, so assigning to the result changes the current base. A missing or
// destroyed base is first replaced by the main camera, which may itself be null.
CameraPtr& currentBase() {
    auto& base = GlobalVar::v()._curBaseCamera;
    if (!engine::alive(base)) base = GlobalVar::mainCamera();
    return base;
}

std::shared_ptr<Camera> cameraOfObject(const std::string& name, bool bSaveFind) {
    auto obj = ContainerUtil::getContainer(name, bSaveFind);
    return engine::alive(obj) ? obj->getComponent<Camera>() : nullptr;
}

}  // namespace

GlobalVar::Fields::Fields() : time1970(localOf(0)) {}

GlobalVar::Fields& GlobalVar::v() { return engine::Singletons::get<Fields>(); }

std::shared_ptr<engine::Camera> GlobalVar::mainCamera() {
    auto& slot = v()._mainCamera;
    // The mask is written only on a fresh lookup, so a mask changed elsewhere stays while the
    // cached camera lives.
    if (resolveCamera(slot, "Main Camera")) slot->cullingMask = kMainCameraCullingMask;
    return slot;
}

std::shared_ptr<engine::Camera> GlobalVar::uiCamera() {
    resolveCamera(v()._uiCamera, "UICamera");
    return v()._uiCamera;
}

std::shared_ptr<engine::Camera> GlobalVar::uiSceneCam() {
    resolveCamera(v()._uiSceneCam, "UISceneCamera");
    return v()._uiSceneCam;
}

std::shared_ptr<engine::Camera> GlobalVar::viewCamera() {
    resolveCamera(v()._viewCamera, "viewCamRoot");
    return v()._viewCamera;
}

std::shared_ptr<engine::SceneObject> GlobalVar::uiSceneRoot() { return resolveRoot(v()._uiSceneRoot, "UISceneRoot"); }

std::shared_ptr<engine::SceneObject> GlobalVar::uiSceneContainer() {
    return resolveRoot(v()._uiSceneContainer, "UISceneContainer");
}

std::shared_ptr<engine::SceneObject> GlobalVar::extraRoot() {
    auto& slot = v()._extraRoot;
    // The first call also returns an object cached under the second name, as it checks the slot
    // before looking anything up.
    if (resolveRoot(slot, "ExtraRoot")) return slot;
    return resolveRoot(slot, "extraRoot");
}

std::shared_ptr<engine::SceneObject> GlobalVar::extraRoot2() { return resolveRoot(v()._extraRoot2, "ExtraRoot2"); }

void GlobalVar::checkUISceneRootActive() {
    auto root = uiSceneRoot();
    if (!root) return;
    bool active = Scene3DManager::instance()->checkShowImageScene();
    auto* lua = LuaManager::getInstance();
    // The scripts' answer replaces the image-scene result only when the call yields a value;
    // otherwise that result stands.
    if (lua->isBind && lua->hasGlobalFunction("checkUISceneRootActive"))
        if (auto decided = lua->callGlobalBool("checkUISceneRootActive")) active = *decided;
    root->setActive(active);
}

void GlobalVar::checkExtraRootActive() {
    auto root = extraRoot();
    if (!root) return;
    bool active = false;
    auto* lua = LuaManager::getInstance();
    // An animation controller settles it without asking the scripts; a script call that yields no
    // value hides the root.
    if (ModelCameraManager::hasAniController())
        active = true;
    else if (lua->isBind && lua->hasGlobalFunction("checkExtraRootActive"))
        active = lua->callGlobalBool("checkExtraRootActive").value_or(false);
    root->setActive(active);
}

// A second send before the reply restarts the measurement from the later time.
void GlobalVar::setSendTime() { v().socket_send_time = realNow(); }

void GlobalVar::setReciveTime() {
    auto& f = v();
    if (f.socket_send_time == -1) return;
    f.socket_time = realNow() - f.socket_send_time;
    // Ends the measurement, so further replies without a new send keep the stored result. Sent at
    // 10.0 and received at 10.25, socket_time stays 0.25.
    f.socket_send_time = -1;
}

float GlobalVar::getSocketTime() { return v().socket_time == -1 ? 0.5f : v().socket_time; }

// The cast drops the fraction: set to 5000 at real time 100.0, the clock reads 5003 at 103.9.
// Saturated addition holds the sum at the 64-bit limits instead of overflowing.
int64_t GlobalVar::cur_tick() {
    return engine::safe::addSaturated(v()._cutTick, static_cast<int64_t>(realNow() - v()._setTime));
}

void GlobalVar::set_cur_tick(int64_t seconds) {
    v()._cutTick = seconds;
    v()._setTime = realNow();
}

GlobalVar::DateTime GlobalVar::serverTime() {
    // A script may set any tick; a time past the date-time range (years 1 to 9999) is held at
    // its ends, so the sum and the calendar parts read from it stay defined.
    using namespace std::chrono;
    // local_days counts days, so 86400 turns it into seconds; the upper end is the second before
    // year 10000 begins.
    static const int64_t first = local_days{year{1} / January / 1}.time_since_epoch().count() * 86400;
    static const int64_t last = local_days{year{10000} / January / 1}.time_since_epoch().count() * 86400 - 1;
    // The sum must saturate before the clamp, because an overflow here would happen before the
    // clamp could limit it.
    const int64_t t = engine::safe::addSaturated<int64_t>(v().time1970.time_since_epoch().count(), cur_tick());
    return DateTime{seconds{std::clamp(t, first, last)}};
}

std::string GlobalVar::serverTimeStr() { return longTimeText(serverTime()); }

int32_t GlobalVar::platformVal() { return 1; }

bool GlobalVar::unpack() { return SceneData::get().isConfigUnPack; }

int32_t GlobalVar::luaDecodeType() { return SceneData::get().isLuaUnPack ? 2 : 1; }

bool GlobalVar::bDevelopDebugGM() { return v()._bDevelopDebugGM; }

void GlobalVar::setBDevelopDebugGM(bool on) {
    if (v()._bDevelopDebugGM == on) return;
    // Stored before the camera lookup, so the flag changes even when there is no main camera to
    // carry the component.
    v()._bDevelopDebugGM = on;
    auto cam = mainCamera();
    if (!cam || !cam->sceneObject()) return;
    auto* obj = cam->sceneObject();
    auto comp = obj->getComponent<DevelopDebugGMMono>();
    if (on) {
        if (comp)
            comp->setEnabled(true);
        else
            obj->addComponent<DevelopDebugGMMono>();
    } else if (comp) {
        // Disabled rather than removed, so switching on again reuses the same component.
        comp->setEnabled(false);
    }
}

// Adding the same texture twice stores two entries, and each removal takes out one of them.
void GlobalVar::addScreenShotComponent(const std::shared_ptr<void>& rt) {
    auto& store = SceneData::get();
    if (!store.textureList) store.textureList = std::make_unique<std::vector<std::shared_ptr<void>>>();
    store.textureList->push_back(rt);
}

void GlobalVar::removeScreenShotComponent(const std::shared_ptr<void>& rt) {
    auto& list = SceneData::get().textureList;
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), rt);
    if (it != list->end()) list->erase(it);
}

// The list holds weak references, so being registered does not keep an object alive.
void GlobalVar::addScreenShotComponent(const std::shared_ptr<engine::SceneObject>& obj) {
    if (!engine::alive(obj) || !obj->getComponent("RawImage")) return;
    auto& store = SceneData::get();
    if (!store.screenShotShowObjs)
        store.screenShotShowObjs = std::make_unique<std::vector<std::weak_ptr<engine::SceneObject>>>();
    store.screenShotShowObjs->push_back(obj);
}

void GlobalVar::removeScreenShotComponent(const std::shared_ptr<engine::SceneObject>& obj) {
    auto& list = SceneData::get().screenShotShowObjs;
    if (!list) return;
    // An entry whose object is gone locks to null and so cannot match a live object.
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& w) { return w.lock() == obj; });
    if (it != list->end()) list->erase(it);
}

void GlobalVar::addPlanarShadowObj(int64_t rid, const std::shared_ptr<engine::SceneObject>& avatar) {
    if (rid < 1 || !engine::alive(avatar)) return;
    auto& store = SceneData::get();
    if (!store.planarShadowAvatarsDic)
        store.planarShadowAvatarsDic = std::make_unique<std::map<int64_t, std::weak_ptr<engine::SceneObject>>>();
    // emplace does not overwrite, so giving an id another avatar takes removePlanarShadowObj
    // first.
    store.planarShadowAvatarsDic->emplace(rid, avatar);
}

void GlobalVar::removePlanarShadowObj(int64_t rid) {
    auto& dic = SceneData::get().planarShadowAvatarsDic;
    if (rid < 1 || !dic) return;
    dic->erase(rid);
}

// Resetting the pointers returns to the state before the first add: the add functions create the
// containers again and the remove functions return early.
void GlobalVar::dispose() {
    auto& store = SceneData::get();
    store.textureList.reset();
    store.screenShotShowObjs.reset();
    store.planarShadowAvatarsDic.reset();
}

// Adding moves the old base's overlays to the new base; taking the base off moves them to the
// camera that returns. The base changes even when a camera has no render data, in which case only
// the steps needing that data are skipped.
void GlobalVar::updateCameraStack(const std::shared_ptr<engine::Camera>& cam, bool bAdd, int32_t rendererIdx) {
    if (!cam) return;
    CameraPtr& base = currentBase();
    auto& saved = v()._baseCamList;
    auto data = renderData(cam);

    if (bAdd) {
        if (cam == base) return;
        CameraPtr oldBase = base;
        auto oldData = renderData(oldBase);
        if (data) {
            cam->depth = -1;
            if (rendererIdx >= 0) data->rendererIndex = rendererIdx;
            data->renderType = CameraRenderType::Base;
            if (oldData) {
                int depth = 0;
                // Loops over a copy, so the edits below cannot disturb it even if both cameras
                // share one render data. With overlays A, cam, B, cam is skipped and A and B get
                // depths 0 and 1.
                for (const auto& overlay : CameraList(oldData->cameraStack)) {
                    if (overlay == cam) continue;
                    overlay->depth = static_cast<float>(depth++);
                    removeFirst(data->cameraStack, overlay);
                    data->cameraStack.push_back(overlay);
                }
            }
        }
        if (oldData) oldData->renderType = CameraRenderType::Overlay;
        if (oldBase) saved.insert(saved.begin(), oldBase);
        // Keeps the new base out of the saved list, so it cannot later be restored as its own
        // predecessor.
        removeFirst(saved, cam);
        base = cam;
        return;
    }

    // A camera that is not the base just leaves the saved list and the base's overlays; the base
    // stays.
    if (cam != base) {
        removeFirst(saved, cam);
        if (auto baseData = renderData(base)) removeFirst(baseData->cameraStack, cam);
        return;
    }

    // Starting from base M, adding A and then B leaves saved as A, M; taking B off restores M and
    // leaves A saved.
    CameraPtr back;
    if (!saved.empty()) {
        back = saved.back();
        saved.pop_back();
    } else {
        back = mainCamera();
    }
    if (data) {
        if (auto backData = renderData(back); backData && backData != data) {
            backData->renderType = CameraRenderType::Base;
            // The returning camera may still hold the overlays it had when it was replaced, so its
            // list is emptied before being refilled from the leaving base.
            backData->cameraStack.clear();
            back->depth = -1;
            int depth = 0;
            for (const auto& overlay : data->cameraStack) {
                if (overlay == back || contains(backData->cameraStack, overlay)) continue;
                overlay->depth = static_cast<float>(depth++);
                backData->cameraStack.push_back(overlay);
            }
        }
        data->cameraStack.clear();
    }
    base = back;
}

void GlobalVar::updateCameraStack(const std::string& camRootName, bool bAdd, int32_t rendererIdx, bool bSaveFind) {
    if (auto cam = cameraOfObject(camRootName, bSaveFind)) updateCameraStack(cam, bAdd, rendererIdx);
}

// Inserts a new overlay or moves one already listed, keeping depths in step with list positions.
// rendererIdx applies only to a newly inserted camera.
void GlobalVar::addCamToStack(const std::shared_ptr<engine::Camera>& cam, int32_t idx, int32_t rendererIdx) {
    if (!cam) return;
    CameraPtr& base = currentBase();
    if (cam == base) return;
    auto baseData = renderData(base);
    if (!baseData) return;
    auto& list = baseData->cameraStack;
    auto it = std::find(list.begin(), list.end(), cam);
    const bool inList = it != list.end();
    // Inside the list the camera is taken out first, so the highest index is one less.
    const auto maxIdx = static_cast<int64_t>(list.size()) - (inList ? 1 : 0);
    // With three overlays a new camera may take 0 to 3, a listed one 0 to 2; -1 passes the check
    // and means the end.
    if (idx < -1 || idx > maxIdx) {
        engine::Debug::logError("GlobalVar.addCamToStack: index " + std::to_string(idx) + " out of range 0.." +
                                std::to_string(maxIdx));
        return;
    }
    auto renumberFrom = [&list](size_t first) {
        for (size_t i = first; i < list.size(); ++i) list[i]->depth = static_cast<float>(i);
    };

    if (!inList) {
        auto data = renderData(cam);
        if (!data) return;
        data->renderType = CameraRenderType::Overlay;
        if (rendererIdx >= 0) data->rendererIndex = rendererIdx;
        if (idx == -1) {
            list.push_back(cam);
            cam->depth = static_cast<float>(list.size() - 1);
        } else {
            list.insert(list.begin() + idx, cam);
            // Entries before idx keep their positions, so only the rest need new depths.
            renumberFrom(static_cast<size_t>(idx));
        }
        return;
    }

    // A position is never -1, so a request to append always goes on to the move below.
    if (it - list.begin() == idx) return;
    // idx counts positions after this removal: moving A to 2 in A, B, C gives B, C, A.
    list.erase(it);
    if (idx == -1)
        list.push_back(cam);
    else
        list.insert(list.begin() + idx, cam);
    renumberFrom(0);
}

void GlobalVar::addCamToStack(const std::string& camRootName, int32_t idx, int32_t rendererIdx, bool bSaveFind) {
    if (auto cam = cameraOfObject(camRootName, bSaveFind)) addCamToStack(cam, idx, rendererIdx);
}

GlobalVar::DateTime GlobalVar::localNow() {
    int64_t ns = engine::Time::unixNanos();
    // Division truncates toward zero, so a negative remainder takes one more off: -1.5 seconds
    // becomes -2, not -1.
    int64_t secs = ns / 1000000000 - (ns % 1000000000 < 0 ? 1 : 0);
    return localOf(static_cast<std::time_t>(secs));
}

std::string GlobalVar::dateTimeText(DateTime t) {
    using namespace std::chrono;
    // floor, unlike a truncating cast, also gives the right day before 1970 and keeps the time of
    // day non-negative.
    auto d = floor<days>(t);
    year_month_day ymd{d};
    hh_mm_ss hms{t - d};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buf;
}

std::string GlobalVar::longTimeText(DateTime t) {
    using namespace std::chrono;
    // Drops the date part, leaving a time of day from 00:00:00 to 23:59:59.
    hh_mm_ss hms{t - floor<days>(t)};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
    return buf;
}
