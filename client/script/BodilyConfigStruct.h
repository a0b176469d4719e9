#pragma once
// The body box of one model: centre and size, each stored only when its flag is set.
#include <cstdint>

#include "engine/Math.h"

class BodilyConfigStruct {
public:
    /// The actor body defaults used when a flag is not exactly 1.
    static constexpr engine::Vector3 DEFAULT_CENTER{0.0f, 0.9f, 0.0f};
    static constexpr engine::Vector3 DEFAULT_SIZE{0.8f, 1.8f, 0.8f};

    /// The stored centre when hasCenter is exactly 1, else DEFAULT_CENTER.
    engine::Vector3 center() const { return hasCenter == 1 ? center_ : DEFAULT_CENTER; }
    /// The stored size when hasSize is exactly 1, else DEFAULT_SIZE.
    engine::Vector3 size() const { return hasSize == 1 ? size_ : DEFAULT_SIZE; }
    /// Stores the vector; the flag stays as it is.
    void setCenter(const engine::Vector3& v) { center_ = v; }
    void setSize(const engine::Vector3& v) { size_ = v; }

    int32_t hasCenter = 0;
    int32_t hasSize = 0;

private:
    engine::Vector3 center_;
    engine::Vector3 size_;
};
