// Player settings: cached per-role settings and their events, typed keys, the credential
// keys in protected storage, and the saved account list.
#include "PlatformFixture.h"
#include "actors/PlayerData.h"
#include "actors/RoleData.h"
#include "android/ProtectedStorage.h"
#include "core/CoreBindings.h"
#include "engine/Prefs.h"
#include "engine/QualitySettings.h"
#include "media/ShakeUtil.h"
#include "platform/PlatformBindings.h"
#include "platform/PlayerPrefsUtil.h"
#include "support/BoundLua.h"

using engine::Prefs;
using android::ProtectedStorage;

namespace {
class PlayerPrefsUtilTest : public PlatformTest {
protected:
    // Fetched anew on each call, because restart destroys the singletons and a reference kept
    // across it would no longer be valid.
    PlayerPrefsUtil& prefs() { return *PlayerPrefsUtil::instance(); }
    // updateAccountInfo takes no arguments and works from the two stored keys, so both must be set
    // first. The entry it records is stamped with the manual clock's time.
    void login(const std::string& account, const std::string& password) {
        prefs().SetString("USERID", account);
        prefs().SetString("PASSWORD", password);
        prefs().updateAccountInfo();
    }
};
}  // namespace

TEST_F(PlayerPrefsUtilTest, SettingsReadTheirDefaultsUnderTheZeroRolePrefix) {
    auto& p = prefs();
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {p.qualityLevel(), 1},       {p.isPlayMusicVal(), 1},         {p.isPlaySoundVal(), 1},
        {p.isPlayVoiceVal(), 1},     {p.musicVolume(), 100},          {p.soundVolume(), 100},
        {p.voiceVolume(), 100},      {p.isShockVal(), 0},             {p.isShieldOtherPetVal(), 0},
        {p.isShieldSceneEffectVal(), 0}, {p.isShieldFriendVal(), 0},
    };
    // The index is printed on failure, since the compared numbers alone would not tell which
    // setting differs.
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].first, cases[i].second) << i;
    // No role id is set in this test, so the key gets the prefix 0_.
    p.setVoiceVolume(50);
    EXPECT_EQ(Prefs::getInt("0_voice_volume", -1), 50);
}

TEST_F(PlayerPrefsUtilTest, ASettingChangeStoresAndPostsOnceWithTheFullKey) {
    PlayerData::data()->roleId = 9001;
    auto events = listen("PLAYER_SETUP_UPDATE");
    prefs().setMusicVolume(80);
    // The second call brings the value already held and must not post again: two calls, one event.
    prefs().setMusicVolume(80);
    EXPECT_EQ(*events, (std::vector<std::string>{"9001_music_volume"}));
    EXPECT_EQ(Prefs::getInt("9001_music_volume", -1), 80);
    // The cache holds the value until dispose sends the next read to the preferences.
    Prefs::setInt("9001_music_volume", 30);
    EXPECT_EQ(prefs().musicVolume(), 80);
    prefs().dispose();
    EXPECT_EQ(prefs().musicVolume(), 30);
}

TEST_F(PlayerPrefsUtilTest, QualityAppliesTheLevelAndShakeStopsARunningShake) {
    // The level has to reach the engine at once, not only the preferences.
    prefs().setQualityLevel(3);
    EXPECT_EQ(engine::QualitySettings::getQualityLevel(), 3);
    ShakeUtil::instance()->beginShake(2, 0, 0.5f);  // the jitter form, on its timer
    ASSERT_TRUE(ShakeUtil::instance()->timerOn());
    prefs().setIsShockVal(1);
    EXPECT_TRUE(ShakeUtil::instance()->timerOn()) << "1 turns shaking off for later shakes only";
    EXPECT_EQ(ShakeUtil::shockSetting()(), 1) << "the shake reads the setting";
    prefs().setIsShockVal(0);
    EXPECT_FALSE(ShakeUtil::instance()->timerOn()) << "another value stops the running shake";
}

TEST_F(PlayerPrefsUtilTest, GenericKeysWithAndWithoutTheRolePrefixAndTheirEvents) {
    PlayerData::data()->roleId = 7;
    auto events = listen("PLAYER_SETUP_UPDATE");
    auto& p = prefs();
    // The optional last argument asks for an event, so a and d are stored silently. The Un forms
    // put the role id in front of the key: with role 7, c is stored as 7_c, and its event carries
    // that full key.
    p.SetInt("a", 1);
    p.SetFloat("b", 1.5f, true);
    p.SetUnString("c", "x", true);
    p.SetUnInt("d", 4);
    EXPECT_EQ(*events, (std::vector<std::string>{"b", "7_c"}));
    EXPECT_EQ(p.GetInt("a", 0), 1);
    EXPECT_FLOAT_EQ(p.GetFloat("b", 0), 1.5f);
    EXPECT_EQ(p.GetUnString("c", ""), "x");
    EXPECT_EQ(p.GetUnInt("d", 0), 4);
    EXPECT_EQ(p.GetInt("c", -9), -9);  // another type gives the default
    EXPECT_TRUE(p.HasUnKey("c"));
    // HasKey looks for the bare name, and only 7_c was stored.
    EXPECT_FALSE(p.HasKey("c"));
    p.DeleteUnKey("c");
    EXPECT_FALSE(p.HasUnKey("c"));
    p.DeleteKey("a");
    EXPECT_FALSE(p.HasKey("a"));
}

