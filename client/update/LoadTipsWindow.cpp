/*
 * Shows one message with one button. buildShowItem() creates the widgets with empty texts, and
 * doShowData() fills them from a TipsData record, which it can do only once the widgets exist. A
 * click runs the record's callback and then hides the window; dispose() cleans the record.
 */
#include "update/LoadTipsWindow.h"

#include "script/LangDefine.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/UICreate.h"
#include "ui/widgets/UIUtils.h"
#include "ui/windows/MainWinDefine.h"
#include "ui/windows/TipsData.h"

namespace {
constexpr int32_t kTextCentre = 4;  // middle centre
constexpr int32_t kTextLeft = 3;    // middle left
constexpr int32_t kWrap = 0, kOverflow = 1;
}  // namespace

LoadTipsWindow::LoadTipsWindow() {
    _layer = MainWinDefine::MAX_TOP_LAYER;
    _showBlackMask = true;
    _showBg = true;
    bgAtlas = "autoUpdate";
    bgSprite = "a_xui_common_window_003";
    winWidth = 684;
    winHeight = 408;
}

void LoadTipsWindow::buildShowItem() {
    Window::buildShowItem();
    auto* box = content.get();
    initTitle(LangDefine::getValue(18).value_or(""), 0, 152);
    auto left = UICreate::createUIAtlasImage(box, "autoUpdate", "a_xui_common_line_003", -105, 152, 0, 0);
    // Both lines pivot on their left edge; the negative scale flips this one so that it runs
    // outwards from x = -105, mirroring the one at 105.
    left->setPivot(UIUtils::Left);
    left->setScale(-1, 1);
    auto right = UICreate::createUIAtlasImage(box, "autoUpdate", "a_xui_common_line_003", 105, 152, 0, 0);
    right->setPivot(UIUtils::Left);
    skinItems["line_l"] = left;
    skinItems["line_r"] = right;

    contentTxt = UICreate::createLabel(box, "", 0, 8.5f, kTextW, kTextH, 27);
    contentTxt->setPivot(UIUtils::Center);
    contentTxt->setAlignment(kTextCentre);
    contentTxt->setHorizontalOverflow(kOverflow);
    contentTxt->setVerticalOverflow(kOverflow);
    contentTxt->setColorStr("4285687651");

    sureBtn = UICreate::createButton(box, "", 0, -143, 220, 67);
    sureBtn->setStyle(1);
    sureBtn->addClickFuntion(Button::VoidDelegatData::bind<&LoadTipsWindow::onSureClick>(this));
}

void LoadTipsWindow::doShowData(const std::any& val) {
    Window::doShowData(val);
    // The pointer form of any_cast gives null for a value of another type instead of throwing.
    const auto* rec = std::any_cast<std::shared_ptr<TipsData>>(&val);
    if (!rec || !*rec || !contentTxt) return;
    tips_ = *rec;
    contentTxt->setText(tips_->des.value_or(""));
    contentTxt->resetSize();
    // A message 600 wide becomes left aligned and wraps in the 580 x 100 box; one of 580 or less
    // stays centred.
    if (contentTxt->width() > kTextW) {
        contentTxt->setAlignment(kTextLeft);
        contentTxt->setHorizontalOverflow(kWrap);
        contentTxt->SetDimensions(kTextW, kTextH);
    }
    sureBtn->setLabel(tips_->subName.get());
}

void LoadTipsWindow::onSureClick(engine::PointerEventData*) {
    if (_isDispose) return;
    // The local copy keeps the record alive through the callback, even if that disposes the window
    // and so resets tips_.
    auto keep = tips_;
    if (keep && keep->onSubClick) keep->onSubClick(keep);
    hide();
}

void LoadTipsWindow::dispose() {
    if (_isDispose) return;
    Window::dispose();
    contentTxt.reset();
    sureBtn.reset();
    if (tips_) tips_->clean();
    tips_.reset();
}
