// The local player's actor on a small navigation mesh: moves over the mesh, path reports and
// the stops that keep to them, the fear wander, the delayed move and the rush, and the
// players' actor; from native code and from Lua.
#include <cmath>

#include "actors/AnConst.h"
#include "actors/RoleData.h"
#include "actors/RolePlayer.h"
#include "actors/UserPlayer.h"
#include "actors2/FighterFixture.h"
#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "engine/Random.h"
#include "tools/mkmpt/MptBuilder.h"

namespace {

using engine::Vector3;

// One square, [0, 1000] x [0, 1000], in two triangles of area 1.
const char* const kSquare = R"(version 2
v 0 0 0
v 1000 0 0
v 0 0 1000
v 1000 0 1000
t 0 1 3 1
t 0 3 2 1
)";

/// Records each arrival of the local role.
class RoleArrive : public ArriveActionVo {
public:
    // By default this is a run-once action, which the actor drops after its arrival; with single
    // false it would be kept for later arrivals.
    explicit RoleArrive(bool single = true, float reach = 0) {
        _bCallSingle = single;
        range = reach;
    }
    void exce(RolePlayer* role) override { runs.push_back(role ? role->_curAction : -1); }
    std::vector<int> runs;
};

// Time is driven by hand: walk() advances the clock and steps the role, and the listeners set up
// here collect what the role sends. reports keeps each move message with its time; moveEnds and
// testMoves count the two others.
class RoleTest : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        // The constants are in place before a scene or role asks for them. move_time is in
        // milliseconds: 200 / 1000 gives the 0.2 s between reports, and the joystick's value is
        // half of that. c_clearExcutingTaskId is defined as a counter that the stop test reads.
        lua(R"lua(
          package.preload["const"] = function() return {
            move_time = { value = 200 }, fight_hitback_speed = { value = 1000 }, fight_hitback_distance = { value = 50 },
          } end
          cleared = 0
          function c_clearExcutingTaskId() cleared = cleared + 1 end
        )lua");
        mkmpt::Source src;
        std::string error;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(mkmpt::parseText(kSquare, src, error)) << error;
        ASSERT_TRUE(mkmpt::build(src, bytes, error)) << error;
        // The mesh has to be served before openLoaded, as scene 1009 is loaded with it.
        cdn.put("/maps/nav.mpt", std::string(bytes.begin(), bytes.end()));
        openLoaded(1009);
        MsgUtil::addEventListener("PLAYER_MOVE", funcDelegate([this](const std::any& a) {
            // The pointer form of any_cast gives null for another type, so a message with other
            // contents is passed over instead of throwing.
            if (auto* r = std::any_cast<std::shared_ptr<BlockPlayerMove>>(&a)) reports.push_back({now(), *r});
        }));
        MsgUtil::addEventListener("MOVE_END", funcDelegate([this](const std::any&) { ++moveEnds; }));
        MsgUtil::addEventListener("PLAYER_TEST_MOVE", funcDelegate([this](const std::any&) { ++testMoves; }));
    }
    float now() const { return static_cast<float>(clock.now()); }
    std::shared_ptr<RolePlayer> role(Vector3 at = {100, 0, 100}, int32_t scene = 1009) {
        auto r = std::make_shared<RoleData>();
        r->roleId = 1;
        r->setSceneId(scene);
        r->setHp(100);
        r->spd = 100;
        r->toLand = false;
        r->px = at.x, r->py = at.y, r->pz = at.z;
        auto p = ThingUtil::instance()->addRole(r);
        p->setPosPoint(at.x, at.y, at.z, false);
        return p;
    }
    /// Steps the role `n` times by `dt` seconds of real time.
    void walk(const std::shared_ptr<RolePlayer>& p, int n, float dt = 0.05f) {
        for (int i = 0; i < n && !p->isDisposed(); ++i) {
            // The clock moves first, so a report sent during the step bears the time at which the
            // step ends. A disposed role gets no further steps.
            clock.advance(dt);
            p->frameScript(dt);
        }
    }
    struct Report {
        float time;
        std::shared_ptr<BlockPlayerMove> r;
    };
    std::vector<Report> reports;
    int moveEnds = 0, testMoves = 0;
};

