#pragma once
// One weapon model on one hang point of a weapon item, driven by the wearer's animator
// control under its index, with local offsets outside and inside fights.
#include <cstdint>
#include <memory>
#include <string>

#include "actors/OtherBase.h"
#include "engine/Math.h"
#include "engine/Quaternion.h"

class AnimatorControl;
class IPlayerEqu;

class Weapon : public OtherBase {
public:
    /// Hangs under `owner` (the actor's model) until the wearer moves it to `normalBone`.
    Weapon(std::shared_ptr<IPlayerEqu> weaponData, std::shared_ptr<engine::SceneObject> owner,
           std::shared_ptr<AnimatorControl> ac);

    std::string getModelName() override;
    std::string getFilePath() override;
    void onDelayInitBody() override;
    void dispose() override;
    /// An attachment-row item applies its gender values; any other the normal offsets for
    /// type 1 and the fight offsets otherwise (position, then rotation, then scale).
    void updateConfigTrans(int32_t type);

    std::shared_ptr<AnimatorControl> _ac;
    std::shared_ptr<IPlayerEqu> _weaponData;
    std::string normalBone;
    int32_t index = 0;
    engine::Vector3 offsetNorPos{0, 0, 0}, offsetFightPos{0, 0, 0};
    engine::Vector3 offsetNorSca{1, 1, 1}, offsetFightSca{1, 1, 1};
    engine::Quaternion offsetNorRot = engine::Quaternion::identity(), offsetFightRot = engine::Quaternion::identity();
};
