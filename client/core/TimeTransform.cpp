/*
 * Turns second counts and timestamps into display texts. The duration functions split a count by
 * 86400, 3600 and 60 and, apart from transSeconds6 and transSeconds11, add unit words fetched
 * through L; two-digit fields go through pad2 and so through secondFill. The calendar functions
 * turn a timestamp into local time with LocalTime, then read its fields or write it with a
 * pattern. No results are kept between calls, so language texts and the clock are read anew each
 * time.
 */
#include "core/TimeTransform.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/LocalTime.h"
#include "core/Utf16.h"
#include "engine/SafeMath.h"
#include "engine/Singletons.h"
#include "script/LanUtil.h"

namespace {

std::string L(int32_t id) { return LanUtil::getValue(id); }

// Pads to at least two characters and never cuts: 7 gives "07", 123 stays "123".
std::string pad2(int64_t v) { return TimeTransform::getInstance()->secondFill(v, 2, "0"); }

// std::from_chars takes a leading minus but no plus, so one plus is skipped by hand.
int64_t wholeTimestamp(const std::string& text) {
    size_t b = 0;
    if (!text.empty() && text[0] == '+') b = 1;
    int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data() + b, end, v);
    // The number must reach the end of the text: "12a", "12 " and a value too large for 64 bits
    // are refused, as are an empty text and a lone "+".
    if (text.size() == b || ec != std::errc() || p != end)
        throw std::invalid_argument("not a whole decimal timestamp: " + text);
    return v;
}

// The non-zero parts of a duration, each followed by its unit text.
std::string parts(int32_t n, bool showSecond, int32_t dayId, int32_t hourId, int32_t minuteId) {
    // 90061 passes through every step: 1 day leaves 3661, 1 hour leaves 61, 1 minute leaves 1
    // second. A count under a minute without showSecond gives an empty text, and so does a
    // negative one, as no test below matches it.
    if (n == 0) return "0";
    std::string out;
    int32_t rest = n;
    if (rest >= 86400) {
        out += std::to_string(rest / 86400) + L(dayId);
        rest %= 86400;
    }
    if (rest >= 3600) {
        out += std::to_string(rest / 3600) + L(hourId);
        rest %= 3600;
    }
    if (rest >= 60) {
        out += std::to_string(rest / 60) + L(minuteId);
        rest %= 60;
    }
    if (rest >= 1 && showSecond) out += std::to_string(rest) + L(26);
    return out;
}

}  // namespace

TimeTransform* TimeTransform::getInstance() { return &engine::Singletons::get<TimeTransform>(); }

std::string TimeTransform::secondFill(const std::string& orgStr, int32_t len, const std::string& fillStr) const {
    // An empty fill would add no units and the loop below would never end.
    if (fillStr.empty()) return orgStr;
    engine::safe::requireMadeCount(len, "secondFill");
    const int64_t fillUnits = static_cast<int64_t>(Utf16::toUtf16(fillStr).size());
    int64_t units = static_cast<int64_t>(Utf16::toUtf16(orgStr).size());
    std::string prefix;
    // The fill is added whole. For "5", length 4 and fill "ab" the units go 1, 3, 5 and the result
    // is "abab5".
    while (units < len) {
        prefix += fillStr;
        units += fillUnits;
    }
    return prefix + orgStr;
}

std::string TimeTransform::secondFill(int64_t orgStr, int32_t len, const std::string& fillStr) const {
    return secondFill(std::to_string(orgStr), len, fillStr);
}

std::string TimeTransform::transSeconds6(int32_t sec, bool showHour, bool showSecs) const {
    if (sec < 0) sec = 0;
    const int32_t h = sec / 3600, m = sec % 3600 / 60, s = sec % 60;
    std::string out;
    // 125 without showHour and with seconds gives "02:05", while 3725 shows its hour regardless:
    // "01:02:05". 90000 gives "25:00:00".
    if (h > 0 || showHour) out = pad2(h) + ":";
    out += pad2(m);
    if (showSecs) out += ":" + pad2(s);
    return out;
}

std::string TimeTransform::transSeconds9(int32_t sec) const {
    if (sec < 0) sec = 0;
    return pad2(sec / 3600) + L(44) + pad2(sec % 3600 / 60) + L(25) + pad2(sec % 60) + L(26);
}

std::string TimeTransform::transSeconds16(int32_t sec) const {
    return std::to_string(sec / 86400) + L(23) + transSeconds9(sec % 86400);
}

