// LuaUtil's values, files and message replay: colour texts, random numbers, the property
// probe, the script file operations (held to the data folder), number texts to bytes and
// traced packet texts back to packets.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <cmath>
#include <random>
#include <stdexcept>

#include "core/ScriptPathGuard.h"
#include "core/Utf16.h"
#include "core/Utils.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "luabind/LuaState.h"
#include "net/MsgPacket.h"
#include "net/NetSettings.h"
#include "script/LuaManager.h"
#include "script/LuaUtil.h"

namespace {

// Gives 0 to 15 for a hex digit in either case and -1 for other characters. toByte also compares
// the result with its base, so one function serves bases 2, 8, 10 and 16.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A generator apart from engine::Random, used by randomTriangle, so reseed leaves the triangle
// draws alone. It is seeded from the clock once, on first use.
std::mt19937_64& ownGenerator() {
    static std::mt19937_64 gen(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return gen;
}

// A seed passed without bRefreshSeed is ignored. One below 1 is replaced by the time since
// startup, rounded to whole seconds. The state set here is engine::Random's own, so later draws
// elsewhere continue from it too.
void reseed(int32_t seed, bool bRefreshSeed) {
    if (!bRefreshSeed) return;
    if (seed < 1) seed = static_cast<int32_t>(std::nearbyint(engine::Time::realtimeSinceStartup()));
    engine::Random::initState(static_cast<uint32_t>(seed));
}

}  // namespace

// Reads the first six characters as three hex pairs: "FF8000" gives 255, 128 and 0, scaled to 1,
// about 0.502 and 0. Characters after the sixth are ignored. Null, a shorter text or a bad digit,
// a leading '#' included, gives white.
engine::Color LuaUtil::colorHx16toRGB(const std::optional<std::string>& strHxColor) {
    const engine::Color white{1, 1, 1, 1};
    if (!strHxColor || strHxColor->size() < 6) return white;
    float rgb[3];
    for (int i = 0; i < 3; ++i) {
        int hi = hexDigit((*strHxColor)[2 * i]), lo = hexDigit((*strHxColor)[2 * i + 1]);
        if (hi < 0 || lo < 0) return white;
        rgb[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {rgb[0], rgb[1], rgb[2], 1};
}

int32_t LuaUtil::randomIntRange(int32_t min, int32_t max, int32_t seed, bool bRefreshSeed) {
    reseed(seed, bRefreshSeed);
    return engine::Random::Range(min, max);
}

float LuaUtil::randomFloatRange(float min, float max, int32_t seed, bool bRefreshSeed) {
    reseed(seed, bRefreshSeed);
    return engine::Random::Range(min, max);
}

// Inverts the triangular distribution: lower / d is the share of the area left of mode, and u
// picks the side. With min 0, max 10 and mode 5, u = 0.125 gives sqrt(0.125 * 10 * 5) = 2.5, and u
// = 0.875 gives 10 - 2.5 = 7.5.
double LuaUtil::randomTriangle(float min, float max, float mode) {
    const double u = std::uniform_real_distribution<double>(0.0, 1.0)(ownGenerator());
    const double d = static_cast<float>(max - min);
    const double lower = static_cast<float>(mode - min);
    const double upper = static_cast<float>(max - mode);
    if (u <= lower / d) return min + std::sqrt(u * d * lower);
    return max - std::sqrt((1 - u) * d * upper);
}

double LuaUtil::randomTriangle(float min, float max) { return randomTriangle(min, max, (min + max) * 0.5f); }

// Looks in the Lua state's list of bound classes. A method of the same name does not count, and
// the answer is false while there is no state.
bool LuaUtil::containProperty(const std::string& className, const std::string& propertyName) {
    if (className.empty() || propertyName.empty()) return false;
    auto* host = LuaManager::getInstance();
    if (!host->lua) return false;
    auto tables = host->lua->bound().list(host->lua->L());
    auto it = tables.find(className);
    if (it == tables.end()) return false;
    for (const auto& m : it->second)
        if (m.kind == luabind::MemberKind::Property && m.name == propertyName) return true;
    return false;
}

// ---- Files ---------------------------------------------------------------------------

namespace {
using Access = ScriptPathGuard::Access;

/// The checked path, or a thrown refusal (the guard has logged it).
std::string guarded(const std::string& path, Access access, const char* what) {
    // createDirectory, deleteFile and readLocalFile come through here and throw on a refusal; the
    // saveFileToLocale forms ask the guard themselves and return quietly instead.
    auto ok = ScriptPathGuard::check(path, access, what);
    if (!ok) throw std::runtime_error(std::string(what) + ": path refused: " + path);
    return ok->string();
}
}  // namespace

void LuaUtil::createDirectory(const std::string& filepath) {
    Utils::createDirectory(guarded(filepath, Access::Write, "LuaUtil.createDirectory"));
}

void LuaUtil::saveFileToLocale(const std::string& path, const std::vector<uint8_t>* bytes) {
    if (!bytes) return;
    if (auto ok = ScriptPathGuard::check(path, Access::Write, "LuaUtil.saveFileToLocale"))
        Utils::saveFileToLocale(ok->string(), bytes);
}

void LuaUtil::saveFileToLocale(const std::string& path, const std::optional<std::string>& str, bool checkCreate) {
    if (!str) return;
    if (auto ok = ScriptPathGuard::check(path, Access::Write, "LuaUtil.saveFileToLocale"))
        Utils::saveFileToLocale(ok->string(), str, checkCreate);
}

void LuaUtil::saveFileToLocale(const std::string& path, const std::vector<std::string>* lines) {
    if (!lines) return;
    if (auto ok = ScriptPathGuard::check(path, Access::Write, "LuaUtil.saveFileToLocale"))
        Utils::saveFileToLocale(ok->string(), lines);
}

void LuaUtil::deleteFile(const std::string& path) {
    std::filesystem::path p = guarded(path, Access::Write, "LuaUtil.deleteFile");
    if (std::filesystem::exists(p)) std::filesystem::remove(p);
}

std::optional<std::string> LuaUtil::readLocalFile(const std::string& localFilePath) {
    std::filesystem::path p = guarded(localFilePath, Access::Read, "LuaUtil.readLocalFile");
    // A missing file is an ordinary answer, null; a refused path or a file that exists but cannot
    // be opened throws.
    if (!std::filesystem::exists(p)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("readLocalFile: cannot open " + localFilePath);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("readLocalFile: cannot read " + localFilePath);
    // Joins byte pairs into 16-bit units from index 2, past the byte order mark: 41 00 in little
    // order and 00 41 in big order both give 0x0041.
    auto utf16 = [&raw](bool little) {
        std::u16string units;
        for (size_t i = 2; i + 1 < raw.size(); i += 2) {
            auto a = static_cast<unsigned char>(raw[i]), b = static_cast<unsigned char>(raw[i + 1]);
            units.push_back(static_cast<char16_t>(little ? (b << 8 | a) : (a << 8 | b)));
        }
        // The pair loop stops before a last unpaired byte, so one replacement character stands in
        // for it.
        if (raw.size() % 2) units.push_back(Utf16::REPLACEMENT);
        return Utf16::toUtf8(units);
    };
    if (raw.size() >= 2 && raw[0] == '\xFF' && raw[1] == '\xFE') return utf16(true);
    if (raw.size() >= 2 && raw[0] == '\xFE' && raw[1] == '\xFF') return utf16(false);
    // The UTF-8 mark is dropped so that it does not reach the script as text. On a text shorter
    // than three bytes compare just reports a difference.
    if (raw.compare(0, 3, "\xEF\xBB\xBF") == 0) raw.erase(0, 3);
    return raw;
}

// ---- Number texts and traced packets -------------------------------------------------

namespace {

/// One piece as a byte in `base`; the failure's message otherwise.
std::optional<std::string> toByte(std::string_view piece, int32_t base, uint8_t& out) {
    // A null return means success, and `out` is written only then.
    if (base != 2 && base != 8 && base != 10 && base != 16) return "Invalid Base.";
    // "0x1F" becomes "1F"; a bare "0x" becomes empty and fails the next check.
    if (base == 16 && piece.size() >= 2 && piece[0] == '0' && (piece[1] == 'x' || piece[1] == 'X'))
        piece.remove_prefix(2);
    if (piece.empty()) return "Could not find any recognizable digits.";
    uint32_t v = 0;
    for (size_t i = 0; i < piece.size(); ++i) {
        int d = hexDigit(piece[i]);
        if (d < 0 || d >= base)
            return i == 0 ? "Could not find any recognizable digits."
                          : "Additional non-parsable characters are at the end of the string.";
        v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
        // Leaving at the first value above 255 keeps v from wrapping: it can reach at most 255 *
        // 16 + 15 = 4095. "1FF" in base 16 runs 1, 31, 511 and stops.
        if (v > 255) {
            // Report a bad character ahead of the overflow, as a whole-text parse would.
            for (size_t j = i + 1; j < piece.size(); ++j) {
                int dj = hexDigit(piece[j]);
                if (dj < 0 || dj >= base) return "Additional non-parsable characters are at the end of the string.";
            }
            return "Value was either too large or too small for an unsigned byte.";
        }
    }
    out = static_cast<uint8_t>(v);
    return std::nullopt;
}

// A dash splits pieces and is not a sign: "-5" yields the piece "5".
bool isSeparator(char c) { return c == '\r' || c == '\n' || c == '\t' || c == ' ' || c == '-' || c == ','; }

}  // namespace

// Null stays null, while an empty text or one of separators alone gives an empty list. The first
// bad piece throws and the bytes so far are lost; its position counts pieces from 1, so "10 zz" in
// base 16 fails at position 2.
std::optional<std::vector<uint8_t>> LuaUtil::toBytes(const std::optional<std::string>& text, int32_t numericBase) {
    if (!text) return std::nullopt;
    std::vector<uint8_t> bytes;
    const std::string& s = *text;
    size_t i = 0;
    int32_t position = 0;
    while (i < s.size()) {
        while (i < s.size() && isSeparator(s[i])) ++i;
        if (i >= s.size()) break;
        size_t start = i;
        while (i < s.size() && !isSeparator(s[i])) ++i;
        std::string_view piece(s.data() + start, i - start);
        ++position;
        uint8_t b = 0;
        if (auto failure = toByte(piece, numericBase, b))
            throw std::invalid_argument(*failure + " Token: '" + std::string(piece) + "' at position " +
                                        std::to_string(position) + ".");
        bytes.push_back(b);
    }
    return bytes;
}

std::shared_ptr<MsgPacket> LuaUtil::parseMsgString(int32_t msgId, const std::optional<std::string>& msgStr) {
    if (!msgStr || msgStr->empty() || msgStr->size() % 2 != 0) return nullptr;
    // Two characters make one byte. The clamp to 0 matters because a negative limit cast to size_t
    // would become huge and let long texts through.
    const size_t limit = 2 * static_cast<size_t>(std::max(NetSettings::get().maxPacketBytes, 0));
    if (msgStr->size() > limit) {
        engine::Debug::logError("parseMsgString: a text of " + std::to_string(msgStr->size()) +
                                " characters is longer than twice the packet size limit; refused");
        return nullptr;
    }
    // toBytes splits on separators, so the pairs are dashed first: "0A0B" becomes "0A-0B". That
    // takes at most three characters per byte, which is what is reserved.
    std::string dashed;
    dashed.reserve(msgStr->size() / 2 * 3);
    for (size_t i = 0; i < msgStr->size(); i += 2) {
        if (i) dashed += '-';
        dashed.append(*msgStr, i, 2);
    }
    // The result is present because the input is not null, but a pair that is not hex throws out
    // of this method.
    auto bytes = toBytes(dashed, 16);
    const size_t n = bytes->size();
    // The first 12 bytes are left out of the packet, so at least 13 are needed; this check also
    // keeps n - 12 from wrapping. Exactly 20 bytes give null as well when msgId is at most
    // 49999999.
    if ((msgId <= 49999999 && n == 20) || n <= 12) return nullptr;
    auto packet = std::make_shared<MsgPacket>();
    packet->data = ByteSlice::copyOf(bytes->data() + 12, n - 12);
    return packet;
}
