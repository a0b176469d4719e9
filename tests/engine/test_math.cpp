// The maths core against worked values: scalar helpers, vectors, rotations in the engine's
// Euler order, matrices, rays, bounds, rectangles and colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/Math.h"
#include "NearVector.h"

namespace {

using namespace engine;

// Integer results are cast to float so that one table serves the whole set. The out-of-range and
// NaN rows fix conversions that a plain C++ cast leaves undefined: large values stop at the int32
// limits and NaN becomes 0.
TEST(MathfTest, ScalarHelpersGiveTheWorkedValues) {
    struct Case {
        const char* what;
        float got, want;
    };
    // Wrapping rows by hand: repeat(-1, 3) is -1 + 3 = 2; pingPong(5, 3) turns back at 3, so 3 -
    // (5 - 3) = 1; deltaAngle(10, 350) is 340, which the short way round is 340 - 360 = -20.
    // float(INT32_MAX) itself rounds to 2147483648, so that row shows saturation but not the last
    // digits.
    const Case cases[] = {
        {"clamp above", Mathf::clamp(5.0f, 0.0f, 3.0f), 3},
        {"clamp01 below", Mathf::clamp01(-2.0f), 0},
        {"lerp clamps t", Mathf::lerp(2, 4, 1.5f), 4},
        {"lerpUnclamped", Mathf::lerpUnclamped(2, 4, 1.5f), 5},
        {"inverseLerp", Mathf::inverseLerp(2, 4, 3), 0.5f},
        {"inverseLerp of equal ends", Mathf::inverseLerp(2, 2, 3), 0},
        {"repeat of a negative value", Mathf::repeat(-1, 3), 2},
        {"pingPong", Mathf::pingPong(5, 3), 1},
        {"deltaAngle across 0", Mathf::deltaAngle(10, 350), -20},
        {"deltaAngle the long way round", Mathf::deltaAngle(350, 10), 20},
        {"moveTowards caps the step", Mathf::moveTowards(0, 10, 3), 3},
        {"moveTowards reaches the target", Mathf::moveTowards(9, 10, 3), 10},
        {"sign of 0", Mathf::sign(0), 1},
        {"smoothStep midway", Mathf::smoothStep(0, 10, 0.5f), 5},
        {"roundToInt rounds half to even", float(Mathf::roundToInt(2.5f)), 2},
        {"roundToInt 3.5", float(Mathf::roundToInt(3.5f)), 4},
        {"floorToInt of a negative", float(Mathf::floorToInt(-0.5f)), -1},
        {"roundToInt past the 32-bit range", float(Mathf::roundToInt(1e20f)), float(INT32_MAX)},
        {"ceilToInt below it", float(Mathf::ceilToInt(-1e20f)), float(INT32_MIN)},
        {"roundToInt of NaN", float(Mathf::roundToInt(std::nanf(""))), 0},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.got, c.want) << c.what;
    // Near 1 the sum rounds to the very next float, so a difference of one float step has to pass.
    EXPECT_TRUE(Mathf::approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::approximately(1.0f, 1.001f));
    // A tolerance scaled by the operands alone would shrink to nearly nothing here, so this needs
    // an absolute floor near zero.
    EXPECT_TRUE(Mathf::approximately(0.0f, 1e-7f));
}

TEST(VectorTest, ProductsLengthsAndAnglesGiveTheWorkedValues) {
    // The order of operands matters: swapping right and up would give back instead of forward.
    EXPECT_EQ(Vector3::cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_FLOAT_EQ(Vector3::dot({1, 2, 3}, {4, -5, 6}), 12);
    EXPECT_FLOAT_EQ((Vector3{3, 4, 12}).magnitude(), 13);
    EXPECT_TRUE(near3((Vector3{0, 3, 4}).normalized(), {0, 0.6f, 0.8f}));
    // A vector this short has no dependable direction, so it becomes zero instead of being
    // stretched to unit length.
    EXPECT_EQ((Vector3{1e-7f, 0, 0}).normalized(), Vector3{});
    EXPECT_FLOAT_EQ(Vector3::angle(Vector3::right(), Vector3::forward()), 90);
    EXPECT_FLOAT_EQ(Vector3::angle({1, 1, 0}, Vector3::right()), 45);
    // The length of the second vector must cancel out: the dot product 8 over its squared length 4
    // gives 2, and 2 * (0, 2, 0) is (0, 4, 0).
    EXPECT_EQ(Vector3::project({3, 4, 5}, {0, 2, 0}), (Vector3{0, 4, 0}));
    EXPECT_EQ(Vector3::lerp({0, 0, 0}, {10, 20, 30}, 0.5f), (Vector3{5, 10, 15}));
    EXPECT_EQ(Vector3::scale({1, 2, 3}, {2, 3, 4}), (Vector3{2, 6, 12}));
    EXPECT_FLOAT_EQ(Vector2::distance({1, 1}, {4, 5}), 5);
    EXPECT_EQ(Vector2::max({1, 5}, {3, 2}), (Vector2{3, 5}));
    EXPECT_FLOAT_EQ(Vector4::dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10);
}

TEST(QuaternionTest, EulerAnglesTurnZThenXThenYInTheLeftHandedSpace) {
    struct Case {
        const char* what;
        // Euler angles are in degrees; out is where the rotation should take in.
        Vector3 euler, in, out;
    };
    const Case cases[] = {
        {"y 90 takes forward to right", {0, 90, 0}, Vector3::forward(), Vector3::right()},
        {"x 90 takes forward to down", {90, 0, 0}, Vector3::forward(), {0, -1, 0}},
        {"z 90 takes right to up", {0, 0, 90}, Vector3::right(), Vector3::up()},
        // z first: right turns up, then y leaves up alone (y first would give back).
        {"z before y", {0, 90, 90}, Vector3::right(), Vector3::up()},
        // x first would take forward down and y would leave it; z first does nothing to
        // forward, x takes it down.
        {"z before x", {90, 0, 90}, Vector3::forward(), {0, -1, 0}},
        // x then y: forward goes down under x, y leaves down alone.
        {"x before y", {90, 90, 0}, Vector3::forward(), {0, -1, 0}},
        {"x before y, up", {90, 90, 0}, Vector3::up(), Vector3::right()},
    };
    // Quaternion times vector rotates the vector. Comparing rotated vectors checks direction and
    // order of the turns without tying the test to quaternion components or their sign.
    for (const Case& c : cases) EXPECT_TRUE(near3(Quaternion::euler(c.euler) * c.in, c.out)) << c.what;

    struct RoundTrip {
        Vector3 set, read;
    };
    // Angles read back within one turn from 0: -10 becomes 350, 370 becomes 10 and -90 becomes
    // 270. Code that compares angles after a round trip must allow for that.
    const RoundTrip trips[] = {
        {{30, 45, 60}, {30, 45, 60}},
        {{-10, 370, 0}, {350, 10, 0}},
        {{0, 0, -90}, {0, 0, 270}},
        {{10, 200, 300}, {10, 200, 300}},
    };
    for (const RoundTrip& t : trips) EXPECT_TRUE(near3(Quaternion::euler(t.set).eulerAngles(), t.read, 1e-3f));
    // Looking straight down: the angles name the same rotation even though they differ.
    Quaternion down = Quaternion::euler(90, 30, 40);
    // At x = 90 the y and z turns share one axis and just their difference counts: (90, 30, 40) is
    // the same rotation as (90, -10, 0). The split between y and z is lost, so the rotations are
    // compared, not the angles.
    EXPECT_TRUE(Quaternion::euler(down.eulerAngles()).approximately(down));
}

TEST(QuaternionTest, CompositionInverseLookAndInterpolation) {
    Quaternion a = Quaternion::angleAxis(90, Vector3::up());
    Quaternion b = Quaternion::angleAxis(90, Vector3::right());
    // (a * b) turns by b first.
    EXPECT_TRUE(near3((a * b) * Vector3::forward(), {0, -1, 0}));
    // Here a goes first and takes forward to right, which is the axis of b, so b leaves it there.
    // The two orders give different vectors, which pins the multiplication order.
    EXPECT_TRUE(near3((b * a) * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE((a * Quaternion::inverse(a)).approximately(Quaternion::identity()));
    EXPECT_FLOAT_EQ(Quaternion::angle(Quaternion::identity(), a), 90);
    // Halfway along a 90 degree turn is 45 degrees about the same axis.
    EXPECT_TRUE(Quaternion::slerp(Quaternion::identity(), a, 0.5f).approximately(Quaternion::angleAxis(45, Vector3::up())));

    // The direction is deliberately not of unit length; the result must depend on where it points
    // and not on how long it is.
    Quaternion look = Quaternion::lookRotation({1, 0, 1});
    EXPECT_TRUE(near3(look * Vector3::forward(), Vector3{1, 0, 1}.normalized()));
    // A level direction must add no roll, so up stays up.
    EXPECT_TRUE(near3(look * Vector3::up(), Vector3::up()));
    EXPECT_TRUE(near3(Quaternion::lookRotation({0, 0, -1}).eulerAngles(), {0, 180, 0}, 1e-3f));
    // Forward along up: still faces it.
    EXPECT_TRUE(near3(Quaternion::lookRotation({0, 5, 0}) * Vector3::forward(), Vector3::up()));
    // A zero direction names no rotation; the result is identity, not NaN.
    EXPECT_EQ(Quaternion::lookRotation({}), Quaternion::identity());
    EXPECT_TRUE(near3(Quaternion::fromToRotation(Vector3::right(), Vector3::up()) * Vector3::right(), Vector3::up()));
    // Opposite vectors have a zero cross product and so no unique axis. The check covers where
    // right ends up and leaves the choice of axis open.
    EXPECT_TRUE(near3(Quaternion::fromToRotation(Vector3::right(), {-1, 0, 0}) * Vector3::right(), {-1, 0, 0}));
}

TEST(MatrixTest, TRSInverseAndPointsAndDirections) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::euler(0, 90, 0), {2, 2, 2});
    // Scale (2, 0, 0), turn to (0, 0, -2), move by (1, 2, 3).
    EXPECT_TRUE(near3(m.multiplyPoint3x4({1, 0, 0}), {1, 2, 1}));
    // An affine matrix leaves w at 1, so the full point product agrees with the 3x4 one. They part
    // under a projection, which divides by w.
    EXPECT_TRUE(near3(m.multiplyPoint({1, 0, 0}), {1, 2, 1}));
    // A vector is scaled and turned but not moved, so the translation (1, 2, 3) must not show.
    EXPECT_TRUE(near3(m.multiplyVector({1, 0, 0}), {0, 0, -2}));
    EXPECT_TRUE(near3(m.inverse().multiplyPoint3x4({1, 2, 1}), {1, 0, 0}));
    EXPECT_TRUE((m * m.inverse()).approximately(Matrix4x4::identity()));
    EXPECT_TRUE(near3(m.getPosition(), {1, 2, 3}));
    EXPECT_TRUE(near3(m.lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(m.rotation().approximately(Quaternion::euler(0, 90, 0)));
    EXPECT_FLOAT_EQ(Matrix4x4::scale({2, 3, 4}).determinant(), 24);
    // A zero scale makes the determinant 0, so no inverse exists; the zero matrix is the answer
    // callers can test for.
    EXPECT_EQ(Matrix4x4::scale({1, 0, 1}).inverse(), Matrix4x4::zero());
    // Translation sits in the last column, so transposing brings it to row 3 with the 1 behind it.
    EXPECT_EQ(Matrix4x4::translate({1, 2, 3}).transpose().getRow(3), (Vector4{1, 2, 3, 1}));
    // (a * b) applies b first.
    Matrix4x4 ab = Matrix4x4::translate({10, 0, 0}) * Matrix4x4::scale({2, 2, 2});
    // Scaling gives (2, 2, 2) and moving gives 12 in x. The other order would scale the move as
    // well and give (22, 2, 2).
    EXPECT_EQ(ab.multiplyPoint3x4({1, 1, 1}), (Vector3{12, 2, 2}));
}

TEST(MatrixTest, ProjectionsMapTheViewVolumeToMinusOneToOne) {
    // 90 degrees of vertical view, twice as wide as high, near 1 and far 100. The view looks down
    // -z, so visible points have negative z.
    Matrix4x4 p = Matrix4x4::perspective(90, 2, 1, 100);
    EXPECT_TRUE(near3(p.multiplyPoint({0, 0, -1}), {0, 0, -1}));
    EXPECT_TRUE(near3(p.multiplyPoint({0, 0, -100}), {0, 0, 1}));
    // At distance 1 the half height is tan(45) = 1 and the half width 2, so this is the near
    // plane's upper right corner.
    EXPECT_TRUE(near3(p.multiplyPoint({2, 1, -1}), {1, 1, -1}));
    // At distance 10 the edges lie at 20 and 10. Depth is not linear in distance, so the expected
    // z comes from the point on the axis: equal distance must give equal depth wherever the point
    // lies sideways.
    EXPECT_TRUE(near3(p.multiplyPoint({-20, 10, -10}), {-1, 1, p.multiplyPoint({0, 0, -10}).z}));
    Matrix4x4 o = Matrix4x4::ortho(-2, 2, -1, 1, 0, 10);
    EXPECT_TRUE(near3(o.multiplyPoint({2, 1, -10}), {1, 1, 1}));
    EXPECT_TRUE(near3(o.multiplyPoint({-2, -1, 0}), {-1, -1, -1}));
    EXPECT_TRUE(near3(p.inverse().multiplyPoint({1, 1, -1}), {2, 1, -1}));
}

TEST(GeometryTest, RaysBoundsAndRectangles) {
    // The constructor normalises the direction (length 5 here), so getPoint and hit distances are
    // in world units.
    Ray r({0, 0, 0}, {0, 3, 4});
    EXPECT_TRUE(near3(r.direction, {0, 0.6f, 0.8f}));
    EXPECT_TRUE(near3(r.getPoint(5), {0, 3, 4}));

    // The second argument is the full size, not the half extent, so the corners lie 1 from the
    // centre.
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(b.min(), (Vector3{-1, -1, -1}));
    // The x range grows from -1..1 to -1..3, which moves the centre to 1 and makes the size 4. The
    // checks below use this grown box.
    b.encapsulate(Vector3{3, 0, 0});
    EXPECT_EQ(b.center, (Vector3{1, 0, 0}));
    EXPECT_EQ(b.size(), (Vector3{4, 2, 2}));
    EXPECT_TRUE(b.contains({3, 1, 1}));
    EXPECT_FALSE(b.contains({3.1f, 0, 0}));
    // This box starts at x = 3, exactly where b ends: touching counts as intersecting.
    EXPECT_TRUE(b.intersects(Bounds({4, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(b.intersects(Bounds({5, 0, 0}, {1, 1, 1})));
    EXPECT_EQ(b.closestPoint({10, 0, -5}), (Vector3{3, 0, -1}));
    struct Case {
        const char* what;
        Ray ray;
        bool hit;
        float distance;
    };
    const Case cases[] = {
        {"towards the box", Ray({-5, 0, 0}, {1, 0, 0}), true, 4},
        {"from inside", Ray({0, 0, 0}, {0, 1, 0}), true, 0},
        {"passing above", Ray({-5, 2, 0}, {1, 0, 0}), false, 0},
        {"away from the box", Ray({-5, 0, 0}, {-1, 0, 0}), false, 0},
        {"parallel inside a slab", Ray({0, 0, -5}, {0, 0, 1}), true, 4},
    };
    // The distance is compared just for hits, so a miss promises nothing about d. A start inside
    // the box counts as a hit at distance 0.
    for (const Case& c : cases) {
        float d = -1;
        EXPECT_EQ(b.intersectRay(c.ray, &d), c.hit) << c.what;
        if (c.hit) {
            EXPECT_FLOAT_EQ(d, c.distance) << c.what;
        }
    }

    Rect rc = Rect::minMaxRect(1, 2, 4, 6);
    EXPECT_EQ(rc, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(rc.center(), (Vector2{2.5f, 4}));
    // The lower edge belongs to the rectangle and the upper edge does not, so neighbours sharing
    // an edge never both contain a point on it.
    EXPECT_TRUE(rc.contains({1, 2}));
    EXPECT_FALSE(rc.contains({4, 2}));
    EXPECT_TRUE(rc.overlaps(Rect{3, 5, 10, 10}));
    // Sharing just the edge x = 4 is no overlap, unlike Bounds, where touching counts.
    EXPECT_FALSE(rc.overlaps(Rect{4, 2, 1, 1}));
}

TEST(ColorTest, FloatAnd32BitColoursAndTheirARGBValues) {
    // 0.5 * 255 is 127.5, which rounds up to 128; truncation would give 127.
    EXPECT_EQ(Color32(Color{1, 0.5f, 0, 1}), Color32(255, 128, 0, 255));
    // Channels outside 0..1 are clamped before they are stored, so 2 and -1 cannot wrap around in
    // a byte.
    EXPECT_EQ(Color32(Color{2, -1, 0.2f, 0}), Color32(255, 0, 51, 0));
    // Alpha is the top byte of the packed value but the last constructor argument.
    EXPECT_EQ(Color32::fromARGB(0xFF336699u), Color32(0x33, 0x66, 0x99, 0xFF));
    EXPECT_EQ(Color32(0x33, 0x66, 0x99, 0xFF).toARGB(), 0xFF336699u);
    EXPECT_EQ(Color::fromARGB(4294967295u), Color::white());
    EXPECT_EQ(Color::black().toARGB(), 0xFF000000u);
    Color half = Color32(255, 0, 0, 128);
    EXPECT_FLOAT_EQ(half.a, 128 / 255.0f);
    EXPECT_TRUE(Color::lerp(Color::black(), Color::white(), 0.25f).approximately({0.25f, 0.25f, 0.25f, 1}));
    // Alpha is interpolated like the colour channels, and 127.5 again rounds to 128.
    EXPECT_EQ(Color32::lerp(Color32(0, 0, 0, 0), Color32(200, 100, 50, 255), 0.5f), Color32(100, 50, 25, 128));
    EXPECT_EQ(Color::red() * Color::gray(), (Color{0.5f, 0, 0, 1}));
}

}  // namespace
