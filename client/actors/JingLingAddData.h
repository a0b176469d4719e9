#pragma once
// The argument of the follow-spirit events: the owner, the spirit's shape and where the
// owner stands (logic units).
#include <cstdint>

class JingLingAddData {
public:
    /// Added to the owner's role id to give the spirit's.
    static constexpr int64_t SELF_ID_OFFSET = 10000000000LL;

    int64_t ownerId = 0;
    int32_t sharpId = 0;
    float px = 0, py = 0, pz = 0;

    int64_t selfId() const { return ownerId + SELF_ID_OFFSET; }
};
