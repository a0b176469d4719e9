// The effect scheduler, its play records and the played effects on a shown scene with the
// loopback CDN: queueing (counts, countdowns, chains, the request cap), the fixed step
// (start order, speed rates, retiring), placements from actors and camp layouts, native
// effects (life, mirrored assets, speed, flights, failures, hidden actors, the pool),
// script-controlled effects and every scheduler member from Lua.
#include <algorithm>

#include "actors/ActorFixture.h"
#include "actors/AnData.h"
#include "actors/AnimalPlayer.h"
#include "battle/BaseEffect.h"
#include "battle/EffectData.h"
#include "battle/EffectManager.h"
#include "battle/FightPlayManager.h"
#include "battle/LuaEffect.h"
#include "battle/SkillEffect.h"
#include "core/ContainerUtil.h"
#include "engine/Animator.h"
#include "engine/Animation.h"
#include "engine/ParticleSystem.h"
#include "luabind/LuaError.h"
#include "luabind/LuaValueRef.h"
#include "luabind/Stack.h"
#include "platform/DeviceQuality.h"
#include "script/LuaManager.h"
#include "support/HostScript.h"

namespace {

using engine::Vector3;

/// A fighter's record with an optional model.
class FighterRecord : public AnData {
public:
    // srcCid() and modelSrc() return these fields, so a test picks the model through plain data.
    // fighter() fills src only when a model is wanted and leaves model at its default.
    std::string src, model = "Hero1";
    std::string srcCid() override { return src; }
    std::string modelSrc() override { return model; }
};

// Times in frames at 30 per second: 3 = 0.1 s, 6 = 0.2 s, 12 = 0.4 s, 45 = 1.5 s.
constexpr const char* kRows = R"lua(
package.preload["tb_effect"] = function() return {
  still = { floder = "effect", path = "fx", time = 45 },
  stay = { floder = "effect", path = "fx", time = 0 },
  many = { floder = "effect", path = "fx", num = 3, interval = 3, delayTime = 6 },
  none = { floder = "effect", path = "fx", num = 0 },
  chain = { floder = "effect", path = "fx", num = 2, interval = 3, delayTime = 6, moveTime = 6,
            seriesMoveOverTime = 3, startType = 11, endType = 11 },
  chainAll = { floder = "effect", path = "fx", num = 2, interval = 3, delayTime = 6, moveTime = 6,
               seriesMoveOverTime = 3, startType = 12, endType = 12 },
  huge = { floder = "effect", path = "fx", num = 400, startType = 11, endType = 11 },
  offset = { floder = "effect", path = "fx", startType = 1, startOffset = { 100, 50, 200 } },
  hung = { floder = "effect", path = "fx", hang = 1, hangPath = "Bip/head", startType = 1, time = 30 },
  hungRoot = { floder = "effect", path = "fx", hang = 2, startType = 1 },
  line8 = { floder = "effect", path = "fx", startType = 8 },
  line9 = { floder = "effect", path = "fx", startType = 9 },
  mirror = { floder = "effect", path = "x", mirrorType = 1, time = 30 },
  turn = { floder = "effect", path = "fx", mirrorType = 3, effRot = { 0, 10, 0 } },
  stretchBack = { floder = "effect", path = "fx", moveType = 1, mirrorType = 2, startType = 1, endType = 2 },
  fly = { floder = "effect", path = "fx", moveType = 1, moveTime = 12, delayMoveTime = 6, startType = 1,
          endType = 2 },
  flyDefault = { floder = "effect", path = "fx", moveType = 1, moveTime = 0, startType = 1, endType = 2 },
  through = { floder = "effect", path = "fx", moveType = 1, moveTime = 3, startType = 10, endType = 10,
              seriesMoveOverTime = 6 },
  script = { floder = "effect", path = "fx", inLua = 1, time = 30 },
  broken = { floder = "effect", path = "broken" },
  outside = { floder = "../..", path = "secret" },
  hide = { floder = "effect", path = "fx", roleHide = 1, hang = 2, time = 30 },
} end
package.preload["tb_fight_camppos"] = function() return {
  [1] = { attackPosxArr = { 10, 20, 30 }, attackPoszArr = { 1, 2, 3 },
          defendPosxArr = { 100, 200, 300 }, defendPoszArr = { 10, 20, 30 } },
} end
)lua";

