#pragma once
// The sensitive-word filter: tells whether a text holds a forbidden word of a word list
// (0: general forbidden words, 1: forbidden in names; list 2 uses list 0).
#include <array>
#include <optional>
#include <string>
#include <vector>

class FilterText {
public:
    static FilterText* GetInstance();

    /// False for a null or empty text or a list number outside 0 to 2; true when
    /// `isShieldSpace` is set and the text holds a space (U+0020); else whether the text
    /// holds a word of list `type`.
    bool IsInvalid(const std::optional<std::string>& str, bool isShieldSpace, int type) const;

    /// Replaces word list `type` (0 or 1; other numbers are ignored).
    void setWords(int type, std::vector<std::string> words);

private:
    std::array<std::vector<std::string>, 2> words_;
};
