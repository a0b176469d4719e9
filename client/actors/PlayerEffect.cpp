#include "actors/PlayerEffect.h"

void PlayerEffect::returnEff(std::vector<std::shared_ptr<PlayerEffect>>& list) {
    while (!list.empty()) {
        if (auto e = list.back()) e->calls.push_back("clean");
        list.pop_back();
    }
}
