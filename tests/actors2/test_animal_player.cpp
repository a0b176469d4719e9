// The fighting actor's movers: walking along a path, the delayed walk, the hit-back and the
// dash, the knock-up, and the script forms of them.
#include <cmath>
#include <string>

#include "actors/AnConst.h"
#include "actors2/FighterFixture.h"
#include "luabind/LuaError.h"
#include "support/HostScript.h"

namespace {

using engine::Vector3;
using WalkTest = FighterFixture;

// The point lies about 1.1 units from the start. A result of false does not mean a refusal here:
// the arrive action has already run and been cleaned once, so a caller must not run it again
// itself.
TEST_F(WalkTest, AOnePointWalkWithinReachRunsTheArriveActionAtOnceAndStartsNothing) {
    auto p = fighter(1);
    auto act = std::make_shared<RecordingArrive>();
    EXPECT_FALSE(p->moveTo(1, 0, 0.5f, act));
    EXPECT_EQ(act->runs.size(), 1u);
    EXPECT_FALSE(p->ac()->isDoingAction(AnConst::STATE_MOVE));
    EXPECT_FALSE(p->actionVo()) << "a run-once action is dropped";
    EXPECT_EQ(act->cleans, 1);
}

TEST_F(WalkTest, AStepPastAPointReachesItExactlyAndSpendsTheRestOnTheNextLeg) {
    auto p = loaded(2);
    auto path = std::make_shared<AnimalPlayer::Path>(AnimalPlayer::Path{{30, 0, 0}, {30, 0, 100}});
    auto act = std::make_shared<RecordingArrive>();
    ASSERT_TRUE(p->walking(path, act));
    EXPECT_EQ(p->walkingPath, path) << "the caller's list is walked";
    p->frameScript(0.5f);  // 50 units: 30 to the corner, 20 up the second leg
    EXPECT_EQ(p->currentPoint(), (Vector3{30, 0, 20}));
    // A point that has been reached is taken out of the list, and the list is shared with the
    // caller, who therefore sees it shrink during the walk.
    EXPECT_EQ(path->size(), 1u);
    EXPECT_EQ(p->_curAction, AnConst::WALK);
    EXPECT_TRUE(act->runs.empty());
    p->frameScript(1.0f);  // 100 more: the end, with 20 to spare
    EXPECT_EQ(p->currentPoint(), (Vector3{30, 0, 100}));
    ASSERT_EQ(act->runs.size(), 1u);
    EXPECT_EQ(act->runs[0], AnConst::STAND) << "arriveStop 1 stands before the action runs";
    EXPECT_FALSE(p->ac()->isDoingAction(AnConst::STATE_MOVE));
    // This value stands for having no target; it is set once the last point has been reached.
    EXPECT_EQ(p->targetPoint, (Vector3{-1, -1, 0}));
}

// Because the rate enters twice, the distance grows with its square: 200 units per second times
// 0.2 s is 40 units, four times the 10 units of rate 1. Changing either factor alone would alter
// how far such actors get in a frame.
TEST_F(WalkTest, TheRateScalesBothTheSpeedAndTheStep) {
    auto p = fighter(3);
    std::dynamic_pointer_cast<AnData>(p->data())->aniSpdRate = 2;
    ASSERT_TRUE(p->moveTo(1000, 0, 0, nullptr));
    p->frameScript(0.1f);  // speed 100 x 2, step 0.1 x 2
    EXPECT_FLOAT_EQ(p->currentPoint().x, 40);
}

// Both a null list and an empty one return false before anything of the current walk is touched,
// so the move state and its single remaining point are still there afterwards.
TEST_F(WalkTest, BadPathsAreRefusedAndLeaveTheWalkAlone) {
    auto p = fighter(4);
    ASSERT_TRUE(p->moveTo(500, 0, 0, nullptr));
    EXPECT_FALSE(p->walking(nullptr, nullptr));
    EXPECT_FALSE(p->walking(std::make_shared<AnimalPlayer::Path>(), nullptr));
    EXPECT_TRUE(p->ac()->isDoingAction(AnConst::STATE_MOVE));
    EXPECT_EQ(p->walkingPath->size(), 1u);
}

// A walk asked for in the air returns false but is kept in delayMoveTarget together with its
// arrive action. It takes two frames to get going: one ends the knock-up and the next starts the
// walk.
TEST_F(WalkTest, AWalkAskedDuringAKnockUpWaitsAndResumesAfterIt) {
    auto p = loaded(5);
    p->blowFly(0.5f, -1, 1);
    auto act = std::make_shared<RecordingArrive>();
    EXPECT_FALSE(p->moveTo(200, 0, 0, act));
    ASSERT_TRUE(p->delayMoveTarget);
    // The end of a knock-up is measured on the clock, not by adding up frame times. The frame of
    // 0.01 s could not end it without this step of 0.6 s past its 0.5 s.
    clock.advance(0.6);
    p->frameScript(0.01f);  // the knock-up ends
    EXPECT_FALSE(p->ac()->isDoingAction(AnConst::STATE_FLY));
    p->frameScript(0.01f);  // the waiting walk starts
    EXPECT_FALSE(p->delayMoveTarget);
    EXPECT_TRUE(p->ac()->isDoingAction(AnConst::STATE_MOVE));
    EXPECT_EQ(p->actionVo(), act);
}

// With a health of 0 there is no walk to play, so the actor is moved to the end in the call
// itself. The arrive action still runs once, although the result is false.
TEST_F(WalkTest, ADeadActorIsPutOnTheEndAtOnce) {
    auto p = fighter(6);
    std::dynamic_pointer_cast<AnData>(p->data())->setHp(0);
    auto act = std::make_shared<RecordingArrive>();
    EXPECT_FALSE(p->moveTo(300, 0, 40, act));
    EXPECT_EQ(p->currentPoint(), (Vector3{300, 0, 40}));
    EXPECT_EQ(act->runs.size(), 1u);
}

// The step of 1 s covers the 50 units, so the arrive action runs inside frameScript and disposes
// the actor while that method is still on the stack. Once the action has run, the tick has to
// notice this and leave the actor as it is.
TEST_F(WalkTest, AnActorRemovedByItsArriveActionIsNotTouchedAgain) {
    auto p = loaded(7);
    struct Remover : ArriveActionVo {
        // The action receives a plain pointer, while the registry is handed a shared one, hence
        // shared_from_this. The test's own pointer keeps the actor alive for the checks after the
        // removal.
        void exce(AnimalPlayer* a) override { ThingUtil::instance()->removeThing(a->shared_from_this()); }
    };
    ASSERT_TRUE(p->moveTo(50, 0, 0, std::make_shared<Remover>()));
    p->frameScript(1);
    EXPECT_TRUE(p->isDisposed()) << "removed inside its own tick";
    EXPECT_FALSE(ThingUtil::instance()->getThingById(1001, 0, 7));
    EXPECT_EQ(p->currentPoint(), (Vector3{50, 0, 0}));
    tick();  // the timer list survives the removal
}

using RushTest = FighterFixture;

// Side 1 is pushed towards higher z and side 2 towards lower z, by 50 units each. The rush holds
// two points, the one away and the one to return to, so the actor ends where it began, at z 100.
// During the rush it may not move by itself.
TEST_F(RushTest, TheHitBackInAFightGoesAlongZByTheSideAndComesBack) {
    struct Case {
        int32_t side;
        float away;
    } cases[] = {{1, 50}, {2, -50}};
    for (const auto& c : cases) {
        auto p = fighter(10 + c.side, 9, c.side);
        p->setPosPoint(0, 0, 100, false);
        std::dynamic_pointer_cast<AnData>(p->data())->refreshShowPos();
        p->Rush(AnConst::RUSH, false);
        ASSERT_EQ(p->rushTargets.size(), 2u);
        EXPECT_EQ(p->rushTargets[0], (Vector3{0, 0, 100 + c.away}));
        EXPECT_EQ(p->_curAction, AnConst::RUSH);
        EXPECT_FALSE(p->ac()->getCanDoAction(AnConst::CAN_MOVE));
        p->frameScript(0.02f);  // 20 of 50
        EXPECT_FLOAT_EQ(p->currentPoint().z, 100 + c.away * 0.4f);
        // The whole trip is 100 units at 20 per frame, so about five frames do. The limit of 20
        // turns a rush that does not end into a failed check instead of an endless loop.
        for (int i = 0; i < 20 && p->ac()->isDoingAction(AnConst::STATE_RUSH); ++i) p->frameScript(0.02f);
        EXPECT_FALSE(p->ac()->isDoingAction(AnConst::STATE_RUSH));
        EXPECT_EQ(p->currentPoint(), (Vector3{0, 0, 100}));
        EXPECT_EQ(p->_curAction, AnConst::STAND);
    }
}

// At a speed of 0 no point would ever be reached, and the actor would stay locked in the rush
// state. The first frame therefore puts it on the last point and ends the rush.
TEST_F(RushTest, ARushSpeedOfZeroEndsTheRushOnItsLastPoint) {
    // The loaded module has to be dropped as well as replaced, because require returns a module
    // found in package.loaded without asking package.preload.
    lua(R"(package.loaded["const"] = nil
           package.preload["const"] = function() return { fight_hitback_speed = { value = 0 } } end)");
    auto p = fighter(12, 9, 1);
    p->Rush(Vector3{300, 0, 0}, AnConst::RUSH, false, false);
    EXPECT_FLOAT_EQ(p->data()->px, 300) << "the record takes the point at once";
    p->frameScript(0.02f);
    EXPECT_FALSE(p->ac()->isDoingAction(AnConst::STATE_RUSH));
    EXPECT_EQ(p->currentPoint(), (Vector3{300, 0, 0}));
    EXPECT_EQ(p->_curAction, AnConst::STAND);
    EXPECT_TRUE(p->moveTo(0, 0, 0, nullptr)) << "the actor can move again";
}

// A second dash is added behind the first, and getRushTargetPoint gives the one now being run to.
// stopRush drops the whole queue and places the actor; with no target left, the getter answers
// with the actor's own position.
TEST_F(RushTest, DashesQueueAndStopRushEndsAtThePoint) {
    auto p = fighter(13);
    p->Rush(Vector3{100, 0, 0}, -1, true, true);
    p->Rush(Vector3{100, 0, 100}, -1, false, false);
    EXPECT_EQ(p->getRushTargetPoint(), (Vector3{100, 0, 0}));
    EXPECT_EQ(p->rushTargets.size(), 2u);
    p->stopRush(5, 0, 5);
    EXPECT_TRUE(p->rushTargets.empty());
    EXPECT_EQ(p->currentPoint(), (Vector3{5, 0, 5}));
    EXPECT_EQ(p->getRushTargetPoint(), (Vector3{5, 0, 5}));
}

TEST_F(RushTest, AWalkIsEndedByARushButResumesAfterAKnockUp) {
    auto p = loaded(14);
    ASSERT_TRUE(p->moveTo(1000, 0, 0, nullptr));
    p->blowFly(0.5f, -1, 1);
    // The move state outlasts the knock-up, which is what lets the walk go on afterwards; the rush
    // that follows clears it.
    EXPECT_TRUE(p->ac()->isDoingAction(AnConst::STATE_MOVE));
    p->Rush(Vector3{0, 0, 10}, -1, false, false);
    EXPECT_FALSE(p->ac()->isDoingAction(AnConst::STATE_MOVE));
}

using FlyTest = FighterFixture;

// A flight of 0.39 s is too short and does nothing. With height 2, the model is at 1 after 0.1 s
// of the rise. The second knock-up at 0.5 s moves the end to 0.5 + 1 = 1.5 s but keeps the start,
// so the model goes on bobbing around 2. At 1.4 s it is halfway down, and at 1.51 s the flight is
// over and the start time is back at -1.
TEST_F(FlyTest, AKnockUpRisesBobsAndFallsAndASecondOneExtendsIt) {
    auto p = loaded(20);
    p->blowFly(0.39f, -1, 1);
    EXPECT_FALSE(p->ac()->isDoingAction(AnConst::STATE_FLY));
    p->blowFly(1, -1, 2);
    // The height is a local offset of the model, so it is read from the avatar and not from the
    // actor's position.
    const auto y = [&] { return p->_avatar->transform().localPosition().y; };
    clock.advance(0.1);
    p->frameScript(0.1f);
    EXPECT_NEAR(y(), 1, 1e-3) << "half the rise";
    clock.advance(0.4);  // 0.5 s in: a second knock-up of 1 s
    p->blowFly(1, -1, 2);
    p->frameScript(0.1f);
    EXPECT_NEAR(y(), 2 + std::sin(2.5f) * 0.1f, 1e-3) << "bobbing, no second rise";
    clock.advance(0.9);  // 0.1 s before the end at 1.5 s
    p->frameScript(0.1f);
    EXPECT_NEAR(y(), 1, 1e-3) << "half the fall";
    clock.advance(0.11);
    p->frameScript(0.1f);
    EXPECT_EQ(y(), 0);
    EXPECT_FALSE(p->ac()->isDoingAction(AnConst::STATE_FLY));
    EXPECT_EQ(p->_flyStartTime, -1);
}

// Cancelling does not leave things halfway: a flight stopped at 0.3 s puts the model straight back
// to height 0, and a rush that has not had a single frame still ends on its last point.
TEST_F(FlyTest, CancellingPutsTheModelDownAndARushOnItsLastPoint) {
    auto p = loaded(21);
    p->blowFly(1, -1, 2);
    clock.advance(0.3);
    p->frameScript(0.01f);
    p->cancelFlyAndRushActions();
    EXPECT_EQ(p->_avatar->transform().localPosition().y, 0);
    EXPECT_FALSE(p->ac()->isDoingAction(AnConst::STATE_FLY));
    p->Rush(Vector3{70, 0, 0}, -1, false, false);
    p->cancelFlyAndRushActions();
    EXPECT_EQ(p->currentPoint(), (Vector3{70, 0, 0}));
}

TEST_F(WalkTest, AnInterfaceActorGoesBackToLayerOneWhenDisposed) {
    auto p = fighter(8);
    p->setIsUI(true);
    p->_root->setLayer(5);
    // The root is held here so that its layer can still be read after the actor has been disposed.
    auto root = p->_root;
    p->dispose();
    EXPECT_EQ(root->layer(), 1);
}

using DragTest = FighterFixture;

// Selecting starts the drag and deselecting drops the fighter. The stand type names the allowed
// places and the camp position gives their coordinates. A drop at x 200 is 100 units from both
// place 2 and place 3, so the earlier one wins; 280 is nearer to 300 and takes place 3. Stand type
// 6 has no row, so place 4 is kept and the actor returns to its origin.
TEST_F(DragTest, ADroppedFighterTakesTheNearestPositionTheEarlierOnATie) {
    lua(R"(
      package.preload["hero_camp_position"] = function() return { [5] = { position_list = { 1, 2, 3 } } } end
      package.preload["tb_fight_camppos"] = function() return {
        [7] = { attackPosxArr = { 0, 100, 300 }, attackPoszArr = { 0, 0, 0 } } } end
      moved = {}
      MsgUtil.addEventListener("CAMP_POSITION_CHANGE", nil, function(_, id) moved[#moved + 1] = id end)
    )");
    struct Case {
        float x;
        int32_t stand, place;
        Vector3 at;
    } cases[] = {{200, 5, 2, {100, 0, 0}}, {280, 5, 3, {300, 0, 0}}, {200, 6, 4, {-5, 0, -5}}};
    int64_t id = 40;
    for (const auto& c : cases) {
        auto p = fighter(++id, 9, 1);
        auto r = rec(p);
        r->_standType = c.stand;
        r->_campPosId = 7;
        r->_formationPos = 4;
        r->_orginPos = {-5, 0, -5};
        r->canDrag = true;
        p->setSelected(true);
        EXPECT_TRUE(p->_bStartDrag);
        p->setPosPoint(c.x, 0, 0, false);
        p->setSelected(false);
        EXPECT_FALSE(p->_bStartDrag);
        EXPECT_EQ(r->formationPos(), c.place) << c.x;
        EXPECT_EQ(p->currentPoint(), c.at) << c.x;
    }
    EXPECT_EQ(luaValue<int>("#moved"), 2) << "a missing stand row only goes back to the origin";
}

using FighterScriptTest = FighterFixture;

// Points come as plain tables, and the calls leave out differing numbers of trailing arguments.
// Half a second at 100 units per second gives x 50 on the first leg, and stopMove ends the walk
// there, so the later moveTo has a way to go and returns true.
TEST_F(FighterScriptTest, ScriptsWalkRushFlyAndStopAFighter) {
    auto p = fighter(30);
    expose(p);
    lua(R"(
      local p = actor
      started = p:walking({ { x = 100, y = 0, z = 0 }, { x = 100, y = 0, z = 100 } }, nil)
      p:frameScript(0.5)
      x1 = p.currentPoint.x
      p:stopMove(true)
      p:stopMove(true, false)
      p:stopMove(true, false, false)
      moving = p.ac:isDoingAction(0)
      one = p:moveTo(0, 0, 0, nil)
      p:clearAction()
      p:setArriveStopState(0)
      p:Rush(9, false)
      p:Rush({ x = 0, y = 0, z = 50 }, -1, true, false)
      rushX = p:getRushTargetPoint().z
      p:stopRush(1, 2, 3)
      p:blowFly(1, -1, 1)
      p:cancelFlyAndRushActions()
      p:initBody()
      removeTime = p.removeDeadTime
      selectable = p.canBeSelected
      hasRecord = p.anData ~= nil
      p.actionVo = nil
    )");
    EXPECT_TRUE(luaValue<bool>("started"));
    EXPECT_FLOAT_EQ(luaValue<float>("x1"), 50);
    EXPECT_FALSE(luaValue<bool>("moving"));
    EXPECT_TRUE(luaValue<bool>("one"));
    // Despite its name, the variable holds a z value. The hit-back was started first, so the dash
    // to z 50 waits behind it and the current target is still the point at -50.
    EXPECT_FLOAT_EQ(luaValue<float>("rushX"), -50) << "the hit-back away point comes first";
    // The rush was already stopped at this point, so cancelling the later knock-up has no rush
    // target to move the actor to.
    EXPECT_EQ(p->currentPoint(), (Vector3{1, 2, 3}));
    EXPECT_EQ(p->data()->arriveStop, 0);
    EXPECT_TRUE(luaValue<bool>("selectable"));
    EXPECT_TRUE(luaValue<bool>("hasRecord"));
    EXPECT_FLOAT_EQ(luaValue<float>("removeTime"), 0);
}

// The shortest time is 0.4 s, itself included. Zero, negative times and -inf are accepted and
// start nothing, while inf and nan are refused with a script error; in both cases the action and
// the flight times must stay as they were.
TEST_F(FighterScriptTest, ScriptsKnockUpOnlyForTheShortestTimeOrLonger) {
    const auto errorOf = testsupport::hostScriptError;
    // Each on a fresh fighter: a knock-up starts (and plays the walk) or nothing changes.
    struct Case {
        const char* flyTime;
        bool flies;
        // A null here means that the call has to succeed. The messages speak of argument 2 because
        // the colon call passes the actor itself as argument 1.
        const char* error;
    } cases[] = {
        {"1", true, nullptr},
        {"0.4", true, nullptr},
        {"0.39", false, nullptr},
        {"0", false, nullptr},
        {"-1", false, nullptr},
        {"-1/0", false, nullptr},
        {"-1e39", false, nullptr},
        {"1/0", false, "bad argument #2 to 'blowFly' (finite number or -inf expected, got inf)"},
        {"0/0", false, "bad argument #2 to 'blowFly' (finite number or -inf expected, got nan)"},
    };
    int64_t id = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flyTime);
        auto p = loaded(++id);
        expose(p);
        // Action and end time are noted before the call, since a refused or ignored knock-up is
        // recognised by both being unchanged.
        const int32_t action = p->_curAction;
        const float end = p->_flyEndTime;
        const std::string call =
            std::string("actor:blowFly(") + c.flyTime + ", " + std::to_string(AnConst::WALK) + ", 2)";
        if (c.error) {
            const std::string msg = errorOf(call);
            EXPECT_NE(msg.find(c.error), std::string::npos) << msg;
        } else {
            lua(call);
        }
        EXPECT_EQ(p->ac()->isDoingAction(AnConst::STATE_FLY), c.flies);
        EXPECT_EQ(p->_flyStartTime != -1, c.flies);
        EXPECT_EQ(p->_flyEndTime != end, c.flies);
        EXPECT_EQ(p->_curAction, c.flies ? AnConst::WALK : action);
    }
}

}  // namespace
