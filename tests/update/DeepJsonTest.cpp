// Answers and files nested far deeper than any real one (100,000 levels) are damaged input
// for every JSON reader of the update layer: the failure is logged and nothing of the
// text is kept, with no stack overflow on the way.
#include <filesystem>
#include <fstream>
#include <functional>

#include "UpdateFixture.h"
#include "actors/PlayerData.h"
#include "support/BoundLua.h"
#include "support/TempDir.h"
#include "update/AppSettings.h"
#include "update/PhpDefineData.h"
#include "update/ServerConfig.h"
#include "update/UnpackFileManager.h"
#include "update/UpdateBindings.h"
#include "update/UrlManager.h"
#include "update/VersionFile.h"

namespace {

/// An object whose first member is plain and whose second is nested `depth` arrays deep.
std::string deepObject(const std::string& plainMember, int depth = 100000) {
    return "{" + plainMember + ",\"deep\":" + std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']') + "}";
}

class DeepJsonTest : public UpdateTest {};

TEST_F(DeepJsonTest, EveryReaderRefusesTheWholeText) {
    testsupport::TempDir package("deep-json");
    struct Case {
        const char* reader;
        std::function<bool()> keptSomething;  // reads the deep text, then looks for its plain member
    };
    const std::vector<Case> cases = {
        {"settings file",
         [&] {
             std::ofstream(package / "settings.json") << deepObject(R"("ServerConfig.localTestIp":"1.2.3.4")");
             engine::Application::setStreamingAssetsPath(package.path().string());
             AppSettings::load();
             return AppSettings::getString(AppSettings::LOCALTEST_IP).has_value();
         }},
        {"version file", [] { return VersionFile::parseJson(deepObject(R"("res":5)")).has_value(); }},
        {"sub-package sign",
         [] {
             ServerConfig::setSubPackageSign(deepObject(R"("a":"1")"));
             return ServerConfig::subPackageSign().find("_a_1") != std::string::npos;
         }},
        {"unpack description",
         [] {
             const std::string before = UrlManager::FIX_RESNAME();
             UnpackFileManager::initUnPInfo(std::optional<std::string>(deepObject(R"("root":"deepRoot")")));
             return UrlManager::FIX_RESNAME() != before;
         }},
        {"web-server block",
         [] {
             PlayerData::phpData()->updatePhpConfigInfo("cfg", deepObject(R"("data":{"a":1})"));
             return PlayerData::phpData()->hasPhpConfigValue("cfg", {});
         }},
    };
    for (const auto& c : cases) {
        lines.clear();
        EXPECT_FALSE(c.keptSomething()) << c.reader;
        EXPECT_TRUE(logged("deeper")) << c.reader;
    }
}

TEST_F(DeepJsonTest, AScriptHandingADeepBlockGetsNothingStored) {
    BoundLua lua({UpdateBindings::queue});
    lua.run(R"(
        deep = '{"data":{"a":1},"deep":' .. string.rep('[', 100000) .. string.rep(']', 100000) .. '}'
        d = PhpDefineData()
        d:updatePhpConfigInfo("cfg", deep)
        d:updatePhpConfigInfo("other", deep)
    )");
    lua.check({{"d:getPhpConfigValue('cfg', 'a')", "nil"}, {"d:hasPhpConfigValue('other')", "false"}});
    EXPECT_TRUE(logged("deeper"));
}

}  // namespace
