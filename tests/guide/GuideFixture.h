#pragma once
// The guide mask over the interface rows: the loopback CDN serves the shader bundle (with
// its "GuideMask" shader), the window manager runs, the frame timer list ticks after every
// frame, and a Lua state has the engine and widget classes bound with `root` the UI
// container.
#include <memory>
#include <string>
#include <vector>

#include "../ui_widgets/AtlasFixture.h"
#include "core/CoreBindings.h"
#include "core/MsgUtil.h"
#include "luabind/DelegateFactory.h"
#include "script/ScriptBindings.h"
#include "script/engine/EngineBindings.h"
#include "support/BoundLua.h"
#include "ui/guide/MaskObj.h"
#include "ui/widgets/UICreate.h"
#include "ui/widgets/WidgetBindings.h"
#include "ui/windows/WindowMananger.h"

class GuideFixture : public AtlasFixture {
protected:
    void SetUp() override {
        AtlasFixture::SetUp();
        engine::Debug::silence();
        // The mask loads the shader bundle itself.
        ShaderMananger::getInstance()->slp.reset();
        serve("/shader/shader.ab", "shader");
        WindowMananger::init();
    }
    void TearDown() override {
        if (lua) luabind::DelegateFactory::getInstance()->clear();
        lua.reset();
        AtlasFixture::TearDown();
    }
    BoundLua& L() {
        if (!lua) {
            lua = std::make_unique<BoundLua>(std::vector<BoundLua::Queue>{EngineBindings::queue, LuaUtilBinding::queue,
                                                                          CommonUtilBinding::queue,
                                                                          WidgetBindings::queue});
            luabind::DelegateFactory::getInstance()->init(*lua->st);
            lua->run("root = SceneObject.find('UI Root/uiContainer')");
        }
        return *lua;
    }
    /// Frames of dt seconds until `seconds` have passed.
    void run(double seconds, double dt = 0.02) {
        for (double t = 0; t < seconds - 1e-9; t += dt) frame(dt);
    }
    /// Records the bus event's text or integer payload as "event payload".
    void listen(const std::string& event) {
        MsgUtil::addEventListener(event, funcDelegate([this, event](const std::any& a) {
                                      std::string p;
                                      if (const auto* s = std::any_cast<std::string>(&a)) p = *s;
                                      if (const auto* i = std::any_cast<int32_t>(&a)) p = std::to_string(*i);
                                      events.push_back(event + " " + p);
                                  }));
    }
    /// A mask made by the factory under the UI container (full-screen), also the Lua global
    /// `name`.
    std::shared_ptr<MaskObj> newMask(const std::string& name = "m") {
        auto m = UICreate::createMask(uiContainer.get(), 0, 0, 0, 0);
        luabind::push(L().st->L(), m);
        lua_setglobal(L().st->L(), name.c_str());
        return m;
    }
    engine::Vector2 screenOf(MaskObj& m, float x, float y) { return screenPointOf(*m.mainContent(), {x, y}); }

    std::unique_ptr<BoundLua> lua;
    std::vector<std::string> events;
};
