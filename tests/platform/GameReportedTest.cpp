// Start-up funnel and channel event reports as the loopback server receives them: the form
// unwrapped from "tokenstr", bodies member by member, signatures recomputed, batches, sizes,
// the once-only activation report, and the signing key kept out of bodies and logs.
#include <openssl/evp.h>

#include <cstdio>
#include <set>
#include <nlohmann/json.hpp>

#include "PlatformFixture.h"
#include "engine/WebRequests.h"
#include "actors/PlayerData.h"
#include "actors/RoleData.h"
#include "platform/GameReported.h"
#include "platform/SDKInfo.h"
#include "platform/SDKInterface.h"
#include "support/CdnServer.h"
#include "update/AESClass.h"
#include "update/AutoUpdateVo.h"
#include "update/SceneData.h"
#include "update/ServerConfig.h"
#include "update/UrlManager.h"

using Json = nlohmann::ordered_json;

namespace {
// Appended to the text that gets signed. It is distinctive enough to be searched for in request
// bodies and log lines.
constexpr const char* KEY = "channel-secret-key";

// Recomputes signatures independently of the code under test, as lower case hex.
std::string md5(const std::string& s) {
    // Room for the longest digest the library supports; n receives the real length, which is 16
    // bytes for MD5.
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(s.data(), s.size(), d, &n, EVP_md5(), nullptr);
    std::string out;
    char buf[3];
    for (unsigned int i = 0; i < n; ++i) {
        // Two digits with a leading zero, so a byte of 10 gives "0a" and the result keeps its 32
        // characters. The buffer's third character is the terminator.
        std::snprintf(buf, sizeof buf, "%02x", d[i]);
        out += buf;
    }
    return out;
}

// Points the report addresses at a loopback server, so the tests judge what arrives there instead
// of what was meant to be sent.
class GameReportedTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Has to come before the address is built, since port() is read from the running server. A
        // failed start ends the set-up here.
        ASSERT_TRUE(server.start());
        SceneData::get().center_server = "127.0.0.1:" + std::to_string(server.port());
        UrlManager::FIX_HTTP() = "http://";
        // The half second tells the two time formats apart: seconds give 1700000000, milliseconds
        // give 1700000000500.
        clock.setUnixTime(1700000000.5);  // 2023-11-14 22:13:20.5 UTC
    }
    void TearDown() override {
        server.stop();
        PlatformTest::TearDown();
    }
    // Sets what a channel report needs: addresses, key and tag. The game_tag part of the
    // activation address is a placeholder that the report replaces with the tag, so "tag 1"
    // arrives under "/act/tag 1".
    void channelValues(const std::string& tag = "tag 1") {
        SDKInfo::setChannelActivationPhpPostUrl(server.url("/act/game_tag"));
        SDKInfo::setChannelPhpPostUrl(server.url("/ev"));
        SDKInfo::setChannelPhpMd5Key(std::string(KEY));
        SDKInfo::setGame_tag(tag);
    }
    /// Requests to `path` (matched without the query), once `count` arrived; frames run meanwhile.
    std::vector<CdnServer::Request> posts(const std::string& path, size_t count) {
        std::vector<CdnServer::Request> out;
        // Gives up after 400 rounds and returns what has arrived, so a missing request shows up in
        // the caller's size check instead of hanging the test.
        for (int i = 0; i < 400; ++i) {
            // The server hands out its whole list on each round; without clearing, the same
            // request would be collected repeatedly.
            out.clear();
            for (auto& r : server.requests())
                if (r.method == "POST" && r.path == path) out.push_back(r);
            // More requests than asked for are returned as well, which lets callers notice a
            // surplus.
            if (out.size() >= count) break;
            engine::WebRequests::waitForActivity(5);
            player->runFrame();
        }
        return out;
    }
    /// Runs a few frames so that a request that was sent would arrive.
    void settle() {
        // Used before checks that nothing more was sent; without these frames such a check could
        // pass just because a request was still on its way.
        for (int i = 0; i < 20; ++i) {
            engine::WebRequests::waitForActivity(2);
            player->runFrame();
        }
    }
    // The ordered JSON type keeps members as they were received, so keys() can check their order
    // and not just their presence.
    static Json body(const CdnServer::Request& r) { return Json::parse(r.body); }
    static std::vector<std::string> keys(const Json& j) {
        std::vector<std::string> k;
        for (auto& [name, v] : j.items()) k.push_back(name);
        return k;
    }
    CdnServer server;
};
}  // namespace

