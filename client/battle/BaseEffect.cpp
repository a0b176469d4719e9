/*
 * Plays one battle effect from loading its model to releasing it. initData checks that the effect
 * may be shown, then either reuses a living model or goes through loadBody, onBundle,
 * loadBodyComplete and onAvatarLoadComplete; both ways meet in startShowing. A refused path, a
 * failed load or a missing model leads to endPlay, which marks the effect as ended and frees its
 * resources but keeps its data. While it runs, onEnterFrame counts the time down and only sets the
 * end flag, which canDispose reports. The data record goes back to the manager in disposeObject or
 * clean, both of which call clearRes first.
 */
#include "battle/BaseEffect.h"

#include "actors/AnimalPlayer.h"
#include "actors/AnimationListener.h"
#include "battle/EffectData.h"
#include "battle/EffectModelParts.h"
#include "battle/EffectManager.h"
#include "battle/EffectPlayAction.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayableDirector.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "resources/LoadFileType.h"
#include "resources/LoadManager.h"
#include "resources/N3dLoadParam.h"
#include "resources/ResPathGuard.h"
#include "scene/Scene3DManager.h"
#include "script/views/EffectConfigData.h"

using Parts = EffectModelParts;

BaseEffect::~BaseEffect() {
    clearRes();
    endLifetime();
}

// ---------------------------------------------------------------------------------------
// Starting and loading

void BaseEffect::initData() {
    if (!canPlayEffect()) {
        endPlay();
        return;
    }
    if (!engine::alive(_avatar)) {
        // Forgetting the path keeps the equal-path exit in loadBody from swallowing this request
        // when the model is gone but the path is unchanged.
        effPath.clear();
        loadBody();
        return;
    }
    startShowing();
}

// The attacker's model matters only for effects with a moveType below 1 that hang on it: hang 1
// needs its living _root, hang 2 its living _avatar. With moveType 0, hang 2 and a role that has a
// root but no avatar yet, the answer is false; with hang 0 the role is not even looked up.
bool BaseEffect::canPlayEffect() {
    if (!_data) return false;
    if (!Scene3DManager::instance()->isCurShowScene(_data->sceneId, _data->fightId)) return false;
    auto c = _data->configData();
    if (!c) return false;
    if (c->moveType() >= 1) return true;
    const int32_t hang = c->hang();
    if (hang != 1 && hang != 2) return true;
    auto src = _data->self();
    if (!src) return false;
    return hang == 1 ? engine::alive(src->_root) : engine::alive(src->_avatar);
}

// Leaves _data in place, so the effect can still be matched and its hidden roles shown again when
// it is disposed of.
void BaseEffect::endPlay() {
    bEndPlay = true;
    clearRes();
}

void BaseEffect::loadBody() {
    auto c = _data ? _data->configData() : nullptr;
    if (!c) {
        clearRes();
        return;
    }
    const std::string url = c->effectPath();
    // A path that would leave the resource roots comes back empty from the row.
    if (url.empty() || !ResPathGuard::check(url, "tb_effect")) {
        LogManager::LogError("Effect " + _data->effectId + ": refused effect bundle path " + url, false);
        endPlay();
        return;
    }
    // The same bundle is already requested or loaded, so a second request would only repeat it.
    if (url == effPath) return;
    // Must precede the assignment below: clearRes cancels the load filed under the old effPath and
    // then empties the field.
    clearRes();
    effPath = url;
    LoadManager::getInstance()->LoadSceneNexa3d(url, DownCompleteDelegate::bind<&BaseEffect::onBundle>(this),
                                                std::any(), ErrorDelegate::bind<&BaseEffect::loadError>(this),
                                                nullptr, 50, static_cast<float>(LoadFileType::KEEPTIME_SCENEEFFECT()),
                                                false, false);
}

// The message is written first because endPlay empties effPath through clearRes.
void BaseEffect::loadError(LoadRequest*, const std::any&) {
    LogManager::LogError("Effect: the bundle " + effPath + " failed to load", false);
    endPlay();
}

