/*
 * Builds a complete client scene environment in memory so that tests can open scenes by id and
 * drive them frame by frame. SetUp puts bundles on the loopback CDN, fills a Lua state with scene
 * rows and installs listeners that turn log output and loading-screen events into plain vectors. A
 * test then opens a scene through the manager, and the frame helpers advance the loader and the
 * manager until the scene reaches its last load state. The recorded vectors, the CDN and the Lua
 * state are shared between helpers and test bodies, so anything that changes a bundle or a row has
 * to run before the scene that reads it is opened.
 */
#pragma once
// What a scene needs: the loader with its loopback CDN (scene bundles served from memory),
// a bound Lua state holding the scene tables behind the configuration reads, both
// configuration phases marked loaded, the start-up scene graph, and a frame that runs the
// loop, the loader and the registry's pass as the start-up component does.
#include <any>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ClientLua.h"
#include "core/MsgUtil.h"
#include "core/OutLog.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "luabind/BindingRegistry.h"
#include "luabind/LuaError.h"
#include "luabind/LuaState.h"
#include "resources/LoaderFixture.h"
#include "scene/FirstScene.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneBaseCreater.h"
#include "scene/SceneController.h"
#include "script/ConfigManager.h"
#include "script/LuaBinder.h"
#include "script/LuaManager.h"
#include "tools/mkbundle/BundleBuilder.h"
#include "ui/windows/WinParam.h"
#include "update/LoadingScreenData.h"

