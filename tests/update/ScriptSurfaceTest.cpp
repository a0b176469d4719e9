// The hot update's members as scripts call them: UrlManager, ServerConfig and AESClass
// from real Lua, with their errors.
#include "UpdateFixture.h"
#include "support/BoundLua.h"
#include "update/SceneData.h"
#include "update/ServerConfig.h"
#include "update/UpdateBindings.h"
#include "update/UrlManager.h"

namespace {

// Scripts run in a real Lua state, and what they read, write and raise is compared with the native
// UrlManager, ServerConfig and AESClass. Each test gets its own BoundLua, loaded with the queue of
// UpdateBindings on top of the base fixture. Values cross in both directions: native code sets
// SceneData and Lua reads it, or Lua assigns and the native getters are asked. The steps inside a
// test build on one another, since keys, addresses and ids set by an earlier script stay in force
// for later checks.
class UpdateScriptTest : public UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        // The base fixture comes up first, so the bindings register against a world that is
        // already set up.
        lua = std::make_unique<BoundLua>(std::vector<BoundLua::Queue>{UpdateBindings::queue});
    }
    void TearDown() override {
        // Lua goes before the base fixture is taken down. Left to the member's destructor, the
        // state would outlive TearDown and close after the base had cleaned up.
        lua.reset();
        UpdateTest::TearDown();
    }
    std::unique_ptr<BoundLua> lua;
};

// The order matters here: the first block of checks expects no encryption, and the resKey assigned
// further down changes that for the rest of the test.
TEST_F(UpdateScriptTest, UrlManagerRootsPathsEndpointsAndProperties) {
    SceneData::get().cdn_server = "cdn.test";
    SceneData::get().center_server = "center.test";
    // The root path goes between host and resource folder: getUrl gives
    // cdn.test/base2/muResources, while getRootUrl keeps to cdn.test/muResources.
    lua->run("UrlManager.serverRootPath = '/base2'");
    lua->check({
        {"UrlManager.getRootUrl()", "http://cdn.test/muResources"},
        {"UrlManager.getUrl()", "http://cdn.test/base2/muResources"},
        {"UrlManager.serverRootPath", "/base2"},
        {"UrlManager.bInitRootPath", "true"},
        {"UrlManager.GetServerFilePath('/a.txt')", "http://cdn.test/base2/muResources/a.txt"},
        {"UrlManager.GetAudioPath('12')", "/audio/12.ab"},
        {"UrlManager.GetImagesPath('bg/x.jpg')", "/images/bg/x.jpg"},
        {"UrlManager.ModelPath('hero', '/model')", "/model/hero.ab"},
        {"UrlManager.fixFileSuffix('a')", "a.ab"},
        {"UrlManager.fixFileSuffix(nil)", "nil"},
        {"UrlManager.getResByType('/a.txt', 3).rsUrl", "http://cdn.test/base2/muResources/a.txt"},
        {"UrlManager.getResByType('/a.txt', 3).type", "3"},
        {"UrlManager.getResByType('/a.txt', 3).basePath", "/a.txt"},
        {"UrlManager.prefixRequestLoginStr", "http://center.test/single/login"},
        {"UrlManager.prefixRequestReportUrl", "http://center.test/connector/client"},
        {"UrlManager.resName", "muResources"},
        {"UrlManager.PACK_FILE_NAME", "gameInfo.os"},
        {"UrlManager.FIX_ANDROID_P", "jar:file://"},
        {"UrlManager.isEncrypt", "false"},
        {"UrlManager.isEncryptUrl('/a.ab')", "false"},
        {"UrlManager.webglDataPath", "nil"},
        {"UrlManager.getNewTime():sub(1, 1)", "?"},
        {"UrlManager.ResDecryptEx('abc', '/a')", "abc"},
        {"UrlManager.ResEncrypt('plain')", "plain"},
    });
    // Writable values reach the native side.
    lua->run("UrlManager.FIX_IPHONE = '/Raw/x'; UrlManager.webglDataPath = 'w'; UrlManager.resKey = '1:k'");
    EXPECT_EQ(UrlManager::FIX_IPHONE(), "/Raw/x");
    EXPECT_EQ(UrlManager::webglDataPath().value_or(""), "w");
    // The key "1:k" splits at the colon: the number in front becomes encryptType 1, and having a
    // key turns isEncrypt on, which read false above.
    EXPECT_TRUE(UrlManager::isEncrypt());
    EXPECT_EQ(UrlManager::encryptType(), 1);
    // Round trips are checked rather than fixed cipher text. The last pair shows that the text
    // really changes now, where ResEncrypt('plain') gave its input back before the key was set.
    lua->check({{"UrlManager.ResDecryptEx(UrlManager.ResEncryptEx('bytes'), '/a')", "bytes"},
                {"UrlManager.ResDecrypt(UrlManager.ResEncrypt('text'))", "text"},
                {"UrlManager.ResEncrypt('text') ~= 'text'", "true"}});
    // The number 12 is refused by GetAudioPath although the string '12' was accepted above, so
    // Lua's usual number-to-string conversion does not apply to this argument.
    lua->checkErrors({
        {"UrlManager.resKey = 'x:k'", "resource key type is not an integer"},
        {"UrlManager.serverRes = true", "property 'serverRes' is read-only"},
        {"UrlManager.GetAudioPath(12)", "GetAudioPath"},
        {"UrlManager.getResByType('/a')", "getResByType"},
    });
}

