#pragma once
// Real Lua over the widget tables on top of a widget fixture: the engine, LuaUtil, CommonUtil
// and widget bindings, the delegate factory, and `root` naming the interface container.
#include <memory>
#include <vector>

#include "core/CoreBindings.h"
#include "luabind/DelegateFactory.h"
#include "script/ScriptBindings.h"
#include "script/engine/EngineBindings.h"
#include "support/BoundLua.h"
#include "ui/widgets/WidgetBindings.h"
#include "ui/windows/WindowMananger.h"

template <class Base>
class ScriptFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        WindowMananger::init();
        lua = std::make_unique<BoundLua>(std::vector<BoundLua::Queue>{
            EngineBindings::queue, LuaUtilBinding::queue, CommonUtilBinding::queue, WidgetBindings::queue});
        luabind::DelegateFactory::getInstance()->init(*lua->st);
        lua->run("root = SceneObject.find('UI Root/uiContainer')");
    }
    void TearDown() override {
        luabind::DelegateFactory::getInstance()->clear();
        lua.reset();
        Base::TearDown();
    }
    std::unique_ptr<BoundLua> lua;
};
