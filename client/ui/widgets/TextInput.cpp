/*
 * Implements a text entry box by joining an engine input field to a label that draws its text,
 * with a second label for the hint shown as placeholder. Setters store a value, push it to the
 * labels that exist and often to the engine field, so a hint label made later can be filled from
 * the stored values. Typed characters pass through one validator slot, held either by a native
 * delegate or by the built-in check, which asks the script first and then applies the limits and
 * character ranges. Returning to the pool resets settings, signals and script references for the
 * next user.
 */
#include "ui/widgets/TextInput.h"

#include "core/LogManager.h"
#include "core/Utf16.h"
#include "engine/Text.h"
#include "luabind/LuaValueRef.h"
#include "media/ChatUtil.h"
#include "script/LanUtil.h"
#include "script/LuaUtil.h"
#include "ui/widgets/HandlerCalls.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/UICreate.h"

namespace {
// Releases the script reference explicitly before dropping the pointer. An empty pointer is
// accepted and the holder ends up empty, so calling this twice does nothing more.
void release(SimpleComponent::LuaRefPtr& r) {
    if (r) r->release();
    r.reset();
}

// Both halves must match: the same function registered with another table counts as a new handler.
bool samePair(const SimpleComponent::LuaRefPtr& t1, const SimpleComponent::LuaRefPtr& f1,
              const SimpleComponent::LuaRefPtr& t2, const SimpleComponent::LuaRefPtr& f2) {
    return luabind::refEquals(t1, t2) && luabind::refEquals(f1, f2);
}

// Both ends are included: with 0 and 2, the values 0, 1 and 2 pass while -1 and 3 fail.
bool inRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
}  // namespace

// During construction the virtual call runs this class's own version. The parts must be built
// first, because init applies its defaults to them.
TextInput::TextInput(engine::SceneObject* parent) : SimpleComponent(parent) {
    buildShowItem();
    init();
}

// Creates only what is missing, so a repeated call keeps the existing label and field. Without a
// content object nothing is built, which is why the other methods test both pointers before use.
void TextInput::buildShowItem() {
    UIComponent::buildShowItem();
    if (!content) return;
    if (!_textField) {
        _textField = UICreate::createLabel(content.get(), "", 0, 0, 100, 31, 20);
        _textField->setIsPool(false);
    }
    if (!_input) {
        _input = content->addComponent<engine::InputField>();
        // The field shares ownership of the label's graphic and writes into it directly. dispose
        // therefore has to detach it before the label goes.
        if (auto* g = _textField->graphic())
            _input->setTextComponent(std::static_pointer_cast<engine::Text>(g->shared_from_this()));
    }
}

// Runs the function on the labels that exist. The hint label appears only once setDefaultText has
// made one, so before that a setting reaches the main label alone.
template <class F>
void TextInput::eachLabel(F f) {
    if (_textField) f(*_textField);
    if (_placeholderTxt) f(*_placeholderTxt);
}

void TextInput::init() {
    if (content) content->setName("TextInput");
    if (_textField) {
        _textField->setBSupportRichText(true);
        if (auto* g = _textField->graphic()) g->raycastTarget = true;
    }
    if (_input) {
        _input->setEnabled(true);
        _input->keyboardType = 0;
        _input->shouldHideMobileInput = false;
        _input->onValidateInput = nullptr;
        // The signals are emptied before the text is reset below, so blanking the field cannot
        // call the previous user's script handlers.
        _input->onValueChanged.clear();
        _input->onEndEdit.clear();
    }
    // These flags must fall together with the cleared signals. If one stayed true, onChange or
    // onEndEdit would store a new handler but never connect it to the field.
    changeHooked_ = endEditHooked_ = false;
    validateInfoList.clear();
    setText("");
    setCharacterLimit(0);
    if (_bCheckChinese) {
        _bCheckChinese = false;
        installValidator();
    }
    setAnchorValue(UIUtils::Center);
    setPivot(UIUtils::Center);
    // The setters from here on push their value even when it equals the stored one, so the labels
    // and the field are brought back in line with the defaults.
    SetDimensions(100, 30);
    setFontStyle(0);
    setFontSize(20);
    setAlignment(0);
    setHorizontalOverflow(0);
    setVerticalOverflow(0);
    setContentType(0);
    setLineType(0);
    setInputType(0);
}

