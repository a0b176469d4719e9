// Duration, countdown and date texts on a pinned clock and zone, called from Lua.
#include <stdexcept>

#include "UtilFixture.h"
#include "core/LocalTime.h"
#include "core/TimeTransform.h"

namespace {

constexpr double kNow = 1798453800;  // 2026-12-28 10:30:00 UTC

// Each test starts from the same language table and the same moment, and reaches the object under
// test through the Lua global tt. Tests that depend on local time pin their own zone first, and
// some replace the clock time or language table.
class TimeTransformTest : public UtilFixture {
protected:
    void SetUp() override {
        UtilFixture::SetUp();
        // The plain ids appear in the expected texts as their number in brackets, for example 44
        // as [44], so a case shows exactly which entry was used. Entries 31 and 41 hold date
        // patterns instead.
        installLang({23, 24, 25, 26, 27, 28, 29, 30, 44, 45, 100747, 100748, 100749, 100750, 100751, 100752, 100753,
                     100754, 100755, 120808, 120809},
                    {{31, "yyyy-MM-dd HH:mm:ss"}, {41, "yyyy-MM-dd"}});
        clock.setUnixTime(kNow);
        run("tt = TimeTransform.getInstance()");
    }
    // The "tt:" prefix makes a method call, so tt is passed as the first Lua argument and the
    // written arguments start at number two.
    std::string lua(const std::string& call) { return eval<std::string>("tt:" + call); }
};

struct TextCase {
    const char* call;
    const char* text;
};

TEST_F(TimeTransformTest, DurationTexts) {
    // Most inputs sit on a unit boundary or just beside it. 90061 is 86400 + 3600 + 60 + 1, one of
    // each unit; 691199 is one second short of 8 days; 2592000 is exactly 30 days and 31104000 is
    // 360. -4294967196 is 100 - 2^32, so cutting it to 32 bits would turn it into a positive 100
    // seconds, while the expected text is zero. The negative rows differ from method to method, so
    // a shared clamp would break some of them.
    const std::vector<TextCase> cases = {
        {"transSeconds6(3725, false, true)", "01:02:05"},
        {"transSeconds6(125, false, true)", "02:05"},
        {"transSeconds6(125, true, false)", "00:02"},
        {"transSeconds6(90000, false, false)", "25:00"},
        {"transSeconds6(-5, false, false)", "00"},
        {"transSeconds9(3725)", "01[44]02[25]05[26]"},
        {"transSeconds9(-3)", "00[44]00[25]00[26]"},
        {"transSeconds16(90061)", "1[23]01[44]01[25]01[26]"},
        {"transSeconds11(90061)", "1天1时1分1秒"},
        {"transSeconds11(-1)", "0天-1时-1分-1秒"},
        {"transSeconds1(90061, true)", "1[23]1[24]1[25]1[26]"},
        {"transSeconds1(86460, true)", "1[23]1[25]"},
        {"transSeconds1(3600, false)", "1[24]"},
        {"transSeconds1(59, false)", ""},
        {"transSeconds1(-7, true)", ""},
        {"transSeconds1(0, true)", "0"},
        {"transSeconds15(90061, true)", "1[23]1[120809]1[120808]1[26]"},
        {"transSeconds3(0, true)", "0[26]"},
        {"transSeconds3(0, false)", "0[25]"},
        {"transSeconds3(90061, true)", "25[44]1[45]1[26]"},
        {"transSeconds3(-1, true)", ""},
        {"transSeconds12(0)", "0[24]0[25]"},
        {"transSeconds12(59)", "0[24]0[25]"},
        {"transSeconds12(3660)", "1[24]1[25]"},
        {"transSeconds12(120)", "0[24]2[25]"},
        {"transSeconds12(7200)", "2[24]0[25]"},
        {"transSeconds12(3725)", "1[24]2[25]"},
        {"transSeconds12(90)", "0[24]1[25]"},
        {"transSeconds12(-5)", "0[24]"},
        {"transTimeLeft(0)", "0"},
        {"transTimeLeft(86399)", "23[24]"},
        {"transTimeLeft(172800)", "2[23]"},
        {"transTimeLeft(61)", "1[25]"},
        {"transTimeLeft(-9)", "0[25]"},
        {"transSeconds2(0)", "0"},
        {"transSeconds2(691199)", "7[27]"},
        {"transSeconds2(691200)", "[30]"},
        {"transSeconds2(3600)", "1[28]"},
        {"transSeconds2(3599)", "[29]"},
        {"transSeconds2(-1)", "[29]"},
        {"transSeconds4(0)", "0"},
        {"transSeconds4(3725)", "01:02:05"},
        {"transSeconds4(-5)", "00:00:00"},
        {"transSeconds4(-4294967196)", "00:00:00"},
        {"transSeconds4(172800)", "2[27]"},
        {"transSeconds14(0)", "[100747]"},
        {"transSeconds14(59)", "[100748]"},
        {"transSeconds14(3599)", "59[100749]"},
        {"transSeconds14(86399)", "23[100750]"},
        {"transSeconds14(2591999)", "29[100751]"},
        {"transSeconds14(2592000)", "[100752]"},
        {"transSeconds14(7775999)", "[100752]"},
        {"transSeconds14(15551999)", "[100753]"},
        {"transSeconds14(31103999)", "[100754]"},
        {"transSeconds14(31104000)", "[100755]"},
        {"secondFill('7', 3, '0')", "007"},
        {"secondFill(7, 2, '0')", "07"},
        {"secondFill('7', 4, 'ab')", "abab7"},
        {"secondFill('中', 2, '0')", "0中"},
        {"secondFill('7', 5, '')", "7"},
    };
    // The call is added to the failure message, since all rows share this one line.
    for (const auto& c : cases) EXPECT_EQ(lua(c.call), c.text) << c.call;
    // A pad width beyond the made-count cap is refused at once instead of growing the text towards it.
    EXPECT_EQ(eval<std::string>("select(2, pcall(tt.secondFill, tt, '7', 2147483647, '0'))").find("secondFill: a count of 2147483647 is above 65536"), 0u);
    // The cap itself is still accepted. Filling an empty text with a one-byte pad to 65536 gives
    // that many bytes, which is what Lua's # counts.
    EXPECT_EQ(eval<std::string>("tostring(#tt:secondFill('', 65536, '0'))"), "65536");
}

TEST_F(TimeTransformTest, MissingLanguageTextsShowTheirIds) {
    // Swaps in a language table with no entries after SetUp has filled one. 3600 seconds is a
    // count of 1 followed by the text of id 24; with that text missing the id itself is shown,
    // hence "124".
    ConfigManager::getInstance()->configs["lang"] = std::make_shared<LangConfigData>();
    EXPECT_EQ(lua("transSeconds1(3600, false)"), "124");
}

TEST_F(TimeTransformTest, MessageDatesRelativeToToday) {
    // The sign in a POSIX zone string is reversed: "CST-8" is eight hours east of UTC.
    pinZone("CST-8");  // UTC+8: now is 2026-12-28 18:30
    // The first form drops the year for dates in the current year, and drops the seconds for today
    // and tomorrow: 1798488300 is 9 h 35 min after the pinned now, so 18:30 becomes 4:05 on the
    // 29th. In the patterns, a lone 'd' selects a whole short date, while inside a longer pattern
    // it is the day number. The quoted 'o' and 'clock' join to "oclock", and the backslash,
    // escaped once for C++ and once for Lua, makes the y literal.
    const std::vector<TextCase> cases = {
        {"getFormatNormalTime('1741162029')", "2025-3-5 16:07:09"},
        {"getFormatNormalTime('1797757503')", "12-20 17:05:03"},
        {"getFormatNormalTime('1798453800')", "12-28    18:30"},
        {"getFormatNormalTime('1798488300')", "12-29    4:05"},
        {"getFormatNormalTime2('1741162029')", "2025/03/05 16:07:09"},
        {"getFormatNormalTime2('1797757503')", "12/20 17:05:03"},
        {"transSeconds8(1797757503, 'yyyy-MM-dd HH:mm:ss ddd tt zzz')", "2026-12-20 17:05:03 Sun PM +08:00"},
        {"transSeconds8(1797757503, 'd')", "12/20/2026"},
        {"transSeconds8(1797757503, \"MMMM d, h:mm 'o''clock' \\\\y\")", "December 20, 5:05 oclock y"},
        {"transSeconds13(1797757503)", "2026-12-20 17:05:03"},
        {"transSeconds13(1797757503, 'HH:mm')", "17:05"},
        {"transSeconds13(0, 'yyyy-MM-dd HH')", "1970-01-01 08"},
    };
    for (const auto& c : cases) EXPECT_EQ(lua(c.call), c.text) << c.call;
}

TEST_F(TimeTransformTest, TimestampTakesTheOffsetOfItsOwnDate) {
    // Summer time (-4) runs from the second Sunday of March to the first Sunday of November; the
    // rest of the year is -5.
    pinZone("EST5EDT,M3.2.0,M11.1.0");
    // 2026-07-01 12:00 UTC is 08:00 summer time, though the epoch was in winter time (-5).
    EXPECT_EQ(lua("transSeconds13(1782907200, 'yyyy-MM-dd HH:mm zzz')"), "2026-07-01 08:00 -04:00");
    // The winter counterpart: 10:30 UTC less five hours is 05:30, so both offsets are used under
    // one zone setting.
    EXPECT_EQ(lua("transSeconds13(1798453800, 'HH:mm')"), "05:30");
    EXPECT_EQ(eval<int>("tt:getCurHour(1782907200)"), 8);
    // The argument is in milliseconds and the result in ticks of 100 ns, 10,000,000 to the second.
    // The expected value carries the July offset of -4 hours, not the winter one.
    EXPECT_DOUBLE_EQ(eval<double>("tt:getTimeTicks(1782907200000)"),
                     static_cast<double>(LocalTime::EPOCH_TICKS + (1782907200LL - 4 * 3600) * 10000000LL));
}

TEST_F(TimeTransformTest, ClockReadings) {
    pinZone("CST-8");
    EXPECT_DOUBLE_EQ(eval<double>("tt.curTotalSeconds"), kNow);
    // Every tick at or below 0 reads the current local hour (not the UTC one), -inf and a number
    // past float's range too; a later tick reads its own hour.
    for (const char* tick : {"0", "-3", "-1/0", "-1e39"})
        EXPECT_EQ(eval<int>(std::string("tt:getCurHour(") + tick + ")"), 18) << tick;
    // 12:00 UTC plus eight hours. It differs from the 18 of the current hour, so a reading that
    // ignored its argument would show.
    EXPECT_EQ(eval<int>("tt:getCurHour(1782907200)"), 20);
    // Halves round to the even neighbour: 100.5 gives 100 but 101.5 gives 102. Plain half-up
    // rounding would fail the first row.
    const std::vector<std::pair<double, const char*>> unix = {{100.5, "100"}, {101.5, "102"}, {101.25, "101"}};
    for (const auto& [t, text] : unix) {
        // The last row leaves the clock at 101.25, and the final check of this test builds on that
        // value, so the order of the rows matters.
        clock.setUnixTime(t);
        EXPECT_EQ(lua("GetUnix()"), text) << t;
    }
    // 1.6 ms rounds to 2 ms, which is 20000 ticks; cutting off the fraction would give 10000. The
    // eight hours are the zone offset.
    EXPECT_DOUBLE_EQ(eval<double>("tt:getTimeTicks(1.6)"), static_cast<double>(LocalTime::EPOCH_TICKS + 8 * 3600 * 10000000LL + 20000));
    clock.advance(2.25);
    // Advancing the clock by hand must show in the property at once: 101.25 + 2.25 = 103.5.
    EXPECT_DOUBLE_EQ(eval<double>("tt.curTotalSeconds"), 101.25 + 2.25);
}

TEST_F(TimeTransformTest, ExpiryDateIsTodayPlusTheCountWithTheZoneOnce) {
    pinZone("CST-8");
    // The local and UTC dates differ at this moment, so a result built from the UTC date would
    // read the 28th.
    clock.setUnixTime(1798475400);  // 2026-12-29 00:30 local, 2026-12-28 16:30 UTC
    EXPECT_EQ(lua("abortSeconds(0)"), "2026-12-29 23[24]59[25]");
    // Thirty days from December 29 cross the year end: two days reach the 31st and the other 28
    // give January 28.
    EXPECT_EQ(lua("abortSeconds(30 * 86400)"), "2027-01-28 23[24]59[25]");
    // Now plus this count is 3798475400, above the signed 32-bit limit of 2147483647, so the sum
    // needs a wider type.
    EXPECT_EQ(lua("abortSeconds(2000000000)"), "2090-05-15 23[24]59[25]");
    // West of UTC, adding the offset a second time would move the date back a day.
    pinZone("EST5");
    EXPECT_EQ(lua("abortSeconds(0)"), "2026-12-28 23[24]59[25]");
}

TEST_F(TimeTransformTest, BadInputRaisesLuaErrors) {
    // Each row pairs a Lua call with a part of the message it must raise. Infinity and nan are
    // refused by getCurHour although -inf is a valid "read the current hour". They are reported as
    // argument #2 because the object itself is argument #1. 400000000000 seconds lies more than
    // 12000 years after 1970, beyond a four-digit year.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"tt:getFormatNormalTime('12x')", "not a whole decimal timestamp"},
        {"tt:getFormatNormalTime2('')", "not a whole decimal timestamp"},
        {"tt:getCurHour(1.5)", "not a whole timestamp"},
        {"tt:getCurHour(-0.5)", "not a whole timestamp"},
        {"tt:getCurHour(1/0)", "bad argument #2 to 'getCurHour' (finite number or -inf expected, got inf)"},
        {"tt:getCurHour(0/0)", "bad argument #2 to 'getCurHour' (finite number or -inf expected, got nan)"},
        {"tt:transSeconds13(400000000000, 'yyyy')", "outside the years"},
        {"tt:transSeconds8(-1, 'yyyy')", "outside the years"},
        {"tt:transSeconds13(1, 'Q')", "unknown date format"},
        {"tt:transSeconds13(1, \"'open\")", "unclosed quote"},
        {"tt:transSeconds13(1, 'ffffffff')", "more than seven"},
        {"tt:transSeconds6(1.5, true, true)", "bad argument"},
    };
    for (const auto& [code, message] : cases) {
        const std::string err = errorOf(code);
        // Only a part is searched for, so the position or other text that Lua puts around the
        // message does not matter.
        EXPECT_NE(err.find(message), std::string::npos) << code << ": " << err;
    }
    // The pattern now carries a quoted word and a weekday after the date. Only the first ten
    // characters are compared, which is the date part.
    installLang({24, 25}, {{41, "yyyy-MM-dd 'week' ddd"}});
    EXPECT_EQ(lua("abortSeconds(0)").substr(0, 10), "2026-12-28");
}

