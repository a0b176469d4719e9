// The navigation members from real Lua: constants, the parsed file, lookups, paths, walks,
// cells and sides, and objects of a disposed mesh reading as gone.
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "scene/navmesh/NavMeshBindings.h"
#include "script/ScriptBindings.h"
#include "support/BoundLua.h"

namespace {

class NavLuaTest : public NavFixture {
protected:
    // The steps depend on each other: dataOf("r1") needs the registered mesh, and nav is read from
    // the mpt global. The checks below use nav, st and et by name.
    void SetUp() override {
        NavFixture::SetUp();
        lua = std::make_unique<BoundLua>(std::vector<BoundLua::Queue>{NavMeshBinding::queue, LuaUtilBinding::queue});
        registerMesh("r1", fixtureBytes("lshape"));
        luabind::pushPointer(lua->st->L(), dataOf("r1"));
        lua_setglobal(lua->st->L(), "mpt");
        lua->run("nav = mpt.nav; st = {x = 20, y = 0, z = 80}; et = {x = 120, y = 0, z = 180}");
    }
    void TearDown() override {
        // The Lua state goes first, so that whatever it still holds is released while the base
        // fixture is still set up.
        lua.reset();
        NavFixture::TearDown();
    }
    std::unique_ptr<BoundLua> lua;
};

TEST_F(NavLuaTest, ConstantsAndTheParsedFile) {
    // Each pair is a Lua expression and the text of its result. Floats print with a fraction and
    // integers without, so "100.0" and "2" also pin the number type. MAP_RATE needs a tolerance
    // because the float nearest 0.01 is about 2e-10 away from Lua's own 0.01. Lists count from 1
    // in Lua, so verList[5] is vertex 4 of the file.
    lua->check({
        {"Direction2D.ZERO.x + Direction2D.ZERO.y + Direction2D.ZERO.z", "0.0"},
        {"Direction2D.Y_AXIS.y", "-1.0"},
        {"Direction2D.OFFSET_HEIGHT", "500.0"},
        {"Direction2D.OFFSET_HEIGHT_2", "5.0"},
        {"math.abs(Direction2D.MAP_RATE - 0.01) < 1e-9", "true"},
        {"Direction2D.MAP_RATE_MUL", "100.0"},
        {"Direction2D.OUT_VIEW_ADD_RANG + Direction2D.MIN_OUT_VIEW_ADD_RANG", "0.0"},
        {"PointClassification.ON_LINE", "3"},
        {"PointClassification.PARALELL", "5"},
        {"PointClassification.SEGMENTS_INTERSECT", "2"},
        {"PointClassification.RIGHT_SIDE + PointClassification.LEFT_SIDE", "3"},
        {"PointClassification.SIDE_CA", "2"},
        {"math.abs(PointClassification.EPSILON - 1e-5) < 1e-9", "true"},
        {"Triangle.SIDE_BC", "1"},
        {"mpt.version", "2"},
        {"#mpt.cellList", "7"},
        {"#mpt.verList", "11"},
        {"mpt.verList[5].x", "100.0"},
        {"mpt.sceneResId", "r1"},
        {"nav.findType", "2"},
    });
    // The assignment must act like setSceneResId() and reach the mesh too, not just change a field
    // of the data object.
    lua->run("mpt.sceneResId = 'r2'");
    lua->check({{"nav.sceneResId", "r2"}, {"mpt.sceneResId", "r2"}});
}

TEST_F(NavLuaTest, LookupsPathsAndTheScriptPathQuery) {
    // Area -1 accepts any area, while area 5 finds nothing at a spot where -1 hits cell 1. The
    // path bends once, at the inner corner (100, 0, 100), which makes 3 points. An unknown scene
    // id, text or number, gives nil and no error.
    lua->check({
        {"nav:findClosestCell({x = 20, y = 500, z = 80}, -1).cell.index", "1"},
        {"nav:findClosestCell({x = 20, y = 500, z = 80}, Direction2D.Y_AXIS, -1).setpos.y", "0.0"},
        {"nav:findClosestCell({x = 20, y = 500, z = 80}, 5)", "nil"},
        {"nav:findClosestCellmmm({x = 1020, y = 500, z = 1020}, Direction2D.Y_AXIS, 7).cell.areaId", "7"},
        {"#nav:findPath(st, et)", "3"},
        {"nav:findPath(st, et)[2].x", "100.0"},
        {"#LuaUtil.findPath(st, et, 'r1')", "3"},
        {"LuaUtil.findPath(st, et, 'none')", "nil"},
        {"LuaUtil.findPath(st, et, 1001)", "nil"},
        {"nav:findClosestCell({x = 20, y = 500, z = 80}, -1):getCrossPoint().y", "0.0"},
        {"nav:findClosestCell({x = 20, y = 500, z = 80}, -1).foundPos.x", "0.0"},
        {"nav:findClosestCell({x = 20, y = 500, z = 80}, -1).pos.z", "80.0"},
    });
    // A point that is not finite is refused at the call, naming the member.
    lua->checkErrors({
        {"nav:findClosestCell({x = 0/0, y = 500, z = 80}, -1)", "'findClosestCell'"},
        {"nav:findPath(st, {x = 1/0, y = 0, z = 0})", "'findPath'"},
        {"LuaUtil.findPath({x = 0/0, y = 0, z = 0}, et, 'r1')", "'findPath'"},
    });
}

// Two ways of counting meet here. Arguments such as getCell(1) and getSide(2) count from 0, while
// lists such as links[1] and sides[1] count from 1, so sides[1] is getSide(0), from vertex 0 to
// vertex 4. The corners of cell 0 have x = 0, 100 and 100, which gives the center 200 / 3.
// equals() ignores direction: side 0 starts at (0, 0, 0) and still matches the line given from its
// other end.
TEST_F(NavLuaTest, WalksCellsAndSides) {
    // Cell 0 is "t 0 1 4" turned by mkmpt to the winding the search expects: 0, 4, 1.
    lua->check({
        {"#nav:rayPointList({x = 50, y = 0, z = 95}, {x = 0, y = 0, z = 1}, -1)", "1"},
        {"nav:rayPointList({x = 50, y = 0, z = 95}, {x = 0, y = 0, z = 1}, -1)[1].p.z", "100.0"},
        {"nav:rayPointList({x = 50, y = 0, z = 95}, {x = 0, y = 0, z = 1}, -1)[1].line.pointB.z", "100.0"},
        {"nav:rayPointList(st, {x = 1, y = 0, z = 0}, 50)", "nil"},
        {"#nav:rayPointList(st, {x = 170, y = 0, z = 30})", "5"},
        {"nav:rayPointList(st, {x = 170, y = 0, z = 30})[5].cell.index", "2"},
        {"nav:rayCrossLastLine(st, nav:getCell(1), {x = 1, y = 0, z = 0}, -1).pointA.x", "200.0"},
        {"nav:rayCrossLastLine(st, nav:getCell(1), {x = 1, y = 0, z = 0}, 50)", "nil"},
        {"nav:getCell(6).links[1]", "-1"},
        {"#nav:getCell(0).wallDistance", "3"},
        {"nav:getCell(0):getLink(3)", "-1"},
        {"nav:getCell(0).areaValue", "3"},
        {"nav:getCell(1):getArrivalWall(nav:getCell(1).links[1])", "0"},
        {"nav:getCell(0):getWalkDistance(0) >= 0", "true"},
        {"nav:getCell(0).p2_index", "4"},
        {"nav:getCell(0).center.x", "66.666664123535"},
        {"nav:getCell(0).minX", "-1.0"},
        {"nav:getCell(0).noremal3D.y", "1.0"},
        {"nav:getCell(0).distance", "0.0"},
        {"nav:getCell(0):getSide(2).paIndex", "1"},
        {"nav:getCell(0).sides[1].pbIndex", "4"},
        {"nav:getCell(0):pointInPoly({x = 90, y = 0, z = 10})", "true"},
        {"nav:getCell(0):pointInPoly({x = 10, y = 0, z = 90})", "false"},
        {"nav:getCell(0):containPoint({x = 100, y = 0, z = 0})", "true"},
        {"nav:getCell(0).arrivalWall >= 0", "true"},
        {"nav:getCell(0).pointC.x", "100.0"},
        {"Line2D.new({x = 0, y = 0, z = 0}, {x = 10, y = 0, z = 0}):classifyPoint({x = 5, y = 0, z = 5}, 1e-6)", "1"},
        {"Line2D({x = 0, y = 0, z = 0}, {x = 10, y = 0, z = 0}):pointToLine({x = 5, y = 0, z = -2})", "-2.0"},
        {"Line2D({x = 0, y = 0, z = 0}, {x = 10, y = 0, z = 0}):signedDistance({x = 0, y = 0, z = 5})", "1.0"},
        {"Line2D({x = 0, y = 0, z = 0}, {x = 0, y = 0, z = 4}):getDirection().z", "1.0"},
        {"nav:getCell(0):getSide(0):equals(Line2D({x = 100, y = 0, z = 100}, {x = 0, y = 0, z = 0}))", "true"},
        {"nav:getCell(0):getSide(0):isSameLine(nav:getCell(0):getSide(0))", "true"},
        {"nav:getCell(0):getSide(0).pointA.x", "0.0"},
        {"MapDivider.instance:findPath(3, 4)", "nil"},
        {"MapDivider.getInstance():findPath(3, 3)", "nil"},
    });
    // Cells run from 0 to 6 and sides from 0 to 2. Just past the end these two raise an error,
    // while getLink(3) above answers -1, the same as for a side with no link.
    lua->checkErrors({{"nav:getCell(7)", "no cell 7"}, {"nav:getCell(0):getSide(3)", "no side 3"}});
}

TEST_F(NavLuaTest, ObjectsOfADisposedMeshReadAsGone) {
    // These globals keep script references to objects of the mesh, so the checks can read through
    // them after it is disposed. Such a read has to give nil and not raise an error.
    lua->run("cell = nav:getCell(2); side = cell:getSide(0); hit = nav:findClosestCell(st, -1)");
    dataOf("r1")->dispose();
    // With the registry emptied, 'r1' is an unknown scene, and findPath() answers nil as it does
    // for 'none'.
    Scene3DManager::instance()->scenesDic.clear();
    lua->check({
        {"cell.index", "nil"},
        {"side.pointA", "nil"},
        {"nav.findType", "nil"},
        {"mpt.version", "nil"},
        {"LuaUtil.findPath(st, et, 'r1')", "nil"},
    });
}

}  // namespace