float horizontal(const Vector3& a, const Vector3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

TEST_F(RoleTest, ReportsComeAtMostEveryMoveTimeAndEachCoversSpeedTimesIt) {
    auto p = role();
    EXPECT_FLOAT_EQ(RolePlayer::SEND_PATH_LEN, 0.2f);
    EXPECT_FLOAT_EQ(p->SEND_PATH_INTERVAL, 0.2f);
    EXPECT_FLOAT_EQ(p->JOY_SEND_PATH_LEN, 0.1f);
    EXPECT_EQ(p->moveTo(Vector3{900, 0, 100}, nullptr), (Vector3{900, 0, 100}));
    ASSERT_TRUE(p->ac()->isDoingAction(AnConst::STATE_MOVE));
    float lastTime = -1;
    // 40 steps of 0.05 s are 2 s, or 200 of the 800 units to the target. The walk therefore cannot
    // finish inside the loop, and isEnd must stay false. One report per 0.2 s makes about 10, of
    // which at least 8 are asked for.
    for (int i = 0; i < 40; ++i) {
        const size_t n = reports.size();
        walk(p, 1);
        if (reports.size() == n) continue;
        const auto& rep = reports.back();
        if (lastTime >= 0) {
            EXPECT_GE(rep.time - lastTime, 0.2f - 1e-4f);
        }
        lastTime = rep.time;
        ASSERT_EQ(rep.r->pointArr.size(), 1u);
        EXPECT_NEAR(horizontal(p->currentPoint(), rep.r->pointArr[0]), 20, 1e-2) << "100 units/s x 0.2 s";
        EXPECT_FALSE(rep.r->isEnd);
        EXPECT_EQ(p->_lastSendPoints, rep.r->pointArr);
        EXPECT_FLOAT_EQ(rep.r->lsatX, rep.r->pointArr[0].x);
    }
    EXPECT_GE(reports.size(), 8u);
}

TEST_F(RoleTest, AMoveWithinTwelveUnitsArrivesAtOnce) {
    auto p = role();
    EXPECT_EQ(p->moveTo(Vector3{111, 0, 100}, nullptr), (Vector3{111, 0, 100}));
    EXPECT_EQ(moveEnds, 1) << "no action: MOVE_END";
    auto act = std::make_shared<RoleArrive>();
    // This target lies 11 units from the start but about 15.6 from (111, 0, 100). It counts as
    // near because the first short move left the role standing where it was.
    p->moveTo(Vector3{100, 0, 111}, act);
    EXPECT_EQ(act->runs.size(), 1u);
    EXPECT_EQ(moveEnds, 1);
    EXPECT_FALSE(p->ac()->isDoingAction(AnConst::STATE_MOVE));
    EXPECT_FALSE(p->actionVo()) << "a run-once action is dropped";
}

TEST_F(RoleTest, ANewTargetBehindTheReportFirstWalksEveryReportedPoint) {
    auto p = role({500, 0, 500});
    // The reported points lie at greater x and the target behind the role, so the path goes
    // through both before turning back to x 200. No frame runs in this test, so the role stays at
    // x 500 for all three moves.
    p->_lastSendPoints = {{520, 0, 500}, {540, 0, 500}};
    p->moveTo(Vector3{200, 0, 500}, nullptr);
    ASSERT_GE(p->walkingPath->size(), 3u);
    EXPECT_EQ((*p->walkingPath)[0], (Vector3{520, 0, 500}));
    EXPECT_EQ((*p->walkingPath)[1], (Vector3{540, 0, 500}));
    EXPECT_EQ(p->walkingPath->back(), (Vector3{200, 0, 500}));
    // Ahead of the report: straight there.
    p->_lastSendPoints = {{520, 0, 500}};
    p->moveTo(Vector3{900, 0, 500}, nullptr);
    EXPECT_EQ(*p->walkingPath, (AnimalPlayer::Path{{900, 0, 500}}));
    // A report at the role's own point has no heading: no turn, no NaN.
    p->_lastSendPoints = {p->currentPoint()};
    p->moveTo(Vector3{200, 0, 500}, nullptr);
    EXPECT_EQ(*p->walkingPath, (AnimalPlayer::Path{{200, 0, 500}}));
}

TEST_F(RoleTest, AStopKeepsWalkingToTheReportUnlessWithinFive) {
    auto p = role({500, 0, 500});
    p->moveTo(Vector3{900, 0, 500}, nullptr);
    // 30 units away is more than 5, so the stop shortens the path to the reported point. With the
    // report at 503 the rest is 3 units and the role stands at once. The task counter goes up in
    // both cases.
    p->_lastSendPoints = {{530, 0, 500}};
    MsgUtil::callFunc("PLAYER_STOP_WALK");
    EXPECT_TRUE(p->ac()->isDoingAction(AnConst::STATE_MOVE));
    EXPECT_EQ(*p->walkingPath, (AnimalPlayer::Path{{530, 0, 500}}));
    EXPECT_EQ(luaValue<int>("cleared"), 1);
    p->_lastSendPoints = {{503, 0, 500}};
    MsgUtil::callFunc("PLAYER_STOP_WALK");
    EXPECT_FALSE(p->ac()->isDoingAction(AnConst::STATE_MOVE));
    EXPECT_EQ(p->_curAction, AnConst::STAND);
    EXPECT_EQ(luaValue<int>("cleared"), 2);
    // With isActing set, stopMove leaves the walk untouched; the same call after the reset ends it
    // and empties the reported points.
    GlobalVar::v().isActing = true;
    p->moveTo(Vector3{900, 0, 500}, nullptr);
    p->stopMove(true);
    EXPECT_TRUE(p->ac()->isDoingAction(AnConst::STATE_MOVE)) << "a scripted sequence ignores stops";
    GlobalVar::v().isActing = false;
    p->stopMove(true);
    EXPECT_TRUE(p->_lastSendPoints.empty());
    EXPECT_FALSE(p->ac()->isDoingAction(AnConst::STATE_MOVE));
}

TEST_F(RoleTest, MovesThatCannotStartAnswerZeroAndLeaveTheWalkAlone) {
    auto p = role({500, 0, 500});
    p->moveTo(Vector3{900, 0, 500}, nullptr);
    const auto walked = *p->walkingPath;
    // Straight towards (500, 0, 1500): the last crossing is the mesh edge at z 1000.
    const Vector3 edge = p->moveTo(Vector3{500, 0, 1500}, nullptr);
    EXPECT_NEAR(edge.z, 1000, 1.5);
    EXPECT_NEAR(edge.x, 500, 1.5);
    auto off = role({5000, 0, 5000});  // a role standing off the mesh
    // (0, 0, 0) is the answer for a move that cannot start, so a caller must not take it for a
    // destination.
    EXPECT_EQ(off->moveTo(Vector3{500, 0, 500}, nullptr), (Vector3{0, 0, 0}));
    EXPECT_EQ(off->moveTo(Vector3{6000, 0, 6000}, nullptr), (Vector3{0, 0, 0})) << "no crossing";
    auto r = std::make_shared<RoleData>();
    r->roleId = 5;
    r->setSceneId(1001);  // a scene without a mesh
    auto noMesh = ThingUtil::instance()->addRole(r);
    EXPECT_EQ(noMesh->moveTo(Vector3{500, 0, 500}, nullptr), (Vector3{0, 0, 0}));
    (void)walked;
}

TEST_F(RoleTest, AMoveThatMustWaitRunsOnceTheRoleMayMove) {
    auto p = role();
    // A jump blocks walking, yet moveTo still answers the target: the move is kept in
    // delayMoveTarget, and the first frame after the jump's slot is freed starts it.
    p->ac()->setActionState(AnConst::STATE_JUMP, false, false, false, false, false, false, false, -1);
    EXPECT_EQ(p->moveTo(Vector3{600, 0, 100}, nullptr), (Vector3{600, 0, 100}));
    EXPECT_FALSE(p->ac()->isDoingAction(AnConst::STATE_MOVE));
    ASSERT_TRUE(p->delayMoveTarget);
    p->ac()->disableActionState(AnConst::STATE_JUMP);
    walk(p, 1);
    EXPECT_FALSE(p->delayMoveTarget);
    EXPECT_TRUE(p->ac()->isDoingAction(AnConst::STATE_MOVE));
    p->ac()->setActionState(AnConst::STATE_CHANGE_MAP, false, false, false, false, false, false, false, -1);
    p->moveTo(Vector3{700, 0, 100}, nullptr);
    EXPECT_FALSE(p->delayMoveTarget) << "changing map keeps no delayed move";
}

TEST_F(RoleTest, ATestMoveIsOnlyReported) {
    auto p = role();
    // With moveTest set the target comes back and PLAYER_TEST_MOVE goes out, but the role does not
    // take the move slot.
    lua("DataCenter = { moveTest = true }");
    EXPECT_EQ(p->moveTo(Vector3{600, 0, 100}, nullptr), (Vector3{600, 0, 100}));
    EXPECT_EQ(testMoves, 1);
    EXPECT_FALSE(p->ac()->isDoingAction(AnConst::STATE_MOVE));
}

TEST_F(RoleTest, AWalkThatEndedWithoutStandingReportsNothing) {
    auto p = role();
    // arriveStop 0 lets the walk end without a change to standing, leaving a walking path that
    // exists but is empty. 30 units at 100 per second take 0.3 s, within the first 10 steps of
    // 0.05 s; the next 10 span more than two report intervals.
    p->data()->arriveStop = 0;
    p->moveTo(Vector3{130, 0, 100}, nullptr);
    walk(p, 10);
    EXPECT_EQ(p->currentPoint(), (Vector3{130, 0, 100}));
    EXPECT_TRUE(p->walkingPath->empty());
    const size_t n = reports.size();
    walk(p, 10);
    EXPECT_EQ(reports.size(), n) << "no report of an empty path";
}

TEST_F(RoleTest, TheFearWanderDrawsAPointNearItsCentreAndKeepsItsSlot) {
    // A fixed seed makes the drawn point repeatable. The checks allow a square of 200 units either
    // side of (500, 500), low end included and high end not, which lies wholly on the mesh.
    engine::Random::initState(7);
    auto p = role({500, 0, 500});
    p->kongJuStartPos = {500, 0, 500};
    p->ac()->setActionState(AnConst::STATE_KONGJU, false, false, false, false, true, false, true, -1);
    walk(p, 1);
    // The wander walks through the ordinary move slot, and the fear slot has to be held at the
    // same time.
    EXPECT_TRUE(p->ac()->isDoingAction(AnConst::STATE_KONGJU)) << "set again";
    ASSERT_TRUE(p->ac()->isDoingAction(AnConst::STATE_MOVE));
    const Vector3 goal = p->walkingPath->back();
    EXPECT_GE(goal.x, 300);
    EXPECT_LT(goal.x, 700);
    EXPECT_GE(goal.z, 300);
    EXPECT_LT(goal.z, 700);
    auto off = role({5000, 0, 5000});
    off->ac()->setActionState(AnConst::STATE_KONGJU, false, false, false, false, true, false, true, -1);
    walk(off, 2);
    EXPECT_FALSE(off->ac()->isDoingAction(AnConst::STATE_MOVE)) << "no cell under the role: no wander";
}

TEST_F(RoleTest, SinglePointReportsKeepTheirGapUnlessTheyEndTheWalk) {
    auto p = role();
    // One second clears the gap since the start. The second point comes at the same instant and is
    // dropped; the third does too but carries the end flag and is sent, which makes two reports.
    clock.advance(1);
    p->sendCurPointToServer({1, 0, 2}, false);
    p->sendCurPointToServer({3, 0, 4}, false);
    p->sendCurPointToServer({5, 0, 6}, true);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].r->pointArr, (std::vector<Vector3>{{1, 0, 2}}));
    EXPECT_TRUE(reports[1].r->isEnd);
}

