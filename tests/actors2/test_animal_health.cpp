// The fighting actor's health, shield, fight texts, buffs, death with its dissolve, revival
// and activation.
#include "actors/AnConst.h"
#include "actors/AnimatorControl.h"
#include "actors2/FighterFixture.h"
#include "battle/TextTweenManager.h"
#include "engine/Renderer.h"

namespace {

using engine::Vector3;
using HealthTest = FighterFixture;

// In these rows, hurt types up to 6 change the health and ask for a death check, while 7, 8 and 9
// queue a text and leave the health at 30 whatever the change. With type 0, a change of -20 gives
// 30 - 20 = 10; one of -50 would give -20, so the third argument becomes the health instead.
TEST_F(HealthTest, HealthChangesShowTheirTextAndApplyByHurtType) {
    struct Case {
        int32_t hurt;
        int64_t change, given, hpBefore, hpAfter;
        int texts;
    } cases[] = {
        {0, -50, 0, 30, 0, 1},    // the sum is negative: the given health is taken
        {0, -20, 0, 30, 10, 1},
        {6, 500, 0, 30, 100, 1},  // lowered to the maximum
        {3, 0, 0, 30, 30, 0},     // a change of 0 shows and changes nothing
        {8, 0, 0, 30, 30, 1},
        {7, 5, 0, 30, 30, 1},
        {9, 5, 0, 30, 30, 1},
    };
    auto p = fighter(1);
    auto* text = TextTweenManager::getInstance();
    for (const auto& c : cases) {
        rec(p)->_hp = c.hpBefore;
        rec(p)->maxHp = 100;
        // The text manager is shared and may still hold the entries of earlier rows, so a row is
        // judged by how much the queue grew, not by its size.
        const size_t queued = text->delayList.size();
        // Cleared by hand because the row before may have left the flag set, which would hide what
        // this row does to it.
        p->_bNeedCheckDead = false;
        p->updateHealthChange(c.hurt, c.change, c.given);
        EXPECT_EQ(rec(p)->hp(), c.hpAfter) << c.hurt << " " << c.change;
        EXPECT_EQ(static_cast<int>(text->delayList.size() - queued), c.texts) << c.hurt;
        // A gain in health asks for the check as well as a loss: the row of +500 sets the flag
        // too.
        EXPECT_EQ(p->_bNeedCheckDead, c.hurt <= 6 && c.change != 0) << c.hurt;
    }
}

// A hit is taken from the shield first: 500 - 300 leaves 200 and the health stays at 100. A shield
// of -1 stands for having none.
TEST_F(HealthTest, TheShieldAbsorbsAndItsMaximumFollowsTheRules) {
    auto p = fighter(2);
    auto r = rec(p);
    r->hudun = 500;
    r->maxHudun = 500;
    p->updateHealthChange(2, 300, 0);
    EXPECT_EQ(r->hudun, 200);
    EXPECT_EQ(r->hp(), 100);
    struct Case {
        // Read as shield, old maximum, new maximum, shield afterwards. A new maximum of 0 ends the
        // shield, one that appears where there was none fills it to 100, and a smaller one cuts 80
        // down to 60 but leaves 30 alone.
        int64_t shield, max, newMax, shieldAfter;
    } cases[] = {{40, 50, 0, -1}, {-1, 0, 100, 100}, {80, 100, 60, 60}, {30, 100, 60, 30}};
    for (const auto& c : cases) {
        r->hudun = c.shield;
        r->maxHudun = c.max;
        p->updateMaxHudun(c.newMax);
        EXPECT_EQ(r->hudun, c.shieldAfter) << c.shield << " " << c.newMax;
    }
    // Emptying the shield also clears its maximum, which is the same state that the second row
    // above starts from.
    p->updateHudun(0);
    EXPECT_EQ(r->hudun, -1);
    EXPECT_EQ(r->maxHudun, 0);
}

// Losing a single point is enough to start the injury action, with a play count of 1. Buff 301
// then turns _canShowHurt off, and showInjuryAction keeps to that even when it is called with
// true.
TEST_F(HealthTest, HurtPlaysTheInjuryOnceUnlessABuffForbidsIt) {
    auto p = loaded(3);
    p->updateHealthChange(0, -1, 0);
    EXPECT_EQ(p->_curAction, AnConst::INJURY);
    EXPECT_EQ(p->_playTime, 1);
    // The actor has to stand again first, or the injury left from the hit would still be the
    // current action when the buffed call is checked.
    p->forceUpdate(AnConst::STAND, true, -1, 0, false, -1, 0, false);
    p->addOneBuff(301, 1, 3, true, false);
    EXPECT_FALSE(p->_canShowHurt);
    p->showInjuryAction(true);
    EXPECT_EQ(p->_curAction, AnConst::STAND);
    p->removeOneBuff(301, std::nullopt);
    EXPECT_TRUE(p->_canShowHurt) << "the short form ends the buff and works the state out again";
    EXPECT_FALSE(rec(p)->findBuffVo(301));
}

TEST_F(HealthTest, BuffsFreezePetrifyAndAddAnActionLayer) {
    auto p = loaded(4);
    // The petrified look is read from the material of the model's body, so this needs an actor
    // whose model is already loaded.
    auto body = p->_avatar->findChild("body")->getComponent<engine::SkinnedMeshRenderer>();
    p->addOneBuff(302, 1, 3, true, false);
    EXPECT_TRUE(p->_bStopPlayAct);
    EXPECT_EQ(p->animationControl()->speed(), 0);
    p->addOneBuff(303, 1, 3, true, false);
    EXPECT_EQ(p->animationControl()->addAct(), 40);
    p->addOneBuff(304, 1, 3, true, false);
    EXPECT_FLOAT_EQ(body->material()->getFloat("_StatueDegree"), 1);
    // The freeze ends on its own: the speed goes back to 1 although 303 and 304 are still held.
    p->removeOneBuff(302, 1);
    EXPECT_FALSE(p->_bStopPlayAct);
    EXPECT_EQ(p->animationControl()->speed(), 1);
    p->removeOneBuff(303, 1);
    EXPECT_EQ(p->animationControl()->addAct(), 0);
    p->removeOneBuff(304, 1);
    EXPECT_FLOAT_EQ(body->material()->getFloat("_StatueDegree"), 0);
    p->addTemporaryBuff(305, 2);
    EXPECT_TRUE(rec(p)->findBuffVo(305));
    p->resetBuffDataList();
    EXPECT_EQ(rec(p)->buffCount(), 0);
}

TEST_F(HealthTest, BuffTextsShowEachTextAndAMissingBuffShowsNone) {
    auto p = fighter(5);
    auto* text = TextTweenManager::getInstance();
    const size_t queued = text->delayList.size();
    // Buff 306 queues two texts in one call. The id 999 has no buff, so the call returns 0 and the
    // queue keeps its length.
    p->showBuffText(306);
    EXPECT_EQ(text->delayList.size() - queued, 2u);
    EXPECT_EQ(p->showBuffText(999), 0);
    EXPECT_EQ(text->delayList.size() - queued, 2u);
}

using DeathTest = FighterFixture;

// The death runs in stages by frame time: a lysisCountTime of 2 and a rest of 0.5 s give 2.5 s.
// After the rest, 1 s of the 2 s dissolve puts _dissolve at 0.5, and the next second ends it. The
// material value then returns to 0 and the actor turns inactive, yet it stays registered.
TEST_F(DeathTest, InAFightTheBodyRestsDissolvesAndDeactivates) {
    openLoaded(1001, 9);
    auto p = fighter(10, 9);
    ASSERT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
    auto body = p->_avatar->findChild("body")->getComponent<engine::SkinnedMeshRenderer>();
    rec(p)->lysisCountTime = 2;
    p->updateHealthChange(0, -500, 0);
    // A frame of no length lets the actor begin its death without using up any of the rest, which
    // keeps the later times exact.
    p->frameScript(0);
    EXPECT_EQ(p->_curAction, AnConst::DEATH);
    EXPECT_FLOAT_EQ(p->removeDeadTime(), 2.5f);
    p->frameScript(0.5f);  // the rest
    p->frameScript(1.0f);  // half the dissolve
    EXPECT_FLOAT_EQ(body->material()->getFloat("_dissolve"), 0.5f);
    p->frameScript(1.0f);
    EXPECT_FALSE(p->_bActive);
    EXPECT_FLOAT_EQ(body->material()->getFloat("_dissolve"), 0);
    EXPECT_TRUE(p->_root->activeSelf()) << "the fallen body of a shown fight stays in view";
    EXPECT_TRUE(ThingUtil::instance()->getThingById(1001, 9, 10));
}

// The record keeps what the script wrote, and the common time is put in only when the dissolve is
// timed. So a 0 still reads back as 0.0 while removeDeadTime becomes 1 + 0.5 = 1.5.
TEST_F(DeathTest, AScriptDissolveTimeOfZeroOrLessTakesTheCommonOne) {
    // The written time, how it reads back, and the dissolve it gives (the common one is 1 s);
    // the rest before it is 0.5 s.
    struct Case {
        // Lua holds -1e39 as a finite number, but it lies outside the range of a float, so it
        // reads back as -inf and counts as one more negative time.
        const char *written, *reads;
        float dissolve;
    } cases[] = {{"2", "2.0", 2}, {"0", "0.0", 1}, {"-1", "-1.0", 1}, {"-1/0", "-inf", 1}, {"-1e39", "-inf", 1}};
    int64_t id = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        auto p = fighter(++id, 9);
        expose(p);
        lua(std::string("actor.data.lysisCountTime = ") + c.written);
        EXPECT_EQ(luaValue<std::string>("tostring(actor.data.lysisCountTime)"), c.reads);
        p->updateHealth(0);
        p->frameScript(0);
        EXPECT_FLOAT_EQ(p->removeDeadTime(), c.dissolve + 0.5f);
        p->frameScript(0.5f);
        // Stops 0.01 s short of the end and then steps 0.02 s across it, so the length is bounded
        // from both sides: for the row of 2 s the actor is active at 1.99 s and inactive at 2.01
        // s.
        p->frameScript(c.dissolve - 0.01f);
        EXPECT_TRUE(p->_bActive);
        p->frameScript(0.02f);
        EXPECT_FALSE(p->_bActive);
    }
}