// SetUp installs the rows and bundles, the helpers build fighters and records, and a test then
// moves effect time by hand with fx->step(seconds). Two units meet here: row times are frames at
// 30 per second, and fighter points are hundredths of a scene unit, so a fighter at x = 400 shows
// up as x = 4 on a placed model.
class EffectsTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        // The rows must be in package.preload before anything requires them: require runs the
        // preload function once and then serves its result from package.loaded.
        lua(kRows);
        // The prefab carries an Animator and one child, spark. The play speed test reads the
        // Animator and puts a particle system and an Animation of its own on the child.
        putBundle("/effect/fx.ab", "fx", R"({"name":"fx","kind":"Prefab","properties":{"animator":{},
          "children":[{"name":"spark"}]}})");
        // Two assets share one bundle, so a mirrored row has to choose between them by name.
        putBundle("/effect/x.ab", "x", R"({"name":"x_a","kind":"Prefab","properties":{}},
          {"name":"x_b","kind":"Prefab","properties":{}})");
        // Plain text at a bundle's address: the file is there, so the failure has to come from
        // reading it.
        cdn.put("/effect/broken.ab", "not a bundle");
        openLoaded(1001);
        fx = EffectManager::getInstance();
    }
    void TearDown() override {
        // The pointer is borrowed from the scheduler's singleton, so it is dropped before the base
        // class takes the world down.
        fx = nullptr;
        ActorFixture::TearDown();
    }

    /// A registered fighter of scene 1001 standing at (x, 0, z), with a model when `withModel`.
    std::shared_ptr<AnimalPlayer> fighter(int64_t id, int32_t side, float x, float z, bool withModel = false) {
        auto r = std::make_shared<FighterRecord>();
        r->roleId = id;
        r->setFormationType(side);
        r->setCampPosId(1);
        r->setHp(100);
        r->px = x;
        r->pz = z;
        // Leaving src unset is how a test gets a fighter without a model, which an effect cannot
        // be hung on.
        if (withModel) r->src = "hero1";
        auto p = ThingPlayer::create<AnimalPlayer>();
        p->setData(r);
        ThingUtil::instance()->add(1001, 0, p);
        p->setPosPoint(x, 0, z, false);
        // The origin point is written by hand to match the standing point, so a placement gives
        // the same result whichever of the two it reads.
        r->_orginPos = {x, 0, z};
        if (withModel) {
            // EXPECT instead of ASSERT, because ASSERT returns without a value and this function
            // has to return the fighter. A model that does not load fails the test but still hands
            // the fighter back.
            EXPECT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
        }
        return p;
    }
    /// A record of scene 1001 for the row, due at once.
    std::shared_ptr<EffectData> record(const std::string& effId, int64_t self = 0, int64_t target = 0) {
        // The record comes with its defaults: countdown 0, life -1 and no rate of its own. A test
        // changes just the fields it is about before queueing it.
        auto d = fx->createEffectData();
        d->sceneId = 1001;
        d->effectId = effId;
        d->selfRoleId = self;
        d->targetRoleId = target;
        return d;
    }
    /// Queues the record, starts it and returns its effect.
    std::shared_ptr<BaseEffect> start(const std::shared_ptr<EffectData>& d) {
        // A step of 0 lets no time pass, yet it starts what is due and retires what ended earlier.
        // back() belongs to this record as long as no other queued play is due in the same step.
        fx->playActionEffect(d);
        fx->step(0);
        return fx->showingList().empty() ? nullptr : fx->showingList().back();
    }
    bool shown(const std::shared_ptr<BaseEffect>& e) {
        // An ended play also counts, so a failure does not run the wait to its limit. A true
        // result is therefore no proof of a model, which is why tests check avatar() again before
        // they use it.
        return tickUntil([&] { return e->bEndPlay || engine::alive(e->avatar()); });
    }
    // Drops the plays of scene 1001 whose fight id is 0, both queued and showing. A record of
    // another fight would stay in the queue.
    void clearQueue() { fx->checkDisposeEffect(1001, 0); }

    EffectManager* fx = nullptr;
};

// ---------------------------------------------------------------------------------------
// Queueing

TEST_F(EffectsTest, ARequestQueuesItsPlaysWithTheirCountdownsSourcesAndLives) {
    // times, roles, lives are parallel lists in queue order. For link i and copy k of a chain the
    // countdown is delay + i * segment + k * interval. With the row chain that is 0.2 + 0.3 * i +
    // 0.1 * k, so the second copy of the second link is due at 0.6 s. The segment of 0.3 s is
    // moveTime (0.2 s) plus seriesMoveOverTime (0.1 s).
    struct Case {
        const char* effId;
        std::vector<int64_t> targets;
        // Tells an empty list from no list. The chain case with an empty list expects no plays at
        // all, not one play without a target.
        bool withList;
        std::vector<float> times;
        std::vector<std::pair<int64_t, int64_t>> roles;  // source, target
        // -1 leaves the life to the row. For chainAll the life shrinks as the start moves back:
        // 0.2 + 0.9, 0.5 + 0.6 and 0.8 + 0.3 all come to 1.1 s.
        std::vector<float> lives;
    } cases[] = {
        {"none", {}, false, {0}, {{10, 10}}, {-1}},
        {"many", {}, false, {0.2f, 0.3f, 0.4f}, {{10, 10}, {10, 10}, {10, 10}}, {-1, -1, -1}},
        // Contact-two over 3 targets: segment time 0.3 s; a target 0 plays on its source.
        {"chain",
         {11, 0, 13},
         true,
         {0.2f, 0.3f, 0.5f, 0.6f, 0.8f, 0.9f},
         {{10, 11}, {10, 11}, {11, 11}, {11, 11}, {0, 13}, {0, 13}},
         {-1, -1, -1, -1, -1, -1}},
        // Contact-all: the links live 3, 2 and 1 segment times, so they end together.
        {"chainAll",
         {11, 12, 13},
         true,
         {0.2f, 0.3f, 0.5f, 0.6f, 0.8f, 0.9f},
         {{10, 11}, {10, 11}, {11, 12}, {11, 12}, {12, 13}, {12, 13}},
         {0.9f, 0.9f, 0.6f, 0.6f, 0.3f, 0.3f}},
        {"chain", {}, true, {}, {}, {}},
        {"nosuch", {}, false, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effId);
        // The cases share one scheduler, so plays left from the case before would be counted
        // again.
        clearQueue();
        auto list = c.withList ? std::make_shared<std::vector<int64_t>>(c.targets) : nullptr;
        // The leading 0 asks for the scene on show. Target 0 makes an unchained play use its
        // source as its target, hence the roles {10, 10} for the row many.
        fx->playActionEffect(0, 0, c.effId, 1, 2, 3, nullptr, 10, 0, -1, -1, -1, nullptr, 0, 4, 5, list, -1, -1);
        const auto& q = fx->collectDataList();
        // ASSERT stops here on a wrong count, because the loop below indexes the expected lists by
        // the size of the queue.
        ASSERT_EQ(q.size(), c.times.size());
        for (size_t i = 0; i < q.size(); ++i) {
            EXPECT_NEAR(q[i]->time, c.times[i], 1e-5) << i;
            EXPECT_EQ(q[i]->selfRoleId, c.roles[i].first) << i;
            EXPECT_EQ(q[i]->targetRoleId, c.roles[i].second) << i;
            EXPECT_NEAR(q[i]->effTime, c.lives[i], 1e-5) << i;
            EXPECT_EQ(q[i]->sceneId, 1001) << "the shown scene";
            EXPECT_EQ(q[i]->startFormationPos, 4);
            // Chained plays start from their source's point (0 without one), others from the request's.
            EXPECT_EQ(q[i]->posx, c.withList ? 0.0f : 1.0f);
            EXPECT_EQ(q[i]->targetsList != nullptr, !c.withList && list != nullptr);
        }
    }
    EXPECT_TRUE(errorLogged("no tb_effect id:nosuch"));
}