std::string TimeTransform::transSeconds11(int32_t sec) const {
    // Hours are counted in total first and then split by 24, while minutes wrap at 60: 90061 has
    // 25 hours and 1501 minutes, which become 1 day, 1 hour, 1 minute and 1 second.
    const auto h = static_cast<int64_t>(std::floor(sec / 3600.0));
    const auto m = static_cast<int64_t>(std::floor(sec / 60.0)) % 60;
    const auto s = static_cast<int64_t>(std::floor(std::fmod(static_cast<double>(sec), 60.0)));
    return std::to_string(h / 24) + "天" + std::to_string(h % 24) + "时" + std::to_string(m) + "分" +
           std::to_string(s) + "秒";
}

std::string TimeTransform::transSeconds1(int32_t HowManySecond, bool showSecond) const {
    return parts(HowManySecond, showSecond, 23, 24, 25);
}

std::string TimeTransform::transSeconds15(int32_t HowManySecond, bool showSecond) const {
    return parts(HowManySecond, showSecond, 23, 120809, 120808);
}

std::string TimeTransform::transSeconds3(int32_t HowManySecond, bool showSecond) const {
    // Zero takes the smallest unit on show: seconds with showSecond, otherwise minutes.
    if (HowManySecond == 0) return "0" + L(showSecond ? 26 : 25);
    std::string out;
    int32_t rest = HowManySecond;
    if (rest >= 3600) {
        out += std::to_string(rest / 3600) + L(44);
        rest %= 3600;
    }
    if (rest >= 60) {
        out += std::to_string(rest / 60) + L(45);
        rest %= 60;
    }
    if (rest >= 1 && showSecond) out += std::to_string(rest) + L(26);
    return out;
}

std::string TimeTransform::transSeconds12(int32_t HowManySecond) const {
    // A negative count gives the hour part alone, while 0 gives both parts as zeros.
    if (HowManySecond < 0) return "0" + L(24);
    // Seconds left after the whole minutes are dropped; hours and minutes stay.
    const int32_t whole = HowManySecond - HowManySecond % 60;
    // 3725 is cut to 3720, which gives 1 hour and 2 minutes.
    return std::to_string(whole / 3600) + L(24) + std::to_string(whole % 3600 / 60) + L(25);
}

std::string TimeTransform::transTimeLeft(int32_t HowManySecond) const {
    if (HowManySecond == 0) return "0";
    if (HowManySecond >= 86400) return std::to_string(HowManySecond / 86400) + L(23);
    if (HowManySecond >= 3600) return std::to_string(HowManySecond / 3600) + L(24);
    if (HowManySecond >= 60) return std::to_string(HowManySecond / 60) + L(25);
    // From 1 to 59 seconds, and for negative counts, this reads as zero minutes; only an exact 0
    // gives the bare "0" above.
    return "0" + L(25);
}

std::string TimeTransform::transSeconds2(int64_t HowManySecond) const {
    if (HowManySecond == 0) return "0";
    // 691199 is one second short of 8 days, so the day count below goes up to 7.
    if (HowManySecond > 691199) return L(30);
    if (HowManySecond >= 86400) return std::to_string(HowManySecond / 86400) + L(27);
    if (HowManySecond >= 3600) return std::to_string(HowManySecond / 3600) + L(28);
    return L(29);
}

std::string TimeTransform::transSeconds4(int64_t HowManySecond) const {
    if (HowManySecond == 0) return "0";
    // The clamp comes before the cast, because a large negative 64-bit count would not fit in 32
    // bits. Thus -5 gives "00:00:00", while 0 has already returned "0".
    if (HowManySecond < 86400) return transSeconds6(static_cast<int32_t>(std::max<int64_t>(HowManySecond, 0)), true, true);
    return std::to_string(HowManySecond / 86400) + L(27);
}

std::string TimeTransform::transSeconds14(int32_t sec) const {
    if (sec <= 0) return L(100747);
    if (sec < 60) return L(100748);
    if (sec < 3600) return std::to_string(sec / 60) + L(100749);
    if (sec < 86400) return std::to_string(sec / 3600) + L(100750);
    // Days are counted up to 29. From 30 days on the texts are fixed, with steps at 90, 180 and
    // 360 days.
    if (sec <= 2591999) return std::to_string(sec / 86400) + L(100751);
    if (sec < 7776000) return L(100752);
    if (sec < 15552000) return L(100753);
    if (sec <= 31103999) return L(100754);
    return L(100755);
}

