/*
 * Converts Unix timestamps to local date-times of the device's zone and back, and writes or reads
 * those by a date pattern. fromUnixTicks adds the zone offset in force at the instant, parts
 * splits the result into calendar fields, and format writes them. format and parseExact share one
 * path through the pattern: expand swaps a standard letter for its full pattern, then tokens walks
 * that from left to right and calls back for each specifier and literal. parseExact gathers fields
 * in locals, fills missing ones from now() and checks the ranges last.
 */
#include "core/LocalTime.h"

#include <cmath>
#include <ctime>
#include <functional>
#include <stdexcept>

#include "engine/Time.h"

namespace {

using namespace std::chrono;

// Must match the period of LocalTime::Ticks, because counts of that type are divided by it
// directly.
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Rounds towards minus infinity, where plain division rounds towards zero. Tick -1 belongs to
// second -1: -1 / 10000000 is 0 with a remainder, so 1 is taken off.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The width counts digits only, so the sign comes on top: -5 at width 2 gives "-05". Longer
// numbers are not cut.
std::string padded(int64_t v, int width) {
    std::string s = std::to_string(v < 0 ? -v : v);
    while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
    return v < 0 ? "-" + s : s;
}

// The pattern a standard letter stands for; custom patterns are returned as they are.
std::string_view expand(std::string_view p) {
    if (p.empty()) return "MM/dd/yyyy HH:mm:ss";
    // A single character is always taken as a standard letter, so "H" throws. A lone custom
    // specifier is written "%H", which has two characters and passes through here. The returned
    // view may point into the caller's text.
    if (p.size() != 1) return p;
    switch (p[0]) {
        case 'd': return "MM/dd/yyyy";
        case 'D': return "dddd, dd MMMM yyyy";
        case 'f': return "dddd, dd MMMM yyyy HH:mm";
        case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 'M':
        case 'm': return "MMMM dd";
        case 'O':
        case 'o': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'R':
        case 'r': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't': return "HH:mm";
        case 'T': return "HH:mm:ss";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'Y':
        case 'y': return "yyyy MMMM";
        default: throw std::invalid_argument(std::string("unknown date format: ") + p[0]);
    }
}

// A letter added here needs a case in the callbacks of both format and parseExact, whose default
// branches skip it silently.
bool isSpec(char c) {
    switch (c) {
        case 'y':
        case 'M':
        case 'd':
        case 'h':
        case 'H':
        case 'm':
        case 's':
        case 'f':
        case 'F':
        case 't':
        case 'z':
        case 'K':
        case 'g': return true;
        default: return false;
    }
}

// Splits a custom pattern into specifiers (letter, run length) and literal texts.
void tokens(std::string_view p, const std::function<void(char, int)>& spec,
            const std::function<void(const std::string&)>& literal) {
    // For example, "yyyy'-'MM" calls spec('y', 4), literal("-") and spec('M', 2).
    for (size_t i = 0; i < p.size();) {
        const char c = p[i];
        if (isSpec(c)) {
            size_t j = i;
            while (j < p.size() && p[j] == c) ++j;
            spec(c, static_cast<int>(j - i));
            i = j;
        } else if (c == '\'' || c == '"') {
            std::string lit;
            size_t j = i + 1;
            for (; j < p.size() && p[j] != c; ++j) {
                // Inside quotes a backslash takes the next character as it is, so an escaped quote
                // does not end the literal.
                if (p[j] == '\\' && j + 1 < p.size()) ++j;
                lit.push_back(p[j]);
            }
            if (j >= p.size()) throw std::invalid_argument("date format has an unclosed quote");
            literal(lit);
            i = j + 1;
        } else if (c == '\\') {
            if (i + 1 >= p.size()) throw std::invalid_argument("date format ends in an escape");
            literal(std::string(1, p[i + 1]));
            i += 2;
        } else if (c == '%') {
            // '%' covers exactly one following character: "%dd" gives two runs of length 1, not
            // one run of length 2.
            if (i + 1 >= p.size() || p[i + 1] == '%') throw std::invalid_argument("date format has a bad '%'");
            if (isSpec(p[i + 1]))
                spec(p[i + 1], 1);
            else
                literal(std::string(1, p[i + 1]));
            i += 2;
        } else {
            literal(std::string(1, c));
            ++i;
        }
    }
}

// The sign is taken before the split into hours and minutes, since an hour part of 0 could not
// carry it: -1800 gives "-00:30". An offset of 19800 gives "+5", "+05" or "+05:30" for n of 1, 2
// or 3 and more.
std::string offsetText(int64_t off, int n) {
    const char sign = off < 0 ? '-' : '+';
    const int64_t a = off < 0 ? -off : off;
    const int64_t h = a / 3600, m = a % 3600 / 60;
    if (n == 1) return sign + std::to_string(h);
    if (n == 2) return sign + padded(h, 2);
    return sign + padded(h, 2) + ":" + padded(m, 2);
}

}  // namespace

