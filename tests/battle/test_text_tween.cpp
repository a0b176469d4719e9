// Floating combat texts on the started client with its configuration loaded: queue delays
// and stacking offsets, the shared damage and critical stack, speed rates, the count rules,
// showing, tweening and fading, the timer's life, clearing, and the members from Lua.
#include <cmath>
#include <string>
#include <vector>

#include "battle/NumberSprite.h"
#include "battle/TextTweenManager.h"
#include "core/ContainerUtil.h"
#include "core/FrameTimerManager.h"
#include "luabind/Stack.h"
#include "media/TweenUtil.h"
#include "script/LuaManager.h"
#include "script/views/FlyNumberConfigData.h"
#include "views/ViewsFixture.h"

namespace {

// Follows combat texts from the queue to their end. addTextTween puts a record with a delay in
// delayList and raises a count for its fight and role. delayTextTween, called by a frame timer or
// directly by the tests, moves due records to proList as showing texts and runs their fades until
// they end. The counts decide how long the next text waits and how far it is shifted, so the tests
// clear them between cases. SetUp replaces the style table, and the expected numbers derive from
// those rows.
class TextTweenTest : public LoadedViewsFixture {
protected:
    void SetUp() override {
        LoadedViewsFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Without this check
        // the style rows would be written on a client that had not started.
        if (HasFatalFailure()) return;
        // The styles every test reads: damage, buff, skill (no time: no style), critical and
        // state (a fade of no length).
        lua(R"(
          local t = require('tb_number_fly')
          for k in pairs(t) do t[k] = nil end
          t[1001] = { countTime = 1, useTime = 0.5, delayUseTime = 0.1, startPos = { 0, 50, 0 },
                      endPos = { 0, 120, 0 }, startScale = 0.5, endScale = 1, startAlpha = 1, endAlpha = 0,
                      overlyOffset = { 0, 30, 0 }, overlyInterval = 0.1, nodeInterval = 0.3 }
          t[1002] = { useTime = 0.2, delayUseTime = 0.6, startAlpha = 1, endAlpha = 0.5 }
          t[2001] = { countTime = 0.5, overlyOffset = { 0, 20, 0 }, overlyInterval = 0.1, nodeInterval = 0.2 }
          t[3001] = { countTime = 0, overlyInterval = 0.1 }
          t[5001] = { countTime = 1, overlyOffset = { 10, 0, 0 }, overlyInterval = 0.2, nodeInterval = 0.1 }
          t[4001] = { countTime = 1 }
          t[7001] = { countTime = 1 }
          t[8001] = { countTime = 1 }
          t[6001] = { countTime = 0.8, useTime = 0, delayUseTime = 0.1, startAlpha = 1, endAlpha = 0.5 }
        )");
        // Drops the style data held so far, so that the rows just written are the ones read.
        FlyNumberConfigData::reset();
        thing = engine::SceneObject::create("Thing");
        m = TextTweenManager::getInstance();
    }

    // Queues a text for fight 3 at (100, 0, 0), by default for role 7 at rate 1. The result is the
    // time until the text after it, or 0 if the source has no style.
    float add(int source, double num, const std::string& word = "", float rate = 1, int64_t role = 7) {
        return m->addTextTween(3, role, num, word, "fight_atlas_1", "icon", 0, source, {100, 0, 0}, rate, nullptr);
    }
    bool timerAdded() {
        // hasFunction gives a position in the list, so 0 already means that the timer is there and
        // a negative value that it is not.
        return FrameTimerManager::getInstance()->hasFunction(OnTick0::bind<&TextTweenManager::delayTextTween>(m)) >= 0;
    }

