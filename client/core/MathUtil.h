#pragma once
// Angles, distances and plane geometry shared by the scene, actor and battle code and the
// navigation mesh. The world is y-up; the ground plane is x-z. Angles in degrees follow
// atan2 of the two plane coordinates given (counter-clockwise from +x towards the second).
//
// Arithmetic is done in 32-bit floats where the inputs are floats and in doubles where a
// result is a double, so results match bit for bit wherever the client compares them.
// The static fields (`ONE_RADIANS`, the scratch vector `temp`) live in one record held by
// the singleton registry, so a test that changes them sees the defaults again afterwards.
#include <cmath>
#include <cstdint>

#include "engine/Vector.h"

class MathUtil {
public:
    /// A tolerance constant offered to callers.
    static constexpr float PRECISION = 0.00001f;

    struct Fields {
        /// Degrees per radian; callers (the scripts too) may change it.
        double ONE_RADIANS = 57.29577951308232;
        /// Scratch vector written by getLineNormal.
        engine::Vector3 temp{};
    };
    static Fields& v();
    static double& ONE_RADIANS() { return v().ONE_RADIANS; }
    static engine::Vector3& temp() { return v().temp; }

    /// atan2(p2.y - p1.y, p2.x - p1.x) in radians.
    static double getRadiansByPoint(const engine::Vector2& p1, const engine::Vector2& p2);
    /// atan2(y2 - y1, x2 - x1) in radians.
    static double getRadiansByXY(float x1, float y1, float x2, float y2);
    /// radians x ONE_RADIANS.
    static double getAngle(double radians);
    /// getAngle(radians) truncated towards zero (clamped to the int range; NaN gives 0).
    static int32_t getDirectionByRadians(double radians);
    /// Whole degrees, -180..180, of the direction from (x1, y1) to (x2, y2).
    static int32_t getDirectionByXY(float x1, float y1, float x2, float y2);
    /// Whole degrees of the ground-plane direction from p1 to p2 (x and z; y ignored).
    static int32_t getDirectionByPoint(const engine::Vector3& p1, const engine::Vector3& p2);
    /// The same from the six coordinates of the two points.
    static int32_t getDirectionByPoint(float x1, float y1, float z1, float x2, float y2, float z2);
    /// Distance of two plane points (a float square root, widened).
    static double getDistanceByTwoPoint(float ax, float ay, float bx, float by);
    static double getDistanceByTwoPoint(const engine::Vector2& p1, const engine::Vector2& p2);
    /// Ground-plane distance of two 3D points, from the x and z differences only.
    static float getDistanceByTwoPoint(const engine::Vector3& vec1, const engine::Vector3& vec2);
    /// `startAn` stepped by at most `interval` degrees towards `targetAn` without passing it,
    /// after unwrapping `startAn` by whole turns to within 180 of the target; not wrapped
    /// into 0..360 (clamped to the int range).
    static int32_t getAngleApproach(int32_t startAn, int32_t targetAn, int32_t interval);
    /// The ground-plane unit normal of the direction p1 -> p2: (-d.z, 0, d.x) / |d|; (0, 0, 1)
    /// for equal points. Written to `temp`, which is returned.
    static engine::Vector3& getLineNormal(const engine::Vector3& p1, const engine::Vector3& p2);
    static float dotVector2(const engine::Vector2& p1, const engine::Vector2& p2);
    /// Both coordinate differences strictly below epsilon in absolute value.
    static bool equalsVector2(float fx, float fy, float sx, float sy, float epsilon);
    static bool equalsVector2(const engine::Vector2& p1, const engine::Vector2& p2, float epsilon);
    /// All three coordinate differences strictly below epsilon in absolute value.
    static bool equalsVector3(const engine::Vector3& p1, const engine::Vector3& p2, float epsilon);
    /// The sum of the absolute coordinate differences strictly below epsilon.
    static bool isSamePoint(const engine::Vector3& v1, const engine::Vector3& v2, float epsilon) {
        return std::fabs(v1.x - v2.x) + std::fabs(v1.y - v2.y) + std::fabs(v1.z - v2.z) < epsilon;
    }
    /// Intersects the line lineStart + t * lineDir with the plane through planePoint with
    /// normal planeNormal. Hits at t >= 0 are taken; with dirCheck also those behind the
    /// start (t < 0) and a parallel line's non-finite point. A taken hit is written to
    /// outPos and gives true; otherwise outPos is left and the answer is false.
    static bool getLineCrossPlane(const engine::Vector3& lineStart, const engine::Vector3& lineDir,
                                  const engine::Vector3& planeNormal, const engine::Vector3& planePoint,
                                  engine::Vector3& outPos, bool dirCheck);
};
