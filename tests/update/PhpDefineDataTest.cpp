// The web-server configuration store: blocks from text and objects, path walks, typed reads,
// the read cache and its drop on replacement, loading-image picks, and the scripts' view.
#include <nlohmann/json.hpp>

#include "UpdateFixture.h"
#include "actors/PlayerData.h"
#include "support/BoundLua.h"
#include "update/PhpDefineData.h"
#include "update/AutoUpdateManager.h"
#include "update/SceneData.h"
#include "update/UpdateBindings.h"

namespace {

using Path = PhpDefineData::Path;

class PhpDefineDataTest : public UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        d = PlayerData::phpData();
    }
    std::shared_ptr<PhpDefineData> d;
    std::string text(const std::string& cfg, const Path& p) { return d->getPhpConfigStringValue(cfg, p).value_or("<none>"); }
};

TEST_F(PhpDefineDataTest, DataMemberOrWholeObjectBecomesTheBlock) {
    d->updatePhpConfigInfo("cfg", std::string(R"({"data":{"a":1},"code":0})"));
    EXPECT_EQ(d->getPhpConfigNumberValue("cfg", {"a"}), 1);
    d->updatePhpConfigInfo("cfg2", std::string(R"({"a":1})"));
    EXPECT_EQ(d->getPhpConfigNumberValue("cfg2", {"a"}), 1);

    d->updatePhpConfigInfo("listed", std::string(R"({"data":[1,2]})"));
    EXPECT_TRUE(d->hasPhpConfigValue("listed"));
    EXPECT_FALSE(d->hasPhpConfigValue("listed", {"0"}));
    EXPECT_EQ(d->getPhpConfigValue("listed", {"0"}), nullptr);
    EXPECT_FALSE(d->hasPhpConfigValue("never"));
    EXPECT_FALSE(d->hasPhpConfigValue(""));
    EXPECT_EQ(d->getPhpConfigNumberValue("", {"a"}), -1);
}

TEST_F(PhpDefineDataTest, PathsWalkListsAndMapsAndTypedReadsConvert) {
    d->updatePhpConfigInfo("cfg", std::string(R"({"list":[10,"x",{"k":"v"}],"n":12.5,"t":"12","bad":"1x",
        "b":true,"m":{"p":1,"q":2,"r":3},"z":null,"nested":{"deep":{"er":"y"}}})"));
    struct Case {
        Path path;
        std::string str;
        double num;
    };
    const Case cases[] = {
        {{"list", "1"}, "x", -1},
        {{"list.1"}, "x", -1},
        {{"list", 0}, "10", 10},
        {{"list.2.k"}, "v", -1},
        {{"list", "3"}, "<none>", -1},
        {{"n"}, "12.5", 12.5},
        {{"t"}, "12", 12},
        {{"bad"}, "1x", -1},
        {{"b"}, "True", 1},
        {{"missing"}, "<none>", -1},
        {{"z"}, "<none>", -1},
        {{"nested", "deep.er"}, "y", -1},
        {{"n", "deeper"}, "<none>", -1},
        {{"list", "-1"}, "<none>", -1},
        {{"list", "one"}, "<none>", -1},
    };
    for (const auto& c : cases) {
        std::string label;
        for (const auto& p : c.path) label += p.text() + "|";
        EXPECT_EQ(text("cfg", c.path), c.str) << label;
        EXPECT_EQ(d->getPhpConfigNumberValue("cfg", c.path), c.num) << label;
    }
    EXPECT_TRUE(logged("Convert.ToDouble Error: [bad]"));
    EXPECT_TRUE(logged("get value form phpConfig Error: cfg_list_-1"));
    EXPECT_EQ(d->getPhpConfigLenByName("cfg", {"m"}), 3);
    EXPECT_EQ(d->getPhpConfigLenByName("cfg", {"list"}), 0);
    EXPECT_EQ(d->getPhpConfigLenByName("cfg", {"missing"}), 0);
    EXPECT_EQ(d->getPhpConfigLenByName("cfg"), 8) << "no path: the block itself";
}

TEST_F(PhpDefineDataTest, KeyTextsKeepPathValuesApartAndCacheUntilTheBlockChanges) {
    d->updatePhpConfigInfo("cfg", std::string(R"({"b":{"c":"inner"},"b_c":"joined"})"));
    EXPECT_EQ(text("cfg", {"b", "c"}), "inner");
    EXPECT_EQ(text("cfg", {"b_c"}), "joined");
    EXPECT_EQ(text("cfg", {"b", "", "c"}), "inner") << "empty path values are skipped";
    EXPECT_NE(d->keyText("cfg", {"b", "c"}), d->keyText("cfg", {"b_c"}));

    const size_t cached = d->cachedReads();
    EXPECT_GT(cached, 0u);
    d->updatePhpConfigInfo("cfg", std::string(R"({"b":{"c":"new"}})"));
    EXPECT_EQ(text("cfg", {"b", "c"}), "new") << "replacing drops the block's cached reads";
    EXPECT_EQ(text("cfg", {"b_c"}), "<none>");

    d->updatePhpConfigInfo("cfg", std::string("{not json"));
    EXPECT_EQ(text("cfg", {"b", "c"}), "<none>") << "malformed text empties the block";
    EXPECT_TRUE(d->hasPhpConfigValue("cfg"));
    EXPECT_TRUE(logged("updatePhpConfigInfo"));
    d->updatePhpConfigInfo("other", static_cast<const nlohmann::json*>(nullptr));
    EXPECT_FALSE(d->hasPhpConfigValue("other")) << "emptying an absent name stores nothing";
    d->updatePhpConfigInfo("cfg", std::optional<std::string>());
    d->updatePhpConfigInfo("cfg", std::string());
    EXPECT_TRUE(d->hasPhpConfigValue("cfg"));
}

