/*
 * Looks up guide targets and hands scripts a float key for each accepted request. The find
 * functions validate their arguments, optionally look at once, fill a record and register it;
 * records without a target are then polled by onFindTimer. A record lives in _findObjInfoDic until
 * removeFindInfo, a timeout or dispose, while its key stays in _findObjInfoKeys just as long as
 * polling is needed. Released records are cleaned and reused through _idleList, so a record
 * pointer should not be kept past its release.
 */
#include "ui/guide/GameFindObjMananger.h"

#include <cmath>
#include <limits>

#include "core/ContainerUtil.h"
#include "core/LogManager.h"
#include "engine/SafeMath.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "luabind/Contained.h"
#include "luabind/LuaError.h"
#include "luabind/LuaValueRef.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneBaseCreater.h"
#include "scene/SceneController.h"
#include "script/LuaManager.h"
#include "ui/windows/WindowMananger.h"

namespace {
float now() { return engine::Time::realtimeSinceStartup(); }
bool empty(const std::optional<std::string>& s) { return !s || s->empty(); }
}  // namespace

GameFindObjMananger::GameFindObjMananger() {
    _findObjInfoKeys.reserve(findInfoIdleMaxNum);
    _idleList.reserve(findInfoIdleMaxNum);
}

GameFindObjMananger* GameFindObjMananger::instance() { return &engine::Singletons::get<GameFindObjMananger>(); }

// A record from the idle list needs no reset here, because returnInfo cleaned it before storing
// it.
std::shared_ptr<GameFindObjInfo> GameFindObjMananger::createInfo() {
    if (_idleList.empty()) return std::make_shared<GameFindObjInfo>();
    auto info = _idleList.back();
    _idleList.pop_back();
    return info;
}

// Cleaning drops the record's references even when the idle list is full and the record itself is
// let go.
void GameFindObjMananger::returnInfo(const std::shared_ptr<GameFindObjInfo>& info) {
    if (!info) return;
    info->clean();
    if (_idleList.size() < static_cast<size_t>(findInfoIdleMaxNum)) _idleList.push_back(info);
}

// 0 means "no request" to callers, so a clock reading that is not above 0 (NaN included) becomes
// the smallest positive float. A taken key moves up by one float step: if 100 is in use, the next
// key is about 100.0000076. The key also becomes startFindTime, and a step that small does not
// matter to the time limits.
float GameFindObjMananger::newKey() const {
    float key = now();
    if (!(key > 0)) key = std::numeric_limits<float>::denorm_min();
    while (_findObjInfoDic.count(key)) key = std::nextafter(key, std::numeric_limits<float>::infinity());
    return key;
}

// A request whose immediate look succeeded is stored but not polled, so it gets no script
// callback; the caller can read its target straight from the returned key.
float GameFindObjMananger::registerInfo(const std::shared_ptr<GameFindObjInfo>& info) {
    const float key = newKey();
    info->startFindTime = key;
    _findObjInfoDic[key] = info;
    if (!info->bGetTarget()) _findObjInfoKeys.push_back(key);
    return key;
}

float GameFindObjMananger::findWinObject(const Text& win, const Text& path, const Text& ignoreStr, bool bImmediately,
                                         float findLimitTime, float delayTime) {
    if (empty(win) && empty(path)) return 0;
    std::shared_ptr<engine::SceneObject> found;
    if (bImmediately) {
        found = WindowMananger::getInstance()->findBoneInWinByPath(win.value_or(""), path.value_or(""), ignoreStr);
        // An immediate look that fails with no time limit creates no record, and the caller gets
        // 0. With a limit of 5 the same miss is registered and polled for about five seconds.
        if (!found && findLimitTime <= 0) return 0;
        // The first look has already happened, so a delay would merely postpone the retries.
        delayTime = 0;
    }
    auto info = createInfo();
    // winName is set even when no window was given, because findTransform takes a record without
    // one for a scene request.
    info->winName = win.value_or("");
    info->path = path.value_or("");
    info->ignoreBone = ignoreStr;
    info->setTarget(found);
    info->delayTime = delayTime;
    info->maxFindTime = findLimitTime;
    return registerInfo(info);
}

// The "Thing" root is searched under the actor container, with the excluded text applied. Other
// paths go to the loader of the given scene, which receives the path alone; no controller or no
// loader yet gives null, so a polled request simply tries again.
std::shared_ptr<engine::SceneObject> GameFindObjMananger::findInScene(int32_t sceneId, int64_t fightId,
                                                                      const Text& rootName, const std::string& path,
                                                                      const Text& ignoreStr) const {
    if (rootName && *rootName == "Thing") {
        auto thing = ContainerUtil::getContainer("Thing", true);
        return thing ? ContainerUtil::findBoneTransform(thing.get(), path, ignoreStr) : nullptr;
    }
    auto ctrl = Scene3DManager::instance()->getSceneController(sceneId, fightId);
    if (!ctrl || !ctrl->creater()) return nullptr;
    return ctrl->creater()->findGameObject(path);
}

