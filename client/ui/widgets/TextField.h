#pragma once
// The label widget: a simple component whose graphic is a HyperlinkText. It keeps every text
// setting, passes each to the graphic, picks the material for gray mode and the outline
// effect, and relays clicks on links to native and script handlers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "ui/widgets/HyperlinkText.h"
#include "ui/widgets/OutlineEx.h"
#include "ui/widgets/SimpleComponent.h"

class TextField : public SimpleComponent {
public:
    using TextFieldUrlClickFun = engine::Delegate<void(const std::string&)>;
    static constexpr const char* kPoolType = "TextField";

    explicit TextField(engine::SceneObject* parent);

    void buildShowItem() override;
    void dispose() override;
    std::string getPoolType() override { return kPoolType; }
    void doWhenReturnPool() override;
    void setGray(bool bGray) override;
    void checkListener(bool bForce) override;
    void onPress(engine::PointerEventData* e, bool state) override;
    void clearListener() override;
    virtual void setEffectColorStr(const std::optional<std::string>& s);

    /// The settings as build and every return to the pool leave them.
    void init();
    void updateState();

    const std::string& text() const { return _text; }
    void setText(const std::string& t);
    const std::string& fontName() const { return _fontName; }
    void setFontName(const std::string& n);
    int32_t fontSize() const { return _fontSize; }
    void setFontSize(int32_t s);
    /// The graphic's line spacing, else the stored one.
    float lineSpacing() const { return text_ ? text_->lineSpacing() : _lineSpacing; }
    void setLineSpacing(float v);
    int32_t fontStyleValue() const { return _fontStyleValue; }
    int32_t fontStyle() const { return _fontStyleValue; }
    void setFontStyle(int32_t v);
    int32_t alignmentValue() const { return _alignmentValue; }
    int32_t alignment() const { return _alignmentValue; }
    void setAlignment(int32_t v);
    int32_t horizontalOverflow() const { return _horizontalOverflowValue; }
    void setHorizontalOverflow(int32_t v);
    int32_t verticalOverflow() const { return _verticalOverflowValue; }
    void setVerticalOverflow(int32_t v);
    bool bBestFit() const { return _bBestFit; }
    void setBBestFit(bool on);
    int32_t resizeTextMinSize() const { return _resizeTextMinSize; }
    void setResizeTextMinSize(int32_t v);
    int32_t resizeTextMaxSize() const { return _resizeTextMaxSize; }
    void setResizeTextMaxSize(int32_t v);
    bool bSupportRichText() const { return _bSupportRichText; }
    void setBSupportRichText(bool on);
    bool bApplyGradient() const { return _bApplyGradient; }
    void setBApplyGradient(bool on);
    const std::optional<std::string>& gradientTop() const { return _gradientTop; }
    void setGradientTop(const std::optional<std::string>& s);
    const std::optional<std::string>& gradientBottom() const { return _gradientBottom; }
    void setGradientBottom(const std::optional<std::string>& s);
    /// The graphic's letter spacing, else the stored one.
    float wordSpacing() const { return text_ ? text_->wordSpace : _wordSpace; }
    void setWordSpacing(float v);
    int32_t effectStyle() const { return _effectStyle; }
    void setEffectStyle(int32_t v);
    const std::optional<std::string>& effectColorStr() const { return _effectColorStr; }
    void setEffectDistance(float x, float y);
    /// Sizes an overflowing label to its preferred width and/or height (0 for no text).
    void resetSize();
    /// Measures the preferred size without resizing.
    void resetPreferredSize();
    int32_t preferredWidth() const { return _preferredWidth; }
    int32_t preferredHeight() const { return _preferredHeight; }
    /// The width `str` takes in this label, at most the label's width.
    float GetFontlen(const std::string& str);
    engine::Vector2 sizeDelta();
    int32_t lineCount() const { return text_ ? text_->lineCount() : 1; }
    int32_t showTextLen() const { return text_ ? text_->showTextLen() : 0; }
    /// Sets the text to the language text of the id.
    void setLangValue(int32_t value);
    /// The typing cut-off: -1 shows all, n the first n characters.
    int32_t textShowIndex() const { return text_ ? text_->textShowIndex() : -1; }
    void setTextShowIndex(int32_t idx);
    /// The url of the link under the pointer through the interface camera, or nothing.
    std::optional<std::string> getUrlByMousePos();

    void addUrlClickFuntion(const LuaRefPtr& table, const LuaRefPtr& fun);
    void addUrlClickFuntion(const TextFieldUrlClickFun& handler);
    void removeUrlClickFuntion(const LuaRefPtr& table, const LuaRefPtr& fun);
    void removeUrlClickFuntion(const TextFieldUrlClickFun& handler);
    /// Native link handlers with the url, then script ones as fun(table, url).
    void onUrlClick(const std::string& url);

    HyperlinkText* graphic() const { return text_.get(); }
    OutlineEx* outline() const { return outlineEx.get(); }

    bool dispathUIClickEvent = true;

private:
    void checkOutLineAndGray();
    /// The colour of a text: white when empty or missing; a text that does not parse is
    /// logged and gives nothing.
    static std::optional<engine::Color> colourOf(const std::optional<std::string>& s);

    std::shared_ptr<HyperlinkText> text_;
    std::vector<TextFieldUrlClickFun> urlClickCList;
    ScriptList urlClickLuaList;
    std::string _text;
    std::string _fontName = "yahei_font";
    int32_t _fontStyleValue = 0;
    int32_t _fontSize = 14;
    float _lineSpacing = 1;
    bool _bSupportRichText = true;
    int32_t _alignmentValue = 0;
    int32_t _horizontalOverflowValue = 0;
    int32_t _verticalOverflowValue = 0;
    bool _bBestFit = false;
    int32_t _resizeTextMinSize = 10;
    int32_t _resizeTextMaxSize = 40;
    bool _bApplyGradient = false;
    std::optional<std::string> _gradientTop, _gradientBottom;
    float _wordSpace = 0;
    int32_t _effectStyle = 0;
    std::optional<std::string> _effectColorStr;
    int32_t _preferredHeight = 0, _preferredWidth = 0;
    std::shared_ptr<OutlineEx> outlineEx;
};
