// The scripts' actor moves on a scene: toward a point with a range or an action, along a
// one-point path, placement with the turn, and the move that reports its arrival.
#include "actors2/FighterFixture.h"
#include "core/MathUtil.h"
#include "core/MsgUtil.h"
#include "scene/camera/WorldMapUtil.h"

namespace {

// Counts the two overloads apart, so a test can tell an action run without an actor from one run
// with it.
class CountingArrive : public ArriveActionVo {
public:
    void exce() override { ++alone; }
    void exce(AnimalPlayer*) override { ++withActor; }
    int alone = 0, withActor = 0;
};

using WorldMapMoves = FighterFixture;

TEST_F(WorldMapMoves, TheScriptsMoveAndPlaceAMovingActor) {
    auto p = loaded(5);
    ASSERT_TRUE(p);
    // Actor 5 is sent to (300, 0, 400) with range 50. The path still ends at the target itself;
    // the range is carried by the actor's action and does not shorten the path.
    lua("WorldMapUtil.moveToPos(0, 0, 5, 300, 0, 400, 50)");
    ASSERT_FALSE(p->walkingPath->empty());
    EXPECT_EQ(p->walkingPath->back(), (engine::Vector3{300, 0, 400}));
    ASSERT_TRUE(p->actionVo());
    EXPECT_FLOAT_EQ(p->actionVo()->range, 50);
    // The three moveTo forms take the actor's id in different places: third here, first in the two
    // calls below. Each call uses a new x, so the path's last point shows that the latest call
    // replaced the earlier target.
    lua("WorldMapUtil.moveTo(1001, 0, 5, 100, 0, 0, nil)");
    EXPECT_EQ(p->walkingPath->back(), (engine::Vector3{100, 0, 0}));
    lua("WorldMapUtil.moveTo(5, 200, 0, 0)");
    EXPECT_EQ(p->walkingPath->back(), (engine::Vector3{200, 0, 0}));
    lua("WorldMapUtil.moveTo(5, 250, 0, 0, 1001, 0)");
    EXPECT_EQ(p->walkingPath->back(), (engine::Vector3{250, 0, 0}));
    // Taken before the placement, because the expected turn runs from the old point to the new one
    // at x 0, z 100; afterwards the old point is gone.
    const engine::Vector3 from = p->currentPoint();
    lua("WorldMapUtil.setThingPlayerPos(5, 0, 0, 100, 0, 0)");
    EXPECT_FLOAT_EQ(p->direction(), static_cast<float>(MathUtil::getDirectionByXY(from.x, from.z, 0, 100)));
    EXPECT_FLOAT_EQ(p->currentPoint().z, 100);
    // True means a walk was started, in contrast to the calls in the next test that return false.
    EXPECT_TRUE(luaValue<bool>("WorldMapUtil.genMoveCompleteAction(5, 900, 0, 100, 0, 0)"));
    EXPECT_EQ(p->walkingPath->back(), (engine::Vector3{900, 0, 100}));
}

TEST_F(WorldMapMoves, AnArrivalAtOnceReportsAndMissingActorsOrScenesAreLeftAlone) {
    auto p = loaded(6);
    ASSERT_TRUE(p);
    std::vector<std::string> done;
    // The arrival message carries the actor's id as text, hence the cast to a string and the
    // expected "6" for actor 6.
    MsgUtil::addEventListener("MoveCompleteCallBack", funcDelegate([&](const std::any& a) {
                                  done.push_back(std::any_cast<std::string>(a));
                              }));
    // The target below is this point cut to whole numbers, so the actor counts as already there.
    // The call then returns false, yet still reports the arrival once.
    const engine::Vector3 at = p->currentPoint();
    EXPECT_FALSE(WorldMapUtil::genMoveCompleteAction(6, static_cast<int32_t>(at.x), static_cast<int32_t>(at.y),
                                                     static_cast<int32_t>(at.z), 0, 0))
        << "already there: no walk";
    EXPECT_EQ(done, std::vector<std::string>{"6"});
    // False has several causes here: already arrived, an unknown actor, or a scene instance that
    // is not open. The return value alone does not tell them apart.
    EXPECT_FALSE(WorldMapUtil::genMoveCompleteAction(77, 10, 0, 10, 0, 0)) << "not registered";
    EXPECT_FALSE(WorldMapUtil::genMoveCompleteAction(6, 10, 0, 10, 1003, 0)) << "no opened instance";
    auto act = std::make_shared<CountingArrive>();
    WorldMapUtil::moveTo(int64_t{77}, 10, 0, 10, 0, int64_t{0}, act);
    // With no actor to hand over, the overload without a parameter is the one that runs.
    EXPECT_EQ(act->alone, 1) << "a missing actor runs the action at once";
    WorldMapUtil::moveTo(int64_t{6}, 10, 0, 10, 1003, int64_t{0}, act);
    // The count stays at 1 from the call before: an instance that is not open drops the move
    // together with its action, unlike a missing actor.
    EXPECT_EQ(act->alone, 1) << "no opened instance: nothing";
    WorldMapUtil::moveToPos(1003, 0, 6, 10, 0, 10, 5);
    // The path may hold an earlier walk, so the check is that it does not end at the refused
    // target, not that it is empty.
    EXPECT_TRUE(p->walkingPath->empty() || p->walkingPath->back() != (engine::Vector3{10, 0, 10}));
}

}  // namespace
