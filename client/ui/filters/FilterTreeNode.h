#pragma once
// One node of a word trie: a character, whether a listed word ends here, and the text
// position where the last match through the node ended (scratch of the scans).
//
// Children stay sorted by character so a look-up is a search over a small array; the node
// owns them. A node with many children (a root holds one per first character of the list,
// thousands for a Chinese list) also keeps a direct index: 256 pages of 256 slots, a page
// made for each high byte in use, so its look-up is two loads instead of a search, and its
// later children are appended to the array unsorted.
#include <array>
#include <cstddef>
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

    /// A child for the character exists.
    bool ContainChar(char16_t ch) const { return GetChild(ch) != nullptr; }
    /// The child for the character, or null.
    FilterTreeNode* GetChild(char16_t c) const {
        if (index) {
            const auto& page = index->pages[c >> 8];
            return page ? (*page)[c & 0xFF] : nullptr;
        }
        return searchDict(c);
    }
    /// The existing child for the character, else a new child that ends no word.
    FilterTreeNode* AddNode(char16_t ch);

    /// Children from which on the direct index is kept.
    static constexpr size_t INDEX_FROM = 64;

private:
    struct Index {
        std::array<std::unique_ptr<std::array<FilterTreeNode*, 256>>, 256> pages;
    };
    FilterTreeNode* searchDict(char16_t c) const {
        // A short list is read in order; a longer one is halved.
        size_t lo = 0;
        size_t len = NodeDict.size();
        while (len > 8) {
            const size_t half = len / 2;
            if (NodeDict[lo + half].first < c) {
                lo += half + 1;
                len -= half + 1;
            } else {
                len = half;
            }
        }
        for (const size_t end = lo + len; lo < end; ++lo) {
            const char16_t k = NodeDict[lo].first;
            if (k >= c) return k == c ? NodeDict[lo].second.get() : nullptr;
        }
        return nullptr;
    }
    void indexChild(char16_t c, FilterTreeNode* child);

    // Children, added only by AddNode so that the index follows them.
    std::vector<std::pair<char16_t, std::unique_ptr<FilterTreeNode>>> NodeDict;
    std::unique_ptr<Index> index;
};
