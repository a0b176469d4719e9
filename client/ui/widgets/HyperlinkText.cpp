#include "ui/widgets/HyperlinkText.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>
#include <array>
#include <bit>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <stdexcept>

#include "core/FrameTimerManager.h"
#include "core/Utf16.h"
#include "engine/Canvas.h"
#include "engine/Debug.h"
#include "engine/RectTransformUtility.h"
#include "resources/ResPathGuard.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/PoolManager.h"
#include "ui/widgets/TextureImage.h"
#include "ui/widgets/UICreate.h"

using engine::Color32;
using engine::UIVertex;
using engine::Vector2;
using engine::Vector3;

namespace {

// Limits that keep a crafted chat text from stalling a frame; a match that hits one counts
// as no match.
constexpr uint32_t kMatchLimit = 200000;
constexpr uint32_t kDepthLimit = 2000;
constexpr uint32_t kHeapLimitKiB = 4096;

std::atomic<bool> g_useJit{true};

PCRE2_SPTR units(std::u16string_view s) { return reinterpret_cast<PCRE2_SPTR>(s.data()); }

struct CodeDeleter {
    void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* m) const { pcre2_match_data_free(m); }
};
struct ContextDeleter {
    void operator()(pcre2_match_context* m) const { pcre2_match_context_free(m); }
};
using Code = std::unique_ptr<pcre2_code, CodeDeleter>;
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

/// Groups a match records, the whole match included: more than any pattern below has.
constexpr uint32_t kMaxGroups = 8;

/// A compiled pattern with what every search needs to know of it.
struct Pattern {
    Code code;
    uint32_t groups = 0;  // capture groups and the whole match, at most kMaxGroups
    bool jit = false;     // compiled to machine code
};

// The patterns work on UTF-16 units without UTF checking, so a damaged text (a lone
// surrogate) never fails the match and every offset is a unit index.
Pattern compile(std::u16string_view pattern) {
    int err = 0;
    PCRE2_SIZE errOffset = 0;
    Pattern p{Code(pcre2_compile(units(pattern), pattern.size(), 0, &err, &errOffset, nullptr))};
    if (!p.code) throw std::runtime_error("HyperlinkText: pattern setup failed");
    uint32_t capture = 0;
    pcre2_pattern_info(p.code.get(), PCRE2_INFO_CAPTURECOUNT, &capture);
    p.groups = std::min(capture + 1, kMaxGroups);
    // Stays interpreted where JIT is missing.
    size_t jitSize = 0;
    p.jit = pcre2_jit_compile(p.code.get(), PCRE2_JIT_COMPLETE) == 0 &&
            pcre2_pattern_info(p.code.get(), PCRE2_INFO_JITSIZE, &jitSize) == 0 && jitSize > 0;
    return p;
}

// Compiled once per process and never changed afterwards.
struct Patterns {
    Pattern tag = compile(u"\\[([0][x][0][1-3])((\\|[^>\\n\\s\\]]+){1,5})]{1}");
    Pattern url = compile(u"<url=([^>\\n\\s]+)>(((?!</url>).)*)</url>");
    Pattern underline = compile(u"<u>(((?!</u>).)*)</u>");
    Pattern styles = compile(
        u"<b>|</b>|<i>|</i>|<size=([0-9]+)>|</size>|<color=(#[0-9A-Za-z]+)>|</color>|<material=([0-9A-Za-z]+)>|"
        u"</material>");
    std::unique_ptr<pcre2_match_context, ContextDeleter> context{pcre2_match_context_create(nullptr)};
    Patterns() {
        if (!context) throw std::runtime_error("HyperlinkText: pattern setup failed");
        pcre2_set_match_limit(context.get(), kMatchLimit);
        pcre2_set_depth_limit(context.get(), kDepthLimit);
        pcre2_set_heap_limit(context.get(), kHeapLimitKiB);
    }
};

const Patterns& patterns() {
    static const Patterns p;
    return p;
}

/// One match: offsets of the whole match and of each group (-1 when the group is unset).
/// Fixed storage: a parse makes many matches and none of them allocates.
struct Match {
    std::array<std::ptrdiff_t, kMaxGroups> start{}, end{};
    uint32_t count = 0;
    size_t groups() const { return count; }
    bool has(size_t g) const { return g < count && start[g] >= 0; }
    std::ptrdiff_t len(size_t g) const { return has(g) ? end[g] - start[g] : 0; }
};

/// Every match of the pattern in order; false when a limit cut the search short (the
/// matches found before it are dropped: the whole search counts as no match).
bool findAll(const Pattern& p, std::u16string_view s, std::vector<Match>& out) {
    out.clear();
    // One match block serves every search of the thread; it holds every pattern's groups.
    thread_local MatchData md(pcre2_match_data_create(kMaxGroups, nullptr));
    if (!md) return false;
    // Machine code is entered directly: the general entry's argument checks hold here by
    // construction, and it would only hand over to the same call.
    const bool jit = p.jit && g_useJit.load(std::memory_order_relaxed);
    pcre2_match_context* context = patterns().context.get();
    const uint32_t n = std::min(p.groups, pcre2_get_ovector_count(md.get()));
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.get());
    size_t off = 0;
    while (off <= s.size()) {
        const int rc = jit ? pcre2_jit_match(p.code.get(), units(s), s.size(), off, 0, md.get(), context)
                           : pcre2_match(p.code.get(), units(s), s.size(), off, PCRE2_NO_JIT, md.get(), context);
        if (rc == PCRE2_ERROR_NOMATCH) break;
        if (rc < 0) {
            out.clear();
            return false;
        }
        Match& m = out.emplace_back();
        m.count = n;
        for (uint32_t g = 0; g < n; ++g) {
            const bool set = g < static_cast<uint32_t>(rc) && ov[2 * g] != PCRE2_UNSET;
            m.start[g] = set ? static_cast<std::ptrdiff_t>(ov[2 * g]) : -1;
            m.end[g] = set ? static_cast<std::ptrdiff_t>(ov[2 * g + 1]) : -1;
        }
        off = ov[1] > ov[0] ? ov[1] : ov[0] + 1;
    }
    return true;
}

