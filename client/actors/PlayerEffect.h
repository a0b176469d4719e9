#pragma once
// Placeholder of the pooled effect model hung on an actor: it records the calls the actors
// make on their hung effects (re-placing after a model change, giving a list back). The
// actor effects work replaces it whole.
#include <memory>
#include <string>
#include <vector>

class PlayerEffect {
public:
    /// Re-hangs and re-places the loaded model.
    void updateState() { calls.push_back("updateState"); }
    /// Cleans every effect of the list, last first, and empties the list.
    static void returnEff(std::vector<std::shared_ptr<PlayerEffect>>& list);

    /// The calls made, in order.
    std::vector<std::string> calls;
};
