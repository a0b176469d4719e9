// Attack playback on a shown fight scene: the record pool and its reset between uses,
// target registration, hurt points with their callbacks and timing, completion and what
// holds it, follow-up hurts, the release step and its sounds, moves with stretching and
// offsets, turning, hurt display, chained effects, screen shakes, a missing skill, an
// attack started from the completion of the last, and every member from Lua.

#include "actors/ActorFixture.h"
#include "actors/AnData.h"
#include "actors/AnimalPlayer.h"
#include "battle/AttackShutterInfo.h"
#include "battle/AttackVO.h"
#include "battle/EffectData.h"
#include "battle/EffectManager.h"
#include "battle/SkillEffect.h"
#include "core/FrameTimerManager.h"
#include "engine/Application.h"
#include "core/MsgUtil.h"
#include "media/ShakeUtil.h"
#include "script/LuaManager.h"

namespace {

using engine::Vector3;

// Times in frames at 30 per second.
constexpr const char* kRows = R"lua(
package.preload["tb_skill"] = function() return {
  [1] = { skillEffID = 101 }, [2] = { skillEffID = 102 }, [3] = { skillEffID = 103 },
  [4] = { skillEffID = 104 }, [5] = { skillEffID = 105 }, [6] = { skillEffID = 106 },
  [7] = { skillEffID = 107 }, [8] = { skillEffID = 108 }, [9] = { skillEffID = 999 },
} end
package.preload["tb_skill_effect"] = function() return {
  -- three hurts one frame apart
  [101] = { countTime = 3, hurtTime = { { 1, 2, 3 } }, hurtSound = { "h1", "", "h3" } },
  -- a hurt in a section without targets
  [102] = { countTime = 3, hurtTime = { { 1 }, { 60 } } },
  -- a follow-up hurt 1 s after its hurt; the second hurt's follow-up is due at once
  [103] = { countTime = 3, hurtTime = { { 1, 2 } }, shutterDelayTime = { 30, 0 }, shutterEffect = { { "still" } } },
  -- release effect and sounds
  [104] = { countTime = 3, releaseEff = "still", releaseEffTime = 6, releaseEffSound = "r", sound = { "s1", "", "s2" } },
  -- one action: a move to the main target's home, stretched by its length; turning 1
  [105] = { countTime = 30, actions = { 1 }, actPosType = { 2 }, actPosMoveTime = { 9 }, actPosMoveLen = { 200 },
            actTime = { 15 }, hurtTime = { { 30 } }, preShowHurtEffTime = { { 15 } }, turn_type = 1 },
  -- an action at the attacker's home with an x offset
  [106] = { countTime = 3, actions = { 1 }, actPosType = { 10 }, actPosOffsetX = { 100 }, actPosMoveTime = { 3 } },
  -- a hurt effect, a knock-back and a shake
  [107] = { countTime = 3, hurtTime = { { 1 } }, hurtEffect = { "still" }, camShakeTime = { 6 }, camShakeDelay = { 3 },
            shakeGapLen = { { 100, 50 } } },
  -- a chained attack effect
  [108] = { countTime = 3, actEffect = { "chain" }, hurtTime = { { 1 } } },
} end
package.preload["tb_effect"] = function() return {
  still = { floder = "effect", path = "fx", time = 45 },
  chain = { floder = "effect", path = "fx", moveTime = 6, seriesMoveOverTime = 3, startType = 12, endType = 12 },
} end
package.preload["tb_fight_camppos"] = function() return {
  [1] = { attackPosxArr = { 10, 20, 30 }, attackPoszArr = { 1, 2, 3 }, attackDir = 90,
          defendPosxArr = { 100, 200, 300 }, defendPoszArr = { 10, 20, 30 }, defendDir = 270 },
} end
fightLog = {}
local function log(s) fightLog[#fightLog + 1] = s end
fight = {}
function fight.attacked(t, id, sec, idx, isTarget)
  assert(t == fight)
  log("att:" .. id .. ":" .. sec .. ":" .. idx .. ":" .. isTarget)
  if fight.onAttacked then fight.onAttacked(id, sec, idx) end
end
function fight.point(t, sec, idx, last) log("pt:" .. sec .. ":" .. idx .. ":" .. tostring(last)) end
function fight.complete(t) log("done"); if fight.onComplete then fight.onComplete() end end
function fight.shutter(t, from, target, sec, idx) log("sh:" .. from .. ":" .. target .. ":" .. sec .. ":" .. idx) end
function fightCalls() local s = table.concat(fightLog, ","); fightLog = {}; return s end
)lua";

// The smallest concrete AnData, used as the record of each fighter; the fighter helper fills in
// its fields.
class FighterRecord : public AnData {
public:
    std::string srcCid() override { return {}; }
};

// Fixture that plays attacks by hand. The tests call playSkillFrameScript with a chosen time step,
// so the exact tick of each event is known. Callbacks are logged on the Lua side in fightLog and
// sounds are gathered here from their message.
class AttackTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        // Besides the preloaded tables this chunk creates the globals fight, fightLog and
        // fightCalls, which the attack and calls helpers depend on.
        lua(kRows);
        putBundle("/effect/fx.ab", "fx", R"({"name":"fx","kind":"Prefab","properties":{}})");
        openLoaded(1001);
        // The pointer form of any_cast gives null for another payload type, so such a message is
        // skipped and does not throw.
        MsgUtil::addEventListener("Audio_Fight_Play_Id", funcDelegate([this](const std::any& a) {
                                      if (auto* s = std::any_cast<std::string>(&a)) sounds.push_back(*s);
                                  }));
    }
    void TearDown() override {
        // The Lua globals hold attack records. They are dropped and collected while the base
        // fixture is still up, so the records do not outlive what they refer to.
        lua("vo = nil; nextVo = nil; collectgarbage()");
        ActorFixture::TearDown();
    }

    // Adds a fighter of the given side whose home, _orginPos, equals its starting place. Camp
    // position 1 selects the one row of tb_fight_camppos, which gives side 1 the facing 90 and
    // side 2 the facing 270.
    std::shared_ptr<AnimalPlayer> fighter(int64_t id, int32_t side, float x, float z, int64_t fight = 0) {
        auto r = std::make_shared<FighterRecord>();
        r->roleId = id;
        r->setFormationType(side);
        r->setCampPosId(1);
        r->setHp(100);
        r->_orginPos = {x, 0, z};
        auto p = ThingPlayer::create<AnimalPlayer>();
        p->setData(r);
        ThingUtil::instance()->add(1001, fight, p);
        p->setPosPoint(x, 0, z, false);
        return p;
    }
    /// A record made in Lua as the fight script makes one: `vo`, with the callbacks of `fight`.
    std::shared_ptr<AttackVO> attack(int32_t skill, int64_t fight = 0, int64_t attacker = 10) {
        // The record is left in the global vo so that the test can add targets and start it from
        // Lua; neither is done here. A second call replaces vo. The callbacks go in the order
        // attacked, complete, point, shutter.
        lua("vo = AttackVO.geAttackVo(); vo.sceneId = 1001; vo.fightId = " + std::to_string(fight) +
            "; vo.skillId = " + std::to_string(skill) + "; vo.attackerId = " + std::to_string(attacker) +
            "; vo:addLuaCallBack(fight, fight.attacked, fight.complete, fight.point, fight.shutter)");
        return luaValue<std::shared_ptr<AttackVO>>("vo");
    }
    // Reading the log also empties it, so each call returns what happened since the last one.
    std::string calls() { return luaValue<std::string>("fightCalls()"); }
    /// Ticks of `dt` real seconds until the attack completes; the count, or -1.
    int runToEnd(const std::shared_ptr<AttackVO>& vo, float dt = 0.02f, int max = 1000) {
        for (int i = 0; i < max; ++i) {
            // The check comes before the tick, so an attack that has already ended gives 0. A
            // result of -1 means the limit was reached, which is why the tests expect a value of
            // at least 0.
            if (!vo->isRunning()) return i;
            vo->playSkillFrameScript(dt);
        }
        return -1;
    }

    std::vector<std::string> sounds;
};

