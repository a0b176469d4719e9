/*
 * Lays out UTF-8 text as positioned quads from FreeType glyph metrics. The text is decoded to code
 * points, split into styled items, and broken into lines measured in scaled pixels; populate()
 * then anchors the lines in the rectangle and divides the results by the scale factor. The
 * preferred sizes take the same path but stop at the line measures. Opened faces and the metrics
 * read from them sit in a FaceCache reached through Singletons, so generators share them.
 */
#include "TextGenerator.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "Debug.h"
#include "Singletons.h"

namespace engine {

namespace {

// Measures in pixels at one size.
struct Glyph {
    float advance = 0, bearingX = 0, bearingY = 0, width = 0, height = 0;
};
struct SizeMetrics {
    float ascender = 0, descender = 0, height = 0;
};

// One opened font: the bytes FreeType reads (kept alive beside the face) and the metrics
// read so far, per pixel size.
struct Face {
    // Address and length of the font's buffer at opening time. They are only compared, never read
    // through, to notice that the font has been given another buffer.
    const uint8_t* source = nullptr;
    size_t sourceSize = 0;
    std::vector<uint8_t> bytes;
    FT_Face face = nullptr;
    bool failed = false;
    // -1 matches no requested size, so the first setSize() reaches FreeType.
    int currentSize = -1;
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::unordered_map<int, SizeMetrics> sizes;

    // The pixel size is state of the FreeType face, so it must be set before metrics or glyphs are
    // read. currentSize moves only on success, which makes a failed size be tried again.
    bool setSize(int px) {
        if (px == currentSize) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) != 0) return false;
        currentSize = px;
        return true;
    }
    const SizeMetrics& metrics(int px) {
        auto it = sizes.find(px);
        if (it != sizes.end()) return it->second;
        SizeMetrics m;
        if (setSize(px)) {
            m.ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
            m.descender = static_cast<float>(face->size->metrics.descender) / 64.0f;
            m.height = static_cast<float>(face->size->metrics.height) / 64.0f;
        }
        // A failed size is stored as zeros too. The returned reference stays good while other
        // sizes are added, since unordered_map does not move its elements.
        return sizes.emplace(px, m).first->second;
    }
    const Glyph& glyph(char32_t cp, int px) {
        // The size fills the upper 32 bits and the code point the lower, so 'A' at 14 px and at 15
        // px are separate entries.
        const uint64_t key = (static_cast<uint64_t>(px) << 32) | cp;
        auto it = glyphs.find(key);
        if (it != glyphs.end()) return it->second;
        // Stays all zero when FreeType cannot load the glyph, and is cached like that, so the
        // character then takes no room and the load is not repeated.
        Glyph g;
        // A missing character is drawn with glyph 0, the font's missing-glyph box.
        if (setSize(px) && FT_Load_Glyph(face, FT_Get_Char_Index(face, cp), FT_LOAD_NO_BITMAP) == 0) {
            // FreeType reports 26.6 fixed point, 64 units to the pixel: an advance of 640 becomes
            // 10.
            const FT_Glyph_Metrics& gm = face->glyph->metrics;
            g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
            g.bearingX = static_cast<float>(gm.horiBearingX) / 64.0f;
            g.bearingY = static_cast<float>(gm.horiBearingY) / 64.0f;
            g.width = static_cast<float>(gm.width) / 64.0f;
            g.height = static_cast<float>(gm.height) / 64.0f;
        }
        return glyphs.emplace(key, g).first->second;
    }
};

