#pragma once
// A vector comparison within float error that says both vectors when it fails.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Math.h"

inline ::testing::AssertionResult near3(const engine::Vector3& got, const engine::Vector3& want, float tol = 1e-4f) {
    if (std::fabs(got.x - want.x) <= tol && std::fabs(got.y - want.y) <= tol && std::fabs(got.z - want.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") is not (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}
