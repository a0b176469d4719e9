#pragma once
// An extra effect model named by a hanger id, hung on an actor's model or on a loaded
// attachment and shown only during the actions its record lists.
#include <cstdint>
#include <memory>
#include <string>

#include "actors/OtherBase.h"

class IPlayerEqu;

class ExternalEffect : public OtherBase {
public:
    ExternalEffect(std::shared_ptr<IPlayerEqu> wingData, std::shared_ptr<engine::SceneObject> owner);

    /// The record's model id.
    std::string getModelName() override;
    /// The record's model file under its folder ("/mounts" without one), with ".ab".
    std::string getFilePath() override;
    /// Hangs the model on the record's bone below the owner ("base": the owner), or disposes
    /// of the effect when there is nowhere to hang it.
    void onDelayInitBody() override;

    /// Shows the effect exactly while the record shows during action `act`.
    void checkShowByAct(int32_t act);
    /// The hanger's model id.
    std::string modelId() { return getModelName(); }
    /// The hanger id the effect was made for, or its model id: what removal by id matches.
    bool isOf(const std::string& id);
    bool isPermanent();
    bool showState() const { return _bShowState; }
    const std::shared_ptr<IPlayerEqu>& wingData() const { return _wingData; }

private:
    bool _bShowState = true;
    std::shared_ptr<IPlayerEqu> _wingData;
};