class FaceCache {
public:
    FaceCache() {
        // With no library, open() marks each font as failed instead of calling FreeType.
        if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    }
    ~FaceCache() {
        // Faces belong to the library, so they are released before it is shut down.
        for (auto& [font, f] : faces_)
            if (f.face) FT_Done_Face(f.face);
        if (library_) FT_Done_FreeType(library_);
    }
    /// The opened face of a font, or null when FreeType cannot read its bytes (logged once
    /// per font and byte buffer).
    Face* open(const Font& font) {
        // Map nodes keep their address when the table grows, so a Face pointer handed out earlier
        // survives the opening of other fonts.
        Face& f = faces_[&font];
        // Opens on first use or when the buffer differs. The last test covers a new entry whose
        // font is empty: null source and size 0 already match, yet nothing has been tried. A
        // failure is remembered until the buffer changes.
        if (f.source != font.data.data() || f.sourceSize != font.data.size() || (!f.face && !f.failed)) {
            if (f.face) FT_Done_Face(f.face);
            // Drops the cached metrics and current size of the old face along with its bytes. The
            // face has to be released first, because this assignment loses its handle and frees
            // the memory it reads.
            f = Face{};
            f.source = font.data.data();
            f.sourceSize = font.data.size();
            // FreeType does not copy a memory font, so the face is opened on this copy, which
            // lives as long as the cache entry.
            f.bytes = font.data;
            if (!library_ || f.bytes.empty() ||
                FT_New_Memory_Face(library_, f.bytes.data(), static_cast<FT_Long>(f.bytes.size()), 0, &f.face) != 0) {
                f.face = nullptr;
                f.failed = true;
                Debug::logError("Text: the font \"" + font.name() + "\" holds no glyph data FreeType can read");
            }
        }
        return f.failed ? nullptr : &f;
    }

private:
    FT_Library library_ = nullptr;
    std::unordered_map<const Font*, Face> faces_;
};

// UTF-8 to code points, each with the UTF-16 index it starts at; damaged sequences read as
// U+FFFD. Stops after `maxUnits` UTF-16 units.
void decode(const std::string& s, size_t maxUnits, std::vector<char32_t>& cps, std::vector<int>& idx) {
    // i counts bytes of the source, units counts UTF-16 units produced.
    size_t i = 0, units = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The defaults for damaged input: one U+FFFD for one byte, after which decoding resumes at
        // the very next byte.
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else {
            // Sequence length from the lead byte; 0 for a stray continuation byte or an impossible
            // lead.
            const int n = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
            if (n && i + n <= s.size()) {
                // Keeps the payload bits of the lead byte. For E2 82 AC, n is 3 and the mask 0x0F,
                // giving 2; the next bytes add six bits each, giving 0x82 and then 0x20AC.
                char32_t v = c & (0x7F >> n);
                bool ok = true;
                for (int k = 1; k < n; ++k) {
                    const auto cc = static_cast<unsigned char>(s[i + k]);
                    if ((cc & 0xC0) != 0x80) {
                        ok = false;
                        break;
                    }
                    v = (v << 6) | (cc & 0x3F);
                }
                if (ok && v <= 0x10FFFF) {
                    cp = v;
                    len = n;
                }
            }
        }
        const size_t w = cp >= 0x10000 ? 2 : 1;
        // A code point needing a surrogate pair is left out whole when only one unit remains.
        if (units + w > maxUnits) break;
        cps.push_back(cp);
        idx.push_back(static_cast<int>(units));
        units += w;
        i += len;
    }
}

// One character or inline quad with its resolved style. size is the font size before scaling, and
// src the UTF-16 index in the source text.
struct Item {
    char32_t cp = 0;
    int src = 0;
    int size = 0;
    Color32 color;
    bool italic = false;
    bool bold = false;
    bool quad = false;
    float quadWidth = 0;
};

// A bold glyph is thickened as FreeType emboldens an outline: by a 24th of the pixel size,
// widening its box and its advance.
float boldExtra(const Item& it, int px) { return it.bold && !it.quad ? static_cast<float>(px) / 24.0f : 0; }

// Reads at most six digits, so the value cannot overflow. In a size or material tag a seventh
// digit is left unread, the closing '>' is then not found, and the tag stays literal.
bool readInt(const std::u32string& t, size_t& p, int& out) {
    size_t start = p;
    long v = 0;
    while (p < t.size() && t[p] >= '0' && t[p] <= '9' && p - start < 6) v = v * 10 + (t[p++] - '0');
    if (p == start) return false;
    out = static_cast<int>(v);
    return true;
}

