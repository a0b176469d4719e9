/*
 * Joins, fills and examines texts, and looks up language texts by id. Joiners and formatters work
 * in the calling thread's reused builders: takeBuilder empties one, the text is built in it, and a
 * copy is returned. A formatter makes its placeholder keys with StringProfile on builder 1 while
 * its own builder holds the partial text, so the two must not share an index. Forms taking a
 * language id go through getValue first, which keeps the table once found. Several character tests
 * convert to UTF-16 and run PCRE2 patterns compiled once.
 */
#include "script/LanUtil.h"

// Must precede pcre2.h: it maps the unsuffixed PCRE2 names to the 16-bit library, whose code units
// match char16_t in size.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <cxxabi.h>
#include <execinfo.h>
#include <pcre2.h>

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "core/LogManager.h"
#include "core/OutLog.h"
#include "core/StackFrames.h"
#include "core/Utf16.h"
#include "engine/BoundedJson.h"
#include "engine/Resources.h"
#include "engine/Singletons.h"
#include "script/ConfigManager.h"
#include "script/LangConfigData.h"
#include "script/LuaManager.h"
#include "ui/filters/FilterText.h"

namespace {

struct Builders {
    Builders() {
        for (auto& b : abc) b.reserve(LanUtil::BUFF_SIZE);
    }
    std::array<std::string, 8> abc;
};

// Each thread's set is made on its first call and dies with the thread, so no lock is needed, but
// a builder reference must not be handed to another thread.
Builders& threadBuilders() {
    thread_local Builders builders;
    return builders;
}

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    // An empty search text is found at every position, so with an empty replacement the loop below
    // would never end.
    if (from.empty()) return;
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        // Continues after the inserted text, so a replacement that contains the searched text is
        // not replaced again: "a" to "aa" turns "aba" into "aabaa".
        pos += to.size();
    }
}

}  // namespace

// Indexes 1 to 8 map to slots 0 to 7; any other index makes at() throw, since 0 becomes a huge
// size_t.
std::string& LanUtil::builder(int index) { return threadBuilders().abc.at(static_cast<size_t>(index - 1)); }

std::string& LanUtil::takeBuilder(int index) {
    std::string& b = builder(index);
    b.clear();
    // clear() keeps the capacity, so without this step one long text would hold its memory for the
    // life of the thread. A capacity of 2047 is still kept, 2048 is cut.
    if (b.capacity() >= BUFF_SIZE_LIMIT) {
        b.shrink_to_fit();
        b.reserve(BUFF_SIZE);
    }
    return b;
}

// No part may view builder 1 itself, because takeBuilder empties it before the parts are read. The
// returned copy stays valid when the next join reuses the builder.
std::string LanUtil::StringProfile(std::initializer_list<StrPart> parts) {
    std::string& b = takeBuilder(1);
    for (const auto& p : parts)
        if (!p.isNull() && !p.empty()) b.append(p.view());
    return std::string(b);
}

std::string LanUtil::StringProfile(const std::vector<std::string>& arr) {
    std::string& b = takeBuilder(1);
    for (const auto& p : arr) b.append(p);
    return std::string(b);
}

std::string LanUtil::StringProfile(const std::vector<std::optional<std::string>>& arr) {
    std::string& b = takeBuilder(1);
    for (const auto& p : arr)
        if (p) b.append(*p);
    return std::string(b);
}

// Builder 2 lets such a join run while builder 1 is in use, and the reverse.
std::string LanUtil::StringProfile2(std::initializer_list<StrPart> parts) {
    std::string& b = takeBuilder(2);
    for (const auto& p : parts)
        if (!p.isNull() && !p.empty()) b.append(p.view());
    return std::string(b);
}

std::string LanUtil::StringProfile2(const std::vector<std::string>& arr) {
    std::string& b = takeBuilder(2);
    for (const auto& p : arr) b.append(p);
    return std::string(b);
}

std::string LanUtil::StringProfile3(std::initializer_list<TextValue> parts) {
    std::string& b = takeBuilder(3);
    for (const auto& p : parts)
        if (!p.isNull()) b.append(p.text());
    return std::string(b);
}