TEST_F(UpdateScriptTest, ServerConfigValuesReadAndWriteThroughTheFacade) {
    lua->run(R"(
        ServerConfig.userID = "u7"; ServerConfig.serverId = 12; ServerConfig.single_server = "10.0.0.2"
        ServerConfig.single_port = 9000; ServerConfig.gatewayIP = "gw"; ServerConfig.isLuaPack = true
        ServerConfig.serverResRoot = "/s12"; ServerConfig.ChannelID = "ch9"
    )");
    EXPECT_EQ(ServerConfig::userID(), "u7");
    EXPECT_EQ(ServerConfig::values().serverId, 12);
    EXPECT_EQ(ServerConfig::single_server().value_or(""), "10.0.0.2");
    EXPECT_EQ(ServerConfig::single_port(), 9000);
    EXPECT_TRUE(ServerConfig::values().isLuaPack);
    // Names the script did not assign show their defaults. An unset optional such as protocolUrl
    // reads as nil, while ip is an empty text at this point, and scripts can tell the two apart.
    lua->check({
        {"ServerConfig.userID", "u7"},
        {"ServerConfig.serverId", "12"},
        {"ServerConfig.serverName", "1区"},
        {"ServerConfig.gatewayIP", "gw"},
        {"ServerConfig.protocolUrl", "nil"},
        {"ServerConfig.serverResRoot", "/s12"},
        {"ServerConfig.ChannelID", "ch9"},
        {"ServerConfig.single_chatServer", "nil"},
        {"ServerConfig.ip", ""},
        {"ServerConfig.bOpenBugly", "false"},
        {"type(ServerConfig.device)", "string"},
        {"ServerConfig.graphicsDeviceName", "Headless"},
    });
    SceneData::get().ip.reset();  // the web server gave no client_ip
    lua->check({{"ServerConfig.ip", "nil"}});
    lua->run("ServerConfig.ip = '5.6.7.8'");
    EXPECT_EQ(SceneData::get().ip.value_or(""), "5.6.7.8");
    lua->run("ServerConfig.center_server = '{1}.center.test'; ServerConfig.resetServer()");
    EXPECT_EQ(ServerConfig::center_server(), "http://ch9.center.test");
    // A value of the wrong kind raises an error instead of being converted: 1.5 is not cut to port
    // 1, and 'x' does not become 0.
    lua->checkErrors({
        {"ServerConfig.bOpenBugly = true", "property 'bOpenBugly' is read-only"},
        {"ServerConfig.graphicsDeviceName = 'x'", "read-only"},
        {"ServerConfig.serverId = 'x'", "serverId"},
        {"ServerConfig.single_port = 1.5", "single_port"},
    });
}

