/*
 * Loads one model through the base class and hangs it on a bone of its owner when the body is
 * ready. The equipment record supplies the model name, the url and the bone; a record that is a
 * `ZhanQiHanger` also supplies the local offsets, the permanence and the actions during which the
 * model shows. Visibility is kept in `_bShowState` apart from the model, so an action checked
 * during loading still counts once the model hangs.
 */
#include "actors/ExternalEffect.h"

#include "actors/IPlayerEqu.h"
#include "actors/ZhanQiHanger.h"
#include "core/ContainerUtil.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace {
constexpr const char* kSkipWord = "mount_point";
}

ExternalEffect::ExternalEffect(std::shared_ptr<IPlayerEqu> wingData, std::shared_ptr<engine::SceneObject> owner)
    : OtherBase(std::move(owner), nullptr), _wingData(std::move(wingData)) {}

std::string ExternalEffect::getModelName() { return itemModelName(_wingData); }

std::string ExternalEffect::getFilePath() {
    return itemUrl(_wingData, "/mounts", "ExternalEffect");
}

// An effect can match by two keys, so a model id also matches effects that were made from
// different hanger ids but share that model.
bool ExternalEffect::isOf(const std::string& id) {
    auto* z = dynamic_cast<ZhanQiHanger*>(_wingData.get());
    return (z && z->shapeStr == id) || modelId() == id;
}

bool ExternalEffect::isPermanent() {
    auto* z = dynamic_cast<ZhanQiHanger*>(_wingData.get());
    return z && z->isPermanent();
}

void ExternalEffect::onDelayInitBody() {
    auto* own = engine::alive(_owner) ? _owner.get() : nullptr;
    if (own && engine::alive(_go)) {
        std::string hang = _wingData ? _wingData->getNormalHangPoint(0).value_or(std::string()) : std::string();
        // A record without a bone name is treated as "base", which hangs the model on the owner
        // itself.
        if (hang.empty()) hang = "base";
        std::shared_ptr<engine::SceneObject> point;
        if (hang == "base") point = _owner;
        else point = ContainerUtil::findBoneTransform(own, hang, std::string(kSkipWord));
        if (engine::alive(point)) {
            auto& t = _go->transform();
            t.setParent(&point->transform(), false);
            // Other kinds of record set no offsets here, so the model keeps the local values it
            // already has.
            if (auto* z = dynamic_cast<ZhanQiHanger*>(_wingData.get())) {
                t.setLocalScale(z->localscale());
                t.setLocalPosition(z->localposion());
                t.setLocalRotation(z->localrotion());
            }
            // Applies the result of an action check that may have come before the model was there.
            _go->setActive(_bShowState);
            return;
        }
    }
    // Reached when the owner or the model is gone or the named bone isn't found.
    dispose();
}

void ExternalEffect::checkShowByAct(int32_t act) {
    auto* z = dynamic_cast<ZhanQiHanger*>(_wingData.get());
    if (!z) return;
    // Stored even before loading ends; `onDelayInitBody` applies it later.
    _bShowState = z->checkStateAction(act);
    if (_isLoaded && engine::alive(_go)) _go->setActive(_bShowState);
}
