/*
 * Shows a text label on top of the widget's handlers, with fonts, wrapping, gradients, an outline,
 * a gray look and clickable links. Setters store a value and pass it to the text component when
 * there is one; init runs them to bring a new or pooled label to its defaults. The material is
 * chosen in one place, checkOutLineAndGray, from the gray flag and the effect style. Link clicks
 * travel from the text component through onUrlClick to two handler lists of their own, which
 * checkListener counts when it decides on the relay.
 */
#include "ui/widgets/TextField.h"

#include <algorithm>
#include <cmath>

#include "core/CommonUtil.h"
#include "core/GlobalVar.h"
#include "engine/Debug.h"
#include "engine/Mathf.h"
#include "engine/SafeMath.h"
#include "engine/TextGenerator.h"
#include "resources/ShaderMananger.h"
#include "script/LanUtil.h"
#include "script/LuaUtil.h"
#include "ui/widgets/HandlerCalls.h"
#include "ui/widgets/MyUISettings.h"

using engine::FontStyle;
using engine::HorizontalWrapMode;
using engine::TextAnchor;
using engine::VerticalWrapMode;

TextField::TextField(engine::SceneObject* parent) : SimpleComponent(parent) {
    // A label does not scale when pressed. The base default and clearListener both set this to
    // true, so doWhenReturnPool has to set it to false again.
    clickScale = false;
    buildShowItem();
}

void TextField::buildShowItem() {
    UIComponent::buildShowItem();
    if (!content) return;
    content->setName("TextField");
    // Only the first call adds the text component and applies the defaults; a repeated call keeps
    // the label's current state.
    if (!text_) {
        text_ = content->addComponent<HyperlinkText>();
        // Both pointers share one object, so the base's colour, alpha, mouse and pool code acts on
        // this text.
        _component = text_;
        text_->raycastTarget = false;
        text_->setSupportRichText(_bSupportRichText);
        init();
    }
}

void TextField::init() {
    if (content) content->setName("TextField");
    setAnchor(UIUtils::A_Center);
    setPivot(UIUtils::Center);
    // Set before the font size, which may raise the height: size 20 needs 20 + 10 = 30, so the
    // default height of 30 just fits.
    SetDimensions(100, 30);
    setText("");
    setFontName(MyUISettings::defaultFontName);
    setFontStyle(0);
    setFontSize(20);
    setLineSpacing(1);
    setAlignment(0);
    setHorizontalOverflow(0);
    setVerticalOverflow(0);
    setBBestFit(false);
    setMaskable(true);
    setResizeTextMinSize(10);
    setResizeTextMaxSize(40);
    setColorValue(engine::Color::white());
    // The number is 0xFFFFFFFF, opaque white. It follows setColorValue, which drops the cached
    // text, so the label ends with both the colour and its text set.
    setColorStr("4294967295");
    setBApplyGradient(false);
    setGradientTop(std::nullopt);
    setGradientBottom(std::nullopt);
    setWordSpacing(0);
    setEffectStyle(0);
    setEffectColorStr(std::nullopt);
    updateState();
}

void TextField::updateState() {
    if (!text_) return;
    if (auto* rt = text_->rectTransform()) rt->setLocalScale({1, 1, 1});
    // setFontName returns early for an unchanged name, so a text component still without a font
    // gets it here.
    if (!text_->font()) text_->setFont(MyUISettings::instance()->getFontByName(_fontName));
}

void TextField::setText(const std::string& t) {
    if (t == _text) return;
    _text = t;
    if (text_) text_->setText(t);
}

void TextField::setFontName(const std::string& n) {
    // An empty name is replaced before the comparison, so asking for the default twice loads
    // nothing the second time.
    const std::string name = n.empty() ? std::string(MyUISettings::defaultFontName) : n;
    if (name == _fontName) return;
    _fontName = name;
    if (text_) text_->setFont(MyUISettings::instance()->getFontByName(name));
}

void TextField::setFontSize(int32_t s) {
    if (s != _fontSize) {
        _fontSize = s;
        if (text_) text_->setFontSize(s);
    }
    // Runs even for an unchanged size. Unless the text may overflow vertically, the box is raised
    // to the size plus 10 and never lowered: size 24 in a height of 30 gives 34. The saturated sum
    // cannot wrap to a negative height for a huge size.
    const int32_t room = engine::safe::addSaturated(s, int32_t{10});
    if (_verticalOverflowValue != 1 && height() < room) SetDimensions(width(), room);
}

