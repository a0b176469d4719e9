// The guide mask: its hole's shapes and hit test, the shader values, placing on late
// targets with the time limit, the shrink spring and the script callbacks.
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "luabind/Stack.h"
#include "ui/guide/GameFindObjMananger.h"
#include "ui/widgets/TextureImage.h"
#include "ui/windows/WinParam.h"
#include "ui/windows/Window.h"

namespace {

using engine::SceneObject;

// Adds a native window with a sized button to look up by path, and a way to hand finder keys to
// scripts.
class GuideMaskTest : public GuideFixture {
protected:
    /// A shown native window "GuideWin" whose root gets children by path.
    std::shared_ptr<SceneObject> openGuideWin() {
        auto* mgr = WindowMananger::getInstance();
        mgr->addWindow<Window>("GuideWin");
        // The window is opened by message, as other code would do it, and the frame after it lets
        // the window come up before its root is looked up with an empty path.
        MsgUtil::callFunc("WIN_SHOW_HIDE", WinParam::getWinParam("GuideWin", 1, std::any()));
        frame();
        auto win = mgr->findBoneInWinByPath("GuideWin", "");
        // ASSERT_TRUE cannot be used in a function that returns a value, so callers must check the
        // pointer themselves.
        EXPECT_TRUE(win);
        return win;
    }
    /// A child "panel/btn" of 80 x 40 under the window root, at (dx, dy) from its parent.
    std::shared_ptr<SceneObject> addButton(SceneObject& win, float dx, float dy) {
        auto panel = SceneObject::create("panel", &win);
        panel->addComponent<engine::RectTransform>();
        auto btn = SceneObject::create("btn", panel.get());
        auto r = btn->addComponent<engine::RectTransform>();
        r->setSizeDelta({80, 40});
        // The position is relative to "panel", which stays at its own default place under the
        // window root.
        btn->transform().setLocalPosition({dx, dy, 0});
        keep.push_back(panel);
        return btn;
    }
    // Passes the key as a number and not as script text, so the script gets the exact float with
    // no rounding from formatting.
    void setKey(const char* name, float key) {
        lua_pushnumber(L().st->L(), key);
        lua_setglobal(L().st->L(), name);
    }
    // Holds the panels made by addButton for as long as the test runs.
    std::vector<std::shared_ptr<SceneObject>> keep;
};

TEST_F(GuideMaskTest, TheFactoryMakesAFullScreenMaskThatScriptsShape) {
    // 9 is no known shape, so the second assignment is ignored and the type stays 1.
    L().run(R"(
        m = UICreate.createMask(root, 10, 20, 0, 0)
        m.mTypeValue = 1
        m.mTypeValue = 9
    )");
    L().check({
        {"m.mTypeValue", "1"},
        {"m.mainContent.name", "MaskObj"},
        {"MaskObj.ScrollContainerStr .. MaskObj.ThingContainerStr", "ScrollContainerThing"},
        {"m.findTargetOverTime", "2.0"},
        {"m.bCheckTargetTweenState and m.bHandleTarget and m.bTargetCanPress", "true"},
        {"m.bTargetCanLongPress or m.bGetTarget", "false"},
        {"m.isShrinkEnd", "true"},
        {"m.posX .. ',' .. m.posY", "10.0,20.0"},
        {"m:checkInRect(0, 0)", "false"},
    });
    // A mask made without the factory starts as type 3, which has no hole. Dimensions of 0 x 0
    // stand for the full design size, 720 x 1280.
    L().run("n = MaskObj.new(root); n:SetDimensions(0, 0); n:setGray(true)");
    L().check({{"n.mTypeValue", "3"}, {"n:checkInRect(0, 0)", "false"}, {"n.width .. 'x' .. n.height", "720x1280"}});
    // The other placing forms.
    L().run(R"(
        obj = UICreate.createGameObject(root, 40, 50)
        m:setTarget(obj, 1, 7, 8, 9, 10, false)
        r1 = m.centerPosX .. ',' .. m.centerRectH .. ',' .. tostring(m.bGetTarget) .. ',' .. tostring(m.bHandleTarget)
        m:setTarget(obj, 2, true)
        r2 = m.posType .. ',' .. tostring(m.bHandleTarget)
        m:clearTarget()
        r3 = tostring(m.bGetTarget)
        m:setTargetInfo("", "", 2, 1, 2, 3, 4, 0, false)
        r4 = m.posType .. ',' .. m.centerPosY .. ',' .. tostring(m.bHandleTarget)
        m.bTargetCanPress = false
        m:dispose()
        m:dispose()
    )");
    // r1 takes centre and half-sizes straight from the numbers, with the last flag going to
    // bHandleTarget. In r4 the empty window name turns the requested type 2 into type 1, a fixed
    // place. The second dispose() must do nothing, and plain values stay readable after it while
    // mainContent is nil.
    L().check({{"r1", "7.0,10.0,true,false"}, {"r2", "2,true"}, {"r3", "false"}, {"r4", "1,2.0,false"},
               {"m.bTargetCanPress", "false"}, {"m.mainContent", "nil"}});
}

TEST_F(GuideMaskTest, HoleShapesAnswerTheHitTestAsDrawn) {
    newMask();
    struct Case {
        int type;
        float angle, hw, hh, x, y;
        bool inside;
    };
    // Sizes are half-sizes around a centre at 0, 0. For type 2, x = 115 is inside although the
    // half-width is 100, so the round ends add to the width; y = 25 is outside because the
    // half-height is 20.
    const Case cases[] = {
        {0, 0, 30, 50, 0, 50, true},        // radius is the larger half-size; the boundary counts
        {0, 0, 30, 50, 30, 40, true},       // distance 50
        {0, 0, 30, 50, 0, 50.1f, false},
        {1, 0, 30, 50, 29.9f, 49.9f, true},
        {1, 0, 30, 50, 30, 0, false},       // rectangle edges are outside
        {1, 0, 30, 50, 0, -50, false},
        {1, 90, 30, 50, 45, 0, true},       // turned a quarter: the long side lies along x
        {1, 90, 30, 50, 0, 45, false},
        {2, 0, 100, 20, -115, 0, true},     // inside the caps
        {2, 0, 100, 20, 115, 0, true},
        {2, 0, 100, 20, 0, 25, false},
        {2, 0, 100, 20, 0, 19, true},
        {3, 0, 100, 100, 0, 0, false},      // no shape passes nothing
    };
    for (const auto& c : cases) {
        // to_string writes six decimals: 49.9f becomes 49.900002 and 50.1f becomes 50.099998, so
        // both stay on their side of 50.
        L().run("m.mTypeValue = " + std::to_string(c.type) + "; m.rotAngle = " + std::to_string(c.angle) +
                "; m:setTarget(0, 0, " + std::to_string(c.hw) + ", " + std::to_string(c.hh) + ")");
        EXPECT_EQ(L().text("m:checkInRect(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"),
                  c.inside ? "true" : "false")
            << "type " << c.type << " angle " << c.angle << " at (" << c.x << ", " << c.y << ")";
    }
    // Reads the last row, with half-sizes 100 x 100: diameter gives 100 and not 200, so it is
    // measured from the centre like the others.
    L().check({{"m.diameter", "100.0"}, {"m.centerRectW .. ',' .. m.centerRectH", "100.0,100.0"}});
}

TEST_F(GuideMaskTest, ShaderValuesFollowTheShapeTheHoleAndTheShrink) {
    auto m = newMask();
    // The material appears only once the shader bundle has been downloaded, so frames must run
    // before any shader value can be read.
    ASSERT_TRUE(pump([&] { return m->material() != nullptr; }));
    auto* mat = m->material();
    EXPECT_EQ(mat->shader()->name(), "GuideMask");
    L().run("m:setTarget(5, 6, 30, 50)");
    EXPECT_EQ(mat->getFloat("_RectType"), 0.0f);  // no shape draws as a circle
    EXPECT_FALSE(mat->hasProperty("_Angle"));
    L().run("m.mTypeValue = 2; m.rotAngle = 30");
    EXPECT_EQ(mat->getFloat("_RectType"), 2.0f);
    EXPECT_EQ(mat->getFloat("_Angle"), 30.0f);
    // The vector holds the centre in its first two parts and the half-sizes in the last two.
    EXPECT_EQ(mat->getVector("_Center"), (engine::Vector4{5, 6, 30, 50}));
    // At rest this is the larger half-size, here 50 of 30 and 50.
    EXPECT_EQ(mat->getFloat("_Silder"), 50.0f);

    // From the design background down to the hole, reporting once.
    L().run(R"(
        told = {}
        owner = {}
        m:addShrinkCallBack(owner, function(t) told[#told + 1] = "done" end, function(t) told[#told + 1] = "fail" end)
        m:setShrinkValue(0.3, -1, -1)
    )");
    // A size of -1 selects the design size, and 720 and 1280 are used in full as half-sizes, so
    // the hole starts larger than the screen.
    EXPECT_EQ(m->startCenter()[2], 720.0f);
    EXPECT_EQ(m->startCenter()[3], 1280.0f);
    EXPECT_EQ(mat->getVector("_Center"), (engine::Vector4{5, 6, 720, 1280}));
    EXPECT_EQ(mat->getFloat("_Silder"), 1280.0f);
    EXPECT_TRUE(m->timerAdded());
    L().check({{"m.isShrinkEnd", "false"}});
    float last = 1280;
    // Waits for the report instead of a fixed time, since the spring need not end after exactly
    // 0.3 s; 300 frames of 0.02 s cap the wait at 6 s.
    for (int i = 0; i < 300 && L().text("#told") == "0"; ++i) {
        frame(0.02);
        // The height may only fall or stay. A spring that went past the hole and swung back would
        // grow again and fail here.
        EXPECT_LE(m->startCenter()[3], last);
        last = m->startCenter()[3];
    }
    L().check({{"table.concat(told, ',')", "done"}, {"m.isShrinkEnd", "true"}});
    // Compared exactly: the last step has to land on the hole itself and not merely close to it.
    EXPECT_EQ(mat->getVector("_Center"), (engine::Vector4{5, 6, 30, 50}));
    EXPECT_FALSE(m->timerAdded());
    // A start equal to the hole starts nothing and reports nothing.
    L().run("m:setShrinkValue(0.3, 30, 50)");
    run(0.2);
    L().check({{"table.concat(told, ',')", "done"}, {"m.isShrinkEnd", "true"}});
    EXPECT_FALSE(m->timerAdded());
}

// A shrink time at or below 0 is no shrink (and ends a running one); a start size below 0 is the
// design background's. -inf and a number past float's range are each such a value; +inf and NaN
// are refused and change nothing.
TEST_F(GuideMaskTest, ShrinkValuesAtOrBelowTheirBoundsFromScripts) {
    auto m = newMask();
    ASSERT_TRUE(pump([&] { return m->material() != nullptr; }));
    auto* mat = m->material();
    L().run("m.mTypeValue = 2; m:setTarget(5, 6, 30, 50)");
    struct Case {
        const char* args;
        bool shrinks;
        float halfW, h, startValue;
    };
    // In Lua -1/0 is -inf, and -1e39 is a valid double that lies below float's range. The start
    // value follows the width argument: 100 gives 100 whatever the height, while a negative width
    // gives 1280, even with a height of 200.
    const Case cases[] = {
        {"0.3, -1, -1", true, 720, 1280, 1280},
        {"0.3, -1/0, -1/0", true, 720, 1280, 1280},
        {"0.3, -1e39, -1e39", true, 720, 1280, 1280},
        {"0.3, -1/0, 200", true, 720, 200, 1280},
        {"0.3, 100, -1/0", true, 100, 1280, 100},
        {"0, -1, -1", false, 0, 0, 0},
        {"-1, -1, -1", false, 0, 0, 0},
        {"-1/0, -1, -1", false, 0, 0, 0},
        {"-1e39, 100, 200", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Gives every row a running shrink, so the rows with a time of 0 or less show that it is
        // stopped and not just that none was started.
        L().run("m:setShrinkValue(0.3, 400, 400)");  // a shrink under way
        ASSERT_TRUE(m->timerAdded());
        L().run(std::string("m:setShrinkValue(") + c.args + ")");
        EXPECT_EQ(L().text("m.isShrinkEnd"), c.shrinks ? "false" : "true") << c.args;
        EXPECT_EQ(m->timerAdded(), c.shrinks) << c.args;
        // The zeros in these rows are fillers and are not compared.
        if (!c.shrinks) continue;
        EXPECT_EQ(m->startCenter(), (MaskObj::Rect4{5, 6, c.halfW, c.h})) << c.args;
        EXPECT_EQ(m->shrinkStartValue(), c.startValue) << c.args;
        EXPECT_EQ(mat->getVector("_Center"), (engine::Vector4{5, 6, c.halfW, c.h})) << c.args;
        EXPECT_EQ(mat->getFloat("_Silder"), c.startValue) << c.args;
    }
    // Sets a known state at rest, start size 30 x 50 and start value 30, which the refused calls
    // below must leave alone.
    L().run("m:setShrinkValue(0, 30, 50)");
    // The colon call passes the mask as argument 1, so the time is reported as #2 and the two
    // sizes as #3 and #4.
    const std::string bad = "to 'setShrinkValue' (finite number or -inf expected, got ";
    L().checkErrors({{"m:setShrinkValue(1/0, -1, -1)", "bad argument #2 " + bad + "inf)"},
                     {"m:setShrinkValue(0/0, -1, -1)", "bad argument #2 " + bad + "nan)"},
                     {"m:setShrinkValue(0.3, 1/0, -1)", "bad argument #3 " + bad + "inf)"},
                     {"m:setShrinkValue(0.3, 0/0, -1)", "bad argument #3 " + bad + "nan)"},
                     {"m:setShrinkValue(0.3, -1, 1/0)", "bad argument #4 " + bad + "inf)"},
                     {"m:setShrinkValue(0.3, -1, 0/0)", "bad argument #4 " + bad + "nan)"}});
    EXPECT_EQ(m->startCenter(), (MaskObj::Rect4{5, 6, 30, 50}));
    EXPECT_EQ(m->shrinkStartValue(), 30.0f);
    L().check({{"m.isShrinkEnd", "true"}});
    EXPECT_FALSE(m->timerAdded());
}

TEST_F(GuideMaskTest, ACircleShrinkEndsOnItsRadius) {
    auto m = newMask();
    L().run(R"(
        told = 0
        m.mTypeValue = 0
        m:setTarget(0, 0, 40, 40)
        m:addShrinkCallBack({}, function() told = told + 1 end, nil)
        m:setShrinkValue(0.1, 400, 400)
    )");
    EXPECT_EQ(m->shrinkStartValue(), 400.0f);
    // 50 frames, far longer than the 0.1 s shrink, so a callback that fired again after the end
    // would raise told above 1.
    run(1.0);
    L().check({{"told", "1"}, {"m.isShrinkEnd", "true"}, {"m.diameter", "40.0"}});
    // The start value itself is what moves during a shrink: it went from 400 down to the hole's 40
    // and stays there.
    EXPECT_EQ(m->shrinkStartValue(), 40.0f);
}

TEST_F(GuideMaskTest, ATargetMadeWithinTheLimitIsPlacedALaterOneFailsTheShrink) {
    auto win = openGuideWin();
    ASSERT_TRUE(win);
    auto m = newMask();
    L().run(R"(
        told = {}
        owner = {}
        m.mTypeValue = 1
        m:addInitCallBack(owner, function(t) told[#told + 1] = "init" end)
        m:addShrinkCallBack(owner, function(t) told[#told + 1] = "done" end, function(t) told[#told + 1] = "fail" end)
        m:setTargetInfo("GuideWin", "panel/btn", 2, 10, 0, 0, 0, 0)
        m:setShrinkValue(0.3, -1, -1)
    )");
    // The window is open but has no "panel/btn" yet, so the mask keeps searching, and the shrink
    // asked for has to wait with it.
    EXPECT_TRUE(m->pendingSearch());
    EXPECT_FALSE(m->mainContent()->activeSelf());  // hidden while nothing is held
    // 1.5 s is inside the 2 s limit of findTargetOverTime, so the button made next must still be
    // found.
    run(1.5);
    auto btn = addButton(*win, 100, 50);
    run(0.1);
    EXPECT_FALSE(m->pendingSearch());
    EXPECT_TRUE(m->mainContent()->activeSelf());
    // The button measures 80 x 40 and the hole stores half of that, 40 x 20.
    L().check({{"told[1]", "init"}, {"m.bGetTarget", "true"}, {"m.centerRectW .. ',' .. m.centerRectH", "40.0,20.0"}});
    // Button and mask have different parents, so the button's world position is converted into the
    // mask's space before comparing; the 10 is the x offset given to setTargetInfo.
    const auto local = m->mainContent()->transform().inverseTransformPoint(btn->transform().position());
    EXPECT_NEAR(m->centerPosX(), local.x + 10, 1e-3);
    EXPECT_NEAR(m->centerPosY(), local.y, 1e-3);

    // Too late: the shrink fails after 2 s, the target is dropped.
    auto late = newMask("late");
    L().run(R"(
        late.mTypeValue = 1
        lateTold = {}
        late:addShrinkCallBack(owner, function(t) lateTold[#lateTold + 1] = "done" end,
                               function(t) lateTold[#lateTold + 1] = "fail" end)
        late:setTargetInfo("GuideWin", "other/btn", 2, 0, 0, 0, 0, 0)
        late:setShrinkValue(0.3, -1, -1)
    )");
    // 1.96 s is just short of the limit and the next 0.1 s crosses it, which pins the failure to
    // about 2 s.
    run(1.96);
    L().check({{"#lateTold", "0"}});
    run(0.1);
    // A failed search also ends the shrink, and only the second callback is told.
    L().check({{"table.concat(lateTold, ',')", "fail"}, {"late.bGetTarget", "false"}, {"late.isShrinkEnd", "true"}});
    EXPECT_FALSE(late->pendingSearch());
    EXPECT_FALSE(late->timerAdded());

    // A delay past the limit times out at the first look.
    auto slow = newMask("slow");
    L().run(R"(
        slowTold = 0
        slow:addShrinkCallBack(owner, nil, function(t) slowTold = slowTold + 1 end)
        slow.mTypeValue = 1
        slow:setTargetInfo("GuideWin", "none/btn", 2, 0, 0, 0, 0, 3)
        slow:setShrinkValue(0.3, -1, -1)
    )");
    // The delay of 3 s comes before the first look, so nothing may fail at 2.9 s although the 2 s
    // limit has passed; at 3.1 s the look has been made and the failure reported once.
    run(2.9);
    L().check({{"slowTold", "0"}});
    run(0.2);
    L().check({{"slowTold", "1"}});
}

// A look-up delay at or below 0 looks the target up at once, in both forms: -inf and a number past
// float's range do as 0 does, where a delay above 0 leaves the search pending. +inf and NaN are
// refused and leave the mask as it was.
TEST_F(GuideMaskTest, ALookUpDelayAtOrBelowZeroPlacesTheHoleAtOnce) {
    auto win = openGuideWin();
    ASSERT_TRUE(win);
    // The button exists before any search starts, so what differs between the rows is the delay
    // alone.
    addButton(*win, 100, 50);
    auto m = newMask();
    L().run("told = 0; m.mTypeValue = 1; m:addInitCallBack({}, function() told = told + 1 end)");
    struct Case {
        const char* args;  // the delay and any handle flag
        bool atOnce, handles;
    };
    // The rows that leave out the last flag expect it to default to true.
    const Case cases[] = {
        {"0", true, true},          {"-1", true, true},    {"-1/0", true, true}, {"-1e39", true, true},
        {"-1/0, false", true, false}, {"0, false", true, false}, {"0.5", false, true},
    };
    for (const auto& c : cases) {
        // Drops the hole or the pending search of the row before, so each row starts without a
        // target.
        L().run("m:clearTarget(); told = 0");
        L().run(std::string("m:setTargetInfo('GuideWin', 'panel/btn', 2, 10, 0, 0, 0, ") + c.args + ")");
        // No frame has run since the call, so the target must have been looked up inside
        // setTargetInfo itself.
        EXPECT_EQ(m->pendingSearch(), !c.atOnce) << c.args;
        EXPECT_EQ(m->timerAdded(), !c.atOnce) << c.args;
        L().check({{"m.bGetTarget", c.atOnce ? "true" : "false"},
                   {"told", c.atOnce ? "1" : "0"},
                   {"m.bHandleTarget", c.handles ? "true" : "false"}});
        if (c.atOnce) {
            EXPECT_EQ(L().text("m.centerRectW .. ',' .. m.centerRectH"), "40.0,20.0") << c.args;
        }
    }
    // The last row left a search pending; it is cleared so that the refused calls start from an
    // idle mask.
    L().run("m:clearTarget(); told = 0");
    // Counting the mask itself as argument 1, the delay is #9, with or without the flag behind it.
    const std::string bad = "bad argument #9 to 'setTargetInfo' (finite number or -inf expected, got ";
    L().checkErrors({{"m:setTargetInfo('GuideWin', 'panel/btn', 2, 10, 0, 0, 0, 1/0)", bad + "inf)"},
                     {"m:setTargetInfo('GuideWin', 'panel/btn', 2, 10, 0, 0, 0, 0/0)", bad + "nan)"},
                     {"m:setTargetInfo('GuideWin', 'panel/btn', 2, 10, 0, 0, 0, 1/0, false)", bad + "inf)"},
                     {"m:setTargetInfo('GuideWin', 'panel/btn', 2, 10, 0, 0, 0, 0/0, true)", bad + "nan)"}});
    // One refused call carried false as its flag, yet bHandleTarget is still true: arguments are
    // checked before any of them is stored.
    L().check({{"m.bGetTarget", "false"}, {"told", "0"}, {"m.bHandleTarget", "true"}});
    EXPECT_FALSE(m->pendingSearch());
    EXPECT_FALSE(m->timerAdded());
}

TEST_F(GuideMaskTest, AFixedPlacementCancelsTheShrinkAndAnEmptyWindowMeansFixed) {
    auto m = newMask();
    L().run(R"(
        told = 0
        m.mTypeValue = 1
        m:addInitCallBack({}, function() told = told + 1 end)
        m:setTarget(0, 0, 30, 30)
        m:setShrinkValue(0.3, -1, -1)
        m:setTargetInfo("", "panel", 2, 70, 80, 10, 20, 0)
    )");
    // told is 2 because both fixed placements report, the plain setTarget and the one with an
    // empty window name. The latter ignores the path and the type 2 and uses 70, 80, 10, 20
    // directly as centre and half-sizes.
    L().check({{"m.isShrinkEnd", "true"}, {"m.posType", "1"}, {"told", "2"},
               {"m.centerPosX .. ',' .. m.centerPosY .. ',' .. m.centerRectW .. ',' .. m.centerRectH",
                "70.0,80.0,10.0,20.0"}});
    EXPECT_FALSE(m->timerAdded());
}

TEST_F(GuideMaskTest, CallbackRegistrationIsOnePerTable) {
    newMask();
    L().run(R"(
        seen = {}
        tab = {}
        f1 = function() seen[#seen + 1] = "f1" end
        g1 = function() seen[#seen + 1] = "g1" end
        g2 = function() seen[#seen + 1] = "g2" end
        m:addShrinkCallBack(tab, f1, g1)
        m:addShrinkCallBack(tab, f1, g2)   -- one of the two is the same: kept as it was
        m:addInitCallBack(tab, f1)
        m:addInitCallBack(tab, g1)         -- the same table: the function is replaced
        m:addInitCallBack(tab, g1)
        m:setTarget(0, 0, 10, 10)
    )");
    // A single "g1" shows two rules: the later function replaced f1 for the same table, and adding
    // it once more did not make it run twice.
    L().check({{"table.concat(seen, ',')", "g1"}});
    // The failure goes to g1: a target that never shows up with a shrink running.
    frame();
    // No window has this name, so the search runs out after 2 s and reports the failure to the
    // running shrink's callback.
    L().run(R"(
        m:setTargetInfo("NoWin", "x", 2, 0, 0, 0, 0, 0)
        m:setShrinkValue(0.3, -1, -1)
    )");
    run(2.1);
    // The second entry is "g1" and not "g2", since the registration that shared f1 with the first
    // was ignored.
    L().check({{"table.concat(seen, ',')", "g1,g1"}});
    L().run("m:clearListener()");
    L().run("m:setTarget(0, 0, 10, 10)");
    // The count is still 2, so after clearListener() a placement reports to nobody.
    L().check({{"#seen", "2"}});
}

TEST_F(GuideMaskTest, ANewTargetWithoutAPoolLinkDropsThePreviousWidget) {
    auto m = newMask();
    auto widget = UICreate::createImage(uiContainer.get(), "", 0, 0, 50, 50);
    auto plain = SceneObject::create("plain", uiContainer.get());
    plain->addComponent<engine::RectTransform>()->setSizeDelta({20, 20});
    m->setTarget(widget->contentPtr(), 2);
    // The mask is given only the scene object and finds the widget that owns it. The cast to the
    // base class makes both sides the same pointer type.
    EXPECT_EQ(m->targetComponent(), static_cast<UIComponent*>(widget.get()));
    m->setTarget(plain, 2);
    // The plain object belongs to no widget, so the link must become null; keeping the old one
    // would tie the mask to a widget it no longer points at.
    EXPECT_EQ(m->targetComponent(), nullptr);
    EXPECT_TRUE(m->bGetTarget());
    // Half of the plain object's width of 20, which shows that the hole follows the new target.
    EXPECT_EQ(m->centerRectW(), 10.0f);
    widget->dispose();
}

TEST_F(GuideMaskTest, ATweeningTargetIsWaitedForAndPlacedWhenItSettles) {
    auto m = newMask();
    auto widget = UICreate::createImage(uiContainer.get(), "", 0, 0, 50, 50);
    widget->setLocation(60, 70);
    widget->setTweenState(true);
    frame();
    L().run("told = 0; m:addInitCallBack({}, function() told = told + 1 end)");
    m->setTarget(widget->contentPtr(), 2);
    // The target is known already, but while it tweens its position is not final, so the mask
    // stays hidden and waits as it does for a missing target.
    EXPECT_TRUE(m->pendingSearch());
    EXPECT_FALSE(m->mainContent()->activeSelf());
    run(0.2);
    L().check({{"told", "0"}});
    widget->setTweenState(false);
    // Ending the tween sends nothing to the mask; its timer notices the change within the next
    // frames.
    run(0.05);
    EXPECT_FALSE(m->pendingSearch());
    EXPECT_TRUE(m->mainContent()->activeSelf());
    // The hole is placed once, with half of the widget's 50 as its half-width.
    L().check({{"told", "1"}, {"m.centerRectW", "25.0"}});
    EXPECT_NEAR(m->centerPosX(), 60, 1e-3);
    EXPECT_NEAR(m->centerPosY(), 70, 1e-3);
    // With the target placed and no shrink asked for, the mask has no more use for its timer.
    EXPECT_FALSE(m->timerAdded());
    widget->dispose();
}

TEST_F(GuideMaskTest, AFinderRequestPlacesTheHoleOnItsTarget) {
    auto btn = SceneObject::create("btn", uiContainer.get());
    btn->addComponent<engine::RectTransform>()->setSizeDelta({60, 30});
    btn->transform().setLocalPosition({100, -40, 0});
    auto m = newMask();
    const float key = GameFindObjMananger::instance()->findWinObject(std::string("NoWin"), std::string("btn"), {},
                                                                     true, 5, 0);
    // The request gets a valid key although its window is not open, so a key above 0 does not mean
    // that a target was found.
    ASSERT_GT(key, 0.0f);
    // A request with no target yet: a fixed hole at the given place.
    setKey("key", key);
    L().run("m:setTargetFindInfo(key, 2, 1, 2, 3, 4, true)");
    // Type 2 was asked for, but without a target the mask falls back to type 1 and takes 1, 2, 3,
    // 4 as centre and half-sizes.
    L().check({{"m.posType", "1"}, {"m.centerPosX .. ',' .. m.centerRectH", "1.0,4.0"}});
    // Here the button is already in the container, so this request can have its target by the time
    // the mask asks for it.
    const float found = GameFindObjMananger::instance()->findContainer(uiContainer.get(), std::string("btn"), {},
                                                                       true, 0, 0);
    ASSERT_GT(found, 0.0f);
    setKey("found", found);
    L().run("m:setTargetFindInfo(found, 2, 5, 0, 0, 0, true)");
    // A container request leaves the hole where it was.
    L().check({{"m.bGetTarget", "true"}, {"m.centerPosX", "1.0"}});
}

}  // namespace