// Uses no fixture, so it sets the zone itself; tzset makes the C library read the changed
// variable.
TEST(LocalTimeTest, FormatsReadBack) {
    setenv("TZ", "UTC", 1);
    tzset();
    // 1230000 ticks are 0.123 s on top of 2026-12-20 09:05:03 UTC.
    const auto t = LocalTime::fromTicks(LocalTime::EPOCH_TICKS + 1797757503LL * 10000000 + 1230000);
    // Some patterns lose information, such as the fraction or the century. The loop therefore
    // compares the text formatted from the parsed time with the first text, not the two times.
    const std::vector<std::string> patterns = {"yyyy-MM-dd HH:mm:ss.fff", "dd MMMM yyyy h:mm:ss tt", "yy/M/d H:m:s",
                                               "o", "s", "ddd, dd MMM yyyy HH:mm:ss.FFFFFFF"};
    for (const auto& p : patterns) {
        const std::string text = LocalTime::format(t, p);
        auto back = LocalTime::parseExact(text, p);
        // Stops the test before *back is read from an empty optional.
        ASSERT_TRUE(back.has_value()) << p << ": " << text;
        EXPECT_EQ(LocalTime::format(*back, p), text) << p;
    }
    EXPECT_EQ(LocalTime::format(t, "yyyy-MM-dd HH:mm:ss.FFF"), "2026-12-20 09:05:03.123");
    // With the 123 ms taken off the fraction is zero; capital F then prints no digits, and the dot
    // before them goes too.
    EXPECT_EQ(LocalTime::format(t - std::chrono::milliseconds(123), "HH:mm:ss.FFF"), "09:05:03");
    // Parsing is strict: a month of 13, a day the month does not have, and text left over after
    // the pattern each give no value instead of being carried over or ignored.
    EXPECT_FALSE(LocalTime::parseExact("2026-13-01", "yyyy-MM-dd").has_value());
    EXPECT_FALSE(LocalTime::parseExact("2026-02-30", "yyyy-MM-dd").has_value());
    EXPECT_FALSE(LocalTime::parseExact("2026-02-03x", "yyyy-MM-dd").has_value());
}

}  // namespace