TEST_F(GameReportedTest, TheStartUpFormIsWrappedIntoTokenstrWithItsMembersInOrder) {
    SceneData::get().market = 12;
    SceneData::get().channel = "ch";
    SDKInfo::setCustomDevice("cd");
    // The quote has to come out escaped. This value arrives as the "device" member, not under a
    // name of its own.
    SDKInfo::setImei("im\"ei");
    SDKInfo::setPhoneModel("Model");
    SDKInfo::setSystemVersion("13");
    GameReported::loginReportedData(GameReportedType::REPORT_CODEUPDATE_START);
    auto got = posts("/connector/client", 1);
    ASSERT_EQ(got.size(), 1u);
    // One form field carries the whole report; the members exist only inside its encrypted text.
    ASSERT_EQ(got[0].fields.size(), 1u);
    EXPECT_EQ(got[0].fields[0].first, "tokenstr");
    // Compared as text after decryption, because parsing would hide a change in order or escaping.
    // REPORT_CODEUPDATE_START appears as location 1000.
    EXPECT_EQ(AESClass::getDecryptPhpContent(got[0].fields[0].second),
              R"({"func":"device","package":12,"channel":"ch","account":"","location":1000,"custom_device":"cd",)"
              R"("mac":"","device":"im\"ei","sys_model":"Model","sys_version":"13"})");
}

TEST_F(GameReportedTest, TheActivationReportIsSignedAndCarriesTheActivationMoment) {
    channelValues();
    SDKInfo::setChannelID("55");
    SDKInfo::setSub_channel_id("3");
    SDKInfo::setIs_emulator(true);
    SDKInfo::setAndroid_id("aid");
    // The day, hour and minute members are written in local time, so the zone is fixed; tzset()
    // makes the C library read the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    // 1000 seconds before the fixture's clock, which makes it 21:56:40.5 instead of 22:13:20.5.
    // The hour and minute below therefore show which of the two moments was used.
    const auto moment = LocalTime::fromUnixSeconds(1699999000.5);
    SDKInfo::addSceneDataExtend(GameReported::ACTIVATION, moment);
    GameReported::uploadChannelActivationPost();
    GameReported::uploadChannelActivationPost();  // the moment is gone: nothing more
    auto got = posts("/act/tag 1", 1);
    // The first wait ends at one request, so the extra frames give a second one the chance to
    // arrive before the list is read again.
    settle();
    got = posts("/act/tag 1", 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].header("Content-Type").find("application/json"), 0u);
    Json b = body(got[0]);
    EXPECT_EQ(keys(b), (std::vector<std::string>{"event", "game_tag", "timestamp", "signature", "data"}));
    EXPECT_EQ(b["event"], "Activation");
    EXPECT_EQ(b["game_tag"], "tag 1");
    // The envelope carries the time of sending, while the entry's log_time further down carries
    // the activation moment.
    EXPECT_EQ(b["timestamp"], 1700000000);
    // The signed text is event, tag and timestamp joined without separators, followed by the key.
    EXPECT_EQ(b["signature"], md5(std::string("Activationtag 11700000000") + KEY));
    ASSERT_EQ(b["data"].size(), 1u);
    Json e = b["data"][0];
    EXPECT_EQ(keys(e), (std::vector<std::string>{"log_time", "log_ymd", "log_ym", "hour", "minute", "event_time", "ip",
                                                 "udid", "udid_random", "imei", "idfa", "oaid", "caid", "android_id",
                                                 "timezone_offset", "group_id", "platform_tag", "channel_id",
                                                 "sub_channel_id", "brand", "device_model", "is_emulator",
                                                 "os_version", "network_type", "app_channel", "app_version",
                                                 "account_type"}));
    EXPECT_EQ(e["log_time"], 1699999000);
    EXPECT_EQ(e["event_time"], 1699999000500);
    EXPECT_EQ(e["log_ymd"], 20231114);
    EXPECT_EQ(e["log_ym"], 202311);
    EXPECT_EQ(e["hour"], 21);
    EXPECT_EQ(e["minute"], 56);
    // The channel ids are set as strings and sent as numbers.
    EXPECT_EQ(e["channel_id"], 55);
    EXPECT_EQ(e["sub_channel_id"], 3);
    EXPECT_EQ(e["is_emulator"], 1);
    EXPECT_EQ(e["android_id"], "aid");
    EXPECT_EQ(e["network_type"], "wifi");
    EXPECT_EQ(e["account_type"], "");
    EXPECT_EQ(got[0].body.find(KEY), std::string::npos);
    for (const auto& l : lines) EXPECT_EQ(l.find(KEY), std::string::npos) << l;
    // Sending uses up the stored moment, and that is what keeps the report to a single one.
    EXPECT_FALSE(SDKInfo::getSceneDataExtend(GameReported::ACTIVATION).has_value());
}

