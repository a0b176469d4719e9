/*
 * Builds the trie's nodes and keeps each node's children findable. AddNode takes a node from the
 * root's pool, files it in the parent's child array and, once there are enough children, in the
 * index as well. GetChild trusts the index alone when there is one, so a child missing from it
 * would be lost.
 */
#include "ui/filters/FilterTreeNode.h"

#include <algorithm>
#include <deque>

class FilterNodePool {
public:
    explicit FilterNodePool(const FilterTreeNode* owner) : owner(owner) {}
    const FilterTreeNode* owner;        // the root; declared first, so it outlives the nodes
    std::deque<FilterTreeNode> nodes;  // stable addresses, a block of nodes per allocation
};

FilterTreeNode::~FilterTreeNode() {
    // Pool nodes carry the same pool pointer as their root; the owner test keeps them from
    // deleting it again while the pool destroys them.
    if (pool && pool->owner == this) delete pool;
}

FilterTreeNode* FilterTreeNode::AddNode(char16_t ch) {
    if (FilterTreeNode* existing = GetChild(ch)) return existing;
    if (!pool) pool = new FilterNodePool(this);
    // The child gets this pool too, so deeper nodes land in the same one.
    FilterTreeNode* child = &pool->nodes.emplace_back(ch, pool, PoolKey());
    if (index) {
        // Look-ups go through the index now, so the list need not stay sorted.
        NodeDict.insert(NodeDict.size(), ch, child);
        indexChild(ch, child);
        return child;
    }
    uint32_t pos = 0;
    if (const char16_t* keys = NodeDict.keys())
        pos = static_cast<uint32_t>(std::lower_bound(keys, keys + NodeDict.size(), ch) - keys);
    NodeDict.insert(pos, ch, child);
    // The 64th child triggers this. The index must exist before indexChild writes to it, and it
    // takes in the earlier children too.
    if (NodeDict.size() >= INDEX_FROM) {
        index = std::make_unique<Index>();
        for (uint32_t i = 0; i < NodeDict.size(); ++i) indexChild(NodeDict.keys()[i], NodeDict.node(i));
    }
    return child;
}

void FilterTreeNode::ChildArray::insert(uint32_t pos, char16_t c, FilterTreeNode* child) {
    if (count == cap) {
        // Full (or empty): a block of twice the size, the children copied around the new place.
        const uint32_t grown = cap ? cap * 2 : 1;
        auto fresh = std::make_unique<std::byte[]>(grown * (sizeof(FilterTreeNode*) + sizeof(char16_t)));
        FilterTreeNode** newNodes = reinterpret_cast<FilterTreeNode**>(fresh.get());
        // The keys start after `grown` pointers, so their offset changes with the capacity and
        // both halves have to be copied separately.
        char16_t* newKeys = keysOf(fresh.get(), grown);
        if (count) {
            FilterTreeNode** oldNodes = nodes();
            const char16_t* oldKeys = keysOf(block.get(), cap);
            std::copy(oldNodes, oldNodes + pos, newNodes);
            std::copy(oldNodes + pos, oldNodes + count, newNodes + pos + 1);
            std::copy(oldKeys, oldKeys + pos, newKeys);
            std::copy(oldKeys + pos, oldKeys + count, newKeys + pos + 1);
        }
        newNodes[pos] = child;
        newKeys[pos] = c;
        block = std::move(fresh);
        cap = grown;
    } else {
        FilterTreeNode** n = nodes();
        char16_t* k = keysOf(block.get(), cap);
        // Source and target overlap by all but one place, so the copy runs from the back.
        std::copy_backward(n + pos, n + count, n + count + 1);
        std::copy_backward(k + pos, k + count, k + count + 1);
        n[pos] = child;
        k[pos] = c;
    }
    ++count;
}

void FilterTreeNode::indexChild(char16_t c, FilterTreeNode* child) {
    // The high byte picks the page and the low byte the slot: U+4E36 goes to page 0x4E, slot 0x36.
    auto& page = index->pages[c >> 8];
    if (!page) {
        page = std::make_unique<std::array<FilterTreeNode*, 256>>();
        page->fill(nullptr);
    }
    (*page)[c & 0xFF] = child;
}
