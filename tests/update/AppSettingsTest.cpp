// The settings file of the app package: read once, missing and damaged files, and no
// secret in the log.
#include "UpdateFixture.h"
#include "update/AppSettings.h"
#include "update/MyEncDec.h"
#include "update/SceneData.h"
#include "update/ServerConfig.h"

namespace {

// Checks the settings through static calls on AppSettings, whose values outlive a change of the
// package path. A test that needs another file therefore sets the path and then either destroys
// the singletons or calls load().
class AppSettingsTest : public UpdateTest {};

TEST_F(AppSettingsTest, ReadsTheTextValuesOfTheAppPackageFile) {
    EXPECT_TRUE(AppSettings::loaded());
    EXPECT_EQ(AppSettings::getString(AppSettings::LOCALTEST_CENTER_SERVER), "127.0.0.1:8088");
    EXPECT_EQ(AppSettings::getString(AppSettings::LOCALTEST_CDN_SERVER), "127.0.0.1:8089");
    EXPECT_EQ(AppSettings::getString(AppSettings::LOCALTEST_IP), "127.0.0.1");
    // Only the lengths of the two keys are compared, so a failure prints a number and not the key.
    EXPECT_EQ(AppSettings::getString(AppSettings::LOCALTEST_KEY)->size(), 32u);
    EXPECT_EQ(AppSettings::getString(AppSettings::MYENCDEC_KEY)->size(), 39u);
    EXPECT_FALSE(AppSettings::getString("No.such"));
    EXPECT_EQ(AppSettings::getStringOrEmpty("No.such"), "");
}

TEST_F(AppSettingsTest, MissingOrDamagedFileGivesNoValuesAndIsLogged) {
    for (const std::string& dir : {std::string("/nonexistent"), std::string(RPG_UPDATE_FIXTURES) + "/broken-package"}) {
        engine::Singletons::destroyAll();
        captureLog();
        // Without this, the first folder's message would satisfy the log check for the second.
        lines.clear();
        engine::Application::setStreamingAssetsPath(dir);
        EXPECT_FALSE(AppSettings::loaded()) << dir;
        EXPECT_FALSE(AppSettings::getString(AppSettings::MYENCDEC_KEY)) << dir;
        EXPECT_TRUE(logged("AppSettings")) << dir;
    }
}

TEST_F(AppSettingsTest, IsReadOnceUntilLoadIsCalledAgain) {
    // The values must be held before the path moves, or the next lookup would prove nothing.
    EXPECT_TRUE(AppSettings::loaded());
    engine::Application::setStreamingAssetsPath("/nonexistent");
    EXPECT_TRUE(AppSettings::getString(AppSettings::LOCALTEST_IP));
    // A failed reload drops the earlier values.
    AppSettings::load();
    EXPECT_FALSE(AppSettings::getString(AppSettings::LOCALTEST_IP));
}

TEST_F(AppSettingsTest, NoSecretValueReachesTheLog) {
    // These steps run first so that whatever they log is searched below.
    ServerConfig::initLocalTest();
    MyEncDec::EncEx(std::vector<uint8_t>{1, 2, 3}, std::nullopt);
    EXPECT_FALSE(SceneData::get().key.empty());
    for (const char* k : {AppSettings::MYENCDEC_KEY, AppSettings::LOCALTEST_KEY})
        EXPECT_FALSE(logged(*AppSettings::getString(k))) << k;
}

}  // namespace