    std::shared_ptr<engine::SceneObject> thing;
    TextTweenManager* m = nullptr;
};

TEST_F(TextTweenTest, QueueDelaysOffsetsAndReturnsFollowTheStacks) {
    struct Case {
        const char* name;
        std::vector<int> sources;  // queued in this order for one actor
        float rate;
        float delay;  // of the last text
        engine::Vector3 pos;
        float result;
    } cases[] = {
        {"first buff word", {2}, 1, 0, {100, 0, 0}, 0.2f},
        {"second buff word", {2, 2}, 1, 0.1f, {100, 20, 0}, 0.3f},
        {"second damage, no critical stacked", {1, 1}, 1, 0, {100, 30, 0}, 0.3f},
        {"critical after two damage numbers", {1, 1, 5}, 1, 0.4f, {100, 60, 0}, 0.5f},
        {"damage after a critical", {5, 1}, 1, 0.1f, {110, 0, 0}, 0.4f},
        {"second buff word at rate 2", {2, 2}, 2, 0.05f, {100, 20, 0}, 0.15f},
        {"rate 0 counts as 1", {2, 2}, 0, 0.1f, {100, 20, 0}, 0.3f},
    };
    // Delay is the style's interval times the texts stacked before it, and the result adds
    // nodeInterval. The second buff word waits 0.1 and returns 0.1 + 0.2 = 0.3; at rate 2 both are
    // halved. The critical after two damage numbers waits 2 x 0.2 = 0.4 and sits 2 x 30 = 60
    // higher, by the damage style's offset. Damage after a critical moves 10 to the right, by the
    // critical's. A second damage number is shifted by 30 but does not wait.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m->clearFightTextTween(0, 0);
        // clearFightTextTween resets counts and showing texts but leaves the queue, so the queue
        // is emptied separately.
        m->delayList.clear();
        float result = 0;
        // No tick runs between the calls, so the stacks grow from queueing alone, before anything
        // is shown.
        for (int s : c.sources) result = add(s, 10, "word", c.rate);
        ASSERT_EQ(m->delayList.size(), c.sources.size());
        const auto& last = *m->delayList.back();
        EXPECT_NEAR(last.delayTime, c.delay, 1e-5);
        EXPECT_NEAR(last.showPos.x, c.pos.x, 1e-4);
        EXPECT_NEAR(last.showPos.y, c.pos.y, 1e-4);
        EXPECT_NEAR(result, c.result, 1e-5);
        EXPECT_FLOAT_EQ(last.aniSpdRate, c.rate > 0 ? c.rate : 1);
    }
}

TEST_F(TextTweenTest, ASourceWithoutStyleQueuesAndCountsNothing) {
    // Source 3 has a row, but its countTime of 0 makes it no style. The others have no row here.
    // Each returns a wait of 0, so a caller that adds up waits loses no time on them.
    for (int source : {3, 9, 0, -1}) {
        EXPECT_EQ(add(source, 5, "word"), 0.0f) << source;
    }
    EXPECT_TRUE(m->delayList.empty());
    EXPECT_TRUE(m->roleTextEffCountDic.empty());
    EXPECT_FALSE(timerAdded());
}

TEST_F(TextTweenTest, ShowingCountsAndStacksFollowTheirRules) {
    // (source, change) steps on one actor, then its stack counts of damage and critical.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> steps;
        int hurtStack, critStack;
        bool hasRecord;
    } cases[] = {
        {"rises grow the stack", {{1, 1}, {1, 1}}, 2, 0, true},
        {"a fall keeps the stack", {{1, 1}, {1, 1}, {1, -1}}, 2, 0, true},
        {"back to no text empties it", {{1, 1}, {1, -1}, {5, 1}}, 0, 1, true},
        // Two showing, then one ends and another starts, over and over: the stack runs ahead.
        {"a stack 4 ahead restarts",
         {{1, 1}, {1, 1}, {1, -1}, {1, 1}, {1, -1}, {1, 1}, {1, -1}, {1, 1}, {1, -1}, {1, 1}, {1, -1}}, 0, 0, true},
        {"a stack 3 ahead stays", {{1, 1}, {1, 1}, {1, -1}, {1, 1}, {1, -1}, {1, 1}, {1, -1}, {1, 1}, {1, -1}}, 5, 0,
         true},
        {"a fall for a missing record does nothing", {{1, -1}}, 0, 0, false},
        {"the record goes once empty", {{2, 1}, {2, -1}}, 0, 0, false},
        {"uncounted sources make no record", {{7, 1}}, 0, 0, false},
    };
    // A rise adds one to the stack, a fall leaves it and no showing text empties it. In the
    // restart case the sixth rise would make 6 with two showing, 4 ahead, and the stack goes to 0.
    // In the case after it five rises give 5 with two showing, 3 ahead, and 5 remains.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m->clearFightTextTween(0, 0);
        for (auto [s, n] : c.steps) m->setEffCountByIdAndType(3, 7, s, n);
        // For damage and critical this returns the stack, which can be larger than the number of
        // texts showing.
        EXPECT_EQ(m->getEffCountByIdAndType(3, 7, 1), c.hurtStack);
        EXPECT_EQ(m->getEffCountByIdAndType(3, 7, 5), c.critStack);
        // The outer key is the fight id. An entry disappears with its last count, so the
        // dictionary does not grow over many fights.
        EXPECT_EQ(m->roleTextEffCountDic.count(3) == 1, c.hasRecord);
    }
    // The last row of the table leaves no record behind, so the dictionary is empty before this
    // call.
    m->setEffCountByIdAndType(3, 7, 2, 0);
    EXPECT_TRUE(m->roleTextEffCountDic.empty()) << "a change of 0 makes no record";
}