// Fighter 11 is as far away in x as in z, which makes the direction from fighter 10 exactly 45
// degrees. Two links of two copies give four plays, so index 2 is the first play of the second
// link. Its target 99 is not a registered fighter.
TEST_F(EffectsTest, AChainedPlayStartsAtItsSourceFacingItsTarget) {
    fighter(10, 1, 0, 0);
    fighter(11, 2, 300, 300);
    auto list = std::make_shared<std::vector<int64_t>>(std::vector<int64_t>{11, 99});
    fx->playActionEffect(0, 0, "chain", 0, 0, 0, nullptr, 10, 0, -1, -1, -1, nullptr, 0, 0, 0, list, -1, -1);
    const auto& q = fx->collectDataList();
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[0]->dir, 45.0f);
    EXPECT_EQ(q[2]->posx, 300.0f) << "the second link starts at fighter 11";
    EXPECT_EQ(q[2]->dir, 0.0f) << "a missing target leaves the direction at 0";
}

// The row asks for 400 copies, and three links would make 1200 plays. The request stops at 1000
// and logs it once the limit is hit.
TEST_F(EffectsTest, OneRequestQueuesAtMostAThousandPlays) {
    auto list = std::make_shared<std::vector<int64_t>>(std::vector<int64_t>{11, 12, 13});
    fx->playActionEffect(0, 0, "huge", 0, 0, 0, nullptr, 10, 0, -1, -1, -1, nullptr, 0, 0, 0, list, -1, -1);
    EXPECT_EQ(fx->collectDataList().size(), 1000u);
    EXPECT_TRUE(errorLogged("more than 1000 plays"));
}

// ---------------------------------------------------------------------------------------
// The fixed step

TEST_F(EffectsTest, PlaysDueInOneStepStartInReverseQueueOrder) {
    // Both countdowns are 0, so one step starts both. b was queued last and starts first, which
    // puts it at index 0 of the showing list. Plays due together cannot rely on their queue order.
    auto a = record("stay"), b = record("stay");
    fx->playActionEffect(a);
    fx->playActionEffect(b);
    fx->step(0);
    ASSERT_EQ(fx->showingList().size(), 2u);
    EXPECT_EQ(fx->showingList()[0]->data(), b);
    EXPECT_EQ(fx->showingList()[1]->data(), a);
}

// A step takes dt times the rate off a countdown. Rate 0 holds frozen at 0.5 s even through a step
// of 10 s, due has nothing left to count, and fast starts because 10 s outruns its countdown of 1
// s.
TEST_F(EffectsTest, CountdownsRunByTheirSpeedRate) {
    auto frozen = record("stay"), due = record("stay"), fast = record("stay");
    frozen->time = 0.5f;
    frozen->_speedRate = 0;
    due->_speedRate = 0;
    fast->selfRoleId = 10;
    fast->time = 1;
    for (auto& d : {frozen, due, fast}) fx->playActionEffect(d);
    fx->step(10);
    EXPECT_EQ(fx->showingList().size(), 2u) << "a countdown of 0 starts even at rate 0";
    ASSERT_EQ(fx->collectDataList().size(), 1u);
    EXPECT_EQ(fx->collectDataList()[0], frozen);
    // A new speed of the source reaches its queued plays from the next step on.
    auto slow = record("stay", 10);
    slow->time = 1;
    fx->playActionEffect(slow);
    // The fourth argument is the speed, the fifth the rate that the countdown uses: 1 - 0.2 * 4
    // leaves 0.2 s after the next step. frozen has no source 10 and is not addressed.
    fx->updateEffPlaySpeed(1001, 0, 10, 2, 4);
    EXPECT_EQ(slow->speed(), 2.0f);
    fx->step(0.2f);
    EXPECT_NEAR(slow->time, 0.2f, 1e-5);
}

// mine and other differ in their fight (0 and 5), mine and actorPlay in their source (0 and 7).
// Clearing by actor takes actorPlay, clearing fight 0 takes mine, and other has to survive both
// calls.
TEST_F(EffectsTest, RetiringAFightLeavesTheOtherFightsOfTheSceneAlone) {
    auto mine = record("stay"), other = record("stay"), actorPlay = record("stay", 7);
    mine->time = other->time = actorPlay->time = 5;
    other->fightId = 5;
    for (auto& d : {mine, other, actorPlay}) fx->playActionEffect(d);
    fx->checkDisposeEffectByRId(1001, 0, 7);
    EXPECT_EQ(fx->collectDataList().size(), 2u);
    fx->checkDisposeEffect(1001, 0);
    ASSERT_EQ(fx->collectDataList().size(), 1u);
    EXPECT_EQ(fx->collectDataList()[0], other);
    // The test still holds the record, so it can see the fields wiped. Code that keeps a pointer
    // to a dropped play finds it blank, or later filled for another play.
    EXPECT_EQ(mine->effectId, "") << "dropped plays are cleaned into the pool";
}

// All twelve records are made before the first one goes back, because createEffectData would
// otherwise hand a returned one out again. The pool takes them in order up to eleven, so made[11]
// is let go and made[10] is the last one kept.
TEST_F(EffectsTest, ThePoolKeepsElevenCleanRecordsAndIgnoresOneGivenTwice) {
    std::vector<std::shared_ptr<EffectData>> made;
    for (int i = 0; i < 12; ++i) made.push_back(record("still", 3, 4));
    for (auto& d : made) fx->returnEffectData(d);
    EXPECT_EQ(fx->idleDataList().size(), 11u);
    // A record listed twice could later be handed to two plays at once. Null is accepted and
    // ignored.
    fx->returnEffectData(made[0]);
    fx->returnEffectData(nullptr);
    EXPECT_EQ(fx->idleDataList().size(), 11u);
    auto d = fx->createEffectData();
    // The pool hands out from its end. The record had source 3 and target 4 when it was given
    // back, so the defaults below show that it was cleaned.
    EXPECT_EQ(d, made[10]);
    EXPECT_EQ(d->effTime, -1.0f);
    EXPECT_EQ(d->selfRoleId, 0);
    EXPECT_EQ(d->_formationType, -1);
}

