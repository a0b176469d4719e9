/*
 * Builds, places, activates and disposes a window that lives on its own scene object. The manager
 * may hand over data and depth before start has run, so both are stored first and used once the
 * canvas and the content exist. From then on new data goes straight to doShowData. Closing takes
 * the opposite way: hide posts a request, the manager takes the window off its lists and calls
 * dispose, which gives pooled widgets back and destroys the object.
 */
#include "ui/windows/Window.h"

#include "core/FrameTimerManager.h"
#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/LayerMask.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/UIBaseSkin.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/UIUtils.h"
#include "ui/widgets/TextureImage.h"
#include "ui/widgets/UICreate.h"
#include "ui/windows/WinParam.h"
#include "ui/windows/WindowMananger.h"
#include "update/AutoUpdateManager.h"

std::string Window::winName() { return sceneObject() ? sceneObject()->name() : std::string(); }

void Window::setWinName(const std::string& name) {
    if (sceneObject()) sceneObject()->setName(name);
}

void Window::setActive(bool v) {
    if (v == _bActive) return;
    // Set before the event goes out, so listeners that ask active() get the new state;
    // updateShowPos reads it too.
    _bActive = v;
    if (content) content->setActive(v);
    if (maskBg) maskBg->setEnable(v);
    updateShowPos();
    MsgUtil::callFunc("WINDOW_ACTIVE_STATE", winName());
}

void Window::updateWindowDepth(int32_t depth, int32_t zIndex) {
    if (_isDispose || !sceneObject()) return;
    // Stored even while there is no canvas yet, because buildShowItem takes its first sorting
    // order from _depth.
    _depth = depth;
    _zIndex = zIndex;
    sceneObject()->setSiblingIndex(zIndex);
    if (canvas) canvas->sortingOrder = depth;
}

void Window::refreshChildrenDepth() { updateWindowDepth(_depth, _zIndex); }

void Window::setBlackMaskFun(bool value) {
    if (maskBg) maskBg->setEnable(value);
}

// If this comes before start, the data waits in _data and start passes it in again.
void Window::setShowData(const std::any& data) {
    _data = data;
    setActive(true);
    if (_isStart) doShowData(data);
}

void Window::doShowData(const std::any&) { _bInitComplete = true; }

// The window does not dispose itself here; the request goes through the manager, which also
// updates its lists and tells the scripts.
void Window::hide() { MsgUtil::callFunc("WIN_SHOW_HIDE", WinParam::createWinParam(winName(), WinParam::ACTION_CLOSE, {})); }

void Window::initTitle(const std::string& atlas, const std::string& sprite, float x, float y) {
    if (!content) return;
    if (!titleSp) titleSp = UICreate::createUIAtlasImage(content.get(), "", "", 0, 0, 0, 0);
    titleSp->setLocation(x, y);
    titleSp->setAltas(atlas, sprite);
    titleSp->resetSize();
}

void Window::initTitle(const std::string& text, float x, float y) {
    if (!content) return;
    if (!titleText) {
        titleText = UICreate::createLabel(content.get(), "", 0, 0, 100, 40, 40);
        titleText->setPivot(UIUtils::Center);
        titleText->setFontName("huakang_font");
        titleText->setAlignment(4);
        titleText->setHorizontalOverflow(1);
        titleText->setBApplyGradient(true);
        titleText->setGradientTop(std::string("4288968785"));
        titleText->setGradientBottom(std::string("4285943623"));
    }
    titleText->setLocation(x, y);
    titleText->setText(text);
    titleText->resetSize();
}

void Window::buildFromSkin(UIBaseSkin& skin) {
    skinItems = {};
    skin.buildSkin(sceneObject(), skinItems);
}

void Window::onMaskClick(engine::PointerEventData*) {
    if (_isClickClose) hide();
}

void Window::onClose(engine::PointerEventData*) { hide(); }

void Window::computeSize() {
    const auto& g = GlobalVar::v();
    screenOffsetH = g.screenOffsetTopH + g.screenOffsetBottomH;
    width = MainWinDefine::V_width;
    // With V_height 1600 and notch offsets of 60 and 20 the height is 1520.
    height = MainWinDefine::V_height - screenOffsetH;
}

// The order matters: the content is sized from computeSize, and _isStart has to be true before
// setShowData, or the stored data would not reach doShowData.
void Window::start() {
    computeSize();
    buildShowItem();
    _isStart = true;
    setShowData(_data);
    if (isFullSizeWin()) {
        // Only full-size windows follow a resize; the flag lets dispose and onDestroy remove the
        // listener just once.
        MsgUtil::addEventListener("SCREEN_RESIZE", funcDelegate::bind<&Window::onScreenResize>(this));
        listensResize_ = true;
    }
    FrameTimerManager::getInstance()->delayCall(0.05f, OnTick0::bind<&Window::onDelayUpdateDepth>(this));
}

void Window::onDelayUpdateDepth(float) {
    if (content) refreshChildrenDepth();
}

