// Point lookups, paths and walks on mkmpt meshes, through a registered scene loader.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "NavFixture.h"
#include "core/MathUtil.h"
#include "scene/navmesh/Direction2D.h"
#include "scene/navmesh/MapDivider.h"
#include "scene/navmesh/PointClassification.h"

namespace {

using engine::Vector3;
using Path = std::vector<Vector3>;

class PathTest : public NavFixture {};

TEST_F(PathTest, WithoutALoaderThereIsNoPathAndALogLine) {
    SceneMptData data;
    ASSERT_TRUE(data.read(fixtureBytes("lshape")));
    const int32_t session = NavMesh::pathSessionId;
    EXPECT_FALSE(data.nav->findPath({20, 0, 80}, {120, 0, 180}));
    EXPECT_EQ(logs, (std::vector<std::string>{"没有场景数据"}));
    // The check for a scene comes before the session counter is advanced, so this refusal leaves
    // the counter as it was. In the next test the search fails too, but only after raising it by
    // one.
    EXPECT_EQ(NavMesh::pathSessionId, session);
}

TEST_F(PathTest, AnEndOffTheMeshLogsBothEnds) {
    NavMesh* nav = registerMesh("r1", fixtureBytes("lshape"));
    const int32_t session = NavMesh::pathSessionId;
    EXPECT_FALSE(nav->findPath({20, 0, 80}, {500, 0, 500}));
    EXPECT_EQ(NavMesh::pathSessionId, session + 1);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0], "没有路径。st:(20.0, 0.0, 80.0)  cpd:CrossPlaneData    et:(500.0, 0.0, 500.0)   ecpd:");
}

TEST_F(PathTest, PathsOnTheLShape) {
    struct Case {
        const char* name;
        const char* file;
        Vector3 st, et;
        std::optional<Path> expected;
    };
    // The first case shows how ends are snapped: 10.6 and 5.2 become 10 and 5, cut off rather than
    // rounded, as 10.6 would round to 11, and the height 3 drops to the floor at 0. The closed-off
    // end has a cell under both points but no links between them, and unlike an end off the mesh
    // that logs nothing.
    const Case cases[] = {
        {"same cell: the two hit points", "lshape", {10.6f, 3, 5.2f}, {60, 0, 5}, Path{{10, 0, 5}, {60, 0, 5}}},
        {"convex pair: straight", "square", {10, 0, 5}, {5, 0, 90}, Path{{10, 0, 5}, {5, 0, 90}}},
        {"around the corner", "lshape", {20, 0, 80}, {120, 0, 180}, Path{{20, 0, 80}, {100, 0, 100}, {120, 0, 180}}},
        {"around the corner, no flags", "lshape_v1", {20, 0, 80}, {120, 0, 180},
         Path{{20, 0, 80}, {100, 0, 100}, {120, 0, 180}}},
        {"back again", "lshape", {120, 0, 180}, {20, 0, 80}, Path{{120, 0, 180}, {100, 0, 100}, {20, 0, 80}}},
        {"across the long leg", "lshape", {10, 0, 90}, {190, 0, 10}, Path{{10, 0, 90}, {190, 0, 10}}},
        {"closed-off end", "lshape", {20, 0, 80}, {1020, 0, 1020}, std::nullopt},
    };
    for (const auto& c : cases) {
        logs.clear();
        NavMesh* nav = registerMesh(std::string("res_") + c.name, fixtureBytes(c.file));
        EXPECT_EQ(nav->findPath(c.st, c.et), c.expected) << c.name;
        EXPECT_TRUE(logs.empty()) << c.name;
    }
}

