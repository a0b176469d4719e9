/*
 * Loads and shows a structure's model in a fixed chain: lightmap, then animation bundle, then the
 * model itself. loadBody starts it; the first two steps either find nothing to request and go
 * straight on, or wait for their complete or error callback, so a failed lightmap or animation
 * bundle does not hold up the model. Once the model is there, onDelayInitBody adds what needs it:
 * hanger effect, selection look and lightmap. clearRes takes the whole chain back, and
 * _bodyLoadStarted keeps the last step from running twice. The rest handles selection, clicks, a
 * firework timer and the light effect switch.
 */
#include "actors/ConstructionPlayer.h"

#include "actors/AnKind.h"
#include "actors/AnimatorControl.h"
#include "actors/PlayerData.h"
#include "actors/PlayerHangerItem.h"
#include "actors/StructureData.h"
#include "actors/ThingShadowPanel.h"
#include "actors/ThingUtil.h"
#include "battle/EffectUitl.h"
#include "core/FrameTimerManager.h"
#include "core/LocalTime.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Debug.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/WebRequest.h"
#include "resources/LightMapLoadParam.h"
#include "resources/LoadManager.h"
#include "resources/LoadRequest.h"
#include "resources/N3dLoadParam.h"
#include "resources/ResPathGuard.h"
#include "scene/lighting/LightingMapManager.h"
#include "script/views/PlayerHangerConfig.h"

