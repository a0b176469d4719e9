// Widgets handed hostile calls and values from real Lua: disposed objects, sizes past int,
// raising handlers.
#include <gtest/gtest.h>

#include "WidgetLuaFixture.h"
#include "engine/Debug.h"
#include "luabind/DelegateFactory.h"
#include "script/ScriptBindings.h"
#include "script/engine/EngineBindings.h"
#include "support/BoundLua.h"
#include "ui/widgets/WidgetBindings.h"
#include "ui/windows/WindowMananger.h"

namespace {

using namespace engine;

class HostileScriptsTest : public WidgetLuaFixture {
protected:
    /// The names of the methods and properties the class table `cls` holds, as a Lua list
    /// in the global `members`.
    void listMembers(const std::string& cls) {
        lua->run("members = {}");
        const auto tables = lua->st->bound().list(lua->st->L());
        auto it = tables.find(cls);
        ASSERT_NE(it, tables.end()) << cls;
        for (const auto& m : it->second)
            if (m.kind == luabind::MemberKind::Method || m.kind == luabind::MemberKind::Property)
                lua->run("members[#members + 1] = {'" + m.name + "', " +
                         (m.kind == luabind::MemberKind::Method ? "true" : "false") + "}");
    }
};

// Argument lists for every arity up to 11: numbers, texts, two texts and numbers (atlas and
// sprite forms), a table and a function (script handler pairs), nil.
constexpr const char* kCallEveryMember = R"(
    local tuples = {{}}
    for n = 1, 11 do
        local nums, big, low, strs, mixed = {}, {}, {}, {}, {"a", "b"}
        for i = 1, n do nums[i] = 1; big[i] = 2147483647; low[i] = -2147483648; strs[i] = "a" end
        for i = 3, n do mixed[i] = 2 end
        tuples[#tuples + 1] = nums
        tuples[#tuples + 1] = big
        tuples[#tuples + 1] = low
        tuples[#tuples + 1] = strs
        if n >= 2 then tuples[#tuples + 1] = mixed end
    end
    tuples[#tuples + 1] = {{}, function() end}
    tuples[#tuples + 1] = {function() end}
    tuples[#tuples + 1] = {true}
    tuples[#tuples + 1] = {root}
    calls = 0
    for _, m in ipairs(members) do
        local name, isMethod = m[1], m[2]
        if name ~= "dispose" then
            if isMethod then
                for _, t in ipairs(tuples) do
                    pcall(function() return obj[name](obj, table.unpack(t)) end)
                    calls = calls + 1
                end
            else
                pcall(function() return obj[name] end)
                for _, v in ipairs({1, "a", true, {}, 2147483647, -2147483648, 1e30, -1e30}) do
                    pcall(function() obj[name] = v end)
                end
            end
        end
    end
)";

// Every widget class the scripts can make with (parent): made, disposed, then every member
// called with every argument list. Each composite widget crashed here before (its parts were
// released on dispose and used after).
TEST_F(HostileScriptsTest, DisposedWidgetsAnswerEveryMember) {
    const std::vector<std::string> classes = {
        "DisplayObject", "UIComponent", "SimpleComponent", "Button", "CheckBox", "ProgressBar",
        "AtlasImage", "TextField", "TextInput", "TextureImage", "ScrollContainer", "MaskContainer",
        "EmjioImage", "ScreenShotBlurImg", "ModelEffImage", "MaskObj"};
    const auto tables = lua->st->bound().list(lua->st->L());
    for (const auto& cls : classes) {
        SCOPED_TRACE(cls);
        ASSERT_TRUE(tables.count(cls));
        lua->run("obj = " + cls + ".new(root); obj:dispose()");
        listMembers(cls);
        lua->run(kCallEveryMember);
        EXPECT_GT(std::stoi(lua->text("calls")), 0);
        EXPECT_EQ(lua->text("obj.isDispose"), "true");
        frame();
    }
}

// The same calls on live widgets, then frames: nothing crashes or hangs.
TEST_F(HostileScriptsTest, LiveWidgetsTakeEveryMember) {
    const std::vector<std::string> classes = {
        "DisplayObject", "UIComponent", "SimpleComponent", "Button", "CheckBox", "ProgressBar",
        "AtlasImage", "TextField", "TextInput", "TextureImage", "ScrollContainer", "MaskContainer",
        "EmjioImage", "ScreenShotBlurImg", "ModelEffImage", "MaskObj"};
    for (const auto& cls : classes) {
        SCOPED_TRACE(cls);
        lua->run("obj = " + cls + ".new(root)");
        listMembers(cls);
        lua->run(kCallEveryMember);
        frame();
        frame();
        lua->run("obj:dispose()");
    }
}

// What a disposed composite answers: defaults, and no part made under nothing.
TEST_F(HostileScriptsTest, DisposedCompositesReadDefaults) {
    lua->run(R"(
        btn = Button.new(root); btn:SetDimensions(200, 80); btn:dispose()
        box = CheckBox.new(root); box:dispose()
        pb = ProgressBar.new(root); pb:SetDimensions(100, 10); pb:dispose()
        n = 0
        btn:addClickFuntion({}, function() n = n + 1 end)
        btn:setStyle(2)
        pb:createSecondBar("a", "b")
        pb:addMask()
        pb:setValue(50)
    )");
    frame();
    lua->check({
        {"btn.mainContent", "nil"},
        {"box.selected", "false"},
        {"pb.type", "1"},
        {"pb.followEffect", "nil"},
        {"pb.mainContent", "nil"},
    });
    EXPECT_EQ(SceneObject::find("secBar"), nullptr);
}

// Sizes at int's ends read back as given, not as a wrapped conversion of their float form.
TEST_F(HostileScriptsTest, SizesAtTheEndsOfIntReadBackInRange) {
    for (const std::string cls : {"TextField", "AtlasImage", "TextureImage", "Button", "ProgressBar"}) {
        SCOPED_TRACE(cls);
        lua->run("w = " + cls + ".new(root); w:SetDimensions(-10, 2147483647)");
        lua->check({{"w.width", "-10"}, {"w.height", "2147483647"}});
        lua->run("w:SetDimensions(2147483647, -2147483648)");
        lua->check({{"w.width", "2147483647"}, {"w.height", "-2147483648"}});
    }
    // A label grows to its font size plus its margin, held at int's end.
    lua->run("lab = UICreate.createLabel(root, 'x', 0, 0, 100, 30, 20); lab.verticalOverflow = 0; lab.fontSize = 2147483647");
    lua->check({{"lab.height", "2147483647"}});
}

// A sibling offset at int's end saturates: the object goes last, not first.
TEST_F(HostileScriptsTest, SiblingOffsetsSaturate) {
    lua->run(R"(
        a = UICreate.createLabel(root, "a", 0, 0, 10, 10, 20)
        b = UICreate.createLabel(root, "b", 0, 0, 10, 10, 20)
        c = UICreate.createLabel(root, "c", 0, 0, 10, 10, 20)
        last = c.siblingIndex
        UIUtils.setObjSiblingIndex(a.mainContent, b.mainContent, 2147483647)
        first = a.siblingIndex == last
        UIUtils.setObjSiblingIndex(b.mainContent.transform, c.mainContent.transform, 2147483647)
    )");
    lua->check({{"first", "true"}, {"b.siblingIndex == last", "true"}});
}

// A handler that raises is logged with its place, and the handlers after it still run.
TEST_F(HostileScriptsTest, ARaisingHandlerIsLoggedAndTheNextOnesRun) {
    std::vector<std::string> errors;
    Debug::setSink([&](LogType t, const std::string& m) {
        if (t == LogType::Error) errors.push_back(m);
    });
    lua->run(R"(
        log = {}
        t = {}
        lab = UICreate.createLabel(root, "tap", 0, 0, 100, 30, 20)
        lab:addClickFuntion(function(e) error("native boom") end)
        lab:addClickFuntion(t, function() error("script boom") end)
        lab:addClickFuntion(t, function() log[#log + 1] = "label" end)
        lab:addMouseUpFuntion(t, function() log[#log + 1] = "up" end)
        box = UICreate.createCheckBox(root, "music", 0, 200, 120, 40)
        box:addBoxChange(function(on) error("change boom") end)
        box:addBoxChange(t, function(self, on) log[#log + 1] = "box " .. tostring(on) end)
    )");
    frame();
    const Vector2 p = screenPointOf(*SceneObject::find("UI Root/uiContainer/TextField"));
    touchDown(p);
    touchUp(p);
    auto* link = SceneObject::find("UI Root/uiContainer/CheckBox")->getComponent<PoolConnect>().get();
    auto* box = link ? dynamic_cast<UIComponent*>(link->poolTarget) : nullptr;
    ASSERT_NE(box, nullptr);
    box->callUIItemClick(nullptr);
    Debug::setSink(nullptr);
    EXPECT_EQ(lua->text("table.concat(log, ',')"), "label,up,box true");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("click handler: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("native boom"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("script boom"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("check box change: "), std::string::npos) << errors[2];
}

}  // namespace