/// Writes the text without the matches (in order, not overlapping) into `out`.
void removeAll(const std::vector<Match>& ms, std::u16string_view s, std::u16string& out) {
    out.clear();
    size_t prev = 0;
    for (const auto& m : ms) {
        out.append(s.substr(prev, static_cast<size_t>(m.start[0]) - prev));
        prev = static_cast<size_t>(m.end[0]);
    }
    out.append(s.substr(prev));
}

/// Removes, left to right in one sweep, every piece of the text for which `lengthAt` answers
/// a length at its "<" (0: none there); the text a removal joins is not looked at again.
/// The index of the first "<" at or after i, or the text's length; four units are tested
/// at a time.
size_t nextOpen(std::u16string_view v, size_t i) {
    constexpr uint64_t kOnes = 0x0001000100010001ull, kHigh = 0x8000800080008000ull;
    constexpr uint64_t kOpen = 0x003c003c003c003cull;  // "<" in each unit
    for (; i + 4 <= v.size(); i += 4) {
        uint64_t w;
        std::memcpy(&w, v.data() + i, sizeof w);
        const uint64_t x = w ^ kOpen;        // a unit that is "<" is now 0
        if ((x - kOnes) & ~x & kHigh) break;  // some unit is 0
    }
    while (i < v.size() && v[i] != u'<') ++i;
    return i;
}

template <class LengthAt>
void removeEach(std::u16string& s, LengthAt lengthAt) {
    const std::u16string_view v(s);
    char16_t* out = s.data();
    size_t w = 0, kept = 0;  // the text before `kept` is settled at out[0, w)
    for (size_t i = nextOpen(v, 0); i < v.size(); i = nextOpen(v, i + 1)) {
        const size_t len = lengthAt(v, i);
        if (!len) continue;
        // w never passes i: what lengthAt reads is still the original.
        if (w != kept) std::char_traits<char16_t>::move(out + w, out + kept, i - kept);
        w += i - kept;
        i += len - 1;
        kept = i + 1;
    }
    if (kept == 0) return;
    if (w != kept) std::char_traits<char16_t>::move(out + w, out + kept, v.size() - kept);
    s.resize(w + v.size() - kept);
}

/// Removes every "<u>" and "</u>".
void removeUnderlineTags(std::u16string& s) {
    removeEach(s, [](std::u16string_view v, size_t i) -> size_t {
        if (v.substr(i, 3) == u"<u>") return 3;
        return v.substr(i, 4) == u"</u>" ? 4 : 0;
    });
}

/// Whether a unit may stand in the url of an opening link tag: anything but ">" and the
/// white space of the markup patterns (tab, line feed, vertical tab, form feed, carriage
/// return, space).
bool urlUnit(char16_t c) { return c != u'>' && c != u' ' && (c < u'\t' || c > u'\r'); }

/// Removes every "</url>" and every "<url=U>" whose U is one or more url units.
void removeLinkTags(std::u16string& s) {
    // The first unit after the last url start that is not a url unit. Starts only grow, so
    // a later start up to runEnd ends its url there too, and a run of url units is walked
    // once however many tags open inside it.
    bool walked = false;
    size_t runEnd = 0;
    removeEach(s, [&](std::u16string_view v, size_t i) -> size_t {
        if (v.substr(i, 6) == u"</url>") return 6;
        if (v.substr(i, 5) != u"<url=") return 0;
        const size_t from = i + 5;
        if (!walked || from > runEnd) {
            walked = true;
            runEnd = from;
            while (runEnd < v.size() && urlUnit(v[runEnd])) ++runEnd;
        }
        return runEnd > from && runEnd < v.size() && v[runEnd] == u'>' ? runEnd + 1 - i : 0;
    });
}

/// Whether every unit is ASCII; four units are tested at a time.
bool ascii(std::u16string_view s) {
    size_t i = 0;
    for (; i + 4 <= s.size(); i += 4) {
        uint64_t w;
        std::memcpy(&w, s.data() + i, sizeof w);
        if (w & 0xff80ff80ff80ff80ull) return false;
    }
    for (; i < s.size(); ++i)
        if (s[i] >= 0x80) return false;
    return true;
}

bool ascii(std::string_view s) {
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, s.data() + i, sizeof w);
        if (w & 0x8080808080808080ull) return false;
    }
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    return true;
}

/// Writes the UTF-8 form of a text into `out`; one made of ASCII only, as tags and most
/// labels are, is narrowed unit by unit.
void assignUtf8(std::string& out, std::u16string_view s) {
    if (!ascii(s)) {
        out = Utf16::toUtf8(s);
        return;
    }
    out.resize(s.size());
    char* o = out.data();
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Four ASCII units are four bytes, each the low byte of its unit.
        for (; i + 4 <= s.size(); i += 4) {
            uint64_t w;
            std::memcpy(&w, s.data() + i, sizeof w);
            w = (w | (w >> 8)) & 0x0000ffff0000ffffull;
            const auto packed = static_cast<uint32_t>(w | (w >> 16));
            std::memcpy(o + i, &packed, sizeof packed);
        }
    }
    for (; i < s.size(); ++i) o[i] = static_cast<char>(s[i]);
}