TEST_F(PathTest, AFlaggedCornerIsDroppedWhenAStraightWalkCutsIt) {
    // On an open grid the funnel bends at interior vertices of the cell chain; flagged 1 they
    // go when the walk between their neighbours meets no wall.
    NavMesh* plain = registerMesh("v1", builtBytes(mkmpt::gridText(12, 12, 100, false, 1)));
    NavMesh* flagged = registerMesh("v2", builtBytes(flagEveryVertex(mkmpt::gridText(12, 12, 100, false, 2))));
    const Vector3 st{50, 0, 20}, et{1130, 0, 610};
    auto a = plain->findPath(st, et);
    auto b = flagged->findPath(st, et);
    // The straight line passes x = 600 at about z = 320, and no square is blocked, so the bend at
    // (600, 0, 100) comes from the chain of cells the search chose and not from a wall.
    EXPECT_EQ(a, (Path{st, {600, 0, 100}, et}));
    EXPECT_EQ(b, (Path{st, et}));
}

TEST_F(PathTest, DroppingFlaggedCornersOnlyRemovesCorners) {
    // The same grid with blocked squares, without flags and with every vertex flagged: the
    // search and its corners are the same, and dropping only removes corners, so each
    // flagged path is a subsequence of the plain one with the same ends.
    NavMesh* plain = registerMesh("v1", builtBytes(mkmpt::gridText(24, 20, 100, true, 1)));
    NavMesh* flagged = registerMesh("v2", builtBytes(flagEveryVertex(mkmpt::gridText(24, 20, 100, true, 2))));
    std::mt19937 rng(7);
    int dropped = 0;
    for (int i = 0; i < 300; ++i) {
        auto point = [&] {
            while (true) {
                const int x = 1 + static_cast<int>(rng() % 2398), z = 1 + static_cast<int>(rng() % 1998);
                // Blocked squares fill every seventh column from column 3 on, except in rows 0, 5,
                // 10 and 15, which leave gaps. x = 350, z = 250 is column 3, row 2 and is drawn
                // again; x = 350, z = 550 is in row 5 and is kept.
                if (!((x / 100) % 7 == 3 && (z / 100) % 5 != 0)) return Vector3{float(x), 0, float(z)};
            }
        };
        const Vector3 st = point(), et = point();
        auto a = plain->findPath(st, et);
        auto b = flagged->findPath(st, et);
        ASSERT_TRUE(a && b) << i;
        EXPECT_EQ(a->front(), b->front());
        EXPECT_EQ(a->back(), b->back());
        // j is never set back, so each corner is looked for from the last match onwards, and
        // corners in a changed order fail as well as extra ones.
        size_t j = 0;
        for (const Vector3& p : *b) {
            while (j < a->size() && !((*a)[j] == p)) ++j;
            ASSERT_LT(j, a->size()) << "pair " << i << ": a corner that the plain path lacks";
        }
        dropped += static_cast<int>(a->size() - b->size());
    }
    EXPECT_GT(dropped, 0);
}

TEST_F(PathTest, RayCrossingsStopAtWallsAndLengths) {
    NavMesh* nav = registerMesh("r1", fixtureBytes("lshape"));
    auto wall = nav->rayPointList({50, 0, 95}, {0, 0, 1}, -1);
    ASSERT_TRUE(wall);
    ASSERT_EQ(wall->size(), 1u);
    EXPECT_EQ((*wall)[0].p, (Vector3{50, 0, 100}));
    EXPECT_TRUE((*wall)[0].line->equals(Line2D({100, 0, 100}, {0, 0, 100})));

    auto across = nav->rayPointList({20, 0, 80}, {1, 0, 0}, -1);
    ASSERT_TRUE(across);
    std::vector<float> xs;
    for (auto& c : *across) xs.push_back(c.p.x);
    // At z = 80 the ray meets the diagonal of the first square at x = 80, the shared side at 100,
    // the diagonal of the second square at 180 and the outer edge at 200.
    EXPECT_EQ(xs, (std::vector<float>{80, 100, 180, 200}));
    // Null means that the length ran out before a wall was met. From x = 20 a length of 50 ends at
    // 70, before the first crossing; 100 ends at 120, past two crossings but still without a wall;
    // 180 ends right on the wall at 200 and counts.
    EXPECT_FALSE(nav->rayPointList({20, 0, 80}, {1, 0, 0}, 50));
    EXPECT_FALSE(nav->rayPointList({20, 0, 80}, {1, 0, 0}, 100));
    EXPECT_TRUE(nav->rayPointList({20, 0, 80}, {1, 0, 0}, 180));
    // A start off the mesh gives an empty list and not null, so callers have to tell the two
    // answers apart.
    auto off = nav->rayPointList({-50, 0, 80}, {1, 0, 0}, -1);
    ASSERT_TRUE(off);
    EXPECT_TRUE(off->empty());

    Cell* start = nav->findClosestCell({20, 500, 80}, -1)->cell.get();
    Line2D* last = nav->rayCrossLastLine({20, 0, 80}, start, {1, 0, 0}, -1);
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->equals(Line2D({200, 0, 0}, {200, 0, 100})));
    EXPECT_EQ(nav->rayCrossLastLine({20, 0, 80}, start, {1, 0, 0}, 50), nullptr);
}

