// The members docs/scripting.md lists for these classes are the members bound.
#include <fstream>
#include <set>
#include <sstream>

#include "UtilFixture.h"

#ifndef RPG_SOURCE_DIR
#error "RPG_SOURCE_DIR names the source tree"
#endif

namespace {

using Names = std::set<std::string>;

// The members listed under "### `Name`" of the page's "## Members offered".
std::map<std::string, Names> documented() {
    // RPG_SOURCE_DIR comes from the build, so the page is found whatever folder the test runs in.
    // If the file cannot be opened the loop reads nothing, the map stays empty and the ASSERT on
    // the first table fails.
    std::ifstream in(std::string(RPG_SOURCE_DIR) + "/docs/scripting.md");
    std::map<std::string, Names> out;
    std::string line, current;
    bool inMembers = false;
    while (std::getline(in, line)) {
        // A "### " heading does not match here, because its third character is '#', so class
        // headings leave the flag alone while the next "## " heading ends the section.
        if (line.rfind("## ", 0) == 0) inMembers = line == "## Members offered";
        if (!inMembers) continue;
        if (line.rfind("### `", 0) == 0) {
            // The name starts at index 5, just after "### `", and runs to the closing backquote.
            current = line.substr(5, line.find('`', 5) - 5);
            // Creates an empty set, so a class listed without members still counts as documented.
            out[current];
        } else if (!current.empty() && line.rfind("- `", 0) == 0) {
            out[current].insert(line.substr(3, line.find('`', 3) - 3));
        }
    }
    return out;
}

// Builds the live side of the comparison by asking the Lua state what each table really holds.
class ScriptDocsTest : public UtilFixture {
protected:
    /// Function keys of the global table, plus the properties of `instance` when given.
    Names live(const std::string& table, const std::string& instance = "") {
        // __names is a Lua global that is reset here on each call, so names from one table never
        // leak into the next.
        run("__names = {} for k, v in pairs(" + table + ") do if type(v) == 'function' then __names[#__names + 1] = k end end");
        if (!instance.empty())
            run("for k in pairs(getmetatable(" + instance + ").__getters) do __names[#__names + 1] = k end");
        // Going through a set drops order and duplicates, which makes the result comparable with
        // the documented set.
        auto list = eval<std::vector<std::string>>("__names");
        return Names(list.begin(), list.end());
    }
};

TEST_F(ScriptDocsTest, ListedMembersAreTheBoundOnes) {
    const auto docs = documented();
    const std::vector<std::pair<std::string, std::string>> tables = {
        {"FormulaUtil", ""},
        {"IEquation", "FormulaUtil.createFormula('1')"},
        {"TimeTransform", "TimeTransform.getInstance()"},
        {"MiscUtils", ""},
        {"DateTime", "DateTime(0)"},
    };
    for (const auto& [name, instance] : tables) {
        // Must be an ASSERT: docs.at below throws for a name that has no entry.
        ASSERT_TRUE(docs.count(name)) << name;
        EXPECT_EQ(docs.at(name), live(name, instance)) << name;
    }
}

}  // namespace