std::string LanUtil::StringProfile3(const std::vector<TextValue>& arr) {
    std::string& b = takeBuilder(3);
    for (const auto& p : arr)
        if (!p.isNull()) b.append(p.text());
    return std::string(b);
}

std::string LanUtil::formateStr(const std::vector<std::optional<std::string>>& arr) {
    // Without a template there is nothing to fill, so a null element 0 gives the empty text even
    // if values follow.
    if (arr.empty() || !arr[0]) return std::string();
    std::string& b = takeBuilder(4);
    b.append(*arr[0]);
    for (size_t i = 1; i < arr.size(); ++i) {
        // The index still advances, so later values keep their own numbers and {i} stays in the
        // text.
        if (!arr[i]) continue;
        // The key is joined in abc1 while abc4 holds the partial text.
        std::string key = StringProfile("{", std::to_string(i), "}");
        // Works on the text that earlier values left, so an inserted placeholder is filled too:
        // template "{1}" with values "{2}" and "x" gives "x".
        replaceAll(b, key, *arr[i]);
    }
    return std::string(b);
}

std::string LanUtil::formateStr(const std::vector<std::string>& arr) {
    std::vector<std::optional<std::string>> opt(arr.begin(), arr.end());
    return formateStr(opt);
}

// ---------------------------------------------------------------------------------------
// Character classes and regular expressions. Counts and classes are taken per UTF-16 code
// unit (the unit texts are measured in): the category patterns run in 16-bit non-UTF mode,
// where each code unit is one character and a surrogate half is of category Cs.

namespace {

// These bounds end a pattern that backtracks heavily: pcre2_match then returns a negative code
// instead of running on. The heap bound is in KiB, so 16384 is 16 MiB.
constexpr uint32_t MATCH_LIMIT = 1000000;
constexpr uint32_t DEPTH_LIMIT = 10000;
constexpr uint32_t HEAP_LIMIT_KIB = 16384;

PCRE2_SPTR units(std::u16string_view s) { return reinterpret_cast<PCRE2_SPTR>(s.data()); }

struct CodeDeleter {
    void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* m) const { pcre2_match_data_free(m); }
};
struct MatchContextDeleter {
    void operator()(pcre2_match_context* m) const { pcre2_match_context_free(m); }
};
using Code = std::unique_ptr<pcre2_code, CodeDeleter>;
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

// Gives null for a pattern that does not compile; the error code and offset are dropped, so
// callers must test the pointer.
Code compile(std::u16string_view pattern, uint32_t options) {
    int err = 0;
    PCRE2_SIZE errOffset = 0;
    return Code(pcre2_compile(units(pattern), pattern.size(), options, &err, &errOffset, nullptr));
}

// Compiled once per process and never changed, so every thread may match with them.
struct Patterns {
    Patterns()
        : notNumber(compile(u"[^\\p{N}]", PCRE2_UCP)),
          digit(compile(u"\\p{Nd}", PCRE2_UCP)),
          casedLetter(compile(u"[\\p{Lu}\\p{Ll}]", PCRE2_UCP)),
          context(pcre2_match_context_create(nullptr)) {
        // Throwing here leaves the static in patterns() uninitialised, so the next call tries the
        // setup again.
        if (!notNumber || !digit || !casedLetter || !context) throw std::runtime_error("LanUtil: pattern setup failed");
        pcre2_set_match_limit(context.get(), MATCH_LIMIT);
        pcre2_set_depth_limit(context.get(), DEPTH_LIMIT);
        pcre2_set_heap_limit(context.get(), HEAP_LIMIT_KIB);
    }
    Code notNumber;
    Code digit;
    Code casedLetter;
    std::unique_ptr<pcre2_match_context, MatchContextDeleter> context;
};

// Initialisation of a local static runs once even when several threads arrive together.
const Patterns& patterns() {
    static const Patterns p;
    return p;
}