// ---------------------------------------------------------------------------------------
// Pool and targets

TEST_F(AttackTest, ThePoolKeepsThreeCleanRecordsAndIgnoresOneGivenTwice) {
    auto a = AttackVO::geAttackVo(), b = AttackVO::geAttackVo();
    EXPECT_NE(a, b);
    // Four records are in use at once, so each is a separate object. On return three fit into the
    // pool and the fourth is let go; the repeated made[0] and the null change nothing.
    std::vector<AttackVO::Ptr> made{a, b, AttackVO::geAttackVo(), AttackVO::geAttackVo()};
    for (auto& v : made) AttackVO::returnVo(v);
    AttackVO::returnVo(made[0]);
    AttackVO::returnVo(nullptr);
    EXPECT_EQ(AttackVO::idleVoList().size(), 3u);
    // Nothing of one attack reaches the next use of the record.
    fighter(10, 1, 0, 0);
    auto vo = AttackVO::geAttackVo();
    vo->setSceneId(1001);
    vo->setAttackerId(10);
    // Section 2 raises _maxSecIdx to 2, so the reset to -1 checked below is a real change.
    vo->addTargetId(2, 11, 1);
    vo->_effContactTime = 1;
    vo->isTrunRound = true;
    vo->_minTargetsPos = 5;
    vo->setSpeed(3);
    vo->setSpeedRate(2);
    vo->setReleaseFormationType(2);
    vo->noAttackerUnit = true;
    AttackVO::returnVo(vo);
    // The pool hands out the record returned last. The checks that follow depend on this, because
    // they read the same object after its return. In these fields -1 means not set.
    EXPECT_EQ(AttackVO::geAttackVo(), vo);
    EXPECT_EQ(vo->_maxSecIdx, -1);
    EXPECT_EQ(vo->_effContactTime, 0.0f);
    EXPECT_FALSE(vo->isTrunRound);
    EXPECT_EQ(vo->_minTargetsPos, -1);
    EXPECT_EQ(vo->targetCount(), 0);
    EXPECT_EQ(vo->_spd, -1.0f);
    EXPECT_EQ(vo->_spdRate, -1.0f);
    EXPECT_EQ(vo->_releaseFormationType, -1);
    EXPECT_FALSE(vo->noAttackerUnit);
    EXPECT_FALSE(vo->_sectionTargetsDic);
}

