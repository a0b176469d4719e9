#include "scene/ModelCameraManager.h"

#include "engine/Singletons.h"

ModelCameraManager* ModelCameraManager::getInstance() { return &engine::Singletons::get<ModelCameraManager>(); }

void ModelCameraManager::setRenderShadow(bool val) {
    if (cameraData) cameraData->renderShadows = val;
}

void ModelCameraManager::setRenderPostProcessing(bool val) {
    if (cameraData) cameraData->renderPostProcessing = val;
}

void ModelCameraManager::init() { getInstance()->initRequested = true; }

bool ModelCameraManager::bAddCamAniController() {
    auto* m = engine::Singletons::peek<ModelCameraManager>();
    return m && m->hasAnimController;
}

void ModelCameraManager::onUpdateCamSize(const std::any& /*payload*/) { ++camSizeUpdates; }
