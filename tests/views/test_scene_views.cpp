// The scene and scene resource views, the wander-point lookup behind isWanderScene, and the
// read-only script binding of both views.
#include <cstdint>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <vector>

#include "luabind/Stack.h"
#include "scene/SceneWanderPointCfgData.h"
#include "script/views/SceneConfigData.h"
#include "script/views/SceneResConfigData.h"
#include "views/ViewsFixture.h"

namespace {

using SceneTest = ViewsFixture;
using SceneResTest = ViewsFixture;
using Vec = engine::Vector3;

// A missing row is recorded as a non-fatal failure that prints the id, and the null pointer still
// goes back to the caller. ASSERT_TRUE cannot stand here, because it returns void from the
// enclosing function, so a test that needs the view repeats the check itself.
std::shared_ptr<SceneConfigData> scene(int32_t id) {
    auto v = SceneConfigData::getConfigDataBySceneId(id);
    EXPECT_TRUE(v) << id;
    return v;
}

TEST_F(SceneTest, ColumnsWithTheirScalesAndFallbacks) {
    auto v = scene(1001);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->sceneId(), 1001);
    EXPECT_EQ(v->name(), "City");
    EXPECT_EQ(v->sceneResId(), "1001");
    EXPECT_TRUE(v->isUIScene());
    EXPECT_FALSE(v->isHexagonMap());
    EXPECT_EQ(v->keepTime(), 30);
    EXPECT_EQ(v->music(), "bgm_city");
    EXPECT_EQ(v->minLv(), 10);
    EXPECT_EQ(v->maxLv(), 60);
    EXPECT_EQ(v->wanderStartPoint(), 9001);
    EXPECT_TRUE(v->isWanderCam());
    EXPECT_EQ(v->wanderType(), 2);
    EXPECT_EQ(v->fightFormationType(), 1);
    EXPECT_EQ(v->roleRenderQueue(), 2450);
    // canDrag() is false although canDragVal() is 2, so a non-zero stored value does not by itself
    // mean that dragging is allowed.
    EXPECT_FALSE(v->canDrag());
    EXPECT_EQ(v->canDragVal(), 2);
    EXPECT_EQ(v->defaultLookPos(), (Vec{1, 0, -2.5f}));
    EXPECT_EQ(v->dragCenterPos(), (Vec{1, 0, -2.5f}));
    EXPECT_EQ(v->dragRange(), (engine::Vector2{300, 400}));
    EXPECT_FLOAT_EQ(v->dragRate(), 0.5f);
    EXPECT_FLOAT_EQ(v->nearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(v->farClipPlane(), 120.0f);
    EXPECT_EQ(v->camType(), 0);
    EXPECT_EQ(v->uiCamPos(), (Vec{1, 2, 3}));
    EXPECT_EQ(v->uiCamRot(), (Vec{30, 45, 0}));
    EXPECT_EQ(v->fightStageCenter(), Vec{});
    EXPECT_EQ(v->campStageCenter(), (Vec{1, 0, 2}));
    // Row 1003, which has no columns, answers 200 and -200 for these two centres, so the 150 shows
    // that the attacking side is taken from this row.
    EXPECT_EQ(v->fightAttackCenter(), (Vec{0, 0, 150}));
    EXPECT_EQ(v->fightDefendCenter(), (Vec{0, 0, -200}));
    EXPECT_TRUE(v->isPrespectiveCam());
    EXPECT_FLOAT_EQ(v->perFieldOfView(), 45.0f);
    EXPECT_FLOAT_EQ(v->perDistance(), 50.0f);
    EXPECT_FLOAT_EQ(v->perMinDis(), 20.0f);
    EXPECT_FLOAT_EQ(v->perMaxDis(), 50.0f);
    // The rows whose lower and upper bounds differ can roll: 20 and 50 here, 5 and 20 in row 1004.
    // Rows 1002 and 1003 cannot, and the bounds checked there are equal, 15 and 15 or 50 and 50.
    EXPECT_TRUE(v->canRollCamera());
    EXPECT_FLOAT_EQ(v->camDragOffsetAngle(), 15.0f);
    EXPECT_FLOAT_EQ(v->panAngle(), 30.0f);
    // Each limit stands alone: the lower pan limit is above the upper one here (9999 against 60),
    // and the view neither swaps nor clamps the pair.
    EXPECT_FLOAT_EQ(v->panMinAngle(), 9999.0f);
    EXPECT_FLOAT_EQ(v->panMaxAngle(), 60.0f);
    EXPECT_FLOAT_EQ(v->titleAngle(), 40.0f);
    EXPECT_FLOAT_EQ(v->titleMinAngle(), 20.0f);
    EXPECT_FLOAT_EQ(v->titleMaxAngle(), 9999.0f);
    EXPECT_EQ(v->closeWinType(), 1);
    // The empty middle text stays an element. Dropping it would move "ChatWindow" from the third
    // place to the second, and the script test below reads it as element 3.
    EXPECT_EQ(v->unCloseWins(), (std::vector<std::string>{"MainWindow", "", "ChatWindow"}));
    EXPECT_TRUE(v->bAutoDispose());
    EXPECT_EQ(v->camOffsetVec(), (Vec{0, 1.3f, 0}));
    EXPECT_EQ(v->mainCamCullingMask(), 513);
    EXPECT_TRUE(v->bOpaqueTexture());
    EXPECT_FALSE(v->bDepthTexture());
    EXPECT_TRUE(v->bAllowHDR());
    EXPECT_TRUE(v->isImmortal());
    ASSERT_TRUE(v->resConfig());
    EXPECT_EQ(v->resConfig()->id(), "1001");
}

TEST_F(SceneTest, HexagonMapNamesItsOwnResourceAndOrthographicSizesFallBack) {
    auto v = scene(1002);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isHexagonMap());
    EXPECT_FALSE(v->isUIScene());
    // The count is taken after isHexagonMap() has been asked, so that the flag's own read is not
    // included. The resource id then costs no read at all, because a hexagon map answers its scene
    // id as text: 1002 gives "1002".
    int64_t before = readCalls();
    EXPECT_EQ(v->sceneResId(), "1002");
    EXPECT_EQ(readCalls(), before);
    EXPECT_EQ(v->mapRadius(), 6);
    EXPECT_FLOAT_EQ(v->cellSize(), 1.5f);
    EXPECT_FALSE(v->isPrespectiveCam());
    // All three sizes agree at 15 in this row. Row 1004 below answers 5 and 20, which shows that
    // the bounds are separate values and not copies of the size.
    EXPECT_FLOAT_EQ(v->orthographicSize(), 15.0f);
    EXPECT_FLOAT_EQ(v->maxOrthographicSize(), 15.0f);
    EXPECT_FLOAT_EQ(v->minOrthographicSize(), 15.0f);
    EXPECT_FALSE(v->canRollCamera());
    EXPECT_EQ(v->mainCamCullingMask(), std::numeric_limits<int32_t>::min());
    EXPECT_FALSE(v->bAutoDispose());
    EXPECT_FLOAT_EQ(v->dragRate(), 1.0f);
    EXPECT_EQ(v->dragCenterPos(), (Vec{2, 0, 1}));
    EXPECT_EQ(v->fightStageCenter(), (Vec{0.5f, 0, 1.5f}));
    EXPECT_EQ(v->camOffsetVec(), (Vec{0, 2, -1}));
    auto zoom = scene(1004);
    EXPECT_FLOAT_EQ(zoom->minOrthographicSize(), 5.0f);
    EXPECT_FLOAT_EQ(zoom->maxOrthographicSize(), 20.0f);
    EXPECT_TRUE(zoom->canRollCamera());
}