std::string utf8Of(std::u16string_view s) {
    std::string out;
    assignUtf8(out, s);
    return out;
}

/// Writes the UTF-16 form of a text into `out`, ASCII widened unit by unit as above.
void assignUtf16(std::u16string& out, std::string_view s) {
    if (!ascii(s)) {
        out = Utf16::toUtf16(s);
        return;
    }
    out.resize(s.size());
    std::copy(s.begin(), s.end(), out.begin());
}

/// Keeps a work text's storage between parses unless a long text grew it.
void trim(std::u16string& s) {
    s.clear();
    if (s.capacity() > 1024) {
        s.shrink_to_fit();
        s.reserve(256);
    }
}

std::string sub(std::u16string_view s, const Match& m, size_t g) {
    return m.has(g) ? utf8Of(s.substr(static_cast<size_t>(m.start[g]), static_cast<size_t>(m.len(g)))) : "";
}

/// A size piece: missing, empty or not a number gives the font size; a number is cut toward
/// zero; the result is kept within the image size range.
int32_t sizeOf(std::string_view piece, int32_t fontSize) {
    double v = fontSize;
    if (!piece.empty() && piece.size() <= 9 &&
        std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // Plain digits, as sizes are written: read exactly without the general reader.
        int32_t n = 0;
        for (char c : piece) n = n * 10 + (c - '0');
        v = n;
    } else if (!piece.empty()) {
        const std::string text(piece);
        char* end = nullptr;
        const double d = std::strtod(text.c_str(), &end);
        if (end && *end == '\0' && std::isfinite(d)) v = std::trunc(d);
    }
    return static_cast<int32_t>(
        std::clamp(v, double(HyperlinkText::kMinImageSize), double(HyperlinkText::kMaxImageSize)));
}

// A range keeps vertex indices; these apply one shortening of the text to it.
template <class Range>
void shiftRange(Range& r, int32_t from, int32_t lastFrom, int32_t by) {
    if (r.startIndex >= from) {
        r.startIndex -= by;
        r.endIndex -= by;
    } else if (r.endIndex >= lastFrom) {
        r.endIndex -= by;
    }
}

/// Clamps every range to the vertices 0..lastVertex and removes the ones left without a
/// whole quad.
template <class Range>
void fitRanges(std::vector<Range>& list, int32_t lastVertex) {
    std::erase_if(list, [&](Range& r) {
        r.startIndex = std::max(r.startIndex, 0);
        r.endIndex = std::min(r.endIndex, lastVertex);
        return r.endIndex < r.startIndex + 3;
    });
}

}  // namespace

void HyperlinkText::setRegexJit(bool on) { g_useJit.store(on, std::memory_order_relaxed); }

void HyperlinkText::MatchResult::Parse(const std::string& t, const std::string& params, int32_t fontSize) {
    Reset();
    // Views into the parameters, no copies: a tag reads at most its first six pieces.
    constexpr size_t kKept = 6;
    std::array<std::string_view, kKept> kept;
    size_t count = 0;
    const std::string_view all(params);
    size_t from = 0;
    while (true) {
        const size_t bar = all.find('|', from);
        if (count < kKept) kept[count] = all.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from);
        ++count;
        if (bar == std::string_view::npos) break;
        from = bar + 1;
    }
    auto piece = [&](size_t i) { return i < count && i < kKept ? kept[i] : std::string_view(); };
    size_t sizeAt = 0;
    if (t == "0x01" && count >= 2) {
        type = MatchType::Emoji;
        spriteName = piece(1);
        atlasName = "emoji_altas";
        sizeAt = 2;
    } else if (t == "0x02" && count >= 3) {
        type = MatchType::Sprite;
        atlasName = piece(1);
        spriteName = piece(2);
        sizeAt = 3;
    } else if (t == "0x03" && count >= 2) {
        type = MatchType::Texture;
        imgUrl = piece(1);
        sizeAt = 2;
    } else {
        return;
    }
    title = t;
    width = sizeOf(piece(sizeAt), fontSize);
    height = sizeOf(piece(sizeAt + 1), fontSize);
    linkUrl = piece(sizeAt + 2);
}

void HyperlinkText::setText(const std::string& t) {
    if (_bDispose) return;
    _textShowIndex = -1;
    if (t.empty()) {
        if (text_.empty()) return;
        clearParseState();
        returnImages();
        stopImageTimer();
        text_.clear();
        _outputText.clear();
        _pureText.reset();
        _display.clear();
        _bParseText = false;
        setVerticesDirty();
        return;
    }
    if (t == text_) return;
    text_ = t;
    _bParseText = true;
    setVerticesDirty();
    setLayoutDirty();
}

void HyperlinkText::clearParseState() {
    _emojis.clear();
    _emojisKeys.clear();
    _hrefs.clear();
    _underlines.clear();
}

void HyperlinkText::parseIfNeeded() {
    if (_bParseText && !_bDispose) parse();
}

