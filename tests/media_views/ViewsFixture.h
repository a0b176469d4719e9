/*
 * Sets up a small world for model view tests: SetUp puts hand-written bundles on the loopback
 * server, binds the script host and loads its tables, and the tests then drive views from C++ or
 * through short Lua snippets. Script values come back through a global and a getter function, and
 * log lines from two sources are searched together. The number of live render textures is noted at
 * the end of SetUp, so that a test sees just what it adds. TearDown destroys the scene objects
 * before the loader fixture is taken down.
 */
#pragma once
// The loader on the loopback CDN, a bound script host with the configuration reads and a
// "ui_modelEff" table, an "UI Root" object, and model bundles built in the test: "hero"
// (an animator, a rendered child "body" on layer 3 and an animated camera "modelCamera"),
// "villain" (on layer 12) and "tree".
#include <any>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ClientLua.h"
#include "core/OutLog.h"
#include "engine/Animation.h"
#include "engine/AssetBundle.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/RenderTexture.h"
#include "engine/SceneObject.h"
#include "luabind/BindingRegistry.h"
#include "luabind/LuaError.h"
#include "luabind/LuaState.h"
#include "media/UIModelEffectData.h"
#include "resources/LoaderFixture.h"
#include "script/LuaBinder.h"
#include "script/LuaManager.h"
#include "tools/mkbundle/BundleBuilder.h"
#include "ui/widgets/UIRTController.h"

/// A user of model views with native callbacks that count what they hear.
struct User : engine::LifetimeOwner {
    int loads = 0;
    std::vector<std::string> ends, attacks;
    void loaded() { ++loads; }
    // Joined as "act:name", so a check such as "2:idle" covers both arguments and, through the
    // list, the order of the calls.
    void ended(int32_t act, const std::string& name) { ends.push_back(std::to_string(act) + ":" + name); }
    void attacked(int32_t act, const std::string& name) { attacks.push_back(std::to_string(act) + ":" + name); }
    VoidCallback load() { return VoidCallback::bind<&User::loaded>(this); }
    AniCallBack end() { return AniCallBack::bind<&User::ended>(this); }
    AniCallBack attack() { return AniCallBack::bind<&User::attacked>(this); }
};