TEST_F(SceneTest, RowWithoutColumnsGivesTheDefaults) {
    auto v = scene(1003);
    ASSERT_TRUE(v);
    EXPECT_FLOAT_EQ(v->nearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(v->farClipPlane(), 120.0f);
    // An absent mask does not read as 0, so a caller cannot recognise a missing column by testing
    // for zero. The two fight centres below behave in the same way.
    EXPECT_EQ(v->mainCamCullingMask(), -6497);
    EXPECT_EQ(v->fightAttackCenter(), (Vec{0, 0, 200}));
    EXPECT_EQ(v->fightDefendCenter(), (Vec{0, 0, -200}));
    EXPECT_EQ(v->campStageCenter(), Vec{});
    EXPECT_EQ(v->camOffsetVec(), (Vec{0, 1.3f, 0}));
    EXPECT_TRUE(v->bAutoDispose());
    EXPECT_FLOAT_EQ(v->perMinDis(), 50.0f);
    EXPECT_FLOAT_EQ(v->perMaxDis(), 50.0f);
    EXPECT_FALSE(v->canRollCamera());
    EXPECT_TRUE(v->unCloseWins().empty());
    EXPECT_EQ(v->dragCenterPos(), Vec{});
    EXPECT_FALSE(v->isWanderScene());
    // An absent position is not remembered as absent. The count is taken afresh in each round, and
    // the second round costs one read just like the first.
    for (int i = 0; i < 2; ++i) {
        int64_t before = readCalls();
        EXPECT_EQ(v->uiCamPos(), std::nullopt);
        EXPECT_EQ(readCalls(), before + 1);
    }
    // These three getters were asked above, so their first reads are already paid for. A default,
    // once worked out, is kept like a real value, unlike the absent position in the loop.
    int64_t before = readCalls();
    v->fightAttackCenter();
    v->perMaxDis();
    v->mainCamCullingMask();
    EXPECT_EQ(readCalls(), before);
}

// Both getters mark "not read yet" with a special number in the stored field. A row that really
// holds that number, -2 or -1, looks unread each time, so the value is right but the read is
// repeated.
TEST_F(SceneTest, KeepTimeAndDragValuesEqualToTheirSentinelsAreReadAgain) {
    auto v = scene(1004);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->keepTime(), -2);
    EXPECT_EQ(v->canDragVal(), -1);
    int64_t before = readCalls();
    EXPECT_EQ(v->keepTime(), -2);
    EXPECT_EQ(v->canDragVal(), -1);
    // One repeated read for each of the two getters; a result of 0 would mean that the sentinel
    // handling had changed.
    EXPECT_EQ(readCalls(), before + 2);
}

