#pragma once
// The whitelist trie ("ignoreRoleName"), built once on first use: stretches of a text that
// are whitelisted words are copied unchanged and never tested. A whitelisted word matches
// anywhere (also inside a longer English word), the longest one reached from a start wins,
// and a one-character word never matches.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/filters/FilterTreeNode.h"
#include "ui/filters/SpiltTextInfo.h"

class TrieIgnoreFilterText {
public:
    TrieIgnoreFilterText();
    static TrieIgnoreFilterText* getInstance();

    /// Adds one word (lower-cased) below the node; an empty word adds nothing.
    static void addNode(FilterTreeNode* node, std::u16string_view word);
    /// Splits the text into stretches to filter and whitelisted stretches.
    SpiltTextInfo spltIgnoreTextInfo(std::u16string_view filterWord);
    /// The whitelisted stretches of a lower-cased text as (first, last) code-unit positions in
    /// text order, into `out` (emptied first); the split without copying the stretches.
    void findIgnoreStretches(std::u16string_view lower, std::vector<std::pair<int32_t, int32_t>>& out);
    /// Follows the lower-cased text from `begin` along existing children only; leaves the
    /// deepest word end reached in `backupNode`.
    void checkWord(std::u16string_view checkWord, int32_t begin);

private:
    FilterTreeNode _root{u' '};
    FilterTreeNode* checkNode = nullptr;
    FilterTreeNode* backupNode = nullptr;
    char16_t duplicateChar = u' ';
};
