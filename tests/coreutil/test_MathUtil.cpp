// Angles, distances, plane geometry and the hexagon map's cube coordinates, natively and from
// Lua; the bounded heap of cells (order, ties, capacity, peek) and the quadratic curve points.
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>

#include "UtilFixture.h"
#include "core/BezierUtils.h"
#include "core/Heap.h"
#include "core/MathUtil.h"
#include "script/LuaUtil.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using M = MathUtil;

class MathUtilTest : public UtilFixture {
protected:
    /// The Lua vector table `expr` as a Vector3.
    Vector3 vec(const std::string& expr) {
        // Storing the result in a global first evaluates the expression once; reading the three
        // components directly would run it three times.
        run("__v = " + expr);
        return {eval<float>("__v.x"), eval<float>("__v.y"), eval<float>("__v.z")};
    }
};

// Two points and the expected direction from the first to the second, counted from the positive x
// axis towards positive y. The ground form of the test uses y1 and y2 as z.
struct DirectionCase {
    float x1, y1, x2, y2;
    int32_t degrees;
};

// The angle depends on the difference of the points: (2, 3) to (1, 3) is (-1, 0), hence 180. For
// (1, -2) atan2 gives about -63.43 degrees, which is cut to -63.
TEST_F(MathUtilTest, DirectionsAreWholeDegreesOfAtan2FromLuaToo) {
    const std::vector<DirectionCase> cases = {
        {0, 0, -1, 0, 180}, {0, 0, 0, -1, -90}, {0, 0, 1, 1, 45},    {0, 0, 1, 0, 0},
        {0, 0, 0, 1, 90},   {0, 0, -1, -1, -135}, {2, 3, 1, 3, 180}, {0, 0, 1, -2, -63},
    };
    for (const auto& c : cases) {
        const std::string args = std::to_string(c.x1) + ", " + std::to_string(c.y1) + ", " + std::to_string(c.x2) +
                                 ", " + std::to_string(c.y2);
        EXPECT_EQ(M::getDirectionByXY(c.x1, c.y1, c.x2, c.y2), c.degrees) << args;
        EXPECT_EQ(eval<int32_t>("MathUtil.getDirectionByXY(" + args + ")"), c.degrees) << args;
        // The ground-plane form reads x and z; y is ignored.
        EXPECT_EQ(M::getDirectionByPoint(Vector3{c.x1, 9, c.y1}, Vector3{c.x2, -4, c.y2}), c.degrees) << args;
    }
    EXPECT_EQ(eval<int32_t>("MathUtil.getDirectionByPoint({x = 0, y = 5, z = 0}, {x = 0, y = -3, z = 1})"), 90);
    // The same call also takes six plain numbers, x, y, z of each point: the x difference is -1
    // and the z difference 0, hence 180.
    EXPECT_EQ(eval<int32_t>("MathUtil.getDirectionByPoint(0, 5, 0, -1, -3, 0)"), 180);
    // Truncation towards zero, both signs; undefined angles give 0 rather than garbage.
    EXPECT_EQ(M::getDirectionByRadians(-0.8), -45);
    // 0.8 radians are about 45.84 degrees. Rounding to nearest would give 46, and flooring would
    // turn the negative one into -46.
    EXPECT_EQ(M::getDirectionByRadians(0.8), 45);
    EXPECT_EQ(M::getDirectionByRadians(std::nan("")), 0);
    // Far outside the int32 range, where a plain C++ cast would be undefined, the result stops at
    // the maximum.
    EXPECT_EQ(M::getDirectionByRadians(1e300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(eval<int32_t>("MathUtil.getDirectionByRadians(-0.8)"), -45);
}

TEST_F(MathUtilTest, RadiansAndTheWritableDegreesPerRadian) {
    // The y difference is 2 and the x difference 0, so the angle is a quarter turn. The second
    // point is always the one looked at from the first.
    EXPECT_DOUBLE_EQ(M::getRadiansByXY(1, 1, 1, 3), M_PI / 2);
    EXPECT_DOUBLE_EQ(M::getRadiansByPoint({1, 1}, {0, 1}), M_PI);
    EXPECT_DOUBLE_EQ(eval<double>("MathUtil.getRadiansByXY(0, 0, -1, -1)"), -3 * M_PI / 4);
    EXPECT_DOUBLE_EQ(eval<double>("MathUtil.getRadiansByPoint({x = 0, y = 0}, {x = 0, y = -2})"), -M_PI / 2);
    EXPECT_DOUBLE_EQ(eval<double>("MathUtil.ONE_RADIANS"), 57.29577951308232);
    EXPECT_DOUBLE_EQ(eval<double>("MathUtil.getAngle(math.pi)"), M_PI * 57.29577951308232);

    // A script's new value is the one every caller uses; a fresh registry has the default again.
    run("MathUtil.ONE_RADIANS = 100");
    EXPECT_DOUBLE_EQ(M::ONE_RADIANS(), 100);
    EXPECT_DOUBLE_EQ(M::getAngle(0.5), 50);
    // Pi times 100 is 314.159, cut to 314: the direction functions read the writable factor too
    // and have no constant of their own.
    EXPECT_EQ(eval<int32_t>("MathUtil.getDirectionByXY(0, 0, -1, 0)"), 314);
    engine::Singletons::destroyAll();
    EXPECT_DOUBLE_EQ(M::ONE_RADIANS(), 57.29577951308232);
}

TEST_F(MathUtilTest, DistancesInThePlaneAndOnTheGround) {
    // The height difference of 10 is left out: the root of 3² + 4² is 5, where a full 3D distance
    // would be about 11.18.
    EXPECT_FLOAT_EQ(M::getDistanceByTwoPoint(Vector3{0, 0, 0}, Vector3{3, 10, 4}), 5);
    EXPECT_DOUBLE_EQ(M::getDistanceByTwoPoint(Vector2{1, 1}, Vector2{4, 5}), 5);
    EXPECT_DOUBLE_EQ(M::getDistanceByTwoPoint(0, 0, -3, 4), 5);
    // A double widened from the float square root.
    EXPECT_DOUBLE_EQ(M::getDistanceByTwoPoint(0, 0, 1, 1), static_cast<double>(std::sqrt(2.0f)));
    EXPECT_DOUBLE_EQ(eval<double>("MathUtil.getDistanceByTwoPoint(0, 0, 3, 4)"), 5);
    // A table with z is a 3D point (ground distance), one without is a plane point.
    EXPECT_DOUBLE_EQ(eval<double>("MathUtil.getDistanceByTwoPoint({x = 0, y = 0, z = 0}, {x = 3, y = 10, z = 4})"), 5);
    // The y difference counts here, giving the root of 9 + 100, about 10.44. The tolerance is
    // needed because the root is computed as a float and then widened.
    EXPECT_NEAR(eval<double>("MathUtil.getDistanceByTwoPoint({x = 0, y = 0}, {x = 3, y = 10})"), std::sqrt(109.0), 1e-5);
}

struct ApproachCase {
    int32_t start, target, interval, result;
};

// Start is first moved by whole turns to within 180 degrees of the target, then stepped towards
// it. 350 to 10 becomes -10 and steps to -5; 10 to 350 becomes 370 and steps to 365. A gap of
// exactly 180 is not unwrapped (0 gives 10), while 181 is (0 becomes 360, then 350). Results may
// therefore lie outside 0 to 359.
TEST_F(MathUtilTest, AngleApproachUnwrapsByWholeTurnsThenStepsWithoutPassing) {
    const std::vector<ApproachCase> cases = {
        {350, 10, 5, -5},   {10, 12, 5, 12},   {10, 350, 5, 365},   {100, 0, 30, 70},   {0, 180, 10, 10},
        {0, 181, 10, 350},  {720, 0, 5, 0},    {1000, 0, 10, -70},  {-1000, 0, 10, 70}, {3600005, 0, 1, 4},
        {45, 45, 5, 45},    {0, -170, 200, -170},
        // Beyond the int range the unwrapped angle is clamped, never overflowed.
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), 5,
         std::numeric_limits<int32_t>::min()},
    };
    // In the last row whole turns would take the start to 105 below the int32 minimum, so the
    // result is held at the minimum, which is also the target.
    for (const auto& c : cases) {
        const std::string args =
            std::to_string(c.start) + ", " + std::to_string(c.target) + ", " + std::to_string(c.interval);
        EXPECT_EQ(M::getAngleApproach(c.start, c.target, c.interval), c.result) << args;
        EXPECT_EQ(eval<int64_t>("MathUtil.getAngleApproach(" + args + ")"), c.result) << args;
    }
    // The angles must be whole numbers: a script passing 350.5 gets an error naming the function,
    // not a silently cut value.
    EXPECT_NE(errorOf("MathUtil.getAngleApproach(350.5, 10, 5)").find("getAngleApproach"), std::string::npos);
}