TEST_F(TextTweenTest, AShownTextStartsWhereItsStyleSaysAndTweensAtTheRate) {
    add(1, -1500, "", 2);
    ASSERT_TRUE(timerAdded());
    // The first text of an actor has no delay, so a single tick shows it.
    m->delayTextTween(0.01f);
    ASSERT_TRUE(m->delayList.empty());
    ASSERT_EQ(m->proList.size(), 1u);
    EXPECT_EQ(m->idleList.size(), 1u) << "the record went back";
    EXPECT_FALSE(m->idleList.back()->parent);
    // This copy keeps the object alive after proList lets go of it, so that the reference h can
    // still be read once the text has ended.
    auto held = m->proList[0];
    const auto& h = *held;
    ASSERT_TRUE(h.numberEff);
    auto* go = h.numberEff->mainContent();
    ASSERT_TRUE(go);
    EXPECT_EQ(go->name(), "num");
    EXPECT_EQ(h.numberEff->parent(), ContainerUtil::getContainer("Thing", true).get());
    // The queued position (100, 0, 0) plus the style's startPos (0, 50, 0).
    EXPECT_EQ(go->transform().localPosition(), (engine::Vector3{100, 50, 0}));
    EXPECT_EQ(go->transform().localScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
    // The tick that shows a text also runs its first step.
    EXPECT_FLOAT_EQ(h.endTime, 0.49f) << "time on screen divides by the rate";
    EXPECT_EQ(TweenUtil::getInstance()->list().size(), 1u);
    ASSERT_EQ(h.alphaList.size(), 2u);
    // The two fades come from rows 1001 and 1002. At rate 2 the first lasts 0.5 x 2 = 1 after a
    // wait of 0.1 x 2 - 0.01 = 0.19, and the second waits 0.6 x 2 - 0.01 = 1.19.
    EXPECT_FLOAT_EQ(h.alphaList[0].useTime, 1.0f) << "fade lengths multiply by the rate";
    EXPECT_FLOAT_EQ(h.alphaList[0].delayTime, 0.19f);
    EXPECT_FLOAT_EQ(h.alphaList[1].delayTime, 1.19f);
    EXPECT_EQ(h.numberEff->built().size(), 5u) << "sign and four digits";
    EXPECT_EQ(m->getEffCountByIdAndType(3, 7, 1), 1);
    // Its end disposes the sprite, drops the count and the timer.
    for (int i = 0; i < 60 && !m->proList.empty(); ++i) m->delayTextTween(0.01f);
    EXPECT_TRUE(m->proList.empty());
    EXPECT_TRUE(h.numberEff == nullptr);
    EXPECT_TRUE(m->roleTextEffCountDic.empty());
    EXPECT_FALSE(timerAdded());
    // With nothing queued or showing the manager stops itself, and the next addTextTween has to
    // start it again.
    EXPECT_FALSE(m->isRunning);
    EXPECT_TRUE(TweenUtil::getInstance()->list().empty()) << "its tweens stopped";
    add(2, 0, "word");
    EXPECT_TRUE(timerAdded()) << "the next text adds the timer again";
}

TEST_F(TextTweenTest, TextsWithNothingToShowStillCount) {
    struct Case {
        int source;
        double num;
        const char* word;
        bool shown;
    } cases[] = {{1, 0, "", false}, {2, 0, "", false}, {4, 0, "", true}, {5, 0, "", true},
                 {6, 0, "", true}, {7, 0, "", true}, {8, 5, "w", false}};
    // A damage text with number 0 and a buff text without a word have nothing to show. Sources 4
    // to 7 are shown even for 0. Source 8 is not shown even with a number and a word.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        m->clearFightTextTween(0, 0);
        add(c.source, c.num, c.word);
        m->delayTextTween(0.01f);
        EXPECT_EQ(m->proList.size(), c.shown ? 1u : 0u);
    }
    m->clearFightTextTween(0, 0);
    add(1, 0);
    m->delayTextTween(0.01f);
    // The count was raised on queueing and is lowered when a showing text ends. This text never
    // showed, so its count stays until it is cleared.
    EXPECT_EQ(m->getEffCountByIdAndType(3, 7, 1), 1) << "an unshown text keeps its count";
}