void BaseEffect::onBundle(LoadRequest* req, const std::any&) {
    // A script table called on the way may retire the effect: it lives to the callback's end.
    const auto keep = weak_from_this().lock();
    auto* lm = LoadManager::getInstance();
    std::shared_ptr<LoadParam> lp = lm->hasResource(req) ? lm->getResource(req, kCharge) : nullptr;
    effRes = std::dynamic_pointer_cast<N3dLoadParam>(lp);
    if (!effRes) {
        // A resource of the wrong type never gets into effRes, so clearRes would not return it; it
        // is given back here under the same kCharge it was taken with.
        if (lp) lm->returnResource(lp, kCharge, false);
        LogManager::LogError("Effect: " + effPath + " is no model bundle", false);
        endPlay();
        return;
    }
    loadBodyComplete();
}

void BaseEffect::loadBodyComplete() {
    auto c = _data ? _data->configData() : nullptr;
    if (!c) {
        endPlay();
        return;
    }
    modelName = c->path().value_or(std::string());
    // Mirrored effects have one model per side: path "fx" becomes "fx_b" for formationType 2 and
    // "fx_a" for any other value. The finished name is kept because clearRes needs it to cancel
    // the asset request and return the model.
    if (c->mirrorType() == 1) modelName += _data->formationType() == 2 ? "_b" : "_a";
    effRes->getGameObject(modelName, AssetLoadAsyncCallBack::bind<&BaseEffect::onAvatarLoadComplete>(this), std::any(),
                          -1, true, nullptr, "");
}

void BaseEffect::onAvatarLoadComplete(const std::shared_ptr<engine::Object>& obj, const std::any&) {
    const auto keep = weak_from_this().lock();
    auto go = std::dynamic_pointer_cast<engine::SceneObject>(obj);
    // Covers both an asset that is not a scene object and one already destroyed. _avatar is still
    // unset then, so clearRes returns the bundle without a model.
    if (!engine::alive(go)) {
        LogManager::LogError("Effect: " + effPath + " has no asset " + modelName, false);
        endPlay();
        return;
    }
    _avatar = go;
    startShowing();
}

void BaseEffect::startShowing() {
    auto c = _data ? _data->configData() : nullptr;
    // A positive time in the data overrides the configured one: 3 against 5 gives 3, while 0
    // against 5 gives 5. If both are 0, onEnterFrame never ends the effect by time.
    endTime = _data && _data->effTime > 0 ? _data->effTime : (c ? c->time() : 0);
    AddAnimationListener();
    showEffect();
}

// ---------------------------------------------------------------------------------------
// Showing

void BaseEffect::AddAnimationListener() {
    if (!engine::alive(_avatar)) return;
    engine::SceneObject* holder = nullptr;
    auto old = _avatar->getComponent<AnimationListener>();
    // The model itself is searched first, then its children. A listener found is replaced by a new
    // one on the same object, so nothing bound to an earlier effect remains; without one, only a
    // model carrying both an Animator and an Animation gets a listener.
    if (!old) old = Parts::firstBelow<AnimationListener>(_avatar.get(), true);
    if (old) {
        holder = old->sceneObject();
        old->clean();
        engine::SceneObject::destroyImmediate(old.get());
    } else if (_avatar->getComponent<engine::Animator>() && _avatar->getComponent<engine::Animation>()) {
        holder = _avatar.get();
    }
    if (!holder) return;
    auto l = holder->addComponent<AnimationListener>();
    animationListener = l;
    l->effect = this;  // reached only while this effect lives
}

void BaseEffect::showEffect() {
    initCamera();
    initEffectPos();
    updateRoleHide(false);
    if (!_data) return;
    const float speed = _data->speed();
    // At speed 1 the components are left untouched, and the speed rate is not taken over either.
    if (speed != 1) setPlaySpeed(speed, _data->speedRate());
}