// ---------------------------------------------------------------------------------------
// Placements

TEST_F(EffectsTest, AnOffsetStartMirrorsWithTheSourcesSide) {
    // The fighter stands at scene point (10, 0, 5) and the row's offset is (1, 0.5, 2). Side 1
    // subtracts x and z, giving 10 - 1 = 9 and 5 - 2 = 3; side 2 adds them, giving 11 and 7. The
    // height is added for both sides.
    struct Case {
        int32_t side;
        Vector3 expected;
    } cases[] = {{1, {9, 0.5f, 3}}, {2, {11, 0.5f, 7}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        // An id per side, 21 and 22, keeps the lookup of the second case from finding the fighter
        // of the first.
        fighter(20 + c.side, c.side, 1000, 500);
        auto d = record("offset", 20 + c.side);
        const Vector3 p = d->orginPos();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4);
    }
}

TEST_F(EffectsTest, LineKindsTakeTheMiddleOfTheTargetsLineWithKindEightCappedAtTwo) {
    auto* lines = FightPlayManager::instance();
    // The arguments are a place, its HLine and its VLine. Places 1, 2 and 3 get an HLine each, so
    // the middle of a line is its single place.
    lines->setFightCampPos(1, 1, 1);
    lines->setFightCampPos(2, 2, 1);
    lines->setFightCampPos(3, 3, 1);
    fighter(10, 1, 0, 0);
    fighter(11, 2, 0, 0);
    struct Case {
        const char* effId;
        Vector3 expected;
    } cases[] = {{"line8", {2, 0, 0.2f}}, {"line9", {3, 0, 0.3f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effId);
        auto d = record(c.effId, 10, 11);
        d->startFormationPos = 3;
        const Vector3 p = d->orginPos();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4);
    }
}

TEST_F(EffectsTest, RotationsAndScalesFollowTheMirrorKinds) {
    auto turned = record("turn");
    turned->dir = 30;
    EXPECT_NEAR(turned->effRotVec().y, 70, 1e-3) << "90 - dir, plus the row's 10";
    fighter(10, 2, 0, 0);
    fighter(11, 1, 500, 0);
    auto back = record("stretchBack", 10, 11);
    // The source is on side 2 here, and mirrorType 2 turns that into a negative z scale. The other
    // two axes stay as they are.
    EXPECT_EQ(back->effScaVec(), (Vector3{1, 1, -1}));
    // This flight has a single target, so index 0 is already its end. With a list of three, index
    // 2 still names the last target and the end comes at 3, the size of the list.
    EXPECT_TRUE(back->checkIsEnd(0));
    auto through = record("through", 10);
    through->targetsList = std::make_shared<std::vector<int64_t>>(std::vector<int64_t>{11, 12, 13});
    EXPECT_FALSE(through->checkIsEnd(2));
    EXPECT_TRUE(through->checkIsEnd(3));
}

// A hung effect is placed in the space of its bone, so its origin is zero although the fighter
// stands at x = 200. The expected parent, head, is the last part of the row's hangPath.
TEST_F(EffectsTest, AnEffectHungOnTheModelSitsAtTheBoneAndEndsWithTheModel) {
    auto src = fighter(10, 1, 200, 0, true);
    auto d = record("hung", 10);
    EXPECT_EQ(d->orginPos(), (Vector3{0, 0, 0}));
    auto e = start(d);
    ASSERT_TRUE(shown(e));
    ASSERT_TRUE(e->avatar());
    EXPECT_EQ(e->avatar()->parent()->name(), "head");
    // The actor releasing its model retires the effects hung on it.
    fx->checkDisposeEffectByRId(1001, 0, 10);
    // The effect has to leave at once and not wait for its row life of 1 s, because the bone it
    // hangs on goes away with the model.
    EXPECT_TRUE(fx->showingList().empty());
    EXPECT_EQ(SkillEffect::idleList().size(), 1u);
}

// ---------------------------------------------------------------------------------------
// Native effects

TEST_F(EffectsTest, AnEffectLivesItsRowTimeAndIsRetiredTheStepAfter) {
    // The row's 45 frames are 1.5 s. The step that reaches this life sets bEndPlay, and the step
    // after it takes the effect off the showing list. Code that walks the list can therefore meet
    // an ended effect.
    auto e = start(record("still"));
    ASSERT_TRUE(shown(e));
    ASSERT_TRUE(e->avatar());
    EXPECT_EQ(e->avatar()->name(), "fx");
    fx->step(1.0f);
    EXPECT_FALSE(e->bEndPlay);
    fx->step(0.5f);
    EXPECT_TRUE(e->bEndPlay);
    fx->step(0);
    EXPECT_TRUE(fx->showingList().empty());
    EXPECT_EQ(SkillEffect::idleList().size(), 1u);
    // An idle effect lets go of its record. The object itself is still valid here because the test
    // holds it.
    EXPECT_FALSE(e->data());
    // The pooled effect plays the next record.
    auto again = start(record("still"));
    // It is the same object, so anyone who keeps a pointer past the retiring ends up watching
    // another play.
    EXPECT_EQ(again, e);
    EXPECT_TRUE(SkillEffect::idleList().empty());
}

TEST_F(EffectsTest, AGivenLifeWinsAndARowTimeOfZeroStaysUntilItsSceneIsCleared) {
    auto given = record("stay");
    // A life given on the record overrides the row's time, here a 0 that by itself means no end.
    given->effTime = 1.5f;
    auto e = start(given);
    auto forever = start(record("stay"));
    ASSERT_TRUE(shown(e));
    ASSERT_TRUE(shown(forever));
    // Steps of 1.49 s and then 0.02 s go around the end at 1.5 s, so the check does not depend on
    // float rounding.
    fx->step(1.49f);
    EXPECT_FALSE(e->bEndPlay);
    fx->step(0.02f);
    EXPECT_TRUE(e->bEndPlay);
    // This step also retires e, which ended in the step before, so one effect is left on the list.
    fx->step(100);
    EXPECT_EQ(fx->showingList().size(), 1u);
    EXPECT_FALSE(forever->bEndPlay);
    fx->checkDisposeEffect(1001, 0);
    EXPECT_TRUE(fx->showingList().empty());
}

