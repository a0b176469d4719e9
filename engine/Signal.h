#pragma once
// Stands for the engine's multicast events (low memory, log messages, atlas requests):
// an ordered list of delegates, added and removed by equality. A handler whose owner is
// gone is skipped and dropped at the end of the next emit.
#include <algorithm>
#include <vector>

#include "Delegate.h"

namespace engine {

template <class... Args>
class Signal {
public:
    using Handler = Delegate<void(Args...)>;

    void add(const Handler& h) {
        if (h) handlers_.push_back(h);
    }
    /// Removes the last equal handler, as multicast delegates do.
    void remove(const Handler& h) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (*it == h) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }
    void clear() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }
    bool contains(const Handler& h) const {
        return std::find(handlers_.begin(), handlers_.end(), h) != handlers_.end();
    }
    /// Calls every handler in order over a snapshot, so handlers may add or remove.
    void emit(Args... args) {
        auto snapshot = handlers_;
        bool expired = false;
        for (auto& h : snapshot) {
            if (h)
                h(args...);
            else
                expired = true;
        }
        if (expired) std::erase_if(handlers_, [](const Handler& h) { return h.expired(); });
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine
