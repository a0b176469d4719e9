// The plane geometry under the mesh: line classification and intersection, the triangle's
// point test and ray test, the cell's links and heuristic, and the open list's tie order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "core/Heap.h"
#include "scene/navmesh/Cell.h"
#include "scene/navmesh/Direction2D.h"
#include "scene/navmesh/Line2D.h"
#include "scene/navmesh/NavMesh.h"
#include "scene/navmesh/PointClassification.h"

namespace {

using engine::Vector3;
using PC = PointClassification;

/// A cell with the barycentric terms a mesh file would carry for it.
Cell cellWithTerms(const Vector3& a, const Vector3& b, const Vector3& c) {
    Cell cell(a, b, c);
    const Vector3 ca = c - a, ba = b - a;
    cell.dot00 = Vector3::dot(ca, ca);
    cell.dot01 = Vector3::dot(ca, ba);
    cell.dot11 = Vector3::dot(ba, ba);
    cell.inverDeno = 1.0f / (cell.dot00 * cell.dot11 - cell.dot01 * cell.dot01);
    return cell;
}

TEST(Line2DTest, ClassifiesPointsBySideWithAnOnLineBand) {
    struct Case {
        Vector3 a, b, p;
        int32_t expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, {5, 0, 5}, PC::RIGHT_SIDE},
        {{0, 0, 0}, {10, 0, 0}, {5, 0, -5}, PC::LEFT_SIDE},
        {{0, 0, 0}, {10, 0, 0}, {5, 0, 0.009f}, PC::ON_LINE},   // within 0.01 of the line
        {{0, 0, 0}, {10, 0, 0}, {5, 0, -0.011f}, PC::LEFT_SIDE},
        {{0, 0, 0}, {0, 0, 10}, {-3, 7, 5}, PC::RIGHT_SIDE},      // y plays no part
        {{0, 0, 0}, {10, 0, 10}, {0, 0, 1}, PC::RIGHT_SIDE},
        {{0, 0, 0}, {10, 0, 10}, {1, 0, 0}, PC::LEFT_SIDE},
        {{0, 0, 0}, {10, 0, 10}, {20, 0, 20}, PC::ON_LINE},
    };
    for (const auto& c : cases) {
        Line2D line(c.a, c.b);
        EXPECT_EQ(line.classifyPoint(c.p, 1e-6f), c.expected) << c.p.x << "," << c.p.z;
    }
}

TEST(Line2DTest, PointToLineIsTheSignedDistanceInXAndZ) {
    Line2D vertical({3, 0, 0}, {3, 0, 10});
    EXPECT_FLOAT_EQ(vertical.pointToLine({5, 9, 1}), 2);
    Line2D flat({0, 0, 4}, {10, 0, 4});
    EXPECT_FLOAT_EQ(flat.pointToLine({1, 0, 1}), -3);
    Line2D diagonal({0, 0, 0}, {10, 0, 10});
    EXPECT_NEAR(diagonal.pointToLine({0, 0, 1}), -0.70710678f, 1e-6f);
    EXPECT_TRUE(diagonal.hasCDis);
    EXPECT_FLOAT_EQ(diagonal.ca, 1);
}

TEST(Line2DTest, SetPointBAnswersForTheNewLineOnly) {
    Line2D line({0, 0, 0}, {10, 0, 10});
    const Vector3 p{10, 0, 0};
    EXPECT_EQ(line.classifyPoint(p, 1e-6f), PC::LEFT_SIDE);
    EXPECT_NE(line.pointToLine(p), 0);
    line.setPointB({20, 0, 0});
    EXPECT_EQ(line.classifyPoint(p, 1e-6f), PC::ON_LINE);
    EXPECT_EQ(line.pointToLine(p), 0);
    line.setPointB({10, 0, -10});
    EXPECT_EQ(line.classifyPoint(p, 1e-6f), PC::RIGHT_SIDE);
}

TEST(Line2DTest, IntersectionCodesAndTheCrossingPoint) {
    struct Case {
        Vector3 a, b, c, d;
        int32_t expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, {5, 0, -5}, {5, 0, 5}, PC::SEGMENTS_INTERSECT},
        {{0, 0, 0}, {10, 0, 0}, {-5, 0, 5}, {0, 0, 0}, PC::SEGMENTS_INTERSECT},  // ua 0, ub 1
        {{0, 0, 0}, {10, 0, 0}, {20, 0, -5}, {20, 0, 5}, PC::A_BISECTS_B},
        {{0, 0, 0}, {10, 0, 0}, {5, 0, 1}, {5, 0, 5}, PC::B_BISECTS_A},
        {{0, 0, 0}, {10, 0, 0}, {20, 0, 1}, {20, 0, 5}, PC::LINES_INTERSECT},
        {{0, 0, 0}, {10, 0, 0}, {0, 0, 1}, {10, 0, 1}, PC::PARALELL},
        {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, PC::COLLINEAR},
    };
    for (const auto& c : cases) {
        Vector3 point{-1, 7, -1};
        EXPECT_EQ(Line2D(c.a, c.b).intersection(Line2D(c.c, c.d), point), c.expected) << c.c.x << "," << c.c.z;
    }
    Vector3 point{0, 7, 0};
    Line2D({0, 0, 0}, {10, 0, 0}).intersection(Line2D({4, 0, -5}, {4, 0, 5}), point);
    EXPECT_EQ(point, (Vector3{4, 7, 0}));  // y as the caller had it
    Vector3 untouched{1, 2, 3};
    Line2D({0, 0, 0}, {10, 0, 0}).intersection(Line2D({0, 0, 1}, {10, 0, 1}), untouched);
    EXPECT_EQ(untouched, (Vector3{1, 2, 3}));
}

// The walks' crossing test skips the divisions where a term is plainly out of [0, 1]: it must
// answer as the full intersection for every pair, touching, collinear, parallel, ends a hair
// beyond each other and far apart included, and give the same crossing point.
/// The ends of random case i: even cases whole units on a small grid (shared ends, collinear
/// and parallel sides; every sixth a hair off), odd ones anywhere, with c on or a hair beside
/// a-b in some: at its middle, or with `atEnds` also at 0, 1 and random places along it.
void randomSides(std::mt19937& rng, int i, bool atEnds, Vector3& a, Vector3& b, Vector3& c, Vector3& d) {
    std::uniform_real_distribution<float> coord(-1000, 1000), hair(-1e-5f, 1e-5f), unit(0, 1);
    std::uniform_int_distribution<int> grid(-3, 3);
    if (i % 2 == 0) {
        a = {float(grid(rng)), 0, float(grid(rng))};
        b = {float(grid(rng)), 0, float(grid(rng))};
        c = {float(grid(rng)), 0, float(grid(rng))};
        d = {float(grid(rng)), 0, float(grid(rng))};
        if (i % 6 == 0) d = {d.x + hair(rng), 0, d.z + hair(rng)};
        return;
    }
    a = {coord(rng), 0, coord(rng)};
    b = {coord(rng), 0, coord(rng)};
    c = {coord(rng), 0, coord(rng)};
    d = {coord(rng), 0, coord(rng)};
    if (!atEnds) {
        if (i % 5 == 1) c = {a.x + (b.x - a.x) * 0.5f + hair(rng), 0, a.z + (b.z - a.z) * 0.5f};
        return;
    }
    const float t = i % 5 == 1 ? 1.0f : i % 5 == 3 ? 0.0f : unit(rng);
    if (i % 3 == 1) c = {a.x + (b.x - a.x) * t + hair(rng), 0, a.z + (b.z - a.z) * t};
}

TEST(Line2DTest, TheCrossingTestAnswersAsTheIntersection) {
    std::mt19937 rng(5);
    int crossing = 0;
    for (int i = 0; i < 200000; ++i) {
        Vector3 a, b, c, d;
        randomSides(rng, i, false, a, b, c, d);
        Vector3 full{7, 7, 7}, fast{7, 7, 7};
        const bool expected = Line2D::intersect(a, b, c, d, full) == PC::SEGMENTS_INTERSECT;
        ASSERT_EQ(Line2D::segmentsCross(a, b, c, d, fast), expected) << i;
        if (expected) {
            ++crossing;
            ASSERT_EQ(fast.x, full.x);
            ASSERT_EQ(fast.z, full.z);
        }
    }
    EXPECT_GT(crossing, 10000);
}

// The layout's walk asks only whether a side crosses (the point of the last crossing is worked
// out once): the test without the point must answer as the full intersection for every pair,
// the quotients within rounding of 0 and 1, values that are not finite, the tiniest and the
// largest included.
TEST(Line2DTest, TheCrossingTestWithoutThePointAnswersAsTheIntersection) {
    std::mt19937 rng(9);
    int crossing = 0;
    for (int i = 0; i < 200000; ++i) {
        Vector3 a, b, c, d;
        randomSides(rng, i, true, a, b, c, d);
        Vector3 full{7, 7, 7};
        const bool expected = Line2D::intersect(a, b, c, d, full) == PC::SEGMENTS_INTERSECT;
        ASSERT_EQ(Line2D::crosses(a, b, c, d), expected) << i;
        crossing += expected;
    }
    EXPECT_GT(crossing, 10000);
    // The quotient test itself, against the division, at its edges.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min(), big = std::numeric_limits<float>::max();
    const float values[] = {0.0f, -0.0f, tiny, -tiny, 1e-40f, 1e-30f, 1e-10f, 0.5f, 1.0f, std::nextafter(1.0f, 2.0f),
                            1.0000001f, 1.000001f, 3.0f, 1e30f, big, inf, nan, -1e-40f, -0.5f, -1.0f, -big, -inf};
    for (float n : values)
        for (float dd : values) {
            if (dd == 0) continue;
            for (float scale : {1.0f, 1.0000001f, 0.9999999f}) {
                const float num = n * scale;
                const float q = num / dd;
                ASSERT_EQ(Line2D::inUnit(num, dd), q >= 0 && q <= 1) << num << " / " << dd;
            }
        }
}

