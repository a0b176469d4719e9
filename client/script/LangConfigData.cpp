/*
 * Loads the language table from a binary or a line-based source into one id-to-text map. Both
 * readers pass each pair through add, which decodes the escapes and settles duplicate ids, and
 * they fill a local map that replaces lanDic only at the end. A read or an id line that throws
 * therefore leaves the previous table in place.
 */
#include "script/LangConfigData.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "core/Utf16.h"
#include "engine/Debug.h"
#include "net/ByteArray.h"

namespace {

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

/// The code unit of four hexadecimal digits at s[at], or -1.
int32_t hex4(std::u16string_view s, size_t at) {
    if (at + 4 > s.size()) return -1;
    int32_t v = 0;
    for (size_t i = 0; i < 4; ++i) {
        const int d = hexValue(s[at + i]);
        if (d < 0) return -1;
        // Moves the earlier digits up one hexadecimal place: "0041" ends as 4 * 16 + 1 = 65.
        v = v * 16 + d;
    }
    return v;
}

int32_t parseId(const std::string& s) {
    int32_t v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    // from_chars skips no leading space and p != end refuses leftovers, so "12" passes while "12 "
    // or a line ending in a carriage return throws, as does a value beyond 32 bits.
    if (ec != std::errc() || p != end || s.empty()) throw std::invalid_argument("LangConfigData: bad id line " + s);
    return v;
}

}  // namespace

std::string LangConfigData::decodeEscapes(const std::string& text) {
    if (text.find('\\') == std::string::npos) return text;
    std::string lf;
    lf.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            lf.push_back('\n');
            ++i;
        } else {
            lf.push_back(text[i]);
        }
    }
    if (lf.find("\\u{") == std::string::npos) return lf;
    // "\u{hhhh}" stands for one UTF-16 code unit: decode over code units so that two
    // escapes of a surrogate pair make one character.
    const std::u16string in = Utf16::toUtf16(lf);
    std::u16string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // An escape spans eight units, from the backslash at i to the closing brace at i + 7. One
        // that is cut short or holds a bad digit is copied as plain text.
        if (in[i] == u'\\' && i + 7 < in.size() && in[i + 1] == u'u' && in[i + 2] == u'{' && in[i + 7] == u'}') {
            const int32_t v = hex4(in, i + 3);
            if (v >= 0) {
                out.push_back(static_cast<char16_t>(v));
                i += 7;
                continue;
            }
        }
        out.push_back(in[i]);
    }
    return Utf16::toUtf8(out);
}

void LangConfigData::add(std::map<int32_t, std::string>& dic, int32_t id, const std::string& text) {
    auto [it, added] = dic.try_emplace(id, decodeEscapes(text));
    if (!added) {
        engine::Debug::logError("same lang:" + std::to_string(id));
        it->second = decodeEscapes(text);
    }
}

void LangConfigData::decodeFromByteArray(ByteArray& by) {
    std::map<int32_t, std::string> dic;
    by.readString();
    const int32_t n = by.readInt32();
    for (int32_t i = 0; i < n; ++i) {
        // Read in a statement of its own, because the evaluation order of call arguments is not
        // fixed and the id comes first in the data.
        const int32_t id = by.readInt32();
        add(dic, id, by.readString());
    }
    lanDic = std::move(dic);
}

void LangConfigData::decodeFromStr(const std::string& str) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = str.find('\n', start);
        lines.push_back(str.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    std::map<int32_t, std::string> dic;
    // A final line feed leaves an empty last line: "1\nabc\n" splits into three, and i + 1 < 3
    // holds for the first pair alone.
    for (size_t i = 0; i + 1 < lines.size(); i += 2) add(dic, parseId(lines[i]), lines[i + 1]);
    lanDic = std::move(dic);
}
