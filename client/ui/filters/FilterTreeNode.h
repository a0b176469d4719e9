#pragma once
// One node of a word trie: a character, whether a listed word ends here, and the text
// position where the last match through the node ended (scratch of the scans).
//
// Children stay sorted by character so a look-up is a binary search over a small array; the
// node owns them.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class FilterTreeNode {
public:
    explicit FilterTreeNode(char16_t ch) : Char(ch) {}

    char16_t Char;
    bool IsEnd = false;
    int32_t WordEndAt = 0;
    std::vector<std::pair<char16_t, std::unique_ptr<FilterTreeNode>>> NodeDict;

    /// A child for the character exists.
    bool ContainChar(char16_t ch) const { return GetChild(ch) != nullptr; }
    /// The child for the character, or null.
    FilterTreeNode* GetChild(char16_t c) const;
    /// The existing child for the character, else a new child that ends no word.
    FilterTreeNode* AddNode(char16_t ch);
};