void Window::buildShowItem() {
    auto* obj = sceneObject();
    obj->transform().setLocalScale({1, 1, 1});
    obj->transform().setLocalPosition({0, 0, 0});
    auto rt = obj->getComponent<engine::RectTransform>();
    if (!rt) rt = obj->addComponent<engine::RectTransform>();
    rt->setSizeDelta({0, 0});
    canvas = obj->addComponent<engine::Canvas>();
    canvas->pixelPerfect = false;
    canvas->overrideSorting = true;
    canvas->additionalShaderChannels = engine::kChannelNone;
    canvas->sortingOrder = _depth;
    auto ray = obj->addComponent<engine::GraphicRaycaster>();
    ray->blockingMask = engine::LayerMask::getMask({"UI"});
    // The mask is created before the content, so it becomes the earlier sibling and lies behind
    // it.
    if (showBlackMask() && AutoUpdateManager::getInstance()->isUpdateEnd == 1) {
        maskBg = UICreate::createUIAtlasImage(obj, "common_altas_1", "black_mask", 0, 0, 2048, 2048);
        maskBg->setName("maskBg");
        maskBg->setAlpha(maskBgAlpha);
        maskBg->clickScale = false;
        maskBg->addClickFuntion(UIEventListener::VoidDelegatData::bind<&Window::onMaskClick>(this));
    }
    content = UICreate::createGameObject(obj);
    rect = content->addComponent<engine::RectTransform>();
    rect->setSizeDelta({static_cast<float>(width), static_cast<float>(height)});
    content->setName("content");
    createComponents();
    updateShowPos();
}

void Window::createComponents() {
    if (_showBg) {
        std::shared_ptr<SimpleComponent> bg;
        if (bgPath.empty()) {
            winBg = UICreate::createUIAtlasImage(content.get(), bgAtlas, bgSprite, 0, 0, winWidth, winHeight);
            bg = winBg;
        } else {
            winImg = UICreate::createImage(content.get(), bgPath, 0, 0, 0, 0);
            winImg->setAnchor(1);
            bg = winImg;
        }
        bg->clickScale = false;
        bg->setClickSound("");
        bg->addClickFuntion(UIEventListener::VoidDelegatData::bind<&Window::onWinBgClick>(this));
    }
    if (_showClose) {
        // Placed from the centre: a 500 x 500 window gets the button at x 250 - 56 = 194 and y 250
        // - 47 = 203.
        btnClose = UICreate::createUIAtlasImage(content.get(), "common_altas_1", "ui_common_button_002_n",
                                                static_cast<float>(winWidth / 2 - 56),
                                                static_cast<float>(winHeight / 2 - 47), 0, 0);
        btnClose->resetSize();
        btnClose->addClickFuntion(UIEventListener::VoidDelegatData::bind<&Window::onClose>(this));
    }
}

void Window::updateShowPos() {
    const auto& g = GlobalVar::v();
    if (isFullSizeWin() && winImg) winImg->setLocation(0, _isFullSizeBg ? static_cast<float>(g.screenOffsetTopH) : 0, 0);
    // Half the difference of the offsets: top 60 and bottom 20 give 10 - 30 = -20, so the content
    // moves down, away from the larger top offset.
    const int32_t y = g.screenOffsetBottomH / 2 - g.screenOffsetTopH / 2;
    const float x = _bActive ? 0.0f : 2000.0f;
    if (rect) rect->setAnchoredPosition3D({x, static_cast<float>(y), 0});
    if (maskBg) maskBg->setLocation(x, 0, 0);
}

void Window::onScreenResize(const std::any&) {
    computeSize();
    updateShowPos();
    if (rect) rect->setSizeDelta({static_cast<float>(width), static_cast<float>(height)});
}

void Window::dispose() {
    if (_isDispose) return;
    // Read now, since the name belongs to the scene object, which is already given up when
    // WIN_DISPOSE is posted.
    const std::string name = winName();
    if (maskBg) maskBg->dispose();
    maskBg.reset();
    skinItems.clear();
    _bActive = false;
    winImg.reset();
    winBg.reset();
    titleSp.reset();
    titleText.reset();
    btnClose.reset();
    rect.reset();
    _data.reset();
    // Set before the object is destroyed, so a nested dispose or updateWindowDepth returns at
    // once.
    _isDispose = true;
    if (listensResize_) MsgUtil::removeEventListener("SCREEN_RESIZE", funcDelegate::bind<&Window::onScreenResize>(this));
    listensResize_ = false;
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&Window::onDelayUpdateDepth>(this));
    if (auto* obj = sceneObject()) {
        // Must run before destroy: pooled widgets below the window would otherwise be destroyed
        // with it instead of being reused.
        WindowMananger::returnToPool(&obj->transform());
        content.reset();
        engine::SceneObject::destroy(obj);
    }
    content.reset();
    MsgUtil::callFunc("WIN_DISPOSE", name);
}

// Covers an object destroyed without dispose. After dispose the flag is already false and nothing
// is removed twice.
void Window::onDestroy() {
    if (listensResize_) MsgUtil::removeEventListener("SCREEN_RESIZE", funcDelegate::bind<&Window::onScreenResize>(this));
    listensResize_ = false;
}