void TextInput::doWhenGetOutPool() {
    SimpleComponent::doWhenGetOutPool();
    if (_input) _input->setEnabled(true);
    setColorStr("4294967295");
    setColorValue(engine::Color::white());
    setCaretColor(engine::Color::white());
    // This has to follow setCaretColor, which switches the custom caret colour on as a side
    // effect.
    setCustomCaretColor(false);
    setSelectionColor(engine::Color::white());
}

// The hint label is disposed rather than kept, so the next user starts without one. init then
// resets the remaining parts, and setValidate(nullptr) removes a native validator and puts the
// built-in check back in the slot. The script references go last, after init has emptied the
// signals that lead to them.
void TextInput::doWhenReturnPool() {
    if (_isReturnToPool) return;
    SimpleComponent::doWhenReturnPool();
    if (_placeholderTxt) {
        _placeholderTxt->dispose();
        _placeholderTxt.reset();
    }
    _placeholder.reset();
    if (_input) _input->setPlaceholder(nullptr);
    init();
    setValidate(nullptr);
    releaseScripts();
}

void TextInput::releaseScripts() {
    release(_changeLuaFun);
    release(_changeTable);
    release(_endEditLuaFun);
    release(_endEditTable);
    release(_validateLuaFun);
    release(_validateTab);
}

// The engine field is taken apart first, since it holds the graphics of both labels; only then are
// the labels disposed. The local shared pointer keeps this object alive until the end, even if a
// step drops the last outside owner.
void TextInput::dispose() {
    if (isDispose) return;
    auto keep = weak_from_this().lock();
    if (_input) {
        _input->setPlaceholder(nullptr);
        _input->setTextComponent(nullptr);
        _input->onValidateInput = nullptr;
        _input->onValueChanged.clear();
        _input->onEndEdit.clear();
        engine::SceneObject::destroy(_input.get());
        _input.reset();
    }
    if (_textField) {
        _textField->dispose();
        _textField.reset();
    }
    if (_placeholderTxt) {
        _placeholderTxt->dispose();
        _placeholderTxt.reset();
    }
    _placeholder.reset();
    releaseScripts();
    _text.clear();
    _fontName.clear();
    validateInfoList.clear();
    SimpleComponent::dispose();
}

// Reads the engine field, so it includes what the user has typed; _text holds only the last value
// set by code.
std::string TextInput::text() const { return _input ? _input->text() : std::string(); }

void TextInput::setText(const std::string& value) {
    _text = value;
    if (_textField) _textField->setText(value);
    if (_input) _input->setText(value);
}

void TextInput::setLangValue(int32_t value) { setText(LanUtil::getValue(value)); }

void TextInput::setFontName(const std::string& v) {
    _fontName = v;
    eachLabel([&](TextField& t) { t.setFontName(v); });
}

void TextInput::setFontStyle(int32_t v) {
    _fontStyle = v;
    eachLabel([&](TextField& t) { t.setFontStyle(v); });
}

// The setters ending in Value ignore a number outside their range and keep the current setting,
// while the plain ones store whatever they get. Here 3 is applied and 4 changes nothing.
void TextInput::setFontStyleValue(int32_t v) {
    if (inRange(v, 0, 3)) setFontStyle(v);
}

void TextInput::setFontSize(int32_t v) {
    _fontSize = v;
    eachLabel([&](TextField& t) { t.setFontSize(v); });
}

void TextInput::setLineSpacing(float v) {
    if (v == _lineSpacing) return;
    _lineSpacing = v;
    eachLabel([&](TextField& t) { t.setLineSpacing(v); });
}

void TextInput::setAlignment(int32_t v) {
    _alignment = _alignmentValue = v;
    eachLabel([&](TextField& t) { t.setAlignment(v); });
}

void TextInput::setAlignmentValue(int32_t v) {
    if (inRange(v, 0, 8)) setAlignment(v);
}

void TextInput::setHorizontalOverflow(int32_t v) {
    _horizontalOverflow = _horizontalOverflowValue = v;
    eachLabel([&](TextField& t) { t.setHorizontalOverflow(v); });
}

void TextInput::setHorizontalOverflowValue(int32_t v) {
    if (inRange(v, 0, 1)) setHorizontalOverflow(v);
}

void TextInput::setVerticalOverflow(int32_t v) {
    _verticalOverflow = _verticalOverflowValue = v;
    eachLabel([&](TextField& t) { t.setVerticalOverflow(v); });
}

