// The mounted actor: its weapons, mount and put-ons after a model load, riding with the
// model on the saddle and the name board moved, the ride state, re-applying a state, a
// rebuilt mount, facing, footprints, swimming, release and the script forms.
#include <cmath>

#include "actors/AnConst.h"
#include "actors/Mount.h"
#include "actors/Weapon.h"
#include "actors/Wing.h"
#include "actors2/MountFixture.h"
#include "actors/PlayerData.h"
#include "core/GlobalVar.h"
#include "engine/Animator.h"

namespace {

using engine::Vector3;

// Most tests start from dressed(), which builds a record with wearer(), loads its rider and steps
// frames until allLoaded() holds. Without that wait a test could look at a weapon or mount that
// has not finished loading.
class MountPlayerTest : public MountFixture {
protected:
    /// A record wearing a sword, a wing (type 1), a fairy (type 2) and a mount of id 5.
    std::shared_ptr<RiderRecord> wearer(bool riding) {
        auto r = std::make_shared<RiderRecord>();
        r->_weaponData = item("sword");
        r->setMount_id(5);
        r->_mountsData = item("horse");
        // Must follow setMount_id, which sets the ride bit itself; placed earlier, wearer(false)
        // would come out riding.
        r->curState->setState(4, riding);
        r->_wingData = item("wing1", 1);
        r->_fairyId = 1;
        r->_fairyData = item("fairy1", 2);
        return r;
    }
    // Weapons or a mount that do not exist yet count as not loaded, so this suits only records
    // that carry both. An empty putOnDic passes.
    static bool allLoaded(const std::shared_ptr<MountPlayer>& p) {
        if (!p->weapons || p->weapons->empty() || !p->mount || !p->mount->isLoaded()) return false;
        for (auto& w : *p->weapons)
            if (!w->isLoaded()) return false;
        for (auto& [pt, w] : p->putOnDic)
            if (!w->isLoaded()) return false;
        return true;
    }
    std::shared_ptr<MountPlayer> dressed(int64_t id, bool riding) {
        auto p = loadedRider(id, wearer(riding));
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value and this function
        // has to return one. After a failed wait the caller still gets the actor as far as it is
        // dressed.
        EXPECT_TRUE(tickUntil([&] { return allLoaded(p); }));
        return p;
    }
    static int actionOf(const std::shared_ptr<engine::SceneObject>& obj) {
        return obj->getComponent<engine::Animator>()->getInteger("action");
    }
};

TEST_F(MountPlayerTest, ALoadedModelWearsItsWeaponOnItsBoneItsPutOnsAndAHiddenMount) {
    auto p = dressed(7, false);
    ASSERT_EQ(p->weapons->size(), 1u) << "an attachment-row weapon has one hang point";
    EXPECT_EQ(parentName((*p->weapons)[0]->gameObject()), "head");
    // putOnDic is keyed by the item's type: 1 is the wing, 2 the fairy. The actor's root object
    // bears the role id as its name, hence "7" as a parent.
    ASSERT_EQ(p->putOnDic.size(), 2u);
    EXPECT_EQ(parentName(p->putOnDic[1]->gameObject()), "7") << "\"base\" hangs on the root";
    EXPECT_EQ(p->putOnDic[1]->gameObject()->transform().localPosition(), (Vector3{0, 2, 0}));
    EXPECT_EQ(parentName(p->putOnDic[2]->gameObject()), "head");
    EXPECT_EQ(parentName(p->mount->gameObject()), "7");
    EXPECT_FALSE(p->mount->gameObject()->activeSelf()) << "not riding";
    EXPECT_EQ(p->getRideState(), 0);
    EXPECT_EQ(parentName(p->_avatar), "7");
    EXPECT_EQ(p->mount->id, 5);
}

TEST_F(MountPlayerTest, RidingPutsTheModelOnTheSaddleMovesTheNameBoardAndShiftsTheStateNumbers) {
    auto p = dressed(8, false);
    auto head = engine::SceneObject::create("head board");
    head->transform().setLocalPosition({0.5f, 3, 0});
    p->_headContainer = head;
    // uiShowState hands back a reference to a shared setting, so the old value is kept and written
    // back at the end for the tests that follow.
    const int32_t shown = PlayerData::uiShowState();
    PlayerData::uiShowState() = 1;  // names show
    auto r = rec(p);
    r->curState->setState(4, true);
    p->setState(r->curState, false);
    EXPECT_EQ(p->getRideState(), 2);
    EXPECT_TRUE(p->isHangerMount);
    EXPECT_EQ(parentName(p->_avatar), "saddle");
    EXPECT_EQ(p->_avatar->transform().localPosition(), (Vector3{0, 0.25f, 0})) << "the mount row's offset";
    EXPECT_TRUE(p->mount->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(p->norNamePos, 0.5f);
    EXPECT_FLOAT_EQ(head->transform().localPosition().x, 2.0f) << "norNamePos + nameOffset 1.5";
    EXPECT_EQ(actionOf(p->_avatar), 30000) << "the mount row's act_add";
    EXPECT_EQ(actionOf(p->mount->gameObject()), 0);

    // The board is moved so that the two positions differ. Getting back to 0.5 on dismounting
    // shows that the stored norNamePos is used; a second reading would have left the board at
    // 0.75.
    head->transform().setLocalPosition({0.75f, 3, 0});  // read only once
    r->curState->setState(4, false);
    p->setState(r->curState, false);
    EXPECT_EQ(parentName(p->_avatar), "8");
    EXPECT_FALSE(p->mount->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(head->transform().localPosition().x, 0.5f);
    EXPECT_EQ(actionOf(p->_avatar), 0);
    PlayerData::uiShowState() = shown;
}

TEST_F(MountPlayerTest, TheRideStateFollowsTheRecordsBitsInOrder) {
    // The answers are 3 for swimming, 4 for a ride with another player, 2 for the own mount and 0
    // for none. The first row sets swim, comount and ride together and still gets 3. The four rows
    // before the last add one condition each to a ride and turn its 2 into 0.
    struct Case {
        const char* what;
        bool swim, comount, ride, jump, fight, acting, trans;
        int state;
    } cases[] = {
        {"swimming wins", true, true, true, false, false, false, false, 3},
        {"with another player", false, true, false, false, false, false, false, 4},
        {"not riding", false, false, false, false, false, false, false, 0},
        {"jumping", false, false, true, true, false, false, false, 0},
        {"fighting", false, false, true, false, true, false, false, 0},
        {"in a scripted sequence", false, false, true, false, false, true, false, 0},
        {"transformed", false, false, true, false, false, false, true, 0},
        {"own mount", false, false, true, false, false, false, false, 2},
    };
    for (const auto& c : cases) {
        auto p = rider(100);
        auto r = rec(p);
        r->curState->setState(3, c.swim);
        r->comountConfigId = c.comount ? 9 : 0;
        r->curState->setState(4, c.ride);
        r->curState->setState(0, c.fight);
        r->transId = c.trans ? 12 : 0;
        // Jumping is read from the actor's own action slots and isActing from a global; the other
        // conditions come from the record.
        if (c.jump) p->ac()->setActionState(AnConst::STATE_JUMP, false, false, false, false, false, false, false, -1);
        GlobalVar::v().isActing = c.acting;
        EXPECT_EQ(p->getRideState(), c.state) << c.what;
        GlobalVar::v().isActing = false;
        // The next row makes rider 100 again, so this one leaves the registry first.
        ThingUtil::instance()->removeAll(0, -1, 0);
    }
}

TEST_F(MountPlayerTest, TheSameStateAgainDoesNothingUnlessForcedWhichReHangsTheWeapons) {
    auto p = dressed(9, false);
    auto sword = (*p->weapons)[0]->gameObject();
    // Hanging the sword on the root by hand leaves a mark: it stays there while setState does
    // nothing and goes back to "head" when the weapons are hung again.
    sword->transform().setParent(&p->_root->transform(), false);
    auto r = rec(p);
    p->setState(r->curState, false);
    EXPECT_EQ(parentName(sword), "9");
    p->setState(r->curState, true);
    EXPECT_EQ(parentName(sword), "head");
    r->curState->setState(0, true);  // fighting: the fight placement
    // The lock beats force. The record's state now has the fight bit, value 1, so a _modelState of
    // 0 shows that nothing was taken over.
    p->stateCanChange = false;
    p->setState(r->curState, true);
    EXPECT_EQ(p->_modelState->value, 0) << "a locked state is not applied";
}

TEST_F(MountPlayerTest, AMountOfAnotherIdIsDisposedAndLoadedAnewWhenRidingStarts) {
    auto p = dressed(10, false);
    // This reference keeps the old mount readable after the actor has replaced it.
    auto oldMount = p->mount;
    auto r = rec(p);
    r->setMount_id(6);  // sets the ride bit too
    r->_mountsData = item("pony");
    p->setState(r->curState, false);
    EXPECT_TRUE(oldMount->isDispose());
    ASSERT_TRUE(p->mount);
    EXPECT_EQ(p->mount->id, 6);
    ASSERT_TRUE(tickUntil([&] { return p->isMountLoaded(); }));
    EXPECT_EQ(parentName(p->_avatar), "saddle");
    EXPECT_EQ(actionOf(p->_avatar), 20000) << "\"pony\" has no act_add";
}

TEST_F(MountPlayerTest, ADirectionOutsideTheRangeIsBroughtInAndTurnsTheModelOrTheRiddenMount) {
    auto p = dressed(11, false);
    // 270 - 360 = -90. The model then turns to 90 - (-90) = 180 degrees about y, which swings its
    // forward from +z to -z.
    p->setDirection(270);
    EXPECT_FLOAT_EQ(p->direction(), -90);
    EXPECT_FLOAT_EQ(rec(p)->dir(), -90);
    Vector3 f = p->_avatar->transform().forward();
    EXPECT_NEAR(f.x, 0, 1e-4);
    EXPECT_NEAR(f.z, -1, 1e-4) << "turned half round about y";

    auto r = rec(p);
    r->curState->setState(4, true);
    p->setState(r->curState, false);
    p->setDirection(0);
    f = p->mount->gameObject()->transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-4) << "the mount turns to 90 - 0";
    // Had the model turned by its own 90 degrees as well, the two would add up to 180 and x would
    // be near 0.
    f = p->_avatar->transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-4) << "the model on the saddle turns with the mount, not on its own";
}

TEST_F(MountPlayerTest, FootprintsPlayAtMostEveryIntervalWhileMovingAndNoneWhileJumping) {
    auto r = wearer(false);
    r->_spoorId = 77;
    r->_spoorData = item("spoor1", 4);
    auto p = loadedRider(12, r);
    ASSERT_TRUE(tickUntil([&] { return allLoaded(p); }));
    ASSERT_TRUE(p->putOnDic.count(4));
    EXPECT_TRUE(p->putOnDic[4]->gameObject()->activeSelf()) << "shown while standing";
    // Reading the log also empties it, so the count further down leaves out what the load wrote.
    twinCalls();
    p->forceUpdate(AnConst::WALK, false, -1, 0, false, -1, 0, false);
    EXPECT_FALSE(p->putOnDic[4]->gameObject()->activeSelf()) << "hidden while walking";
    // Steered by the joystick: a move without a path that the walk step would end.
    p->ac()->setActionState(AnConst::STATE_JOY_MOVE, true, false, false, false, true, true, false, -1);
    for (int i = 0; i < 180; ++i) tick();  // 3 s
    const std::string calls = twinCalls();
    int n = 0;
    for (size_t at = calls.find("playActionEffect(77)"); at != std::string::npos;
         at = calls.find("playActionEffect(77)", at + 1))
        ++n;
    // 5 to 6 prints in 3 s put the interval at about half a second.
    EXPECT_GE(n, 5);
    EXPECT_LE(n, 6);
    p->ac()->setActionState(AnConst::STATE_JUMP, false, false, false, false, false, false, false, -1);
    // One second is long enough for about two prints at that pace, so their absence is down to the
    // jump.
    for (int i = 0; i < 60; ++i) tick();
    EXPECT_EQ(twinCalls().find("playActionEffect"), std::string::npos);
}

TEST_F(MountPlayerTest, SwimmingMakesNoAttachmentsAndSendsTheSpiritAwayAndBack) {
    // The listeners go in before the record and the rider exist, so no message is missed. The list
    // must end up with the add first and then the remove, which carries 0 as its sharpId.
    lua(R"lua(
      spirits = {}
      MsgUtil.addEventListener("ADD_FOLLOW_JINGLING", nil, function(_, d)
        spirits[#spirits + 1] = "add " .. d.ownerId .. " " .. d.sharpId end)
      MsgUtil.addEventListener("REMOVE_FOLLOW_JINGLING", nil, function(_, d)
        spirits[#spirits + 1] = "remove " .. d.ownerId .. " " .. d.sharpId end)
    )lua");
    auto r = wearer(false);
    r->setJinglingId(33);
    auto p = loadedRider(13, r);
    ASSERT_TRUE(tickUntil([&] { return allLoaded(p); }));
    // Bit 3 means swimming. The change swaps the body for the swim outfit, and the actor loads
    // again without making attachments.
    r->curState->setState(3, true);
    p->setState(r->curState, false);  // the swim outfit loads
    ASSERT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
    EXPECT_EQ(p->_bodyUrl.value_or(""), "/model/swim1.ab");
    EXPECT_FALSE(p->weapons);
    EXPECT_FALSE(p->mount);
    EXPECT_TRUE(p->putOnDic.empty());
    EXPECT_EQ(luaValue<std::string>("table.concat(spirits, ',')"), "add 13 33,remove 13 0");
}

TEST_F(MountPlayerTest, DeathAndReleaseDisposeEveryAttachmentAndKeepTheModelOffTheMount) {
    auto p = dressed(14, true);
    ASSERT_EQ(parentName(p->_avatar), "saddle");
    auto horse = p->mount->gameObject();
    auto model = p->_avatar;
    p->clearRes();
    EXPECT_FALSE(p->mount);
    EXPECT_FALSE(p->weapons);
    EXPECT_TRUE(p->putOnDic.empty());
    // Either outcome is accepted: the model is gone, or it lives but no longer hangs below the
    // horse. The alive test comes first so that a destroyed object's transform is not touched.
    EXPECT_FALSE(engine::alive(model) && model->transform().isChildOf(horse->transform()));

    auto q = dressed(15, false);
    rec(q)->setHp(0);
    q->updateHealth(0);
    tick();
    EXPECT_FALSE(q->mount);
    EXPECT_FALSE(q->weapons);
    EXPECT_TRUE(q->putOnDic.empty());
}

TEST_F(MountPlayerTest, ScriptsRideTurnAndDressTheMountedActor) {
    auto p = dressed(16, false);
    expose(p, "rider");
    // The script's own state s has the ride bit but the record has not, so getRideState stays 0,
    // although _modelState takes s over and ends at 1 << 4 = 16. The actor made by new has no
    // record and must still answer and be disposed.
    lua(R"lua(
      local r = rider
      assert(r.stateCanChange == true and r:getRideState() == 0 and r:isMountLoaded())
      assert(r.mpData.roleId == 16)
      local s = ActionState.new()
      s:setState(4, true)
      r:setState(s, false)
      assert(r:getRideState() == 0, "the record's bits decide the ride state")
      r.direction = 270
      assert(r.direction == -90)
      r:checkDaytimeOrLight()
      r:initWeapons()
      r:initPutOn(1)
      r.stateCanChange = false
      assert(r.stateCanChange == false)
      local fresh = MountPlayer.new()
      assert(fresh.mpData == nil and fresh:getRideState() == 0 and not fresh:isMountLoaded())
      fresh:dispose()
    )lua");
    EXPECT_EQ(p->_modelState->value, 1 << 4);
    // The script ran initWeapons a second time, so a count of one shows that weapons do not pile
    // up.
    EXPECT_TRUE(p->weapons && p->weapons->size() == 1);
    EXPECT_TRUE(p->putOnDic.count(1));
}

}  // namespace