double LocalTime::unixNow() { return engine::Time::unixTime(); }

LocalTime::DateTime LocalTime::now() {
    const double s = unixNow();
    return fromUnixTicks(static_cast<int64_t>(std::floor(s * kTicksPerSecond)));
}

int64_t LocalTime::utcOffsetSeconds(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // A time the C library cannot convert counts as UTC. tm_gmtoff already includes daylight
    // saving and is positive east of UTC.
    if (!localtime_r(&t, &tm)) return 0;
    return tm.tm_gmtoff;
}

LocalTime::DateTime LocalTime::fromUnixTicks(int64_t ticks) {
    if (ticks < -EPOCH_TICKS || ticks > kMaxTicks - EPOCH_TICKS) throw std::out_of_range("timestamp outside the years 1 to 9999");
    // The offset is looked up for the second that contains the tick, also before 1970, hence
    // floorDiv.
    const int64_t off = utcOffsetSeconds(floorDiv(ticks, kTicksPerSecond)) * kTicksPerSecond;
    const int64_t local = ticks + off;
    // Checked again because the offset can push an instant near either end of the range past it.
    if (local < -EPOCH_TICKS || local > kMaxTicks - EPOCH_TICKS) throw std::out_of_range("timestamp outside the years 1 to 9999");
    return DateTime(Ticks(local));
}

LocalTime::DateTime LocalTime::fromUnixSeconds(double seconds) {
    const double ticks = seconds * kTicksPerSecond;
    // Written as a negated "less than" so that NaN is refused too. The bound lies just under the
    // int64_t limit, as casting a larger double would be undefined.
    if (!(std::fabs(ticks) < 9.2e18)) throw std::out_of_range("timestamp outside the years 1 to 9999");
    return fromUnixTicks(static_cast<int64_t>(std::floor(ticks)));
}

int64_t LocalTime::toUnixTicks(DateTime local) {
    const int64_t ticks = local.time_since_epoch().count();
    // The offset depends on the instant, which is not known yet, so the local reading is first
    // taken as if it were UTC and the offset is then looked up again at the corrected instant. If
    // the zone goes from 3600 to 7200 at second T, local T+3000 first finds 7200, then 3600 at
    // T-4200. The result T-600 reads back as T+3000.
    const int64_t guess = floorDiv(ticks, kTicksPerSecond);
    int64_t off = utcOffsetSeconds(guess);
    const int64_t off2 = utcOffsetSeconds(guess - off);
    if (off2 != off) off = off2;
    return ticks - off * kTicksPerSecond;
}

LocalTime::Parts LocalTime::parts(DateTime t) {
    // Rounding down to the day keeps the rest non-negative before 1970: tick -1 gives 1969-12-31
    // with 863999999999 ticks left, which is 23:59:59 and fraction 9999999.
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const Ticks inDay = t - day;
    const int64_t secs = inDay.count() / kTicksPerSecond;
    Parts p{};
    p.year = static_cast<int>(ymd.year());
    p.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    p.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    p.hour = static_cast<int>(secs / 3600);
    p.minute = static_cast<int>(secs % 3600 / 60);
    p.second = static_cast<int>(secs % 60);
    p.fraction = inDay.count() % kTicksPerSecond;
    p.dayOfWeek = static_cast<int>(weekday{day}.c_encoding());
    return p;
}