void TextInput::setVerticalOverflowValue(int32_t v) {
    if (inRange(v, 0, 1)) setVerticalOverflow(v);
}

void TextInput::setColorStr(const std::string& s) {
    SimpleComponent::setColorStr(s);
    eachLabel([&](TextField& t) { t.setColorStr(s); });
}

void TextInput::setColorValue(const engine::Color& c) {
    SimpleComponent::setColorValue(c);
    eachLabel([&](TextField& t) { t.setColorValue(c); });
}

// The live component's alpha wins over the stored one, which serves only while there is no
// component.
float TextInput::alpha() const {
    if (_component) return _component->renderAlpha();
    return _alpha;
}

void TextInput::setAlphaValue(float a) {
    _alpha = a;
    if (_component) _component->setRenderAlpha(a);
    eachLabel([&](TextField& t) { t.setAlphaValue(a); });
}

void TextInput::SetDimensions(int32_t w, int32_t h) {
    SimpleComponent::SetDimensions(w, h);
    eachLabel([&](TextField& t) { t.SetDimensions(w, h); });
}

// The size is read back from the main label, which SetDimensions keeps equal to the box.
int32_t TextInput::width() { return _textField ? _textField->width() : SimpleComponent::width(); }
int32_t TextInput::height() { return _textField ? _textField->height() : SimpleComponent::height(); }

void TextInput::setContentType(int32_t v) {
    _contentType = _contentTypeValue = v;
    if (_input) _input->contentType = v;
}
void TextInput::setContentTypeValue(int32_t v) {
    if (inRange(v, 0, 9)) setContentType(v);
}
void TextInput::setLineType(int32_t v) {
    _lineType = _lineTypeValue = v;
    if (_input) _input->lineType = v;
}
void TextInput::setLineTypeValue(int32_t v) {
    if (inRange(v, 0, 2)) setLineType(v);
}
void TextInput::setInputType(int32_t v) {
    _inputType = _inputTypeValue = v;
    if (_input) _input->inputType = v;
}
void TextInput::setInputTypeValue(int32_t v) {
    if (inRange(v, 0, 2)) setInputType(v);
}
// No copy is stored for this setting, so without an engine field the value is lost.
void TextInput::setCharacterValidation(int32_t v) {
    if (_input) _input->characterValidation = v;
}
void TextInput::setCharacterValidationValue(int32_t v) {
    if (_input && inRange(v, 0, 5)) setCharacterValidation(v);
}
void TextInput::setKeyboardType(int32_t v) {
    if (_input) _input->keyboardType = v;
}
void TextInput::setKeyboardTypeValue(int32_t v) {
    if (inRange(v, 0, 12)) setKeyboardType(v);
}
void TextInput::setCaretWidth(int32_t v) {
    if (_input) _input->caretWidth = v;
}
// The flag is raised along with the colour, so a caller who wants the default caret back must call
// setCustomCaretColor(false) afterwards.
void TextInput::setCaretColor(const engine::Color& c) {
    if (!_input) return;
    _input->customCaretColor = true;
    _input->caretColor = c;
}
void TextInput::setCustomCaretColor(bool on) {
    if (_input) _input->customCaretColor = on;
}
void TextInput::setSelectionColor(const engine::Color& c) {
    if (_input) _input->selectionColor = c;
}

// An empty text is ignored, and one that does not parse is logged; in both cases the caret colour
// stays as it was.
void TextInput::setCaretColorStr(const std::string& s) {
    if (!_input || s.empty()) return;
    try {
        setCaretColor(LuaUtil::transColor(s));
    } catch (const std::exception& e) {
        LogManager::Log(name(), " caretColorStr ", e.what());
    }
}

void TextInput::setSelectionColorStr(const std::string& s) {
    if (!_input || s.empty()) return;
    try {
        setSelectionColor(LuaUtil::transColor(s));
    } catch (const std::exception& e) {
        LogManager::Log(name(), " selectionColorStr ", e.what());
    }
}

bool TextInput::inputMouseEnable() const { return _input && _input->enabled(); }

void TextInput::setInputMouseEnable(bool on) {
    if (_input) _input->setEnabled(on);
    if (_textField) _textField->setMouseEnable(on);
}

void TextInput::setPlaceholder(const std::shared_ptr<engine::Graphic>& g) {
    _placeholder = g;
    if (_input) _input->setPlaceholder(g);
}

