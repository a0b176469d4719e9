// The navigation queries of a scene whose mesh came through the loader's first step: lookups
// rounded to whole units, paths, whole paths towards points off the mesh, straight walks,
// ground points, and the answers without a mesh.
#include <cmath>
#include <limits>

#include "resources/MptLoadParam.h"
#include "scene/SceneFixture.h"
#include "scene/navmesh/SceneMptData.h"
#include "scene/navmesh/CrossPlaneData.h"
#include "scene/navmesh/NavMesh.h"
#include "tools/mkmpt/MptBuilder.h"

namespace {

// Three squares in an L: [0,100]x[0,100], [100,200]x[0,100] and [100,200]x[100,200].
const char* const kLShape = R"(version 2
v 0 0 0
v 100 0 0
v 200 0 0
v 0 0 100
v 100 0 100 1
v 200 0 100
v 100 0 200
v 200 0 200
t 0 1 4 1
t 0 4 3 1
t 1 2 5 2
t 1 5 4 2
t 4 5 7 3
t 4 7 6 3
)";

// Opens row 1009, whose resource names the mesh "nav", and keeps its loader for the queries. The
// mesh is an L of three squares; the square x 0 to 100, z 100 to 200 is missing, and the tests use
// it as off-mesh ground.
class NavigationTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        mkmpt::Source src;
        std::string error;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(mkmpt::parseText(kLShape, src, error)) << error;
        ASSERT_TRUE(mkmpt::build(src, bytes, error)) << error;
        // The mesh must be on the CDN before the scene opens, because the loader asks for it in
        // its first step.
        cdn.put("/maps/nav.mpt", std::string(bytes.begin(), bytes.end()));
        creater = openLoaded(1009);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // `creater` without checking it.
        ASSERT_TRUE(creater && creater->toLand() && creater->navMesh());
    }
    std::shared_ptr<SceneBaseCreater> creater;
};

using V = engine::Vector3;

TEST_F(NavigationTest, TheMeshKnowsItsResourceAndPathsGoByIdOrResource) {
    EXPECT_EQ(creater->mptRes->mapData()->sceneResId(), "nav");
    auto byId = mgr->findPath({50, 0, 50}, {150, 0, 150}, 1009);
    auto byRes = mgr->findPath({50, 0, 50}, {150, 0, 150}, std::string("nav"));
    ASSERT_TRUE(byId && byRes);
    // Compares the points themselves, so both lookups have to reach the same mesh and give the
    // same route.
    EXPECT_EQ(*byId, *byRes);
    ASSERT_GE(byId->size(), 2u);
    EXPECT_EQ(byId->front(), (V{50, 0, 50}));
    EXPECT_EQ(byId->back(), (V{150, 0, 150}));
    EXPECT_FALSE(mgr->findPath({50, 0, 50}, {150, 0, 150}, 4242)) << "no row";
    EXPECT_FALSE(mgr->findPath({50, 0, 50}, {150, 0, 150}, std::string("nope"))) << "no loader";
}

TEST_F(NavigationTest, TheRoundedLookupTriesTheNeighbouringWholeUnits) {
    // x -0.5 rounds down to -1: off the mesh at -1 and -2, found at 0.
    auto hit = creater->getRoundCellByPos({-0.5f, 0, 50.9f}, 500, -1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->foundPos, (V{0, 0, 50}));
    // Starts at -1 and also ends at 0, so the ground query uses the neighbour search as well.
    auto ground = mgr->getYByXZ(1009, -1, 50);
    EXPECT_FLOAT_EQ(ground.x, 0);
    EXPECT_FLOAT_EQ(ground.y, 0);
    EXPECT_FLOAT_EQ(ground.z, 50);
    // From -5 the units tried reach no further than -4, still off the mesh.
    EXPECT_FALSE(creater->getRoundCellByPos({-5, 0, 50}, 500, -1)) << "more than one unit off";
}

