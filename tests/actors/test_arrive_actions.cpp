// Arrive actions: the event for target ids, native and Lua callbacks, once or every time.
#include "actors/ActorFixture.h"
#include "actors/AnimalPlayer.h"
#include "actors/MoveCompleteCallBackAction.h"
#include "actors/RolePlayer.h"
#include "core/MsgUtil.h"
#include "luabind/LuaValueRef.h"

namespace {

using ArriveActionTest = ActorFixture;

TEST_F(ArriveActionTest, ATargetIdIsPostedAsTextOnlyForFightingActorsAndRunsWithout) {
    std::vector<std::string> heard;
    MsgUtil::addEventListener(MoveCompleteCallBackAction::EVENT, funcDelegate([&](const std::any& a) {
                                  // any_cast throws std::bad_any_cast on another type, so the id
                                  // has to be posted as a std::string and not as a number.
                                  heard.push_back(std::any_cast<std::string>(a));
                              }));
    // The id does not fit in 32 bits, so a narrowing on the way to the text would change the
    // digits.
    MoveCompleteCallBackAction a(123456789012LL);
    EXPECT_TRUE(a.bCallSingle());
    auto fighter = ThingPlayer::create<AnimalPlayer>();
    auto role = ThingPlayer::create<RolePlayer>();
    a.exce(fighter.get());
    a.exce(role.get());
    a.exce();
    // Three calls give two posts: the AnimalPlayer and the call without an actor post, the
    // RolePlayer does not. bCallSingle is true, yet it does not limit the event to one post.
    EXPECT_EQ(heard, (std::vector<std::string>{"123456789012", "123456789012"}));
}

TEST_F(ArriveActionTest, CallbacksRunOnceWhenSingleAndEveryTimeOtherwise) {
    lua(R"(
      arrivals = {}
      mover = { name = "m" }
      function mover.arrived(self, id) arrivals[#arrivals + 1] = self.name .. id end
    )");
    auto* st = LuaManager::getInstance()->lua.get();
    auto table = st->getTable("mover");
    auto fn = st->getFunction("mover.arrived");
    auto r = std::make_shared<ThingData>();
    r->roleId = 9;
    auto actor = ThingPlayer::create<AnimalPlayer>();
    actor->_data = r;
    struct Case {
        bool single;
        const char* seen;
    } cases[] = {{true, "m9"}, {false, "m9,m9"}};
    for (const auto& c : cases) {
        lua("arrivals = {}");
        // From here to the end of the loop body this local hides the fixture's lua function, so
        // the list must be emptied before it.
        MoveCompleteCallBackAction lua(table, fn, c.single);
        // The table goes in as self and the record's roleId as id, so one call adds "m" and 9 as
        // "m9".
        lua.exce(actor.get());
        lua.exce(actor.get());
        EXPECT_EQ(luaValue<std::string>("table.concat(arrivals, ',')"), c.seen) << c.single;
        int native = 0;
        MoveCompleteCallBackAction own([&](AnimalPlayer* p) { native += p == actor.get(); }, c.single);
        // The cast picks the RolePlayer overload with no actor. That arrival uses up a single
        // action, so the count stays 0; otherwise the second call brings it to 1.
        own.exce(static_cast<RolePlayer*>(nullptr));
        own.exce(actor.get());
        EXPECT_EQ(native, c.single ? 0 : 1) << "a single action spent its call on the first arrival";
    }
    lua("arrivals = {}");
    // A table without a function is no callback, so nothing runs.
    MoveCompleteCallBackAction onlyTable(table, nullptr, false);
    onlyTable.exce(actor.get());
    EXPECT_EQ(luaValue<std::string>("table.concat(arrivals, ',')"), "");
    MoveCompleteCallBackAction cleaned(table, fn, false);
    cleaned.clean();
    cleaned.exce(actor.get());
    EXPECT_EQ(luaValue<std::string>("table.concat(arrivals, ',')"), "") << "a cleaned action calls nothing";
}

}  // namespace