TEST_F(PlayerPrefsUtilTest, CredentialKeysLiveOnlyInProtectedStorage) {
    for (const char* key : {"PASSWORD", "PLAYER_ACCOUNT_INFO", "WEB_TICKET_STR"}) {
        // Written through the ordinary setter: the key's name alone decides that the value goes to
        // protected storage. The checks then look into both stores directly, and at the end
        // confirm that HasKey and DeleteKey follow the same route.
        prefs().SetString(key, std::string("v-") + key);
        EXPECT_FALSE(Prefs::hasKey(key)) << key;
        EXPECT_EQ(ProtectedStorage::get(key), std::string("v-") + key);
        EXPECT_TRUE(prefs().HasKey(key));
        EXPECT_EQ(prefs().GetString(key, ""), std::string("v-") + key);
        prefs().DeleteKey(key);
        EXPECT_FALSE(prefs().HasKey(key)) << key;
    }
    // One key lands in each store, so DeleteAll passes only if it empties both.
    prefs().SetString("PASSWORD", "p");
    prefs().SetInt("x", 1);
    prefs().DeleteAll();
    EXPECT_FALSE(prefs().HasKey("PASSWORD"));
    EXPECT_FALSE(prefs().HasKey("x"));
}

TEST_F(PlayerPrefsUtilTest, APlainValueLeftByAnEarlierReleaseMovesToProtectedStorage) {
    // Writing through Prefs goes round PlayerPrefsUtil and its routing, which puts the credentials
    // in the plain file.
    Prefs::setString("PLAYER_ACCOUNT_INFO", R"({"old":{"password":"pw1","timestamp":100},})");
    Prefs::setString("WEB_TICKET_STR", "ticket");
    // The first read is what moves the list: it returns the password, and afterwards the plain
    // copy is gone.
    EXPECT_EQ(prefs().getPassword("old"), "pw1");
    EXPECT_FALSE(Prefs::hasKey("PLAYER_ACCOUNT_INFO"));
    EXPECT_TRUE(ProtectedStorage::has("PLAYER_ACCOUNT_INFO"));
    // Asking whether the key exists is enough to move it; no value has to be read.
    EXPECT_TRUE(prefs().HasKey("WEB_TICKET_STR"));
    EXPECT_FALSE(Prefs::hasKey("WEB_TICKET_STR"));
    EXPECT_EQ(ProtectedStorage::get("WEB_TICKET_STR"), "ticket");
}

TEST_F(PlayerPrefsUtilTest, TheListIsWrittenWithItsTrailingCommaAndNamesRoundTrip) {
    clock.setUnixTime(1000);
    login("a\"b\\c", "p\n\"w");
    // The comma before the closing brace is part of the stored form, though strict JSON does not
    // allow it, so the loader has to accept it. Quotes, backslashes and line breaks are escaped in
    // names and passwords alike.
    EXPECT_EQ(prefs().getJsonStr(), R"({"a\"b\\c":{"password":"p\n\"w","timestamp":1000},})");
    // A fresh process loads it back unchanged.
    restart();
    EXPECT_EQ(prefs().getPassword("a\"b\\c"), "p\n\"w");
    EXPECT_EQ(PlayerPrefsUtil::formatString(""), "\"\"");
}

TEST_F(PlayerPrefsUtilTest, NamesAndPasswordsThatAreNotUtf8ComeBackByteForByte) {
    // The literals are split because a hex escape takes every hex digit that follows: without the
    // gap, the b after \xff would be read as part of the escape.
    const std::vector<std::pair<std::string, std::string>> accounts = {
        {"a\xff" "b", "pw1"},
        {"a\xfe" "b", "pw2"},          // the same readable form as the first
        {"a\xef\xbf\xbd" "b", "pw3"},  // that readable form itself, as valid UTF-8
        {"\xc3", "pw4"},               // a cut sequence
        {"\xc0\xaf", "pw5"},           // an overlong form
        {"plain", "p\xfe" "w"},
        {"\xe4\xb8\xad", "\xe6\x96\x87"},
    };
    clock.setUnixTime(1000);
    // Seven accounts stay below the number at which old ones are dropped, so all of them must come
    // back.
    for (const auto& [name, password] : accounts) login(name, password);
    restart();
    for (const auto& [name, password] : accounts) EXPECT_EQ(prefs().getPassword(name), password) << name;
    // If names sharing a readable form were merged on saving or loading, there would be fewer than
    // seven entries.
    EXPECT_EQ(prefs().accountDic()->size(), accounts.size());
    // A valid list is written as before.
    restart();
    // Deleted right after the restart, before anything has loaded the list, so the login below
    // starts from an empty one and the text holds a single account.
    prefs().DeleteKey("PLAYER_ACCOUNT_INFO");
    login("\xe4\xb8\xad", "p");
    EXPECT_EQ(prefs().getJsonStr(), "{\"\xe4\xb8\xad\":{\"password\":\"p\",\"timestamp\":1000},}");
}