TEST_F(PathTest, WalkBetweenTwoPointsListsEachCrossing) {
    NavMesh* nav = registerMesh("r1", fixtureBytes("lshape"));
    auto walk = nav->rayPointList(Vector3{20, 0, 80}, Vector3{170, 0, 30});
    ASSERT_TRUE(walk);
    ASSERT_EQ(walk->size(), 5u);
    EXPECT_EQ((*walk)[0]->setpos(), (Vector3{20, 0, 80}));
    // The first entry is the start and the last the end; between them are the crossings, each with
    // the cell being left. The line falls 1 in z for every 3 in x, so it meets the diagonal x = z
    // at 65, the shared side x = 100 at z = 53.333 and the second diagonal at (140, 0, 40).
    const int32_t cells[] = {1, 1, 0, 3, 2};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ((*walk)[i]->cell->index, cells[i]) << i;
    EXPECT_NEAR((*walk)[1]->pos().x, 65, 1e-3);
    EXPECT_NEAR((*walk)[2]->pos().z, 53.333f, 1e-3);
    EXPECT_EQ((*walk)[4]->pos(), (Vector3{170, 0, 30}));

    auto same = nav->rayPointList(Vector3{10, 0, 5}, Vector3{60, 0, 5});
    ASSERT_TRUE(same);
    EXPECT_EQ(same->size(), 2u);
    EXPECT_FALSE(nav->rayPointList(Vector3{20, 0, 80}, Vector3{500, 0, 500}));
    auto offStart = nav->rayPointList(Vector3{500, 0, 500}, Vector3{20, 0, 80});
    ASSERT_TRUE(offStart);
    EXPECT_TRUE(offStart->empty());
    // A wall ends the walk without an end entry.
    auto blocked = nav->rayPointList(Vector3{20, 0, 80}, Vector3{120, 0, 180});
    // This line climbs 1 in z for each 1 in x and meets the edge of the long leg at (40, 0, 100),
    // well short of the inner corner.
    ASSERT_TRUE(blocked);
    EXPECT_NE(blocked->back()->cell->index, 4);
}

TEST_F(PathTest, StraightWalkBetweenCellsIsNullAtAWall) {
    NavMesh* nav = registerMesh("r1", fixtureBytes("lshape"));
    Cell* a = nav->getCell(1);
    Cell* b = nav->getCell(5);
    EXPECT_FALSE(nav->rayCrossCell(a, {20, 0, 80}, b, {120, 0, 180}));
    auto walk = nav->rayCrossCell(a, {20, 0, 80}, nav->getCell(2), {170, 0, 30});
    ASSERT_TRUE(walk);
    std::vector<int32_t> ids;
    for (Cell* c : walk->arr) ids.push_back(c->index);
    // The list holds the cells that the walk leaves, so the target, cell 2, is not in it, and
    // resetCellWall has one entry for each listed cell.
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 0, 3}));
    EXPECT_EQ(walk->resetCellWall.size(), 3u);
}

