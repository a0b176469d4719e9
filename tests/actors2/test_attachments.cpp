// The attachment base and its mount, wing and weapon on the loopback CDN: urls and their
// default folders, loading under the owner with the extra effects, the callback, the wanted
// active state, disposal during a load, failed loads, the mount's reuse of an unchanged
// model, the animator registrations and the mount's light and hidden-part shader.
#include <gtest/gtest.h>

#include "actors/AnKind.h"
#include "actors/AnimatorControl.h"
#include "actors/ExternalEffect.h"
#include "actors/Mount.h"
#include "actors2/MountFixture.h"
#include "actors/Weapon.h"
#include "actors/Wing.h"
#include "engine/BoxCollider.h"
#include "engine/Renderer.h"
#include "scene/lighting/LightingMapManager.h"

namespace {

/// A worn item that is no attachment row: its offsets come from the wearer.
class PlainItem : public IPlayerEqu {
public:
    // The folder stays unset on purpose, so a weapon made from this item takes its own kind's
    // default folder, while file and model name a bundle that does load.
    std::optional<std::string> floder, file = "sword", model = "Sword";
    std::optional<std::string> getFloder() override { return floder; }
    std::optional<std::string> getModelFile() override { return file; }
    std::optional<std::string> getModelId() override { return model; }
    std::optional<std::string> getNormalHangPoint(int32_t) override { return std::string("head"); }
    std::optional<std::string> getFightHangPoint(int32_t) override { return std::string("head"); }
    std::optional<std::vector<std::string>> exEffectList() override { return std::nullopt; }
};

// Gives every test a fresh, childless owner object to hang attachments under. Two tests count the
// owner's children to prove that nothing was left behind, so the owner must not be shared between
// tests.
class Attachments : public MountFixture {
protected:
    void SetUp() override {
        MountFixture::SetUp();
        openLoaded(1001, 0);
        owner = engine::SceneObject::create("owner");
    }
    // Ticks until the attachment reports its model, and gives false when 200 is used up. Callers
    // wrap it in ASSERT_TRUE because they dereference gameObject() right after.
    bool loaded(const std::shared_ptr<OtherBase>& a) {
        return tickUntil([&] { return a->isLoaded(); }, 200);
    }
    /// Ticks a while so that any load in flight ends.
    void settle() {
        // A load that should come to nothing has no state to wait for, so this runs a fixed 60
        // rounds. Each round first lets web requests progress and then ticks, so that a finished
        // request can be handled.
        for (int i = 0; i < 60; ++i) {
            engine::WebRequests::waitForActivity(5);
            tick();
        }
    }
    std::shared_ptr<engine::SceneObject> owner;
};

TEST_F(Attachments, UrlsTakeTheItemFolderElseTheKindsDefaultAndRefusePathsOutsideTheRoots) {
    struct Case {
        std::string kind, row, url;
    } cases[] = {
        {"wing", "wing1", "/mounts/wing1.ab"},    // a wing row without folder: "/mounts"
        {"mount", "horse", "/mounts/horse.ab"},
        {"weapon", "wing1", "/model/wing1.ab"},   // a weapon row without folder: "/model"
        {"weapon", "sword", "/model/sword.ab"},
        {"extra", "fx1", "/mounts/fx1.ab"},
        {"wing", "outside", ""},                  // "/../etc/x.ab" leaves the roots
        {"wing", "unknownRow", ""},               // a row without file loads nothing
    };
    // The row "wing1" is used by both a Wing and a Weapon, so the difference between
    // "/mounts/wing1.ab" and "/model/wing1.ab" can only come from the class. Nothing is
    // initialised here: the url is known from construction alone.
    for (const auto& c : cases) {
        std::shared_ptr<OtherBase> a;
        if (c.kind == "wing") a = std::make_shared<Wing>(item(c.row), owner, nullptr);
        else if (c.kind == "mount") a = std::make_shared<Mount>(item(c.row), owner, nullptr, 1);
        else if (c.kind == "weapon") a = std::make_shared<Weapon>(item(c.row), owner, nullptr);
        else a = std::make_shared<ExternalEffect>(item(c.row), owner);
        EXPECT_EQ(a->getFilePath(), c.url) << c.kind << " " << c.row;
    }
    // The url is empty for "outside" as well as for "unknownRow". The logged error shows that the
    // first was refused for its path.
    EXPECT_TRUE(errorLogged("refused model bundle path /../etc/x.ab"));
}

TEST_F(Attachments, AWingLoadsUnderItsOwnerAtTheOriginWithItsExtraEffectsAndCallsBackOnce) {
    // The "horse" row is used for a wing because it carries extra effects, which the next
    // assertion makes sure of.
    auto w = std::make_shared<Wing>(item("horse", 1), owner, nullptr);
    ASSERT_TRUE(w->effectNameList);
    // The callback reports this value, so it is set to something other than zero before init() to
    // be recognisable in calls.
    w->ptype = 3;
    std::vector<int> calls;
    w->initCallback = [&](int32_t t) { calls.push_back(t); };
    w->init();
    ASSERT_TRUE(loaded(w));
    auto go = w->gameObject();
    EXPECT_EQ(go->name(), "Horse");
    EXPECT_EQ(parentName(go), "owner");
    EXPECT_EQ(go->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(calls, std::vector<int>{3});
    // The extra effect is an attachment of its own, with ptype 90 and its own load, hence the
    // second wait. It hangs under the wing's model and not under the owner.
    ASSERT_EQ(w->effectList.size(), 1u);
    auto fx = w->effectList[0];
    EXPECT_EQ(fx->ptype, 90);
    ASSERT_TRUE(loaded(fx));
    EXPECT_EQ(parentName(fx->gameObject()), "Horse");

    // The local fx still holds the effect after the wing has dropped it from its list, so the test
    // can see that it was disposed and not merely forgotten. Clearing must not call back either,
    // so the count stays at one.
    w->clearRes();
    EXPECT_FALSE(w->isLoaded());
    EXPECT_FALSE(w->gameObject());
    EXPECT_TRUE(w->effectList.empty());
    EXPECT_TRUE(fx->isDispose());
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Attachments, AModelDisabledBeforeItArrivesArrivesInactive) {
    auto w = std::make_shared<Wing>(item("wing1", 1), owner, nullptr);
    w->init();
    // No tick has run since init(), so there is no object to switch off yet. The wish has to be
    // remembered and applied when the model arrives.
    w->setEnable(false);
    ASSERT_TRUE(loaded(w));
    EXPECT_FALSE(w->gameObject()->activeSelf());
    w->setEnable(true);
    EXPECT_TRUE(w->gameObject()->activeSelf());
}

TEST_F(Attachments, DisposingDuringTheLoadLeavesNothingLoadedAndCallsNothing) {
    auto w = std::make_shared<Wing>(item("wing1", 1), owner, nullptr);
    bool called = false;
    w->initCallback = [&](int32_t) { called = true; };
    w->init();
    w->dispose();
    // Gives the request time to finish after the disposal. Without this wait the checks below
    // would pass even if a late model were still attached to the owner.
    settle();
    EXPECT_FALSE(w->isLoaded());
    EXPECT_FALSE(w->gameObject());
    EXPECT_FALSE(called);
    EXPECT_EQ(owner->transform().childCount(), 0);
}

TEST_F(Attachments, FailedLoadsLeaveTheAttachmentEmptyWithoutCallback) {
    // "outside" already fails at the url, as its path is refused. The row name is streamed into
    // each check, so a failure tells which of the three rows broke.
    for (const char* row : {"nomodel", "nobundle", "outside"}) {
        auto w = std::make_shared<Wing>(item(row, 1), owner, nullptr);
        bool called = false;
        w->initCallback = [&](int32_t) { called = true; };
        w->init();
        settle();
        EXPECT_FALSE(w->isLoaded()) << row;
        EXPECT_FALSE(w->gameObject()) << row;
        EXPECT_FALSE(called) << row;
        // The path must be emptied along with the model, so that the attachment does not go on
        // naming a bundle it never got.
        EXPECT_TRUE(w->bodyPath.empty()) << row;
    }
    EXPECT_EQ(owner->transform().childCount(), 0);
}

TEST_F(Attachments, AMountWithTheSameUrlAndModelIsNotReloadedAndCallsBackWithZero) {
    auto m = std::make_shared<Mount>(item("horse"), owner, nullptr, 1);
    std::vector<int> calls;
    m->ptype = 7;
    m->initCallback = [&](int32_t t) { calls.push_back(t); };
    m->init();
    ASSERT_TRUE(loaded(m));
    auto first = m->gameObject();
    // The callback is assigned again before the second init(), so the test does not depend on
    // whether the first one outlives its call.
    m->initCallback = [&](int32_t t) { calls.push_back(t); };
    m->init();
    // No tick lies between init() and these checks, so the reuse must happen inside init() itself.
    // The first call brought ptype 7 from a real load, the second brings 0 for the kept model.
    EXPECT_EQ(m->gameObject(), first);
    EXPECT_EQ(calls, (std::vector<int>{7, 0}));
    ASSERT_TRUE(m->mCollider);
    EXPECT_EQ(m->mCollider->size(), ThingUtil::getBodilySize("Horse"));
}

TEST_F(Attachments, OnlyAWingOfPutOnTypeOneDrivesTheWearersAnimatorControl) {
    auto model = engine::SceneObject::create("model");
    model->addComponent<engine::Animator>();
    auto control = std::make_shared<AnimatorControl>(model, nullptr);
    auto wing = std::make_shared<Wing>(item("wing1", 1), owner, control);
    auto fairy = std::make_shared<Wing>(item("wing1", 2), owner, control);
    // The wing of type 2 loads first, while the control has no wing animator yet, so a wrong
    // registration would show at once.
    fairy->init();
    ASSERT_TRUE(loaded(fairy));
    EXPECT_FALSE(control->wingAnimator.lock());
    wing->init();
    ASSERT_TRUE(loaded(wing));
    EXPECT_EQ(control->wingAnimator.lock(), wing->gameObject()->getComponent<engine::Animator>());
    // Both wings share one control. Disposing the one that never registered must not clear the
    // entry of the other.
    fairy->dispose();
    EXPECT_TRUE(control->wingAnimator.lock());
    wing->dispose();
    EXPECT_FALSE(control->wingAnimator.lock());

    auto sword = std::make_shared<Weapon>(item("sword"), owner, control);
    // The index is the key in weaponAnimators, so it is set before the load that registers the
    // weapon. Disposal must erase the key and not just leave an empty entry.
    sword->index = 1;
    sword->init();
    ASSERT_TRUE(loaded(sword));
    EXPECT_EQ(control->weaponAnimators.count(1), 1u);
    sword->dispose();
    EXPECT_EQ(control->weaponAnimators.count(1), 0u);
}

TEST_F(Attachments, ALoadedMountGivesTheControlItsAnimator) {
    auto model = engine::SceneObject::create("model");
    model->addComponent<engine::Animator>();
    auto control = std::make_shared<AnimatorControl>(model, nullptr);
    auto m = std::make_shared<Mount>(item("pony"), owner, control, 1);
    m->init();
    ASSERT_TRUE(loaded(m));
    EXPECT_EQ(control->mountAnimator.lock(), m->gameObject()->getComponent<engine::Animator>());
}

TEST_F(Attachments, TheLocalPlayersMountHidesPartsAndShowsItsNightLightOnlyAtNight) {
    auto player = rider(7);
    rec(player)->setKind(AnKind::PLAYER);
    auto* lighting = LightingMapManager::getInstance();
    // The dummy part is active only for light index 2 outside an interface view: index 1 hides it,
    // and so does IsUI even with index 2.
    struct Case {
        bool ui;
        int light;
        bool dummyActive;
    } cases[] = {{false, 2, true}, {false, 1, false}, {true, 2, false}};
    for (const auto& c : cases) {
        lighting->lightMapIdx = c.light;
        rec(player)->IsUI = c.ui;
        auto m = std::make_shared<Mount>(item("horse"), owner, nullptr, 1);
        // The mount is built directly here, so its rider has to be set by hand, and before init()
        // so that it is known when the model arrives.
        m->_ownerPlayer = player;
        m->init();
        ASSERT_TRUE(loaded(m));
        auto* dummy = m->gameObject()->transform().find("Dummy001");
        ASSERT_TRUE(dummy);
        EXPECT_EQ(dummy->sceneObject()->activeSelf(), c.dummyActive) << c.ui << " " << c.light;
        auto body = m->gameObject()->transform().find("body")->sceneObject()->getComponent<engine::SkinnedMeshRenderer>();
        const auto white = body->material()->getColor("_Color");
        // A sum of 4 stands for opaque white, that is 1 in each of the four channels.
        EXPECT_EQ(white.r + white.g + white.b + white.a, 4.0f);
        m->dispose();
    }
}

TEST_F(Attachments, AWeaponTakesTheWearersOffsetsUnlessItIsAnAttachmentRow) {
    auto plain = std::make_shared<PlainItem>();
    auto w = std::make_shared<Weapon>(plain, owner, nullptr);
    w->offsetNorPos = {1, 0, 0};
    w->offsetFightPos = {0, 0, 3};
    w->offsetFightSca = {2, 2, 2};
    w->init();
    ASSERT_TRUE(loaded(w));
    auto& t = w->gameObject()->transform();
    // Argument 1 picks the normal offsets and 2 the fight offsets. The two positions differ in
    // their axis, so a mix-up cannot pass unnoticed.
    w->updateConfigTrans(1);
    EXPECT_EQ(t.localPosition(), (engine::Vector3{1, 0, 0}));
    w->updateConfigTrans(2);
    EXPECT_EQ(t.localPosition(), (engine::Vector3{0, 0, 3}));
    EXPECT_EQ(t.localScale(), (engine::Vector3{2, 2, 2}));

    auto row = std::make_shared<Wing>(item("wing1", 1), owner, nullptr);
    row->init();
    ASSERT_TRUE(loaded(row));
    row->updateConfigTrans();
    // No offsets were set on this wing, so the (0, 2, 0) comes from its row.
    EXPECT_EQ(row->gameObject()->transform().localPosition(), (engine::Vector3{0, 2, 0}));
}

}  // namespace