class ViewsFixture : public LoaderFixture {
protected:
    // Lua runs a preload function at the first require and caches its result, so the tables must
    // be in place before a test requires them. heroView fills in size and camera fields, while
    // treeView names just its bundle and model. heroView's camColor is a string holding 2^32 - 1,
    // which would not fit a signed 32-bit integer.
    static constexpr const char* kTables = R"lua(
package.preload["ui_modelEff"] = function() return {
  default = { width = 0, height = 300, camPos = { 0, 1, -10 }, camRot = { 5, 0, 0 }, camColor = "",
              camFieldView = 0, camNearClipView = 0, camFarClipView = 50, isPerspective = 0, direction = 30 },
  heroView = { floder = "/models/", srcName = "hero", modelName = "hero", width = 256, height = 128,
               camColor = "4294967295", camFieldView = 3, camNearClipView = 150, camFarClipView = 120,
               isPerspective = 1, direction = 90 },
  treeView = { floder = "/models/", srcName = "tree", modelName = "tree" },
} end
package.preload["tb_playerHanger"] = function() return {
  fxTimed = { leftTime = 15 },
  fxForever = { leftTime = 0 },
} end
)lua";

    void SetUp() override {
        LoaderFixture::SetUp();
        useCdn();
        engine::AssetBundle::setOpenFrames(1);
        engine::AssetBundle::setLoadFrames(1);
        lua(testsupport::bindClientLua());
        lua(kTables);
        // callGlobal can call a function but not evaluate an expression, so luaValue stores its
        // result in __v and fetches it through this getter.
        lua("function __get() return __v end");
        engine::Debug::setSink([this](engine::LogType, const std::string& text) { debugLines.push_back(text); });
        uiRoot = engine::SceneObject::create("UI Root");
        // One bundle carries two prefabs, so "villain" is loaded from the hero file. Their layers,
        // 3 and 12, differ so that a test can tell whether a view changed them.
        putBundle("/models/hero.ab", "hero", R"({"name":"heroCtrl","kind":"AnimatorController","properties":{"states":["idle","attack"]}},
          {"name":"hero","kind":"Prefab","properties":{"layer":3,"animator":{"controller":"heroCtrl"},
            "children":[{"name":"body","layer":3,"renderer":{"materials":["skin"]}},
                        {"name":"modelCamera","camera":{},"animator":{"controller":"heroCtrl"}}]}},
          {"name":"villain","kind":"Prefab","properties":{"layer":12,"children":[{"name":"cape","layer":12}]}})");
        putBundle("/models/tree.ab", "tree", R"({"name":"tree","kind":"Prefab","properties":{"layer":12,
            "children":[{"name":"leaf","layer":12,"renderer":{"materials":["skin"]}}]}})");
        putBundle("/shader/shader.ab", "shader", R"({"name":"Default No-Alpha","kind":"Shader"},
          {"name":"Transparent_Gray","kind":"Shader"},{"name":"Particle_Gray","kind":"Shader"},
          {"name":"Outline","kind":"Shader"})");
        // Taken last, so textures still alive from earlier work don't count against the test.
        textures0 = engine::RenderTexture::liveTemporaryCount();
    }
    void TearDown() override {
        uiRoot.reset();
        // Goes before the base TearDown, so that objects made from loaded bundles are gone when
        // the loader is taken down.
        engine::SceneObject::destroyAllRoots();
        LoaderFixture::TearDown();
    }

    // Builds a bundle whose manifest begins with the "Standard" shader and the "skin" material the
    // prefabs refer to. entries follows a comma, so it must hold at least one asset and must not
    // end in a comma itself.
    void putBundle(const std::string& path, const std::string& bundleName, const std::string& entries) {
        const std::string manifest = R"({"name":")" + bundleName + R"(","assets":[
          {"name":"Standard","kind":"Shader"},
          {"name":"skin","kind":"Material","properties":{"shader":"Standard"}},)" + entries + "]}";
        BundleBuilder::Entries files{{"manifest.json", std::vector<uint8_t>(manifest.begin(), manifest.end())}};
        std::vector<uint8_t> bytes;
        std::string error;
        // A failed assertion leaves this function but not its caller: the test is marked as
        // failed, yet SetUp goes on without that bundle.
        ASSERT_TRUE(BundleBuilder::zip(files, bytes, error)) << error;
        cdn.put(path, std::string(bytes.begin(), bytes.end()));
    }

    void lua(const std::string& code) {
        try {
            // The leading "=" makes Lua use "test" as it stands for the chunk's name in error
            // messages.
            LuaManager::getInstance()->lua->doString(code, "=test");
        } catch (const luabind::LuaError& e) {
            // A script error fails the test without ending it, and the statements after the call
            // still run.
            ADD_FAILURE() << e.what();
        }
    }
    template <class T>
    T luaValue(const std::string& expr) {
        // If the expression raises an error, the assignment never happens and __v keeps its former
        // value, so the value returned then may belong to an earlier call.
        lua("__v = " + expr);
        return LuaManager::getInstance()->lua->callGlobal<T>("__get");
    }
    bool logged(const std::string& part) const {
        // Looks for part anywhere in a line, first in the client's own log and then in the
        // engine's debug lines caught by the sink, so a test need not know which of the two was
        // written.
        for (const auto& l : OutLog::mWriteTxt())
            if (l.find(part) != std::string::npos) return true;
        for (const auto& l : debugLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    UIRTController* rt() { return UIRTController::Instance(); }
    int liveTextures() const { return engine::RenderTexture::liveTemporaryCount() - textures0; }

    std::shared_ptr<engine::SceneObject> uiRoot;
    int textures0 = 0;
    /// Lines written to the engine's debug log.
    std::vector<std::string> debugLines;
};