// Gives an empty string both when there is no placeholder and when the placeholder is not a text
// graphic.
std::string TextInput::defaultText() const {
    auto* t = dynamic_cast<engine::Text*>(_placeholder.get());
    return t ? t->text() : std::string();
}

// A text placeholder is updated in place, even with an empty value, and keeps its look. Another
// kind of graphic is destroyed and unhooked to make room for a hint label. With no placeholder
// left, an empty value creates nothing.
void TextInput::setDefaultText(const std::string& value) {
    if (_placeholder) {
        if (auto* t = dynamic_cast<engine::Text*>(_placeholder.get())) {
            t->setText(value);
            return;
        }
        engine::SceneObject::destroy(_placeholder.get());
        setPlaceholder(nullptr);
    }
    if (value.empty() || !content) return;
    if (!_placeholderTxt) {
        _placeholderTxt = UIComponent::make<TextField>(content.get());
        _placeholderTxt->setIsPool(false);
    }
    auto& p = *_placeholderTxt;
    // A new hint label has missed the earlier setter calls, so the stored settings are copied
    // here. A setting added to this class that should show on the hint needs a line here as well
    // as in its setter.
    p.SetDimensions(_w, _h);
    p.setPivot(UIUtils::Center);
    p.setText(value);
    p.setFontStyle(_fontStyle);
    p.setFontSize(_fontSize);
    p.setAlignment(_alignment);
    p.setHorizontalOverflow(_horizontalOverflow);
    p.setVerticalOverflow(_verticalOverflow);
    p.setBSupportRichText(true);
    p.setColorStr(_colorStr);
    p.setMouseEnable(false);
    // Registering the graphic sends later calls down the update-in-place path at the top instead
    // of building again.
    if (auto* g = p.graphic()) setPlaceholder(std::static_pointer_cast<engine::Graphic>(g->shared_from_this()));
}

void TextInput::setDefaultLangValue(int32_t value) { setDefaultText(LanUtil::getValue(value)); }

void TextInput::Select() {
    if (_input) _input->Select();
}
void TextInput::ForceLabelUpdate() {
    if (_input) _input->ForceLabelUpdate();
}
void TextInput::ActivateInputField() {
    if (_input) _input->ActivateInputField();
}

// Without isByte the length is in UTF-16 units, the measure _strLenLimit uses too: "ab" gives 2,
// and a character beyond the basic plane counts as 2 by itself.
int32_t TextInput::getInputLenth(bool isByte) const {
    const std::string t = text();
    if (isByte) return ChatUtil::getCheckLenth(t);
    return static_cast<int32_t>(Utf16::toUtf16(t).size());
}

// The native hook is added to the signal once; later calls only swap the stored pair, so one edit
// never runs the script twice. A call with a missing table or function leaves the current handler
// in place.
void TextInput::onChange(const LuaRefPtr& table, const LuaRefPtr& fun) {
    if (!table || !fun || samePair(table, fun, _changeTable, _changeLuaFun)) return;
    if (!changeHooked_ && _input) {
        _input->onValueChanged.add(engine::Signal<const std::string&>::Handler::bind<&TextInput::onFieldChanged>(this));
        changeHooked_ = true;
    }
    _changeTable = table;
    _changeLuaFun = fun;
}

void TextInput::onEndEdit(const LuaRefPtr& table, const LuaRefPtr& fun) {
    if (!table || !fun || samePair(table, fun, _endEditTable, _endEditLuaFun)) return;
    if (!endEditHooked_ && _input) {
        _input->onEndEdit.add(engine::Signal<const std::string&>::Handler::bind<&TextInput::onFieldEndEdit>(this));
        endEditHooked_ = true;
    }
    _endEditTable = table;
    _endEditLuaFun = fun;
}

void TextInput::onFieldChanged(const std::string&) {
    if (!_changeTable || !_changeLuaFun) return;
    // Holds the input alive during the call, as the script may dispose of it. The new text is not
    // passed along, so the script reads it from the input.
    auto keep = weak_from_this().lock();
    HandlerCalls::callScript("input change callback", _changeLuaFun, _changeTable.get(), std::any());
}

void TextInput::onFieldEndEdit(const std::string&) {
    if (!_endEditTable || !_endEditLuaFun) return;
    auto keep = weak_from_this().lock();
    HandlerCalls::callScript("input end callback", _endEditLuaFun, _endEditTable.get(), std::any());
}

