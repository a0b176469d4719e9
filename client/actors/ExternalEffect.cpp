#include "actors/ExternalEffect.h"

#include "actors/IPlayerEqu.h"

ExternalEffect::ExternalEffect(std::shared_ptr<IPlayerEqu> wingData, std::shared_ptr<engine::SceneObject> owner)
    : OtherBase(std::move(owner), nullptr), _wingData(std::move(wingData)) {}

std::string ExternalEffect::getModelName() { return itemModelName(_wingData); }

std::string ExternalEffect::getFilePath() { return itemUrl(_wingData, "/mounts", "ExternalEffect"); }

void ExternalEffect::init() {
    calls.push_back("init");
    OtherBase::init();
}

void ExternalEffect::clearLoad() {
    calls.push_back("clearLoad");
    OtherBase::clearLoad();
}

void ExternalEffect::dispose() {
    calls.push_back("dispose");
    OtherBase::dispose();
}