// Accepts digits and dots only, so a sign or an exponent is not read as part of the number. strtof
// stops at a second dot: "1.2.3" gives 1.2 with all five characters consumed.
bool readFloat(const std::u32string& t, size_t& p, float& out) {
    std::string num;
    while (p < t.size() && ((t[p] >= '0' && t[p] <= '9') || t[p] == '.') && num.size() < 12)
        num.push_back(static_cast<char>(t[p++]));
    if (num.empty() || num == ".") return false;
    out = std::strtof(num.c_str(), nullptr);
    return std::isfinite(out);
}

// Needs exactly six or eight digits and moves p only on success. "#FF8000" becomes 0xFF8000FF,
// that is 255, 128, 0 with full alpha; five digits are refused, and a ninth is left for the
// caller, whose check for '>' then fails.
bool hexColor(const std::u32string& t, size_t& p, Color32& out) {
    if (p >= t.size() || t[p] != '#') return false;
    size_t q = p + 1;
    uint32_t v = 0;
    int n = 0;
    while (q < t.size() && n < 8) {
        const char32_t c = t[q];
        int d = c >= '0' && c <= '9' ? int(c - '0') : c >= 'a' && c <= 'f' ? int(c - 'a' + 10) : c >= 'A' && c <= 'F' ? int(c - 'A' + 10) : -1;
        if (d < 0) break;
        v = v << 4 | static_cast<uint32_t>(d);
        ++n;
        ++q;
    }
    if (n == 6) v = v << 8 | 0xFF;
    else if (n != 8) return false;
    out = Color32(uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
    p = q;
    return true;
}

bool startsWith(const std::u32string& t, size_t p, const char* s) {
    for (size_t k = 0; s[k]; ++k)
        if (p + k >= t.size() || t[p + k] != static_cast<char32_t>(s[k])) return false;
    return true;
}

// Splits the text into characters and quads with their styles, reading the tags.
void tokenize(const std::vector<char32_t>& cps, const std::vector<int>& idx, const TextGenerationSettings& s,
              int baseSize, std::vector<Item>& out) {
    const std::u32string t(cps.begin(), cps.end());
    // One stack per tag kind, so tags of different kinds may overlap without being nested. For
    // sizes and colors the innermost value wins and closing returns to the outer one; for bold and
    // italic only being non-empty matters; materials only pair up closing tags.
    std::vector<int> sizes, bolds, italics, materials;
    std::vector<Color32> colors;
    const bool baseItalic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
    const bool baseBold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
    const Color32 baseColor(s.color);
    auto emit = [&](size_t p) {
        Item it;
        it.cp = t[p];
        it.src = idx[p];
        it.size = sizes.empty() ? baseSize : sizes.back();
        it.color = colors.empty() ? baseColor : colors.back();
        // A style from the settings cannot be switched off by tags, which only add to it.
        it.italic = baseItalic || !italics.empty();
        it.bold = baseBold || !bolds.empty();
        out.push_back(it);
    };
    for (size_t p = 0; p < t.size();) {
        if (s.richText && t[p] == '<') {
            // q is where reading resumes if a tag is accepted. Otherwise the '<' is emitted as a
            // character and scanning goes on just after it.
            size_t q = p + 1;
            bool taken = false;
            // Accepts the tag only if '>' stands right at the given position, and moves q past it.
            auto close = [&](size_t at) {
                if (at < t.size() && t[at] == '>') {
                    q = at + 1;
                    return true;
                }
                return false;
            };
            if (startsWith(t, q, "b>")) {
                bolds.push_back(1), q += 2, taken = true;
            } else if (startsWith(t, q, "i>")) {
                italics.push_back(1), q += 2, taken = true;
            } else if (startsWith(t, q, "/b>") && !bolds.empty()) {
                bolds.pop_back(), q += 3, taken = true;
            } else if (startsWith(t, q, "/i>") && !italics.empty()) {
                italics.pop_back(), q += 3, taken = true;
            } else if (startsWith(t, q, "size=")) {
                size_t r = q + 5;
                int v = 0;
                if (readInt(t, r, v) && close(r)) {
                    sizes.push_back(std::clamp(v, TextGenerator::kMinFontSize, TextGenerator::kMaxFontSize));
                    taken = true;
                }
            } else if (startsWith(t, q, "/size>") && !sizes.empty()) {
                sizes.pop_back(), q += 6, taken = true;
            } else if (startsWith(t, q, "color=")) {
                size_t r = q + 6;
                Color32 c;
                if (hexColor(t, r, c) && close(r)) {
                    colors.push_back(c);
                    taken = true;
                }
            } else if (startsWith(t, q, "/color>") && !colors.empty()) {
                colors.pop_back(), q += 7, taken = true;
            } else if (startsWith(t, q, "material=")) {
                size_t r = q + 9;
                int v = 0;
                if (readInt(t, r, v) && close(r)) {
                    materials.push_back(v);
                    taken = true;
                }
            } else if (startsWith(t, q, "/material>") && !materials.empty()) {
                materials.pop_back(), q += 10, taken = true;
            } else if (startsWith(t, q, "quad")) {
                // <quad name=value ... /> with size and width read, other attributes skipped.
                size_t r = q + 4;
                // Without attributes a quad takes the surrounding text size and is as wide as it
                // is high.
                int qsize = sizes.empty() ? baseSize : sizes.back();
                float qwidth = 1;
                bool ok = true;
                // Leaves with ok still true only at "/>"; a bad number or an attribute without a
                // following space ends it with ok false, and the tag stays literal.
                while (ok) {
                    while (r < t.size() && t[r] == ' ') ++r;
                    if (startsWith(t, r, "/>")) {
                        q = r + 2;
                        break;
                    }
                    if (startsWith(t, r, "size=")) {
                        r += 5;
                        ok = readInt(t, r, qsize);
                    } else if (startsWith(t, r, "width=")) {
                        r += 6;
                        ok = readFloat(t, r, qwidth);
                    } else {
                        while (r < t.size() && t[r] != ' ' && t[r] != '/' && t[r] != '>' && t[r] != '<') ++r;
                        // A skipped attribute must be followed by a space: "<quad name=a />" is a
                        // quad, "<quad name=a/>" is not.
                        ok = r < t.size() && t[r] == ' ';
                    }
                }
                if (ok) {
                    Item it;
                    it.cp = 0xFFFC;
                    it.src = idx[p];
                    it.size = std::clamp(qsize, TextGenerator::kMinFontSize, TextGenerator::kMaxFontSize);
                    it.quad = true;
                    // A multiple of the quad's size: width 2 at 20 px takes 40 px.
                    it.quadWidth = std::clamp(qwidth, 0.0f, 100.0f);
                    out.push_back(it);
                    taken = true;
                }
            }
            if (taken) {
                p = q;
                continue;
            }
        }
        emit(p);
        ++p;
    }
}

// An index into the item list and the pen position from the line's left edge, in scaled pixels.
struct Placed {
    size_t item;
    float x;
};
// Lengths are in scaled pixels; start is a UTF-16 index in the source text.
struct Line {
    std::vector<Placed> items;
    float width = 0;
    float ascent = 0;
    float height = 0;
    int start = 0;
};

int pixelSize(int size, float scale) {
    const float px = std::nearbyint(static_cast<float>(size) * scale);
    return static_cast<int>(std::clamp(std::isfinite(px) ? px : 1.0f, 1.0f, 4.0f * TextGenerator::kMaxFontSize));
}

// These characters allow a break after them, get no vertices and do not count at the end of a
// line's width.
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Lays the items out in lines at the given scale; `wrapWidth` <= 0 means no wrapping.
std::vector<Line> layout(Face& face, const std::vector<Item>& items, const TextGenerationSettings& s,
                         float wrapWidth) {
    // Starting with one line means that even an empty item list yields a line.
    std::vector<Line> lines(1);
    float pen = 0;
    size_t lastSpace = SIZE_MAX;  // index into the current line's items
    // The tallest item, spaces included, sets the ascent and height. A blank line has none, so it
    // borrows the metrics of the base size and keeps its height. Line spacing scales the height
    // but not the ascent: it moves the following lines, not this line's baseline.
    auto finishMetrics = [&](Line& l, int basePx) {
        float asc = 0, h = 0;
        for (auto& pl : l.items) {
            const Item& it = items[pl.item];
            const int px = pixelSize(it.size, s.scaleFactor);
            const SizeMetrics& m = face.metrics(px);
            asc = std::max(asc, it.quad ? static_cast<float>(px) : m.ascender);
            h = std::max(h, it.quad ? static_cast<float>(px) : m.height);
        }
        if (l.items.empty()) {
            const SizeMetrics& m = face.metrics(basePx);
            asc = m.ascender;
            h = m.height;
        }
        l.ascent = asc;
        l.height = h * s.lineSpacing;
    };
    // Taken from the first item because best fit puts its trial size in the items and leaves
    // s.fontSize alone.
    const int basePx = pixelSize(items.empty() ? s.fontSize : items.front().size, s.scaleFactor);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        Line* cur = &lines.back();
        if (cur->items.empty() && !(it.cp == '\n')) cur->start = it.src;
        if (it.cp == '\n') {
            cur->width = pen;
            lines.emplace_back();
            // Set here because a line that stays empty has no first character to give its start;
            // the line feed itself is never placed.
            lines.back().start = it.src + 1;
            pen = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        const int px = pixelSize(it.size, s.scaleFactor);
        const float adv =
            it.quad ? static_cast<float>(px) * it.quadWidth : face.glyph(it.cp, px).advance + boldExtra(it, px);
        // An empty line takes its first item however wide it is, so each step makes progress.
        // Spaces may run past the edge instead of starting a line. The small tolerance absorbs
        // float error.
        if (wrapWidth > 0 && pen + adv > wrapWidth + 0.001f && !cur->items.empty() && !isSpace(it.cp)) {
            // Break after the last space of the line, or before this character.
            Line next;
            // Moves the word begun after the last space to the new line. With width 50 and
            // advances of 10, "aaa bbb" overflows at the second b: the first b, at x 40, moves to
            // 0 and the pen goes from 50 to 10. If the space is the line's last item there is
            // nothing to move, and the current item opens the new line.
            if (lastSpace != SIZE_MAX && lastSpace + 1 < cur->items.size()) {
                next.items.assign(cur->items.begin() + static_cast<long>(lastSpace) + 1, cur->items.end());
                cur->items.resize(lastSpace + 1);
                const float shift = next.items.front().x;
                for (auto& pl : next.items) pl.x -= shift;
                cur->width = shift;
                pen -= shift;
            } else {
                cur->width = pen;
                pen = 0;
            }
            next.start = next.items.empty() ? it.src : items[next.items.front().item].src;
            lines.push_back(std::move(next));
            // Adding to the vector may move its lines, so the pointer is fetched again; lastSpace
            // indexed the old line and is dropped with it.
            cur = &lines.back();
            lastSpace = SIZE_MAX;
        }
        // Noted before the push, so it is the index of the space itself.
        if (isSpace(it.cp)) lastSpace = cur->items.size();
        cur->items.push_back({i, pen});
        pen += adv;
    }
    lines.back().width = pen;
    for (auto& l : lines) {
        // Trailing spaces do not count towards the width.
        float w = 0;
        for (auto& pl : l.items) {
            const Item& it = items[pl.item];
            if (isSpace(it.cp)) continue;
            const int px = pixelSize(it.size, s.scaleFactor);
            // Ends as the right edge of the last item that is not a space. Leading spaces count
            // through x, while a line of spaces alone has width 0.
            w = pl.x + (it.quad ? static_cast<float>(px) * it.quadWidth
                                : face.glyph(it.cp, px).advance + boldExtra(it, px));
        }
        l.width = w;
        finishMetrics(l, basePx);
    }
    return lines;
}

// n must not exceed the number of lines.
float totalHeight(const std::vector<Line>& lines, size_t n) {
    float h = 0;
    for (size_t i = 0; i < n; ++i) h += lines[i].height;
    return h;
}

float maxWidth(const std::vector<Line>& lines) {
    float w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    return w;
}

struct Prepared {
    Face* face = nullptr;
    std::vector<Item> items;
};

// Leaves face null when there is no font or it cannot be read, so callers must test it before
// layout(). baseSize applies only outside size tags; tagged text and quads with their own size
// keep theirs whatever size is tried.
Prepared prepare(const std::string& text, const TextGenerationSettings& s, int baseSize) {
    Prepared p;
    if (!s.font) return p;
    p.face = Singletons::get<FaceCache>().open(*s.font);
    if (!p.face) return p;
    std::vector<char32_t> cps;
    std::vector<int> idx;
    decode(text, TextGenerator::kMaxTextUnits, cps, idx);
    tokenize(cps, idx, s, baseSize, p.items);
    return p;
}

// Results are divided by the scale, so zero, negative, infinite and NaN values fall back to 1.
float safeScale(float f) { return f > 0 && std::isfinite(f) ? f : 1; }

}  // namespace

