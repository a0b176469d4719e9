#include "scene/FirstScene.h"

#include "engine/Camera.h"
#include "engine/RenderPipeline.h"

std::shared_ptr<engine::SceneObject> FirstScene::build() {
    auto pipeline = std::make_shared<engine::RenderPipelineAsset>("universal");
    pipeline->declareSetting("m_AdditionalLightShadowsSupported", false);
    engine::GraphicsSettings::setRenderPipelineAsset(pipeline);

    for (const char* camName : {"Main Camera", "UISceneCamera", "UICamera"}) {
        auto cam = engine::SceneObject::create(camName);
        cam->addComponent<engine::Camera>();
        cam->addComponent<engine::CameraRenderData>();
    }
    for (const char* rootName : {"UISceneRoot", "UISceneContainer", "ExtraRoot", "TimeLine"})
        engine::SceneObject::create(rootName);

    auto boot = engine::SceneObject::create("GameRoot");
    boot->setDontDestroyOnLoad();
    return boot;
}