TEST_F(AttackTest, TargetsRegisterOncePerSectionAndTypeAndCountPerList) {
    AttackVO vo(1001);
    // One argument means section 0 and type 1, so the next line repeats this target and adds
    // nothing. The count of 3 is made up of 11 in the type 1 list, 11 in the type 0 list and id 0
    // in the type 1 list. Target 12 of type 7 is left out.
    vo.addTargetId(11);
    vo.addTargetId(0, 11, 1);
    vo.addTargetId(11, 0);
    vo.addTargetId(1, 0, 1);
    vo.addTargetId(1, 12, 7);  // a type of its own lives in the section only
    EXPECT_EQ(vo.targetCount(), 3);
    EXPECT_EQ(vo._sectionTargetsDic->at(0).size(), 2u);
    EXPECT_EQ(vo._maxSecIdx, 1);
    // With one argument the lists for the whole attack are asked, so 12 is not found. With a
    // section and an id that section is asked, and there it is found.
    EXPECT_TRUE(vo.checkIsTarget(int64_t{11}));
    EXPECT_FALSE(vo.checkIsTarget(int64_t{0})) << "id 0 never counts";
    EXPECT_FALSE(vo.checkIsTarget(int64_t{12}));
    EXPECT_TRUE(vo.checkIsTarget(1, 12));
    EXPECT_FALSE(vo.checkIsTarget(0, 12));
    vo.resetTargets();
    EXPECT_EQ(vo.targetCount(), 0);
    EXPECT_FALSE(vo.checkIsTarget(0, 11));
}

// ---------------------------------------------------------------------------------------
// Hurt points and completion

TEST_F(AttackTest, HurtsOneFrameApartAtRateTwoLandOnThreeTicksWithTheirCallbacksInOrder) {
    // At rate 2 a tick of 0.02 s plays 0.04 s, slightly more than a frame of 1/30 s. Hurts at
    // frames 1, 2 and 3 therefore land on one tick each. Target 12 has no actor in the scene, yet
    // its callbacks still arrive, and each point callback follows those of its targets.
    fighter(10, 1, 0, 0);
    fighter(11, 2, 300, 0);
    auto vo = attack(1);
    lua("vo:addTargetId(0, 11, 1); vo:addTargetId(0, 12, 0); vo.speedRate = 2; vo:start()");
    ASSERT_TRUE(vo->isRunning());
    const char* expected[] = {
        "att:11:0:0:1,att:12:0:0:0,pt:0:0:false",
        "att:11:0:1:1,att:12:0:1:0,pt:0:1:false",
        "att:11:0:2:1,att:12:0:2:0,pt:0:2:true",
    };
    for (const char* e : expected) {
        vo->playSkillFrameScript(0.02f);
        EXPECT_EQ(calls(), e);
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"h1", "h3"}));
    EXPECT_GE(runToEnd(vo), 0);
    EXPECT_EQ(calls(), "done");
    EXPECT_TRUE(vo->_bDispose);
    // The callbacks went with the attack: a second disposal and a start without them are quiet.
    vo->dispose();
    EXPECT_EQ(calls(), "");
}