TEST_F(PlayerPrefsUtilTest, TheSavedListLoadsBeforeTheFirstLoginSoEarlierAccountsStay) {
    prefs().SetString("PLAYER_ACCOUNT_INFO", R"({"first":{"password":"1","timestamp":5},})");
    // Drops any list held in memory, so first exists only in storage when second logs in. A login
    // that wrote the list without loading it would erase first.
    restart();
    clock.setUnixTime(2000);
    login("second", "2");
    // Stops the test here if there is no list, before the next line dereferences it.
    ASSERT_TRUE(prefs().accountDic());
    ASSERT_EQ(prefs().accountDic()->size(), 2u);
    EXPECT_EQ(prefs().getPassword("first"), "1");
    EXPECT_EQ(prefs().getPassword("second"), "2");
    EXPECT_EQ(prefs().getPassword("third"), std::nullopt);
}

TEST_F(PlayerPrefsUtilTest, MalformedMembersAreSkippedAndARepeatedAccountKeepsTheLast) {
    // Three members cannot be used: num is not an object, nopw has no password and the stamp of
    // badts is not a number. The stamp of strts is text too, but "7" reads as a number, so that
    // account is kept.
    prefs().SetString("PLAYER_ACCOUNT_INFO",
                      R"({"good":{"password":"g","timestamp":1},"num":5,"nopw":{"timestamp":2},)"
                      R"("badts":{"password":"b","timestamp":"soon"},"twice":{"password":"t1","timestamp":3},)"
                      R"("twice":{"password":"t2","timestamp":4},"strts":{"password":"s","timestamp":"7"},})");
    prefs().initAccountInfo();
    std::vector<std::string> names;
    for (const auto& a : *prefs().accountDic()) names.push_back(a.account);
    // Skipping a member does not end the loading, and the others keep their order. The repeated
    // name appears once, with the password of its later entry.
    EXPECT_EQ(names, (std::vector<std::string>{"good", "twice", "strts"}));
    EXPECT_EQ(prefs().getPassword("twice"), "t2");
    EXPECT_TRUE(logged("saved account skipped"));
}

TEST_F(PlayerPrefsUtilTest, ADamagedListIsIgnoredAndAnEmptyUserIsNotRecorded) {
    prefs().SetString("PLAYER_ACCOUNT_INFO", "{not json");
    // USERID is deliberately left unset, so updateAccountInfo has a password but no account to
    // file it under.
    prefs().SetString("PASSWORD", "pw");
    prefs().updateAccountInfo();
    EXPECT_TRUE(logged("saved account list is not a JSON object"));
    EXPECT_TRUE(logged("no login account to record"));
    EXPECT_TRUE(prefs().accountDic()->empty());
    // The unreadable text stays as it was: nothing was recorded, so it is not overwritten with an
    // empty list.
    EXPECT_EQ(prefs().GetString("PLAYER_ACCOUNT_INFO", ""), "{not json");
}

TEST_F(PlayerPrefsUtilTest, ADeeplyNestedListIsDamagedAndKeepsNoAccount) {
    // Brackets 100000 deep could exhaust the stack of a parser that calls itself for each level,
    // so the list has to be refused at a depth limit. Account a stands before the nested part and
    // is well formed, yet it is dropped with the rest.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    prefs().SetString("PLAYER_ACCOUNT_INFO", R"({"a":{"password":"p","timestamp":1},"x":)" + deep + "}");
    EXPECT_EQ(prefs().getPassword("a"), std::nullopt);
    EXPECT_TRUE(logged("nested deeper"));
}