// The frame of 0.6 s uses up the rest of 0.5 s and goes 0.1 s into the dissolve, so the revival
// has to undo a death already under way: it clears the remaining time, stands the actor up and
// puts it on _orginPos.
TEST_F(DeathTest, HealthBackDuringTheDissolveRevivesAtTheOrigin) {
    auto p = fighter(11, 9);
    rec(p)->_orginPos = {10, 0, 20};
    p->updateHealth(0);
    p->frameScript(0);
    EXPECT_FLOAT_EQ(p->removeDeadTime(), 1.5f) << "a dissolve of 1 s when none is configured";
    p->frameScript(0.6f);
    p->updateHealth(40);
    p->frameScript(0);
    EXPECT_FLOAT_EQ(p->removeDeadTime(), 0);
    EXPECT_EQ(p->currentPoint(), (Vector3{10, 0, 20}));
    EXPECT_EQ(p->_curAction, AnConst::STAND);
    EXPECT_TRUE(p->_bActive);
}

// Without a timed dissolve the removal hangs on the end of the death action, so actionEnd is
// called directly here. The local shared pointer keeps the object readable after it has been
// disposed and dropped from the registry.
TEST_F(DeathTest, OutsideAFightTheEndOfTheDeathActionRemovesTheActor) {
    auto p = loaded(12);
    p->updateHealth(0);
    p->frameScript(0);
    EXPECT_FLOAT_EQ(p->removeDeadTime(), 0) << "no dissolve outside a fight";
    EXPECT_EQ(p->_curAction, AnConst::DEATH);
    p->actionEnd();
    EXPECT_TRUE(p->isDisposed());
    EXPECT_FALSE(ThingUtil::instance()->getThingById(1001, 0, 12));
    tick();  // the timer list survives the removal
}