/// Match at or after `offset`: 1 with the match's end in `end`, 0 for none, negative on failure.
int matchFrom(const pcre2_code* code, std::u16string_view s, size_t offset, pcre2_match_data* md, size_t& end) {
    const int rc = pcre2_match(code, units(s), s.size(), offset, 0, md, patterns().context.get());
    // Tested before the general check because PCRE2_ERROR_NOMATCH is itself negative and would
    // otherwise read as a failure.
    if (rc == PCRE2_ERROR_NOMATCH) return 0;
    if (rc < 0) return rc;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
    // An empty match reports one unit past its start, so a loop that continues from end still
    // moves forward.
    end = ov[1] > ov[0] ? ov[1] : ov[0] + 1;
    return 1;
}

// Searches again from the end of each match. The patterns passed in match one unit at a time, so
// the result counts units: digits in "a1b22" give 3. A failed match ends the loop with the count
// so far.
int countMatches(const pcre2_code* code, const std::optional<std::string>& str) {
    if (!str || str->empty()) return 0;
    const std::u16string s = Utf16::toUtf16(*str);
    MatchData md(pcre2_match_data_create_from_pattern(code, nullptr));
    if (!md) return 0;
    int count = 0;
    size_t off = 0, end = 0;
    while (off < s.size() && matchFrom(code, s, off, md.get(), end) == 1) {
        ++count;
        off = end;
    }
    return count;
}

// Each listed character fits one UTF-16 unit, so units can be tested singly and a surrogate half
// is never white space.
bool isWhiteSpaceUnit(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

struct ClipboardState {
    std::string text;
};

}  // namespace

// A null separator joins the elements directly. With "," the values 1, 2 and 3 give "1,2,3", with
// no separator at either end.
std::string LanUtil::stringAppend(const std::optional<std::string>& sep, const std::vector<TextValue>& textArr) {
    if (textArr.empty()) throw std::invalid_argument("LanUtil.stringAppend: empty array");
    std::string out;
    for (size_t i = 0; i < textArr.size(); ++i) {
        if (textArr[i].isNull()) throw std::invalid_argument("LanUtil.stringAppend: null element");
        if (i > 0 && sep) out.append(*sep);
        out.append(textArr[i].text());
    }
    return out;
}

int LanUtil::getStrLen(const std::optional<std::string>& str) {
    if (!str || str->empty()) return 0;
    int len = 0;
    // "aé中" gives 1 + 1 + 2 = 4, as é is 233. A character outside the basic plane is two surrogate
    // units, both above 255, and adds 4.
    for (char16_t c : Utf16::toUtf16(*str)) len += c >= 255 ? 2 : 1;
    return len;
}

int LanUtil::getStrLen1(const std::optional<std::string>& str) { return getStrLen(str); }

bool LanUtil::isNumber(const std::optional<std::string>& str) {
    if (!str) throw std::invalid_argument("LanUtil.isNumber: null text");
    if (str->empty()) return true;
    const std::u16string s = Utf16::toUtf16(*str);
    // Looks for one unit that is not a number, so signs and separators fail: "12" is true, "-1"
    // and "1.5" are false.
    const pcre2_code* code = patterns().notNumber.get();
    MatchData md(pcre2_match_data_create_from_pattern(code, nullptr));
    if (!md) throw std::runtime_error("LanUtil.isNumber: out of memory");
    size_t end = 0;
    // Only a clean "no match" counts as a number; a negative failure code gives false as well.
    return matchFrom(code, s, 0, md.get(), end) == 0;
}

// Narrower than isNumber: "½" is category No, so it passes there but is not counted here.
int LanUtil::checkStrNumberCount(const std::optional<std::string>& str) {
    return countMatches(patterns().digit.get(), str);
}

// Letters outside the basic plane are seen as two surrogate halves and are not counted, nor are
// letters without case, such as 中.
int LanUtil::checkStrEngAlphabetCount(const std::optional<std::string>& str) {
    return countMatches(patterns().casedLetter.get(), str);
}