TEST_F(PathTest, LookupsTakeTheHighestHitInTheAskedArea) {
    NavMesh* nav = registerMesh("r1", fixtureBytes("lshape"));
    EXPECT_EQ(nav->findClosestCell({1020, 500, 1020}, -1)->cell->index, 6);
    EXPECT_EQ(nav->findClosestCell({1020, 500, 1020}, 7)->cell->index, 6);
    EXPECT_FALSE(nav->findClosestCell({1020, 500, 1020}, 1));
    EXPECT_FALSE(nav->findClosestCell({20, 500, 80}, 2));
    EXPECT_FALSE(nav->findClosestCell({-20, 500, 80}, -1));

    NavMesh* slope = registerMesh("r2", fixtureBytes("slope"));
    auto hit = slope->findClosestCell({40, 500, 30}, -1);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->setpos().y, 20, 1e-3);
    EXPECT_EQ(hit->getCrossPoint().y, hit->setpos().y);
    CrossPlaneData above(hit->cell, {40, 90, 30});
    EXPECT_NEAR(above.getCrossPoint().y, 20, 1e-3);
    for (float x = 1; x < 200; x += 13)
        for (float z = 1; z < 100; z += 11) {
            auto bsp = slope->findClosestCell({x, 500, z}, -1);
            auto all = slope->findClosestCellmmm({x, 500, z}, Direction2D::Y_AXIS, -1);
            ASSERT_EQ(static_cast<bool>(bsp), static_cast<bool>(all)) << x << "," << z;
            if (bsp) {
                EXPECT_EQ(bsp->cell->index, all->cell->index) << x << "," << z;
            }
        }
}

TEST_F(PathTest, StackedFloorsAnswerTheHighestHitOfTheAskedArea) {
    NavMesh* nav = registerMesh("r1", fixtureBytes("floors"));
    struct Case {
        Vector3 from;
        int32_t area;
        int32_t cell;  // -1: no hit
        float y;
    };
    // The fixture has area 1 at height 0 below area 2 at 300, so for the same ray the area
    // argument alone decides between cells 0 and 1.
    const Case cases[] = {
        {{20, 500, 20}, -1, 1, 300},  // both floors below: the higher one
        {{20, 500, 20}, 1, 0, 0},
        {{20, 500, 20}, 2, 1, 300},
        {{20, 200, 20}, -1, 0, 0},    // the upper floor is above the ray's start
        {{20, 500, 20}, 3, -1, 0},
        {{80, 500, 80}, -1, 2, 300},
    };
    for (const auto& c : cases) {
        auto hit = nav->findClosestCell(c.from, c.area);
        if (c.cell < 0) {
            EXPECT_FALSE(hit) << c.area;
            continue;
        }
        ASSERT_TRUE(hit) << c.from.y << " " << c.area;
        EXPECT_EQ(hit->cell->index, c.cell) << c.from.y << " " << c.area;
        EXPECT_FLOAT_EQ(hit->setpos().y, c.y);
    }
}

TEST_F(PathTest, ADisposedMeshFindsNothing) {
    NavMesh* nav = registerMesh("r1", fixtureBytes("lshape"));
    dataOf("r1")->dispose();
    EXPECT_FALSE(Scene3DManager::instance()->findPath({20, 0, 80}, {120, 0, 180}, "r1"));
    // Disposing the data drops its mesh, so the first nav pointer must not be used any more. In
    // this second file only the mesh is disposed, so the object still exists while its calls are
    // checked.
    SceneMptData data;
    ASSERT_TRUE(data.read(fixtureBytes("lshape")));
    nav = data.nav.get();
    nav->dispose();
    EXPECT_FALSE(nav->findClosestCell({20, 500, 80}, -1));
    EXPECT_FALSE(nav->findPath({20, 0, 80}, {120, 0, 180}));
    auto walk = nav->rayPointList({20, 0, 80}, {1, 0, 0}, -1);
    ASSERT_TRUE(walk);
    EXPECT_TRUE(walk->empty());
}