// The bound methods are called with differing numbers of arguments, to show that a script may
// leave the last ones out. Many calls need only run without an error. Where a value is checked,
// the last call that wrote it counts: 90 comes from updateHealth, whatever the three hits before
// it left.
TEST_F(DeathTest, ScriptsChangeHealthShieldAndBuffs) {
    auto p = fighter(13);
    expose(p);
    lua(R"(
      local p = actor
      a = p:updateHealthChange(0, -10, 0)
      p:updateHealthChange(0, -10, 0, true)
      p:updateHealthChange(0, -10, 0, false, false)
      p:updateHealth(90)
      p:updateMaxHudun(50)
      p:updateHudun(20)
      p:showInjuryAction()
      p:showInjuryAction(true)
      p:showStateText(3, nil, "number", "x", 0, 6)
      p:showBuffText(306)
      p:addOneBuff(305, 2)
      p:addOneBuff(303, 2, true)
      p:addOneBuff(304, 1, 2, true)
      p:addOneBuff(302, 1, 2, true, false)
      p:removeOneBuff(303)
      p:removeOneBuff(304, 1)
      p:addTemporaryBuff(301, 1)
      p:addTemporaryBuff(301, 1, true)
      p:addTemporaryBuff(301, 1, true, true)
      p:updateBuff(true)
      special = p:checkIsSpecialBuffType(3)
      p:resetBuffDataList()
      p:attack(nil)
      p:setShadowState(false)
      p:playFirework()
      p:doFirework(0)
      p:cancelFirework()
      p.ac:setActionState(2, true, true, true, true, true, true, true, -1)
      p.ac:disableActionState(2)
      can = p.ac:getCanDoAction(1)
    )");
    auto r = rec(p);
    EXPECT_EQ(r->hp(), 90);
    EXPECT_EQ(r->hudun, 20);
    EXPECT_EQ(r->buffCount(), 0);
    EXPECT_FALSE(luaValue<bool>("special"));
    EXPECT_FALSE(luaValue<bool>("can")) << "the greeting's walk allows only action changes";
    EXPECT_EQ(p->_curAction, AnConst::WALK) << "the firework greeting walks";
}

}  // namespace
