// The loading screen over the window manager: progress text and bar, the background chosen
// once per window (and refused when its path would leave the resource roots), the tip line,
// the login background's effect on it, its events for the scripts, and the tip table.
#include <gtest/gtest.h>

#include "LoadingFixture.h"
#include "actors/PlayerData.h"
#include "engine/Time.h"
#include "net/WriteByteArray.h"
#include "script/ConfigRelevance.h"
#include "script/LoadingTipsConfigData.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextureImage.h"
#include "update/AutoUpdateManager.h"
#include "update/LoadingScreenData.h"
#include "update/LoadingScreenWindow.h"
#include "update/PhpDefineData.h"
#include "update/SceneData.h"

namespace {

// Drives the loading screen through the window manager and reads the result back from its widgets.
// A test first sets the shared state, with tips() for the tip table and screens() for the
// background names. Then show() posts a record with an open request, runs a frame so that a new
// window can start, and returns the window. While the window stays open, a further show()
// refreshes that same window, so tests that need a fresh background choice close it first. The tip
// table's text and binary decoders are tested on their own at the end.
class LoadingScreenTest : public LoadingFixture {
protected:
    /// Opens (or refreshes) the loading screen with the shared record and runs a frame.
    std::shared_ptr<LoadingScreenWindow> show(int64_t max, int64_t cur, const std::string& str, int32_t type) {
        request("LoadingScreenWindow", WinParam::ACTION_OPEN, std::any(LoadingScreenData::getData(max, cur, str, type)));
        frame();
        return shown<LoadingScreenWindow>("LoadingScreenWindow");
    }
    // A new table object replaces the old one, so the time of the last pick starts over together
    // with the list.
    void tips(std::vector<std::string> list) {
        auto t = std::make_shared<LoadingTipsConfigData>();
        t->_list = std::move(list);
        ConfigManager::getInstance()->configs["loadingTips"] = t;
    }
    // The names live in the shared player data and not in the window, so an open window sees a new
    // list only if it looks there again.
    void screens(std::vector<std::string> list) { PlayerData::phpData()->loading_screens = std::move(list); }
};

TEST_F(LoadingScreenTest, ProgressTextShowsTheFlooredPercentageAndTheBarTakesTheValues) {
    struct Case {
        int64_t max, cur;
        std::string text;
    };
    // A maximum of 0 gives 1% instead of a division by zero. 2 of 3 is 66.67 and is cut to 66. The
    // case with ten digits needs 64-bit values from the record through to the bar. 2000000000 of 1
    // would be 200000000000%, which is held at the largest 32-bit int.
    const Case cases[] = {{0, 0, "load 1%"}, {3, 2, "load 66%"}, {100, 4, "load 4%"}, {7, 7, "load 100%"},
                          {10000000000LL, 5000000000LL, "load 50%"},
                          {1, 2000000000, "load 2147483647%"}};
    // The window stays open between cases, so every case after the first tests a refresh, where
    // text and bar must both follow the new record.
    for (const auto& c : cases) {
        auto w = show(c.max, c.cur, "load {1}%", LoadingScreenData::LOADING_RES);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->proTxt->text(), c.text) << c.max << " " << c.cur;
        ASSERT_TRUE(w->pb);
        EXPECT_EQ(w->pb->value(), c.cur);
    }
    auto w = shown<LoadingScreenWindow>("LoadingScreenWindow");
    EXPECT_EQ(w->layer(), 7500);
    EXPECT_TRUE(w->isFullSizeWin());
    EXPECT_EQ(w->barW, 658);
    EXPECT_EQ(w->pb->width(), 658);
    // The scripts' progress call: numbers rounded, type 3.
    L().run("LuaUtil.showProgressWindow(3, 2, 'scripts {1}')");
    // No frame runs between the script call and this check: a window that has started takes a new
    // record within the call itself.
    EXPECT_EQ(w->proTxt->text(), "scripts 66");
    // A quotient beyond int shows the nearest end.
    L().run("LuaUtil.showProgressWindow(1, 2000000000, 'load {1}%')");
    EXPECT_EQ(w->proTxt->text(), "load 2147483647%");
}