TEST_F(SceneTest, WanderSceneOnceTheSecondPhaseHasLoaded) {
    auto v = scene(1001);
    ASSERT_TRUE(v);
    // Asking before the second phase is deliberate: the false answer must not be stored, or the
    // same view could not answer true after the load.
    EXPECT_FALSE(v->isWanderScene());
    loadSecondPhase();
    EXPECT_TRUE(v->isWanderScene());
    // 9001 is the wanderStartPoint() of row 1001, the key under which the point has to be found.
    EXPECT_EQ(SceneWanderPointCfgData::dic().count(9001), 1u);
}

// Works like scene() but takes the text id. It too may return null after recording the failure.
std::shared_ptr<SceneResConfigData> res(const std::string& id) {
    auto v = SceneResConfigData::getConfigDataById(id);
    EXPECT_TRUE(v) << id;
    return v;
}

TEST_F(SceneResTest, PathsAreBuiltUnderTheMapsRoot) {
    auto v = res("1001");
    ASSERT_TRUE(v);
    // The root is the folder between two slashes, and the paths below append to it directly:
    // "/maps/city01/" and "1001" give "/maps/city01/1001".
    EXPECT_EQ(v->resRoot(), "/maps/city01/");
    EXPECT_EQ(v->srcName(), "/maps/city01/1001");
    EXPECT_EQ(v->sceneModel(), "City01");
    EXPECT_EQ(v->mptSrc(), "/maps/city01/nav01.mpt");
    // Unlike the neighbouring paths, the volume profile is answered without the maps root in
    // front.
    EXPECT_EQ(v->volumeProfile(), "profiles/day.ab");
    EXPECT_EQ(v->daytimeSkyBoxSrc(), "/maps/city01/sky_day.ab");
    EXPECT_EQ(v->nightSkyBoxSrc(), "/maps/city01/sky_night.ab");
    EXPECT_EQ(v->skyBoxShowType(), 1);
    // A light map that is absent gives no value instead of the bare root, so a caller can tell it
    // from a path. The night map of the same row is still built.
    EXPECT_EQ(v->daytimeLightMapSrc(), std::nullopt);
    EXPECT_EQ(v->nightLightMapSrc(), "/maps/city01/lm_night.ab");
    EXPECT_EQ(v->lightMapShowType(), 2);
    EXPECT_TRUE(v->bNeedSceneRot());
    EXPECT_FLOAT_EQ(v->sceneYRot(), 90.0f);
    EXPECT_TRUE(v->bCastShadow());
    EXPECT_FALSE(v->bShowHightShadow());
    EXPECT_EQ(v->keepTime(), -1);
    EXPECT_EQ(v->sceneType(), 1);
    EXPECT_EQ(v->sceneLayer(), 9);
    EXPECT_EQ(v->sceneImgEffs(), (std::vector<std::string>{"img_a", "", "img_c"}));
    EXPECT_EQ(v->sceneImgPos(), std::nullopt);
}

