#pragma once
// The widget fixture with a Lua state bound to the engine, script-utility and widget tables,
// the delegate factory on it, and `root` the interface container in Lua.
#include <memory>
#include <vector>

#include "WidgetFixture.h"
#include "luabind/DelegateFactory.h"
#include "script/ScriptBindings.h"
#include "script/engine/EngineBindings.h"
#include "support/BoundLua.h"
#include "ui/widgets/WidgetBindings.h"
#include "ui/windows/WindowMananger.h"

class WidgetLuaFixture : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        WindowMananger::init();
        lua = std::make_unique<BoundLua>(
            std::vector<BoundLua::Queue>{EngineBindings::queue, LuaUtilBinding::queue, WidgetBindings::queue});
        luabind::DelegateFactory::getInstance()->init(*lua->st);
        lua->run("root = SceneObject.find('UI Root/uiContainer')");
    }
    void TearDown() override {
        luabind::DelegateFactory::getInstance()->clear();
        lua.reset();
        WidgetFixture::TearDown();
    }
    std::unique_ptr<BoundLua> lua;
};