void TextField::setLineSpacing(float v) {
    if (v == _lineSpacing) return;
    _lineSpacing = v;
    if (text_) text_->setLineSpacing(v);
}

void TextField::setFontStyle(int32_t v) {
    // Numbers outside the range are ignored and the old value stays, so the cast below gets only 0
    // to 3. Alignment (0 to 8) and the two overflow modes (0 or 1) are guarded likewise.
    if (v < 0 || v > 3) return;
    _fontStyleValue = v;
    if (text_) text_->setFontStyle(static_cast<FontStyle>(v));
}

void TextField::setAlignment(int32_t v) {
    if (v < 0 || v > 8) return;
    _alignmentValue = v;
    if (text_) text_->setAlignment(static_cast<TextAnchor>(v));
}

void TextField::setHorizontalOverflow(int32_t v) {
    if (v < 0 || v > 1) return;
    _horizontalOverflowValue = v;
    if (text_) text_->setHorizontalOverflow(static_cast<HorizontalWrapMode>(v));
}

void TextField::setVerticalOverflow(int32_t v) {
    if (v < 0 || v > 1) return;
    _verticalOverflowValue = v;
    if (text_) text_->setVerticalOverflow(static_cast<VerticalWrapMode>(v));
}

void TextField::setBBestFit(bool on) {
    _bBestFit = on;
    if (text_) text_->setResizeTextForBestFit(on);
}

void TextField::setResizeTextMinSize(int32_t v) {
    _resizeTextMinSize = v;
    if (text_) text_->setResizeTextMinSize(v);
}

void TextField::setResizeTextMaxSize(int32_t v) {
    _resizeTextMaxSize = v;
    if (text_) text_->setResizeTextMaxSize(v);
}

void TextField::setBSupportRichText(bool on) {
    _bSupportRichText = on;
    if (text_) text_->setSupportRichText(on);
}

void TextField::setBApplyGradient(bool on) {
    _bApplyGradient = on;
    if (text_) {
        text_->useGradientColor = on;
        // The switch is a plain field, so the mesh has to be marked for a rebuild; setWordSpacing
        // does this for the same reason.
        text_->setVerticesDirty();
    }
}

std::optional<engine::Color> TextField::colourOf(const std::optional<std::string>& s) {
    // No text or an empty one means white. An empty result stands only for text that cannot be
    // read, on which the gradient setters keep the colour shown before.
    if (!s || s->empty()) return engine::Color::white();
    try {
        return LuaUtil::transColor(*s);
    } catch (const std::exception& e) {
        engine::Debug::logError(std::string("TextField: colour text not used: ") + e.what());
        return std::nullopt;
    }
}

void TextField::setGradientTop(const std::optional<std::string>& s) {
    if (s == _gradientTop) return;
    _gradientTop = s;
    if (auto c = colourOf(s); c && text_) text_->setGradientTop(*c);
}

void TextField::setGradientBottom(const std::optional<std::string>& s) {
    if (s == _gradientBottom) return;
    _gradientBottom = s;
    if (auto c = colourOf(s); c && text_) text_->setGradientBottom(*c);
}

void TextField::setWordSpacing(float v) {
    if (v == _wordSpace) return;
    _wordSpace = v;
    if (text_) {
        text_->wordSpace = v;
        text_->setVerticesDirty();
    }
}

void TextField::setEffectStyle(int32_t v) {
    if (v == _effectStyle) return;
    _effectStyle = v;
    // The field keeps any number, but the text component is given only 0 to 2.
    if (text_ && v >= 0 && v <= 2) text_->effectStyle = static_cast<HyperlinkText::EffectStyle>(v);
    // setEffectColorStr skips an equal text, so the stored one is taken out and set again to reach
    // checkOutLineAndGray with the new style. The reset is needed because a moved-from optional
    // still holds a value.
    auto old = std::move(_effectColorStr);
    _effectColorStr.reset();
    if (old) setEffectColorStr(old);
}

void TextField::setEffectColorStr(const std::optional<std::string>& s) {
    if (s == _effectColorStr) return;
    _effectColorStr = s;
    if (!text_) return;
    // Black is set first and stays when there is no text or it cannot be read.
    text_->_shadowEffectColor = engine::Color::black();
    if (s && !s->empty()) {
        try {
            text_->_shadowEffectColor = LuaUtil::transColor(*s);
        } catch (const std::exception& e) {
            engine::Debug::logError(std::string("TextField: effect colour is no colour number, black used: ") +
                                    e.what());
        }
    }
    checkOutLineAndGray();
}