void HyperlinkText::parse() {
    _bParseText = false;
    ++_parses;
    trim(_builder);
    trim(_richBuf);
    trim(_plainBuf);
    trim(_quadBuf);
    _pureText.reset();
    _display.clear();
    _outputText.clear();
    clearParseState();
    if (text_.empty()) return;
    if (!supportRichText()) {
        _pureText = text_;
        _outputText = text_;
        for (char16_t c : Utf16::toUtf16(text_))
            if (c != u'\n') _display.push_back(c);
        return;
    }
    const Patterns& p = patterns();
    std::vector<Match> ms;
    ms.reserve(16);
    auto find = [&](const Pattern& pattern, std::u16string_view s) {
        if (findAll(pattern, s, ms)) return;
        if (!_limitLogged) {
            _limitLogged = true;
            engine::Debug::logWarning("HyperlinkText: markup search hit its limit; the text is shown as it stands");
        }
    };
    std::u16string& rich = _richBuf;
    std::u16string& plain = _plainBuf;
    assignUtf16(rich, text_);
    find(p.styles, rich);
    removeAll(ms, rich, plain);

    // Underlines, each counted in the text without the underline tags before it.
    find(p.underline, plain);
    for (size_t k = 0; k < ms.size(); ++k) {
        const auto& m = ms[k];
        const auto removed = static_cast<int32_t>(7 * k);
        const auto pos = static_cast<int32_t>(m.start[0]);
        const auto content = static_cast<int32_t>(m.len(1));
        UnderlineInfo u;
        u.startIndex = 4 * (pos - removed);
        u.endIndex = 4 * (pos + content - removed) - 1;
        _underlines.push_back(u);
    }
    // With one pair found, every underline tag goes from both texts.
    if (!_underlines.empty()) {
        removeUnderlineTags(rich);
        removeUnderlineTags(plain);
    }

    // Links; the underlines found so far follow the removal of each link's tags.
    find(p.url, plain);
    int32_t removed = 0;
    for (const auto& m : ms) {
        const auto pos = static_cast<int32_t>(m.start[0]);
        const auto content = static_cast<int32_t>(m.len(2));
        const auto contentPos = static_cast<int32_t>(m.has(2) ? m.start[2] : m.end[0] - 6);
        const auto tagLen = static_cast<int32_t>(m.len(0)) - content;
        const int32_t open = contentPos - pos;
        HrefInfo h;
        h.url = sub(plain, m, 1);
        h.startIndex = 4 * (pos - removed);
        h.endIndex = 4 * (pos + content - removed) - 1;
        const int32_t last = 4 * (static_cast<int32_t>(m.end[0]) - removed) - 1;
        const int32_t inner = 4 * (contentPos - removed);
        for (auto& u : _underlines) {
            const bool startsBefore = u.startIndex < last;
            if (!startsBefore) {
                u.startIndex -= 4 * tagLen;
                u.endIndex -= 4 * tagLen;
            } else if (u.endIndex >= last) {
                u.endIndex -= 4 * tagLen;
            } else if (u.endIndex >= inner) {
                u.endIndex -= 4 * open;
            }
            if (startsBefore && u.startIndex >= inner) u.startIndex -= 4 * open;
        }
        _hrefs.push_back(std::move(h));
        removed += tagLen;
    }
    if (!_hrefs.empty()) {
        removeLinkTags(rich);
        removeLinkTags(plain);
    }

    // Images: each tag that reads as one becomes "#" in the display text.
    find(p.tag, plain);
    // What each image read from its pieces, for the same tag in the text with style tags.
    struct ReadTag {
        size_t titleAt, titleLen, paramsAt, paramsLen;
        int32_t fontSize, width, height;
    };
    std::array<ReadTag, kMaxImages> read;
    int32_t shortened = 0;
    size_t prev = 0, images = 0;
    for (size_t k = 0; k < ms.size(); ++k) {
        const auto& m = ms[k];
        if (images >= kMaxImages || m.groups() < 4 || !m.has(2)) continue;
        const int32_t size = fontSize();
        _matchResult.Parse(sub(plain, m, 1), sub(plain, m, 2), size);
        if (_matchResult.type == MatchType::None) continue;
        if (_matchResult.type == MatchType::Texture &&
            !ResPathGuard::check(_matchResult.imgUrl, "HyperlinkText image tag"))
            continue;
        read[images] = {static_cast<size_t>(m.start[1]), static_cast<size_t>(m.len(1)),
                        static_cast<size_t>(m.start[2]), static_cast<size_t>(m.len(2)),
                        size,                            _matchResult.width,
                        _matchResult.height};
        ++images;
        _builder.append(plain, prev, static_cast<size_t>(m.start[0]) - prev);
        _builder.push_back(u'#');
        prev = static_cast<size_t>(m.end[0]);
        const int32_t key = static_cast<int32_t>(m.start[0]) - shortened;
        const auto len = static_cast<int32_t>(m.len(0));
        const int32_t end = 4 * (key + len);
        for (auto& h : _hrefs) shiftRange(h, end, end - 1, 4 * (len - 1));
        for (auto& u : _underlines) shiftRange(u, end, end - 1, 4 * (len - 1));
        _emojisKeys.push_back(key);
        _emojis[key] = EmojiInfo{_matchResult.type,       _matchResult.width,  _matchResult.height,
                                 _matchResult.atlasName,  _matchResult.spriteName, _matchResult.imgUrl,
                                 {}};
        if (!_matchResult.linkUrl.empty()) {
            HrefInfo h;
            h.show = false;
            h.startIndex = 4 * key;
            h.endIndex = 4 * key + 3;
            h.url = _matchResult.linkUrl;
            _hrefs.push_back(std::move(h));
        }
        shortened += len - 1;
    }
    _builder.append(plain, prev);
    const std::u16string& pure = images ? _builder : plain;

    // The same tags in the text that still holds the style tags become quads.
    if (images) {
        find(p.tag, rich);
        std::u16string& out = _quadBuf;
        size_t from = 0, seen = 0;
        for (const auto& m : ms) {
            if (m.groups() < 4 || !m.has(2)) continue;
            int32_t width = 0, height = 0;
            const ReadTag* same = seen < images ? &read[seen] : nullptr;
            if (same && same->fontSize == fontSize() &&
                rich.compare(static_cast<size_t>(m.start[1]), static_cast<size_t>(m.len(1)), plain, same->titleAt,
                             same->titleLen) == 0 &&
                rich.compare(static_cast<size_t>(m.start[2]), static_cast<size_t>(m.len(2)), plain, same->paramsAt,
                             same->paramsLen) == 0) {
                // The pieces the image was read from: the same reading, and it was accepted.
                width = same->width;
                height = same->height;
            } else {
                _matchResult.Parse(sub(rich, m, 1), sub(rich, m, 2), fontSize());
                if (_matchResult.type == MatchType::None) continue;
                if (_matchResult.type == MatchType::Texture && !ResPathGuard::isSafe(_matchResult.imgUrl)) continue;
                width = _matchResult.width;
                height = _matchResult.height;
            }
            if (seen++ >= images) break;
            out.append(rich, from, static_cast<size_t>(m.start[0]) - from);
            // "<quad size=H width=R />", R = width / height with two decimals (printf's %.2f).
            char num[64];
            auto put = [&out](const char* a, const char* b) {
                for (; a != b; ++a) out.push_back(static_cast<char16_t>(*a));
            };
            out.append(u"<quad size=");
            put(num, std::to_chars(num, num + sizeof num, height).ptr);
            out.append(u" width=");
            if (width % height == 0) {
                // A whole ratio, as square images give: the digits and ".00", as %.2f prints it.
                put(num, std::to_chars(num, num + sizeof num, width / height).ptr);
                out.append(u".00");
            } else {
                put(num, std::to_chars(num, num + sizeof num, double(width) / double(height),
                                       std::chars_format::fixed, 2)
                             .ptr);
            }
            out.append(u" />");
            from = static_cast<size_t>(m.end[0]);
        }
        out.append(rich, from);
        rich.swap(out);
    }

    // Line feeds have no quad: everything after one moves left by a character.
    if (!_hrefs.empty() || !_underlines.empty() || !_emojis.empty()) {
        for (size_t q = pure.size(); q-- > 0;) {
            if (pure[q] != u'\n') continue;
            const auto at = static_cast<int32_t>(4 * q);
            for (auto& h : _hrefs) shiftRange(h, at, at, 4);
            for (auto& u : _underlines) shiftRange(u, at, at, 4);
            std::map<int32_t, EmojiInfo> moved;
            for (auto& [k, e] : _emojis) moved[k >= static_cast<int32_t>(q) ? k - 1 : k] = std::move(e);
            _emojis = std::move(moved);
            for (auto& k : _emojisKeys)
                if (k >= static_cast<int32_t>(q)) --k;
        }
    }
    for (char16_t c : pure)
        if (c != u'\n') _display.push_back(c);
    // Nested or empty tags can leave a range past the text's end, empty or inverted: each
    // range is held to the display text's quads, and one that keeps no character goes.
    if (!_hrefs.empty() || !_underlines.empty()) {
        const int32_t lastVertex = 4 * static_cast<int32_t>(_display.size()) - 1;
        fitRanges(_hrefs, lastVertex);
        fitRanges(_underlines, lastVertex);
    }
    _pureText = utf8Of(pure);
    assignUtf8(_outputText, rich);
}

