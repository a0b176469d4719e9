/*
 * Loads one put-on item as a model and places it by its item's gender values. Only put-on type 1
 * is handed to the wearer's animator control, and dispose tests the same type before removing it.
 */
#include "actors/Wing.h"

#include "actors/AnimatorControl.h"
#include "actors/IPlayerEqu.h"
#include "actors/WingHangerData.h"
#include "actors/ZhanQiHanger.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

Wing::Wing(std::shared_ptr<IPlayerEqu> wingData, std::shared_ptr<engine::SceneObject> owner,
           std::shared_ptr<AnimatorControl> ac)
    : OtherBase(std::move(owner), nullptr), _wingData(std::move(wingData)), _ac(std::move(ac)) {
    if (_wingData) effectNameList = _wingData->exEffectList();
}

std::string Wing::getModelName() { return itemModelName(_wingData); }

std::string Wing::getFilePath() { return itemUrl(_wingData, "/mounts", "Wing"); }

void Wing::onDelayInitBody() {
    if (_ac && _wingData && _wingData->putOnType() == 1) _ac->SetWing(_go);
}

void Wing::dispose() {
    if (_ac) {
        // Without the type test, disposing a cloak or another put-on would take the real wing away
        // from the control.
        if (_wingData && _wingData->putOnType() == 1) _ac->removeWing();
        _ac.reset();
    }
    OtherBase::dispose();
}

void Wing::updateConfigTrans() {
    if (!engine::alive(_go)) return;
    auto& t = _go->transform();
    // The two item classes share no placement method in their interface, hence the casts; an item
    // of another class keeps the transform it has.
    if (auto* w = dynamic_cast<WingHangerData*>(_wingData.get())) {
        t.setLocalScale(w->localscale());
        t.setLocalPosition(w->localposion());
        t.setLocalRotation(w->localrotion());
    } else if (auto* z = dynamic_cast<ZhanQiHanger*>(_wingData.get())) {
        t.setLocalScale(z->localscale());
        t.setLocalPosition(z->localposion());
        t.setLocalRotation(z->localrotion());
    }
}