std::string LocalTime::format(DateTime t, std::string_view pattern) {
    const bool toUtc = pattern == "U";
    // Only "U" moves the value to UTC; from here on t holds UTC ticks although its type says
    // local.
    if (toUtc) t = DateTime(Ticks(toUnixTicks(t)));
    const Parts p = parts(t);
    std::string out;
    tokens(
        expand(pattern),
        [&](char c, int n) {
            switch (c) {
                case 'y':
                    // Year 2005 gives "5" for y, "05" for yy and "2005" for yyy or longer.
                    out += n == 1 ? std::to_string(p.year % 100) : n == 2 ? padded(p.year % 100, 2) : padded(p.year, n);
                    break;
                case 'M':
                    out += n <= 2 ? padded(p.month, n) : n == 3 ? std::string(kMonths[p.month - 1], 3) : kMonths[p.month - 1];
                    break;
                case 'd':
                    out += n <= 2 ? padded(p.day, n) : n == 3 ? std::string(kDays[p.dayOfWeek], 3) : kDays[p.dayOfWeek];
                    break;
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                case 'h': out += padded(p.hour % 12 == 0 ? 12 : p.hour % 12, n == 1 ? 1 : 2); break;
                case 'H': out += padded(p.hour, n == 1 ? 1 : 2); break;
                case 'm': out += padded(p.minute, n == 1 ? 1 : 2); break;
                case 's': out += padded(p.second, n == 1 ? 1 : 2); break;
                case 'f':
                case 'F': {
                    if (n > 7) throw std::invalid_argument("date format has more than seven fraction digits");
                    // Padding to seven digits first keeps leading zeros, and the cut truncates
                    // without rounding: fraction 50000 becomes "0050000", so fff writes "005".
                    std::string digits = padded(p.fraction, 7).substr(0, static_cast<size_t>(n));
                    if (c == 'F') {
                        while (!digits.empty() && digits.back() == '0') digits.pop_back();
                        // When no digit remains, a point written just before goes as well:
                        // "ss.FFF" at 7 whole seconds writes "07".
                        if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                    }
                    out += digits;
                    break;
                }
                case 't': out += n == 1 ? (p.hour < 12 ? "A" : "P") : (p.hour < 12 ? "AM" : "PM"); break;
                case 'z':
                    // Going back to the instant first gives the offset valid on the date being
                    // written, not today's.
                    out += offsetText(utcOffsetSeconds(floorDiv(toUnixTicks(t), kTicksPerSecond)), n);
                    break;
                case 'K':
                    if (!toUtc) out += offsetText(utcOffsetSeconds(floorDiv(toUnixTicks(t), kTicksPerSecond)), 3);
                    break;
                case 'g': out += "A.D."; break;
                default: break;
            }
        },
        [&](const std::string& lit) { out += lit; });
    return out;
}

