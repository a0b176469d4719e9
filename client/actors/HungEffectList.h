#pragma once
// The hung effects of a building, a racer or a level node: one list of PlayerEffect with
// the family of operations these kinds share. A lasting effect (no lifetime) hangs once per
// type and hanger id; timed effects may repeat and expire on their own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/PlayerEffect.h"

class ThingPlayer;

class HungEffectList {
public:
    /// Hangs the effect of hanger id `str` as `type` on the actor's root and model, offset by
    /// the record's hang offset; ignored for an unknown id or a lasting one already hung.
    void add(ThingPlayer& owner, int32_t type, const std::string& str);
    /// Some effect of `type` (and of hanger id `srcId` when not empty) hangs.
    bool has(int32_t type, const std::string& srcId) const;
    /// From the end: the effects of `type` with hanger id `hangerId`, or for an empty id every
    /// lasting one whose id is not in `ignoreId`, go back to the pool.
    void remove(int32_t type, const std::string& hangerId, const std::vector<std::string>& ignoreId = {});
    /// Enables or disables the effects of `type` (and of `hangerId` when not empty).
    void showHide(int32_t type, const std::string& hangerId, bool value);
    /// From the end: the expired effects go back to the pool.
    void dropExpired();
    void updateState();
    void clear() { PlayerEffect::returnEff(list); }

    std::vector<PlayerEffect::Ptr> list;
};
