#pragma once
// Placeholder of the extra effect model hung on a loaded attachment: it loads the model its
// hanger record names (from "/mounts" when the record has no folder) under the attachment's
// model through the attachment base, and records the calls made on it. The actor effects
// work replaces it whole.
#include <memory>
#include <string>
#include <vector>

#include "actors/OtherBase.h"

class IPlayerEqu;

class ExternalEffect : public OtherBase {
public:
    ExternalEffect(std::shared_ptr<IPlayerEqu> wingData, std::shared_ptr<engine::SceneObject> owner);

    std::string getModelName() override;
    std::string getFilePath() override;
    void init() override;
    void clearLoad() override;
    void dispose() override;

    std::shared_ptr<IPlayerEqu> _wingData;
    /// The calls made, in order.
    std::vector<std::string> calls;
};