TEST_F(NavigationTest, AWholePathTowardsAPointOffTheMeshEndsAtTheLastSideCrossed) {
    // The goal lies in the missing square. The path leaves through the upper side of the first
    // square, so it ends at z = 100 instead of 180.
    auto path = creater->genWholePath({50, 0, 50}, {50, 0, 180});
    ASSERT_TRUE(path);
    EXPECT_NEAR(path->back().z, 100, 1e-3) << "the mesh edge towards the point";
    auto direct = creater->genWholePath({150, 0, 50}, {150, 0, 150});
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->back(), (V{150, 0, 150}));
    EXPECT_EQ(mgr->genWholePath({150, 0, 50}, {150, 0, 150}, 1009), direct);
}

TEST_F(NavigationTest, StraightWalksStopAtWalls) {
    EXPECT_TRUE(creater->CanWalkThePath({150, 0, 50}, {150, 0, 150}));
    // Both points have z below x, so they lie in the first triangle and no side is crossed.
    EXPECT_TRUE(creater->CanWalkThePath({10, 0, 5}, {20, 0, 6})) << "within one cell";
    // The line meets the side at z = 100, where no triangle continues.
    EXPECT_FALSE(creater->CanWalkThePath({50, 0, 50}, {50, 0, 150})) << "the L's missing square";
}

TEST_F(NavigationTest, NonFiniteScriptPointsAndMissingMeshesAnswerNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(creater->findPath({nan, 0, 0}, {150, 0, 150}));
    EXPECT_FALSE(creater->getCellByPos({0, std::numeric_limits<float>::infinity(), 0}, 500, -1));
    EXPECT_FALSE(creater->CanWalkThePath({nan, 0, 0}, {1, 0, 1}));
    // Six triangles give the indexes 0 to 5; one outside that range answers null.
    EXPECT_FALSE(creater->getCellByIndex(99));
    EXPECT_TRUE(creater->getCellByIndex(0));
    auto town = openLoaded(1001);
    ASSERT_TRUE(town);
    EXPECT_FALSE(town->toLand());
    EXPECT_FALSE(town->findPath({50, 0, 50}, {150, 0, 150}));
    EXPECT_FALSE(town->genWholePath({50, 0, 50}, {150, 0, 150}));
    EXPECT_FALSE(town->CanWalkThePath({50, 0, 50}, {150, 0, 150}));
    // A ground query returns a plain vector, so a missing mesh or loader is reported by -100000 in
    // all three components, which callers must test for.
    EXPECT_EQ(mgr->getYByXZ(1001, 50, 50), (V{-100000, -100000, -100000}));
    EXPECT_EQ(mgr->getYByXZ(std::string("nope"), 50, 50), (V{-100000, -100000, -100000}));
}

TEST_F(NavigationTest, ScriptsAskByEitherForm) {
    // The same method takes a number or a string as its last argument, and the binding picks the
    // lookup from the Lua type.
    lua(R"(
      local m = Scene3DManager.instance
      local p = m:findPath({x = 50, y = 0, z = 50}, {x = 150, y = 0, z = 150}, 1009)
      pathEnd = p[#p].x .. "," .. p[#p].z
      local g = m:getYByXZ("nav", -1, 50)
      ground = g.x .. "," .. g.y .. "," .. g.z
      noPath = m:findPath({x = 0, y = 0, z = 0}, {x = 1, y = 0, z = 1}, "nope") == nil
      whole = #m:genWholePath({x = 150, y = 0, z = 50}, {x = 150, y = 0, z = 150}, "nav")
    )");
    // The ".0" shows that coordinates reach Lua as floats; integers would print as "150".
    EXPECT_EQ(luaValue<std::string>("pathEnd"), "150.0,150.0");
    EXPECT_EQ(luaValue<std::string>("ground"), "0.0,0.0,50.0");
    EXPECT_TRUE(luaValue<bool>("noPath"));
    EXPECT_GE(luaValue<int>("whole"), 2);
}

}  // namespace