TEST_F(LoadingScreenTest, ProgressBarIsLeftOutInReviewServerMode) {
    // The accessor returns a reference to shared state, so this write outlives the window and is
    // undone at the end of the test.
    PhpDefineData::bTishenServer() = true;
    auto w = show(10, 5, "{1}", LoadingScreenData::LOADING_RES);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->pb);
    // Without a bar the percentage must still be written, so the text may not depend on pb being
    // set.
    EXPECT_EQ(w->proTxt->text(), "50");
    PhpDefineData::bTishenServer() = false;
}

TEST_F(LoadingScreenTest, FirstRecordWithABackgroundChoosesItAndLaterRecordsNeverChangeIt) {
    screens({"first.jpg", "second.jpg"});
    servePicture("/images/loading/first.jpg", 8, 8);
    auto w = show(10, 1, "{1}", LoadingScreenData::LOADING_RES);
    ASSERT_TRUE(w);
    // This record type takes the first entry of the list without a draw, which is why the expected
    // name is fixed although two are offered.
    EXPECT_EQ(w->_lastBg, "/images/loading/first.jpg");
    EXPECT_EQ(w->winImg->url(), "/images/loading/first.jpg");
    EXPECT_TRUE(w->winImg->isActive());
    EXPECT_FALSE(w->tipsTxt->isActive());
    // The new list no longer holds first.jpg, so if a later record chose again, the address would
    // have to change.
    screens({"other.jpg"});
    for (int32_t type : {1, 2, 3, 4, 5, 6, 7}) show(10, 2, "{1}", type);
    EXPECT_EQ(w->winImg->url(), "/images/loading/first.jpg");
}

TEST_F(LoadingScreenTest, NormalLoadingDrawsARandomBackgroundAndTakesTheFirstWhenNoneIsOnTheDevice) {
    // Nothing is on the device: after seven draws the first entry is taken.
    screens({"a.jpg", "b.jpg", "c.jpg"});
    // Serving the pictures puts them on the loopback CDN, not on the device, so the draws still
    // find no local copy.
    for (const char* p : {"a", "b", "c", "only"}) servePicture(std::string("/images/loading/") + p + ".jpg", 8, 8);
    auto w = show(10, 1, "{1}", LoadingScreenData::LOADING_NOR);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->winImg->url(), "/images/loading/a.jpg");
    // The background is chosen once per window, so the next case needs a window of its own.
    request("LoadingScreenWindow", WinParam::ACTION_CLOSE);
    // A mini package takes the first draw.
    SceneData::get().isMiniPackage = true;
    // With a single entry the random draw has one possible result, which makes the expected
    // address certain.
    screens({"only.jpg"});
    w = show(10, 1, "{1}", LoadingScreenData::LOADING_NOR);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->winImg->url(), "/images/loading/only.jpg");
}

TEST_F(LoadingScreenTest, BackgroundNamesThatLeaveTheImageFolderAreRefused) {
    // The three names cover parent steps with slashes, a parent step with a backslash, and a path
    // that goes down one folder and up two, which ends one level above where it began.
    for (const char* bad : {"../../../etc/passwd", "..\\secret.jpg", "x/../../y.jpg"}) {
        screens({bad});
        logs.clear();
        auto w = show(10, 1, "{1}", LoadingScreenData::LOADING_RES);
        ASSERT_TRUE(w);
        // A refused name leaves _lastBg without a value. The picture may keep some other address,
        // so the next check asks just that no parent step got into it.
        EXPECT_FALSE(w->_lastBg) << bad;
        EXPECT_EQ(w->winImg->url().find(".."), std::string::npos) << bad;
        EXPECT_TRUE(logged("loading_screens")) << bad;
        // Closing here means the next name is judged by a new window and not by one that has
        // already dealt with a name.
        request("LoadingScreenWindow", WinParam::ACTION_CLOSE);
    }
    // An empty list leaves the window without a choice.
    screens({});
    auto w = show(10, 1, "{1}", LoadingScreenData::LOADING_NOR);
    EXPECT_FALSE(w->_lastBg);
}

