// The boot step: packaging configuration from the app package, the built-in text or the
// local-test defaults; server addresses from the sign; the two list reads; report 1000 once
// just before the start-up component is added.
#include <fstream>

#include <nlohmann/json.hpp>

#include "WebFixture.h"
#include "core/CommonUtil.h"
#include "core/GameEnter.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "platform/GameReported.h"
#include "platform/SDKInfo.h"
#include "platform/SDKInterface.h"
#include "scene/BuildSceneUtil.h"
#include "update/AESClass.h"
#include "update/CodeUpdate.h"
#include "update/SceneData.h"
#include "update/UploadManager.h"

namespace {

// Fixture for a whole boot: a test first writes the files and settings it wants, then boot() runs
// the routine frame by frame, and the helpers read back what it left in the shared singletons.
// Files must be in place before boot(), since the routine reads them while it runs.
class CodeUpdateTest : public WebTest {
protected:
    void TearDown() override {
        // The built-in folder is a process-wide setting, so it is cleared here; otherwise a later
        // test would still find this one's sdkConfig text.
        engine::Resources::setBuiltInFolder("");
        WebTest::TearDown();
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // boot() looks for it.
    void putApp(const std::string& name, const std::string& text) { std::ofstream(root / "app" / name) << text; }
    void putBuiltIn(const std::string& text) {
        std::filesystem::create_directories(root / "builtin" / "loading");
        std::ofstream(root / "builtin" / "loading" / "sdkConfig.txt") << text;
        engine::Resources::setBuiltInFolder((root / "builtin").string());
    }
    /// Boots and runs frames until the routine has ended.
    std::shared_ptr<CodeUpdate> boot() {
        // Kept in the fixture so that a test can look for GameEnter on the same object after
        // boot() returns.
        obj = engine::SceneObject::create("GameRoot");
        auto cu = obj->addComponent<CodeUpdate>();
        // Step -1 marks the end of the routine. The limit of 200 frames keeps a stuck routine from
        // hanging the run, so tests that depend on the end check step() themselves.
        for (int i = 0; i < 200 && cu->step() != -1; ++i) {
            // Gives pending web requests a short time to move on before each frame; without it the
            // frames could be used up before an answer arrives.
            engine::WebRequests::waitForActivity(5);
            player->runFrame();
        }
        return cu;
    }
    /// Start-up reports 1000 handed to the web request queue (the last boot step sends one).
    int reports1000() const {
        int n = 0;
        for (const auto& req : UploadManager::getInstance()->uploadList) {
            // The request text is unwrapped before parsing. The last argument turns exceptions
            // off, so text that is no JSON becomes a discarded value that fails is_object() and
            // counts as 0.
            auto j = nlohmann::json::parse(AESClass::getDecryptPhpContent(req->tokenstr.value_or("")), nullptr, false);
            n += j.is_object() && j.value("location", 0) == CodeUpdate::REPORT_CODEUPDATE_START;
        }
        return n;
    }
    /// The packaging configuration text the bridge read (kept raw as "sdkConfig").
    static std::optional<std::string> parsedConfig() {
        std::any v = SDKInfo::getSceneDataExtend("sdkConfig");
        // The pointer form of any_cast gives null for an empty or differently typed value, so a
        // missing configuration becomes nullopt and throws nothing.
        auto* s = std::any_cast<std::string>(&v);
        return s ? std::optional<std::string>(*s) : std::nullopt;
    }
    std::shared_ptr<engine::SceneObject> obj;
};

TEST_F(CodeUpdateTest, PackageConfigurationAndListsThenTheStartUpComponent) {
    // The wrap consists of letters, digits and base64 signs, so it can be pasted into the JSON
    // below without escaping.
    const std::string sign = AESClass::randomKeyAndEncryContent(std::string(R"({"cdn_server":"cdn.x","center_server":"web.x"})"));
    putApp("sdkConfig.txt", R"({"sign":")" + sign + R"("})");
    putApp("update.data", "/a.ab,abc,1,0,0\n");
    auto cu = boot();
    ASSERT_EQ(cu->step(), -1);
    EXPECT_TRUE(CommonUtil::isPlatform64());
    EXPECT_NE(BuildSceneUtil::loginBackdrop(), nullptr) << "the start-up graph is built";
    EXPECT_TRUE(SDKInterface::exists());
    EXPECT_NE(parsedConfig().value_or("").find("sign"), std::string::npos);
    // The sign holds the bare name cdn.x, so the scheme in front shows that the address was
    // completed after it was read.
    EXPECT_EQ(SceneData::get().cdn_server, "http://cdn.x") << "completed by resetServer";
    EXPECT_EQ(SceneData::get().center_server, "http://web.x");
    EXPECT_EQ(SceneData::get().inlayFileListStr, "/a.ab,abc,1,0,0\n");
    EXPECT_TRUE(SceneData::get().localFileListStr.empty()) << "the local path taken as it is does not load";
    EXPECT_EQ(reports1000(), 1);
    EXPECT_TRUE(obj->getComponent<GameEnter>());
    EXPECT_TRUE(logged("内置datapath: "));
    EXPECT_TRUE(logged("外置datapath: "));
    ASSERT_TRUE(SceneData::get().extend);
    EXPECT_TRUE(SceneData::get().extend->count("Activation"));
}

TEST_F(CodeUpdateTest, BuiltInTextElseLocalTestDefaults) {
    putBuiltIn(R"({"sign":""})");
    boot();
    EXPECT_EQ(parsedConfig().value_or(""), R"({"sign":""})");
    // Port 8088 occurs in the local-test defaults checked in the second half, so its absence shows
    // that a configuration with an empty sign still counts as one.
    EXPECT_EQ(SceneData::get().center_server.find("8088"), std::string::npos)
        << "an empty sign leaves the addresses, and no local-test defaults: " << SceneData::get().center_server;
    EXPECT_EQ(reports1000(), 1);

    // Ends and restarts the fixture by hand. This removes the built-in folder, so the second boot
    // finds no configuration and must take the defaults.
    TearDown();
    SetUp();
    auto cu = boot();
    EXPECT_EQ(cu->step(), -1);
    EXPECT_FALSE(parsedConfig().has_value());
    EXPECT_EQ(SceneData::get().center_server, "http://127.0.0.1:8088") << "the local-test defaults";
    EXPECT_EQ(reports1000(), 1);
    EXPECT_TRUE(obj->getComponent<GameEnter>());
}

TEST_F(CodeUpdateTest, MiniPackageReadsNoList) {
    SceneData::get().isMiniPackage = true;
    // The list is really there, so the empty inlay text shows that the package flag, and not a
    // missing file, stopped the read.
    putApp("update.data", "/a.ab,abc\n");
    boot();
    EXPECT_TRUE(SceneData::get().inlayFileListStr.empty());
    EXPECT_EQ(reports1000(), 1);
    EXPECT_FALSE(logged("内置datapath: "));
}

TEST_F(CodeUpdateTest, ADeeplyNestedSignKeepsNoAddressAndStartUpGoesOn) {
    // 100000 nested arrays would exhaust the stack of a parser that recurses without a limit. The
    // log line expected below shows that the depth is refused.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string sign = AESClass::randomKeyAndEncryContent(R"({"cdn_server":"cdn.x","deep":)" + deep + "}");
    putApp("sdkConfig.txt", R"({"sign":")" + sign + R"("})");
    auto cu = boot();
    EXPECT_EQ(cu->step(), -1);
    // The address stands before the deep part and is valid by itself, yet it is not taken over: a
    // refused sign is dropped as a whole.
    EXPECT_EQ(SceneData::get().cdn_server.find("cdn.x"), std::string::npos);
    EXPECT_TRUE(logged("nested deeper"));
    EXPECT_TRUE(obj->getComponent<GameEnter>());
}

TEST_F(CodeUpdateTest, SignThatIsNoObjectIsLoggedAndStartUpGoesOn) {
    // The unwrap step hands back text that is no wrap unchanged, so the failure appears when the
    // result turns out to be no JSON object.
    putApp("sdkConfig.txt", R"({"sign":"not a wrap"})");
    auto cu = boot();
    EXPECT_EQ(cu->step(), -1);
    EXPECT_TRUE(logged("no JSON object"));
    EXPECT_TRUE(obj->getComponent<GameEnter>());
}

}  // namespace
