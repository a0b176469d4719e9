/*
 * Holds the edited text as UTF-8 and changes it in two ways: setText() replaces it whole,
 * typeChar() appends one UTF-16 unit. Both store the text, refresh the label and placeholder
 * through show(), and only then emit the change event, so a listener finds the display already
 * matching. The limit is measured in UTF-16 units while the storage is bytes, and the helpers
 * below bridge the two.
 */
#include "InputField.h"

#include <algorithm>

#include "Graphic.h"
#include "Text.h"

namespace engine {

namespace {
// The field counts its text in UTF-16 units, as the platform's strings do, without
// converting it: a four-byte UTF-8 sequence is two units, any other lead byte one.
size_t leadBytes(unsigned char b) { return b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4; }
size_t unitsOf(unsigned char lead) { return lead >= 0xF0 ? 2 : 1; }

// Steps from lead byte to lead byte. An "a" followed by a four-byte emoji is five bytes but counts
// 1 + 2 = 3 units.
int32_t unitCount(const std::string& s) {
    int32_t n = 0;
    for (size_t i = 0; i < s.size(); i += leadBytes(static_cast<unsigned char>(s[i])))
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) n += static_cast<int32_t>(unitsOf(static_cast<unsigned char>(s[i])));
    return n;
}

// The longest prefix of whole characters that takes at most `limit` units.
std::string cutToUnits(const std::string& s, int32_t limit) {
    int32_t n = 0;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const auto u = static_cast<int32_t>(unitsOf(b));
        // Stops before a character that would pass the limit, so a two-unit one is never halved:
        // with limit 2, "a" plus an emoji gives 1 + 2 > 2 and only "a" is kept.
        if (n + u > limit) break;
        n += u;
        i += leadBytes(b);
    }
    // A sequence broken off at the end of the string can push i past the size, hence the min.
    return s.substr(0, std::min(i, s.size()));
}

// Encodes one unit in one to three bytes; U+00E9 becomes C3 A9. The four-byte form is not needed
// because typeChar() refuses surrogates.
void appendUnit(std::string& s, char16_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}
}  // namespace

void InputField::setText(const std::string& t) {
    const std::string next = characterLimit_ > 0 ? cutToUnits(t, characterLimit_) : t;
    // Compared after the cut, so a longer text that shortens to the present one raises no event.
    if (next == text_) {
        show();
        return;
    }
    text_ = next;
    show();
    onValueChanged.emit(text_);
}

void InputField::setTextComponent(std::shared_ptr<Text> t) {
    textComponent_ = std::move(t);
    show();
}

void InputField::setPlaceholder(std::shared_ptr<Graphic> g) {
    placeholder_ = std::move(g);
    show();
}

void InputField::ForceLabelUpdate() { show(); }

void InputField::show() {
    if (textComponent_ && !textComponent_->isDestroyed()) textComponent_->setText(text_);
    if (placeholder_ && !placeholder_->isDestroyed()) placeholder_->setEnabled(text_.empty());
}

bool InputField::validByKind(char16_t c) const {
    const bool digit = c >= u'0' && c <= u'9';
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    switch (characterValidation) {
        // Typing only appends, so a minus sign can lead the number only while the text is still
        // empty.
        case Integer: return digit || (c == u'-' && text_.empty());
        case Decimal:
            return digit || (c == u'-' && text_.empty()) || (c == u'.' && text_.find('.') == std::string::npos);
        case Alphanumeric: return digit || letter;
        case Name: return letter || c == u' ' || c == u'\'';
        case EmailAddress:
            return digit || letter || std::u16string_view(u"!#$%&'*+-/=?^_`{|}~.@").find(c) != std::u16string_view::npos;
        default: return true;
    }
}

bool InputField::typeChar(char16_t c) {
    // A lone surrogate half cannot be kept in the UTF-8 text.
    if (!isActiveAndEnabled() || c == 0 || (c >= 0xD800 && c <= 0xDFFF)) return false;
    // A validator replaces validByKind() entirely, and the character it returns, which may differ
    // from the typed one, is not checked against characterValidation.
    if (onValidateInput) {
        const int32_t index = unitCount(text_);
        const int32_t r = onValidateInput(text_, index, static_cast<int32_t>(c));
        if (r <= 0 || r > 0xFFFF || (r >= 0xD800 && r <= 0xDFFF)) return false;
        c = static_cast<char16_t>(r);
    } else if (!validByKind(c)) {
        return false;
    }
    // Whatever passed the checks above takes exactly one unit, so comparing the current count is
    // enough.
    if (characterLimit_ > 0 && unitCount(text_) >= characterLimit_) return false;
    appendUnit(text_, c);
    show();
    onValueChanged.emit(text_);
    return true;
}

void InputField::endEdit() { onEndEdit.emit(text_); }

}  // namespace engine
