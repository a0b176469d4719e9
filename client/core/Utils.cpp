/*
 * Parses key-value text, strips digits or non-digits from strings, and reads, writes, moves and
 * deletes whole local files. The digit filters convert UTF-8 to UTF-16, run a pattern compiled on
 * first use, and convert back. The savers build the full content in memory and share one path:
 * write a temporary file, rename it, and turn an exception into a logged warning and false.
 * Reading throws instead, and moving returns the message. State shared between calls is limited to
 * the two compiled patterns and an atomic counter for temporary names.
 */
#include "core/Utils.h"

// Must come before the include: it makes the unsuffixed pcre2 names mean the 16-bit functions,
// which fit char16_t text.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "core/DecimalText.h"
#include "core/Utf16.h"
#include "engine/Debug.h"

namespace fs = std::filesystem;

// ---- Text ---------------------------------------------------------------------------------

namespace {

// Keeps empty parts: "a,,b" gives "a", "", "b", and an empty text gives one empty part, so the
// result is never empty.
std::vector<std::string> splitAt(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        if (at == std::string::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

// Tests ASCII codes 9 to 13 and the space without consulting the locale, so bytes of multi-byte
// UTF-8 characters never match.
bool isSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/// A pattern compiled once for the process (16-bit, one character per UTF-16 code unit,
/// Unicode classes), replaced by nothing throughout a text.
class Eraser {
public:
    explicit Eraser(std::u16string_view pattern) : context_(pcre2_match_context_create(nullptr)) {
        int err = 0;
        PCRE2_SIZE offset = 0;
        code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UCP, &err, &offset,
                              nullptr);
        if (!code_ || !context_) throw std::runtime_error("Utils: pattern setup failed");
        // Both limits bound the work of one match; exceeding them gives a negative code, which
        // erase turns into an exception.
        pcre2_set_match_limit(context_, 1000000);
        pcre2_set_depth_limit(context_, 10000);
    }
    ~Eraser() {
        pcre2_code_free(code_);
        pcre2_match_context_free(context_);
    }
    // The object owns two raw handles that its destructor frees, so a copy would free them twice.
    Eraser(const Eraser&) = delete;
    Eraser& operator=(const Eraser&) = delete;

    std::string erase(const std::string& text) const {
        const std::u16string in = Utf16::toUtf16(text);
        // Erasing never lengthens the text, so the input size is enough; the extra unit holds the
        // terminating zero that pcre2_substitute writes.
        std::u16string out(in.size() + 1, u'\0');
        PCRE2_SIZE outLen = out.size();
        const char16_t empty = 0;
        int rc = pcre2_substitute(code_, reinterpret_cast<PCRE2_SPTR>(in.data()), in.size(), 0,
                                  PCRE2_SUBSTITUTE_GLOBAL, nullptr, context_, reinterpret_cast<PCRE2_SPTR>(&empty), 0,
                                  reinterpret_cast<PCRE2_UCHAR*>(out.data()), &outLen);
        if (rc < 0) throw std::runtime_error("Utils: pattern match failed (" + std::to_string(rc) + ")");
        // On success outLen has become the length of the result without the terminating zero.
        out.resize(outLen);
        return Utf16::toUtf8(out);
    }

private:
    pcre2_code* code_ = nullptr;
    pcre2_match_context* context_ = nullptr;
};

const Eraser& digits() {
    static const Eraser e(u"\\d");
    return e;
}
// The star removes a whole run as one match; empty matches in front of digits change nothing.
// "a12b3" becomes "123".
const Eraser& nonDigits() {
    static const Eraser e(u"[^\\d]*");
    return e;
}

}  // namespace

std::map<std::string, std::string> Utils::getDic(const std::optional<std::string>& str, char split1, char split2,
                                                 bool isTrim) {
    std::map<std::string, std::string> dic;
    if (!str || str->empty()) return dic;
    std::string text = *str;
    if (isTrim) {
        size_t b = 0, e = text.size();
        while (b < e && isSpace(static_cast<unsigned char>(text[b]))) ++b;
        while (e > b && isSpace(static_cast<unsigned char>(text[e - 1]))) --e;
        text = text.substr(b, e - b);
    }
    std::erase(text, '\r');
    // With ';' and '=', "a=1;b;c=;a=3" gives a -> "1" and c -> "": "b" has one part and is
    // dropped, and emplace leaves the first "a" in place.
    for (const std::string& piece : splitAt(text, split1)) {
        if (piece.empty()) continue;
        std::vector<std::string> kv = splitAt(piece, split2);
        if (kv.size() >= 2) dic.emplace(kv[0], kv[1]);
    }
    return dic;
}

std::string Utils::RemoveNumber(const std::string& key) { return digits().erase(key); }

std::string Utils::RemoveNotNumber(const std::string& key) { return nonDigits().erase(key); }

// ---- Files --------------------------------------------------------------------------------

namespace {

const std::string BOM = "\xEF\xBB\xBF";

/// Writes `content` to a temporary file beside `path`, then renames it over `path`.
/// Throws std::runtime_error / filesystem_error with the failure's description.
void writeReplacing(const fs::path& path, const std::string& content) {
    // Gives each write in this process its own temporary name, so two threads saving the same path
    // don't write into one temporary file.
    static std::atomic<uint64_t> serial{0};
    if (path.has_parent_path() && !fs::exists(path.parent_path())) fs::create_directories(path.parent_path());
    fs::path tmp = path;
    tmp += ".tmp" + std::to_string(++serial);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot open " + tmp.string() + " for writing");
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        // Flushing here brings buffered write errors to light before the rename can replace the
        // old file.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(tmp, ec);
            throw std::runtime_error("cannot write " + tmp.string());
        }
    }
    // The inner block has closed the stream by now; some platforms refuse to rename an open file.
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(tmp, ignored);
        throw fs::filesystem_error("cannot replace the file", tmp, path, ec);
    }
}