TEST_F(EffectsTest, APlayOfSpeedOneKeepsRateOneWhateverItsRecordsRate) {
    auto d = record("still");
    d->_speed = 1;
    d->_speedRate = 3;
    auto e = start(d);
    ASSERT_TRUE(shown(e));
    EXPECT_EQ(e->_spdRate, 1.0f);
    fx->step(1.0f);
    EXPECT_FALSE(e->bEndPlay) << "1.5 s of life at rate 1";
    auto fast = record("still");
    fast->_speed = 2;
    fast->_speedRate = 3;
    auto f = start(fast);
    ASSERT_TRUE(shown(f));
    // With speed 2 the rate applies: 0.5 s * 3 = 1.5 s, exactly the life of the row.
    fx->step(0.5f);
    EXPECT_TRUE(f->bEndPlay);
}

TEST_F(EffectsTest, AMirroredRowLoadsTheAssetOfItsSide) {
    struct Case {
        int32_t side;
        const char* asset;
    } cases[] = {{2, "x_b"}, {1, "x_a"}};
    // The row's path is x, and the side chooses between x_b for side 2 and x_a for side 1. The
    // effect of the first pass is still showing in the second, and start() returns the newer one.
    for (const auto& c : cases) {
        auto d = record("mirror");
        d->_formationType = c.side;
        auto e = start(d);
        ASSERT_TRUE(shown(e));
        EXPECT_EQ(e->modelName, c.asset);
        ASSERT_TRUE(e->avatar());
        EXPECT_EQ(e->avatar()->name(), c.asset);
    }
}

TEST_F(EffectsTest, PlaySpeedDrivesAnimatorsAndParticlesShortensTheLifeAndIsUndoneOnRelease) {
    auto e = start(record("still"));
    ASSERT_TRUE(shown(e));
    auto avatar = e->avatar();
    ASSERT_TRUE(avatar);
    auto animator = avatar->getComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    // The device setting is an upper limit: it brings 1000 particles down to 50 and does not raise
    // 5.
    DeviceQuality::instance()->setParticlesMaxNum(50);
    // These components are added after the model has arrived, so setPlaySpeed has to find them
    // when it is called, on the child as well as on the root.
    auto big = avatar->children().front()->addComponent<engine::ParticleSystem>();
    big->maxParticles = 1000;
    auto small = avatar->addComponent<engine::ParticleSystem>();
    small->maxParticles = 5;
    auto legacy = avatar->children().front()->addComponent<engine::Animation>();
    legacy->clips = {"idle"};
    // The first argument is the playback speed of the components, the second the rate at which the
    // life runs out.
    e->setPlaySpeed(2, 1.5f);
    EXPECT_EQ(animator->speed, 2.0f);
    EXPECT_EQ(legacy->speed("idle"), 2.0f);
    EXPECT_EQ(big->simulationSpeed, 2.0f);
    EXPECT_EQ(big->maxParticles, 50);
    EXPECT_EQ(small->maxParticles, 5) << "a lower cap stays";
    fx->step(0.9f);  // 1.35 s of life
    EXPECT_FALSE(e->bEndPlay);
    // 0.11 * 1.5 adds 0.165 s and brings the life to 1.515 s, past the row's 1.5 s.
    fx->step(0.11f);
    EXPECT_TRUE(e->bEndPlay);
    // Retiring the effect puts the component speeds back to 1, so this play leaves no speed behind
    // on the model.
    fx->step(0);
    EXPECT_EQ(animator->speed, 1.0f);
    EXPECT_EQ(big->simulationSpeed, 1.0f);
    EXPECT_EQ(legacy->speed("idle"), 1.0f);
}

// The path runs from x = 0 to x = 4 in 12 frames, 0.4 s, after a delay of 6 frames, 0.2 s. Of a
// first step of 0.3 s, the 0.1 s beyond the delay is a quarter of the flight, which gives x = 1. A
// long step therefore does not make the flight arrive late.
TEST_F(EffectsTest, AFlightWaitsItsDelayAndFliesTheOvershootInTheSameStep) {
    fighter(10, 1, 0, 0);
    fighter(11, 2, 400, 0);
    // The cast gives access to flying(), and it also checks that a row without inLua makes a
    // SkillEffect.
    auto e = std::dynamic_pointer_cast<SkillEffect>(start(record("fly", 10, 11)));
    ASSERT_TRUE(e);
    ASSERT_TRUE(shown(e));
    ASSERT_TRUE(e->avatar());
    EXPECT_EQ(e->avatar()->transform().localPosition(), (Vector3{0, 0, 0}));
    fx->step(0.3f);  // 0.2 s delay, then 0.1 s of 0.4 s flown
    EXPECT_NEAR(e->avatar()->transform().localPosition().x, 1, 1e-4);
    EXPECT_TRUE(e->flying());
    fx->step(0.29f);
    EXPECT_TRUE(e->flying());
    fx->step(0.02f);
    EXPECT_FALSE(e->flying()) << "arrives 0.6 s after the start";
    // The clock stands at 0.61 s, past the arrival, yet the position is exactly the end point: the
    // flight stops there and does not run on.
    EXPECT_EQ(e->avatar()->transform().localPosition(), (Vector3{4, 0, 0}));
}

// A moveTime of 0 becomes 0.4 s, not an instant arrival. The flight clock starts with the play and
// does not wait for the model, so by 0.41 s the flight is over and a model that arrives then has
// to be put at x = 4, not at the start.
TEST_F(EffectsTest, AFlightWithoutARowTimeTakesFourTenths) {
    fighter(10, 1, 0, 0);
    fighter(11, 2, 400, 0);
    auto e = std::dynamic_pointer_cast<SkillEffect>(start(record("flyDefault", 10, 11)));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->moveTime, 0.4f);
    fx->step(0.39f);  // flies while the model still loads
    EXPECT_TRUE(e->flying());
    fx->step(0.02f);
    EXPECT_FALSE(e->flying());
    ASSERT_TRUE(shown(e));
    EXPECT_EQ(e->avatar()->transform().localPosition(), (Vector3{4, 0, 0})) << "placed at the end";
}

