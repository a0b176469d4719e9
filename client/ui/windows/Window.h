#pragma once
// The base of the native windows. The manager adds it to a fresh object under the UI
// container; on start it builds its own canvas, raycaster, optional black mask, the centred
// "content" child, an optional background and close button, then applies the data it was
// handed. Activation changes post "WINDOW_ACTIVE_STATE" and disposal "WIN_DISPOSE", both
// with the window name.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "ui/windows/IWindow.h"
#include "ui/windows/MainWinDefine.h"

namespace engine {
class Canvas;
class PointerEventData;
class RectTransform;
class SceneObject;
}  // namespace engine
class AtlasImage;
class TextField;
class TextureImage;
class UIBaseSkin;
class UIComponent;

class Window : public engine::Behaviour, public IWindow {
    ENGINE_COMPONENT(Window)
public:
    Window() = default;
    ~Window() override = default;

    // ---- IWindow ---------------------------------------------------------------------------
    std::string winName() override;
    void setWinName(const std::string& name) override;
    int32_t layer() override { return _layer; }
    bool processed() override { return _processed; }
    void setProcessed(bool v) override { _processed = v; }
    bool isStickTop() override { return _isStickTop; }
    bool isFullSizeWin() override { return _isFullSizeWin; }
    bool isFullPaving() override { return _isFullPaving; }
    bool isSingleShowWin() override { return _isSingleShowWin; }
    bool showBlackMask() override { return _showBlackMask; }
    bool active() override { return _bActive; }
    /// Acts on a change only: shows or hides the content and the mask, then posts
    /// "WINDOW_ACTIVE_STATE".
    void setActive(bool v) override;
    int32_t windowDepth() override { return _depth; }
    std::string openSound() override { return _openSound; }
    std::string closeSound() override { return _closeSound; }
    int32_t winSceneId() override { return _winSceneId; }
    int32_t childIndex() override { return _childIndex; }
    void setChildIndex(int32_t i) override { _childIndex = i; }
    bool bInitComplete() override { return _bInitComplete; }
    bool showWinBgComplete() override { return false; }
    /// Stores both values, moves the object to sibling `zIndex` and sets the canvas order;
    /// nothing once disposed.
    void updateWindowDepth(int32_t depth, int32_t zIndex) override;
    void setBlackMaskFun(bool value) override;
    void dispose() override;
    void clear(bool) override {}
    /// Stores the data and activates; once started also applies it (doShowData).
    void setShowData(const std::any& data) override;
    void initPreLoadRes() override {}

    // ---- Native window ---------------------------------------------------------------------
    void start() override;
    void onDestroy() override;
    void setOpenSound(const std::string& s) { _openSound = s; }
    void setCloseSound(const std::string& s) { _closeSound = s; }
    void setWinSceneId(int32_t id) { _winSceneId = id; }
    bool isStart() const { return _isStart; }
    bool isDisposed() const { return _isDispose; }
    /// Posts a close request for this window.
    void hide();
    /// The title as a sprite: the image is made once, then placed, given the sprite and its size.
    void initTitle(const std::string& atlas, const std::string& sprite, float x, float y);
    /// The title as a label in the title font and gradient: made once, then placed and sized
    /// to the text.
    void initTitle(const std::string& text, float x, float y);
    /// A fresh skinItems map, filled by the skin with its widgets under the window object.
    void buildFromSkin(UIBaseSkin& skin);

    float maskBgAlpha = 0.7f;
    std::string bgPath;
    std::string bgAtlas, bgSprite;
    int32_t winWidth = 500, winHeight = 500;
    std::shared_ptr<engine::Canvas> canvas;
    std::shared_ptr<engine::SceneObject> content;
    std::shared_ptr<engine::RectTransform> rect;
    std::shared_ptr<AtlasImage> maskBg;
    std::shared_ptr<TextureImage> winImg;
    std::shared_ptr<AtlasImage> winBg;
    std::shared_ptr<AtlasImage> titleSp;
    std::shared_ptr<TextField> titleText;
    std::shared_ptr<AtlasImage> btnClose;
    std::map<std::string, std::shared_ptr<UIComponent>> skinItems;
    std::any _data;
    int32_t screenOffsetH = 0;
    int32_t width = 0, height = 0;

protected:
    virtual void buildShowItem();
    virtual void createComponents();
    /// Refits to the virtual screen: size, offsets and the content's place.
    virtual void onScreenResize(const std::any& obj);
    virtual void refreshChildrenDepth();
    virtual void onMaskClick(engine::PointerEventData* e);
    virtual void onWinBgClick(engine::PointerEventData*) {}
    virtual void onClose(engine::PointerEventData* e);
    /// Marks the data applied; subclasses apply their data after calling it.
    virtual void doShowData(const std::any& data);
    virtual void onWinBgLoaded() {}
    /// Centres the content between the notch offsets; inactive windows move off screen.
    void updateShowPos();

    bool _isStart = false;
    bool _bInitComplete = false;
    int32_t _layer = MainWinDefine::NORMAL_WINDOW_LAYER;
    bool _processed = false;
    bool _isStickTop = false, _isFullSizeWin = false, _isFullPaving = false, _isSingleShowWin = false,
         _showBlackMask = false;
    bool _bActive = true;
    std::string _openSound, _closeSound;
    int32_t _winSceneId = 0;
    int32_t _depth = 0, _zIndex = 0;
    int32_t _childIndex = 0;
    bool _showBg = false;
    bool _isFullSizeBg = false;
    bool _showClose = false;
    bool _isClickClose = false;
    bool _isDispose = false;

private:
    void computeSize();
    void onDelayUpdateDepth(float);
    bool listensResize_ = false;
};