TEST_F(AttackTest, AHurtPastTheLastTargetedSectionDoesNotHoldCompletionButAFollowUpDoes) {
    fighter(10, 1, 0, 0);
    fighter(11, 2, 300, 0);
    auto vo = attack(2);
    lua("vo:addTargetId(0, 11, 1); vo:start()");
    // The untargeted hurt at frame 60 would come after 2 s, or 100 ticks of 0.02 s. Ending in
    // under 20 ticks shows that completion looks no further than the last section with targets,
    // and the same rule makes the first point report itself as the last.
    const int ticks = runToEnd(vo);
    EXPECT_GE(ticks, 0);
    EXPECT_LT(ticks, 20) << "the section 1 hurt at frame 60 is not waited for";
    EXPECT_EQ(calls(), "att:11:0:0:1,pt:0:0:true,done");

    // A follow-up hurt scheduled from the attacked callback holds the completion for 1 s.
    lua(R"(
      shutterAnswers = {}
      fight.onAttacked = function(id, sec, idx) shutterAnswers[#shutterAnswers + 1] = vo:showShutterHurtEff(10, id, sec, idx) end
    )");
    // Both hurts ask for a follow-up from inside their attacked callback. The first has a delay of
    // 30 frames, or 1 s, and the second a delay of 0.
    vo = attack(3);
    lua("vo:addTargetId(0, 11, 1); vo:start()");
    for (int i = 0; i < 10; ++i) vo->playSkillFrameScript(0.02f);
    EXPECT_EQ(calls(), "att:11:0:0:1,pt:0:0:false,att:11:0:1:1,pt:0:1:true");
    // False means the follow-up was queued and the shutter callback will report it later. True
    // means it is due now: nothing is queued and no shutter callback comes, so the caller has to
    // act on the answer.
    EXPECT_EQ(luaValue<std::string>("tostring(shutterAnswers[1]) .. tostring(shutterAnswers[2])"), "falsetrue");
    ASSERT_TRUE(vo->_shutterList);
    EXPECT_EQ(vo->_shutterList->size(), 1u);
    EXPECT_EQ(EffectManager::getInstance()->collectDataList().size(), 1u) << "the first hurt's shutter effect";
    for (int i = 0; i < 30; ++i) vo->playSkillFrameScript(0.02f);
    EXPECT_TRUE(vo->isRunning()) << "0.8 s of the 1 s wait";
    EXPECT_EQ(calls(), "");
    EXPECT_GE(runToEnd(vo), 0);
    // The follow-up is reported before completion, and its info record then goes to a pool of its
    // own.
    EXPECT_EQ(calls(), "sh:10:11:0:0,done");
    EXPECT_EQ(AttackShutterInfo::instance()->idleList().size(), 1u);
    lua("fight.onAttacked = nil");
}

// Fight 0 is the one on screen and fight 5 is not. The hidden attack goes through the same steps
// in the same time, but plays no sounds and queues no effects.
TEST_F(AttackTest, TheReleaseStepWaitsShowsItsEffectAndSoundsOnlyOnScreen) {
    struct Case {
        int64_t fight;
        std::vector<std::string> sounds;
        size_t effects;
    } cases[] = {{0, {"r", "s1", "s2"}, 1}, {5, {}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fight);
        sounds.clear();
        // Effects still queued from the previous round would spoil the count, so they are disposed
        // of first.
        EffectManager::getInstance()->checkDisposeEffect(1001, 0);
        fighter(10, 1, 100, 0, c.fight);
        auto vo = attack(4, c.fight);
        lua("vo:start()");
        EXPECT_EQ(vo->bShowScreen(), c.fight == 0);
        vo->playSkillFrameScript(0.02f);
        // A release time of 6 frames is 0.2 s. One tick leaves the attack in step 0, and the
        // eleven ticks below bring it to 0.24 s and so into step 1.
        EXPECT_EQ(vo->_playStep, 0);
        EXPECT_EQ(EffectManager::getInstance()->collectDataList().size(), c.effects);
        if (c.effects) {
            EXPECT_EQ(EffectManager::getInstance()->collectDataList()[0]->posx, 100.0f) << "at the attacker";
        }
        for (int i = 0; i < 11; ++i) vo->playSkillFrameScript(0.02f);
        EXPECT_EQ(vo->_playStep, 1);
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_GE(runToEnd(vo), 0);
        EXPECT_EQ(calls(), "done");
    }
}

// Skill 9 points to effect row 999, which does not exist. Completion is reported from within start
// itself, before any tick, so a caller must be ready for its callback at that moment.
TEST_F(AttackTest, WithoutTheSkillRowsTheAttackCompletesAtOnce) {
    auto vo = attack(9);
    lua("vo:start()");
    EXPECT_EQ(calls(), "done");
    EXPECT_FALSE(vo->isRunning());
    EXPECT_TRUE(errorLogged("no skill:999"));
}

// The callback returns the record that is just completing and takes it out of the pool again for a
// new attack. Whatever the old attack still does after its callback must leave the new targets,
// callbacks and running state alone. The handler clears itself first, or the second completion
// would start a third attack.
TEST_F(AttackTest, AnAttackStartedFromTheLastOnesCompletionRuns) {
    fighter(10, 1, 0, 0);
    lua(R"(
      fight.onComplete = function()
        fight.onComplete = nil
        AttackVO.returnVo(vo)
        nextVo = AttackVO.geAttackVo()
        nextVo.sceneId = 1001; nextVo.skillId = 1; nextVo.attackerId = 10
        nextVo:addTargetId(0, 11, 1)
        nextVo:addLuaCallBack(fight, fight.attacked, fight.complete, fight.point)
        nextVo:start()
      end
    )");
    auto vo = attack(2);
    lua("vo:start()");
    // The loop looks at the last log entry because calls() would empty the log. It cannot wait for
    // isRunning to become false either, since the same record is already running again when the
    // tick returns.
    for (int i = 0; i < 100 && !luaValue<bool>("fightLog[#fightLog] == 'done'"); ++i) vo->playSkillFrameScript(0.02f);
    EXPECT_EQ(calls(), "pt:0:0:true,done");
    auto next = luaValue<std::shared_ptr<AttackVO>>("nextVo");
    ASSERT_EQ(next, vo) << "the pooled record comes back";
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(next->_bDispose);
    EXPECT_EQ(next->targetCount(), 1);
    EXPECT_GE(runToEnd(next), 0);
    EXPECT_EQ(calls(), "att:11:0:0:1,pt:0:0:false,att:11:0:1:1,pt:0:1:false,att:11:0:2:1,pt:0:2:true,done");
}

// ---------------------------------------------------------------------------------------
// Actions and movement

TEST_F(AttackTest, AMoveOfTwiceItsLengthTakesTwiceItsTimeAndPushesThePendingTimes) {
    // The target is 400 away and the move length is 200, so the move takes twice its 9 frames: 0.6
    // s instead of 0.3 s. The extra 0.3 s is added to the pending hurt and count times, which
    // keeps the hurt after the arrival.
    auto attacker = fighter(10, 1, 0, 0);
    auto target = fighter(11, 2, 400, 0);
    auto vo = attack(5);
    lua("vo:addTargetId(0, 11, 1); vo:start()");
    // A tick of zero seconds advances the playback by a step without using up time, so the times
    // noted next are exactly those from before the move.
    vo->playSkillFrameScript(0);  // the release step, no release effect
    ASSERT_EQ(vo->_playStep, 1);
    const float hurt = vo->_hurtTime, pre = vo->_preHurtTime, count = vo->_countTime;
    vo->playSkillFrameScript(0);  // the move begins
    EXPECT_TRUE(vo->_bMoveToTarget);
    EXPECT_EQ(vo->_moveTargetPos, (Vector3{400, 0, 0}));
    EXPECT_NEAR(vo->_playerMoveTime, 0.6f, 1e-5);
    EXPECT_NEAR(vo->_hurtTime, hurt + 0.3f, 1e-5);
    EXPECT_NEAR(vo->_countTime, count + 0.3f, 1e-5);
    EXPECT_EQ(vo->_preHurtTime, pre) << "the pre-hurt keeps its time";
    EXPECT_NEAR(vo->_moveAdditionalTime, 0.3f, 1e-5);
    // Turn type 1: the attacker faces the targets and they face it.
    EXPECT_EQ(attacker->direction(), 0.0f);
    EXPECT_EQ(target->direction(), 180.0f);
    // Half of the 0.6 s brings the attacker halfway, to x = 200; the second half puts it exactly
    // on the target's home.
    vo->playSkillFrameScript(0.3f);
    EXPECT_NEAR(attacker->currentPoint().x, 200, 1e-3);
    vo->playSkillFrameScript(0.3f);
    EXPECT_EQ(attacker->currentPoint(), (Vector3{400, 0, 0}));
    // The action time of 15 frames is 0.5 s, and none of it has run yet at the moment of arrival.
    EXPECT_NEAR(vo->_actPlayTime, 0.5f, 1e-5) << "the action plays on arrival";
    EXPECT_GE(runToEnd(vo), 0);
    EXPECT_EQ(calls(), "att:11:0:0:1,pt:0:0:true,done");
    // Disposal turns both back to their camp's facing, over the next frames.
    EXPECT_TRUE(attacker->_doFacing);
    // The facings come from the camp row. The target's 270 is held as -90, which is the same
    // direction.
    EXPECT_EQ(attacker->_targetDir, 90);
    EXPECT_TRUE(target->_doFacing);
    EXPECT_EQ(target->_targetDir, -90);
}

// The offset of 100 is added to x for side 2 and subtracted for side 1.
TEST_F(AttackTest, AnActionOffsetMovesAlongXAwayFromTheAttackersSide) {
    struct Case {
        int32_t side;
        float x;
    } cases[] = {{2, 100}, {1, -100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        auto a = fighter(10, c.side, 0, 0);
        // The fighter is moved away from home, so a result of 100 or -100 shows that the offset is
        // measured from home and not from where it stands.
        a->setPosPoint(500, 0, 0, false);
        auto vo = attack(6);
        lua("vo:start()");
        vo->playSkillFrameScript(0);
        vo->playSkillFrameScript(0);
        EXPECT_EQ(vo->_moveTargetPos, (Vector3{c.x, 0, 0}));
        EXPECT_GE(runToEnd(vo), 0);
        EXPECT_EQ(calls(), "done");
        // The next round adds a fighter with the same id 10, so this one has to leave the registry
        // first.
        ThingUtil::instance()->removeThing(1001, 0, 10);
    }
}

// ---------------------------------------------------------------------------------------
// Hurt display and effects

TEST_F(AttackTest, AHurtShowsItsEffectShakesAndKnocksBackAndSkipsAMissingTarget) {
    fighter(10, 1, 0, 0);
    fighter(11, 2, 300, 0);
    auto vo = attack(7);
    // The missing target 77 is registered first, so the check on 11 also proves that the loop goes
    // on after a failed lookup.
    lua("vo:addTargetId(0, 77, 1); vo:addTargetId(0, 11, 1); vo:start()");
    // The hurt at frame 1 is due after 0.033 s, so a single tick of 0.04 s reaches it.
    vo->playSkillFrameScript(0.04f);
    EXPECT_EQ(calls(), "att:11:0:0:1,pt:0:0:true") << "the missing target's callback is skipped";
    EXPECT_TRUE(errorLogged("战斗0获取不到目标对象：77"));
    const auto& q = EffectManager::getInstance()->collectDataList();
    // One effect for two targets: the missing one queues nothing. The effect belongs to fighter 11
    // and is placed where that fighter stands.
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0]->selfRoleId, 11);
    EXPECT_EQ(q[0]->posx, 300.0f);
    auto* shake = ShakeUtil::instance();
    // The table gives the shake in frames: 6 are 0.2 s of shaking and 3 are 0.1 s of delay.
    EXPECT_NEAR(shake->shakeTime, 0.2f, 1e-5);
    EXPECT_NEAR(shake->delayTime, 0.1f, 1e-5);
    EXPECT_GE(runToEnd(vo), 0);
}

