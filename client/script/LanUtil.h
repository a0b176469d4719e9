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

class LanUtil {
public:
    static constexpr size_t BUFF_SIZE = 256;
    static constexpr size_t BUFF_SIZE_LIMIT = 2048;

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

    /// Numbered placeholders, array form: element 0 is the template, element i replaces {i}.
    static std::string formateStr(const std::vector<std::optional<std::string>>& arr);
    static std::string formateStr(const std::vector<std::string>& arr);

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