// roleHide 1 means the attacker, 2 the target and 3 both; other values change nothing. The same
// call with true undoes the hiding, so it needs _data and must run before that is released.
void BaseEffect::updateRoleHide(bool bShow) {
    auto c = _data ? _data->configData() : nullptr;
    if (!c) return;
    const int32_t which = c->roleHide();
    auto apply = [bShow](const std::shared_ptr<AnimalPlayer>& p) {
        if (p && engine::alive(p->_avatar)) p->_avatar->setActive(bShow);
    };
    if (which == 1 || which == 3) apply(_data->self());
    if (which == 2 || which == 3) apply(_data->target());
}

bool BaseEffect::canDispose() const { return bEndPlay || !_data || !_data->configData(); }

// True only for a non-moving effect of this very fight that hangs on the role rid, so moving or
// free-standing effects outlive the role. It just answers; nothing is released here.
bool BaseEffect::checkDisposeEffect(int32_t sceneId, int64_t fightId, int64_t rid) {
    if (!_data || _data->sceneId != sceneId || _data->fightId != fightId) return false;
    auto c = _data->configData();
    if (!c || c->moveType() != 0) return false;
    const int32_t hang = c->hang();
    return (hang == 1 || hang == 2) && _data->selfRoleId == rid;
}

void BaseEffect::initCamera() {
    auto c = _data ? _data->configData() : nullptr;
    if (!engine::alive(_avatar) || !c || !c->hasCamera()) return;
    // Kept so that clearRes can take the camera out of the camera stack again.
    _camera = Parts::overlayCamera(_avatar.get());
}

bool BaseEffect::hangModel() {
    if (!engine::alive(_avatar) || !_data) return false;
    auto* p = _data->effAvatarParent();
    _avatar->transform().setParent(p, false);
    return true;
}

void BaseEffect::initEffectPos() {
    // The parent has to be set first, as the position, angles and scale below are local to it.
    if (!hangModel()) return;
    auto& t = _avatar->transform();
    t.setLocalPosition(_data->orginPos());
    t.setLocalEulerAngles(_data->effRotVec());
    t.setLocalScale(_data->effScaVec());
}

// ---------------------------------------------------------------------------------------
// Speed

void BaseEffect::setPlaySpeed(float speed, float spdRate) {
    // The two values act apart: speed drives the animations and particles, spdRate only the
    // countdown in onEnterFrame.
    _speed = speed;
    _spdRate = spdRate;
    setAniSpeed();
    setParticleSpeed();
}

// Looks the components up once per model. A count of -1 means not yet searched, while 0 means
// searched and none found, so an empty result is not searched again. The caller must have checked
// that _avatar is alive.
void BaseEffect::collectAnimators() {
    if (!_animatorLooked) {
        _animator = _avatar->getComponent<engine::Animator>();
        _animatorLooked = true;
    }
    if (_animatorsCount < 0) {
        Parts::collect<engine::Animator>(_avatar.get(), _animators);
        _animatorsCount = static_cast<int32_t>(_animators.size());
    }
}

void BaseEffect::collectParticles() {
    if (_particlesCount < 0) {
        Parts::collect<engine::ParticleSystem>(_avatar.get(), _particles);
        _particlesCount = static_cast<int32_t>(_particles.size());
    }
}

void BaseEffect::setAniSpeed() {
    if (!engine::alive(_avatar)) return;
    collectAnimators();
    if (_animator) _animator->speed = _speed;
    for (auto& a : _animators) a->speed = _speed;
    if (!_timeLineLooked) {
        _timeLine = _avatar->getComponent<engine::PlayableDirector>();
        _timeLineLooked = true;
    }
    // The director's speed is set only while its graph is valid, both here and when clearRes
    // restores it.
    if (_timeLine && _timeLine->graphValid()) _timeLine->setSpeed(_speed);
    if (_legaciesCount < 0) {
        Parts::collect<engine::Animation>(_avatar.get(), _legacies);
        _legaciesCount = static_cast<int32_t>(_legacies.size());
    }
    for (auto& a : _legacies) a->setSpeed(_speed);
}

void BaseEffect::setParticleSpeed() {
    if (!engine::alive(_avatar)) return;
    collectParticles();
    // The quality level's cap only ever lowers a system's own cap.
    Parts::setParticleSpeed(_particles, _speed);
}

// ---------------------------------------------------------------------------------------
// Animation events and steps