// The savers' common end: any standard exception from the write becomes one warning line, starting
// with the caller's prefix.
bool save(const std::string& path, const std::string& content, const char* warning) {
    try {
        writeReplacing(fs::path(path), content);
        return true;
    } catch (const std::exception& e) {
        engine::Debug::logWarning(std::string(warning) + path + " , " + e.what());
        return false;
    }
}

}  // namespace

void Utils::createDirectory(const std::string& filepath) {
    fs::path dir = fs::path(filepath).parent_path();
    if (!dir.empty() && !fs::exists(dir)) fs::create_directories(dir);
}

bool Utils::saveFileToLocale(const std::string& path, const std::vector<uint8_t>* bytes) {
    if (!bytes) return false;
    return save(path, std::string(bytes->begin(), bytes->end()), "saveFileToLocale error:");
}

bool Utils::saveFileToLocale(const std::string& path, const std::optional<std::string>& str, bool checkCreate) {
    if (!str) return false;
    try {
        // An existing file counts as success here. The check has its own try because fs::exists
        // can throw before save is reached.
        if (checkCreate && fs::exists(fs::path(path))) return true;
    } catch (const std::exception& e) {
        engine::Debug::logWarning("saveToFile error:" + path + " , " + e.what());
        return false;
    }
    return save(path, BOM + *str, "saveToFile error:");
}

bool Utils::saveFileToLocale(const std::string& path, const std::vector<std::string>* lines) {
    if (!lines) return false;
    std::string content = BOM;
    // Lines "a" and "b" give "a\nb\n" after the mark; an empty list still writes a file holding
    // just the mark.
    for (const std::string& line : *lines) content += line + "\n";
    return save(path, content, "saveToFile error:");
}

void Utils::deleteFile(const std::string& path) {
    std::error_code ec;
    fs::path p(path);
    if (!fs::exists(p, ec)) return;
    if (!fs::remove(p, ec) || ec)
        engine::Debug::logError("delete file error :" + path + " , " + (ec ? ec.message() : "not removed"));
}

std::optional<std::string> Utils::ReadLocalFile(const std::string& localFilePath) {
    fs::path p(localFilePath);
    // Tells a missing path (null) from one that exists but is no regular file, such as a folder,
    // which throws.
    if (!fs::is_regular_file(p)) {
        if (fs::exists(p)) throw std::runtime_error("ReadLocalFile: not a file: " + localFilePath);
        return std::nullopt;
    }
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("ReadLocalFile: cannot open " + localFilePath);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("ReadLocalFile: cannot read " + localFilePath);
    // A text shorter than the mark simply compares unequal, so empty files pass through unchanged.
    if (text.compare(0, BOM.size(), BOM) == 0) text.erase(0, BOM.size());
    return text;
}

// The result is an error message, so an empty optional means success. Creating the folder sits
// inside the try, so its failure is reported the same way.
std::optional<std::string> Utils::MoveFile(const std::string& src, const std::string& dest) {
    try {
        createDirectory(dest);
        fs::rename(fs::path(src), fs::path(dest));
        return std::nullopt;
    } catch (const std::exception& e) {
        std::string message = e.what();
        engine::Debug::logError(message + ", " + src + " to " + dest);
        return message;
    }
}

std::string Utils::toSizeM(int64_t size) {
    // Dividing a float by 1024 is exact here, so precision is lost in the cast (from 16777217
    // bytes up) and in the two-decimal formatting.
    return DecimalText::fixed(static_cast<float>(size) / 1024.0f / 1024.0f, 2);
}
