#pragma once
// A list of native callbacks: each one once, called in the order added (over a copy, so a
// callback may change the list). Each call is contained: a callback that throws (a script
// delegate's error included) is logged with the place, and the next one still runs.
#include <string_view>
#include <utility>
#include <vector>

#include "luabind/Contained.h"

template <class D>
class DelegateList {
public:
    /// False when the callback is listed already.
    bool add(const D& d) {
        for (auto& x : items_)
            if (x == d) return false;
        items_.push_back(d);
        return true;
    }
    /// Removes the first equal callback; false when absent.
    bool remove(const D& d) {
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (*it == d) {
                items_.erase(it);
                return true;
            }
        return false;
    }
    void clear() { items_.clear(); }
    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }
    template <class... A>
    void call(A&&... args) const {
        callIn("callback", std::forward<A>(args)...);
    }
    template <class... A>
    void callIn(std::string_view place, A&&... args) const {
        const auto copy = items_;
        for (auto& d : copy) luabind::contained(place, [&] { d(args...); });
    }

private:
    std::vector<D> items_;
};
