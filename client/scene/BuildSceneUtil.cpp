#include "scene/BuildSceneUtil.h"

#include <any>
#include <memory>
#include <string>

#include "core/ContainerUtil.h"
#include "core/MsgUtil.h"
#include "engine/Canvas.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/LayerMask.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Singletons.h"
#include "engine/TimelinePlayerSettings.h"
#include "engine/Volume.h"
#include "ui/widgets/TextureImage.h"
#include "ui/widgets/UICreate.h"
#include "ui/windows/MainWinDefine.h"

namespace {

// The login backdrop and its "WIN_DISPOSE" listener, which ends with it.
struct Backdrop : engine::LifetimeOwner {
    std::shared_ptr<TextureImage> image;

    void onWinDispose(const std::any& arg) {
        std::string name;
        if (const auto* s = std::any_cast<std::string>(&arg)) name = *s;
        else if (const auto* c = std::any_cast<const char*>(&arg); c && *c) name = *c;
        if (name != "LoginBgWindow") return;
        MsgUtil::removeEventListener("WIN_DISPOSE", funcDelegate::bind<&Backdrop::onWinDispose>(this));
        if (image) image->dispose();
        image.reset();
    }
};
Backdrop& backdrop() { return engine::Singletons::get<Backdrop>(); }

std::shared_ptr<engine::SceneObject> make(const char* name, engine::SceneObject* parent,
                                          const engine::Vector3& pos = {0, 0, 0}) {
    auto obj = UICreate::createGameObject(parent);
    obj->setName(name);
    obj->transform().setLocalPosition(pos);
    return obj;
}

std::shared_ptr<engine::Camera> camera(engine::SceneObject& obj) {
    auto c = obj.getComponent<engine::Camera>();
    return c ? c : obj.addComponent<engine::Camera>();
}

std::shared_ptr<engine::CameraRenderData> pipelineData(engine::SceneObject& obj) {
    auto d = obj.getComponent<engine::CameraRenderData>();
    return d ? d : obj.addComponent<engine::CameraRenderData>();
}

}  // namespace