const std::optional<std::string>& HyperlinkText::pureText() {
    parseIfNeeded();
    return _pureText;
}

const std::string& HyperlinkText::outputText() {
    parseIfNeeded();
    return _outputText;
}

int32_t HyperlinkText::showTextLen() {
    parseIfNeeded();
    return _pureText ? static_cast<int32_t>(Utf16::toUtf16(*_pureText).size()) : 0;
}

void HyperlinkText::setTextShowIndex(int32_t idx) {
    if (idx == _textShowIndex) return;
    _textShowIndex = idx;
    setVerticesDirty();
    setLayoutDirty();
}

void HyperlinkText::setGradientTop(const engine::Color& c) {
    if (_gradientTop == c) return;
    _gradientTop = c;
    _bGradientCol = false;
    setVerticesDirty();
}

void HyperlinkText::setGradientBottom(const engine::Color& c) {
    if (_gradientBottom == c) return;
    _gradientBottom = c;
    _bGradientCol = false;
    setVerticesDirty();
}

const Color32* HyperlinkText::gradientColors() {
    if (!_bGradientCol) {
        _gradientColors[0] = _gradientColors[1] = Color32(_gradientTop);
        _gradientColors[2] = _gradientColors[3] = Color32(_gradientBottom);
        _bGradientCol = true;
    }
    return _gradientColors;
}

Vector2 HyperlinkText::shadowEffectDistance() {
    _shadowEffectDistance = {std::clamp(_shadowEffectDistance.x, -kMaxEffectDistance, kMaxEffectDistance),
                             std::clamp(_shadowEffectDistance.y, -kMaxEffectDistance, kMaxEffectDistance)};
    return _shadowEffectDistance;
}

void HyperlinkText::setShadowEffectDistance(Vector2 d) {
    if (d.x == _shadowEffectDistance.x && d.y == _shadowEffectDistance.y) return;
    _shadowEffectDistance = d;
    setVerticesDirty();
}

float HyperlinkText::shadowEffectDistanceX() { return shadowEffectDistance().x; }
float HyperlinkText::shadowEffectDistanceY() { return shadowEffectDistance().y; }

void HyperlinkText::setRakeRatio(float degrees) { _rakeRatio = std::clamp(degrees, -90.0f, 90.0f); }

engine::Color HyperlinkText::lineColor() const { return useGradientColor ? _gradientBottom : color(); }

float HyperlinkText::preferredWidth() {
    parseIfNeeded();
    return engine::Text::preferredWidth();
}

float HyperlinkText::preferredHeight() {
    parseIfNeeded();
    float h = engine::Text::preferredHeight();
    if (_rakeRatio > 0) h *= std::tan(_rakeRatio * std::numbers::pi_v<float> / 180.0f);
    return h;
}