TEST_F(UpdateScriptTest, AesClassWrapsUnwrapsAndRunsEveryMode) {
    // The random key changes on each call, so the wrapped text is checked by its length and by
    // unwrapping it. In decodeSdkStrToJson a repeated name is kept twice, and anything after a
    // second '=' in a piece is dropped. A table comes out as a before k although k is written
    // first; Lua promises no table order, so the text needs a fixed order of its own.
    lua->check({
        {"#AESClass.randomKeyAndEncryContent('abc')", "40"},
        {"AESClass.getDecryptPhpContent(AESClass.randomKeyAndEncryContent('abc'))", "abc"},
        {"AESClass.getDecryptPhpContent('{\"plain\":1}')", "{\"plain\":1}"},
        {"AESClass.getDecryptPhpContent(nil)", ""},
        {"AESClass.randomKeyAndEncryContent('')", ""},
        {"AESClass.getRandomChats(0)", ""},
        {"AESClass.getRandomChats(3, 'z')", "zzz"},
        {"#AESClass().getRandomChats(5)", "5"},
        {"AESClass.decodeSdkStrToJson('a=1&b=2')", "{\"a\":\"1\",\"b\":\"2\"}"},
        {"AESClass.decodeSdkStrToJson('a=1&a=2')", "{\"a\":\"1\",\"a\":\"2\"}"},
        {"AESClass.decodeSdkStrToJson('a=1=2')", "{\"a\":\"1\"}"},
        {"AESClass.getDecryptPhpContent('0123456789abcdef')", "0123456789abcdef"},
        {"AESClass.decodeSdkStrToJson('q=\"x')", "{\"q\":\"\\\"x\"}"},
        {"AESClass.decodeSdkStrToJson({k = 'v', a = 'b'})", "{\"a\":\"b\",\"k\":\"v\"}"},
        {"AESClass.decodeSdkStrToJson({})", ""},
        {"AESClass.AesEncrypt(nil, '0123456789abcdef', 2, 2)", "nil"},
    });
    // Every mode (CBC 1, ECB 2, OFB 3, CFB 4, CTS 5) with PKCS7 padding gives the text back.
    for (int mode = 1; mode <= 5; ++mode) {
        std::string m = std::to_string(mode);
        // The text has 21 bytes, which is no multiple of the 16-byte block: PKCS7 adds 11 to reach
        // 32. The modes therefore work on more than one block, and the padding has to be removed
        // again.
        EXPECT_EQ(lua->text("AESClass.AesDecrypt(AESClass.AesEncrypt('a text of some length', '0123456789abcdef', " + m +
                            ", 2), '0123456789abcdef', " + m + ", 2)"),
                  "a text of some length")
            << "mode " << mode;
    }
    // Each input breaks one rule: a 5-byte key, a mode outside 1 to 5, characters that Base64 does
    // not have, a piece without '=', and a table value that is a number where a string is needed.
    lua->checkErrors({
        {"AESClass.AesEncrypt('x', 'short', 2, 2)", "AES key must be 16, 24 or 32 bytes"},
        {"AESClass.AesEncrypt('x', '0123456789abcdef', 7, 2)", "AES mode unknown: 7"},
        {"AESClass.AesDecrypt('not base64!', '0123456789abcdef', 2, 2)", "not a Base64 text"},
        {"AESClass.decodeSdkStrToJson('a=1&b')", "piece without '='"},
        {"AESClass.decodeSdkStrToJson({k = 1})", "decodeSdkStrToJson"},
        {"AESClass.getRandomChats('x')", "getRandomChats"},
    });
}

}  // namespace
