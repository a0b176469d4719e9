#pragma once
// Native callback lists of widgets: each callback at most once, removal of the first match.
#include <algorithm>
#include <vector>

namespace DelegateList {

template <class D>
void addOnce(std::vector<D>& list, const D& d) {
    if (std::find(list.begin(), list.end(), d) == list.end()) list.push_back(d);
}

template <class D>
void removeFirst(std::vector<D>& list, const D& d) {
    auto it = std::find(list.begin(), list.end(), d);
    if (it != list.end()) list.erase(it);
}

}  // namespace DelegateList