TEST_F(PhpDefineDataTest, LoadingScreenPicks) {
    d->loading_screens = {"a.jpg", "b.jpg", "c.jpg"};
    EXPECT_EQ(d->getLoadingScreensStrByIdx(-5).value_or(""), "a.jpg");
    EXPECT_EQ(d->getLoadingScreensStrByIdx(1).value_or(""), "b.jpg");
    EXPECT_EQ(d->getLoadingScreensStrByIdx(99).value_or(""), "c.jpg");
    // The CDN list is known and no file is in the package or the local folder: every draw
    // finds its newest copy on the CDN.
    AutoUpdateManager::getInstance()->fileVersionLoaded = true;
    EXPECT_EQ(d->getLoadingScreensRandomStr().value_or(""), "a.jpg");
    SceneData::get().isMiniPackage = true;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(d->getLoadingScreensRandomStr().value_or("").size(), 5u);
    d->loading_screens.clear();
    EXPECT_FALSE(d->getLoadingScreensStrByIdx(0));
    EXPECT_FALSE(d->getLoadingScreensRandomStr());
}

TEST_F(PhpDefineDataTest, PlayerDataForwardsToItsOneStore) {
    EXPECT_EQ(PlayerData::getPhpConfigNumberValue("phpClientInfo", {"AppVersion"}), -1);
    EXPECT_FALSE(PlayerData::getPhpConfigStringValue("phpClientInfo", {"AppUrl"}));
    EXPECT_FALSE(PlayerData::hasPhpConfigValue("phpClientInfo"));
    PlayerData::phpData()->updatePhpConfigInfo("phpClientInfo", std::string(R"({"data":{"AppVersion":"7","o":{"x":1}}})"));
    EXPECT_EQ(PlayerData::getPhpConfigNumberValue("phpClientInfo", {"AppVersion"}), 7);
    EXPECT_EQ(PlayerData::getPhpConfigLenByName("phpClientInfo", {"o"}), 1);
    EXPECT_TRUE(PlayerData::hasPhpConfigValue("phpClientInfo", {"o", "x"}));
    EXPECT_EQ(PlayerData::getPhpConfigValue("phpClientInfo", {"o.x"})->get<int>(), 1);
}

TEST_F(PhpDefineDataTest, ScriptsStoreAndReadBlocks) {
    BoundLua lua({UpdateBindings::queue});
    lua.run(R"(
        d = PhpDefineData()
        d:updatePhpConfigInfo("cfg", '{"data":{"a":1,"l":[5,6],"m":{"k":"v"},"f":1.5}}')
        d:updatePhpConfigInfo("tab", {data = {x = "y"}})
    )");
    lua.check({
        {"d:getPhpConfigValue('cfg', 'a')", "1"},
        {"d:getPhpConfigValue('cfg', 'l')[2]", "6"},
        {"d:getPhpConfigValue('cfg', 'm').k", "v"},
        {"d:getPhpConfigValue('cfg', 'l', 1)", "6"},
        {"d:getPhpConfigValue('cfg', 'nope')", "nil"},
        {"d:getPhpConfigStringValue('cfg', 'f')", "1.5"},
        {"d:getPhpConfigNumberValue('cfg', 'a')", "1.0"},
        {"d:getPhpConfigLenByName('cfg', 'm')", "1"},
        {"d:hasPhpConfigValue('cfg')", "true"},
        {"d:hasPhpConfigValue('cfg', 'm', 'k')", "true"},
        {"d:getPhpConfigStringValue('tab', 'x')", "y"},
        {"d:getLoadingScreensStrByIdx(0)", "loading1.jpg"},
        {"#d.loading_screens", "2"},
        {"PhpDefineData.BUFF_SIZE", "256"},
        {"PhpDefineData.BUFF_SIZE_LIMIT", "2048"},
        {"d.bTishenServer", "false"},
    });
    lua.run("d:updatePhpConfigInfo('cfg', nil); d.loading_screens = {'z.jpg'}; d.bTishenServer = true");
    lua.check({
        {"d:getPhpConfigValue('cfg', 'a')", "nil"},
        {"d:getLoadingScreensRandomStr()", "z.jpg"},
    });
    EXPECT_TRUE(PhpDefineData::bTishenServer());
}

}  // namespace
