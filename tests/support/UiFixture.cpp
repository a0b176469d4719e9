/*
 * Builds a fresh interface scene before each test and drives it frame by frame on a clock that
 * moves only when told. Touch helpers feed the input state and then run a frame, so a test sees
 * the scene's reaction as soon as they return. Points come from screenPointOf, which goes through
 * the same camera the canvas uses.
 */
#include "UiFixture.h"

#include <fstream>
#include <iterator>

#include "client/core/LayerDefine.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Singletons.h"

using namespace engine;

void UiFixture::SetUp() {
    // Singletons and scene roots are global to the process, so whatever an earlier test left is
    // dropped before anything new is made.
    Singletons::destroyAll();
    SceneObject::destroyAllRoots();
    Screen::setSize(720, 1280);
    player = std::make_unique<Player>(clock);

    uiRoot = SceneObject::create("UI Root");
    uiRoot->setLayer(LayerDefine::Layer_UI);
    uiRoot->transform().setLocalPosition({10000, 10000, 0});

    uiCamera = SceneObject::create("UICamera", uiRoot.get());
    camera = uiCamera->addComponent<Camera>();
    camera->clearFlags = CameraClearFlags::Depth;
    camera->orthographic = true;
    camera->orthographicSize = 720;
    // The mask holds one bit per layer, so this camera draws the interface layer alone.
    camera->cullingMask = 1 << LayerDefine::Layer_UI;
    camera->nearClipPlane = -10000;
    camera->farClipPlane = 10000;
    camera->allowHDR = camera->allowMSAA = true;
    camera->depth = 1;

    uiContainer = SceneObject::create("uiContainer", uiRoot.get());
    uiContainer->addComponent<RectTransform>();
    canvas = uiContainer->addComponent<Canvas>();
    canvas->pixelPerfect = true;
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 100;
    auto scaler = uiContainer->addComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // Equal to the screen size set above, so the width and height ratios are both 1.
    scaler->referenceResolution = {720, 1280};
    scaler->screenMatchMode = ScreenMatchMode::Expand;
    scaler->apply();
    uiContainer->addComponent<GraphicRaycaster>()->blockingMask = 1 << LayerDefine::Layer_UI;
    canvas->updatePlacement();

    eventSystem = SceneObject::create("EventSystem", uiRoot.get());
    auto es = eventSystem->addComponent<EventSystem>();
    es->sendNavigationEvents = false;
    es->pixelDragThreshold = 5;
    eventSystem->addComponent<StandaloneInputModule>();
}

void UiFixture::TearDown() {
    SceneObject::destroyAllRoots();
    Singletons::destroyAll();
    // The player outlives the scene objects and singletons, and goes last.
    player.reset();
}

std::shared_ptr<Font> UiFixture::font() {
    // A file that cannot be opened leaves the data empty, and later calls return that same font.
    if (!font_) {
        std::ifstream in(RPG_FIXTURE_FONT, std::ios::binary);
        font_ = std::make_shared<Font>();
        font_->setName("yahei_font");
        font_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return font_;
}

void UiFixture::frame(double seconds) {
    // The clock moves first, so the frame already runs at the new time.
    clock.advance(seconds);
    player->runFrame();
    afterFrame();
}

Vector2 UiFixture::screenPointOf(SceneObject& obj, Vector2 local) {
    const Vector3 world = obj.transform().transformPoint({local.x, local.y, 0});
    const Vector3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
}

void UiFixture::touchDown(Vector2 p, int finger) {
    // The touch is set before the frame that handles it; a down and an up take two frames, 2/60 s.
    Input::touchDown(finger, p);
    frame();
}

void UiFixture::touchMove(Vector2 p, int finger) {
    Input::touchMove(finger, p);
    frame();
}

void UiFixture::touchUp(Vector2 p, int finger) {
    Input::touchUp(finger, p);
    frame();
}