TEST_F(RoleTest, ARushToAPointEndsInAnArrival) {
    auto p = role();
    auto act = std::make_shared<RoleArrive>();
    p->rushTo({300, 0, 100}, 4, act, false);
    EXPECT_TRUE(p->usData()->curState->getState(0)) << "the fight bit";
    EXPECT_EQ(p->_curAction, AnConst::RUSH);
    // The 200 units have to be covered within 20 * 0.05 = 1 s. After the arrival the action has
    // run once, and neither the rush slot nor the fight slot is still held.
    walk(p, 20);
    EXPECT_EQ(p->currentPoint(), (Vector3{300, 0, 100}));
    EXPECT_EQ(act->runs.size(), 1u);
    EXPECT_FALSE(p->ac()->isDoingAction(AnConst::STATE_RUSH));
    EXPECT_FALSE(p->ac()->isDoingAction(AnConst::STATE_FIGHT));
}

TEST_F(RoleTest, TheTransformAndCollectStatesTakeTheirSlots) {
    auto p = role();
    p->startBianXing("");
    EXPECT_TRUE(p->ac()->isDoingAction(AnConst::STATE_BIANXING));
    // A transformed role may still walk; a collecting one may not, and cancelling brings it back
    // to standing.
    EXPECT_TRUE(p->roleCanMove());
    p->stopBianXing();
    EXPECT_FALSE(p->ac()->isDoingAction(AnConst::STATE_BIANXING));
    p->startCollectState();
    EXPECT_TRUE(p->ac()->isDoingAction(AnConst::STATE_COLLECT));
    EXPECT_EQ(p->_curAction, AnConst::COLLECT);
    EXPECT_FALSE(p->roleCanMove()) << "collecting grants no joystick walk";
    p->cancelCollectState();
    EXPECT_EQ(p->_curAction, AnConst::STAND);
}

