#pragma once
// The walk over a callback list that a callback may change: after each call, entries the
// call removed shift the walk back by as many and move its end in; entries added are not
// called; when the list itself is gone (its owner was disposed) the walk stops.
#include <cstddef>
#include <memory>

template <class List, class Call>
void walkCallbacks(std::unique_ptr<List>& list, Call&& call) {
    if (!list) return;
    size_t end = list->size();
    for (size_t i = 0; i < end; ++i) {
        if (!list || i >= list->size()) return;
        auto entry = (*list)[i];
        const size_t before = list->size();
        call(entry);
        if (!list) return;
        if (list->size() < before) {
            const size_t k = before - list->size();
            i = i + 1 >= k ? i - k : static_cast<size_t>(-1);
            end = end >= k ? end - k : 0;
        }
    }
}