float GameFindObjMananger::findSceneObject(int32_t sceneId, int64_t fightId, const Text& pathIn, const Text& ignoreStr,
                                           bool bImmediately, float findLimitTime, float delayTime) {
    if (empty(pathIn)) return 0;
    std::string path = *pathIn;
    Text root;
    const auto slash = path.find('/');
    // "Thing/a/b" becomes root "Thing" and path "a/b". A first part that is not a known root stays
    // in the path, so "a/b" is passed on whole.
    if (slash != std::string::npos) {
        const std::string first = path.substr(0, slash);
        if (Scene3DManager::checkSceneRoot(first) || first == "Thing") {
            root = first;
            path = path.substr(slash + 1);
        }
    }
    auto* scenes = Scene3DManager::instance();
    // The defaults are resolved now and stored in the record, so later polls keep looking in the
    // scene and fight that were current at the request, even if another scene is shown meanwhile.
    if (sceneId < 1) sceneId = scenes->curShowSceneId();
    if (fightId < 0) fightId = scenes->curFightRecordId();
    std::shared_ptr<engine::SceneObject> found;
    if (bImmediately) {
        found = findInScene(sceneId, fightId, root, path, ignoreStr);
        if (!found && findLimitTime <= 0) return 0;
        delayTime = 0;
    }
    auto info = createInfo();
    info->sceneId = sceneId;
    info->rootName = root;
    info->fightId = fightId;
    info->path = path;
    info->ignoreBone = ignoreStr;
    info->setTarget(found);
    info->delayTime = delayTime;
    info->maxFindTime = findLimitTime;
    return registerInfo(info);
}

float GameFindObjMananger::findContainer(engine::SceneObject* obj, const Text& path, const Text& ignoreStr,
                                         bool bImmediately, float findLimitTime, float delayTime) {
    if (!obj) return 0;
    return findContainerTf(&obj->transform(), path, ignoreStr, bImmediately, findLimitTime, delayTime);
}

float GameFindObjMananger::findContainerTf(engine::Transform* tf, const Text& path, const Text& ignoreStr,
                                           bool bImmediately, float findLimitTime, float delayTime) {
    // Unlike a window request, this one needs a path: the parent alone gives nothing to look for.
    if (!tf || !tf->sceneObject() || empty(path)) return 0;
    engine::SceneObject* parent = tf->sceneObject();
    std::shared_ptr<engine::SceneObject> found;
    if (bImmediately) {
        found = ContainerUtil::findBoneTransform(parent, *path, ignoreStr);
        if (!found && findLimitTime <= 0) return 0;
        delayTime = 0;
    }
    auto info = createInfo();
    // The parent is kept as a weak reference, so a waiting request does not keep the object alive.
    // shared_from_this needs the object to be owned by a shared_ptr.
    info->parent = parent->shared_from_this();
    info->path = *path;
    info->ignoreBone = ignoreStr;
    info->setTarget(found);
    info->delayTime = delayTime;
    info->maxFindTime = findLimitTime;
    return registerInfo(info);
}

std::shared_ptr<engine::SceneObject> GameFindObjMananger::findTransform(const GameFindObjInfo& info) const {
    const std::weak_ptr<engine::SceneObject> none;
    // The two owner_before calls tell a parent that was never set from one that has been
    // destroyed; expired() is true for both. A container request whose parent is gone therefore
    // finds nothing here and does not fall through to the scene or window lookup.
    if (info.parent.owner_before(none) || none.owner_before(info.parent)) {  // a container request
        auto parent = info.parent.lock();
        return parent ? ContainerUtil::findBoneTransform(parent.get(), info.path, info.ignoreBone) : nullptr;
    }
    if (!info.winName) {
        // Happens when no scene was shown at the time of the request, so the default id was below
        // 1 too.
        if (info.sceneId < 1) return nullptr;
        return findInScene(info.sceneId, info.fightId, info.rootName, info.path, info.ignoreBone);
    }
    return WindowMananger::getInstance()->findBoneInWinByPath(*info.winName, info.path, info.ignoreBone);
}

bool GameFindObjMananger::checkFind(GameFindObjInfo& info) {
    // An empty path ends the polling without a look; the scripts get their callback and the record
    // stays until it is released.
    if (info.path.empty()) return true;
    if (auto found = findTransform(info)) info.setTarget(found);
    return info.bGetTarget();
}

