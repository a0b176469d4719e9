// The widgets as the scripts reach them: real Lua through the bound tables.
#include <gtest/gtest.h>

#include "WidgetLuaFixture.h"
#include "engine/Input.h"
#include "luabind/DelegateFactory.h"
#include "script/ScriptBindings.h"
#include "script/engine/EngineBindings.h"
#include "support/BoundLua.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/WidgetBindings.h"
#include "ui/windows/WindowMananger.h"

namespace {

using namespace engine;

using WidgetScriptsTest = WidgetLuaFixture;

TEST_F(WidgetScriptsTest, LabelsFromTheFactoryWithTheirSettings) {
    lua->run(R"(
        lab = UICreate.createLabel(root, "hi", 10, 20, 100, 30, 24)
        lab.effectStyle = 2
        lab.effectColorStr = "4278190080"
        lab.alignment = 4
    )");
    // Values are compared as Lua prints them, so the form of a number counts too: "10.0" is a
    // float and "34" an integer. The label's height reads 34 although 30 was passed to the
    // factory.
    lua->check({
        {"lab.text", "hi"},
        {"lab.height", "34"},
        {"lab.width", "100"},
        {"lab.fontSize", "24"},
        {"lab.alignment", "4"},
        {"lab.effectColorStr", "4278190080"},
        {"lab.colorStr", "4294967295"},
        {"lab.mainContent.name", "TextField"},
        {"lab.rectTf.anchoredPosition.x", "10.0"},
        {"lab.posX", "10.0"},
        {"UICreate.createLabelnumBig('20')", "二十"},
        {"UICreate.createLabelnumBig('12')", "十二"},
        {"UICreate.caculateBounds(nil).max.x", "-2147483648.0"},
    });
    // In a script a bad colour text raises an error at the assignment, so the line that set it is
    // the one reported.
    lua->checkErrors({{"lab.colorStr = 'red'", "not a colour number"},
                      {"lab.gradientTop = '12x'", "not a colour number"}});
    lua->run("lab.colorStr = ''");
    EXPECT_EQ(lua->text("lab.color.a"), "1.0");
}

TEST_F(WidgetScriptsTest, ScriptAndFunctionHandlersHearAClick) {
    // Two functions with the same owner are two handlers, and both are kept. A function without an
    // owner is hooked as a native handler and gets the pointer event itself instead of the owner
    // and the object.
    lua->run(R"(
        log = {}
        w = UICreate.createLabel(root, "tap", 0, 0, 100, 30, 20)
        t = {name = "owner"}
        w:addClickFuntion(t, function(self, obj) log[#log + 1] = self.name .. ":" .. obj.name end)
        w:addClickFuntion(t, function(self, obj) log[#log + 1] = "twice" end)
        w:addMouseUpFuntion(t, function(self) log[#log + 1] = "up:" .. self.name end)
        w:addClickFuntion(function(e) log[#log + 1] = "native:" .. tostring(e.position.x > 0) end)
    )");
    frame();
    const Vector2 p = screenPointOf(*SceneObject::find("UI Root/uiContainer/TextField"));
    touchDown(p);
    touchUp(p);
    // The native handler was added last but runs first, then the script handlers in their order of
    // adding, and the release handler after all clicks.
    EXPECT_EQ(lua->text("table.concat(log, ',')"), "native:true,owner:TextField,twice,up:owner");
    lua->run("w:removeClickFuntion(t, nil)");
    lua->run("w:clearListener()");
    touchDown(p);
    touchUp(p);
    // The length stays at the four entries of the first touch, so the second touch reached no
    // handler.
    EXPECT_EQ(lua->text("#log"), "4");
}

TEST_F(WidgetScriptsTest, DisplayObjectsAndRelaysFromScripts) {
    // The fourth number of setLocation scales the position: 100 * 0.25 gives the 25 checked below.
    // The anchor code 12 reads back as 4.
    lua->run(R"(
        d = DisplayObject(root)
        d:setLocation(100, 0, 0, 0.25)
        d:setScale(2, 3)
        d.anchorValue = 12
        held = 0
        probe = SimpleComponent.new(root)
        rel = UIEventListener.Get(d.mainContent)
        rel.onLongPress = function(o) held = held + 1 end
    )");
    lua->check({
        {"d.posX", "25.0"},
        {"d.scaleY", "3.0"},
        {"d.anchor", "4"},
        {"d.mainContent.name", "gameObject"},
        {"d.isDispose", "false"},
        {"rel.isDown", "false"},
    });
    lua->run("d:dispose()");
    EXPECT_EQ(lua->text("d.isDispose"), "true");
    // A disposed object still answers: the position reads 0.0, and the script gets no error.
    EXPECT_EQ(lua->text("d.posX"), "0.0");
}

TEST_F(WidgetScriptsTest, ButtonsCheckBoxesAndAtlasImagesFromScripts) {
    lua->run(R"(
        btn = UICreate.createButton(root, "OK", 0, 0, 200, 80)
        btn:setDisableTime(3.7)
        box = UICreate.createCheckBox(root, "music", 0, 0, 120, 40)
        seen = {}
        box:addBoxChange({tag = "s"}, function(self, on) seen[#seen + 1] = self.tag .. tostring(on) end)
        box:addBoxChange(function(on) seen[#seen + 1] = "n" .. tostring(on) end)
        img = UICreate.createUIAtlasImage(root, "", "", 0, 0, 10, 10)
        img.typeValue = 7
        img.fillAmount = 0.5
    )");
    // The countdown shows whole seconds, so 3.7 appears as 3s. It is added only to the shown text;
    // the label keeps "OK". The image's type code 7 is not taken over, and type reads 1.
    lua->check({
        {"btn.txt.text", "OK(3s)"},
        {"btn.gray", "true"},
        {"btn.label", "OK"},
        {"btn.fontSize", "34"},
        {"box.label", "music"},
        {"box.selected", "false"},
        {"img.type", "1"},
        {"img.fillAmount", "0.5"},
        {"img.atlas", ""},
    });
    lua->run("box.selected = true");
    // Setting selected from code does not call the change handlers; only a click does.
    EXPECT_EQ(lua->text("#seen"), "0");
    // The widget is reached through the link on its scene object, which holds a pointer to the
    // pool's base type, so the cast has to confirm that it is a check box.
    auto* link = SceneObject::find("UI Root/uiContainer/CheckBox")->getComponent<PoolConnect>().get();
    auto* box = dynamic_cast<CheckBox*>(link->poolTarget);
    ASSERT_NE(box, nullptr);
    box->callUIItemClick(nullptr);
    // The box was set to true before, so the click turns it off. The native handler again runs
    // ahead of the script one, although it was added after it.
    EXPECT_EQ(lua->text("table.concat(seen, ',')"), "nfalse,sfalse");
}

// A disable time at or below 0 ends the countdown and enables and ungrays the button at once:
// -inf and a number past float's range do as 0 does. +inf and NaN are refused and leave the
// countdown running.
TEST_F(WidgetScriptsTest, ADisableTimeAtOrBelowZeroFromAScriptEnablesTheButtonAtOnce) {
    lua->run("btn = UICreate.createButton(root, 'OK', 0, 0, 200, 80)");
    auto* link = SceneObject::find("UI Root/uiContainer/Button")->getComponent<PoolConnect>().get();
    auto* btn = dynamic_cast<Button*>(link->poolTarget);
    ASSERT_NE(btn, nullptr);
    for (const char* t : {"0", "-1", "-1/0", "-1e39"}) {
        // A new countdown starts in each round, so every value has to end a running one and cannot
        // pass on the state left by the value before.
        lua->run("btn:setDisableTime(3.7)");
        ASSERT_TRUE(btn->counting());
        ASSERT_FALSE(btn->background()->mouseEnable());
        lua->run(std::string("btn:setDisableTime(") + t + ")");
        EXPECT_EQ(lua->text("btn.gray"), "false") << t;
        EXPECT_EQ(lua->text("btn.txt.text"), "OK") << t;
        EXPECT_TRUE(btn->background()->mouseEnable()) << t;
        EXPECT_FALSE(btn->counting()) << t;
    }
    lua->run("btn:setDisableTime(3.7)");
    // The colon call passes the button as argument 1, so the time is reported as argument 2.
    lua->checkErrors({{"btn:setDisableTime(1/0)",
                       "bad argument #2 to 'setDisableTime' (finite number or -inf expected, got inf)"},
                      {"btn:setDisableTime(0/0)",
                       "bad argument #2 to 'setDisableTime' (finite number or -inf expected, got nan)"}});
    // The refused calls changed nothing: the text and the gray state are still those of the 3.7 s
    // countdown.
    lua->check({{"btn.gray", "true"}, {"btn.txt.text", "OK(3s)"}});
    EXPECT_TRUE(btn->counting());
    EXPECT_FALSE(btn->background()->mouseEnable());
}

TEST_F(WidgetScriptsTest, ProgressBarsFromScripts) {
    lua->run(R"(
        pb = UICreate.createProgressBar(root, "a", "bg", "a", "bar", 0, 0, 200, 20)
        pb:setBarOffset(20, 4)
        pb:setMaxValue(200)
        pb:setScheduleText("{1}")
        pb:setValue(25)
        ends = 0
        pb:addSlideEndFun({}, function(self, v) ends = ends + 1 end)
        pb.typeValue = 3
    )");
    // {1} stands for the percentage: 25 of 200 is 12.5.
    lua->check({{"pb.txt.text", "12.5"}, {"pb.type", "3"}, {"pb.width", "200"}});
    // setPercent: the bar and the progress text for the ratio (x 100 in floats: 0.7 gives 70).
    lua->run(R"(
        pc = UICreate.createProgressBar(root, "a", "bg", "a", "bar", 0, 0, 120, 20)
        pc:setBarOffset(20, 4)
        pc:setScheduleText("{1}%")
        pc:setPercent(0.7)
        pcBar = pc.mainContent:findChild("bar").transform
        plain = UICreate.createProgressBar(root, "a", "bg", "a", "bar", 0, 0, 120, 20)
        plain:setText("kept")
        plain:setPercent(0.5)
    )");
    // The offset takes 20 from the width of 120, so the inner width is 100 and a ratio of 0.7
    // makes the bar 70 wide. The third bar has no progress format, so setPercent leaves its own
    // text alone.
    lua->check({{"pc.txt.text", "70%"}, {"pcBar.sizeDelta.x", "70.0"}, {"plain.txt.text", "kept"}});
    lua->run("pc:setPercent(0.125)");
    // The bar's width is a whole number, so 12.5 becomes 12, while the text keeps the fraction.
    lua->check({{"pc.txt.text", "12.5%"}, {"pcBar.sizeDelta.x", "12.0"}});
    lua->run(R"(
        emo = EmjioImage(root)
        emo:setUVRect(0, 0, 0.5, 1)
        emo:setUrl("/emoji/x", "")
    )");
    lua->check({{"emo.isEmpty", "true"}, {"emo.url", ""}, {"emo.mainContent.name", "EmjioImage"}});
}

// The label's shadow distance is read clamped to -300..300, so the infinities reach an end
// (and the outline width its largest); NaN, which no clamp answers, is refused at the call.
TEST_F(WidgetScriptsTest, LabelEffectDistanceTakesTheInfinitiesAtTheClamp) {
    lua->run(R"(
        lab = UICreate.createLabel(root, "hi", 0, 0, 100, 30, 24)
        lab.effectStyle = 2
        lab.effectColorStr = "4278190080"
    )");
    lua_State* L = lua->st->L();
    lua_getglobal(L, "lab");
    // Takes a shared pointer to the script's label, so the checks can read the graphic directly.
    // The stack slot is popped at once, as the pointer no longer needs it.
    auto lab = luabind::lockObject<TextField>(L, -1);
    lua_pop(L, 1);
    ASSERT_TRUE(lab);
    struct Case {
        const char* args;
        float x, y;
        int32_t outline;
    };
    // The outline width follows the size of the first distance, without its sign and as a whole
    // number: -300 gives 300 and 2.5 gives 3. The second distance has no part in it, as 300 there
    // still leaves 3.
    const Case cases[] = {{"1/0, -1/0", 300, -300, 300}, {"-1e300, 2.5", -300, 2.5f, 300}, {"2.5, 1/0", 2.5f, 300, 3}};
    for (const auto& c : cases) {
        lua->run(std::string("lab:setEffectDistance(") + c.args + ")");
        EXPECT_FLOAT_EQ(lab->graphic()->shadowEffectDistanceX(), c.x) << c.args;
        EXPECT_FLOAT_EQ(lab->graphic()->shadowEffectDistanceY(), c.y) << c.args;
        ASSERT_NE(lab->outline(), nullptr);
        EXPECT_EQ(lab->outline()->outlineWidth(), c.outline) << c.args;
    }
    lua->checkErrors({{"lab:setEffectDistance(0/0, 1)", "number other than nan expected, got nan"},
                      {"lab:setEffectDistance(1, 0/0)", "number other than nan expected, got nan"}});
    // This is the value from the last case, so a refused call does not set one of the two
    // distances and then fail.
    EXPECT_FLOAT_EQ(lab->graphic()->shadowEffectDistanceX(), 2.5f);
}

// A script's ratio such as hp / maxHp with maxHp 0 is infinite: the bar's width is clamped to
// 0 .. inner width, so the infinities reach an end (the filled type's fill amount likewise);
// NaN, which no clamp answers, is refused at the call.
TEST_F(WidgetScriptsTest, ProgressBarPercentTakesTheInfinitiesAtTheEndsOfTheBar) {
    lua->run(R"(
        pb = UICreate.createProgressBar(root, "a", "bg", "a", "bar", 0, 0, 200, 20)
        pb:setBarOffset(20, 4)
    )");
    lua_State* L = lua->st->L();
    lua_getglobal(L, "pb");
    auto pb = luabind::lockObject<ProgressBar>(L, -1);
    lua_pop(L, 1);
    ASSERT_TRUE(pb);
    struct Case {
        const char* ratio;
        int32_t width;   // inner width 180
        float fill;      // the filled type's fill amount
    };
    // The offset of 20 leaves 180 of the width of 200, so 0.5 gives 90. 1e300 and -1e39 are finite
    // in Lua but beyond float's range, and end where the infinities do.
    const Case cases[] = {
        {"1/0", 180, 1}, {"-1/0", 0, 0}, {"1e300", 180, 1}, {"-1e39", 0, 0}, {"0.5", 90, 0.5f},
    };
    for (const auto& c : cases) {
        // Each ratio is tried on the same bar as type 0, which changes its width, and then as type
        // 3, which changes its fill amount, so the type has to be set again every time.
        lua->run("pb.typeValue = 0; pb:setPercent(" + std::string(c.ratio) + ")");
        EXPECT_EQ(pb->mainBar()->width(), c.width) << c.ratio;
        // A bar of width 0 is switched off and not drawn empty; a later ratio above 0 has to
        // switch it on again, as the case after -1/0 shows.
        EXPECT_EQ(pb->mainBar()->isActive(), c.width > 0) << c.ratio;
        lua->run("pb.typeValue = 3; pb:setPercent(" + std::string(c.ratio) + ")");
        EXPECT_FLOAT_EQ(pb->mainBar()->image()->fillAmount(), c.fill) << c.ratio;
    }
    lua->run("pb.typeValue = 0; pb:setPercent(0.25)");
    lua->checkErrors({{"pb:setPercent(0/0)", "bad argument #2 to 'setPercent' (number other than nan expected, got nan)"}});
    // 180 * 0.25 = 45 was set just before the refused call and has to survive it.
    EXPECT_EQ(pb->mainBar()->width(), 45);
}

}  // namespace