// Three frames per leg make 0.1 s, so the three steps end at x = 1, 2 and 3, in the order of the
// list. The effect counts as flying until the last leg lands, also at the moment it reaches a
// target in between.
TEST_F(EffectsTest, AThroughAllFlightVisitsEveryTargetThenLingers) {
    fighter(10, 1, 0, 0);
    fighter(11, 2, 100, 0);
    fighter(12, 2, 200, 0);
    fighter(13, 2, 300, 0);
    auto d = record("through", 10);
    d->targetsList = std::make_shared<std::vector<int64_t>>(std::vector<int64_t>{11, 12, 13});
    auto e = std::dynamic_pointer_cast<SkillEffect>(start(d));
    ASSERT_TRUE(e);
    ASSERT_TRUE(shown(e));
    for (float x : {1.0f, 2.0f}) {
        fx->step(0.1f);
        EXPECT_NEAR(e->avatar()->transform().localPosition().x, x, 1e-4);
        EXPECT_TRUE(e->flying());
    }
    fx->step(0.1f);
    EXPECT_FALSE(e->flying());
    EXPECT_NEAR(e->avatar()->transform().localPosition().x, 3, 1e-4);
    // The 0.2 s are the row's seriesMoveOverTime of 6 frames, counted from the landing. The row
    // gives no time of its own, so this is what ends the effect.
    EXPECT_NEAR(e->endTime, 0.2f, 1e-5);
    fx->step(0.19f);
    EXPECT_FALSE(e->bEndPlay);
    fx->step(0.02f);
    EXPECT_TRUE(e->bEndPlay);
}

