#pragma once
// Language texts, formatting and the general text utilities.
//
// Joining texts is on the path of most urls, paths, cache keys and log lines, so each
// operation family reuses one text builder of its own instead of making a builder per
// call: the builder is emptied at the start of each use, cut back to BUFF_SIZE once it has
// grown to BUFF_SIZE_LIMIT, and the result is returned as a new text. Families call each
// other while building (a formatter joins its placeholder keys with StringProfile), which
// is why every family has its own builder. The background downloader joins urls on its
// worker thread, so every thread has its own set of builders.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/TextValue.h"

/// One part of a text join: a text view, or null. Makes no copy.
class StrPart {
public:
    StrPart(std::nullptr_t) {}
    StrPart(const char* s) : p_(s), n_(s ? std::char_traits<char>::length(s) : 0), null_(s == nullptr) {}
    StrPart(const std::string& s) : p_(s.data()), n_(s.size()), null_(false) {}
    StrPart(std::string_view s) : p_(s.data()), n_(s.size()), null_(false) {}
    StrPart(const std::optional<std::string>& s)
        : p_(s ? s->data() : nullptr), n_(s ? s->size() : 0), null_(!s) {}
    bool isNull() const { return null_; }
    bool empty() const { return n_ == 0; }
    std::string_view view() const { return std::string_view(p_ ? p_ : "", n_); }

private:
    const char* p_ = nullptr;
    size_t n_ = 0;
    bool null_ = true;
};

/// A dictionary of text to text, in its entries' order.
using TextDic = std::vector<std::pair<std::string, std::optional<std::string>>>;
/// A dictionary of text to a value of any type, in its entries' order.
using ValueDic = std::vector<std::pair<std::string, TextValue>>;

class LanUtil {
    template <class T>
    static constexpr bool isText() {
        using D = std::decay_t<T>;
        return std::is_same_v<D, std::string> || std::is_same_v<D, const char*> || std::is_same_v<D, char*> ||
               std::is_same_v<D, std::string_view> || std::is_same_v<D, std::optional<std::string>> ||
               std::is_same_v<D, std::nullptr_t>;
    }
    template <class T>
    static constexpr bool isTemplate() {
        using D = std::decay_t<T>;
        return (std::is_integral_v<D> && !std::is_same_v<D, bool> && !std::is_same_v<D, char>) ||
               (isText<T>() && !std::is_same_v<D, std::nullptr_t>);
    }
    template <class T>
    static constexpr bool isScalarValue() {
        return std::is_constructible_v<TextValue, const T&> && !std::is_same_v<std::decay_t<T>, std::vector<TextValue>>;
    }
    template <class... A>
    static std::optional<std::string> formateTemplate(const std::optional<std::string>& tpl, const A&... values) {
        if constexpr ((isText<A>() && ...))
            return formateTexts(tpl, {StrPart(values)...});
        else
            return formateValues(tpl, {TextValue(values)...});
    }

public:
    static constexpr size_t BUFF_SIZE = 256;
    static constexpr size_t BUFF_SIZE_LIMIT = 2048;

    /// The language text of an id; the id in decimal when the table lacks it; empty while
    /// no language table is loaded. The table is taken from the configuration manager's
    /// decoded "lang" by the first lookup that finds it and kept from then on.
    static std::string getValue(int32_t key);
    /// getValue of the decimal integer in the text; throws std::invalid_argument otherwise.
    static std::string getValue(const std::string& key);
    /// Every "\\uhhhh" (backslash, u, four hexadecimal digits) replaced by that UTF-16 code unit.
    static std::string decodeUni(const std::string& str);

    /// The builders of this thread: index 1 to 8 (abc1 .. abc8).
    static std::string& builder(int index);
    /// Empties a builder, cutting its capacity back to BUFF_SIZE once it reached BUFF_SIZE_LIMIT.
    static std::string& takeBuilder(int index);

    // Concatenation of texts: every part that is neither null nor empty, in order.
    static std::string StringProfile(std::initializer_list<StrPart> parts);
    static std::string StringProfile(const std::vector<std::string>& arr);
    static std::string StringProfile(const std::vector<std::optional<std::string>>& arr);
    template <class... A>
    static std::string StringProfile(const A&... parts) {
        return StringProfile({StrPart(parts)...});
    }
    /// As StringProfile, on its own builder (url and path building, also off the main thread).
    static std::string StringProfile2(std::initializer_list<StrPart> parts);
    static std::string StringProfile2(const std::vector<std::string>& arr);
    template <class... A>
    static std::string StringProfile2(const A&... parts) {
        return StringProfile2({StrPart(parts)...});
    }
    /// Concatenation of values of any type: the text form of every part that is not null.
    static std::string StringProfile3(std::initializer_list<TextValue> parts);
    static std::string StringProfile3(const std::vector<TextValue>& arr);
    template <class... A>
    static std::string StringProfile3(const A&... parts) {
        return StringProfile3({TextValue(parts)...});
    }

    // Numbered placeholders "{1}" to "{11}": value k replaces every {k}, for k = 1 to 11 in
    // order, each on the text the earlier ones left; a null value leaves its placeholder, an
    // empty one removes it. A null or empty template comes back unchanged.

