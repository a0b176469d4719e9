#pragma once
// The mount an actor rides: the model of its mount item, driven by the wearer's animator
// control, with a picking box from the actor registry, the hidden-part shader on the local
// player's own mount and a night light (node "Dummy001", shown only at night).
#include <cstdint>
#include <memory>
#include <string>

#include "actors/OtherBase.h"

namespace engine {
class BoxCollider;
}
class AnimatorControl;
class IPlayerEqu;
class ThingPlayer;

class Mount : public OtherBase {
public:
    /// Hangs under `owner` (the actor root); gives the control the item's rider action offset.
    Mount(std::shared_ptr<IPlayerEqu> mountData, std::shared_ptr<engine::SceneObject> owner,
          std::shared_ptr<AnimatorControl> ac, int32_t gender);

    std::string getModelName() override;
    std::string getFilePath() override;
    /// Loads only when the url or the model name changed; else calls back with 0 at once.
    void init() override;
    void onDelayInitBody() override;
    void dispose() override;
    virtual void initMountsCollider();

    /// Shows the night light by the light state (1 day or in an interface view, 2 night).
    void checkDaytimeOrLight();

    std::shared_ptr<IPlayerEqu> _mountData;
    std::shared_ptr<engine::BoxCollider> mCollider;
    std::shared_ptr<AnimatorControl> _ac;
    std::weak_ptr<ThingPlayer> _ownerPlayer;
    int32_t id = 0;
    std::string _lastFile, _lastModel;
    int32_t _lightType = -1;
    int32_t gender = 0;
};