TEST_F(SceneResTest, SceneEffectRecordsFollowTheIdsAndStayEmpty) {
    auto v = res("1001");
    ASSERT_TRUE(v);
    const auto& effects = v->sceneEffects();
    // The size is asserted first, because the loop below indexes three elements and would run past
    // the end of a shorter list.
    ASSERT_EQ(effects.size(), 3u);
    const char* ids[] = {"e1", "e2", "e3"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(effects[i]->effectId, ids[i]);
        EXPECT_EQ(effects[i]->effectFile, std::nullopt);
        EXPECT_EQ(effects[i]->effectName, std::nullopt);
        // The numbers of a record stay at zero, the scale included, so scaX is 0 and not 1.
        EXPECT_EQ(effects[i]->posX, 0);
        EXPECT_FLOAT_EQ(effects[i]->scaX, 0.0f);
    }
    EXPECT_TRUE(res("2001")->sceneEffects().empty());
}

TEST_F(SceneResTest, RowWithoutRootAndImageScene) {
    auto v = res("2001");
    ASSERT_TRUE(v);
    // Without a folder the root shrinks to "/maps/" with a single slash at the end, and srcName()
    // follows as "/maps/field".
    EXPECT_EQ(v->resRoot(), "/maps/");
    EXPECT_EQ(v->srcName(), "/maps/field");
    // The navigation source is an empty text here, not the bare root and not a missing value as
    // for the light map of row 1001.
    EXPECT_EQ(v->mptSrc(), "");
    EXPECT_EQ(v->sceneType(), 2);
    EXPECT_EQ(v->lightMapShowType(), 3);
    EXPECT_EQ(v->skyBoxShowType(), 2);
    EXPECT_EQ(v->sceneImgUrl(), "/maps/bg/plain.jpg");
    EXPECT_EQ(v->sceneImgRot(), (Vec{0, 180, 0}));
    EXPECT_EQ(v->sceneImgScale(), (Vec{2, 2, 1}));
    // Two rounds show that the absent image position is looked up again on each call, as
    // uiCamPos() is in the scene view.
    for (int i = 0; i < 2; ++i) {
        int64_t before = readCalls();
        EXPECT_EQ(v->sceneImgPos(), std::nullopt);
        EXPECT_EQ(readCalls(), before + 1);
    }
    EXPECT_EQ(res("1002")->lightMapShowType(), 0);
}

// -99999 and the largest float are the unread marks of these two fields. A row that holds them
// gets the right answers, but each later call costs a read again.
TEST_F(SceneResTest, SentinelValuedKeepTimeAndRotationAreReadAgain) {
    auto v = res("1002");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->keepTime(), -99999);
    EXPECT_FLOAT_EQ(v->sceneYRot(), std::numeric_limits<float>::max());
    int64_t before = readCalls();
    v->keepTime();
    v->sceneYRot();
    EXPECT_EQ(readCalls(), before + 2);
}

// Comparing shared pointers compares addresses, so this holds when the integer 1001 and the text
// "1001" lead to one stored view, not to two equal ones.
TEST_F(SceneResTest, IntegerAndTextIdsReachTheSameView) {
    auto v = SceneResConfigData::getConfigDataById(1001);
    ASSERT_TRUE(v);
    EXPECT_EQ(SceneResConfigData::getConfigDataById(std::string("1001")), v);
}

// ---- Script binding -------------------------------------------------------------------

