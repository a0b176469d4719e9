/*
 * Shows a clip's text in a label and types it out as the clip plays. buildShowItem prepares the
 * label and splits the text into tokens, ProcessFrame shows a prefix chosen from the clip's local
 * time, and pausing or the skip callback puts the whole text in. The label is held twice, as
 * widget_ for the shared base steps and as textField for the text calls.
 */
#include "media/TextBehaviour.h"

#include <cmath>

#include "engine/SafeMath.h"
#include "media/TimeLineData.h"
#include "media/TimeLineUtil.h"
#include "script/LuaUtil.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/UICreate.h"

namespace {
constexpr int32_t kUpperLeft = 0;
constexpr int32_t kWrap = 0;
constexpr int32_t kOverflow = 1;
}  // namespace

void TextBehaviour::buildShowItem() {
    // The base runs first because bindWidget needs the track and clip names it finds.
    SimpleBehaviour::buildShowItem();
    TimeLineData::getInstance()->setTextContent(textType, showContent);
    auto* util = TimeLineUtil::getInstance();
    widget_ = bindWidget([util]() -> std::shared_ptr<SimpleComponent> {
        return UICreate::createLabel(util->content().get(), "label", 0, 0, 100, 31, 20);
    });
    textField = std::dynamic_pointer_cast<TextField>(widget_);
    if (!textField) return;
    if (showContent.empty()) {
        if (bRole) textField->setText(util->roleNmae);
        return;
    }
    if (bTween) {
        contentArr = TimeLineUtil::genRichTxtStr(showContent);
        idx = 0;
        totalLength = static_cast<int32_t>(contentArr.size());
        // SkipTimeLine calls this, so a skipped line appears in full.
        util->dialogueCallBackFunc = TimeLineUtil::Callback::bind<&TextBehaviour::showAll>(this);
    } else {
        textField->setText(showContent);
    }
    textField->setFontSize(fontSize);
    textField->setFontName(fontType == 2 ? "fangzheng_font" : fontType == 1 ? "huakang_font" : "yahei_font");
    textField->setAnchorValue(anchorValue);
    textField->setPivotValue(pivotValue);
    textField->setLocation(location.x, location.y, location.z);
    textField->setLineSpacing(lineSpacing);
    textField->setAlignment(kUpperLeft);
    textField->setHorizontalOverflow(kWrap);
    textField->setVerticalOverflow(kOverflow);
    auto c = LuaUtil::colorHx16toRGB(color);
    c.a = 1;
    textField->setColorValue(c);
    textField->setSiblingIndex(siblingIndex);
    // The size is applied when the width is at least 1 and the height above 0; otherwise the label
    // keeps its own.
    if (width() >= 1 && height() > 0) textField->SetDimensions(width(), height());
}

void TextBehaviour::ProcessFrame(const engine::FrameData& info) {
    showWhenHidden(widget_);
    if (!textField || !bTween || !(info.weight > 0)) return;
    // Tested before it becomes an int: a huge speed (or an infinite one at time 0, which gives
    // no number at all) shows no prefix and leaves the text as it is.
    const double n = std::ceil(info.localTime * static_cast<double>(speed));
    if (n != n) return;
    idx = engine::safe::toIntClamped<int32_t>(n);
    // At speed 10, a local time of 0.25 s gives ceil(2.5) = 3 tokens. Past the last token the text
    // is left as it is.
    if (idx > totalLength || idx < 0) return;
    // The prefix is rebuilt from the first token, so a time set backwards shortens the text.
    std::string shown;
    for (int32_t i = 0; i < idx; ++i) shown += contentArr[static_cast<size_t>(i)];
    textField->setText(shown);
}

void TextBehaviour::OnBehaviourPause(const engine::FrameData&) {
    if (textField && !showContent.empty()) textField->setText(showContent);
}

void TextBehaviour::showAll() {
    if (textField) textField->setText(showContent);
}

void TextBehaviour::OnPlayableDestroy() {
    destroyCommon();
    textField.reset();
    destroyOwn(widget_);
}