TEST_F(TextTweenTest, FadeStepsWaitThenFadeAndAFadeOfNoLengthJumpsToItsEnd) {
    HeadTextStruct h;
    h.numberEff = std::make_shared<NumberSprite>(ContainerUtil::getContainer("Thing", true).get());
    h.endTime = 1;
    // The values are elapsed time, length, wait, start alpha and end alpha.
    h.alphaList.push_back({0, 0.2f, 0.05f, 1, 0});
    h.alphaList.push_back({0, 0, 0.1f, 1, 0.5f});
    for (int i = 0; i < 4; ++i) h.frameScript(0.04f);
    // The step of no length is gone once its wait was over; the other one fades on.
    ASSERT_EQ(h.alphaList.size(), 1u);
    // Four steps of 0.04 make 0.16. The wait takes 0.05 of that and the rest counts towards the
    // fade, so no time is lost at the change. Alpha is then 1 - 0.11 / 0.2 = 0.45.
    EXPECT_NEAR(h.alphaList[0].countTime, 0.11f, 1e-5);
    EXPECT_NEAR(h.alphaList[0].alpha(), 0.45f, 1e-5);
    TextTweenAlphaData noLength{0, 0, 0, 1, 0.5f};
    // A length of 0 gives the end value directly, so the elapsed time is not divided by it.
    EXPECT_FLOAT_EQ(noLength.alpha(), 0.5f);
    TextTweenAlphaData past{0.5f, 0.2f, 0, 1, 0};
    // 0.5 s into a fade of 0.2 s would run far below 0 if the progress were not limited.
    EXPECT_FLOAT_EQ(past.alpha(), 0.0f) << "held at the end";
    EXPECT_FLOAT_EQ(h.endTime, 0.84f);
    h.dispose();
    EXPECT_TRUE(h.alphaList.empty());
    EXPECT_FALSE(h.numberEff);
}

TEST_F(TextTweenTest, ClearingDisposesShowingTextsAndLeavesQueuedOnes) {
    add(2, 0, "a", 1, 7);
    add(2, 0, "b", 1, 8);
    // The two roles have separate stacks, so neither text waits for the other and one tick shows
    // both.
    m->delayTextTween(0.01f);
    ASSERT_EQ(m->proList.size(), 2u);
    add(2, 0, "c", 1, 7);  // waits one interval
    ASSERT_EQ(m->delayList.size(), 1u);
    m->clearFightTextTween(3, 7);
    ASSERT_EQ(m->proList.size(), 1u);
    EXPECT_EQ(m->proList[0]->roleId, 8);
    EXPECT_EQ(m->getEffCountByIdAndType(3, 7, 2), 0);
    EXPECT_EQ(m->getEffCountByIdAndType(3, 8, 2), 1);
    // A role id of 0 drops the counts of the whole fight, but showing texts are matched by their
    // exact role id, so the text of role 8 stays.
    m->clearFightTextTween(3, 0);
    EXPECT_TRUE(m->roleTextEffCountDic.empty());
    EXPECT_EQ(m->proList.size(), 1u) << "a role id below 1 matches no showing text";
    m->clearFightTextTween(0, 0);
    EXPECT_TRUE(m->proList.empty());
    EXPECT_EQ(m->delayList.size(), 1u);
    // Twenty ticks make 0.2 s, longer than the queued text's wait of 0.1 and shorter than its wait
    // and 0.5 s on screen together.
    for (int i = 0; i < 20; ++i) m->delayTextTween(0.01f);
    EXPECT_EQ(m->proList.size(), 1u) << "the queued text is still shown";
}

TEST_F(TextTweenTest, QueuedRecordsAreReusedAndKeptOnceWhenGivenBackTwice) {
    auto a = m->getTextTweenData();
    a->parent = engine::SceneObject::create("p");
    m->returnTextTweenData(a);
    // Giving a record back twice must not list it twice, or two later texts would be handed the
    // same record and overwrite each other.
    m->returnTextTweenData(a);
    EXPECT_EQ(m->idleList.size(), 1u);
    // A record in the idle list lets go of its parent, so it does not keep a scene object alive
    // while unused.
    EXPECT_FALSE(a->parent);
    EXPECT_EQ(m->getTextTweenData(), a);
    // The idle list is empty after the first call, so the second one makes a new record.
    EXPECT_NE(m->getTextTweenData(), a);
}