void TextField::setEffectDistance(float x, float y) {
    if (!text_) return;
    text_->setEffectDistance({x, y});
    // The outline width comes from the distance, so it has to be worked out again.
    checkOutLineAndGray();
}

namespace {
// A measured size as whole units: the nearest integer, halves to the even one, kept in range.
int32_t wholeUnits(float v) { return engine::Mathf::roundToInt(engine::safe::clampOr(v, 0.0f, 1.0e6f, 0.0f)); }
}  // namespace

void TextField::resetSize() {
    if (!text_) return;
    // Only an axis that may overflow is fitted to the text. With horizontal overflow alone, a
    // preferred width of 84.4 and a height of 30 give 84 by 30; an empty text gives a width of 0.
    const bool h = _horizontalOverflowValue == 1, v = _verticalOverflowValue == 1;
    if (!h && !v) return;
    int32_t w = width(), hh = height();
    if (h) {
        w = _text.empty() ? 0 : wholeUnits(text_->preferredWidth());
        _preferredWidth = w;
    }
    if (v) {
        hh = _text.empty() ? 0 : wholeUnits(text_->preferredHeight());
        _preferredHeight = hh;
    }
    SetDimensions(w, hh);
}

void TextField::resetPreferredSize() {
    if (!text_) return;
    // Measures both axes whatever the overflow modes are, and leaves the label's size as it is.
    _preferredWidth = wholeUnits(text_->preferredWidth());
    _preferredHeight = wholeUnits(text_->preferredHeight());
}

float TextField::GetFontlen(const std::string& str) {
    if (!text_) return 0;
    engine::RectTransform* rt = text_->rectTransform();
    const engine::Vector2 size = rt ? rt->rect().size() : engine::Vector2{};
    engine::TextGenerator gen;
    // Dividing by the pixels per unit turns the generator's result into the label's units, and the
    // return caps it at the label's width. At 2 pixels per unit and a width of 100, a result of
    // 150 gives 75 and one of 240 gives 120, returned as 100.
    const float len = gen.getPreferredWidth(str, text_->generationSettings(size)) / text_->pixelsPerUnit();
    return len >= static_cast<float>(width()) ? static_cast<float>(width()) : len;
}

engine::Vector2 TextField::sizeDelta() {
    if (auto* rt = rectTf()) return rt->sizeDelta();
    return {static_cast<float>(_w), static_cast<float>(_h)};
}

void TextField::setLangValue(int32_t value) { setText(LanUtil::getValue(value)); }

void TextField::setTextShowIndex(int32_t idx) {
    if (text_) text_->setTextShowIndex(idx);
}

std::optional<std::string> TextField::getUrlByMousePos() {
    if (!text_) return std::nullopt;
    // Uses the mouse position at the time of the call, not that of a pointer event.
    const engine::Vector2 p{CommonUtil::mousePositionX(), CommonUtil::mousePositionY()};
    auto cam = GlobalVar::uiCamera();
    auto url = text_->getHrefStr(p, cam.get());
    // An empty link is reported as none, so callers have one case to test.
    if (url && url->empty()) return std::nullopt;
    return url;
}

void TextField::setGray(bool bGray) {
    if (isGray == bGray) return;
    isGray = bGray;
    if (text_) text_->setGray(bGray);
    // Unlike the base, which sets a null material when gray ends, this lets an outlined label get
    // its outline material back.
    checkOutLineAndGray();
}

void TextField::checkOutLineAndGray() {
    if (!text_) return;
    auto* shaders = ShaderMananger::getInstance();
    // Gray wins over the outline: the outline component is disabled here and comes back through
    // the branch below once gray ends.
    if (isGray) {
        text_->setMaterial(shaders->uiGrayMat());
        if (outlineEx && outlineEx->enabled()) outlineEx->setEnabled(false);
        return;
    }
    if (_effectStyle == 2) {
        // The component is added on first use and afterwards only switched on and off. Switched on
        // again, it has its channels updated as well.
        if (!outlineEx) {
            outlineEx = content->addComponent<OutlineEx>();
        } else if (!outlineEx->enabled()) {
            outlineEx->setEnabled(true);
            outlineEx->updateChannels();
        }
        // The width is taken from the horizontal distance alone, without its sign and rounded up:
        // -1.5 gives 2.
        outlineEx->setOutlineColorValue(text_->_shadowEffectColor);
        // The distance is clamped to -300..300, so the width always fits.
        outlineEx->setOutlineWidthValue(engine::safe::ceilClamped<int32_t>(std::fabs(text_->shadowEffectDistanceX())));
        auto mat = shaders->outlineMat();
        // The material is replaced, and the alpha updated with it, only when it differs from the
        // current one.
        if (text_->material() != mat) {
            text_->setMaterial(mat);
            outlineEx->UpdateAlpha();
        }
        return;
    }
    // Any other style draws without a special material, so what gray or the outline left behind is
    // taken off.
    text_->setMaterial(nullptr);
    if (outlineEx && outlineEx->enabled()) outlineEx->setEnabled(false);
}