std::string TimeTransform::getFormatNormalTime(const std::string& timeStamp) const {
    const auto t = LocalTime::parts(LocalTime::fromUnixSeconds(static_cast<double>(wholeTimestamp(timeStamp))));
    const auto now = LocalTime::parts(LocalTime::now());
    const std::string md = std::to_string(t.month) + "-" + std::to_string(t.day);
    const std::string hm = std::to_string(t.hour) + ":" + pad2(t.minute);
    // Month, day and hour are unpadded. Month 3, day 9 at 8:05:07 reads "3-9 8:05:07" later that
    // month, has the year in front once the year has passed, and on the day itself drops the
    // seconds and uses a wider gap.
    if (t.year < now.year) return std::to_string(t.year) + "-" + md + " " + hm + ":" + pad2(t.second);
    if (t.month < now.month || t.day < now.day) return md + " " + hm + ":" + pad2(t.second);
    return md + "    " + hm;
}

std::string TimeTransform::getFormatNormalTime2(const std::string& timeStamp) const {
    const auto t = LocalTime::parts(LocalTime::fromUnixSeconds(static_cast<double>(wholeTimestamp(timeStamp))));
    const auto now = LocalTime::parts(LocalTime::now());
    const std::string tail = pad2(t.month) + "/" + pad2(t.day) + " " + pad2(t.hour) + ":" + pad2(t.minute) + ":" +
                             pad2(t.second);
    return t.year < now.year ? std::to_string(t.year) + "/" + tail : tail;
}

std::string TimeTransform::transSeconds8(uint64_t sec, const std::string& str) const {
    return LocalTime::format(LocalTime::fromUnixSeconds(static_cast<double>(sec)), str);
}

std::string TimeTransform::transSeconds13(int64_t sec, const std::optional<std::string>& format) const {
    return LocalTime::format(LocalTime::fromUnixSeconds(static_cast<double>(sec)), format ? *format : L(31));
}

std::string TimeTransform::abortSeconds(int32_t sec) const {
    const std::string pattern = L(41);
    const std::string today = LocalTime::format(LocalTime::now(), pattern);
    // Reading the written date back drops whatever the pattern leaves out of the current time, so
    // the seconds are added to that cut value.
    const auto cut = LocalTime::parseExact(today, pattern);
    if (!cut) throw std::invalid_argument("abortSeconds: the date \"" + today + "\" does not read back with its pattern");
    const auto end = *cut + std::chrono::seconds(static_cast<int64_t>(sec));
    // The 23 and 59 are fixed text, so `sec` affects only what the pattern shows.
    return LocalTime::format(end, pattern) + " 23" + L(24) + "59" + L(25);
}

double TimeTransform::curTotalSeconds() const { return LocalTime::unixNow(); }

// The cast to an integer matters: std::to_string of a double would add six decimals.
std::string TimeTransform::GetUnix() const { return std::to_string(static_cast<int64_t>(std::nearbyint(curTotalSeconds()))); }

// The first test is negated so that NaN, which compares false with everything, is refused along
// with +inf. -inf equals its own floor, passes both tests and takes the branch for the current
// time.
int32_t TimeTransform::getCurHour(double tick) const {
    // Every tick at or below 0, -inf among them, reads now; NaN and +inf are no timestamp.
    if (!(tick < std::numeric_limits<double>::infinity()) || tick != std::floor(tick))
        throw std::invalid_argument("getCurHour: not a whole timestamp");
    const auto t = tick > 0 ? LocalTime::fromUnixSeconds(tick) : LocalTime::now();
    return LocalTime::parts(t).hour;
}

double TimeTransform::getTimeTicks(double timeVal) const {
    // Checked before the cast, as converting NaN or a too large double to an integer is undefined.
    // The bound also keeps ms * 10000 at about 3.2e18, within 64 bits.
    if (!std::isfinite(timeVal) || std::fabs(timeVal) > 3.2e14) throw std::out_of_range("timestamp outside the years 1 to 9999");
    // Adding half and truncating rounds halves away from zero: 1.5 gives 2 and -1.5 gives -2.
    const auto ms = static_cast<int64_t>(timeVal >= 0 ? timeVal + 0.5 : timeVal - 0.5);
    return static_cast<double>(LocalTime::ticksOf(LocalTime::fromUnixTicks(ms * 10000)));
}