bool LanUtil::isMatchRegex(const std::optional<std::string>& pattern, const std::optional<std::string>& matchStr) {
    // Unlike the category patterns, the pattern below runs in UTF mode, where a surrogate pair is
    // one character. It is compiled anew on each call, so a caller in a loop pays for that each
    // time.
    if (!pattern || pattern->empty() || !matchStr || matchStr->empty()) return false;
    // \uhhhh and \xhh escapes as the scripts' patterns write them; \d, \w, \s over Unicode.
    Code code = compile(Utf16::toUtf16(*pattern), PCRE2_UTF | PCRE2_UCP | PCRE2_ALT_BSUX);
    if (!code) return false;
    MatchData md(pcre2_match_data_create_from_pattern(code.get(), nullptr));
    if (!md) return false;
    const std::u16string s = Utf16::toUtf16(*matchStr);
    size_t end = 0;
    // The search is unanchored: "b" matches "abc", and a pattern needs ^ and $ to cover the whole
    // text.
    return matchFrom(code.get(), s, 0, md.get(), end) == 1;
}

bool LanUtil::IsNullOrEmpty(const std::optional<std::string>& str) { return !str || str->empty(); }

bool LanUtil::IsNullOrWhiteSpace(const std::optional<std::string>& str) {
    if (!str || str->empty()) return true;
    for (char16_t c : Utf16::toUtf16(*str))
        if (!isWhiteSpaceUnit(c)) return false;
    return true;
}

// An empty suffix gives false here, although ends_with alone would call it a match. The comparison
// is by byte and case-sensitive.
bool LanUtil::EndsWith(const std::optional<std::string>& str, const std::optional<std::string>& matchStr) {
    if (!str || str->empty() || !matchStr || matchStr->empty()) return false;
    return std::string_view(*str).ends_with(*matchStr);
}

std::string LanUtil::replaceStr(const std::string& content, const std::optional<std::string>& sourceStr,
                                const std::optional<std::string>& targetStr) {
    if (!sourceStr || sourceStr->empty()) throw std::invalid_argument("LanUtil.replaceStr: null or empty sourceStr");
    std::string out = content;
    replaceAll(out, *sourceStr, targetStr ? std::string_view(*targetStr) : std::string_view());
    return out;
}

std::string LanUtil::toHexString(std::string_view bytes) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        // Where char is signed, a byte such as 0xC3 would be negative and index outside HEX; as
        // unsigned it gives 12 and 3, so "C3".
        const auto b = static_cast<unsigned char>(ch);
        out.push_back(HEX[b >> 4]);
        out.push_back(HEX[b & 0x0F]);
    }
    return out;
}