TEST(Line2DTest, EqualsInEitherDirectionAndSameLineByIndices) {
    Line2D a({0, 0, 0}, {10, 0, 0});
    EXPECT_TRUE(a.equals(Line2D({10, 0, 0.0004f}, {0, 0, 0})));
    EXPECT_FALSE(a.equals(Line2D({10, 0, 0.002f}, {0, 0, 0})));
    Line2D b = a, c = a;
    b.setPointIndex(3, 8);
    c.setPointIndex(8, 3);
    EXPECT_TRUE(b.isSameLine(c));
    c.setPointIndex(8, 4);
    EXPECT_FALSE(b.isSameLine(c));
}

TEST(TriangleTest, PointInPolyEdgeCases) {
    // Clockwise on the ground: u runs along x, v along z.
    Cell t = cellWithTerms({0, 0, 0}, {0, 0, 100}, {100, 0, 0});
    struct Case {
        Vector3 p;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},                       // a corner: u = v = 0
        {{100, 0, 0}, true},
        {{25, 0, 25}, true},
        {{25, 0.9f, 25}, true},                  // 0.9 off the plane
        {{25, 1.1f, 25}, false},                 // 1.1 off the plane
        {{101.5f, 0, 0}, false},                 // beyond the widened box
        {{50.00025f, 0, 50.00025f}, true},       // u + v = 1.000005
        {{50.001f, 0, 50.001f}, false},          // u + v = 1.00002
        {{-0.5f, 0, 10}, false},                 // inside the box, outside the triangle
    };
    for (const auto& c : cases) EXPECT_EQ(t.pointInPoly(c.p), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
    EXPECT_FLOAT_EQ(t.minX(), -1);
    EXPECT_FLOAT_EQ(t.maxZ(), 101);
}

TEST(TriangleTest, RayCollisionWritesTheHitOnlyOnAHit) {
    Cell t = cellWithTerms({0, 10, 0}, {0, 10, 100}, {100, 10, 0});
    EXPECT_EQ(t.noremal3D(), (Vector3{0, 1, 0}));
    EXPECT_FLOAT_EQ(t.distance(), 10);
    Vector3 hit{-1, -1, -1};
    EXPECT_TRUE(t.checkRayCollision({20, 510, 20}, Direction2D::Y_AXIS, hit));
    EXPECT_EQ(hit, (Vector3{20, 10, 20}));
    hit = {-1, -1, -1};
    EXPECT_FALSE(t.checkRayCollision({20, 5, 20}, Direction2D::Y_AXIS, hit));  // the plane is behind
    EXPECT_FALSE(t.checkRayCollision({90, 510, 90}, Direction2D::Y_AXIS, hit));  // outside
    EXPECT_EQ(hit, (Vector3{-1, -1, -1}));
}

TEST(CellTest, SidesCarryVertexIndicesAndLinksNameTheArrivalSide) {
    Cell c({0, 0, 0}, {0, 0, 30}, {30, 0, 0});
    EXPECT_EQ(c.links(), (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(c.wallDistance(), (std::vector<int32_t>{-1, -1, -1}));
    c.p1_index = 4;
    c.p2_index = 5;
    c.p3_index = 6;
    c._links = {9, -1, 7};
    EXPECT_EQ(c.getSide(2).paIndex(), 6);
    EXPECT_EQ(c.getSide(2).pbIndex(), 4);
    EXPECT_EQ(c.getSide(0).pointB, (Vector3{0, 0, 30}));
    EXPECT_EQ(c.getArrivalWall(7), 2);
    EXPECT_EQ(c.getArrivalWall(3), -1);
    Cell n;
    n.index = 7;
    c.setArrivalWallByCell(n);
    EXPECT_EQ(c.arrivalWall(), 2);
    c.computeHeuristic({-5.5f, 100, 20.9f});  // center (10, 0, 10): 15.5 + 10.9, toward zero
    EXPECT_EQ(c.h, 26);
    EXPECT_THROW(c.getSide(3), std::out_of_range);
    c.parent = &n;
    c.dispose();
    EXPECT_EQ(c.parent, nullptr);
    EXPECT_TRUE(c.links().empty());
    EXPECT_EQ(c.getLink(0), -1);
}

TEST(OpenListTest, EqualCostNeverSwapsWhenPutOrWhenTheTopIsTaken) {
    std::vector<Cell> cells(5);
    const int32_t f[] = {4, 2, 6, 4, 1};
    const int32_t h[] = {0, 2, 0, 0, 3};
    for (int i = 0; i < 5; ++i) {
        cells[i].index = i;
        cells[i].f = f[i];
        cells[i].h = h[i];
    }
    Heap heap(5, &NavMesh::compare);
    heap.put(&cells[0]);
    heap.put(&cells[1]);  // equal f + h: stays below
    EXPECT_EQ(heap.peek(), &cells[0]);
    heap.put(&cells[2]);
    heap.put(&cells[3]);
    heap.put(&cells[4]);
    std::vector<int32_t> order;
    while (Cell* c = heap.pop()) order.push_back(c->index);
    // The last cell moved to the top ties with the children below it and stays there.
    EXPECT_EQ(order, (std::vector<int32_t>{0, 4, 3, 1, 2}));
}

}  // namespace
