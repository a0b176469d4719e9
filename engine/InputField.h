#pragma once
// Stands for the engine's text input field: the edited text shown through a text
// component, a placeholder shown while the text is empty, a character limit, the content,
// line and input types, a character validation, the keyboard kind, caret and selection
// settings, a per-character validator and the change and end-of-editing events.
//
// There is no keyboard: typeChar() stands for one typed character. It meets the validator
// (or, without one, the character validation), then the field's own limit.
#include <cstdint>
#include <memory>
#include <string>

#include "Behaviour.h"
#include "Color.h"
#include "Delegate.h"
#include "Signal.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Behaviour {
    ENGINE_COMPONENT(InputField)
public:
    /// (text before the insertion, insertion index, character) -> the character to insert,
    /// or 0 to refuse it.
    using OnValidateInput = Delegate<int32_t(std::string, int32_t, int32_t)>;
    enum CharacterValidation { None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3, Name = 4, EmailAddress = 5 };

    const std::string& text() const { return text_; }
    /// Sets the text (cut to the character limit), shows it and raises the change event
    /// when it changed.
    void setText(const std::string& t);
    const std::shared_ptr<Text>& textComponent() const { return textComponent_; }
    void setTextComponent(std::shared_ptr<Text> t);
    const std::shared_ptr<Graphic>& placeholder() const { return placeholder_; }
    void setPlaceholder(std::shared_ptr<Graphic> g);
    /// In UTF-16 units; 0 is none.
    int32_t characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int32_t n) { characterLimit_ = n < 0 ? 0 : n; }

    int32_t contentType = 0;
    int32_t lineType = 0;
    int32_t inputType = 0;
    int32_t characterValidation = None;
    int32_t keyboardType = 0;
    bool shouldHideMobileInput = false;
    int32_t caretWidth = 1;
    Color caretColor{50.0f / 255, 50.0f / 255, 50.0f / 255, 1};
    bool customCaretColor = false;
    Color selectionColor{168.0f / 255, 206.0f / 255, 1, 192.0f / 255};
    OnValidateInput onValidateInput;
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    void Select() { selected_ = true; }
    void ActivateInputField() { focused_ = true; }
    /// Shows the current text on the text component now.
    void ForceLabelUpdate();
    bool isFocused() const { return focused_; }
    bool selected() const { return selected_; }

    /// One typed character (a UTF-16 unit) at the end of the text; false when refused.
    bool typeChar(char16_t c);
    /// Ends editing: the end-of-editing event with the text.
    void endEdit();

private:
    bool validByKind(char16_t c) const;
    void show();

    std::string text_;
    std::shared_ptr<Text> textComponent_;
    std::shared_ptr<Graphic> placeholder_;
    int32_t characterLimit_ = 0;
    bool selected_ = false;
    bool focused_ = false;
};

}  // namespace engine
