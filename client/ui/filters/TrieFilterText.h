#pragma once
// A trie of forbidden words and its matcher. Texts are UTF-16 code units, lower-cased before
// matching (listed words are lower-cased the same way when added). A match steps over skip
// characters inside a word, accepts a character repeated any number of times, prefers the
// longest listed word reached, and for a word starting with an ASCII letter only counts when
// it stands as a whole word.
//
// The matcher keeps its state in the trie and its nodes, so one trie serves one scan at a time.
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/filters/FilterTreeNode.h"

class TrieFilterText {
public:
    TrieFilterText();

    /// Lower-cases a text, one code unit for one (ASCII, Latin-1, Greek and Cyrillic capitals).
    static std::u16string toLower(std::u16string_view text);
    /// The same into `out`, which is resized to the text's length (its capacity is reused).
    static void lowerInto(std::u16string_view text, std::u16string& out);
    /// One code unit lower-cased as `toLower` does.
    static char16_t lowerChar(char16_t c) {
        if (c < 0x80) return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
        if (c >= 0x0430) return c;  // no capital above (the Chinese range included)
        if ((c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) || (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) ||
            (c >= 0x0410 && c <= 0x042F))
            return static_cast<char16_t>(c + 32);
        if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 80);
        return c;
    }

    FilterTreeNode* root() { return &_root; }
    /// Adds every word of the list; a null list adds nothing.
    void addNodesToRoot(const std::vector<std::string>* list);
    /// Adds one word (lower-cased) below the node; an empty word adds nothing.
    static void addNode(FilterTreeNode* node, std::u16string_view word);

    bool isSkipChar(char16_t c) const { return skipCharSet.test(c); }
    /// An ASCII letter.
    static bool isEnglishChar(char16_t ch) { return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z'); }
    bool separator(char16_t ch) const { return separateCharSet.test(ch); }
    bool isWordBegin(std::u16string_view word, int32_t pos) const;
    bool isWordEnd(std::u16string_view word, int32_t pos) const;
    /// Follows the text from `begin` with `checkNode` on the first character's node; leaves the
    /// deepest word end reached in `backupNode`. The flag is not used.
    void checkWord(std::u16string_view checkWord, int32_t begin, bool isEnglish);

    /// The text with every accepted match replaced by '*' (one per code unit).
    std::u16string filter(std::u16string_view filterWord);
    /// Whether the text holds an accepted match.
    bool isInvalid(std::u16string_view filterWord);
    /// `filter` on a text already lower-cased: writes '*' over each accepted match into `out`,
    /// which holds at least as many code units as the text.
    void maskLower(std::u16string_view lower, char16_t* out);
    /// `isInvalid` on a text already lower-cased.
    bool isInvalidLower(std::u16string_view lower);

    /// The skip characters; they also serve as word separators.
    static const std::vector<char16_t>& skipCharList();

private:
    /// Scans the lower-cased text; calls `onMatch(begin, end)` for each accepted match and
    /// stops when it answers false.
    template <class F>
    void scan(std::u16string_view lower, F onMatch);

    FilterTreeNode _root{u' '};
    std::bitset<65536> skipCharSet;
    std::bitset<65536> separateCharSet;
    FilterTreeNode* checkNode = nullptr;
    FilterTreeNode* backupNode = nullptr;
    char16_t duplicateChar = u' ';
};