namespace {

constexpr const char* kLightCharge = "lightMapRes";
constexpr const char* kAniCharge = "ThingAni";

/// The engine log line of a failed bundle: date-time, what failed, then the request's url,
/// time-out and web error.
void logFailure(const char* what, LoadRequest* req, bool commaAfterUrl) {
    std::string s = LocalTime::format(LocalTime::now(), "yyyy-MM-dd HH:mm:ss") + "  " + what + " error: ";
    if (req && req->wwwObj()) {
        // The flag moves the comma: with it the text reads ",url: a,is time out ,", without it
        // ",url: a, is time out ,". A null request, passed when the path check refuses a url,
        // leaves the line ending after "error: ".
        s += ",url: " + req->url() + (commaAfterUrl ? "," : "");
        if (req->isTimeOut) s += commaAfterUrl ? "is time out ," : ", is time out ,";
        s += req->wwwObj()->error();
    } else if (req) {
        s += ",url: " + req->url();
    }
    engine::Debug::log(s);
}

std::string text(const std::optional<std::string>& v) { return v.value_or(std::string()); }

/// The first descendant of `obj` (depth first) with that name.
engine::SceneObject* findNamed(engine::SceneObject* obj, const std::string& name) {
    // obj itself is not compared; a child's whole subtree is searched before the next sibling.
    for (auto& c : obj->children()) {
        if (c->name() == name) return c.get();
        if (auto* f = findNamed(c.get(), name)) return f;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<StructureData> ConstructionPlayer::sData() const { return std::dynamic_pointer_cast<StructureData>(_data); }

void ConstructionPlayer::initData(const std::shared_ptr<ThingData>& d) {
    ThingPlayer::initData(d);
    if (isDisposed()) return;
    // New data with the same body url keeps the loaded model. A different url drops the resources
    // here, but the new load is left to loadBody.
    if (!_bodyUrl || getBodyUrl() != *_bodyUrl) {
        clearRes();
        hangerEffList.updateState();
    }
}

std::string ConstructionPlayer::getBodyUrl() {
    if (!_data) return {};
    const std::string src = _data->srcCid();
    // A hanger entry with a folder wins over the default place: folder "x" and file "y" give
    // "x/y.ab", while a source "b12" without an entry gives "/model/structure/b12.ab".
    if (!src.empty())
        if (auto h = PlayerHangerConfig::instance()->getHangerItem(src); h && h->floder())
            return *h->floder() + "/" + text(h->fileName()) + ".ab";
    return "/model/structure/" + src + ".ab";
}

bool ConstructionPlayer::loadBody() {
    if (isDisposed()) return false;
    const std::string url = getBodyUrl();
    if ((_bodyUrl && *_bodyUrl == url) || !engine::alive(_root)) return false;
    // The order matters: the running action is noted before clearRes releases the resources, and
    // the url is stored after it because clearRes resets it.
    rememberRunningAction();
    clearRes();
    _loadState = 1;
    _bodyUrl = url;
    if (url.empty()) {
        doLoadComplete();
        return true;
    }
    // True means a lightmap request is out and its callback will go on with the chain; going on
    // here as well would start the model before its lightmap.
    if (updateLightMap(false)) return true;
    continueAfterLightmap();
    return true;
}

void ConstructionPlayer::continueAfterLightmap() {
    if (_bodyLoadStarted || !_bodyUrl || _bodyUrl->empty() || isDisposed()) return;
    if (!loadAniInfo()) loadStructureBody();
}

// ---------------------------------------------------------------------------------------
// Lightmap

std::optional<std::string> ConstructionPlayer::getCurLightmapUrl() {
    auto d = sData();
    if (!d) return std::nullopt;
    // Types 1 and 2 fix day or night; 3 follows the time of day except in a UI, which stays with
    // day. getCurLightmapIdx has to make matching choices.
    switch (d->lightMapShowType()) {
        case 1: return d->daytimeLightMapSrc();
        case 2: return d->nightLightMapSrc();
        case 3:
            if (IsUI() || LightingMapManager::getInstance()->isDayTime()) return d->daytimeLightMapSrc();
            return d->nightLightMapSrc();
        default: return std::nullopt;
    }
}

int32_t ConstructionPlayer::getCurLightmapIdx() {
    auto d = sData();
    if (!d) return 0;
    switch (d->lightMapShowType()) {
        case 1: return 1;
        case 2: return 2;
        case 3: return IsUI() ? 1 : LightingMapManager::getInstance()->lightMapIdx;
        default: return 0;
    }
}

// Needs both model and lightmap, which can arrive in either order, so onLightmapComplete and
// onDelayInitBody both call it and the later one takes effect.
void ConstructionPlayer::applyLightmap() {
    if (!engine::alive(_avatar) || !lightmapParam) return;
    LightingMapManager::getInstance()->updateStructureLightSetting(this, lightmapParam.get(), getCurLightmapIdx(),
                                                                    _bShowLightAndEff);
}

// Returns true just when a request was sent. A url already requested is not loaded again, but
// bRefreshLightmap then applies the present lightmap once more with the current index.
bool ConstructionPlayer::updateLightMap(bool bRefreshLightmap) {
    const std::string url = text(getCurLightmapUrl());
    if (url.empty() || (_lightmapSrc && url == *_lightmapSrc)) {
        if (bRefreshLightmap) applyLightmap();
        return false;
    }
    clearLightmap();
    _lightmapSrc = url;
    if (!ResPathGuard::check(url, "ConstructionPlayer.updateLightMap")) {
        logFailure("lightmap", nullptr, false);
        return false;  // a failed load: the url stays until released
    }
    LoadManager::getInstance()->LoadLightMap(url, DownCompleteDelegate::bind<&ConstructionPlayer::onLightmapComplete>(this),
                                             std::any(), ErrorDelegate::bind<&ConstructionPlayer::onLightmapError>(this),
                                             nullptr, 199, 60, false, false);
    return true;
}

void ConstructionPlayer::onLightmapComplete(LoadRequest* req, const std::any&) {
    // Holds a strong reference for the length of the callback, as the calls below could release
    // the last other one.
    auto keep = weak_from_this().lock();
    auto* lm = LoadManager::getInstance();
    auto lp = lm->hasResource(req) ? lm->getResource(req, kLightCharge) : nullptr;
    auto light = std::dynamic_pointer_cast<LightMapLoadParam>(lp);
    if (!light || text(light->configStr()).empty()) {
        // lightmapParam was not set, so clearLightmap would not return this hold. Clearing also
        // forgets the url, so the same lightmap can be requested again; after onLightmapError the
        // url stays until it is cleared.
        if (lp) lm->returnResource(lp, kLightCharge, true);
        engine::Debug::log("ConstructionPlayer: " + text(_lightmapSrc) + " holds no lightmap");
        clearLightmap();
    } else {
        lightmapParam = light;
    }
    if (engine::alive(_avatar)) applyLightmap();
    else continueAfterLightmap();
}

void ConstructionPlayer::onLightmapError(LoadRequest* req, const std::any&) {
    auto keep = weak_from_this().lock();
    logFailure("lightmap", req, false);
    if (!engine::alive(_avatar)) continueAfterLightmap();
}

void ConstructionPlayer::clearLightmap() {
    auto* lm = LoadManager::getInstance();
    if (lightmapParam) {
        LightingMapManager::getInstance()->removeConstructionPlayer(this);
        lm->returnResource(lightmapParam, kLightCharge, true);
        lightmapParam.reset();
        _lightmapMinIdx = -1;
    }
    if (_lightmapSrc && !_lightmapSrc->empty())
        lm->removeLoad(*_lightmapSrc, DownCompleteDelegate::bind<&ConstructionPlayer::onLightmapComplete>(this));
    _lightmapSrc.reset();
}

// ---------------------------------------------------------------------------------------
// Animation bundle and model

bool ConstructionPlayer::loadAniInfo() {
    auto d = sData();
    const std::string url = d ? d->aniSrcPath() : std::string();
    if (url.empty() || (_aniSrc && url == *_aniSrc)) return false;
    // Stored even if the check refuses it, so the same url is not tried again before clearAniSrc.
    _aniSrc = url;
    if (!ResPathGuard::check(url, "ConstructionPlayer.loadAniInfo")) {
        logFailure("animator", nullptr, true);
        return false;
    }
    LoadManager::getInstance()->LoadSceneNexa3d(url, DownCompleteDelegate::bind<&ConstructionPlayer::onAniComplete>(this),
                                                std::any(), ErrorDelegate::bind<&ConstructionPlayer::onAniError>(this),
                                                nullptr, 50, 30, false, false);
    return true;
}

void ConstructionPlayer::onAniComplete(LoadRequest* req, const std::any&) {
    auto keep = weak_from_this().lock();
    auto* lm = LoadManager::getInstance();
    auto lp = lm->hasResource(req) ? lm->getResource(req, kAniCharge) : nullptr;
    _aniRes = std::dynamic_pointer_cast<N3dLoadParam>(lp);
    if (lp && !_aniRes) lm->returnResource(lp, kAniCharge, false);
    // Runs with or without _aniRes: a missing animation bundle costs the replacement controller,
    // not the model.
    loadStructureBody();
}

void ConstructionPlayer::onAniError(LoadRequest* req, const std::any&) {
    auto keep = weak_from_this().lock();
    logFailure("animator", req, true);
    loadStructureBody();
}

void ConstructionPlayer::clearAniSrc() {
    auto* lm = LoadManager::getInstance();
    if (_aniRes) {
        lm->returnResource(_aniRes, kAniCharge, false);
        _aniRes.reset();
    }
    if (_aniSrc && !_aniSrc->empty())
        lm->removeLoad(*_aniSrc, DownCompleteDelegate::bind<&ConstructionPlayer::onAniComplete>(this));
    _aniSrc.reset();
}

void ConstructionPlayer::loadStructureBody() {
    if (_bodyLoadStarted || !_bodyUrl || _bodyUrl->empty() || isDisposed()) return;
    // Set before the requests so a second way into this method stops at the check above; clearRes
    // also reads it to know whether a body load needs cancelling.
    _bodyLoadStarted = true;
    chooseModelName();
    loadModelBundle(*_bodyUrl);
    loadDependRes();
}

void ConstructionPlayer::ChangeAnimatorController() {
    if (!engine::alive(_avatar) || !_aniRes) return;
    auto d = sData();
    const std::string name = d ? d->aniModelName() : std::string();
    if (name.empty()) return;
    auto ctrl = std::dynamic_pointer_cast<engine::AnimatorController>(_aniRes->getObject(name));
    if (!ctrl) return;
    auto animator = _avatar->getComponent<engine::Animator>();
    // The Animator is added after the controller has been found, so a model without one stays
    // unchanged when the lookup fails.
    if (!animator) animator = _avatar->addComponent<engine::Animator>();
    animator->runtimeAnimatorController = ctrl;
}

void ConstructionPlayer::onDelayInitBody(float dt) {
    ThingPlayer::onDelayInitBody(dt);
    if (isDisposed()) return;
    if (auto d = sData(); d && !d->hangerEffId.empty()) hangerEffList.add(*this, PlayerEffect::CONSTRUCTION_EFFECT, d->hangerEffId);
    // A selection made while the model was still loading could not scale it, so it is applied
    // again now.
    checkSelected();
    hangerEffList.updateState();
    applyLightmap();
}

// ---------------------------------------------------------------------------------------
// Selection, clicks, fireworks, light effect

void ConstructionPlayer::setSelected(bool v) {
    if (v == _selected) return;
    _selected = v;
    checkSelected();
}

void ConstructionPlayer::checkSelected() {
    const engine::Vector3 s = _data ? _data->scale() : engine::Vector3{1, 1, 1};
    if (_selected) {
        std::string ring;
        const int32_t kind = _data ? _data->kind() : 0;
        if (kind == AnKind::MONSTER) {
            ring = "target_1";
            if (_data && ThingUtil::instance()->isTargetSuit(_data->sceneId(), _data->fightRecordId(), _data->roleId, false))
                ring = "target_2";
        } else if (kind == AnKind::NPC) {
            ring = "target_1";
        }
        if (!ring.empty()) hangerEffList.add(*this, PlayerEffect::SELECTED_EFFECT, ring);
        if (engine::alive(_avatar))
            _avatar->transform().setLocalScale(_data ? engine::Vector3{s.x + 0.05f, s.y + 0.05f, s.y + 0.05f}
                                                     : engine::Vector3{1.05f, 1.05f, 1.05f});
    } else {
        hangerEffList.remove(PlayerEffect::SELECTED_EFFECT, "");
        // Goes back to the data's own scale, or 1 on each axis without data, not to a remembered
        // value.
        if (engine::alive(_avatar)) _avatar->transform().setLocalScale(s);
    }
}

void ConstructionPlayer::showClickInfo(const std::string& clickObjName) {
    auto d = sData();
    if (!d || !d->built()) return;
    // The attack animation needs the player's own structure and a click that names no part; the
    // script is told of the click in either case.
    if (PlayerData::isMyself(d->ownerId) && d->playEffect() && _animationControl && clickObjName.empty())
        _animationControl->setAnimationState("attack", false, false);
    callLuaFun("showClickInfo", clickObjName);
}

void ConstructionPlayer::setShadowState(bool val) {
    if (_shadowSp) _shadowSp->setEnable(val);
}

void ConstructionPlayer::playFirework() {
    FrameTimerManager::getInstance()->add("playFirework", 4, OnTick0::bind<&ConstructionPlayer::doFirework>(this), -1,
                                          nullptr, 10);
}

void ConstructionPlayer::cancelFirework() {
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&ConstructionPlayer::doFirework>(this));
}

void ConstructionPlayer::doFirework(float) {
    forceUpdate(1, true, 1, 0, false, -1, 0, false);
    if (!isDisposed()) callLuaGlobal("playerFireworkUIEffect");
}

void ConstructionPlayer::switchLightAndEff(bool bShow) {
    if (bShow == _bShowLightAndEff) return;
    // Stored even without a model: applyLightmap passes the flag on once there is one.
    _bShowLightAndEff = bShow;
    if (_lightmapMinIdx < 0 || !engine::alive(_avatar)) return;
    if (auto* e = findNamed(_avatar.get(), "effect")) e->setActive(_bShowLightAndEff);
}

// ---------------------------------------------------------------------------------------
// Release

void ConstructionPlayer::clearRes() {
    // Cancelling comes before the body url is reset, and the flag is cleared so the next loadBody
    // can start a body again. The base releases its share last.
    if (_bodyLoadStarted) cancelBodyLoad();
    _bodyLoadStarted = false;
    resetBodyUrl();
    clearAniSrc();
    clearLightmap();
    hangerEffList.clear();
    ThingPlayer::clearRes();
}

void ConstructionPlayer::dispose() {
    if (isDisposed()) return;
    // The timer is bound to this object and must be gone before the object is.
    cancelFirework();
    // Has to happen while the root still lives, so before the base dispose.
    if (IsUI() && engine::alive(_root)) EffectUitl::transLayer(_root.get(), 1);
    ThingPlayer::dispose();
}

void ConstructionPlayer::frameScript(float deltaTime) {
    hangerEffList.dropExpired();
    ThingPlayer::frameScript(deltaTime);
}