float TextGenerator::advanceOf(const Font& font, char32_t cp, int pixelSize) {
    Face* f = Singletons::get<FaceCache>().open(font);
    return f ? f->glyph(cp, std::clamp(pixelSize, 1, 4 * kMaxFontSize)).advance : -1;
}

bool TextGenerator::populate(const std::string& text, const TextGenerationSettings& in) {
    // Cleared before anything can fail, so a false return leaves no vertices or lines of an
    // earlier text.
    verts_.clear();
    lines_.clear();
    visible_ = 0;
    TextGenerationSettings s = in;
    s.scaleFactor = safeScale(s.scaleFactor);
    s.fontSize = std::clamp(s.fontSize, kMinFontSize, kMaxFontSize);
    usedSize_ = s.fontSize;
    const float sf = s.scaleFactor;
    // The extents go to scaled pixels like the glyph metrics, with negative sizes taken as 0.
    const Vector2 ext{std::max(0.0f, s.generationExtents.x) * sf, std::max(0.0f, s.generationExtents.y) * sf};
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    const bool truncate = s.verticalOverflow == VerticalWrapMode::Truncate;

    Prepared p = prepare(text, s, s.fontSize);
    if (!p.face) return false;
    // A zero width reads as no wrapping in layout(), even in Wrap mode.
    std::vector<Line> lines = layout(*p.face, p.items, s, wrap ? ext.x : 0);
    if (s.resizeTextForBestFit) {
        // The largest size from the maximum down to the minimum whose layout fits.
        const int hi = std::clamp(s.resizeTextMaxSize, kMinFontSize, kMaxFontSize);
        // Capping the minimum at hi makes the loop run at least once, even when the settings give
        // a minimum above the maximum.
        const int lo = std::clamp(s.resizeTextMinSize, kMinFontSize, hi);
        for (int size = hi; size >= lo; --size) {
            Prepared q = prepare(text, s, size);
            std::vector<Line> l = layout(*q.face, q.items, s, wrap ? ext.x : 0);
            usedSize_ = size;
            // Items and lines are replaced together, because the lines hold indexes into these
            // items. This comes before the fit test, so if no size fits, the layout of the
            // smallest one remains.
            p = std::move(q);
            lines = std::move(l);
            if (totalHeight(lines, lines.size()) <= ext.y + 0.001f && (wrap || maxWidth(lines) <= ext.x + 0.001f))
                break;
        }
    }
    // Truncation keeps whole lines from the top: with a height of 40 and lines of 16, two stay. A
    // first line that is too tall leaves none.
    size_t kept = lines.size();
    if (truncate) {
        float h = 0;
        kept = 0;
        while (kept < lines.size() && h + lines[kept].height <= ext.y + 0.001f) h += lines[kept++].height;
    }
    const int anchor = std::clamp(static_cast<int>(s.textAnchor), 0, 8);
    // The anchors form three rows of three: MiddleRight, 5, gives column 2 and row 1.
    const int col = anchor % 3, row = anchor / 3;
    const float blockH = totalHeight(lines, kept);
    // Edges of the rectangle relative to its pivot, y up. For 100 by 40 with a centred pivot, left
    // is -50 and top 20; a 32 high block in the middle row then starts at 16.
    const float left = -s.pivot.x * ext.x;
    const float top = (1 - s.pivot.y) * ext.y;
    float y = top - (row == 0 ? 0 : row == 1 ? (ext.y - blockH) / 2 : ext.y - blockH);
    for (size_t li = 0; li < kept; ++li) {
        const Line& l = lines[li];
        lines_.push_back({l.start, l.height / sf, y / sf});
        const float x0 = left + (col == 0 ? 0 : col == 1 ? (ext.x - l.width) / 2 : ext.x - l.width);
        const float baseline = y - l.ascent;
        for (const Placed& pl : l.items) {
            const Item& it = p.items[pl.item];
            // Counted before the space test, so spaces are included although they get no vertices.
            ++visible_;
            if (isSpace(it.cp)) continue;
            const int px = pixelSize(it.size, sf);
            float gx0, gx1, gy0, gy1;
            if (it.quad) {
                gx0 = x0 + pl.x;
                gx1 = gx0 + static_cast<float>(px) * it.quadWidth;
                // An inline quad stands 80% above the baseline and 20% below: at 20 px, 16 up and
                // 4 down.
                gy1 = baseline + static_cast<float>(px) * 0.8f;
                gy0 = gy1 - static_cast<float>(px);
            } else {
                const Glyph& g = p.face->glyph(it.cp, px);
                gx0 = x0 + pl.x + g.bearingX;
                gx1 = gx0 + g.width + boldExtra(it, px);
                gy1 = baseline + g.bearingY;
                gy0 = gy1 - g.height;
            }
            // Italic is made by pushing the upper corners right by a fifth of the glyph's height,
            // 2 px for a height of 10. Inline quads stay upright.
            const float slant = it.italic && !it.quad ? (gy1 - gy0) * 0.2f : 0;
            UIVertex v;
            v.color = it.color;
            auto put = [&](float x, float yy, float u, float w) {
                v.position = {x / sf, yy / sf, 0};
                v.uv0 = {u, w, 0, 0};
                verts_.push_back(v);
            };
            // This corner order, clockwise from the upper left, is what lets Text::onPopulateMesh
            // take the vertices four at a time.
            put(gx0 + slant, gy1, 0, 1);
            put(gx1 + slant, gy1, 1, 1);
            put(gx1, gy0, 1, 0);
            put(gx0, gy0, 0, 0);
        }
        y -= l.height;
    }
    return true;
}