// The chain runs through type 1 targets. With a type 0 target alone no effect is queued, but the
// hurt and completion callbacks still come.
TEST_F(AttackTest, AChainedAttackEffectWithoutTypeOneTargetsGetsAnEmptyList) {
    fighter(10, 1, 0, 0);
    fighter(11, 2, 300, 0);
    auto vo = attack(8);
    lua("vo:addTargetId(0, 11, 0); vo:start()");
    EXPECT_GE(runToEnd(vo), 0);
    EXPECT_EQ(calls(), "att:11:0:0:0,pt:0:0:true,done");
    EXPECT_TRUE(EffectManager::getInstance()->collectDataList().empty());
    // With a type 1 target the chain flies and its time is noted.
    vo = attack(8);
    lua("vo:addTargetId(0, 11, 1); vo:start()");
    // The first zero tick passes the release step and the second launches the chain, as with the
    // move above.
    vo->playSkillFrameScript(0);
    vo->playSkillFrameScript(0);
    // With one target the chain has a single hop: 6 frames of flight and 3 frames after it make
    // 0.3 s. The value is read before the attack ends, because a record is cleared for its next
    // use.
    EXPECT_NEAR(vo->_effContactTime, 0.3f, 1e-5);
    EXPECT_EQ(EffectManager::getInstance()->collectDataList().size(), 1u);
    EXPECT_GE(runToEnd(vo), 0);
}

