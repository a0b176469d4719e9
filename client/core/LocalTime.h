#pragma once
// The client's one clock and zone utility for calendar texts: the calendar time of the
// engine's clock, local date-times of timestamps in the device's zone (each with the zone
// offset of its own date), and date patterns as the platform writes them (invariant
// culture: English month and day names, ":" and "/" as separators).
//
// Patterns: one standard letter (d D f F g G M m O o R r s t T u U Y y) or custom
// specifiers: y yy yyy+ (year), M MM MMM MMMM, d dd ddd dddd, h hh H HH, m mm, s ss, f..fffffff,
// F..FFFFFFF, t tt, z zz zzz, K, g; ':' and '/'; 'quoted' and "quoted" literals, \x and %x.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class LocalTime {
public:
    /// 100-ns ticks, the platform's date-time resolution.
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    /// A local wall-clock date-time.
    using DateTime = std::chrono::local_time<Ticks>;

    /// Ticks from 0001-01-01 00:00 to 1970-01-01 00:00.
    static constexpr int64_t EPOCH_TICKS = 621355968000000000;

    /// Calendar time of the engine's clock: seconds since the Unix epoch (UTC).
    static double unixNow();
    /// The local date-time now.
    static DateTime now();
    /// The zone's offset from UTC, in seconds, at the instant `unixSeconds`.
    static int64_t utcOffsetSeconds(int64_t unixSeconds);
    /// The local date-time of a timestamp (100-ns ticks since the epoch). Throws
    /// std::out_of_range outside the years 1 to 9999.
    static DateTime fromUnixTicks(int64_t ticks);
    /// The same for seconds.
    static DateTime fromUnixSeconds(double seconds);
    /// The timestamp (ticks since the epoch, UTC) of a local date-time.
    static int64_t toUnixTicks(DateTime local);
    /// Ticks since 0001-01-01 00:00.
    static int64_t ticksOf(DateTime t) { return t.time_since_epoch().count() + EPOCH_TICKS; }
    static DateTime fromTicks(int64_t ticks) { return DateTime(Ticks(ticks - EPOCH_TICKS)); }

    /// Calendar parts of a date-time.
    struct Parts {
        int year, month, day, hour, minute, second;
        int64_t fraction;  // ticks within the second
        int dayOfWeek;     // 0 Sunday .. 6 Saturday
    };
    static Parts parts(DateTime t);

    /// The date-time written with `pattern`. Throws std::invalid_argument for a malformed
    /// pattern (an unknown standard letter, an open quote, a trailing escape, more than seven f).
    static std::string format(DateTime t, std::string_view pattern);
    /// The text read back with `pattern` (numbers, names, literals, exactly); none when it
    /// does not match. Parts the pattern lacks: the current date when it names no date part,
    /// else the current year and the first month and day; time parts 0.
    static std::optional<DateTime> parseExact(std::string_view text, std::string_view pattern);
};