float TextGenerator::getPreferredWidth(const std::string& text, const TextGenerationSettings& in) {
    // Best fit plays no part in the preferred sizes: they are measured at the clamped font size.
    TextGenerationSettings s = in;
    s.scaleFactor = safeScale(s.scaleFactor);
    s.fontSize = std::clamp(s.fontSize, kMinFontSize, kMaxFontSize);
    Prepared p = prepare(text, s, s.fontSize);
    if (!p.face || p.items.empty()) return 0;
    return maxWidth(layout(*p.face, p.items, s, 0)) / s.scaleFactor;
}

float TextGenerator::getPreferredHeight(const std::string& text, const TextGenerationSettings& in) {
    TextGenerationSettings s = in;
    s.scaleFactor = safeScale(s.scaleFactor);
    s.fontSize = std::clamp(s.fontSize, kMinFontSize, kMaxFontSize);
    Prepared p = prepare(text, s, s.fontSize);
    // Without the empty test a text with no items would get one line's height, since layout()
    // begins with a line.
    if (!p.face || p.items.empty()) return 0;
    const float wrapW = s.horizontalOverflow == HorizontalWrapMode::Wrap ? s.generationExtents.x * s.scaleFactor : 0;
    auto lines = layout(*p.face, p.items, s, wrapW);
    return totalHeight(lines, lines.size()) / s.scaleFactor;
}

}  // namespace engine