TEST_F(TextTweenTest, TheTimerRunsTheTextsOnTheFixedStep) {
    add(2, 0, "word");
    // The timer is found by the same bound method and object that it was added with.
    auto* item = FrameTimerManager::getInstance()->getFrameItem(OnTick0::bind<&TextTweenManager::delayTextTween>(m));
    ASSERT_TRUE(item);
    EXPECT_FLOAT_EQ(item->delay, 0.01f);
    EXPECT_EQ(item->priority, 10);
    // Here real frames drive the timer, whereas the other tests call delayTextTween themselves.
    runUntil([&] { return !m->proList.empty(); });
    EXPECT_EQ(m->proList.size(), 1u);
    runUntil([&] { return m->proList.empty(); });
    EXPECT_TRUE(m->proList.empty());
    EXPECT_FALSE(m->isRunning);
}

TEST_F(TextTweenTest, ScriptsQueueCountAndClearTexts) {
    // The first call returns 0 + 0.3, the damage style's nodeInterval. The second uses source 3,
    // which has no style, so it returns 0 and queues nothing.
    lua(R"(
      local m = TextTweenManager.instance
      local parent = SceneObject("under")
      local wait = m:addTextTween(3, 9, 12, "", "", "", 0, 1, {x = 1, y = 2, z = 3}, 1, parent)
      assert(math.abs(wait - 0.3) < 1e-5, wait)
      assert(m:addTextTween(3, 9, 12, "", "", "", 0, 3, {x = 0, y = 0, z = 0}, 1, nil) == 0)
      assert(m:getEffCountByIdAndType(3, 9, 1) == 1)
      m:setEffCountByIdAndType(3, 9, 2, 1)
      assert(m:getEffCountByIdAndType(3, 9, 2) == 1)
      m:updateFaceCam()
      local r = m:getTextTweenData()
      r.roleId = 4; r.fightId = 5; r.type = 1; r.attSource = 2; r.buffStr = "w"; r.num = 3.5
      r.aniSpdRate = 2; r.delayTime = 0.5; r.showPos = {x = 1, y = 1, z = 1}; r.altas = "a"; r.spriteName = "s"
      r.parent = parent
      assert(r.parent == parent and r.num == 3.5 and r.showPos.y == 1 and r.spriteName == "s")
      m:returnTextTweenData(r)
      assert(r.parent == nil)
      m:clearFightTextTween(3, 9)
      assert(m:getEffCountByIdAndType(3, 9, 1) == 0)
    )");
    // The script's clear comes last and removes the counts, yet the damage text it queued first is
    // still waiting.
    ASSERT_EQ(m->delayList.size(), 1u);
    EXPECT_EQ(m->delayList[0]->parent->name(), "under");
    // The position is stored as given. The style's startPos is added when the text is shown.
    EXPECT_EQ(m->delayList[0]->showPos, (engine::Vector3{1, 2, 3}));
}