TEST_F(PathTest, ACycleInTheParentChainEndsTheChain) {
    SceneMptData data;
    ASSERT_TRUE(data.read(fixtureBytes("lshape")));
    NavMesh& nav = *data.nav;
    Cell* a = nav.getCell(0);
    Cell* b = nav.getCell(1);
    a->parent = b;
    b->parent = a;
    // getCellPath() follows the parent links from the closed cells. With cells 0 and 1 as each
    // other's parent there is no first cell to arrive at, so it has to notice the cycle and give
    // an empty chain, from which getPath() makes no path.
    nav.closeList = {a};
    EXPECT_TRUE(nav.getCellPath().empty());
    EXPECT_FALSE(nav.getPath({10, 0, 5}, {5, 0, 90}));
}

TEST_F(PathTest, ANeighbourWithoutASideLinkingBackIsSkipped) {
    // Two squares side by side whose middle link is one-way: the search cannot cross.
    auto cells = std::make_shared<NavMesh::CellList>();
    SceneMptData source;
    ASSERT_TRUE(source.read(fixtureBytes("square")));
    // The index, links and wall distances are set by hand below, so the test does not rest on what
    // copying a Cell carries over. Working on new cells also leaves those of source as they were.
    for (const auto& c : source.cellList()) cells->push_back(std::make_shared<Cell>(*c));
    for (size_t i = 0; i < cells->size(); ++i) {
        (*cells)[i]->index = static_cast<int32_t>(i);
        (*cells)[i]->_links = source.cellList()[i]->_links;
        (*cells)[i]->m_WallDistance = source.cellList()[i]->m_WallDistance;
    }
    Cell& second = *(*cells)[1];
    for (auto& l : second._links) l = -1;  // cell 0 still links to cell 1
    NavMesh nav;
    nav.setData(cells, std::make_shared<std::vector<int32_t>>(), "");
    // buildPath() is called without findPath(), which would advance the session, so each direct
    // call gets its own number from the test.
    ++NavMesh::pathSessionId;
    // From cell 1 there are no links to follow at all. The reverse search below is the harder
    // case: cell 0 does link to cell 1, but cell 1 has no side leading back, so the search has to
    // pass over it.
    EXPECT_FALSE(nav.buildPath(&second, {5, 0, 90}, (*cells)[0].get(), {10, 0, 5}));
    ++NavMesh::pathSessionId;
    EXPECT_FALSE(nav.buildPath((*cells)[0].get(), {10, 0, 5}, &second, {5, 0, 90}));
}

TEST_F(PathTest, TheAreaRouteSearchYieldsNoRoute) {
    EXPECT_FALSE(MapDivider::instance()->findPath(3, 3));
    EXPECT_FALSE(MapDivider::instance()->findPath(3, 4));
    EXPECT_EQ(MapDivider::instance()->closeArea, (std::vector<int32_t>{3}));
}