std::string LanUtil::toHexString(const std::vector<uint8_t>& bytes) {
    return toHexString(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void LanUtil::copyToClipboard(const std::string& str) { engine::Singletons::get<ClipboardState>().text = str; }

const std::string& LanUtil::clipboard() { return engine::Singletons::get<ClipboardState>().text; }

bool LanUtil::isIncludeInvalidWord(const std::optional<std::string>& str) {
    return FilterText::GetInstance()->IsInvalid(str, false, 0);
}

// List 1 is consulted only when list 0 finds nothing.
bool LanUtil::isIncludeInvalidName(const std::optional<std::string>& str) {
    FilterText* filter = FilterText::GetInstance();
    return filter->IsInvalid(str, false, 0) || filter->IsInvalid(str, false, 1);
}

// ---------------------------------------------------------------------------------------
// Stack trace. The frames come from glibc's backtrace; symbol names resolve only for
// exported symbols, and source files and line numbers are not known, so those pieces stay
// empty.

namespace {

// Upper bound on the captured frames; a deeper stack is cut off.
constexpr int MAX_FRAMES = 64;

/// Splits a demangled "ret Ns::Type::fn(args) const" into "Ns::Type" and "fn".
void splitFunctionName(const std::string& demangled, std::string& fullname, std::string& function) {
    // The first pass finds the last "(" outside all brackets, where the parameters start. In "void
    // A::operator()(int)" that is the second "(", so "operator()" stays whole.
    int depth = 0;
    size_t paramsAt = std::string::npos;
    for (size_t i = 0; i < demangled.size(); ++i) {
        const char c = demangled[i];
        // Must be tested before the depth is raised, or no "(" would ever be seen at depth 0.
        if (c == '(' && depth == 0) paramsAt = i;
        if (c == '(' || c == '<' || c == '[' || c == '{') ++depth;
        if ((c == ')' || c == '>' || c == ']' || c == '}') && depth > 0) --depth;
    }
    const std::string name = demangled.substr(0, paramsAt);
    size_t start = 0, sep = std::string::npos;
    depth = 0;
    // The second pass notes the last top-level space and "::". "void ui::Panel<a::b>::show" gives
    // "ui::Panel<a::b>" and "show", since the "::" within <> is skipped.
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '(' || c == '<' || c == '[' || c == '{') ++depth;
        if ((c == ')' || c == '>' || c == ']' || c == '}') && depth > 0) --depth;
        if (depth != 0) continue;
        if (c == ' ') start = i + 1;
        if (c == ':' && i + 1 < name.size() && name[i + 1] == ':') sep = i;
    }
    // A "::" before the last space belongs to the return type: "std::string f" has no owner, so
    // fullname is empty and function is "f".
    if (sep == std::string::npos || sep < start) {
        fullname.clear();
        function = name.substr(start);
    } else {
        fullname = name.substr(start, sep - start);
        function = name.substr(sep + 2);
    }
}

/// The symbol of a backtrace_symbols line "module(symbol+0x1f) [0x...]", demangled; "" when unknown.
std::string frameSymbol(const char* line) {
    const std::string_view l(line);
    const size_t open = l.find('(');
    if (open == std::string_view::npos) return std::string();
    const size_t end = l.find_first_of("+)", open + 1);
    // A line such as "module(+0x1f)" has no symbol between "(" and "+", hence the empty result.
    if (end == std::string_view::npos || end == open + 1) return std::string();
    const std::string mangled(l.substr(open + 1, end - open - 1));
    int status = 0;
    char* d = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    // Names that are not mangled, such as those of C functions, fail to demangle and are returned
    // as they are.
    if (status != 0 || !d) return mangled;
    std::string out(d);
    // __cxa_demangle allocates its result with malloc, so it must be released with free, after the
    // copy is made.
    std::free(d);
    return out;
}

}  // namespace

void LanUtil::printStackTrace() {
    void* frames[MAX_FRAMES];
    const int n = StackFrames::capture(frames, MAX_FRAMES);
    // backtrace_symbols returns one malloc block holding both the pointers and the texts, so a
    // single free releases it. It may be null, and the frames are then logged without names.
    std::unique_ptr<char*, decltype(&std::free)> symbols(n > 0 ? backtrace_symbols(frames, n) : nullptr, &std::free);
    std::string text;
    for (int i = 0; i < n; ++i) {
        std::string fullname, function;
        if (symbols) splitFunctionName(frameSymbol(symbols.get()[i]), fullname, function);
        // text is a separate string, not builder 1, so it can be a part of the join that replaces
        // it. The nullptr parts add nothing after their labels.
        text = StringProfile(text, "\r\n FileName=", nullptr, " fullname=", fullname, " function=", function,
                             " FileLineNumber=", nullptr);
    }
    OutLog::Log(text);
}

int LanUtil::gcMaxGeneration() { return 0; }

void LanUtil::systemGcCollect() { engine::GC::collect(); }

// The host has one generation and no collection modes: every form is a full collection.
void LanUtil::systemGcCollect(int, int) { engine::GC::collect(); }
void LanUtil::systemGcCollect(int, int, bool) { engine::GC::collect(); }
void LanUtil::systemGcCollect(int, int, bool, bool) { engine::GC::collect(); }

void LanUtil::luaGcCollect() { LuaManager::getInstance()->luaGC(); }

