#include "Singletons.h"

namespace engine {

namespace {
std::vector<std::function<void()>>& destroyers() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

void Singletons::registerDestroyer(std::function<void()> destroyer) {
    destroyers().push_back(std::move(destroyer));
}

void Singletons::destroyAll() {
    auto& list = destroyers();
    // A destroyer may create or destroy others; drain until empty.
    while (!list.empty()) {
        auto d = std::move(list.back());
        list.pop_back();
        d();
    }
}

size_t Singletons::count() { return destroyers().size(); }

}  // namespace engine