// The walk test answers from the walk's last entry without building the list: both must agree
// on every pair, walls, holes, shared corners and points off the mesh included.
TEST_F(PathTest, TheWalkTestAgreesWithTheWalksLastEntry) {
    NavMesh* nav = registerMesh("walks", builtBytes(mkmpt::gridText(24, 20, 100, true, 1)));
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> x(-150, 2550), z(-150, 2150);
    int reached = 0, stopped = 0;
    for (int i = 0; i < 3000; ++i) {
        // Every third point sits on a grid line or corner, where sides are shared.
        auto point = [&] {
            Vector3 p{static_cast<float>(x(rng)), 0, static_cast<float>(z(rng))};
            if (i % 3 == 0) p.x = std::round(p.x / 100) * 100;
            // A multiple of 6 is also a multiple of 3, so these points have both coordinates on
            // the grid and sit on corners: x = 349, z = 660 becomes x = 300, z = 700. Both ends of
            // a pair are snapped alike, as they share i.
            if (i % 6 == 0) p.z = std::round(p.z / 100) * 100;
            return p;
        };
        const Vector3 st = point(), et = point();
        auto walk = nav->rayPointList(st, et);
        bool expected = false;
        // Null and an empty list both mean that the walk got nowhere, and walkReaches() must
        // answer false for both. Otherwise the walk arrived if its last entry matches the end in x
        // and z; the height is left out.
        if (walk && !walk->empty()) {
            const Vector3 last = walk->back()->getCrossPoint();
            expected = MathUtil::equalsVector2(last.x, last.z, et.x, et.z, 1e-6f);
        }
        ASSERT_EQ(nav->walkReaches(st, et), expected) << "pair " << i;
        (expected ? reached : stopped)++;
    }
    EXPECT_GT(reached, 100);
    EXPECT_GT(stopped, 100);
}

TEST_F(PathTest, ScriptPathFormsGoThroughTheRegistry) {
    registerMesh("r1", fixtureBytes("lshape"));
    EXPECT_EQ(Scene3DManager::instance()->findPath({20, 0, 80}, {120, 0, 180}, "r1")->size(), 3u);
    EXPECT_FALSE(Scene3DManager::instance()->findPath({20, 0, 80}, {120, 0, 180}, "nope"));
    EXPECT_FALSE(Scene3DManager::instance()->findPath({20, 0, 80}, {120, 0, 180}, 1001));
}

}  // namespace

// The walk test's point lookups read a flat copy of the lookup tree: it must give the tree's
// own candidates and answer for every point, on and beside the splitting lines (at and around
// their 0.01 on-line distance), at cell corners and off the mesh.
TEST_F(PathTest, TheFlatLookupTreeAnswersAsTheTree) {
    NavMesh* nav = registerMesh("lookups", builtBytes(mkmpt::gridText(24, 20, 100, true, 1)));
    ASSERT_TRUE(nav->rootNode);
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> x(-150, 2550), z(-150, 2150);
    // The nudges lie closely on both sides of 0.01, with both signs. The one of 1e-7 changes a
    // coordinate of 0 but is lost at 100 and above, where neighbouring floats are at least 7.6e-6
    // apart.
    const float nudges[] = {0, 0.004f, -0.004f, 0.00999f, -0.00999f, 0.0100001f, -0.0100001f, 0.02f, 1e-7f, 0.5f};
    int onLine = 0;
    for (int i = 0; i < 4000; ++i) {
        Vector3 p{static_cast<float>(x(rng)), 0, static_cast<float>(z(rng))};
        if (i % 2 == 0) p.x = std::round(p.x / 100) * 100;  // on a grid line
        if (i % 4 == 0) p.z = std::round(p.z / 100) * 100;  // at a corner
        // The diagonals run where z - x is a multiple of 100: x = 130 and z = 270 differ by 140,
        // which rounds to 100 and moves the point to z = 230.
        if (i % 5 == 1) p.z = p.x + std::round((p.z - p.x) / 100) * 100;  // on a diagonal
        const float n = nudges[static_cast<size_t>(i) % std::size(nudges)];
        if (i % 3 == 0) p.x += n; else p.z += n;
        std::vector<int32_t> fromTree, fromFlat;
        const bool treeAnswer = nav->rootNode->findPoints(p, fromTree);
        ASSERT_EQ(nav->treeCandidates(p, fromFlat), treeAnswer) << p.x << ", " << p.z;
        // Comparing the vectors compares their order too, so the flat copy has to visit the
        // subtrees in the same order as the tree.
        ASSERT_EQ(fromFlat, fromTree) << p.x << ", " << p.z;
        if (fromTree.size() > 4) ++onLine;
    }
    EXPECT_GT(onLine, 100);  // many points fell on lines, where both subtrees answer
}
