#pragma once
// One worn item of a put-on type (wing, fairy, magic weapon, footprints, fashion head,
// dragon vein, cloak) as a model hung on the actor. Only a wing (type 1) is driven by the
// wearer's animator control.
#include <memory>
#include <string>

#include "actors/OtherBase.h"

class AnimatorControl;
class IPlayerEqu;

class Wing : public OtherBase {
public:
    /// Hangs under `owner` (the actor root) until the wearer moves it to its bone.
    Wing(std::shared_ptr<IPlayerEqu> wingData, std::shared_ptr<engine::SceneObject> owner,
         std::shared_ptr<AnimatorControl> ac);

    std::string getModelName() override;
    std::string getFilePath() override;
    void onDelayInitBody() override;
    void dispose() override;
    /// Applies the item's gender scale, position and rotation to the model (wing and
    /// attachment-row items only).
    void updateConfigTrans();

    std::shared_ptr<IPlayerEqu> _wingData;
    std::shared_ptr<AnimatorControl> _ac;
};
