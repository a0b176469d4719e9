/*
 * Sets up the render pipeline, then the main camera, then the boot object, and records the scene
 * build last. The boot object is marked to survive scene changes and is the only object handed
 * back.
 */
#include "scene/FirstScene.h"

#include "engine/Camera.h"
#include "engine/RenderPipeline.h"
#include "scene/BuildSceneUtil.h"

std::shared_ptr<engine::SceneObject> FirstScene::build() {
    auto pipeline = std::make_shared<engine::RenderPipelineAsset>("universal");
    pipeline->declareSetting("m_AdditionalLightShadowsSupported", false);
    engine::GraphicsSettings::setRenderPipelineAsset(pipeline);

    auto cam = engine::SceneObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<engine::Camera>();
    cam->addComponent<engine::CameraRenderData>();

    auto boot = engine::SceneObject::create("GameRoot");
    boot->setDontDestroyOnLoad();
    BuildSceneUtil::buildScene();
    return boot;
}