namespace {

// Holds the language table for getValue; sharing ownership keeps it alive even if other holders
// let go.
struct LanState {
    std::shared_ptr<LangConfigData> lanConfig;
};

/// Replaces every {k} placeholder (k = 1 ..) of the builder by the values in order; the
/// key is put together in abc1 while the builder holds the partial text.
template <class V, class TextOf>
void replaceNumbered(std::string& b, const V& values, size_t firstNumber, TextOf textOf) {
    size_t k = firstNumber;
    for (const auto& v : values) {
        const std::optional<std::string_view> text = textOf(v);
        if (text) replaceAll(b, LanUtil::StringProfile("{", std::to_string(k), "}"), *text);
        // Advances for null values too, so numbers follow positions: null and "x" leave {1} in
        // place and put "x" at {2}.
        ++k;
    }
}

// Keeps null apart from empty: nullopt leaves the placeholder standing, an empty view removes it.
std::optional<std::string_view> partText(const StrPart& p) {
    return p.isNull() ? std::nullopt : std::optional<std::string_view>(p.view());
}
std::optional<std::string_view> optText(const std::optional<std::string>& p) {
    return p ? std::optional<std::string_view>(*p) : std::nullopt;
}
std::optional<std::string_view> valueText(const TextValue& v) {
    return v.isNull() ? std::nullopt : std::optional<std::string_view>(v.text());
}

std::string jsonText(const nlohmann::ordered_json& v) {
    // Taken raw, because dump() would add quotes and escapes to the inserted text.
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer() || v.is_number_unsigned()) return v.dump();
    if (v.is_number_float()) return TextValue::floating(v.get<double>());
    // Booleans print as every other text form prints them.
    if (v.is_boolean()) return TextValue(v.get<bool>()).text();
    return v.dump();
}

}  // namespace

std::string LanUtil::getValue(int32_t key) {
    auto& state = engine::Singletons::get<LanState>();
    if (!state.lanConfig) {
        // The cast gives null for a missing table and for a record of another type. Neither is
        // remembered, so the next call asks again.
        state.lanConfig = std::dynamic_pointer_cast<LangConfigData>(ConfigManager::getInstance()->getConfig("lang"));
        if (!state.lanConfig) return std::string();
    }
    auto it = state.lanConfig->lanDic.find(key);
    // A missing id stays visible in the text: 7 gives "7".
    return it == state.lanConfig->lanDic.end() ? std::to_string(key) : it->second;
}

std::string LanUtil::getValue(const std::string& key) {
    int32_t id = 0;
    const char* end = key.data() + key.size();
    // from_chars takes no leading space or "+" and reports overflow, and p != end rejects trailing
    // characters: "-5" passes, while " 5", "5a" and "2147483648" throw.
    auto [p, ec] = std::from_chars(key.data(), end, id);
    if (key.empty() || ec != std::errc() || p != end)
        throw std::invalid_argument("LanUtil.getValue: not a decimal id: " + key);
    return getValue(id);
}

std::string LanUtil::decodeUni(const std::string& str) {
    // Texts without an escape skip both conversions.
    if (str.find("\\u") == std::string::npos) return str;
    const std::u16string in = Utf16::toUtf16(str);
    std::u16string out;
    out.reserve(in.size());
    auto hex = [](char16_t c) -> int {
        if (c >= u'0' && c <= u'9') return c - u'0';
        if (c >= u'a' && c <= u'f') return c - u'a' + 10;
        if (c >= u'A' && c <= u'F') return c - u'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < in.size(); ++i) {
        // i + 5 must be a valid index for all six units of the escape to be present; a shorter
        // tail is copied as it stands.
        if (in[i] == u'\\' && i + 5 < in.size() && in[i + 1] == u'u') {
            int v = 0;
            bool ok = true;
            for (size_t j = i + 2; j < i + 6 && ok; ++j) {
                const int d = hex(in[j]);
                ok = d >= 0;
                // With a bad digit d is -1 and v is meaningless, but ok is then false and v is not
                // used.
                v = v * 16 + d;
            }
            if (ok) {
                out.push_back(static_cast<char16_t>(v));
                // Skips five units; the loop's own step skips the sixth.
                i += 5;
                continue;
            }
        }
        out.push_back(in[i]);
    }
    return Utf16::toUtf8(out);
}