// If a native validator holds the slot, the pair is stored but not asked until that validator is
// removed.
void TextInput::onValidateInput(const LuaRefPtr& table, const LuaRefPtr& fun) {
    if (!table || !fun || samePair(table, fun, _validateTab, _validateLuaFun)) return;
    _validateTab = table;
    _validateLuaFun = fun;
    installValidator();
}

// A native delegate replaces the built-in check completely, so the limits, ranges and script
// function handled there no longer apply. Passing an empty delegate brings them back.
void TextInput::setValidate(const engine::InputField::OnValidateInput& v) {
    if (!_input) return;
    _input->onValidateInput = v;
    if (!v) installValidator();
}

// Fills the slot only when it is empty, so the setters may call this freely without pushing out a
// native validator.
void TextInput::installValidator() {
    if (_input && !_input->onValidateInput)
        _input->onValidateInput = engine::InputField::OnValidateInput::bind<&TextInput::onValidateEvent>(this);
}

void TextInput::setCharacterLimit(int32_t v) {
    if (v == _characterLimit) return;
    _characterLimit = v;
    if (_input) _input->setCharacterLimit(v);
    installValidator();
}

// Zero or a negative number turns this limit off, as the check needs at least 1.
void TextInput::setStrLenLimit(int32_t v) {
    if (v == _strLenLimit) return;
    _strLenLimit = v;
    if (v > 0) installValidator();
}

void TextInput::setBCheckChinese(bool on) {
    if (on == _bCheckChinese) return;
    _bCheckChinese = on;
    installValidator();
}

// The entry is built with the upper end first, so keep that order when touching it. Adding a first
// range also changes the rule from accepting all characters to accepting only listed ones.
void TextInput::addValidateInfo(char16_t min, char16_t max) {
    if (min == max) return;
    validateInfoList.push_back({max, min});
    installValidator();
}

// Only the first UTF-16 unit of each string counts, so "az" and "z" give the range a to z.
void TextInput::addValidateInfo(const std::string& min, const std::string& max) {
    if (min.empty() || max.empty()) return;
    const std::u16string a = Utf16::toUtf16(min), b = Utf16::toUtf16(max);
    addValidateInfo(a[0], b[0]);
}

// Decides on one typed character: returning it accepts it, returning 0 drops it. The text passed
// in does not contain the character yet. A refusal at any step is final, so the script can forbid
// a character but cannot get one past the limits that follow.
int32_t TextInput::onValidateEvent(std::string text, int32_t, int32_t addedChar) {
    const auto c = static_cast<char16_t>(addedChar);
    if (_validateTab && _validateLuaFun) {
        auto* fn = dynamic_cast<luabind::LuaValueRef*>(_validateLuaFun.get());
        bool ok = true;
        try {
            // A reference that is not a callable script value leaves ok true and so refuses
            // nothing, whereas a script that raises an error refuses the character.
            if (fn) ok = fn->invoke<bool>(_validateTab, text);
        } catch (const std::exception& e) {
            LogManager::Log(name(), " onValidateInput ", e.what());
            ok = false;
        }
        if (!ok) return 0;
    }
    // Compares the length before the addition: with a limit of 5, a text of 4 units takes one more
    // and a text of 5 takes none.
    if (_strLenLimit >= 1 && static_cast<int32_t>(Utf16::toUtf16(text).size()) >= _strLenLimit) return 0;
    // The added character counts too, so a text never ends over the weighted limit.
    if (_characterLimit > 0) {
        std::string added;
        Utf16::appendUtf8(added, c);
        // If the text weighs 9 and the new character 2, a limit of 10 refuses it, because 11 is
        // over; a character of weight 1 still fits.
        if (LanUtil::getStrLen1(text) + LanUtil::getStrLen1(added) > _characterLimit) return 0;
    }
    // Chinese characters in this span pass without looking at the ranges, so the flag and the list
    // add up: with the flag on and a range 0 to 9, both kinds are accepted.
    if (_bCheckChinese && c >= 0x4E00 && c <= 0x9FA5) return c;
    // With no ranges, the flag alone decides: when on, whatever was not accepted above is refused;
    // when off, everything passes.
    if (validateInfoList.empty()) return _bCheckChinese ? 0 : c;
    for (const auto& r : validateInfoList)
        if (r.minChar <= c && c <= r.maxChar) return c;
    return 0;
}