void TextField::addUrlClickFuntion(const LuaRefPtr& table, const LuaRefPtr& fun) {
    if (!text_) return;
    // A pair already listed changes nothing, so the relay need not be looked at.
    if (!addScript(urlClickLuaList, table, fun)) return;
    checkListener(false);
}

void TextField::addUrlClickFuntion(const TextFieldUrlClickFun& handler) {
    if (!text_) return;
    bool listed = false;
    for (auto& h : urlClickCList) listed = listed || h == handler;
    if (!listed) urlClickCList.push_back(handler);
    checkListener(false);
}

void TextField::removeUrlClickFuntion(const LuaRefPtr& table, const LuaRefPtr& fun) {
    // While other link scripts remain, the relay's state cannot change, so it is checked only when
    // the last one goes.
    if (removeScript(urlClickLuaList, table, fun) && urlClickLuaList.empty()) checkListener(false);
}

void TextField::removeUrlClickFuntion(const TextFieldUrlClickFun& handler) {
    for (auto it = urlClickCList.begin(); it != urlClickCList.end(); ++it)
        if (*it == handler) {
            urlClickCList.erase(it);
            break;
        }
    if (urlClickCList.empty()) checkListener(false);
}

void TextField::onUrlClick(const std::string& url) {
    if (url.empty()) return;
    // Keeps the label alive if a link handler drops the last other reference to it.
    auto keep = weak_from_this().lock();
    HandlerCalls::callNatives("link click handler", urlClickCList, url);
    HandlerCalls::callScripts("link click handler", urlClickLuaList, std::any(url));
}

void TextField::checkListener(bool bForce) {
    if (!text_) return;
    if (text_->raycastTarget != _mouseEnable) text_->raycastTarget = _mouseEnable;
    const bool links = !urlClickCList.empty() || !urlClickLuaList.empty();
    // Press-down handlers alone do not attach a label's relay.
    const bool any = !list.empty() || !luaList.empty() || !mouseUpList.empty() || !mouseUpLuaList.empty() || links;
    // Switching off also clears the link callback, so the text component no longer calls into this
    // label.
    if (!_mouseEnable || !(bForce || any)) {
        text_->onHrefClick = {};
        if (listener) listener->setEnabled(false);
        return;
    }
    attachRelay();
    // Bound only while link handlers exist; with click or release handlers alone the callback
    // stays empty.
    text_->onHrefClick =
        links ? HyperlinkText::VoidOnHrefClick::bind<&TextField::onUrlClick>(this) : HyperlinkText::VoidOnHrefClick{};
}

void TextField::onPress(engine::PointerEventData* e, bool state) {
    // On a release the text component gets the event first, before the base runs the click and
    // release handlers.
    if (!state && text_) text_->OnPointerClick(e);
    SimpleComponent::onPress(e, state);
}

void TextField::clearListener() {
    // The link lists go first, because the base ends in checkListener, which counts them: emptied
    // later, they would keep the relay on.
    urlClickCList.clear();
    LuaCallBack::returnObjects(&urlClickLuaList);
    SimpleComponent::clearListener();
}

void TextField::doWhenReturnPool() {
    if (_isReturnToPool) return;
    SimpleComponent::doWhenReturnPool();
    // Runs after the base reset, so the label's own defaults, colour text included, are what
    // remains. Rich text is not part of init and is therefore reset separately.
    init();
    _bSupportRichText = true;
    if (text_) text_->setSupportRichText(true);
    if (outlineEx) outlineEx->setEnabled(false);
    if (text_) text_->clean();
    clickScale = false;
}

void TextField::dispose() {
    if (isDispose) return;
    auto keep = weak_from_this().lock();
    _text.clear();
    _fontName.clear();
    // The base still holds the same object as its graphic and destroys it, so only this pointer is
    // given up here. With it empty, the checkListener call made during the base's dispose returns
    // at once.
    if (text_) text_->dispose();
    if (outlineEx) {
        engine::SceneObject::destroy(outlineEx.get());
        outlineEx.reset();
    }
    text_.reset();
    SimpleComponent::dispose();
}