class SceneBindingTest : public ViewsFixture {
protected:
    /// Hands the view to the scripts as the global `name`.
    template <class T>
    void give(const char* name, const std::shared_ptr<T>& v) {
        // The push leaves one value on the Lua stack and lua_setglobal pops it, so the stack has
        // the same height after the call as before.
        lua_State* L = LuaManager::getInstance()->lua->L();
        luabind::push(L, v);
        lua_setglobal(L, name);
    }
    /// The member names listed under the class's heading of the scripting page.
    static std::vector<std::string> documented(const std::string& cls) {
        // The macro must expand to a string literal, since the path is joined at compile time. If
        // the page cannot be opened, the text stays empty and the list of names with it, which the
        // caller's count check reports.
        std::ifstream in(RPG_SOURCE_DIR "/docs/scripting.md");
        std::stringstream ss;
        ss << in.rdbuf();
        std::string page = ss.str();
        std::vector<std::string> names;
        // The opening backtick and the line end make the match exact; a heading for
        // "EffectSceneConfigData" does not satisfy a search for "SceneConfigData".
        size_t at = page.find("### `" + cls + "`\n");
        if (at == std::string::npos) return names;
        std::istringstream lines(page.substr(at));
        std::string line;
        // The heading itself is consumed here. It starts with "#", so the loop would otherwise
        // stop at once.
        std::getline(lines, line);
        std::regex member(R"(^- `([A-Za-z_0-9]+)` \(property\):)");
        // rfind with position 0 tests just the start of the line, which makes the next heading of
        // any level the end of the section.
        while (std::getline(lines, line) && line.rfind("#", 0) != 0) {
            std::smatch m;
            if (std::regex_search(line, m, member)) names.push_back(m[1]);
        }
        return names;
    }
};

TEST_F(SceneBindingTest, ScriptsReadTheViewsPropertiesAndCannotWriteThem) {
    // Row 1001 supplies values and row 1003 supplies absences, so nil can be checked beside real
    // values. The script counts from 1: unCloseWins[3] is the third text and sceneEffects[2] is
    // "e2".
    give("scene", SceneConfigData::getConfigDataBySceneId(1001));
    give("empty", SceneConfigData::getConfigDataBySceneId(1003));
    lua(R"(
        assert(scene.sceneId == 1001 and scene.name == "City" and scene.minLv == 10)
        assert(scene.dragCenterPos.x == 1 and scene.dragCenterPos.z == -2.5)
        assert(scene.dragRange.x == 300 and scene.dragRange.y == 400)
        assert(scene.uiCamPos.y == 2 and empty.uiCamPos == nil)
        assert(scene.mainCamCullingMask == 513 and scene.isImmortal == true)
        assert(#scene.unCloseWins == 3 and scene.unCloseWins[3] == "ChatWindow")
        local res = scene.resConfig
        assert(res.id == "1001" and res.srcName == "/maps/city01/1001" and res.skyBoxShowType == 1)
        assert(res.daytimeLightMapSrc == nil and res.sceneImgPos == nil)
        assert(#res.sceneEffects == 3 and res.sceneEffects[2].effectId == "e2")
        assert(res.sceneEffects[2].effectFile == nil and res.sceneEffects[2].posX == 0)
    )");
    EXPECT_NE(luaError("scene.name = 'x'").find("read-only"), std::string::npos);
    // The second write goes through a view reached from another view, so the protection has to
    // hold there as well as on the global itself.
    EXPECT_NE(luaError("scene.resConfig.keepTime = 5").find("read-only"), std::string::npos);
}

TEST_F(SceneBindingTest, EveryDocumentedPropertyReadsFromTheScripts) {
    give("scene", SceneConfigData::getConfigDataBySceneId(1001));
    give("res", SceneResConfigData::getConfigDataById(1001));
    give("effect", SceneResConfigData::getConfigDataById(1001)->sceneEffects()[0]);
    // Each entry names a heading of the page, the global to read from and the number of properties
    // expected. The base class is checked through the effect object, with a count of its own.
    const struct {
        const char* cls;
        const char* global;
        size_t count;
    } classes[] = {{"SceneConfigData", "scene", 58},
                   {"SceneResConfigData", "res", 27},
                   {"EffectSceneConfigData", "effect", 15},
                   {"BaseSceneConfigData", "effect", 6}};
    for (const auto& c : classes) {
        auto names = documented(c.cls);
        // Without the count, a renamed heading would give an empty list and the inner loop would
        // pass without testing anything.
        EXPECT_EQ(names.size(), c.count) << c.cls;
        // An empty error text means that the chunk ran. The value is not looked at, so a property
        // that answers nil passes too.
        for (const auto& n : names)
            EXPECT_EQ(luaError(std::string("local _ = ") + c.global + "." + n), "") << c.cls << "." << n;
    }
}

}  // namespace