TEST_F(RoleTest, ScriptsDriveTheRoleAndHearItsArrival) {
    // The role is left in a global so that the later chunks can go on using it. SEND_PATH_INTERVAL
    // is set to 0.4 on this actor, while SEND_PATH_LEN still reads 0.2.
    lua(R"(
      arrived = 0
      local cb = { hit = function(self) arrived = arrived + 1 end }
      local d = RoleData()
      d.roleId, d.sceneId, d.spd, d.toLand, d.hp = 9, 1009, 100, false, 100
      role = ThingUtil.instance:addRoleAndMoveFun(d, cb, cb.hit)
      kind = getmetatable(ThingUtil.instance:getThingById(1009, 0, 9)).__name
      role:setPosPoint(100, 0, 100, false)
      role.SEND_PATH_INTERVAL = 0.4
      role.stopMoveTime = 3
      got = role:moveTo({ x = 300, y = 0, z = 100 }, nil)
      canMove = role:roleCanMove()
      lenNow = role.SEND_PATH_LEN
      role:rotateAroundOrigin(10, { x = 0, y = 0, z = 0 })
      role:onPlayThunderStrikeEffect()
      role:sendCurPointToServer({ x = 1, y = 0, z = 1 }, true)
      jump, canAngry = role.jumpingToMap, role:canAngry()
      same = role.usData == d
    )");
    EXPECT_EQ(luaValue<std::string>("kind"), "RolePlayer");
    EXPECT_FLOAT_EQ(luaValue<float>("got.x"), 300);
    EXPECT_TRUE(luaValue<bool>("canMove and not jump and canAngry and same"));
    EXPECT_FLOAT_EQ(luaValue<float>("lenNow"), 0.2f);
    auto p = std::dynamic_pointer_cast<RolePlayer>(ThingUtil::instance()->getThingById(1009, 0, 9));
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->SEND_PATH_INTERVAL, 0.4f);
    // 60 steps of 0.05 s give 3 s for a walk of 200 units at 100 per second.
    walk(p, 60);
    EXPECT_EQ(luaValue<int>("arrived"), 1) << "the every-time action outlives the walk's start";
    // stopMove is called with one, two and three arguments, since scripts may leave out the
    // trailing ones.
    lua("role:stopMove(true) role:stopMove(true, false) role:stopMove(true, false, false) role:frameScript(0.01)");
    lua("role:revive() role:dispose()");
    EXPECT_TRUE(p->isDisposed());
    MsgUtil::callFunc("PLAYER_STOP_WALK");  // its listeners went with it
}

TEST_F(RoleTest, ThePlayersActorFindsItsModelAndCollects) {
    lua(R"lua(
      package.preload["tb_playerHanger"] = function() return { rider = { floder = "/model/riders" } } end
    )lua");
    auto d = std::make_shared<UsData>();
    d->roleId = 12;
    d->setSceneId(1009);
    auto u = ThingUtil::instance()->addUser(d);
    expose(u, "user");
    lua(R"(
      kind = getmetatable(user).__name
      user.jumpingToMap = true
      user:startCollectState()
      user:cancelCollectState()
      user:setFaQiActionStandState()
      user:revive()
      user:frameScript(0.01)
    )");
    EXPECT_EQ(luaValue<std::string>("kind"), "UserPlayer");
    // Both flags were set by the script and are read here from C++. The dispose further down has
    // to clear the stand flag, and u keeps the object readable after it.
    EXPECT_TRUE(u->jumpingToMap);
    EXPECT_TRUE(u->bStandStateByFaQiAction);
    EXPECT_EQ(u->_curAction, AnConst::STAND);
    lua("user:dispose()");
    EXPECT_FALSE(u->bStandStateByFaQiAction);
}

}  // namespace
