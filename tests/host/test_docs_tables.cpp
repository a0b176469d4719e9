// docs match live tables: the section "## Members offered" of docs/scripting.md against the
// tables the full binding writes into a real state. Every listed member is there with its
// kind, and every member bound on a class or static-class table is listed.
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "HostFixture.h"

namespace {

using Members = std::map<std::string, std::map<std::string, std::string>>;  // table -> name -> kind

// Parses "### `Class`" headings and "- `member` (kind): ..." lines of the section.
Members readDocs(const std::string& path, std::vector<std::string>& problems) {
    // Parsing mistakes are collected in problems rather than ending the run, so a single run
    // reports them together with the differences found later.
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    const std::regex heading(R"(^### `([A-Za-z_][A-Za-z0-9_.]*)`\s*$)");
    const std::regex member(R"(^- `([A-Za-z_][A-Za-z0-9_]*)` \((function|method|property|constant|field)\): .+)");
    Members out;
    bool inSection = false;
    std::string table;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // A "### " heading does not match this prefix, because its third character is '#', so
        // table headings leave the section open while the next "## " heading closes it. Clearing
        // the table name lets a member line that precedes any table heading be noticed.
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Members offered";
            table.clear();
            continue;
        }
        if (!inSection) continue;
        std::smatch m;
        if (std::regex_match(line, m, heading)) {
            table = m[1];
            if (out.count(table)) problems.push_back("table listed twice: " + table);
            // Creates the entry even when no member follows. A heading without members is then
            // still checked against the bound tables, and a repeated heading is still recognised.
            out[table];
        } else if (std::regex_match(line, m, member)) {
            if (table.empty()) problems.push_back("member before any table heading, line " + std::to_string(lineNo));
            else if (!out[table].emplace(m[1], m[2]).second)
                problems.push_back("member listed twice: " + table + "." + std::string(m[1]));
        } else if (line.rfind("- ", 0) == 0 && !table.empty()) {
            // Catches list lines under a table that failed the strict pattern, for example through
            // an unknown kind or missing text. Without this branch such a member would be skipped
            // silently and show up merely as bound but not listed.
            problems.push_back("member line not in the form \"- `name` (kind): text\", line " + std::to_string(lineNo));
        }
    }
    return out;
}

class DocsMatchLiveTables : public HostFixture {};

TEST_F(DocsMatchLiveTables, EveryListedMemberIsBoundAndEveryBoundMemberIsListed) {
    buildAndBind("function addLuaWindow() end");
    std::vector<std::string> problems;
    Members docs = readDocs(std::string(RPG_DOCS_DIR) + "/scripting.md", problems);

    Members live;
    for (auto& [table, members] : host->lua->bound().list(host->lua->L())) {
        if (table.empty()) continue;  // nothing is bound into the global table itself
        auto& t = live[table];
        for (auto& m : members) t[m.name] = luabind::kindName(m.kind);
    }
    // If nothing were bound and the section were empty too, both loops below would find no
    // difference and the test would pass without comparing anything.
    ASSERT_FALSE(live.empty());

    for (auto& [table, members] : docs) {
        auto lt = live.find(table);
        if (lt == live.end()) {
            problems.push_back("listed but not bound: table " + table);
            // An unbound table is reported once, not again for its members.
            continue;
        }
        for (auto& [name, kind] : members) {
            auto lm = lt->second.find(name);
            if (lm == lt->second.end())
                problems.push_back("listed but not bound: " + table + "." + name);
            else if (lm->second != kind)
                problems.push_back("kind differs: " + table + "." + name + " is listed as " + kind + ", bound as " +
                                   lm->second);
        }
    }
    for (auto& [table, members] : live) {
        auto dt = docs.find(table);
        // This direction checks presence alone, since differing kinds were already reported by the
        // loop above. For a table that the docs lack, each bound member gets its own line.
        for (auto& [name, kind] : members)
            if (dt == docs.end() || !dt->second.count(name))
                problems.push_back("bound but not listed: " + table + "." + name + " (" + kind + ")");
    }
    std::ostringstream all;
    for (auto& p : problems) all << "\n  " << p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " differences:" << all.str();
}

}  // namespace