// Tests choose behaviour by scene id: row 1001 names resource "town", whose srcName leads to
// /maps/town.ab and whose sceneModel is Town01 inside that bundle. Rows 1001 and 1009 reach the
// same engine scene through different resources, which the sharing test depends on.
class SceneFixture : public LoaderFixture {
protected:
    /// The scene tables; tests may add rows with `lua` before their first lookup.
    static constexpr const char* kTables = R"lua(
package.preload["tb_scene"] = function() return {
  [1001] = { sceneResId = "town", campStageCenter = { 100, 0, 200 }, fightStageCenter = { 0, 0, 500 } },
  [1002] = { sceneResId = "town", controllDispose = 0 },
  [1003] = { sceneResId = "castle", immortal = 1 },
  [1004] = { sceneResId = "town", controllDispose = 1 },
  [1005] = { sceneResId = "keep0" },
  [1006] = { sceneResId = "keepNeg" },
  [1007] = { sceneResId = "pic" },
  [1008] = { sceneResId = "nothere" },
  [1009] = { sceneResId = "nav" },
  [1010] = { sceneResId = "lost" },
  [1011] = { sceneResId = "plain" },
  [1012] = { sceneResId = "lit" },
  [12] = { uiScene = 2, mapRadius = 1, cellSize = 1.5 },
  [13] = { uiScene = 2, mapRadius = 50, cellSize = 1 },
} end
package.preload["tb_scene_res"] = function() return {
  town = { srcName = "town", sceneModel = "Town01", keepTime = 30 },
  castle = { srcName = "castle", sceneModel = "Castle01", keepTime = 30 },
  keep0 = { srcName = "keep", sceneModel = "Keep01", keepTime = 0 },
  keepNeg = { srcName = "keep", sceneModel = "Keep02", keepTime = -1 },
  pic = { sceneType = 2, srcName = "", sceneImgUrl = "bg/plain.jpg" },
  nav = { srcName = "town", sceneModel = "Town01", mptSrc = "nav" },
  lost = { srcName = "town", sceneModel = "Nowhere" },
  plain = { srcName = "empty" },
  roll = { srcName = "roll", sceneModel = "Ground" },
  lit = { srcName = "town", sceneModel = "Town01", daytimeSkyBoxSrc = "sky", daytimeSkyBoxModelName = "SkyDay",
          daytimeLightMapSrc = "lm" },
  ["12"] = { srcName = "empty" },
} end
package.preload["tb_hexagonMapCell"] = function() return {
  [12505050] = {}, [12495150] = {},
} end
package.preload["tb_sceneWanderPoint"] = function() return {
  [9001] = { sceneId = 1001, pos = { 10, 20 }, nextPosId = 9002, moveType = 1, monsterGroupId = 7,
             completeConditions = { { 501, 3 }, { 502 }, { 503, 1 } }, selfCenterPos = { 1, 2, 3 } },
  [9002] = { sceneId = -1, moveType = 2 },
} end
)lua";

    // The base fixture comes first because the CDN, the loader and the frame helper belong to it.
    // The Lua bindings run before the tables, and package.preload only registers functions, so a
    // table is built when something first requires it.
    void SetUp() override {
        LoaderFixture::SetUp();
        useCdn();
        // Keeps messages of type Error alone, so tests can read engineErrors.back() without
        // stepping over warnings.
        engine::Debug::setSink([this](engine::LogType t, const std::string& s) {
            if (t == engine::LogType::Error) engineErrors.push_back(s);
        });
        lua(testsupport::bindClientLua());
        lua(kTables);
        lua("function __get() return __v end");
        auto* cm = ConfigManager::getInstance();
        cm->firstConfigLoaded = 1;
        cm->hasLoaded = true;
        FirstScene::build();
        // Both casts use the pointer form of any_cast, which yields null on another type instead
        // of throwing, so events of other windows or with other payloads are passed over.
        MsgUtil::addEventListener("WIN_SHOW_HIDE", funcDelegate([this](const std::any& a) {
            auto* p = std::any_cast<std::shared_ptr<WinParam>>(&a);
            if (!p || !*p || (*p)->winName != "LoadingScreenWindow") return;
            // Action 2 is recorded as -1 and returns before the payload is read, so progressTexts
            // gets no entry and can be shorter than progress.
            if ((*p)->action == 2) {
                progress.push_back(-1);
                return;
            }
            if (auto* d = std::any_cast<std::shared_ptr<LoadingScreenData>>(&(*p)->data); d && *d) {
                // The cast drops the fraction, so a value of 44.9 is recorded as 44.
                progress.push_back(static_cast<int>((*d)->curValue));
                progressTexts.push_back((*d)->str);
            }
        }));
        mgr = Scene3DManager::instance();
        putBundle("/maps/town.ab", "town", townScene("Town01"));
        putBundle("/maps/castle.ab", "castle", townScene("Castle01"));
        // Two scenes share this bundle, joined by the comma the manifest needs, because rows 1005
        // and 1006 use the same srcName with different keep times.
        putBundle("/maps/keep.ab", "keep", townScene("Keep01") + "," + townScene("Keep02"));
        engine::SceneManager::setLoadFrames(2);
    }
    void TearDown() override {
        // Scene objects go while the loader and the rest of the base fixture still exist.
        engine::SceneObject::destroyAllRoots();
        LoaderFixture::TearDown();
    }

    /// The entry of an engine scene: "Root" with a "Scene" below (a lit, animated door and a
    /// flag with an effect child) and a "Props" root with its own renderer.
    static std::string townScene(const std::string& name) {
        // Both roots hold a "Door", so a lookup by name shows which root it searched. The "stone"
        // material comes from the manifest that putBundle writes.
        return R"({"name":")" + name + R"(","kind":"Scene","properties":{"roots":[
          {"name":"Root","children":[{"name":"Scene","children":[
            {"name":"Sun","light":{"cullingMask":1}},
            {"name":"Door","animator":{}},
            {"name":"Flag","children":[{"name":"fx"}]}]}]},
          {"name":"Props","renderer":{"materials":["stone"]},"children":[{"name":"Door"}]}]}})";
    }
    // `entries` is one or more JSON objects joined by commas, without brackets. It must not be
    // empty, because the stone entry written ahead of it ends in a comma. `files` is a copy, so
    // adding the manifest leaves the caller's list alone.
    void putBundle(const std::string& path, const std::string& bundleName, const std::string& entries,
                   BundleBuilder::Entries files = {}) {
        const std::string manifest = R"({"name":")" + bundleName + R"(","assets":[
          {"name":"stone","kind":"Material","properties":{"colors":{"_Color":[0.8,0.6,0.4,1]}}},)" +
                                     entries + "]}";
        files.insert(files.begin(), {"manifest.json", std::vector<uint8_t>(manifest.begin(), manifest.end())});
        std::vector<uint8_t> bytes;
        std::string error;
        // A fatal assertion returns from this helper alone; the calling test carries on without
        // the bundle.
        ASSERT_TRUE(BundleBuilder::zip(files, bytes, error)) << error;
        cdn.put(path, std::string(bytes.begin(), bytes.end()));
    }

    /// One frame as the start-up component runs it.
    void sceneFrame() {
        frame();
        mgr->onFrame();
    }
    /// Frames until `done` (network waits bounded); false after `max` frames.
    bool run(const std::function<bool()>& done, int max = 600) {
        // `done` is tested before each frame and once more after the loop, so a condition met by
        // the last frame still counts and one already true costs no frame. It is called repeatedly
        // and should have no side effects.
        for (int i = 0; i < max && !done(); ++i) {
            engine::WebRequests::waitForActivity(5);
            sceneFrame();
        }
        return done();
    }
    /// Opens and loads a pair to the end of its steps.
    std::shared_ptr<SceneBaseCreater> openLoaded(int32_t sceneId, int64_t fight = 0) {
        mgr->OpenSceneBySceneId(sceneId, fight);
        auto l = mgr->getSceneCreater(sceneId, fight);
        EXPECT_TRUE(l) << sceneId;
        if (!l) return nullptr;
        // A stuck load is a non-fatal failure and the loader is still returned, so a caller's null
        // check proves that it exists, not that it finished.
        EXPECT_TRUE(run([&] { return l->loadState() >= 7; })) << "scene " << sceneId << " stuck at " << l->loadState();
        return l;
    }

    void lua(const std::string& code) {
        try {
            // The leading "=" makes Lua show the chunk name as plain "test" in error messages.
            LuaManager::getInstance()->lua->doString(code, "=test");
        } catch (const luabind::LuaError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    template <class T>
    T luaValue(const std::string& expr) {
        // The expression passes through the global __v, since callGlobal needs a function name;
        // luaValue<int>("whole") runs "__v = whole" and then calls __get.
        lua("__v = " + expr);
        return LuaManager::getInstance()->lua->callGlobal<T>("__get");
    }
    // Matches a substring of any line in the list, whatever its position or severity.
    bool errorLogged(const std::string& part) const {
        for (const auto& l : OutLog::mWriteTxt())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    Scene3DManager* mgr = nullptr;
    std::vector<int> progress;  // -1: the loading screen closed
    std::vector<std::string> progressTexts;
    std::vector<std::string> engineErrors;
};