// ---------------------------------------------------------------------------------------
// From Lua

TEST_F(AttackTest, EveryMemberWorksFromLua) {
    fighter(10, 1, 0, 0);
    fighter(11, 2, 300, 0);
    // Each speed check first writes 2.5, so that a 1 read back cannot be left over from the round
    // before. A value of -1e39 is beyond float's range, becomes -inf and so counts as not above 0.
    // Refused values raise an error and leave the old 2 in place. The message is searched as plain
    // text because it contains characters that are special in Lua patterns. The release side and
    // camp are read from attacker 10 until the script sets its own.
    lua(R"(
      local a, b, c = AttackVO(), AttackVO(1001), AttackVO(1001, 5)
      assert(a.sceneId == 0 and b.sceneId == 1001 and c.fightId == 5)
      AttackVO.playerMoveToTargetTime = 0.5
      assert(AttackVO.playerMoveToTargetTime == 0.5 and AttackVO.effectMoveToTargetTime > 0.39)
      local v = AttackVO.geAttackVo()
      v.sceneId = 1001; v.skillId = 2; v.attackerId = 10
      v:addTargetId(11); v:addTargetId(12, 0); v:addTargetId(1, 13, 1)
      assert(v.targetCount == 3 and v:checkIsTarget(12) and v:checkIsTarget(1, 13) and not v:checkIsTarget(0, 13))
      assert(v.attackPlayer ~= nil and v.targetPlayer ~= nil)
      assert(v.releaseFormationType == 1 and v.releaseCampPosId == 1)
      -- Not above 0 is 1, -inf (or a number past float's range) too; inf and nan are refused.
      for _, k in ipairs({ "speed", "speedRate" }) do
        for _, c in ipairs({ { 2, 2 }, { 0, 1 }, { -3, 1 }, { -1/0, 1 }, { -1e39, 1 } }) do
          v[k] = 2.5; v[k] = c[1]
          assert(v[k] == c[2], k .. " = " .. tostring(c[1]) .. " reads " .. tostring(v[k]))
        end
        v[k] = 2
        for _, c in ipairs({ { 1/0, "inf" }, { 0/0, "nan" } }) do
          local ok, e = pcall(function() v[k] = c[1] end)
          local want = "bad argument #2 to '" .. k .. "' (finite number or -inf expected, got " .. c[2] .. ')'
          assert(not ok and e:find(want, 1, true), tostring(e))
          assert(v[k] == 2, k .. " kept")
        end
      end
      v.speedRate = 2
      v.noAttackerUnit = true; assert(v.noAttackerUnit)
      v.noAttackerUnit = false
      v.bShowScreen = true; assert(v.bShowScreen)
      v.releaseFormationType = 2; v.releaseCampPosId = 3
      v:resetTargets(); assert(v.targetCount == 0)
      v:addTargetId(0, 11, 1)
      v:addLuaCallBack(fight, fight.attacked, fight.complete, fight.point)
      v:start()
      assert(v:showShutterHurtEff(10, 11, 0, 0) == true)
      v:dispose()
      v:clean()
      AttackVO.returnVo(v)
    )");
    // The attack was started but disposed of before its first tick, and neither that nor the
    // cleaning and return that follow may report anything to the script.
    EXPECT_EQ(calls(), "");
    // The move time belongs to the class and not to a record, so the value set in Lua is the one
    // C++ reads, and cleaning or returning a record does not reset it.
    EXPECT_EQ(AttackVO::playerMoveToTargetTime(), 0.5f);
}

}  // namespace