TEST_F(LoadingScreenTest, NormalLoadingShowsARandomTipThatHoldsForFiveSeconds) {
    auto w = show(10, 1, "{1}", LoadingScreenData::LOADING_NOR);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->tipsTxt->isActive());  // no tip table: the line stays as it was
    // The table arrives while the window is open. The tip is looked up when a record comes in, so
    // the next show() finds it.
    tips({"tip a", "tip b", "tip c"});
    show(10, 2, "{1}", LoadingScreenData::LOADING_NOR);
    const std::string first = w->tipsTxt->text();
    EXPECT_NE(first.find("tip "), std::string::npos);
    EXPECT_TRUE(w->tipsTxt->isActive());
    // Four frames of one second stay inside the five-second hold, so three possible tips must
    // still give the same text each time.
    for (int i = 0; i < 4; ++i) {
        frame(1.0);
        show(10, 3, "{1}", LoadingScreenData::LOADING_NOR);
        EXPECT_EQ(w->tipsTxt->text(), first);
    }
    // The pick time is kept in the table and not in the window, which is how the window and the
    // scripts come to share one pick.
    auto table = std::dynamic_pointer_cast<LoadingTipsConfigData>(ConfigManager::getInstance()->configs["loadingTips"]);
    const double pickedAt = table->lastSetTime;
    // Two more seconds bring the total to at least six, past the hold of five.
    frame(2.0);
    show(10, 4, "{1}", LoadingScreenData::LOADING_NOR);
    EXPECT_GT(table->lastSetTime, pickedAt);  // a new pick (which may be the same text)
    // The scripts read the same pick.
    EXPECT_EQ(L().text("LuaUtil.getRandomLoadingTips()"), w->tipsTxt->text());
    // An empty table gives the empty tip, and the line is not shown for it.
    request("LoadingScreenWindow", WinParam::ACTION_CLOSE);
    tips({});
    w = show(10, 1, "{1}", LoadingScreenData::LOADING_NOR);
    EXPECT_FALSE(w->tipsTxt->isActive());
}

TEST_F(LoadingScreenTest, WithTheLoginBackgroundUpOnlyLoginRecordsShowATipAndOnlyAfterTheUpdate) {
    tips({"only tip"});
    // This is the flag the login background clears while it is open. Setting it directly tests its
    // effect without that window.
    GlobalVar::v().bShowLoadingWinBg = false;
    auto w = show(10, 1, "{1}", LoadingScreenData::LOADING_NOR);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->winImg->isActive());
    EXPECT_FALSE(w->tipsTxt->isActive());
    EXPECT_FALSE(w->_lastBg);
    show(10, 1, "{1}", LoadingScreenData::LOADING_LOGIN);
    EXPECT_FALSE(w->tipsTxt->isActive());  // the update has not ended
    // Both conditions now hold, a login record and a finished update, so the same record that
    // showed nothing before brings up the tip.
    AutoUpdateManager::getInstance()->isUpdateEnd = 1;
    show(10, 1, "{1}", LoadingScreenData::LOADING_LOGIN);
    EXPECT_TRUE(w->tipsTxt->isActive());
    EXPECT_EQ(w->tipsTxt->text(), "only tip");
    // A record of another type must also take down a tip that is already showing, not merely leave
    // it unset.
    show(10, 1, "{1}", LoadingScreenData::LOADING_RES);
    EXPECT_FALSE(w->tipsTxt->isActive());
}

TEST_F(LoadingScreenTest, BackgroundShownAndHideEventsReachTheScripts) {
    // Builds the Lua state before the window opens. The listeners are registered at that moment,
    // and events posted earlier would be missed.
    L();
    servePicture("/images/loading/login_bg.jpg", 8, 8);
    auto w = show(10, 1, "{1}", LoadingScreenData::LOADING_CONFIG);
    ASSERT_TRUE(w);
    ASSERT_TRUE(pump([&] { return w->bInitComplete(); }));
    // seen() empties the list as it reads, so the check after the close holds the hide event
    // alone.
    EXPECT_EQ(seen(), std::vector<std::string>{"LOADINGSCREEN_BLACKGROUND_SHOW"});
    request("LoadingScreenWindow", WinParam::ACTION_CLOSE);
    EXPECT_EQ(seen(), std::vector<std::string>{"LOADINGSCREEN_WINDOW_HIDE"});
    // Closed before its background loaded: both.
    show(10, 1, "{1}", LoadingScreenData::LOADING_CONFIG);
    // show() ran one frame and nothing waited for the picture. The shown event is then posted at
    // the close, ahead of the hide event, so scripts waiting for it still get it.
    request("LoadingScreenWindow", WinParam::ACTION_CLOSE);
    EXPECT_EQ(seen(), (std::vector<std::string>{"LOADINGSCREEN_BLACKGROUND_SHOW", "LOADINGSCREEN_WINDOW_HIDE"}));
}