TEST_F(GameReportedTest, ActivationGoesOnceWhetherTheHandshakeComesFirstOrLast) {
    SDKInterface::Create();
    auto* sdk = SDKInterface::Instance();
    // "param" is a string that itself holds JSON, hence the escaped quotes inside it.
    const std::string handshake = R"({"func":"phoneinfo","param":"{\"game_tag\":\"gt\"}"})";
    for (bool handshakeFirst : {true, false}) {
        // Clears what the first round left behind; otherwise the second round would already have a
        // tag before its handshake.
        SDKInfo::setGame_tag(std::nullopt);
        SDKInfo::setChannelActivationPhpPostUrl(std::nullopt);
        SDKInfo::setChannelPhpMd5Key(std::nullopt);
        SDKInfo::addSceneDataExtend(GameReported::ACTIVATION, LocalTime::now());
        // Stands for the configuration arriving: address and key are set and the report is tried
        // at once. When the handshake comes last there is no tag yet, so this attempt must leave
        // the stored moment in place for a later one.
        auto configuration = [&] {
            // Each round has its own path because the server keeps the requests of both.
            SDKInfo::setChannelActivationPhpPostUrl(server.url(handshakeFirst ? "/first" : "/last"));
            SDKInfo::setChannelPhpMd5Key(std::string(KEY));
            GameReported::uploadChannelActivationPost();
        };
        if (handshakeFirst) {
            sdk->OnMessage(handshake);
            configuration();
        } else {
            configuration();
            sdk->OnMessage(handshake);
        }
        // Both triggers once more: the moment has been used up by now, so neither may send a
        // second report.
        sdk->OnMessage(handshake);
        GameReported::uploadChannelActivationPost();
        posts(handshakeFirst ? "/first" : "/last", 1);
        settle();
        EXPECT_EQ(posts(handshakeFirst ? "/first" : "/last", 1).size(), 1u) << handshakeFirst;
    }
}

TEST_F(GameReportedTest, DownloadReportsCarryTheRoleAndSizesInKilobytes) {
    channelValues();
    ServerConfig::values().serverId = 8;
    SceneData::get().userID = "acc";
    auto role = PlayerData::data();
    // The role id and the power below exceed 32 bits, so a narrowed member would arrive with
    // another number.
    role->roleId = 900000000001;
    role->setNickname(std::string("Hero"));
    role->setLvl(30);
    role->fighting = 123456789012;
    // The sizes are given in bytes: 2048 arrives as size_total 2, and 2047 as size_downloaded 1.
    // The leading 2 becomes start_or_end and the 7 becomes time.
    GameReported::uploadChannelResDownloadPost(2, 2048, 10, 12, 7, 2047, 1);
    auto got = posts("/ev", 1);
    ASSERT_EQ(got.size(), 1u);
    Json b = body(got[0]);
    EXPECT_EQ(b["event"], "ResDownload");
    // The timestamp is taken from the body, as a receiver checking the signature would do.
    EXPECT_EQ(b["signature"], md5("ResDownloadtag 1" + std::to_string(b["timestamp"].get<int64_t>()) + KEY));
    Json e = b["data"][0];
    EXPECT_EQ(keys(e), (std::vector<std::string>{"log_time", "log_ymd", "log_ym", "hour", "minute", "event_time", "ip",
                                                 "udid", "imei", "idfa", "timezone_offset", "account_id", "channel_id",
                                                 "sub_channel_id", "app_channel", "server", "kvk_server_id", "role_id",
                                                 "role_name", "role_level", "role_power", "fight_best_six",
                                                 "total_pay", "start_or_end", "size_total", "version_start",
                                                 "version_end", "time", "size_downloaded", "res_type"}));
    EXPECT_EQ(e["log_time"], 1700000000);
    EXPECT_EQ(e["event_time"], 1700000000500);
    EXPECT_EQ(e["account_id"], "acc");
    EXPECT_EQ(e["server"], 8);
    EXPECT_EQ(e["role_id"], 900000000001);
    EXPECT_EQ(e["role_name"], "Hero");
    EXPECT_EQ(e["role_power"], 123456789012);
    EXPECT_EQ(e["size_total"], 2);
    EXPECT_EQ(e["size_downloaded"], 1);
    EXPECT_EQ(e["start_or_end"], 2);
    EXPECT_EQ(e["time"], 7);
    // Whole division by 1024, held between 1 and INT32_MAX. 2047 gives 1 and 2048 gives 2; 0 is
    // raised to 1; 2^50 would give 2^40 and is cut to INT32_MAX.
    for (auto [bytes, kb] : std::vector<std::pair<int64_t, int32_t>>{
             {0, 1}, {512, 1}, {2047, 1}, {2048, 2}, {1 << 20, 1024}, {INT64_MAX, INT32_MAX}, {int64_t{1} << 50, INT32_MAX}})
        EXPECT_EQ(GameReported::toSizeKB(bytes), kb) << bytes;
}