void BuildSceneUtil::buildScene() {
    using engine::Vector3;
    const int uiLayer = engine::LayerMask::nameToLayer("UI");
    const int sceneUiLayer = engine::LayerMask::nameToLayer("SceneUI");
    const float designW = static_cast<float>(MainWinDefine::DEFAULT_WIDTH);
    const float designH = static_cast<float>(MainWinDefine::DEFAULT_HEIGHT);

    // 1. Screen.
    engine::Screen::setOrientation(engine::ScreenOrientation::Portrait);
    auto& rot = engine::Screen::autorotate();
    rot.landscapeLeft = false;
    rot.landscapeRight = false;
    rot.portrait = true;
    rot.portraitUpsideDown = true;

    // 2. The first scene's main camera.
    auto mainObj = engine::SceneObject::find("Main Camera");
    std::shared_ptr<engine::Camera> mainCam = mainObj ? camera(*mainObj) : nullptr;
    std::shared_ptr<engine::CameraRenderData> mainData;
    if (mainCam) {
        mainCam->clearFlags = engine::CameraClearFlags::SolidColor;
        mainCam->backgroundColor = engine::Color{0, 0, 0, 1};
        mainCam->allowHDR = true;
        mainCam->orthographic = false;
        mainCam->nearClipPlane = 0.3f;
        mainCam->farClipPlane = 120;
        mainCam->fieldOfView = 40;
        mainCam->cullingMask = -6497;
        mainData = pipelineData(*mainObj);
        mainData->renderType = engine::CameraRenderType::Base;
        mainData->renderPostProcessing = true;
    }

    // 3. The objects, in order.
    auto volume = make("GlobalVolume", nullptr);
    volume->addComponent<engine::Volume>()->weight = 1;
    auto timeline = make("TimeLine", nullptr);
    timeline->addComponent<engine::TimelinePlayerSettings>()->setEnabled(false);

    auto uiRoot = make("UI Root", nullptr, {10000, 10000, 0});
    uiRoot->setLayer(uiLayer);
    auto uiCamObj = make("UICamera", uiRoot.get());
    uiCamObj->setLayer(uiLayer);
    uiCamObj->setTag("UICamera");
    auto uiCam = camera(*uiCamObj);
    uiCam->clearFlags = engine::CameraClearFlags::Depth;
    uiCam->orthographic = true;
    uiCam->orthographicSize = designW;
    uiCam->cullingMask = 1 << uiLayer;
    uiCam->nearClipPlane = -10000;
    uiCam->farClipPlane = 10000;
    uiCam->allowHDR = true;
    uiCam->allowMSAA = true;
    uiCam->useOcclusionCulling = false;
    uiCam->depth = 1;
    if (auto d = pipelineData(*uiCamObj)) {
        d->renderType = engine::CameraRenderType::Overlay;
        d->rendererIndex = 1;
        d->renderShadows = false;
        d->volumeLayerMask = 1 << uiLayer;
    }

    auto uiContainer = make("uiContainer", uiRoot.get());
    uiContainer->setLayer(uiLayer);
    uiContainer->addComponent<engine::RectTransform>();
    auto canvas = uiContainer->addComponent<engine::Canvas>();
    canvas->pixelPerfect = true;
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = uiCam;
    canvas->planeDistance = 100;
    auto scaler = uiContainer->addComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {designW, designH};
    scaler->screenMatchMode = engine::ScreenMatchMode::Expand;
    scaler->apply();
    uiContainer->addComponent<engine::GraphicRaycaster>()->blockingMask = 1 << uiLayer;

    auto events = make("EventSystem", uiRoot.get());
    auto es = events->addComponent<engine::EventSystem>();
    es->sendNavigationEvents = false;
    es->pixelDragThreshold = 5;
    events->addComponent<engine::StandaloneInputModule>();

    make("uiModelEff", uiRoot.get(), {6000, 0, 0})->setLayer(11);

    auto camRoot = make("camRoot", nullptr);
    auto camRoot2 = make("camRoot2", camRoot.get());
    if (mainObj) {
        mainObj->transform().setParent(&camRoot2->transform(), false);
        mainObj->transform().setLocalPosition({0, 0, 0});
    }
    auto grabObj = make("Grab Camera", camRoot2.get());
    auto grab = camera(*grabObj);
    grab->orthographic = false;
    grab->fieldOfView = 60;
    grab->cullingMask = 0;
    grab->nearClipPlane = 0.3f;
    grab->farClipPlane = 1;
    grab->depth = 999;
    if (auto d = pipelineData(*grabObj)) {
        d->renderType = engine::CameraRenderType::Overlay;
        d->rendererIndex = 4;
        d->volumeLayerMask = 0;
        d->renderPostProcessing = false;
        d->renderShadows = false;
    }
    if (mainData) {
        mainData->cameraStack.push_back(uiCam);
        mainData->cameraStack.push_back(grab);
    }
    grabObj->setActive(false);

    make("pool", nullptr);
    make("Thing", nullptr);
    auto uiSceneRoot = make("UISceneRoot", nullptr, {-6000, 0, 0});
    uiSceneRoot->setLayer(sceneUiLayer);
    auto uiSceneCamObj = make("UISceneCamera", uiSceneRoot.get());
    uiSceneCamObj->setLayer(sceneUiLayer);
    auto uiSceneCam = camera(*uiSceneCamObj);
    uiSceneCam->clearFlags = engine::CameraClearFlags::Depth;
    uiSceneCam->orthographic = true;
    uiSceneCam->orthographicSize = designW;
    uiSceneCam->cullingMask = 1 << sceneUiLayer;
    uiSceneCam->nearClipPlane = -10;
    uiSceneCam->farClipPlane = 10;
    uiSceneCam->allowHDR = true;
    uiSceneCam->useOcclusionCulling = false;
    uiSceneCam->depth = 1;
    uiSceneCam->enabled = false;
    pipelineData(*uiSceneCamObj);
    auto uiSceneContainer = make("UISceneContainer", uiSceneRoot.get());
    uiSceneContainer->setLayer(sceneUiLayer);
    uiSceneContainer->addComponent<engine::RectTransform>();
    auto sceneCanvas = uiSceneContainer->addComponent<engine::Canvas>();
    sceneCanvas->pixelPerfect = true;
    sceneCanvas->renderMode = engine::RenderMode::WorldSpace;
    sceneCanvas->worldCamera = uiSceneCam;
    sceneCanvas->planeDistance = 10;
    make("ExtraRoot", nullptr);
    make("ExtraRoot2", nullptr, {10000, 0, 0});

    // 4. The login backdrop, until the login background window takes over.
    auto& bd = backdrop();
    bd.image = UICreate::createImage(uiContainer.get(), "");
    bd.image->mainContent()->transform().setLocalEulerAngles({0, 0, 0});
    bd.image->setUrl("/images/loading/login_bg.jpg", 999, false);
    bd.image->clickScale = false;
    bd.image->setClickSound("");
    MsgUtil::addEventListener("WIN_DISPOSE", funcDelegate::bind<&Backdrop::onWinDispose>(&bd));
}

TextureImage* BuildSceneUtil::loginBackdrop() { return backdrop().image.get(); }
