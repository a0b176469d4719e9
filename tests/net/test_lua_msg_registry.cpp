/*
 * Checks how LuaUtil files script handlers under a message id: which additions are ignored, which
 * replace an earlier record, and in what order the list ends up. A test adds records through
 * addLuaMsg with named fake references, then compares the list as strings built by records(). A
 * table's class comes from a map behind the tableField link, so a test picks a class by picking a
 * table name. Most tests reuse id 1, so they rely on the reset that runs before and after each of
 * them.
 */
#include <gtest/gtest.h>

#include <map>

#include "FakeLuaRef.h"
#include "engine/Singletons.h"
#include "script/LuaUtil.h"

namespace {

class LuaMsgRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        LuaUtil::scriptLinks().tableField = [this](const luabind::LuaRef& t, const std::string& key) -> std::any {
            auto it = classes.find(static_cast<const FakeLuaRef&>(t).name());
            // Answers the class name only. A table name that is not in the map, such as "X", gives
            // an empty any and so counts as a table without a class.
            if (key != "classname" || it == classes.end()) return std::any();
            return it->second;
        };
    }
    void TearDown() override { engine::Singletons::destroyAll(); }

    std::shared_ptr<FakeLuaRef> ref(const std::string& n) { return std::make_shared<FakeLuaRef>(n, &log); }
    // "<table>.<function or name>" of each record of the id, in order.
    std::vector<std::string> records(int32_t id) {
        std::vector<std::string> out;
        // An id without a list gives an empty vector, so this helper cannot tell a missing list
        // from an empty one.
        if (auto* l = LuaUtil::getLusMsgOperate(id))
            for (auto& r : *l)
                out.push_back(static_cast<FakeLuaRef&>(*r->ltable).name() + "." +
                              (r->luaFun ? static_cast<FakeLuaRef&>(*r->luaFun).name() : r->funName));
        return out;
    }

    // A1 and A2 share the class "Win", so two different tables can compete for one record.
    std::map<std::string, std::any> classes{{"A1", std::string("Win")}, {"A2", std::string("Win")},
                                            {"B", std::string("Bag")}};
    std::vector<std::string> log;
};

TEST_F(LuaMsgRegistryTest, UnregisteredIdHasNoList) { EXPECT_EQ(LuaUtil::getLusMsgOperate(9), nullptr); }

TEST_F(LuaMsgRegistryTest, SameFunctionTwiceKeepsTheFirstTableAndFlag) {
    LuaUtil::addLuaMsg(1, ref("A1"), ref("f"), true);
    // This "f" is a new object with the same name, so the match comes from comparing references,
    // not pointers.
    LuaUtil::addLuaMsg(1, ref("B"), ref("f"), false);
    EXPECT_EQ(records(1), std::vector<std::string>{"A1.f"});
    EXPECT_TRUE((*LuaUtil::getLusMsgOperate(1))[0]->disHs);
}

TEST_F(LuaMsgRegistryTest, SameClassIsReplacedAtTheEndAndItsFunctionReleased) {
    auto oldFun = ref("f");
    LuaUtil::addLuaMsg(1, ref("A1"), oldFun);
    LuaUtil::addLuaMsg(1, ref("B"), ref("g"));
    // A2 has the class of A1, so [A1.f, B.g] loses its first record and the new one goes to the
    // end.
    LuaUtil::addLuaMsg(1, ref("A2"), ref("h"));
    EXPECT_EQ(records(1), (std::vector<std::string>{"B.g", "A2.h"}));
    EXPECT_TRUE(oldFun->isReleased());
}

TEST_F(LuaMsgRegistryTest, TablesWithoutClassAreNeverReplaced) {
    LuaUtil::addLuaMsg(1, ref("X"), ref("f"));
    LuaUtil::addLuaMsg(1, ref("Y"), ref("g"));
    EXPECT_EQ(records(1), (std::vector<std::string>{"X.f", "Y.g"}));
}

TEST_F(LuaMsgRegistryTest, ByNameIgnoresARepeatedNameWhateverTheTable) {
    LuaUtil::addLuaMsg(1, ref("A1"), std::string("onMsg"));
    LuaUtil::addLuaMsg(1, ref("B"), std::string("onMsg"), true);
    LuaUtil::addLuaMsg(1, ref("B"), std::string(""));
    LuaUtil::addLuaMsg(1, nullptr, std::string("other"));
    EXPECT_EQ(records(1), std::vector<std::string>{"A1.onMsg"});
}

TEST_F(LuaMsgRegistryTest, ByFunctionAfterByNameOfTheSameTableReplacesIt) {
    auto t = ref("A1");
    LuaUtil::addLuaMsg(1, t, std::string("onMsg"));
    LuaUtil::addLuaMsg(1, t, ref("onMsg"));
    EXPECT_EQ(records(1), std::vector<std::string>{"A1.onMsg"});
    // records() prints "A1.onMsg" for either kind of record, so only a set luaFun proves that the
    // replacement took place.
    EXPECT_NE((*LuaUtil::getLusMsgOperate(1))[0]->luaFun, nullptr);

    LuaUtil::addLuaMsg(2, t, ref("onMsg"));
    // In the opposite order nothing is replaced: the record by name joins the one by function.
    LuaUtil::addLuaMsg(2, t, std::string("onMsg"));
    EXPECT_EQ(records(2).size(), 2u);
}

TEST_F(LuaMsgRegistryTest, ReleasedFunctionIsNotTheSameHandler) {
    auto f = ref("f");
    LuaUtil::addLuaMsg(1, ref("A1"), f);
    // Without this release the second "f" would be ignored as a repeat, even though it comes with
    // another table.
    f->release();
    LuaUtil::addLuaMsg(1, ref("B"), ref("f"));
    EXPECT_EQ(records(1), (std::vector<std::string>{"A1.f", "B.f"}));
}

}  // namespace