TEST_F(GameReportedTest, TwentyThreeFailedFilesGoInBatchesOfTenWithOneSignature) {
    channelValues();
    std::vector<std::shared_ptr<AutoUpdateVo>> failed;
    for (int i = 0; i < 23; ++i) {
        auto vo = std::make_shared<AutoUpdateVo>();
        vo->setPath("/f" + std::to_string(i));
        // Files with an odd number carry an error text, the others keep the default.
        if (i % 2) vo->errMsg = "md5";
        failed.push_back(vo);
    }
    GameReported::uploadChannelResDownloadFailedPost(failed, 0);
    auto got = posts("/ev", 3);
    ASSERT_EQ(got.size(), 3u);
    std::vector<size_t> sizes;
    std::set<std::string> signatures, files;
    for (auto& r : got) {
        Json b = body(r);
        sizes.push_back(b["data"].size());
        // Signature and timestamp are joined, so a single entry in the set proves that the three
        // batches share both.
        signatures.insert(b["signature"].get<std::string>() + "@" + std::to_string(b["timestamp"].get<int64_t>()));
        for (auto& e : b["data"]) {
            files.insert(e["error_file"].get<std::string>());
            EXPECT_EQ(e["error_code"], e["error_file"] == "/f1" ? "md5" : e["error_code"]);
            EXPECT_EQ(keys(e).back(), "res_type");
        }
    }
    // The requests may arrive in any order, so the sizes are sorted before comparing.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<size_t>{3, 10, 10}));
    EXPECT_EQ(signatures.size(), 1u);
    // The batch sizes add up to 23, so 23 different names mean that no file was lost or sent
    // twice.
    EXPECT_EQ(files.size(), 23u);
    // Ten files give one request, none give none.
    failed.resize(10);
    // Exactly one full batch: no empty second request may follow, so the total goes from three to
    // four.
    GameReported::uploadChannelResDownloadFailedPost(failed, 1);
    GameReported::uploadChannelResDownloadFailedPost({}, 1);
    settle();
    EXPECT_EQ(posts("/ev", 4).size(), 4u);
}

TEST_F(GameReportedTest, MissingChannelValuesSendNothingAndABadChannelIdFails) {
    GameReported::uploadChannelResDownloadPost(1, 10, 1, 2, 0, 0, 0);
    channelValues("");
    GameReported::uploadChannelResDownloadPost(1, 10, 1, 2, 0, 0, 0);
    // With a stored moment the activation report has something to send, so its silence is due to
    // the missing channel value.
    SDKInfo::addSceneDataExtend(GameReported::ACTIVATION, LocalTime::now());
    GameReported::uploadChannelActivationPost();
    settle();
    EXPECT_TRUE(server.requests().empty());
    channelValues("t");
    SDKInfo::setChannelID("abc");
    // The id is sent as a number and "abc" can't be converted. The exception reaches the caller,
    // and the check below shows that nothing was sent before it.
    EXPECT_THROW(GameReported::uploadChannelResDownloadPost(1, 10, 1, 2, 0, 0, 0), std::invalid_argument);
    settle();
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(GameReportedTest, UnixTimesOfLocalMomentsFollowTheZoneOfTheirOwnDate) {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    // Summer time (UTC+2) and winter time (UTC+1) each convert with their own offset.
    const auto summer = LocalTime::fromTicks(LocalTime::EPOCH_TICKS + int64_t{1688212800} * 10000000);  // 2023-07-01 12:00 local
    const auto winter = LocalTime::fromTicks(LocalTime::EPOCH_TICKS + int64_t{1673784000} * 10000000);  // 2023-01-15 12:00 local
    // Noon at UTC+2 is 10:00 UTC, hence 7200 seconds less; the winter date loses 3600. Using one
    // current offset for both would fail one of the two.
    EXPECT_EQ(GameReported::getTimeStampSec(summer), 1688212800 - 7200);
    EXPECT_EQ(GameReported::getTimeStampSec(winter), 1673784000 - 3600);
    EXPECT_EQ(GameReported::getTimeStampMilliSec(summer), (int64_t{1688212800} - 7200) * 1000);
    // TZ belongs to the whole process, so the test leaves UTC behind instead of passing Berlin on
    // to later tests.
    setenv("TZ", "UTC", 1);
    tzset();
}
