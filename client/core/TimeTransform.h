#pragma once
// Texts of durations, countdowns, how long ago and dates for the interface. Unit words and
// date patterns are language texts (LanUtil::getValue); a missing one shows as its id.
// Calendar time comes from the engine's clock; a timestamp's local date-time takes the zone
// offset of its own date.
#include <cstdint>
#include <optional>
#include <string>

class TimeTransform {
public:
    static TimeTransform* getInstance();

    /// `fillStr` put in front of `orgStr` while it is shorter than `len` characters (UTF-16
    /// units); a longer fill may overshoot; an empty fill changes nothing. Throws
    /// std::invalid_argument for a length past engine::safe::kMaxMadeCount.
    std::string secondFill(const std::string& orgStr, int32_t len, const std::string& fillStr) const;
    std::string secondFill(int64_t orgStr, int32_t len, const std::string& fillStr) const;

    /// [h:]mm[:ss], negative counts as 0, hours not wrapped.
    std::string transSeconds6(int32_t sec, bool showHour, bool showSecs) const;
    /// hh[44]mm[25]ss[26], negative counts as 0.
    std::string transSeconds9(int32_t sec) const;
    /// Days and [23], then transSeconds9 of the rest of the day.
    std::string transSeconds16(int32_t sec) const;
    /// d天h时m分s秒, unpadded, negative counts not clamped.
    std::string transSeconds11(int32_t sec) const;
    /// The non-zero parts with [23] [24] [25] (and [26] when showSecond); "0" for 0.
    std::string transSeconds1(int32_t HowManySecond, bool showSecond) const;
    /// As transSeconds1 with [120809] after hours and [120808] after minutes.
    std::string transSeconds15(int32_t HowManySecond, bool showSecond) const;
    /// Hours [44], minutes [45], seconds [26] (when showSecond), without days.
    std::string transSeconds3(int32_t HowManySecond, bool showSecond) const;
    /// Hours [24] and minutes [25]; seconds under a minute are dropped.
    std::string transSeconds12(int32_t HowManySecond) const;
    /// The largest unit only.
    std::string transTimeLeft(int32_t HowManySecond) const;
    /// "0", [30] at 8 days or more, days [27], hours [28], or [29] under an hour.
    std::string transSeconds2(int64_t HowManySecond) const;
    /// "0", transSeconds6(count, true, true) under a day, else days [27].
    std::string transSeconds4(int64_t HowManySecond) const;
    /// How long ago: [100747] to [100755].
    std::string transSeconds14(int32_t sec) const;

    /// Message date of a timestamp given as decimal text, relative to today. Throws
    /// std::invalid_argument for a text that is not a whole decimal number.
    std::string getFormatNormalTime(const std::string& timeStamp) const;
    /// The padded form with "/" separators.
    std::string getFormatNormalTime2(const std::string& timeStamp) const;
    /// The timestamp's local date-time written with the date pattern `str`.
    std::string transSeconds8(uint64_t sec, const std::string& str) const;
    /// The same with `format`, or the pattern [31] when none.
    std::string transSeconds13(int64_t sec, const std::optional<std::string>& format) const;
    /// Expiry date: today cut to the pattern [41], plus `sec` seconds, written with [41],
    /// then " 23"[24]"59"[25]. Throws std::invalid_argument when [41] cannot be read back.
    std::string abortSeconds(int32_t sec) const;

    /// Seconds, with fraction, since the Unix epoch (UTC).
    double curTotalSeconds() const;
    /// curTotalSeconds rounded to a whole number (halves to even), in decimal.
    std::string GetUnix() const;
    /// The local hour (0 to 23) of the timestamp `tick` (whole seconds); the current local
    /// hour for 0 or less. Throws std::invalid_argument for a fractional or non-finite tick.
    int32_t getCurHour(double tick) const;
    /// The ticks (100 ns since 0001-01-01) of the local date-time of the timestamp `timeVal`
    /// milliseconds (rounded to whole milliseconds).
    double getTimeTicks(double timeVal) const;
};