TEST_F(LoadingScreenTest, FileListsKnownReloadTheBackgroundFromItsNewestCopy) {
    servePicture("/images/loading/login_bg.jpg", 8, 8);
    auto w = show(10, 1, "{1}", LoadingScreenData::LOADING_CONFIG);
    ASSERT_TRUE(pump([&] { return w->winImg->bLoadedState(); }));
    MsgUtil::callFunc("FIEL_VERSION_LOADED");
    EXPECT_EQ(w->winImg->url(), "/images/loading/login_bg.jpg");
    ASSERT_TRUE(pump([&] { return w->winImg->bLoadedState(); }));
    // Disposed: it no longer listens.
    request("LoadingScreenWindow", WinParam::ACTION_CLOSE);
    MsgUtil::callFunc("FIEL_VERSION_LOADED");
}

TEST_F(LoadingScreenTest, RecordsOfAnotherTypeAreIgnored) {
    auto w = show(10, 5, "{1}", LoadingScreenData::LOADING_RES);
    // The payload reaches the window as std::any. A string fails the type check and must leave the
    // text from 5 of 10 in place.
    request("LoadingScreenWindow", WinParam::ACTION_OPEN, std::any(std::string("not a record")));
    frame();
    EXPECT_EQ(w->proTxt->text(), "50");
}

// ---- The tip table -----------------------------------------------------------------------

TEST(LoadingTipsConfigDataTest, TextFormTakesTheSecondFourthAndFurtherLines) {
    struct Case {
        std::string text;
        std::vector<std::string> tips;
    };
    const Case cases[] = {{"1\ntip one\n2\ntip two\n3", {"tip one", "tip two"}},
                          {"", {}},
                          {"only id", {}},
                          {"id\n\nid\nlast", {"", "last"}}};
    for (const auto& c : cases) {
        LoadingTipsConfigData t;
        // The old entry shows whether decoding replaces the list or adds to it. It must be gone
        // even when the text is empty.
        t._list = {"old"};
        t.decodeFromStr(c.text);
        EXPECT_EQ(t._list, c.tips) << c.text;
    }
    LoadingTipsConfigData t;
    EXPECT_FALSE(t.encodeFromJson("{}"));
    // Starting at -800 puts the last pick far more than five seconds before time 0, so a new table
    // is not held to a pick it has not made.
    EXPECT_EQ(t.lastSetTime, -800);
    EXPECT_EQ(t.getShowTipsByRandom(), "");
}

TEST(LoadingTipsConfigDataTest, DamagedBinaryTablesAreLoggedAndLeaveNoRecord) {
    std::vector<std::string> errors;
    engine::Debug::setSink([&](engine::LogType, const std::string& text) { errors.push_back(text); });
    // Builds a table in its binary order: a head string, the count, then the texts. The count is
    // passed separately so that it can disagree with the number of texts.
    auto file = [](int32_t count, std::vector<std::string> texts) {
        WriteByteArray w;
        w.writeString(std::string("head"));
        w.writeInt32(count);
        for (auto& t : texts) w.writeString(t);
        return w.getBytes();
    };
    auto good = std::dynamic_pointer_cast<LoadingTipsConfigData>(ConfigRelevance::decode("loadingTips", file(2, {"a", "b"})));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->_list, (std::vector<std::string>{"a", "b"}));
    // The tables fail in different ways: a count of 3 with two texts, a negative count, a huge
    // count that must not be trusted for reading or reserving, and a lone byte that ends before
    // the count.
    const std::vector<std::vector<uint8_t>> damaged = {file(3, {"a", "b"}), file(-1, {}), file(0x7fffffff, {"a"}),
                                                       std::vector<uint8_t>{1}};
    for (const auto& bytes : damaged) {
        // Cleared for each table, so a size of 1 means that one failure logs exactly one message.
        errors.clear();
        EXPECT_FALSE(ConfigRelevance::decode("loadingTips", bytes));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("config decode fail : loadingTips"), std::string::npos);
    }
    // The sink refers to the local errors list, so it has to be removed before that list goes out
    // of scope.
    engine::Debug::setSink(nullptr);
}

}  // namespace