TEST_F(TextTweenTest, ScriptRatesNotAboveZeroAreOneAndDelaysAtOrBelowZeroShowAtTheNextTick) {
    // Evaluates a Lua expression and returns it as Lua prints it, so that checks can tell -inf and
    // 1.0 apart by their text.
    const auto text = [&](const std::string& expr) {
        lua("function __text() return tostring(" + expr + ") end");
        return LuaManager::getInstance()->lua->callGlobal<std::string>("__text");
    };
    // Queueing: the second of two buff words waits 0.1 s / rate and the call returns
    // 0.3 s / rate.
    struct Queued {
        const char* rate;
        float delay, wait, stored;
    } queued[] = {
        {"2", 0.05f, 0.15f, 2},  {"0", 0.1f, 0.3f, 1},     {"-5", 0.1f, 0.3f, 1},
        {"-1/0", 0.1f, 0.3f, 1}, {"-1e39", 0.1f, 0.3f, 1},
    };
    for (const auto& c : queued) {
        SCOPED_TRACE(c.rate);
        m->clearFightTextTween(0, 0);
        m->delayList.clear();
        const std::string call =
            std::string("m:addTextTween(3, 9, 0, 'w', '', '', 0, 2, {x = 0, y = 0, z = 0}, ") + c.rate + ", nil)";
        // The call runs twice and wait is the result of the second. This also leaves m as a Lua
        // global, which the later scripts of this test use.
        lua("m = TextTweenManager.instance; " + call + "; wait = " + call);
        ASSERT_EQ(m->delayList.size(), 2u);
        EXPECT_NEAR(m->delayList.back()->delayTime, c.delay, 1e-5);
        EXPECT_NEAR(std::stof(text("wait")), c.wait, 1e-5);
        // Zero, negative and -inf rates are stored as 1, and so is -1e39, which is too large for a
        // float and becomes -inf.
        EXPECT_EQ(m->delayList.back()->aniSpdRate, c.stored);
    }
    // A queued record written from Lua: the text shows at the next tick of 0.01 s or waits,
    // and a shown text lasts its style's 0.5 s / rate.
    struct Written {
        const char *delay, *rate, *reads;
        bool shows;
        float rateRead;
    } written[] = {
        {"0.5", "1", "0.5 1.0", false, 1},     {"0", "2", "0.0 2.0", true, 2},
        {"0", "0", "0.0 1.0", true, 1},        {"-1", "-5", "-1.0 1.0", true, 1},
        {"-1/0", "-1/0", "-inf 1.0", true, 1}, {"-1e39", "-1e39", "-inf 1.0", true, 1},
    };
    lua_State* L = LuaManager::getInstance()->lua->L();
    for (const auto& c : written) {
        SCOPED_TRACE(std::string(c.delay) + " " + c.rate);
        m->clearFightTextTween(0, 0);
        m->delayList.clear();
        add(2, 0, "word", 1, 7);
        add(2, 0, "word", 1, 7);  // waits 0.1 s
        // Two texts are queued because the second carries a real wait of 0.1. The first is then
        // removed, so the tick below decides about a single record.
        m->delayList.erase(m->delayList.begin());
        // Pushes the shared pointer itself, so what Lua writes to rec changes the record that is
        // still in the queue.
        luabind::Stack<std::shared_ptr<TextTweenData>>::push(L, m->delayList[0]);
        lua_setglobal(L, "rec");
        lua(std::string("rec.delayTime = ") + c.delay + "; rec.aniSpdRate = " + c.rate);
        // A rate not above zero is replaced by 1 when written, whereas a delay is kept as given,
        // -inf included, and simply counts as due.
        EXPECT_EQ(text("rec.delayTime") + " " + text("rec.aniSpdRate"), c.reads);
        m->delayTextTween(0.01f);
        EXPECT_EQ(m->delayList.empty(), c.shows);
        ASSERT_EQ(m->proList.size(), c.shows ? 1u : 0u);
        if (c.shows) {
            // For rate 2 this is 0.5 / 2 - 0.01 = 0.24, the tick that shows the text being taken
            // off.
            EXPECT_NEAR(m->proList[0]->endTime, 0.5f / c.rateRead - 0.01f, 1e-5);
        }
    }
    // inf and nan are refused: nothing is queued and the record keeps its values.
    m->clearFightTextTween(0, 0);
    m->delayList.clear();
    // These values are the reference for the end of the test: after the refused writes they must
    // read the same.
    lua("rec = m:getTextTweenData(); rec.delayTime = 0.5; rec.aniSpdRate = 2");
    for (const auto& [value, got] : {std::pair{"1/0", "inf"}, std::pair{"0/0", "nan"}}) {
        const std::string tail = std::string("expected, got ") + got + ")";
        // The object before the colon counts as argument 1, so the rate is argument 11 of
        // addTextTween, and a value assigned to a property is argument 2.
        const std::string calls[][2] = {
            {std::string("m:addTextTween(3, 9, 0, 'w', '', '', 0, 2, {x = 0, y = 0, z = 0}, ") + value + ", nil)",
             "bad argument #11 to 'addTextTween' (finite number or -inf " + tail},
            {std::string("rec.delayTime = ") + value, "bad argument #2 to 'delayTime' (finite number or -inf " + tail},
            {std::string("rec.aniSpdRate = ") + value,
             "bad argument #2 to 'aniSpdRate' (finite number or -inf " + tail},
        };
        for (const auto& [call, want] : calls) {
            const std::string msg = luaError(call);
            // The wanted text is searched for within the message, since Lua may put the place of
            // the error in front of it.
            EXPECT_NE(msg.find(want), std::string::npos) << call << " raised: " << msg;
        }
    }
    EXPECT_TRUE(m->delayList.empty());
    EXPECT_EQ(text("rec.delayTime") + " " + text("rec.aniSpdRate"), "0.5 2.0");
}

}  // namespace