void BaseEffect::OnIntoAnimation() {
    // The four animation events are passed on to the data's action, if there is one, and change
    // nothing in the effect itself.
    if (_data && _data->actVo) _data->actVo->OnIntoAnimation();
}
void BaseEffect::OnAttack() {
    if (_data && _data->actVo) _data->actVo->OnAttack();
}
void BaseEffect::OnfukongAnimation() {
    if (_data && _data->actVo) _data->actVo->OnfukongAnimation();
}
void BaseEffect::OnExitAnimation() {
    if (_data && _data->actVo) _data->actVo->OnExitAnimation();
}

void BaseEffect::onEnterFrame(float delta) {
    if (endTime <= 0) return;
    // The rate scales the time used up: with endTime 1, rate 2 and frames of 0.25, each frame
    // takes 0.5 and the second one ends the effect. An endTime of 0 or less on entry means there
    // is no timed end.
    endTime -= _spdRate * delta;
    if (endTime <= 0) bEndPlay = true;
}

// ---------------------------------------------------------------------------------------
// Release

void BaseEffect::clearRes() {
    if (effRes) {
        // The asset callback holds a bare pointer to this effect, so it is withdrawn before the
        // bundle is returned.
        effRes->removeLoadAssetCallFun(modelName,
                                       AssetLoadAsyncCallBack::bind<&BaseEffect::onAvatarLoadComplete>(this));
        // effRes is emptied before the manager is called, so a nested clearRes would not return
        // the bundle twice.
        auto res = std::move(effRes);
        effRes.reset();
        // peek may give null when no manager exists, which matters because the destructor also
        // comes through here.
        if (auto* lm = engine::Singletons::peek<LoadManager>())
            lm->returnResource(res, kCharge, modelName, engine::alive(_avatar) ? _avatar : nullptr, false);
        _avatar.reset();
    }
    // Puts the components back to normal speed through the cached pointers, so it has to come
    // before the lists are cleared. _speed itself keeps its value until clean resets it.
    if (_speed != 1) {
        if (_animator) _animator->speed = 1;
        for (auto& a : _animators)
            if (a) a->speed = 1;
        for (auto& ps : _particles)
            if (ps) ps->simulationSpeed = 1;
        if (_timeLine && _timeLine->graphValid()) _timeLine->setSpeed(1);
        for (auto& a : _legacies)
            if (a) a->setSpeed(1);
    }
    _animators.clear();
    _particles.clear();
    _legacies.clear();
    // Back to -1 so that the next model is searched afresh.
    _animatorsCount = _particlesCount = _legaciesCount = -1;
    _animator.reset();
    _animatorLooked = false;
    _timeLine.reset();
    _timeLineLooked = false;
    if (animationListener) {
        animationListener->clean();
        animationListener.reset();
    }
    if (_camera) {
        GlobalVar::updateCameraStack(_camera, false);
        _camera.reset();
    }
    // A non-empty path may still have a bundle load waiting; without this removal onBundle could
    // be called on an effect that is gone.
    if (!effPath.empty()) {
        if (auto* lm = engine::Singletons::peek<LoadManager>())
            lm->removeLoad(effPath, DownCompleteDelegate::bind<&BaseEffect::onBundle>(this));
        effPath.clear();
    }
    _avatar.reset();
}

void BaseEffect::disposeObject() {
    clearRes();
    // Shows the hidden roles while _data still names them; after the return below they could no
    // longer be found.
    updateRoleHide(true);
    if (_data) EffectManager::getInstance()->returnEffectData(_data);
    _data.reset();
}

// Releases like disposeObject but also restores the starting values, so the object can be used for
// another effect. _speed is reset only after clearRes, which compares it with 1 to decide whether
// the components need restoring.
void BaseEffect::clean() {
    clearRes();
    updateRoleHide(true);
    if (_data) EffectManager::getInstance()->returnEffectData(_data);
    _data.reset();
    endTime = 0;
    bEndPlay = false;
    effPath.clear();
    modelName.clear();
    limitNum = -1;
    _speed = 1;
    _spdRate = 1;
}