int32_t HyperlinkText::lineOf(int32_t charIndex) const {
    for (size_t j = _lineStarts.size(); j-- > 0;)
        if (charIndex >= _lineStarts[j]) return static_cast<int32_t>(j);
    return -1;
}

float HyperlinkText::letterOffset(int32_t charIndex, int32_t& line) const {
    line = lineOf(charIndex);
    if (line < 0) return 0;
    const int32_t start = _lineStarts[static_cast<size_t>(line)];
    const int32_t next = static_cast<size_t>(line) + 1 < _lineStarts.size()
                             ? _lineStarts[static_cast<size_t>(line) + 1]
                             : static_cast<int32_t>(_display.size());
    const float k = static_cast<float>(charIndex - start), n = static_cast<float>(next - start);
    switch (alignment()) {
        case engine::TextAnchor::UpperLeft:
        case engine::TextAnchor::MiddleLeft:
        case engine::TextAnchor::LowerLeft:
            return k * wordSpace;
        case engine::TextAnchor::UpperCenter:
        case engine::TextAnchor::MiddleCenter:
        case engine::TextAnchor::LowerCenter:
            return (k - (n - 1) / 2) * wordSpace;
        default:
            return (k - (n - 1)) * wordSpace;
    }
}

namespace {
// The display index of quad q, spaces skipped as the mesh walk skips them.
struct SpaceSkipper {
    const std::u16string& display;
    int32_t skip = 0;
    int32_t charOf(int32_t vertex) {
        int32_t c = (vertex + skip) / 4;
        while (c >= 0 && static_cast<size_t>(c) < display.size() && display[static_cast<size_t>(c)] == u' ') {
            int32_t r = 0;
            while (static_cast<size_t>(c + r) < display.size() && display[static_cast<size_t>(c + r)] == u' ') ++r;
            skip += 4 * r;
            c = (vertex + skip) / 4;
        }
        return c;
    }
};
}  // namespace

void HyperlinkText::deriveLineStarts(const std::vector<UIVertex>& verts, float ppu) {
    _lineStarts.assign(1, 0);
    const size_t lines = static_cast<size_t>(std::max(1, cachedTextGenerator().lineCount()));
    SpaceSkipper sk{_display};
    float lineY = 0;
    for (size_t q = 0; q * 4 + 3 < verts.size() && _lineStarts.size() < lines; ++q) {
        const int32_t c = sk.charOf(static_cast<int32_t>(q * 4));
        const float y = verts[q * 4 + 3].position.y * ppu;
        if (q == 0) {
            lineY = y;
        } else if (std::fabs(y - lineY) >= static_cast<float>(fontSize()) * ppu) {
            _lineStarts.push_back(c);
            lineY = y;
        }
    }
}

