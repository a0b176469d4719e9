/*
 * Loads the mount's model and ties it to the rider's animator control. The constructor passes on
 * the rider action offset, init() starts a load or answers at once, and onDelayInitBody() dresses
 * the loaded model: control, collider, shader, then light. The owner player is held weakly because
 * the player holds the mount.
 */
#include "actors/Mount.h"

#include "actors/AnKind.h"
#include "actors/AnimatorControl.h"
#include "actors/IPlayerEqu.h"
#include "actors/ThingPlayer.h"
#include "actors/ThingUtil.h"
#include "actors/ZhanQiHanger.h"
#include "engine/BoxCollider.h"
#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "resources/ShaderMananger.h"
#include "scene/lighting/LightingMapManager.h"

Mount::Mount(std::shared_ptr<IPlayerEqu> mountData, std::shared_ptr<engine::SceneObject> owner,
             std::shared_ptr<AnimatorControl> ac, int32_t g)
    : OtherBase(std::move(owner), nullptr), _mountData(std::move(mountData)), _ac(std::move(ac)), gender(g) {
    if (_mountData) effectNameList = _mountData->exEffectList();
    if (_ac) {
        // Items of another class, and a null item, give a null cast and take the default offset.
        auto* z = dynamic_cast<ZhanQiHanger*>(_mountData.get());
        _ac->setMountActOffset(z ? z->actOffset() : ZhanQiHanger::DEFAULT_ACT_OFFSET);
    }
    _lightType = -1;
}

std::string Mount::getModelName() { return itemModelName(_mountData); }

std::string Mount::getFilePath() { return itemUrl(_mountData, "/mounts", "Mount"); }

void Mount::init() {
    const std::string file = getFilePath(), model = getModelName();
    // dispose() clears both remembered names, so a disposed mount with a real url loads again.
    if (file != _lastFile || model != _lastModel) {
        OtherBase::init();
        _lastFile = file;
        _lastModel = model;
        return;
    }
    if (initCallback) {
        // The callback is moved out and cleared before it runs, so it fires once and may itself
        // dispose the mount or set a new callback.
        auto cb = std::move(initCallback);
        initCallback = nullptr;
        cb(0);
    }
}

void Mount::onDelayInitBody() {
    if (_ac) _ac->SetMount(_go);
    initMountsCollider();
    auto owner = _ownerPlayer.lock();
    // The shader goes on the direct children with a skinned mesh, and just for an owner of kind
    // PLAYER.
    if (owner && owner->data() && owner->data()->kind() == AnKind::PLAYER && engine::alive(_go)) {
        auto* z = dynamic_cast<ZhanQiHanger*>(_mountData.get());
        auto shader = ShaderMananger::getInstance()->getShader(z ? z->hideShader() : ZhanQiHanger::DEFAULT_HIDE_SHADER);
        for (auto& child : _go->children()) {
            auto r = child ? child->getComponent<engine::SkinnedMeshRenderer>() : nullptr;
            if (!r) continue;
            if (auto m = r->material()) {
                if (shader) m->setShader(shader);
                m->setColor("_Color", engine::Color{1, 1, 1, 1});
            }
        }
    }
    checkDaytimeOrLight();
}

void Mount::checkDaytimeOrLight() {
    // Returning before _lightType is written matters: a call made before the model exists leaves
    // the state open for the call at the end of onDelayInitBody().
    if (!engine::alive(_go)) return;
    auto owner = _ownerPlayer.lock();
    const int32_t state = owner && owner->IsUI() ? 1 : LightingMapManager::getInstance()->lightMapIdx;
    if (state == _lightType) return;
    _lightType = state;
    // Other states are remembered but leave the node as it is.
    if (state != 1 && state != 2) return;
    if (auto* t = _go->transform().find("Dummy001")) t->sceneObject()->setActive(state == 2);
}

void Mount::initMountsCollider() {
    if (!engine::alive(_go)) return;
    mCollider = _go->addComponent<engine::BoxCollider>();
    const std::string model = getModelName();
    const ThingUtil::BodilyBox box = ThingUtil::getBodilyBox(model);
    mCollider->setCenter(box.center);
    mCollider->setSize(box.size);
}

void Mount::dispose() {
    _ac.reset();
    _lastFile.clear();
    _lastModel.clear();
    _ownerPlayer.reset();
    mCollider.reset();
    _lightType = -1;
    initCallback = nullptr;
    OtherBase::dispose();
}