    /// Template (a text, or a language id looked up with getValue) and 1 to 11 values:
    /// texts (on builder abc4) or values of any type by their text form (abc8).
    template <class T, class... A>
        requires(sizeof...(A) >= 1 && sizeof...(A) <= 11 && (isTemplate<T>()) && (isScalarValue<A>() && ...))
    static auto formateStr(const T& tpl, const A&... values) {
        if constexpr (std::is_integral_v<T>) {
            return *formateTemplate(getValue(static_cast<int32_t>(tpl)), values...);
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            return formateTemplate(tpl, values...);
        } else if constexpr (std::is_pointer_v<T>) {
            return *formateTemplate(std::optional<std::string>(tpl ? std::string(tpl) : std::string()), values...);
        } else {
            return *formateTemplate(std::optional<std::string>(std::string(tpl)), values...);
        }
    }
    /// Array form: element 0 is the template, element i replaces {i}; the empty text when
    /// element 0 is null.
    static std::string formateStr(const std::vector<std::optional<std::string>>& arr);
    static std::string formateStr(const std::vector<std::string>& arr);
    /// The language text as template; element i (from 0) replaces {i+1}.
    static std::string formateStr(int32_t langId, const std::vector<std::optional<std::string>>& arr);
    static std::string formateStr(int32_t langId, const std::vector<std::string>& arr);
    /// Value array: element i's text form replaces {i+1} (builder abc8).
    static std::optional<std::string> formateStr(const std::optional<std::string>& str, const std::vector<TextValue>& arr);
    static std::string formateStr(int32_t langId, const std::vector<TextValue>& arr);

    // Named placeholders: "{" + key + "}" replaced by each entry's value in the entries' order.

    /// A dictionary of text to text, in its order (null values are skipped; builder abc6).
    static std::string formateStr(const std::optional<std::string>& str, const TextDic& dic);
    /// A dictionary of text to any value, by the values' text forms (builder abc7).
    static std::string formateStr(const std::optional<std::string>& str, const ValueDic& dic);
    /// The members of the JSON object in jsonStr, in its order: strings as they are, numbers
    /// in decimal, True/False, nested values as compact JSON; null members are skipped. The
    /// template comes back unchanged for an empty jsonStr or one that is not an object; a
    /// parse failure also writes the debug line "LanUtil.formateJsonStr parse error".
    static std::optional<std::string> formateJsonStr(const std::optional<std::string>& str,
                                                     const std::optional<std::string>& jsonStr);

    /// Numbered replacement of texts on abc4; the core of the text forms.
    static std::optional<std::string> formateTexts(const std::optional<std::string>& tpl,
                                                   std::initializer_list<StrPart> values);
    /// Numbered replacement of text forms on abc8; the core of the value forms.
    static std::optional<std::string> formateValues(const std::optional<std::string>& tpl,
                                                    std::initializer_list<TextValue> values);

    /// The text forms of the elements joined with the separator. Throws for an empty array
    /// or a null element.
    static std::string stringAppend(const std::optional<std::string>& sep, const std::vector<TextValue>& textArr);

    /// Display width: each UTF-16 code unit of value 255 or more counts 2, any other 1.
    static int getStrLen(const std::optional<std::string>& str);
    static int getStrLen1(const std::optional<std::string>& str);
    /// Every UTF-16 code unit is a Unicode number (Nd, Nl, No); true for the empty text; throws for null.
    static bool isNumber(const std::optional<std::string>& str);
    /// Count of UTF-16 code units that are decimal digits (Nd).
    static int checkStrNumberCount(const std::optional<std::string>& str);
    /// Count of UTF-16 code units that are upper- or lower-case letters (Lu, Ll) of any script.
    static int checkStrEngAlphabetCount(const std::optional<std::string>& str);
    /// The pattern matches somewhere in the text; false for null/empty inputs, a bad pattern or a
    /// match that runs past the match limit. \uhhhh escapes are read; \d, \w, \s are Unicode classes.
    static bool isMatchRegex(const std::optional<std::string>& pattern, const std::optional<std::string>& matchStr);
    static bool IsNullOrEmpty(const std::optional<std::string>& str);
    static bool IsNullOrWhiteSpace(const std::optional<std::string>& str);
    static bool EndsWith(const std::optional<std::string>& str, const std::optional<std::string>& matchStr);
    /// Every occurrence replaced; throws for a null or empty source; a null target removes.
    static std::string replaceStr(const std::string& content, const std::optional<std::string>& sourceStr,
                                  const std::optional<std::string>& targetStr);
    /// Two upper-case hexadecimal digits per byte.
    static std::string toHexString(const std::vector<uint8_t>& bytes);
    static std::string toHexString(std::string_view bytes);
    /// Puts the text on the clipboard (the process-wide stand-in clipboard).
    static void copyToClipboard(const std::string& str);
    static const std::string& clipboard();
    /// The text holds a word of the filter's list 0 (forbidden words).
    static bool isIncludeInvalidWord(const std::optional<std::string>& str);
    /// The text holds a word of list 0 or of list 1 (forbidden names).
    static bool isIncludeInvalidName(const std::optional<std::string>& str);
    /// Writes the current call stack to the error log as one line.
    static void printStackTrace();
    /// The host's collector has one generation: 0.
    static int gcMaxGeneration();
    static void systemGcCollect();
    static void systemGcCollect(int generation, int mode);
    static void systemGcCollect(int generation, int mode, bool blocking);
    static void systemGcCollect(int generation, int mode, bool blocking, bool compacting);
    static void luaGcCollect();
};