std::optional<std::string> LanUtil::formateTexts(const std::optional<std::string>& tpl,
                                                 std::initializer_list<StrPart> values) {
    // Returns the template itself, so null stays null and is not turned into the empty text.
    if (!tpl || tpl->empty()) return tpl;
    // Neither the template nor a value may view builder 4, which is emptied here, or builder 1,
    // which is reused for each key.
    std::string& b = takeBuilder(4);
    b.append(*tpl);
    replaceNumbered(b, values, 1, partText);
    return std::string(b);
}

std::optional<std::string> LanUtil::formateValues(const std::optional<std::string>& tpl,
                                                  std::initializer_list<TextValue> values) {
    if (!tpl || tpl->empty()) return tpl;
    std::string& b = takeBuilder(8);
    b.append(*tpl);
    replaceNumbered(b, values, 1, valueText);
    return std::string(b);
}

std::string LanUtil::formateStr(int32_t langId, const std::vector<std::optional<std::string>>& arr) {
    const std::string tpl = getValue(langId);
    // An empty language text, as returned while no table is loaded, has no placeholders to fill.
    if (tpl.empty()) return tpl;
    std::string& b = takeBuilder(4);
    b.append(tpl);
    replaceNumbered(b, arr, 1, optText);
    return std::string(b);
}

std::string LanUtil::formateStr(int32_t langId, const std::vector<std::string>& arr) {
    return formateStr(langId, std::vector<std::optional<std::string>>(arr.begin(), arr.end()));
}

std::optional<std::string> LanUtil::formateStr(const std::optional<std::string>& str, const std::vector<TextValue>& arr) {
    if (!str || str->empty()) return str;
    std::string& b = takeBuilder(8);
    b.append(*str);
    replaceNumbered(b, arr, 1, valueText);
    return std::string(b);
}

std::string LanUtil::formateStr(int32_t langId, const std::vector<TextValue>& arr) {
    // The dereference holds because the template passed in is never null, and the called form
    // returns null only for a null template.
    return *formateStr(std::optional<std::string>(getValue(langId)), arr);
}

// A null template counts as empty here, unlike in the numbered forms. Entry order matters: on
// "{a}", a = "{b}" followed by b = "x" gives "x", but the reverse order leaves "{b}".
std::string LanUtil::formateStr(const std::optional<std::string>& str, const TextDic& dic) {
    std::string& b = takeBuilder(6);
    if (str) b.append(*str);
    for (const auto& [key, value] : dic)
        if (value) replaceAll(b, StringProfile("{", key, "}"), *value);
    return std::string(b);
}

std::string LanUtil::formateStr(const std::optional<std::string>& str, const ValueDic& dic) {
    std::string& b = takeBuilder(7);
    if (str) b.append(*str);
    for (const auto& [key, value] : dic)
        if (!value.isNull()) replaceAll(b, StringProfile("{", key, "}"), value.text());
    return std::string(b);
}

std::optional<std::string> LanUtil::formateJsonStr(const std::optional<std::string>& str,
                                                   const std::optional<std::string>& jsonStr) {
    if (!jsonStr || jsonStr->empty()) return str;
    try {
        // ordered_json keeps the members in document order, which decides the result when one
        // value contains another member's placeholder.
        const nlohmann::ordered_json obj = engine::parseJsonBounded<nlohmann::ordered_json>(*jsonStr);
        if (obj.is_discarded()) {
            LogManager::Log(TextValue("LanUtil.formateJsonStr parse error"));
            return str;
        }
        if (!obj.is_object()) return str;
        std::string& b = takeBuilder(5);
        if (str) b.append(*str);
        for (const auto& [key, value] : obj.items())
            if (!value.is_null()) replaceAll(b, StringProfile("{", key, "}"), jsonText(value));
        return std::string(b);
    } catch (const std::exception&) {
        // Text already placed in builder 5 is dropped here, and the next takeBuilder(5) clears it.
        LogManager::Log(TextValue("LanUtil.formateJsonStr parse error"));
        return str;
    }
}
