/*
 * Loads one weapon model and ties it to the wearer's animator control. The constructor takes the
 * item's extra effects, onDelayInitBody registers the model under its index, and dispose takes it
 * out again. updateConfigTrans places the loaded model and does nothing before there is one.
 */
#include "actors/Weapon.h"

#include "actors/AnimatorControl.h"
#include "actors/IPlayerEqu.h"
#include "actors/ZhanQiHanger.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

Weapon::Weapon(std::shared_ptr<IPlayerEqu> weaponData, std::shared_ptr<engine::SceneObject> owner,
               std::shared_ptr<AnimatorControl> ac)
    : OtherBase(std::move(owner), nullptr), _ac(std::move(ac)), _weaponData(std::move(weaponData)) {
    if (_weaponData)
        if (auto list = _weaponData->exEffectList()) effectNameList = std::move(list);
}

std::string Weapon::getModelName() { return itemModelName(_weaponData); }

std::string Weapon::getFilePath() { return itemUrl(_weaponData, "/model", "Weapon"); }

void Weapon::onDelayInitBody() {
    // dispose removes by the same index, so it must be set before the model arrives and stay
    // unchanged afterwards.
    if (_ac) _ac->SetWeapon(index, _go);
}

void Weapon::dispose() {
    // Runs before the base disposal, so the control lets go of the weapon first; the reset makes a
    // second dispose skip this step.
    if (_ac) {
        _ac->removeWeapon(index);
        _ac.reset();
    }
    OtherBase::dispose();
}

void Weapon::updateConfigTrans(int32_t type) {
    if (!engine::alive(_go)) return;
    auto& t = _go->transform();
    // An attachment-row item carries its own placement, so type plays no part for it.
    if (auto* z = dynamic_cast<ZhanQiHanger*>(_weaponData.get())) {
        t.setLocalScale(z->localscale());
        t.setLocalPosition(z->localposion());
        t.setLocalRotation(z->localrotion());
        return;
    }
    const bool normal = type == 1;
    t.setLocalPosition(normal ? offsetNorPos : offsetFightPos);
    t.setLocalRotation(normal ? offsetNorRot : offsetFightRot);
    t.setLocalScale(normal ? offsetNorSca : offsetFightSca);
}