TEST_F(MathUtilTest, LineNormalIsTheGroundPerpendicularInTheScratchVector) {
    struct Case {
        Vector3 p1, p2, normal;
    };
    // The normal is (-dz, 0, dx) divided by the ground length. For the third row dx is 3 and dz 4,
    // so the length is 5 and the normal (-0.8, 0, 0.6). Points that coincide on the ground have no
    // direction, and (0, 0, 1) is returned in place of a division by zero.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {2, 5, 0}, {0, 0, 1}},
        {{0, 0, 0}, {0, 0, 3}, {-1, 0, 0}},
        {{1, 7, 1}, {4, -2, 5}, {-0.8f, 0, 0.6f}},
        {{2, 0, 2}, {2, 9, 2}, {0, 0, 1}},  // equal in the ground plane
    };
    for (const auto& c : cases) {
        // The reference leads to one shared vector that the next call overwrites. A caller that
        // wants to keep the normal has to copy it.
        Vector3& n = M::getLineNormal(c.p1, c.p2);
        EXPECT_EQ(&n, &M::temp());
        EXPECT_NEAR(n.x, c.normal.x, 1e-6);
        EXPECT_EQ(n.y, 0);
        EXPECT_NEAR(n.z, c.normal.z, 1e-6);
    }
    const Vector3 n = vec("MathUtil.getLineNormal({x = 1, y = 7, z = 1}, {x = 4, y = -2, z = 5})");
    EXPECT_NEAR(n.x, -0.8f, 1e-6);
    EXPECT_NEAR(n.z, 0.6f, 1e-6);
}