// The four plays fail for different reasons but must finish alike: ended, no avatar, no load
// pending, and off the list one step later.
TEST_F(EffectsTest, PlaysThatCannotShowEndAndAreRetiredOnTheNextStep) {
    fighter(10, 1, 0, 0);  // no model
    auto hidden = record("still");
    // Scene 1003 is not the one SetUp opened.
    hidden->sceneId = 1003;
    struct Case {
        const char* what;
        std::shared_ptr<EffectData> d;
        const char* logged;
    } cases[] = {
        {"hung on an actor without a model", record("hungRoot", 10), nullptr},
        {"scene not shown", hidden, nullptr},
        {"bundle outside the resource roots", record("outside"), "refused effect bundle path"},
        {"damaged bundle", record("broken"), "broken.ab"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = start(c.d);
        ASSERT_TRUE(e);
        // Some plays can fail while they start, others only once their bundle has been read, so
        // the test waits for the end and does not expect it at once.
        ASSERT_TRUE(tickUntil([&] { return e->bEndPlay; }));
        EXPECT_FALSE(e->avatar());
        EXPECT_FALSE(e->loading());
        if (c.logged) {
            EXPECT_TRUE(errorLogged(c.logged));
        }
        // This also empties the list for the next case, so that start() cannot return an older
        // effect.
        fx->step(0);
        EXPECT_TRUE(fx->showingList().empty());
    }
}

// What gets switched off is the actor's own model object. The row's 30 frames end the effect in
// the step of 1.0 s, and once the next step has retired it the actor has to be active again, or it
// would stay invisible after the effect is gone.
TEST_F(EffectsTest, TheRowsActorsHideWhileTheEffectShows) {
    auto src = fighter(10, 1, 0, 0, true);
    auto e = start(record("hide", 10));
    ASSERT_TRUE(shown(e));
    EXPECT_FALSE(src->_avatar->activeSelf());
    fx->step(1.0f);
    fx->step(0);
    EXPECT_TRUE(fx->showingList().empty());
    EXPECT_TRUE(src->_avatar->activeSelf());
}

// Seven effects go back in one call; five stay idle and the other two are let go.
TEST_F(EffectsTest, TheNativePoolKeepsFiveIdleEffects) {
    std::vector<std::shared_ptr<BaseEffect>> made;
    for (int i = 0; i < 7; ++i) made.push_back(start(record("stay")));
    fx->checkDisposeEffect(1001, 0);
    EXPECT_EQ(SkillEffect::idleList().size(), 5u);
    SkillEffect::returnEff(SkillEffect::idleList().front());
    EXPECT_EQ(SkillEffect::idleList().size(), 5u) << "given back twice";
}

// ---------------------------------------------------------------------------------------
// Script-controlled effects

TEST_F(EffectsTest, AScriptEffectGetsItsTableBeforeItIsPlacedEvenFromTheCache) {
    // The tables made here log the calls they get. setEffectData checks that it receives its own
    // table as self, and initEffectPos that the record came first. scriptCalls returns the log and
    // empties it, so each check sees just the calls since the one before.
    lua(R"(
      scriptLog = {}
      Lua_EffectMananger = { createEffect = function(rec)
        local t = {}
        local function log(s) scriptLog[#scriptLog + 1] = s end
        t.setEffectData = function(self, r) assert(self == t); t.rec = r; log("data:" .. r.effectId .. ":" .. r.selfRoleId) end
        t.setAvatar = function(self, a) log("avatar:" .. a.name) end
        t.initEffectPos = function(self) assert(t.rec ~= nil); log("pos") end
        t.onEnterFrame = function(self, dt) log("frame") end
        t.disposeObject = function(self) log("dispose") end
        return t
      end }
      function scriptCalls() local s = table.concat(scriptLog, ","); scriptLog = {}; return s end
    )");
    auto first = start(record("script", 4));
    ASSERT_TRUE(std::dynamic_pointer_cast<LuaEffect>(first));
    ASSERT_TRUE(shown(first));
    EXPECT_EQ(luaValue<std::string>("scriptCalls()"), "data:script:4,avatar:fx,pos");
    // The bundle is held now: the second model may arrive while the play starts.
    auto second = start(record("script", 5));  // the first effect's step runs first
    ASSERT_TRUE(shown(second));
    EXPECT_EQ(luaValue<std::string>("scriptCalls()"), "frame,data:script:5,avatar:fx,pos");
    fx->step(0.5f);
    EXPECT_EQ(luaValue<std::string>("scriptCalls()"), "frame,frame");
    // The row lives 30 frames, 1 s. This step reaches it for both effects and still runs their
    // onEnterFrame; the step of 0 then disposes of them without another frame call.
    fx->step(0.5f);
    fx->step(0);
    EXPECT_TRUE(fx->showingList().empty());
    EXPECT_EQ(luaValue<std::string>("scriptCalls()"), "frame,frame,dispose,dispose");
}

TEST_F(EffectsTest, AScriptEffectWithoutItsFactoryEndsAndIsRetired) {
    // Without the global table there is nothing to build the effect from, so the play ends inside
    // start() and no load is left pending.
    lua("Lua_EffectMananger = nil");
    auto e = start(record("script"));
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->bEndPlay);
    EXPECT_FALSE(e->loading());
    EXPECT_TRUE(errorLogged("no script table for effect script"));
    fx->step(0);
    EXPECT_TRUE(fx->showingList().empty());
    // Here the table exists but has no createEffect. The play has to be retired in the same way.
    lua("Lua_EffectMananger = {}");
    start(record("script"));
    fx->step(0);
    EXPECT_TRUE(fx->showingList().empty());
}

// ---------------------------------------------------------------------------------------
// From Lua

TEST_F(EffectsTest, EveryRequestFormFromLuaQueuesWhatItPasses) {
    lua(R"(
      em = EffectManager.getInstance()
      thing = ContainerUtil.getContainer("Thing", true)
    )");
    // Both sides fetch the container by name, so comparing _parent with it shows whether the one
    // passed from Lua arrived.
    auto thing = ContainerUtil::getContainer("Thing", true);
    // Each row pairs one form of the call with the fields it must fill. For spd, speed, rate, side
    // and camp, -1 means not passed; for dir and the two places it is 0. A missing or zero target
    // is replaced by the source, hence 10 and 10.
    struct Case {
        const char* call;
        Vector3 pos;
        int64_t self, target;
        // spd, speed and rate are three separate values. The longest form passes 7.5, 1.5 and 2,
        // and they have to land in that order.
        float spd, speed, rate, dir;
        int32_t startPos, endPos, side, camp;
        bool parent;
        // The row none is not a chain, so a list travels along with its single play and makes no
        // links. Its num of 0 still queues one play.
        size_t targets;
    } cases[] = {
        {R"(em:playActionEffect(0, 0, "none", 1, 2, 3, 10, 1.5, 2, {11, 12}))", {1, 2, 3}, 10, 10, -1, 1.5f, 2, 0,
         0, 0, -1, -1, false, 2},
        {R"(em:playActionEffect(0, 0, "none", 1, 2, 3, 10, 1.5, 2, nil))", {1, 2, 3}, 10, 10, -1, 1.5f, 2, 0, 0, 0,
         -1, -1, false, 0},
        {R"(em:playActionEffect(0, 0, "none", 1, 2, 3, 10, 1.5, 2, {11}, 1, 7))", {1, 2, 3}, 10, 10, -1, 1.5f, 2, 0,
         0, 0, 1, 7, false, 1},
        {R"(em:playActionEffect(0, 0, "none", 10, 11))", {0, 0, 0}, 10, 11, -1, -1, -1, 0, 0, 0, -1, -1, false, 0},
        {R"(em:playActionEffect(0, 0, "none", 1, 2, 3, 10, 11, nil, 4, 5))", {1, 2, 3}, 10, 11, -1, -1, -1, 0, 4, 5,
         -1, -1, false, 0},
        {R"(em:playActionEffect(0, 0, "none", 1, 2, 3, 10, 11, nil, 4, 5, 2, 8))", {1, 2, 3}, 10, 11, -1, -1, -1, 0,
         4, 5, 2, 8, false, 0},
        {R"(em:playActionEffect(0, 0, "none", 1, 2, 3, nil, 10, 11, 7.5, nil))", {1, 2, 3}, 10, 11, 7.5f, -1, -1, 0,
         0, 0, -1, -1, false, 0},
        {R"(em:playActionEffect(0, 0, "none", 1, 2, 3, thing, 10, 11, 7.5, nil, 30, 4, 5))", {1, 2, 3}, 10, 11, 7.5f,
         -1, -1, 30, 4, 5, -1, -1, true, 0},
        {R"(em:playActionEffect(0, 0, "none", 1, 2, 3, thing, 10, 0, 7.5, 1.5, 2, nil, 30, 4, 5, {11}, 1, 7))",
         {1, 2, 3}, 10, 10, 7.5f, 1.5f, 2, 30, 4, 5, 1, 7, true, 1},
        {R"(em:playActionEffectDir(0, 0, "none", 10, 11, 30))", {0, 0, 0}, 10, 11, -1, -1, -1, 30, 0, 0, -1, -1,
         false, 0},
        {R"(em:playActionEffectDir(0, 0, "none", 10, 11, 30, 4, 5))", {0, 0, 0}, 10, 11, -1, -1, -1, 30, 4, 5, -1,
         -1, false, 0},
        {R"(em:playActionEffectDir(0, 0, "none", 10, 11, 30, 4, 5, 2, 8))", {0, 0, 0}, 10, 11, -1, -1, -1, 30, 4, 5,
         2, 8, false, 0},
        {R"(em:playActionEffectDir(0, 0, "none", 1, 2, 3, 10, 11, nil, 30, 4, 5, 2, 8))", {1, 2, 3}, 10, 11, -1, -1,
         -1, 30, 4, 5, 2, 8, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        clearQueue();
        lua(c.call);
        ASSERT_EQ(fx->collectDataList().size(), 1u);
        const auto& r = fx->collectDataList()[0];
        EXPECT_EQ(r->sceneId, 1001);
        EXPECT_EQ(r->effectId, "none");
        EXPECT_EQ((Vector3{r->posx, r->posy, r->posz}), c.pos);
        EXPECT_EQ(r->selfRoleId, c.self);
        EXPECT_EQ(r->targetRoleId, c.target);
        EXPECT_EQ(r->spd, c.spd);
        EXPECT_EQ(r->_speed, c.speed);
        EXPECT_EQ(r->_speedRate, c.rate);
        EXPECT_EQ(r->dir, c.dir);
        EXPECT_EQ(r->startFormationPos, c.startPos);
        EXPECT_EQ(r->endFormationPos, c.endPos);
        EXPECT_EQ(r->_formationType, c.side);
        EXPECT_EQ(r->_selfCampPosId, c.camp);
        EXPECT_EQ(r->_parent == thing, c.parent);
        // A null list counts as 0, so a nil argument and a form without a list compare alike.
        EXPECT_EQ(r->targetsList ? r->targetsList->size() : 0u, c.targets);
    }
}

TEST_F(EffectsTest, TheContactListRecordsAndClearingCallsWorkFromLua) {
    // The first contact request comes before any target was added and queues nothing. For four,
    // chainAll takes three segments of 0.3 s, 0.9 s in all, while chain answers 0.
    lua(R"(
      em = EffectManager.getInstance()
      em:playActionEffectContact(0, 0, "chain", 0, 0, 0, 10, 1, 1)
      assert(em:getEffContactTime("chainAll", 4) > 0.89 and em:getEffContactTime("chainAll", 4) < 0.91)
      assert(em:getEffContactTime("chain", 4) == 0)
    )");
    EXPECT_TRUE(fx->collectDataList().empty()) << "no contact list yet";
    // true starts the list anew, so 99 is dropped when 11 comes in; false appends, and 0 is
    // skipped. That leaves {11, 12}, two links of two copies.
    lua(R"(
      em:addEffectContactTargetId(99, true)
      em:addEffectContactTargetId(11, true)
      em:addEffectContactTargetId(0, false)
      em:addEffectContactTargetId(12, false)
      em:playActionEffectContact(0, 0, "chain", 0, 0, 0, 10, 1, 1)
    )");
    ASSERT_EQ(fx->collectDataList().size(), 4u);
    EXPECT_EQ(*fx->cacheTargetIdsList(), (std::vector<int64_t>{11, 12}));
    // Index 3 is in the second link, whose source is the first target.
    EXPECT_EQ(fx->collectDataList()[3]->selfRoleId, 11);
    // A record reaches the scripts with its fields and can be queued as it is.
    auto d = record("stay", 7);
    d->time = 3;
    lua("function keep(r) kept = r end");
    auto keep = LuaManager::getInstance()->lua->getFunction("keep");
    ASSERT_TRUE(keep);
    // Lua gets the record itself and not a copy: the effTime written there shows up in d, and the
    // last queued play is d.
    keep->invoke<void>(d);
    keep->release();
    lua(R"(
      assert(kept.effectId == "stay" and kept.selfRoleId == 7 and kept.sceneId == 1001)
      kept.effTime = 2.5
      em:playActionEffect(kept)
      em:updateEffPlaySpeed(1001, 0, 7, 3, 0.5)
    )");
    ASSERT_EQ(fx->collectDataList().size(), 5u);
    EXPECT_EQ(fx->collectDataList().back(), d);
    EXPECT_EQ(d->effTime, 2.5f);
    EXPECT_EQ(d->_speedRate, 0.5f);
    lua("em:checkDisposeEffectByRId(1001, 0, 7)");
    EXPECT_EQ(fx->collectDataList().size(), 4u);
    lua("em:checkDisposeEffect(1001, 0)");
    EXPECT_TRUE(fx->collectDataList().empty());
}

TEST_F(EffectsTest, AScriptCountdownAndLifeAtOrBelowZeroPlayAtOnceForTheRowsTime) {
    auto* lm = LuaManager::getInstance();
    // Makes the record the Lua global rec. Both sides share one object, so what a script writes is
    // what start() queues.
    const auto give = [&](const std::shared_ptr<EffectData>& d) {
        luabind::Stack<std::shared_ptr<EffectData>>::push(lm->lua->L(), d);
        lua_setglobal(lm->lua->L(), "rec");
    };
    const auto errorOf = testsupport::hostScriptError;
    // Both fields written the same; each play starts in the first step and lives the row's 1.5 s.
    struct Case {
        // reads is what Lua gets back after the write. -1e39 is outside the range of a float and
        // comes back as -inf.
        const char *written, *reads;
    } cases[] = {{"0", "0.0"}, {"-1", "-1.0"}, {"-1/0", "-inf"}, {"-1e39", "-inf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        auto d = record("still");
        give(d);
        lua(std::string("rec.time = ") + c.written + "; rec.effTime = " + c.written);
        EXPECT_EQ(luaValue<std::string>("tostring(rec.time) .. ' ' .. tostring(rec.effTime)"),
                  std::string(c.reads) + " " + c.reads);
        auto e = start(d);
        ASSERT_TRUE(e);
        // The empty queue shows that a step of 0 was enough to start the play, even with a
        // countdown of -inf.
        EXPECT_TRUE(fx->collectDataList().empty());
        ASSERT_TRUE(shown(e));
        fx->step(1.49f);
        EXPECT_FALSE(e->bEndPlay);
        fx->step(0.02f);
        EXPECT_TRUE(e->bEndPlay);
        fx->step(0);
        EXPECT_TRUE(fx->showingList().empty());
    }
    // inf and nan are refused and keep the field.
    auto d = record("still");
    // Both values differ from the defaults and are exact in binary, so a refused write that still
    // touched the field would show in the plain comparison below.
    d->time = 0.25f;
    d->effTime = 0.75f;
    give(d);
    for (const char* field : {"time", "effTime"})
        for (const auto& [value, got] : {std::pair{"1/0", "inf"}, std::pair{"0/0", "nan"}}) {
            const std::string call = std::string("rec.") + field + " = " + value;
            const std::string want = std::string("bad argument #2 to '") + field +
                                     "' (finite number or -inf expected, got " + got + ")";
            const std::string msg = errorOf(call);
            EXPECT_NE(msg.find(want), std::string::npos) << call << " raised: " << msg;
        }
    EXPECT_EQ(d->time, 0.25f);
    EXPECT_EQ(d->effTime, 0.75f);
}

}  // namespace
