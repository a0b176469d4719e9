/*
 * Shows a message with up to two buttons and reports the answer through the actions in a shared
 * TipsData. The widgets are built once and refilled by doShowData for each request, so every
 * request has to undo the layout left by the one before. The latest record is kept, as the click
 * handlers take their action from it before hiding the window.
 */
#include "ui/windows/TipsWindow.h"

#include "script/LanUtil.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/UICreate.h"
#include "ui/widgets/UIUtils.h"
#include "ui/windows/MainWinDefine.h"
#include "ui/windows/WindowMananger.h"

namespace {
constexpr int32_t kMaxTextWidth = 580;
constexpr int32_t kMiddleLeft = 3;
constexpr int32_t kMiddleCentre = 4;
constexpr int32_t kWrap = 0;
constexpr int32_t kOverflow = 1;
}  // namespace

TipsWindow::TipsWindow() {
    _layer = MainWinDefine::TIPS_WINDOW_LAYER;
    _showBlackMask = true;
    _showBg = true;
    bgAtlas = "common_altas_1";
    bgSprite = "xui_common_window_003";
    winWidth = 684;
    winHeight = 408;
    _showClose = false;
    _isClickClose = false;
}

void TipsWindow::buildShowItem() {
    Window::buildShowItem();
    initTitle(LanUtil::getValue(100000), 0, 152);
    auto* c = content.get();
    auto left = UICreate::createUIAtlasImage(c, "common_altas_1", "xui_common_line_003", -62, 152, 0, 0);
    left->setPivot(UIUtils::Left);
    // The negative scale mirrors the line about its left pivot, so it runs left from -62 while its
    // twin runs right from 62, leaving a gap of 124 units for the title.
    left->setScale(-1, 1, 1);
    auto right = UICreate::createUIAtlasImage(c, "common_altas_1", "xui_common_line_003", 62, 152, 0, 0);
    right->setPivot(UIUtils::Left);
    contentTxt = UICreate::createLabel(c, "", 0, 8.5f, kMaxTextWidth, 100, 27);
    contentTxt->setPivot(UIUtils::Center);
    contentTxt->setAlignment(kMiddleCentre);
    contentTxt->setHorizontalOverflow(kOverflow);
    contentTxt->setVerticalOverflow(kOverflow);
    contentTxt->setColorStr("4285687651");
    sureBtn = UICreate::createButton(c, "", 174, -143, 220, 67);
    sureBtn->setStyle(1);
    sureBtn->addClickFuntion(UIEventListener::VoidDelegatData::bind<&TipsWindow::onSubClick>(this));
    cancelBtn = UICreate::createButton(c, "", -174, -143, 220, 67);
    cancelBtn->setStyle(3);
    cancelBtn->addClickFuntion(UIEventListener::VoidDelegatData::bind<&TipsWindow::OnCancelClick>(this));
}

void TipsWindow::doShowData(const std::any& data) {
    Window::doShowData(data);
    const auto* r = std::any_cast<std::shared_ptr<TipsData>>(&data);
    if (!r || !*r) return;
    record = *r;
    if (contentTxt) {
        // The text is first measured unwrapped and centred, which also resets what a long earlier
        // message left behind. A width of 700 exceeds 580, so that text is wrapped and
        // left-aligned; one of 400 stays centred on its line.
        contentTxt->setAlignment(kMiddleCentre);
        contentTxt->setHorizontalOverflow(kOverflow);
        contentTxt->setText(record->des.value_or(""));
        contentTxt->resetSize();
        if (contentTxt->width() > kMaxTextWidth) {
            contentTxt->setAlignment(kMiddleLeft);
            contentTxt->setHorizontalOverflow(kWrap);
            contentTxt->SetDimensions(kMaxTextWidth, 100);
        }
    }
    // The window takes the layer of the request and keeps it afterwards, so sorting is needed only
    // when the value differs from the last one.
    if (record->layer != _layer) {
        _layer = record->layer;
        WindowMananger::getInstance()->resortLayer(winName());
    }
    if (!sureBtn || !cancelBtn) return;
    if (record->type == 1) {
        // Positions are set again here because a request of type 2 moves the OK button to the
        // middle.
        sureBtn->setLocation(174, -143);
        cancelBtn->setLocation(-174, -143);
        sureBtn->setEnable(true);
        cancelBtn->setEnable(true);
        sureBtn->setLabel(record->subName.get());
        cancelBtn->setLabel(record->cancelName.get());
    } else if (record->type == 2) {
        sureBtn->setLocation(0, -135);
        sureBtn->setEnable(true);
        cancelBtn->setEnable(false);
        sureBtn->setLabel(record->subName.get());
    } else {
        // Closed by code only.
        sureBtn->setEnable(false);
        cancelBtn->setEnable(false);
    }
}

void TipsWindow::onSubClick(engine::PointerEventData*) {
    // The local copy keeps the record alive during the action, even if the action replaces or
    // resets the member. The action receives the record itself and can read the caller's data from
    // it.
    const auto r = record;
    if (r && r->onSubClick) r->onSubClick(r);
    hide();
}

// Cancelling and closing share one path, so either one runs onCancelClick.
void TipsWindow::OnCancelClick(engine::PointerEventData*) { onClose(nullptr); }

void TipsWindow::onClose(engine::PointerEventData*) {
    const auto r = record;
    if (r && r->onCancelClick) r->onCancelClick(r);
    hide();
}

void TipsWindow::dispose() {
    contentTxt.reset();
    sureBtn.reset();
    cancelBtn.reset();
    // Gives up only this window's share of the record; it lives on while someone else holds it.
    record.reset();
    Window::dispose();
}