void HyperlinkText::onPopulateMesh(engine::UIMesh& mesh) {
    engine::RectTransform* rt = rectTransform();
    if (!font() || _bDispose || _textShowIndex == 0 || !rt) {
        mesh.clear();
        return;
    }
    parseIfNeeded();
    const auto settings = generationSettings(rt->rect().size());
    if (!generator_.populate(_outputText, settings) || generator_.verts().empty()) {
        _lineCount = 1;
        mesh.clear();
        returnImages();
        stopImageTimer();
        return;
    }
    const auto& verts = generator_.verts();
    _lineCount = generator_.lineCount();
    const float ppu = settings.scaleFactor;  // the canvas scale, as pixelsPerUnit() answers it
    _lineStarts.clear();
    if (_rakeRatio != 0 || wordSpace != 0) deriveLineStarts(verts, ppu);
    // The stand-in generator answers positions in units already, snapped to no pixel grid.
    const Vector2 shadowOffset = shadowEffectDistance();
    const bool shadowOn = effectStyle == shadow && (shadowOffset.x != 0 || shadowOffset.y != 0);
    const float rakeTan = std::tan(_rakeRatio * std::numbers::pi_v<float> / 180.0f);
    mesh.clear();
    for (auto& h : _hrefs) h.boxes.clear();
    for (auto& u : _underlines) u.boxes.clear();
    _linesStartXDic.clear();

    auto track = [](UnderlineInfo& r, int32_t e, Vector2 p, bool underline) {
        if (e < r.startIndex || e > r.endIndex) return;
        auto box = [&r](float dy) {
            return engine::Rect{r.boundsMin.x, r.boundsMin.y - dy, r.boundsMax.x - r.boundsMin.x,
                                r.boundsMax.y - r.boundsMin.y};
        };
        const float dy = underline ? 5.0f : 0.0f;
        if (e == r.startIndex) {
            r.boundsMin = r.boundsMax = p;
        } else if (underline ? (p.x <= r.boundsMin.x && p.y < r.boundsMin.y) : p.x < r.boundsMin.x) {
            r.boxes.push_back(box(dy));
            r.boundsMin = r.boundsMax = p;
        } else {
            r.boundsMin = {std::min(r.boundsMin.x, p.x), std::min(r.boundsMin.y, p.y)};
            r.boundsMax = {std::max(r.boundsMax.x, p.x), std::max(r.boundsMax.y, p.y)};
        }
        if (e == r.endIndex) r.boxes.push_back(box(dy));
    };

    SpaceSkipper sk{_display};
    const Color32* grad = useGradientColor ? gradientColors() : nullptr;
    // Without a shadow each quad is built where it ends, in the mesh; with one, the shadow's
    // quad goes first, so both are built aside.
    const bool direct = !shadowOn && verts.size() % 4 == 0;
    const bool reshape = wordSpace != 0 || grad || _rakeRatio != 0;
    // Built where it ends, a quad's triangles go to room made once for every quad; what
    // stays unused goes after the walk.
    const size_t indexBase = mesh.indices.size();
    size_t indexEnd = indexBase;
    if (direct) mesh.indices.resize(indexBase + verts.size() / 4 * 6);
    auto closeQuad = [&mesh, &indexEnd] {
        const int base = static_cast<int>(mesh.vertices.size()) - 4;
        int* tri = mesh.indices.data() + indexEnd;
        tri[0] = base;
        tri[1] = base + 1;
        tri[2] = base + 2;
        tri[3] = base + 2;
        tri[4] = base + 3;
        tri[5] = base;
        indexEnd += 6;
    };
    // Characters only grow along the quads: the next image is found by walking the map once.
    auto nextImage = _emojis.begin();
    for (size_t q0 = 0; q0 < verts.size(); q0 += 4) {
        const auto vi = static_cast<int32_t>(q0);
        // The cut-off is compared at a quad's first corner, before spaces are skipped, so
        // the glyph after a space shows together with it.
        if (_textShowIndex >= 0 && (vi + sk.skip) / 4 >= _textShowIndex) break;
        // Spaces are skipped at the first corner: the other three share its character.
        const int32_t charIndex = sk.charOf(vi);
        while (nextImage != _emojis.end() && nextImage->first < charIndex) ++nextImage;
        const bool placeholder = nextImage != _emojis.end() && nextImage->first == charIndex;
        const int32_t e0 = vi + sk.skip;
        // A last quad the generator left short is walked but never drawn.
        const size_t corners = std::min<size_t>(4, verts.size() - q0);
        UIVertex* quad = _tempVerts;
        if (direct) {
            mesh.vertices.insert(mesh.vertices.end(), verts.begin() + static_cast<std::ptrdiff_t>(q0),
                                 verts.begin() + static_cast<std::ptrdiff_t>(q0 + 4));
            quad = &mesh.vertices[mesh.vertices.size() - 4];
        } else {
            std::copy_n(verts.begin() + static_cast<std::ptrdiff_t>(q0), corners, _tempVerts);
        }
        if (placeholder || reshape) {
            // The letter offset and the line are the character's, shared by its corners.
            int32_t line = -1;
            const float offset = wordSpace != 0 ? letterOffset(charIndex, line) : 0;
            if (_rakeRatio != 0 && wordSpace == 0) line = lineOf(charIndex);
            for (size_t corner = 0; corner < corners; ++corner) {
                UIVertex& v = quad[corner];
                if (placeholder) {
                    v.uv0 = {0, 0, 0, 0};
                    v.position.y -= static_cast<float>(fontSize()) * 0.1f / ppu;
                }
                if (wordSpace != 0) v.position.x += offset;
                if (grad) v.color = grad[corner];
                if (_rakeRatio != 0) {
                    auto it = _linesStartXDic.find(line);
                    if (it == _linesStartXDic.end() || v.position.x < it->second)
                        it = _linesStartXDic.insert_or_assign(line, v.position.x).first;
                    v.position.y += rakeTan * (v.position.x - it->second);
                }
            }
        }
        if (corners == 4) {
            if (placeholder) {
                if (direct)
                    closeQuad();
                else
                    mesh.addQuad(_tempVerts[0], _tempVerts[1], _tempVerts[2], _tempVerts[3]);
                nextImage->second.pos = quad[3].position;
            } else if (shadowOn) {
                for (size_t corner = 0; corner < 4; ++corner) {
                    UIVertex sv = quad[corner];
                    sv.position.x += shadowOffset.x;
                    sv.position.y += shadowOffset.y;
                    const float a = _shadowEffectColor.a * (static_cast<float>(sv.color.a) / 255.0f);
                    sv.color =
                        Color32(engine::Color{_shadowEffectColor.r, _shadowEffectColor.g, _shadowEffectColor.b, a});
                    _tempVerts1[corner] = sv;
                }
                mesh.addQuad(_tempVerts1[0], _tempVerts1[1], _tempVerts1[2], _tempVerts1[3]);
                mesh.addQuad(_tempVerts[0], _tempVerts[1], _tempVerts[2], _tempVerts[3]);
            } else if (direct) {
                closeQuad();
            } else {
                mesh.addQuad(_tempVerts[0], _tempVerts[1], _tempVerts[2], _tempVerts[3]);
            }
        }
        // Each range grows over the corners its vertex indices cover.
        const int32_t eLast = e0 + static_cast<int32_t>(corners) - 1;
        for (auto& h : _hrefs) {
            if (eLast < h.startIndex || e0 > h.endIndex) continue;
            for (size_t corner = 0; corner < corners; ++corner) {
                const int32_t e = e0 + static_cast<int32_t>(corner);
                if (e >= h.startIndex && e <= h.endIndex)
                    track(h, e, {quad[corner].position.x, quad[corner].position.y}, false);
            }
        }
        for (auto& u : _underlines) {
            if (eLast < u.startIndex || e0 > u.endIndex) continue;
            for (size_t corner = 0; corner < corners; ++corner) {
                const int32_t e = e0 + static_cast<int32_t>(corner);
                if (e >= u.startIndex && e <= u.endIndex) {
                    u.color = grad ? Color32(_gradientBottom) : quad[corner].color;
                    track(u, e, {quad[corner].position.x, quad[corner].position.y}, true);
                }
            }
        }
    }
    if (direct) mesh.indices.resize(indexEnd);
    drawUnderlines(mesh, settings);
    scheduleImages();
}

