#pragma once
// One node of a word trie: a character, whether a listed word ends here, and the text
// position where the last match through the node ended (scratch of the scans).
//
// A node made on its own is a root: the nodes below it are made in one pool that the root
// owns and frees with itself, a block of nodes per allocation, and no node frees its
// children one by one (so freeing a trie does not recurse along its longest word).
//
// Children stay sorted by character so a look-up is a search over a small array. A node with
// many children (a root holds one per first character of the list, thousands for a Chinese
// list) also keeps a direct index: 256 pages of 256 slots, a page made for each high byte in
// use, so its look-up is two loads instead of a search, and its later children are appended
// to the array unsorted.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

class FilterNodePool;

class FilterTreeNode {
    class PoolKey {
        friend class FilterTreeNode;
        PoolKey() = default;
    };

public:
    /// A root, owning the nodes that will be added below it.
    explicit FilterTreeNode(char16_t ch) : Char(ch) {}
    /// A node of the pool (made by AddNode only: the key is private).
    FilterTreeNode(char16_t ch, FilterNodePool* pool, PoolKey) : Char(ch), pool(pool) {}
    ~FilterTreeNode();
    FilterTreeNode(const FilterTreeNode&) = delete;
    FilterTreeNode& operator=(const FilterTreeNode&) = delete;

    char16_t Char;
    bool IsEnd = false;
    int32_t WordEndAt = 0;

    /// Whether the node has any child.
    bool HasChildren() const { return NodeDict.size() != 0; }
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
    /// The existing child for the character, else a new child that ends no word. Nodes live
    /// as long as the root they were added below.
    FilterTreeNode* AddNode(char16_t ch);

    /// Children from which on the direct index is kept.
    static constexpr size_t INDEX_FROM = 64;

private:
    struct Index {
        std::array<std::unique_ptr<std::array<FilterTreeNode*, 256>>, 256> pages;
    };
    /// The children in one block: their node pointers, then their characters (searched apart
    /// from the pointers). The block doubles when full.
    class ChildArray {
    public:
        uint32_t size() const { return count; }
        FilterTreeNode* node(uint32_t i) const { return nodes()[i]; }
        const char16_t* keys() const { return block ? keysOf(block.get(), cap) : nullptr; }
        /// Puts a child at the position, the later ones moving up.
        void insert(uint32_t pos, char16_t c, FilterTreeNode* child);

    private:
        FilterTreeNode** nodes() const { return reinterpret_cast<FilterTreeNode**>(block.get()); }
        static char16_t* keysOf(std::byte* b, uint32_t cap) {
            return reinterpret_cast<char16_t*>(reinterpret_cast<FilterTreeNode**>(b) + cap);
        }

        std::unique_ptr<std::byte[]> block;
        uint32_t count = 0;
        uint32_t cap = 0;
    };

    FilterTreeNode* searchDict(char16_t c) const {
        // A short list is read in order; a longer one is halved first. The first key not
        // below c lies in [lo, lo + len] throughout: the halving keeps that window, so the
        // read covers lo + len too (a key known not to be below c, or the list's end).
        const char16_t* keys = NodeDict.keys();
        const uint32_t size = NodeDict.size();
        uint32_t lo = 0;
        uint32_t len = size;
        while (len > 8) {
            const uint32_t half = len / 2;
            if (keys[lo + half] < c) {
                lo += half + 1;
                len -= half + 1;
            } else {
                len = half;
            }
        }
        for (; lo < size; ++lo)
            if (keys[lo] >= c) return keys[lo] == c ? NodeDict.node(lo) : nullptr;
        return nullptr;
    }
    void indexChild(char16_t c, FilterTreeNode* child);

    // Children (nodes of the pool), added only by AddNode so that the index follows them.
    ChildArray NodeDict;
    std::unique_ptr<Index> index;
    // The pool children are made in: the root's. A root makes its own on its first child.
    FilterNodePool* pool = nullptr;
};