TEST_F(PlayerPrefsUtilTest, ElevenAccountsAndANewLoginDropTheOldest) {
    std::string list = "{";
    // The stamps fall from 500 for acc0 to 490 for acc10, so the oldest account is the last in the
    // text and dropping by position from the front would take the wrong one.
    for (int i = 0; i < 11; ++i)
        list += "\"acc" + std::to_string(i) + "\":{\"password\":\"p\",\"timestamp\":" + std::to_string(500 - i) + "},";
    prefs().SetString("PLAYER_ACCOUNT_INFO", list + "}");
    clock.setUnixTime(1000);
    login("fresh", "f");
    auto& accounts = *prefs().accountDic();
    // Eleven saved accounts and the new one make twelve, and the one with the lowest stamp goes.
    EXPECT_EQ(accounts.size(), 11u);
    EXPECT_EQ(prefs().getPassword("acc10"), std::nullopt);  // timestamp 490, the oldest
    EXPECT_EQ(prefs().getPassword("fresh"), "f");
}

TEST_F(PlayerPrefsUtilTest, TheOldestCanBeTheCurrentAccountAndEvictionWorksWithFutureStamps) {
    std::string list = "{";
    // The stamps run from 5000 for acc0 to 5010 for acc10, all later than the clock's 1000.
    for (int i = 0; i < 11; ++i)
        list += "\"acc" + std::to_string(i) + "\":{\"password\":\"p\",\"timestamp\":" + std::to_string(5000 + i) + "},";
    prefs().SetString("PLAYER_ACCOUNT_INFO", list + "}");
    clock.setUnixTime(1000);  // every saved stamp lies in the future
    // The account logging in is also the oldest saved one. Its entry is renewed and not doubled:
    // the count stays at eleven, and acc0 moves to the end with the new password and stamp 1000.
    login("acc0", "new");
    auto& accounts = *prefs().accountDic();
    EXPECT_EQ(accounts.size(), 11u);
    EXPECT_EQ(accounts.back().account, "acc0");
    EXPECT_EQ(accounts.back().timestamp, 1000);
    EXPECT_EQ(prefs().getPassword("acc0"), "new");
    // Now acc0 holds the oldest stamp, though none is earlier than now.
    login("other", "o");
    // The clock has not moved, so other is stamped 1000 as well and ties with acc0. The older
    // entry must go, not the one just added, and acc1 with 5001 stays.
    EXPECT_EQ(accounts.size(), 11u);
    EXPECT_EQ(prefs().getPassword("acc0"), std::nullopt);
    EXPECT_EQ(prefs().getPassword("acc1"), "p");
}

TEST_F(PlayerPrefsUtilTest, ScriptsReachTheSettingsKeysAndAccounts) {
    BoundLua lua({CoreBindings::queue, PlatformBindings::queue});
    // The script goes through the same steps as login above, this time through the bound names,
    // and adds one property and three kinds of key. Key f is stored under the role prefix, so only
    // the Un functions find it.
    lua.run(R"(
        local p = PlayerPrefsUtil.instance
        p.musicVolume = 70
        p:SetInt("n", 3)
        p:SetString("s", "t", true)
        p:SetUnFloat("f", 0.5)
        p:SetString(SetUpDefine.USERID, "luaUser")
        p:SetString(SetUpDefine.PASSWORD, "luaPw")
        p:updateAccountInfo()
    )");
    // Each pair is a Lua expression and the text its result must give. Reading s as a number falls
    // back to -1 because it holds text, and an unknown account gives nil, not an empty string.
    lua.check({
        {"PlayerPrefsUtil.instance.musicVolume", "70"},
        {"PlayerPrefsUtil.getInstance():GetInt('n', 0)", "3"},
        {"PlayerPrefsUtil.instance:GetString('s', '')", "t"},
        {"PlayerPrefsUtil.instance:GetUnFloat('f', 0)", "0.5"},
        {"PlayerPrefsUtil.instance:GetInt('s', -1)", "-1"},
        {"PlayerPrefsUtil.instance:HasKey('n')", "true"},
        {"PlayerPrefsUtil.instance:getPassword('luaUser')", "luaPw"},
        {"PlayerPrefsUtil.instance:getPassword('nobody')", "nil"},
        {"SetUpDefine.music_volume", "music_volume"},
        {"SetUpDefine.CM_PREFIX", "CM_PREFIX"},
        {"PlayerAccountInfo.new().timestamp", "0"},
    });
    lua.run("PlayerPrefsUtil.instance:DeleteKey('n') PlayerPrefsUtil.instance:dispose()");
    // dispose lets go of cached values only: f is still stored, while n is gone because DeleteKey
    // removed it.
    lua.check({{"PlayerPrefsUtil.instance:HasUnKey('f')", "true"}, {"PlayerPrefsUtil.instance:HasKey('n')", "false"}});
    lua.run("PlayerPrefsUtil.instance:DeleteAll()");
    // Nothing has read musicVolume since dispose, so this read goes to the emptied preferences and
    // gives the default 100, not the 70 set earlier.
    lua.check({{"PlayerPrefsUtil.instance.musicVolume", "100"}, {"PlayerPrefsUtil.instance:HasUnKey('f')", "false"}});
}