void HyperlinkText::drawUnderlines(engine::UIMesh& mesh, const engine::TextGenerationSettings& settings) {
    if (_underlines.empty()) return;
    // The underscore is laid out again only when what it depends on changed: the settings
    // and the font's bytes.
    const auto* fontBytes = settings.font ? &settings.font->data : nullptr;
    const UnderscoreKey key{settings, fontBytes ? fontBytes->data() : nullptr, fontBytes ? fontBytes->size() : 0};
    if (!_underscoreKey || !(*_underscoreKey == key)) {
        _underscoreOk = _underscore.populate("_", settings);
        _underscoreKey = key;
    }
    if (!_underscoreOk || _underscore.verts().size() < 4) return;
    const auto& us = _underscore.verts();
    const float h = us[1].position.y - us[2].position.y;
    for (const auto& u : _underlines) {
        if (!u.show) continue;
        for (const auto& b : u.boxes) {
            if (b.width <= 0 || b.height <= 0) continue;
            const float x0 = b.x - 0.05f * b.width, x1 = b.x + 1.05f * b.width;
            const Vector3 corners[4] = {{x0, b.y, 0}, {x1, b.y, 0}, {x1, b.y + h, 0}, {x0, b.y + h, 0}};
            UIVertex q[4];
            for (size_t c = 0; c < 4; ++c) {
                q[c] = us[c];
                q[c].position = corners[c];
                q[c].color = u.color;
            }
            mesh.addQuad(q[0], q[1], q[2], q[3]);
        }
    }
}

std::optional<std::string> HyperlinkText::getHrefStr(Vector2 screenPoint, const engine::Camera* camera) {
    if (_hrefs.empty() || !rectTransform()) return std::nullopt;
    Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTransform(), screenPoint, camera,
                                                                          local))
        return std::nullopt;
    for (auto it = _hrefs.rbegin(); it != _hrefs.rend(); ++it)
        for (const auto& box : it->boxes)
            if (box.contains(local)) return it->url;
    return std::nullopt;
}

void HyperlinkText::OnPointerClick(engine::PointerEventData* e) {
    if (!e || !onHrefClick || _hrefs.empty()) return;
    if (auto url = getHrefStr(e->position, e->pressEventCamera)) {
        const auto handler = onHrefClick;
        handler(*url);
    }
}

void HyperlinkText::scheduleImages() {
    if (_bAddImgTimer) return;
    _bAddImgTimer = true;
    FrameTimerManager::getInstance()->add("createEmojiImage", 0.01f, OnTick0::bind<&HyperlinkText::createEmojiImage>(this),
                                          -1, nullptr, 10);
}

void HyperlinkText::stopImageTimer() {
    if (!_bAddImgTimer) return;
    _bAddImgTimer = false;
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&HyperlinkText::createEmojiImage>(this));
}

void HyperlinkText::createEmojiImage(float) {
    stopImageTimer();
    returnImages();
    if (_bDispose || _emojisKeys.empty()) return;
    if (!_emojiRoot) _emojiRoot = UICreate::createGameObject(sceneObject());
    for (int32_t key : _emojisKeys) {
        auto it = _emojis.find(key);
        if (it == _emojis.end()) continue;
        const EmojiInfo& info = it->second;
        std::shared_ptr<UIComponent> img;
        if (info.type == MatchType::Texture)
            img = UICreate::createImage(_emojiRoot.get(), info.imgUrl, 0, 0, 0, 0);
        else
            img = UICreate::createUIAtlasImage(_emojiRoot.get(), info.atlasName, info.spriteName, 0, 0, 0, 0);
        if (!img) continue;
        img->SetDimensions(info.width, info.height);
        img->setPivot(UIUtils::BottomLeft);
        if (auto* simple = dynamic_cast<SimpleComponent*>(img.get())) simple->setMouseEnable(false);
        img->setLocation(info.pos);
        img->setIsPool(false);
        _imgList.push_back(std::move(img));
    }
}

void HyperlinkText::returnImages() {
    while (!_imgList.empty()) {
        auto img = std::move(_imgList.back());
        _imgList.pop_back();
        img->setIsPool(true);
        PoolManager::returnPoolObject(img);
    }
}

void HyperlinkText::clean() {
    if (_bDispose) return;
    _textShowIndex = -1;
    _builder.clear();
    _builder.shrink_to_fit();
    _builder.reserve(256);
    clearParseState();
    returnImages();
    stopImageTimer();
    text_.clear();
    _outputText.clear();
    _pureText.reset();
    _display.clear();
    _bParseText = false;
    onHrefClick = {};
    setVerticesDirty();
}

void HyperlinkText::dispose() {
    if (_bDispose) return;
    _bDispose = true;
    while (!_imgList.empty()) {
        auto img = std::move(_imgList.back());
        _imgList.pop_back();
        img->dispose();
    }
    if (_emojiRoot) {
        engine::SceneObject::destroy(_emojiRoot.get());
        _emojiRoot.reset();
    }
    text_.clear();
    _outputText.clear();
    _textShowIndex = -1;
    _pureText.reset();
    _display.clear();
    _bParseText = false;
    onHrefClick = {};
    _builder.clear();
    _builder.shrink_to_fit();
    clearParseState();
    stopImageTimer();
}

void HyperlinkText::onDestroy() {
    if (!_bDispose) {
        _imgList.clear();
        _emojiRoot.reset();
        text_.clear();
        _outputText.clear();
        _pureText.reset();
        _display.clear();
        _bParseText = false;
        onHrefClick = {};
        clearParseState();
        stopImageTimer();
    }
    engine::Text::onDestroy();
}

void HyperlinkText::setMaterialDirty() {
    if (!isActiveAndEnabled()) return;
    engine::Text::setMaterialDirty();
    if (font_) font_->RequestCharactersInTexture("*", fontSize_, static_cast<int>(fontStyle_));
}