std::optional<LocalTime::DateTime> LocalTime::parseExact(std::string_view text, std::string_view pattern) {
    // pos only advances over matched characters, so it never passes the end of the text and the
    // substr call in word cannot throw.
    size_t pos = 0;
    bool ok = true;
    bool anyDate = false;
    int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    int pm = -1;
    int hour12 = -1;
    // Reads greedily up to maxDigits. With too few digits it clears ok and leaves pos where it
    // was.
    auto number = [&](size_t minDigits, size_t maxDigits, int64_t& v) {
        size_t n = 0;
        v = 0;
        while (n < maxDigits && pos + n < text.size() && text[pos + n] >= '0' && text[pos + n] <= '9')
            v = v * 10 + (text[pos + n++] - '0');
        if (n < minDigits) return ok = false;
        pos += n;
        return true;
    };
    auto word = [&](std::string_view w) {
        if (text.substr(pos, w.size()) != w) return false;
        pos += w.size();
        return true;
    };
    // The first match is enough, since no name, full or cut to three letters, is the start of
    // another in its table. Case matters.
    auto name = [&](const char* const* names, int count, bool abbreviated, int& index) {
        for (int i = 0; i < count; ++i) {
            std::string_view nm = names[i];
            if (abbreviated) nm = nm.substr(0, 3);
            if (word(nm)) {
                index = i;
                return true;
            }
        }
        return ok = false;
    };
    try {
        tokens(
            expand(pattern),
            [&](char c, int n) {
                // tokens cannot be stopped early, so after a mismatch the remaining specifiers are
                // passed over here.
                if (!ok) return;
                int64_t v = 0;
                int idx = 0;
                const size_t two = n == 1 ? 1 : 2;
                switch (c) {
                    case 'y':
                        anyDate = true;
                        if (n <= 2) {
                            // Two-digit years split at 29: "29" is 2029 and "30" is 1930.
                            if (number(two, 2, v)) year = static_cast<int>(v <= 29 ? 2000 + v : 1900 + v);
                        } else if (number(static_cast<size_t>(n), static_cast<size_t>(std::max(n, 4)), v)) {
                            year = static_cast<int>(v);
                        }
                        break;
                    case 'M':
                        anyDate = true;
                        if (n <= 2) {
                            if (number(two, 2, v)) month = static_cast<int>(v);
                        } else if (name(kMonths, 12, n == 3, idx)) {
                            month = idx + 1;
                        }
                        break;
                    case 'd':
                        anyDate = true;
                        if (n <= 2) {
                            if (number(two, 2, v)) day = static_cast<int>(v);
                        } else {
                            // The weekday name must be present, but its index is not compared with
                            // the date.
                            name(kDays, 7, n == 3, idx);
                        }
                        break;
                    case 'h':
                        if (number(two, 2, v)) hour12 = static_cast<int>(v);
                        break;
                    case 'H':
                        if (number(two, 2, v)) hour = static_cast<int>(v);
                        break;
                    case 'm':
                        if (number(two, 2, v)) minute = static_cast<int>(v);
                        break;
                    case 's':
                        if (number(two, 2, v)) second = static_cast<int>(v);
                        break;
                    case 'f':
                    case 'F':
                        if (n > 7) throw std::invalid_argument("date format has more than seven fraction digits");
                    {
                        const size_t start = pos;
                        if (number(c == 'f' ? static_cast<size_t>(n) : 0, static_cast<size_t>(n), v)) {
                            // Scales by the digits actually read: "125" becomes 1250000 ticks.
                            for (size_t d = pos - start; d < 7; ++d) v *= 10;
                            fraction = v;
                        }
                        break;
                    }
                    case 't':
                        if (word(n == 1 ? "A" : "AM"))
                            pm = 0;
                        else if (word(n == 1 ? "P" : "PM"))
                            pm = 1;
                        else
                            ok = false;
                        break;
                    case 'z':
                    case 'K':
                        // The offset is matched and consumed without shifting the result. K also
                        // accepts a text with no offset, while z requires one.
                        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
                            ++pos;
                            if (number(1, 2, v) && (n >= 3 || c == 'K') && word(":")) number(2, 2, v);
                        } else if (c == 'z') {
                            ok = false;
                        }
                        break;
                    case 'g': ok = word("A.D."); break;
                    default: break;
                }
            },
            [&](const std::string& lit) {
                if (ok && !word(lit)) ok = false;
            });
    } catch (const std::invalid_argument&) {
        // A malformed pattern gives no result here, whereas format lets the exception out.
        return std::nullopt;
    }
    if (!ok || pos != text.size()) return std::nullopt;
    const Parts today = parts(now());
    // So "HH:mm" falls on today, "MM/dd" in the current year, and "yyyy" on January 1 of the year
    // read.
    if (!anyDate) {
        year = today.year, month = today.month, day = today.day;
    } else {
        if (year < 0) year = today.year;
        if (month < 0) month = 1;
        if (day < 0) day = 1;
    }
    // A 12-hour value wins over H. The remainder turns 12 into 0 before the afternoon is added:
    // "12 AM" is 0, "12 PM" is 12 and "3 PM" is 15.
    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12) return std::nullopt;
        hour = hour12 % 12 + (pm == 1 ? 12 : 0);
    } else if (pm == 1 && hour < 12) {
        hour += 12;
    }
    const year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                             std::chrono::day(static_cast<unsigned>(day))};
    // ok() refuses days such as February 30 and a month or day of 0. The time fields need upper
    // bounds only, because they are read from digits without a sign.
    if (year < 1 || year > 9999 || !ymd.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return DateTime(local_days(ymd)) + hours(hour) + minutes(minute) + seconds(second) + Ticks(fraction);
}
