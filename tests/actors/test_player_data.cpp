// The local player's record holder and the reads of web-server configuration by key path.
#include "actors/PlayerData.h"
#include "actors/RoleData.h"
#include "views/ViewsFixture.h"

namespace {

using PlayerDataTest = ViewsFixture;

// With nothing stored, a number reads as -1, a string or value as nil, and a length as 0. A stored
// -1 looks the same as a missing number, so code that must tell them apart has to ask
// hasPhpConfigValue.
TEST_F(PlayerDataTest, ReadsBeforeAnyBlockIsStored) {
    lua(R"(
      local p = PlayerData.instance
      assert(PlayerData.phpConfigKey == "phpClientInfo")
      assert(p:getPhpConfigNumberValue("phpClientInfo", "AppVersion") == -1)
      assert(p:getPhpConfigStringValue("phpClientInfo", "AppVersion") == nil)
      assert(p:hasPhpConfigValue("phpClientInfo") == false)
      assert(p:getPhpConfigValue("", "x") == nil and p:getPhpConfigLenByName("phpClientInfo") == 0)
    )");
}

// A path may come as separate values, as one dotted string or as a Lua list, and all forms must
// agree. Indexes into stored lists count from 0, so "a.b.1" reads 20 from [10, 20] and index 2 is
// past the end, giving -1. The table handed to Lua counts from 1, so the same 20 is v[2].
TEST_F(PlayerDataTest, KeyPathsWalkObjectsAndListsInEveryForm) {
    // The value of n is text, which the number read converts to 3. The path through deep has five
    // steps, the longest allowed.
    PlayerData::phpData()->updatePhpConfigInfo("cfg", std::optional<std::string>(
        R"({"a": {"b": [10, 20]}, "n": "3", "obj": {"x": 1, "y": 2}, "deep": {"p": {"q": {"r": {"s": 5}}}}})"));
    lua(R"(
      local p = PlayerData.instance
      -- path values -> number read
      local cases = {
        { { "a", "b", 1 }, 20 }, { { "a.b.1" }, 20 }, { { "a", "b", 2 }, -1 }, { { "a", "b", -1 }, -1 },
        { { "a", "b", "x" }, -1 }, { { "n" }, 3 }, { { "deep", "p", "q", "r", "s" }, 5 }, { { "deep.p.q.r.s" }, 5 },
      }
      for i, c in ipairs(cases) do
        assert(p:getPhpConfigNumberValue("cfg", table.unpack(c[1])) == c[2], "values, case " .. i)
        assert(p:getPhpConfigNumberValue("cfg", c[1]) == c[2], "list, case " .. i)
      end
      assert(p:getPhpConfigValue("cfg", "a", "b", 2) == nil)
      assert(p:hasPhpConfigValue("cfg", "a", "b", 1) and not p:hasPhpConfigValue("cfg", { "a", "b", 2 }))
      assert(p:getPhpConfigLenByName("cfg", "a") == 1 and p:getPhpConfigLenByName("cfg", { "obj" }) == 2)
      assert(p:getPhpConfigLenByName("cfg", "n") == 0)
      assert(p:getPhpConfigStringValue("cfg", "n") == "3")
      local v = p:getPhpConfigValue("cfg", "a", "b")
      assert(type(v) == "table" and v[2] == 20)
      -- a nil list: the existence read asks for the block, the other reads answer nothing
      assert(p:hasPhpConfigValue("cfg", nil) and not p:hasPhpConfigValue("none", nil))
      assert(p:getPhpConfigValue("cfg", nil) == nil and p:getPhpConfigNumberValue("cfg", nil) == -1)
      assert(p:getPhpConfigStringValue("cfg", nil) == nil and p:getPhpConfigLenByName("cfg", nil) == 0)
    )");
    // Six path values follow the block name, one over the limit, and this raises an error where a
    // path that leads nowhere just reads as missing.
    EXPECT_NE(luaError(R"(PlayerData.instance:getPhpConfigValue("cfg", 1, 2, 3, 4, 5, 6))").find("at most 5"),
              std::string::npos);
}

// Reading data makes the record once and then returns the same one. After dispose the next read
// makes a new record, so a script still holding d has an old object whose roleId of 77 no longer
// counts.
TEST_F(PlayerDataTest, TheLocalRecordIsMadeOnDemandAndForgottenOnDispose) {
    lua(R"(
      local p = PlayerData.instance
      local d = p.data
      assert(d.kind == 2 and d.roleId == 0 and p.data == d)
      d.roleId = 77
      assert(p:isMyself(77) and not p:isMyself(78))
      p:dispose()
      local e = p.data
      assert(e.roleId == 0 and e.kind == 2 and e ~= d)
      assert(p.phpData == p.phpData)
    )");
    // The static accessor must see the record made after dispose, so it reads 0 and not 77.
    EXPECT_EQ(PlayerData::data()->roleId, 0);
}

}  // namespace