TEST_F(MathUtilTest, EqualityIsStrictlyWithinEpsilon) {
    // 1 * 3 + 2 * -4 is -5.
    EXPECT_FLOAT_EQ(M::dotVector2({1, 2}, {3, -4}), -5);
    EXPECT_FLOAT_EQ(eval<float>("MathUtil.dotVector2({x = 1, y = 2}, {x = 3, y = -4})"), -5);
    struct Case {
        const char* lua;
        bool result;
    };
    // The equals forms compare each axis separately, while isSamePoint adds the absolute
    // differences up. Three differences of 0.25 are equal within 0.5, yet their sum of 0.75 is not
    // the same point; 0.25 + 0.125 = 0.375 is. The values are exact binary fractions, so a
    // difference of 0.5 hits the limit exactly and counts as unequal.
    const std::vector<Case> cases = {
        {"MathUtil.equalsVector2(0, 0, 0.25, -0.25, 0.5)", true},
        {"MathUtil.equalsVector2(0, 0, 0.5, 0, 0.5)", false},
        {"MathUtil.equalsVector2({x = 1, y = 1}, {x = 1.25, y = 0.75}, 0.5)", true},
        {"MathUtil.equalsVector2({x = 1, y = 1}, {x = 1, y = 1.5}, 0.5)", false},
        {"MathUtil.equalsVector3({x = 0, y = 0, z = 0}, {x = 0.25, y = 0.25, z = 0.25}, 0.5)", true},
        {"MathUtil.equalsVector3({x = 0, y = 0, z = 0}, {x = 0, y = 0, z = -0.5}, 0.5)", false},
        {"MathUtil.isSamePoint({x = 0, y = 0, z = 0}, {x = 0.25, y = 0.25, z = 0.25}, 0.5)", false},
        {"MathUtil.isSamePoint({x = 0, y = 0, z = 0}, {x = 0.25, y = -0.125, z = 0}, 0.5)", true},
        {"MathUtil.isSamePoint({x = 0, y = 0, z = 0}, {x = 0.25, y = 0, z = -0.25}, 0.5)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(eval<bool>(c.lua), c.result) << c.lua;
    EXPECT_TRUE(M::equalsVector2(1, 2, 1 + 1e-7f, 2, 1e-6f));
    EXPECT_FALSE(M::equalsVector3({0, 0, 0}, {0, 0.5f, 0}, 0.5f));
    EXPECT_TRUE(M::isSamePoint({1, 2, 3}, {1.0005f, 2, 3}, 0.001f));
}

TEST_F(MathUtilTest, LineCrossesPlaneAheadOrWithDirCheckAnywhere) {
    const Vector3 up{0, 1, 0}, origin{0, 0, 0};
    // A value that no hit below produces, so an out parameter that was left alone can be
    // recognised.
    const Vector3 untouched{7, 7, 7};
    Vector3 out = untouched;
    // The distance along the direction is t = normal · (plane point - start) / (normal ·
    // direction). Here it is -5 / -1 = 5, which leads from (1, 5, 2) down to (1, 0, 2).
    EXPECT_TRUE(M::getLineCrossPlane({1, 5, 2}, {0, -1, 0}, up, origin, out, false));
    EXPECT_EQ(out, (Vector3{1, 0, 2}));
    // Behind the start: refused, the point left, unless dirCheck accepts it.
    out = untouched;
    EXPECT_FALSE(M::getLineCrossPlane({1, 5, 2}, {0, 2, 0}, up, origin, out, false));
    EXPECT_EQ(out, untouched);
    // Now t is -5 / 2 = -2.5, behind the start. Passing true for dirCheck lifts the demand for a
    // crossing ahead, so the same point is reached backwards.
    EXPECT_TRUE(M::getLineCrossPlane({1, 5, 2}, {0, 2, 0}, up, origin, out, true));
    EXPECT_EQ(out, (Vector3{1, 0, 2}));
    // Parallel to the plane: above it, below it (an infinite t that is not a hit) and in it.
    for (const Vector3& start : {Vector3{0, 5, 0}, Vector3{0, -5, 0}, Vector3{0, 0, 0}}) {
        out = untouched;
        EXPECT_FALSE(M::getLineCrossPlane(start, {1, 0, 0}, up, origin, out, false)) << start.y;
        EXPECT_EQ(out, untouched);
        // With dirCheck the call reports success even for a parallel line, and the point written
        // is not finite. A caller that passes true must check the point before using it.
        EXPECT_TRUE(M::getLineCrossPlane(start, {1, 0, 0}, up, origin, out, true)) << start.y;
        EXPECT_FALSE(std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z)) << start.y;
    }

    // Lua gets the out parameter back as a second result after the hit flag.
    run("hit, p = MathUtil.getLineCrossPlane({x = 1, y = 5, z = 2}, {x = 0, y = -1, z = 0}, {x = 0, y = 1, z = 0},"
        " {x = 0, y = 0, z = 0}, {x = 0, y = 0, z = 0}, false)");
    EXPECT_TRUE(eval<bool>("hit"));
    EXPECT_EQ(vec("p"), (Vector3{1, 0, 2}));
    // On a miss the second result is what the caller passed in, here (7, 7, 7), and nil stays nil
    // below. It must not be read as a crossing without looking at the flag.
    run("hit, p = MathUtil.getLineCrossPlane({x = 1, y = 5, z = 2}, {x = 0, y = 1, z = 0}, {x = 0, y = 1, z = 0},"
        " {x = 0, y = 0, z = 0}, {x = 7, y = 7, z = 7}, false)");
    EXPECT_FALSE(eval<bool>("hit"));
    EXPECT_EQ(vec("p"), untouched);
    run("hit, p = MathUtil.getLineCrossPlane({x = 1, y = 5, z = 2}, {x = 0, y = 1, z = 0}, {x = 0, y = 1, z = 0},"
        " {x = 0, y = 0, z = 0}, nil, false)");
    EXPECT_FALSE(eval<bool>("hit"));
    EXPECT_TRUE(eval<bool>("p == nil"));
    // The flag has to be a real boolean; 1 is refused although Lua itself would treat it as true.
    EXPECT_NE(errorOf("MathUtil.getLineCrossPlane({x = 0, y = 0, z = 0}, {x = 0, y = 1, z = 0},"
                      " {x = 0, y = 1, z = 0}, {x = 0, y = 0, z = 0}, nil, 1)")
                  .find("bad argument #6 to 'getLineCrossPlane' (boolean expected)"),
              std::string::npos);
    EXPECT_NE(errorOf("MathUtil.getLineCrossPlane({x = 0, y = 0}, {x = 0, y = 1, z = 0},"
                      " {x = 0, y = 1, z = 0}, {x = 0, y = 0, z = 0}, nil, true)")
                  .find("bad argument #1 to 'getLineCrossPlane' (Vector3 expected)"),
              std::string::npos);
}

// The out slot is written, never read: the non-finite point a parallel line wrote goes back in
// as it is, and so does any other table; without a hit the very table comes back.
TEST_F(MathUtilTest, LineCrossPlaneTakesItsOutSlotAsItIs) {
    // The calls feed each other: p1 is the non-finite point of a parallel line, is passed as the
    // out slot of the second call, and its result p2 goes into the third, which misses. `odd` is
    // no vector at all and is used for a hit and then for a miss.
    run(R"(
        up, origin, along = {x = 0, y = 1, z = 0}, {x = 0, y = 0, z = 0}, {x = 1, y = 0, z = 0}
        hit1, p1 = MathUtil.getLineCrossPlane({x = 0, y = 5, z = 0}, along, up, origin, nil, true)
        hit2, p2 = MathUtil.getLineCrossPlane({x = 0, y = 5, z = 0}, along, up, origin, p1, true)
        hit3, p3 = MathUtil.getLineCrossPlane({x = 0, y = 5, z = 0}, along, up, origin, p2, false)
        odd = {x = 'a'}
        hit4, p4 = MathUtil.getLineCrossPlane({x = 1, y = 5, z = 2}, {x = 0, y = -1, z = 0}, up, origin, odd, false)
        hit5, p5 = MathUtil.getLineCrossPlane({x = 1, y = 5, z = 2}, {x = 0, y = 1, z = 0}, up, origin, odd, false)
    )");
    EXPECT_TRUE(eval<bool>("hit1 and hit2 and not hit3 and hit4 and not hit5"));
    EXPECT_TRUE(eval<bool>("p2.x ~= p2.x or math.abs(p2.x) == math.huge"));  // not finite
    // rawequal compares identity, not contents. That p5.x is still 'a' also shows that the earlier
    // hit with `odd` returned its point in another table and did not write into the one passed.
    EXPECT_TRUE(eval<bool>("rawequal(p3, p2) and rawequal(p5, odd) and p5.x == 'a'"));
    EXPECT_EQ(vec("p4"), (Vector3{1, 0, 2}));
    EXPECT_NE(errorOf("MathUtil.getLineCrossPlane(origin, up, up, origin, 7, true)")
                  .find("bad argument #5 to 'getLineCrossPlane' (Vector3 or nil expected)"),
              std::string::npos);
}

// A ground position and cell size with the cube cell they fall in. The key packs the cell as (x +
// 50) * 10000 + (y + 50) * 100 + (z + 50): cell (1, -1, 0) gives 51, 49, 50 and so 514950. Two
// digits per coordinate hold -50 to 49; outside that range the parts would run into each other.
struct CubeCase {
    float px, pz, cellSize;
    Vector3 cube;
    int32_t key;
};

TEST_F(MathUtilTest, HexagonCubeCoordinatesRoundHalfToEvenAndAddUpToZero) {
    const std::vector<CubeCase> cases = {
        {0, 0, 7, {0, 0, 0}, 505050},
        {150, 0, 100, {1, -1, 0}, 514950},       // r and s at -0.5 round to 0; r recomputed
        {0, 100, 100, {0, 1, -1}, 505149},
        {82.5f, 151.554f, 100, {0, 1, -1}, 505149},  // q moved most: recomputed
        {40, -130, 100, {0, -1, 1}, 504951},         // s moved most: recomputed
        {375, 0, 100, {2, -1, -1}, 524949},
        {-300, 50, 100, {-2, 1, 1}, 485151},
    };
    // For x = 150 and size 100 the raw cell is (1, -0.5, -0.5). Rounding gives (1, 0, 0), whose
    // sum is 1, so a coordinate with the largest rounding error is rebuilt from the other two: -1
    // - 0 = -1.
    for (const auto& c : cases) {
        const std::string args =
            std::to_string(c.px) + ", " + std::to_string(c.pz) + ", " + std::to_string(c.cellSize);
        const Vector3 v = LuaUtil::ConvertWorldPositionToCube(c.px, c.pz, c.cellSize);
        EXPECT_EQ(v, c.cube) << args;
        EXPECT_EQ(v.x + v.y + v.z, 0) << args;
        EXPECT_EQ(LuaUtil::ConvertWorldPositionToCubeKey(c.px, c.pz, c.cellSize, 12), c.key) << args;
        EXPECT_EQ(vec("LuaUtil.ConvertWorldPositionToCube(" + args + ")"), c.cube) << args;
        // The last argument is 3 here and 12 in the native call, and both give the same key.
        EXPECT_EQ(eval<int32_t>("LuaUtil.ConvertWorldPositionToCubeKey(" + args + ", 3)"), c.key) << args;
    }
    // A cell size of 0 makes no coordinates; the key stays defined.
    EXPECT_EQ(LuaUtil::ConvertWorldPositionToCubeKey(0, 0, 0, 0), 505050);
}

// The path search's ranking: the smaller f + h comes first.
int32_t byPathCost(const Cell* a, const Cell* b) { return (b->f + b->h) - (a->f + a->h); }

// With h left at 0 the path cost is simply f, which lets the tests below state ranks with one
// number.
Cell cell(int32_t index, int32_t f, int32_t h = 0) {
    Cell c;
    c.index = index;
    c.f = f;
    c.h = h;
    return c;
}

TEST(HeapTest, CapacityThreeRefusesTheFourthPut) {
    // The heap hands back the very pointers it was given and does not copy the cells, so they must
    // stay alive and in place while they are in it.
    std::vector<Cell> cells = {cell(0, 5), cell(1, 1), cell(2, 9), cell(3, 0)};
    Heap heap(3, byPathCost);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(heap.put(&cells[static_cast<size_t>(i)])) << i;
    // A full heap refuses a cell whatever its rank: this one costs 0 and would come first. After a
    // pop has made room, the same put succeeds.
    EXPECT_FALSE(heap.put(&cells[3]));
    EXPECT_EQ(heap.size(), 3);
    EXPECT_EQ(heap.capacity(), 3);
    EXPECT_EQ(heap.peek(), &cells[1]);  // the refused cheaper cell is not in
    EXPECT_EQ(heap.pop(), &cells[1]);
    EXPECT_TRUE(heap.put(&cells[3]));
    EXPECT_EQ(heap.peek(), &cells[3]);

    Cell c = cell(0, 1);
    // Zero and negative capacities both make a heap that accepts nothing, without an error at
    // construction.
    for (int32_t capacity : {0, -4}) {
        Heap none(capacity, byPathCost);
        EXPECT_FALSE(none.put(&c)) << capacity;
        EXPECT_EQ(none.size(), 0);
        EXPECT_EQ(none.pop(), nullptr);
    }
    // A missing comparison is reported when the heap is built, not at the first put that would
    // need it.
    EXPECT_THROW(Heap(3, nullptr), std::invalid_argument);
}

TEST(HeapTest, PopsEveryCellOnceInRankOrder) {
    std::mt19937 rng(7);
    // Sums lie between 0 and 100, so 1000 cells are bound to share costs. That is why the order
    // check below allows equal neighbours.
    std::uniform_int_distribution<int32_t> cost(0, 50);  // many ties
    std::vector<Cell> cells;
    for (int32_t i = 0; i < 1000; ++i) cells.push_back(cell(i, cost(rng), cost(rng)));
    Heap heap(static_cast<int32_t>(cells.size()), byPathCost);
    // Filling starts after the vector is complete; a later push_back could move the cells and
    // leave the heap with dangling pointers.
    for (auto& c : cells) ASSERT_TRUE(heap.put(&c));
    std::set<int32_t> seen;
    int32_t last = std::numeric_limits<int32_t>::min();
    while (Cell* c = heap.pop()) {
        EXPECT_GE(c->f + c->h, last);
        last = c->f + c->h;
        // The order check alone would miss a cell popped twice or lost. The set catches the
        // repeats, and the size comparison at the end the losses.
        EXPECT_TRUE(seen.insert(c->index).second) << c->index;
    }
    EXPECT_EQ(seen.size(), cells.size());
    EXPECT_EQ(heap.size(), 0);
}

TEST(HeapTest, TiesKeepTheOrderOfTheSifts) {
    // Ranked by f alone, larger first.
    auto byF = [](const Cell* a, const Cell* b) { return a->f - b->f; };
    // A positive result of the comparison puts its first argument nearer the top, so byF brings
    // the largest f up first.
    std::vector<Cell> cells = {cell(0, 9), cell(1, 3), cell(2, 3), cell(3, 1)};
    // An equal cell stays below its parent.
    Heap pair(2, byF);
    pair.put(&cells[1]);
    pair.put(&cells[2]);
    EXPECT_EQ(pair.peek(), &cells[1]);

    Heap heap(4, byF);
    for (auto& c : cells) heap.put(&c);
    // Removing 9 moves the last cell, 1, to the top. Its children are the two 3s, and the left
    // one, cells[1], rises.
    EXPECT_EQ(heap.pop(), &cells[0]);
    // On the way down a tie takes the left child: the first 3 is on top.
    EXPECT_EQ(heap.peek(), &cells[1]);
    EXPECT_EQ(heap.pop(), &cells[1]);
    EXPECT_EQ(heap.pop(), &cells[2]);
    EXPECT_EQ(heap.pop(), &cells[3]);

    // The moved cell stops at an equal child.
    std::vector<Cell> more = {cell(0, 5), cell(1, 3), cell(2, 3)};
    Heap second(3, byF);
    for (auto& c : more) second.put(&c);
    EXPECT_EQ(second.pop(), &more[0]);
    // Removing 5 moves the last cell, more[2], to the top, where it meets more[1] with the same
    // rank and stays. Equal cells thus do not come out in the order they were put in, and code
    // must not count on that.
    EXPECT_EQ(second.peek(), &more[2]);
}

TEST(HeapTest, PeekIsNullAfterTheLastPopAndAnErrorOnANeverFilledOrClearedHeap) {
    Cell a = cell(0, 1), b = cell(1, 2);
    Heap heap(5, byPathCost);
    // pop() on the same empty heap answers null, while peek() throws until something has been put
    // in. After clear() it throws again, so a caller should look at size() first.
    EXPECT_THROW(heap.peek(), std::logic_error);
    EXPECT_EQ(heap.pop(), nullptr);
    heap.put(&a);
    heap.put(&b);
    EXPECT_EQ(heap.peek(), &a);
    EXPECT_EQ(heap.pop(), &a);
    EXPECT_EQ(heap.pop(), &b);
    EXPECT_EQ(heap.peek(), nullptr);
    EXPECT_EQ(heap.pop(), nullptr);
    heap.put(&b);
    heap.clear();
    EXPECT_EQ(heap.size(), 0);
    EXPECT_EQ(heap.capacity(), 5);
    EXPECT_THROW(heap.peek(), std::logic_error);
    // The same cell may be put in several times, and each one takes a place. Five succeed and the
    // sixth is refused, so clear() gave back the full capacity.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(heap.put(&a));
    EXPECT_FALSE(heap.put(&a));
}

// The curve has three control points weighted (1 - t)², 2t(1 - t) and t², so it is quadratic
// despite the word Cubic in the method name. At t = 0.5 the weights are 0.25, 0.5 and 0.25, which
// gives (1, 1, 1) here.
TEST(BezierTest, QuadraticPointsAndTheSegmentList) {
    const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{2, 0, 4};
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(0, p0, p1, p2), p0);
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(1, p0, p1, p2), p2);
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(0.5f, p0, p1, p2), (Vector3{1, 1, 1}));
    EXPECT_EQ(BezierUtils::Calculate2DimensionalBezierPoint(0.5f, {0, 0}, {1, 2}, {2, 0}), (Vector2{1, 1}));
    // At t = 0.25 the weights are 0.5625, 0.375 and 0.0625: x is 4 * 0.0625 = 0.25 and y is 4 *
    // 0.375 = 1.5.
    EXPECT_EQ(BezierUtils::Calculate2DimensionalBezierPoint(0.25f, {0, 0}, {0, 4}, {4, 0}),
              (Vector2{0.25f, 1.5f}));

    // The list holds the end of each segment and leaves out the start point, so one segment gives
    // just p2. A caller drawing the whole curve has to add p0 itself.
    const auto one = BezierUtils::GetBeizerList(p0, p1, p2, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], p2);
    const auto four = BezierUtils::GetBeizerList(p0, p1, p2, 4);
    ASSERT_EQ(four.size(), 4u);
    // Element i lies at t = (i + 1) / 4, that is 0.25, 0.5, 0.75 and 1.
    for (size_t i = 0; i < four.size(); ++i)
        EXPECT_EQ(four[i], BezierUtils::CalculateCubicBezierPoint(static_cast<float>(i + 1) / 4, p0, p1, p2)) << i;
    EXPECT_EQ(four.back(), p2);
    // No segments, or a negative number of them, give an empty list, so front() and back() must
    // not be used on the result unchecked.
    EXPECT_TRUE(BezierUtils::GetBeizerList(p0, p1, p2, 0).empty());
    EXPECT_TRUE(BezierUtils::GetBeizerList(p0, p1, p2, -3).empty());
}

}  // namespace
