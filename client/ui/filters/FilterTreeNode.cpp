#include "ui/filters/FilterTreeNode.h"

#include <algorithm>

namespace {
auto lowerBound(const std::vector<std::pair<char16_t, std::unique_ptr<FilterTreeNode>>>& dict, char16_t c) {
    return std::lower_bound(dict.begin(), dict.end(), c, [](const auto& e, char16_t k) { return e.first < k; });
}
}  // namespace

FilterTreeNode* FilterTreeNode::GetChild(char16_t c) const {
    auto it = lowerBound(NodeDict, c);
    return it != NodeDict.end() && it->first == c ? it->second.get() : nullptr;
}

FilterTreeNode* FilterTreeNode::AddNode(char16_t ch) {
    auto it = lowerBound(NodeDict, ch);
    if (it != NodeDict.end() && it->first == ch) return it->second.get();
    return NodeDict.emplace(it, ch, std::make_unique<FilterTreeNode>(ch))->second.get();
}
