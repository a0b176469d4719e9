#pragma once
// The text entry widget: a label showing the typed text and the platform's input field,
// with the text look forwarded to the label and an optional placeholder label, every typed
// character validated (a script validator, a length limit in UTF-16 units, a weighted limit
// counting wide characters twice, a Chinese-only switch and allowed ranges), and script
// callbacks on change and on end of editing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/InputField.h"
#include "ui/widgets/SimpleComponent.h"

class TextField;

/// An allowed inclusive range of typed characters.
struct TextInputValidateInfo {
    char16_t maxChar = 0;
    char16_t minChar = 0;
};

class TextInput : public SimpleComponent {
public:
    static constexpr const char* kPoolType = "TextInput";

    explicit TextInput(engine::SceneObject* parent);

    void buildShowItem() override;
    void dispose() override;
    void doWhenGetOutPool() override;
    void doWhenReturnPool() override;
    std::string getPoolType() override { return kPoolType; }
    /// The settings as built and every return to the pool leave them.
    void init();

    /// What the user typed (the field's text).
    std::string text() const;
    void setText(const std::string& value);
    void setLangValue(int32_t value);
    const std::string& fontName() const { return _fontName; }
    void setFontName(const std::string& v);
    int32_t fontStyle() const { return _fontStyle; }
    void setFontStyle(int32_t v);
    void setFontStyleValue(int32_t v);
    int32_t fontSize() const { return _fontSize; }
    void setFontSize(int32_t v);
    float lineSpacing() const { return _lineSpacing; }
    void setLineSpacing(float v);
    int32_t alignmentValue() const { return _alignmentValue; }
    int32_t alignment() const { return _alignment; }
    void setAlignment(int32_t v);
    void setAlignmentValue(int32_t v);
    int32_t horizontalOverflowValue() const { return _horizontalOverflowValue; }
    int32_t horizontalOverflow() const { return _horizontalOverflow; }
    void setHorizontalOverflow(int32_t v);
    void setHorizontalOverflowValue(int32_t v);
    int32_t verticalOverflowValue() const { return _verticalOverflowValue; }
    int32_t verticalOverflow() const { return _verticalOverflow; }
    void setVerticalOverflow(int32_t v);
    void setVerticalOverflowValue(int32_t v);

    void setColorStr(const std::string& s) override;
    void setColorValue(const engine::Color& c) override;
    float alpha() const override;
    void setAlphaValue(float a) override;
    void SetDimensions(int32_t w, int32_t h) override;
    int32_t width() override;
    int32_t height() override;

    int32_t contentTypeValue() const { return _contentTypeValue; }
    int32_t contentType() const { return _contentType; }
    void setContentType(int32_t v);
    void setContentTypeValue(int32_t v);
    int32_t lineTypeValue() const { return _lineTypeValue; }
    int32_t lineType() const { return _lineType; }
    void setLineType(int32_t v);
    void setLineTypeValue(int32_t v);
    int32_t inputTypeValue() const { return _inputTypeValue; }
    int32_t inputType() const { return _inputType; }
    void setInputType(int32_t v);
    void setInputTypeValue(int32_t v);
    void setCharacterValidation(int32_t v);
    void setCharacterValidationValue(int32_t v);
    void setKeyboardType(int32_t v);
    void setKeyboardTypeValue(int32_t v);
    void setCaretWidth(int32_t v);
    void setCaretColor(const engine::Color& c);
    void setCustomCaretColor(bool on);
    void setSelectionColor(const engine::Color& c);
    /// A decimal 0xAARRGGBB text; an empty text is ignored, an unreadable one logged.
    void setCaretColorStr(const std::string& s);
    void setSelectionColorStr(const std::string& s);
    bool inputMouseEnable() const;
    void setInputMouseEnable(bool on);

    TextField* textField() const { return _textField.get(); }
    engine::Graphic* placeholder() const { return _placeholder.get(); }
    void setPlaceholder(const std::shared_ptr<engine::Graphic>& g);
    TextField* placeholderTxt() const { return _placeholderTxt.get(); }
    std::string defaultText() const;
    void setDefaultText(const std::string& value);
    void setDefaultLangValue(int32_t value);

    void Select();
    void ForceLabelUpdate();
    void ActivateInputField();
    /// With `isByte` wide characters count 2; else UTF-16 units.
    int32_t getInputLenth(bool isByte) const;
    void onChange(const LuaRefPtr& table, const LuaRefPtr& fun);
    void onEndEdit(const LuaRefPtr& table, const LuaRefPtr& fun);
    void onValidateInput(const LuaRefPtr& table, const LuaRefPtr& fun);
    /// The field's validator; none installs the widget's own again.
    void setValidate(const engine::InputField::OnValidateInput& v);
    int32_t characterLimit() const { return _characterLimit; }
    void setCharacterLimit(int32_t v);
    int32_t strLenLimit() const { return _strLenLimit; }
    void setStrLenLimit(int32_t v);
    bool bCheckChinese() const { return _bCheckChinese; }
    void setBCheckChinese(bool on);
    void addValidateInfo(char16_t min, char16_t max);
    void addValidateInfo(const std::string& min, const std::string& max);
    const std::vector<TextInputValidateInfo>& validateInfos() const { return validateInfoList; }

    /// The widget's validator: the character to insert, or 0 to refuse it.
    int32_t onValidateEvent(std::string text, int32_t charIndex, int32_t addedChar);
    engine::InputField* input() const { return _input.get(); }

private:
    void installValidator();
    void onFieldChanged(const std::string& text);
    void onFieldEndEdit(const std::string& text);
    void releaseScripts();
    /// Applies `f` to the label and to the placeholder label when present.
    template <class F>
    void eachLabel(F f);

    LuaRefPtr _validateTab, _validateLuaFun;
    LuaRefPtr _changeTable, _changeLuaFun;
    LuaRefPtr _endEditTable, _endEditLuaFun;
    bool changeHooked_ = false, endEditHooked_ = false;
    std::shared_ptr<engine::Graphic> _placeholder;
    std::shared_ptr<TextField> _textField;
    std::shared_ptr<TextField> _placeholderTxt;
    std::shared_ptr<engine::InputField> _input;
    std::string _text;
    std::string _fontName;
    int32_t _fontStyle = 0;
    int32_t _fontSize = 20;
    float _lineSpacing = 0;
    int32_t _alignmentValue = 0, _alignment = 0;
    int32_t _horizontalOverflowValue = 0, _horizontalOverflow = 0;
    int32_t _verticalOverflowValue = 0, _verticalOverflow = 0;
    int32_t _characterLimit = 0;
    int32_t _strLenLimit = 0;
    bool _bCheckChinese = false;
    std::vector<TextInputValidateInfo> validateInfoList;
    int32_t _contentTypeValue = 0, _contentType = 0;
    int32_t _lineTypeValue = 0, _lineType = 0;
    int32_t _inputTypeValue = 0, _inputType = 0;
};
