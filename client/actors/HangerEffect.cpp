/*
 * Runs an interface effect from its record to its end. `setData` stores the record and starts the
 * load, `onDelayInitBody` hangs the loaded model and listens for the end of its animation, and
 * `checkDispose` tells the caller when the effect is due to go. Two things end it: the record's
 * life measured from `_generateTime`, and the `_bDispose` flag set by the animation listener.
 */
#include "actors/HangerEffect.h"

#include "actors/AnimationListener.h"
#include "actors/HangerEffectData.h"
#include "actors/PlayerHangerItem.h"
#include "battle/EffectUitl.h"
#include "core/ContainerUtil.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {

constexpr const char* kSkipWord = "mount_point";

// Goes down the whole child tree, so nested renderers get the same queue as the root.
void setRenderQueue(engine::SceneObject& o, int queue) {
    for (auto& r : o.getComponents<engine::Renderer>())
        for (auto& m : r->materials())
            if (m) m->renderQueue = queue;
    for (auto& c : o.children())
        if (c) setRenderQueue(*c, queue);
}

}  // namespace

namespace {
// Turns the plain pointer into shared ownership; gives null for a null pointer or an object that
// no shared pointer owns.
std::shared_ptr<engine::SceneObject> sharedOf(engine::SceneObject* o) {
    return o ? o->weak_from_this().lock() : nullptr;
}
}  // namespace

HangerEffect::HangerEffect(engine::SceneObject* owner, engine::SceneObject* avatar)
    : OtherBase(sharedOf(owner), sharedOf(avatar)) {}

void HangerEffect::setData(const std::shared_ptr<HangerEffectData>& data) {
    _data = data;
    _bDispose = false;
    _generateTime = engine::Time::realtimeSinceStartup();
    if (_data && _data->phi) effectNameList = PlayerHangerItem::effectsOf(_data->phi);
    // Comes last because the model name and url are taken from `_data`.
    init();
}

void HangerEffect::resetGenerateTime() { _generateTime = engine::Time::realtimeSinceStartup(); }

bool HangerEffect::checkDispose() {
    if (_bDispose || !_data) return true;
    const float life = _data->leftTime();
    // A life of 0 or less sets no time limit, so just the animation's end can finish the effect.
    // With a life of 3 generated at 10.0, the answer is false at 12.9 and true from 13.0 on.
    if (life <= 0) return false;
    return life <= engine::Time::realtimeSinceStartup() - _generateTime;
}

std::string HangerEffect::getModelName() {
    return _data ? PlayerHangerItem::modelNameOf(_data->phi) : std::string();
}

std::string HangerEffect::getFilePath() {
    return _data ? PlayerHangerItem::bundleUrlOf(_data->phi, "HangerEffect") : std::string();
}

void HangerEffect::onDelayInitBody() {
    // The base step may leave no live model, hence the check that follows.
    OtherBase::onDelayInitBody();
    if (!engine::alive(_go) || !_data) return;
    auto& phi = _data->phi;
    if (phi && phi->renderQueue() > 0) setRenderQueue(*_go, phi->renderQueue());
    if (_data->layer > 0) EffectUitl::transLayer(_go.get(), _data->layer);
    const std::string hang = phi ? phi->hang() : std::string();
    std::shared_ptr<engine::SceneObject> parent;
    if (hang.empty() || hang == "base") {
        parent = _owner;
    } else {
        // The avatar's bones are searched first; the owner is the fallback when there is no avatar
        // or it lacks the bone.
        if (engine::alive(_avatar)) parent = ContainerUtil::findBoneTransform(_avatar.get(), hang, std::string(kSkipWord));
        if (!engine::alive(parent) && engine::alive(_owner))
            parent = ContainerUtil::findBoneTransform(_owner.get(), hang, std::string(kSkipWord));
    }
    // Without a parent the model isn't moved, but the listener below is still set up.
    if (engine::alive(parent)) {
        auto& t = _go->transform();
        t.setParent(&parent->transform(), false);
        t.setLocalPosition(_data->pos());
        t.setLocalRotation(_data->rot());
        t.setLocalScale(_data->sca());
    }
    // Lets go of a listener from an earlier body before one is attached to the new model.
    dropListener();
    if (auto node = ContainerUtil::findBoneTransform(_go.get(), "effect")) {
        auto l = node->getComponent<AnimationListener>();
        if (!l) l = node->addComponent<AnimationListener>();
        _aniListener = l;
        // The callback is bound to this object, so `dropListener` has to run before the object
        // goes away.
        _aniListener->onExitCallBack = engine::Delegate<void()>::bind<&HangerEffect::onEffectExit>(this);
    }
}

// Just raises the flag; the model stays until a caller acts on `checkDispose`.
void HangerEffect::onEffectExit() { _bDispose = true; }

void HangerEffect::dropListener() {
    if (!_aniListener) return;
    _aniListener->clean();
    _aniListener.reset();
}

void HangerEffect::clearRes() {
    // The listener sits on a node of the model, so it is dropped before the base releases the
    // model's resources.
    dropListener();
    OtherBase::clearRes();
}
