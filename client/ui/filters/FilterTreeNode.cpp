#include "ui/filters/FilterTreeNode.h"

#include <algorithm>

FilterTreeNode* FilterTreeNode::AddNode(char16_t ch) {
    if (FilterTreeNode* existing = GetChild(ch)) return existing;
    auto made = std::make_unique<FilterTreeNode>(ch);
    FilterTreeNode* child = made.get();
    if (index) {
        // Look-ups go through the index now, so the list need not stay sorted.
        NodeDict.emplace_back(ch, std::move(made));
        indexChild(ch, child);
        return child;
    }
    auto it = std::lower_bound(NodeDict.begin(), NodeDict.end(), ch,
                               [](const auto& e, char16_t k) { return e.first < k; });
    NodeDict.emplace(it, ch, std::move(made));
    if (NodeDict.size() >= INDEX_FROM) {
        index = std::make_unique<Index>();
        for (const auto& e : NodeDict) indexChild(e.first, e.second.get());
    }
    return child;
}

void FilterTreeNode::indexChild(char16_t c, FilterTreeNode* child) {
    auto& page = index->pages[c >> 8];
    if (!page) {
        page = std::make_unique<std::array<FilterTreeNode*, 256>>();
        page->fill(nullptr);
    }
    (*page)[c & 0xFF] = child;
}