void GameFindObjMananger::callBackLua(float t) {
    // The function is fetched on first use and again after it was released, for instance by
    // dispose.
    if (!_callLuaFun || _callLuaFun->isReleased()) _callLuaFun = LuaManager::getInstance()->getFuntion(findedCallLuaFunStr);
    if (!_callLuaFun) return;
    // The local copy keeps the function alive during the call, since the callback may run dispose
    // and reset the member. Widening the float key to double is exact, so the value passed back by
    // the script finds the same record.
    auto fun = _callLuaFun;
    luabind::contained(findedCallLuaFunStr, [&] { fun->invoke(static_cast<double>(t)); });
}

// One pass over the waiting keys. In both finished cases the key is erased before the script is
// called, because the callback may add, remove or dispose requests and so shift the positions in
// the list.
void GameFindObjMananger::onFindTimer() {
    const uint64_t disposes = _disposeCount;
    for (size_t i = _findObjInfoKeys.size(); i-- > 0;) {
        // A callback may have shortened the list below the current position.
        if (i >= _findObjInfoKeys.size()) continue;
        const float key = _findObjInfoKeys[i];
        auto it = _findObjInfoDic.find(key);
        // removeFindInfo leaves the key in the list; it is dropped here on the next pass.
        if (it == _findObjInfoDic.end()) {
            _findObjInfoKeys.erase(_findObjInfoKeys.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        auto info = it->second;
        if (info->isDelayFind()) continue;
        if (checkFind(*info)) {
            // A found request keeps its record, so the callback can read the target by key.
            _findObjInfoKeys.erase(_findObjInfoKeys.begin() + static_cast<std::ptrdiff_t>(i));
            callBackLua(key);
        } else if (info->isFindOver()) {
            _findObjInfoKeys.erase(_findObjInfoKeys.begin() + static_cast<std::ptrdiff_t>(i));
            // A timed-out request loses its record before the callback, so the script sees the key
            // reported but getInfo returns null for it.
            _findObjInfoDic.erase(key);
            returnInfo(info);
            callBackLua(key);
        } else {
            continue;
        }
        // After a dispose the list may already hold new requests made by the same callback; they
        // wait for the next pass.
        if (_disposeCount != disposes) return;
    }
}

std::shared_ptr<GameFindObjInfo> GameFindObjMananger::getInfo(float t) const {
    if (std::isnan(t)) return nullptr;  // a NaN would compare equal to the first key
    auto it = _findObjInfoDic.find(t);
    return it == _findObjInfoDic.end() ? nullptr : it->second;
}

bool GameFindObjMananger::bFindedTarget(float t) const {
    auto info = getInfo(t);
    return info && info->bGetTarget();
}

std::shared_ptr<engine::SceneObject> GameFindObjMananger::getTarget(float t) const {
    auto info = getInfo(t);
    return info ? info->target() : nullptr;
}

engine::Transform* GameFindObjMananger::getTargetTf(float t) const {
    auto info = getInfo(t);
    return info ? info->targetTf() : nullptr;
}

float GameFindObjMananger::getTargetPosX(float t, const engine::Transform* obj) const {
    auto info = getInfo(t);
    return info ? info->inverseTransformPoint(obj).x : 0.0f;
}

float GameFindObjMananger::getTargetPosY(float t, const engine::Transform* obj) const {
    auto info = getInfo(t);
    return info ? info->inverseTransformPoint(obj).y : 0.0f;
}

int32_t GameFindObjMananger::getTargetWidth(float t) const {
    auto info = getInfo(t);
    return info ? engine::safe::toIntClamped<int32_t>(info->width()) : 0;
}

int32_t GameFindObjMananger::getTargetHeight(float t) const {
    auto info = getInfo(t);
    return info ? engine::safe::toIntClamped<int32_t>(info->height()) : 0;
}

bool GameFindObjMananger::removeFindInfo(float t) {
    // NaN is not ordered against any key, so the map would treat it as equal to an existing one
    // and release the wrong request.
    if (std::isnan(t)) return false;
    auto it = _findObjInfoDic.find(t);
    if (it == _findObjInfoDic.end()) return false;
    auto info = it->second;
    _findObjInfoDic.erase(it);
    returnInfo(info);
    return true;
}

void GameFindObjMananger::dispose() {
    // Counted so that a running onFindTimer, whose callback led here, stops its pass.
    ++_disposeCount;
    for (auto& [key, info] : _findObjInfoDic) returnInfo(info);
    _findObjInfoDic.clear();
    _findObjInfoKeys.clear();
    // Releasing the function does not disable the callbacks: callBackLua fetches it again when the
    // next request finishes.
    if (_callLuaFun) _callLuaFun->release();
    _callLuaFun.reset();
}
