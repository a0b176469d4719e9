/*
 * Watches for presses each frame and plays one reusable effect at the pressed point. update()
 * converts the screen position to local coordinates and passes them to onClickScreenEff, which
 * creates the effect or restarts it.
 */
#include "ui/windows/ClickEffectWindow.h"

#include "core/CommonUtil.h"
#include "core/GlobalVar.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/RectTransformUtility.h"
#include "engine/SceneObject.h"
#include "media/UIEffect.h"
#include "resources/ShaderMananger.h"
#include "ui/widgets/UICreate.h"
#include "ui/windows/MainWinDefine.h"

ClickEffectWindow::ClickEffectWindow() { _layer = MainWinDefine::MASK_LAYER; }

void ClickEffectWindow::buildShowItem() {
    Window::buildShowItem();
    if (auto ray = sceneObject()->getComponent<engine::GraphicRaycaster>()) ray->setEnabled(false);
}

void ClickEffectWindow::update() {
    if (_isDispose || !rect) return;
    // Only the frame in which a press begins counts, so holding does not replay the effect. A
    // press made before the shaders are ready is dropped, not kept for later.
    const bool pressed = engine::Input::getMouseButtonDown(0) ||
                         (engine::Input::touchCount() > 0 && engine::Input::getTouch(0).phase == engine::TouchPhase::Began);
    if (!pressed || ShaderMananger::getInstance()->initState() != 2) return;
    const engine::Vector3 p = CommonUtil::mousePosition();
    engine::Vector2 local;
    auto cam = GlobalVar::uiCamera();
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {p.x, p.y}, cam.get(), local)) return;
    onClickScreenEff(local.x, local.y);
}

void ClickEffectWindow::onClickScreenEff(float x, float y) {
    if (!content) return;
    if (!_clickEff) {
        _clickEff = UICreate::createUIEffect(content.get(), kEffectUrl, kEffectModel, 0, 0);
    } else {
        // Switching off and on restarts the effect, so a quick second tap cuts the first short.
        _clickEff->setEnable(false);
        _clickEff->setEnable(true);
    }
    _clickEff->setLocation(x, y);
}

void ClickEffectWindow::onClickEffDispose() {
    if (_clickEff) _clickEff->dispose();
    // With the pointer cleared, a repeated call does nothing and a later tap creates a new effect.
    _clickEff.reset();
}

void ClickEffectWindow::dispose() {
    if (_isDispose) return;
    onClickEffDispose();
    Window::dispose();
}
