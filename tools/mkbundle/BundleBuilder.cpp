/*
 * Packs a folder described by its manifest.json into a zip archive, in memory or as a file. The
 * file route runs the in-memory one and then writes its bytes, so both yield the same archive. The
 * manifest goes in first, then the files its assets name, in manifest order; an asset with a
 * source has that plain-text PPM turned into a PNG on the way. Each step returns false and fills
 * the error string on failure, which ends the build before an archive file is put in place.
 */
#include "BundleBuilder.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/BundleManifest.h"
#include "engine/ImageEncoding.h"

namespace {

using nlohmann::json;

// 1980-01-01, the earliest time a zip entry can hold.
constexpr time_t kEntryTime = 315532800;

// An empty file counts as a success and leaves `out` empty; earlier contents of `out` are
// replaced.
bool readFile(const std::filesystem::path& p, std::vector<uint8_t>& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Names inside the folder only: no absolute paths, no "..", no backslashes.
bool safeRelative(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    // Whole path parts are compared, so "a..b/c" passes while "a/../b" is refused.
    for (auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

}  // namespace

bool BundleBuilder::ppmToPng(const std::string& text, std::vector<uint8_t>& png, std::string& error) {
    std::istringstream in;
    // Comments run from '#' to the end of the line.
    std::string clean;
    bool comment = false;
    // Comment characters become spaces rather than vanish, and the newline stays, so "12#x"
    // followed by a line "34" still reads as two numbers.
    for (char c : text) {
        if (c == '#') comment = true;
        if (c == '\n') comment = false;
        clean.push_back(comment ? ' ' : c);
    }
    in.str(clean);
    std::string magic;
    long w = 0, h = 0, maxval = 0;
    if (!(in >> magic >> w >> h >> maxval) || magic != "P3") {
        error = "not a plain-text PPM (P3) image";
        return false;
    }
    // The limits also bound the arithmetic below: at most 4096 * 4096 * 4 = 67108864 bytes, which
    // fits even a 32-bit long.
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || maxval <= 0 || maxval > 65535) {
        error = "PPM size or maximum value out of range";
        return false;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    for (long i = 0; i < w * h; ++i) {
        for (int c = 0; c < 3; ++c) {
            long v = -1;
            if (!(in >> v) || v < 0 || v > maxval) {
                error = "PPM pixel data is short or out of range";
                return false;
            }
            // Scales to 0..255 with rounding to nearest: 1 of 2 gives (255 + 1) / 2 = 128, and v
            // == maxval gives exactly 255.
            rgba[static_cast<size_t>(i * 4 + c)] = static_cast<uint8_t>((v * 255 + maxval / 2) / maxval);
        }
        // PPM carries no alpha, so each pixel is made opaque.
        rgba[static_cast<size_t>(i * 4 + 3)] = 255;
    }
    png = engine::ImageEncoding::encodeToPNG(rgba.data(), static_cast<int>(w), static_cast<int>(h));
    if (png.empty()) {
        error = "PNG encoding failed";
        return false;
    }
    return true;
}

bool BundleBuilder::zip(const Entries& entries, std::vector<uint8_t>& out, std::string& error) {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (!src) {
        error = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return false;
    }
    // Closing or discarding the archive drops its own reference to the source. This extra one
    // keeps the buffer alive so the finished bytes can be read back.
    zip_source_keep(src);
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &ze);
    if (!za) {
        error = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        zip_source_free(src);
        return false;
    }
    zip_error_fini(&ze);
    for (auto& [name, bytes] : entries) {
        // libzip frees the copy once the archive is written.
        void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
        // An empty entry still asks for one byte, since malloc(0) may return null and would look
        // like a failure here.
        if (!copy) {
            error = "out of memory";
            zip_discard(za);
            zip_source_free(src);
            return false;
        }
        if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
        zip_source_t* fs = zip_source_buffer(za, copy, bytes.size(), 1);
        // With the overwrite flag a repeated name replaces the earlier entry instead of failing.
        zip_int64_t idx = fs ? zip_file_add(za, name.c_str(), fs, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            error = "cannot add " + name + ": " + zip_strerror(za);
            // A failed add leaves the source with the caller. Freeing it also frees the copy it
            // took over; without a source the copy must be freed directly.
            if (fs) zip_source_free(fs);
            else std::free(copy);
            zip_discard(za);
            zip_source_free(src);
            return false;
        }
        // A fixed time keeps the clock from making two builds of the same entries differ.
        zip_file_set_mtime(za, static_cast<zip_uint64_t>(idx), kEntryTime, 0);
    }
    // The entry data is read and written only here, so the copies must live until now. A failed
    // close leaves the archive open, hence the discard.
    if (zip_close(za) != 0) {
        error = std::string("cannot write the archive: ") + zip_strerror(za);
        zip_discard(za);
        zip_source_free(src);
        return false;
    }
    out.clear();
    bool ok = zip_source_open(src) == 0;
    if (ok) {
        zip_source_seek(src, 0, SEEK_END);
        zip_int64_t size = zip_source_tell(src);
        zip_source_seek(src, 0, SEEK_SET);
        ok = size >= 0;
        if (ok) {
            out.resize(static_cast<size_t>(size));
            ok = size == 0 || zip_source_read(src, out.data(), static_cast<zip_uint64_t>(size)) == size;
        }
        zip_source_close(src);
    }
    zip_source_free(src);
    if (!ok) error = "cannot read the archive back";
    return ok;
}

bool BundleBuilder::buildToMemory(const std::string& folder, std::vector<uint8_t>& out, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path dir(folder);
    std::vector<uint8_t> manifestBytes;
    if (!readFile(dir / "manifest.json", manifestBytes)) {
        error = "cannot read " + (dir / "manifest.json").string();
        return false;
    }
    const std::string manifestText(manifestBytes.begin(), manifestBytes.end());
    engine::BundleManifest manifest;
    // Must run before the raw parse below, which throws on malformed text instead of filling
    // `error`.
    if (!engine::BundleManifest::parse(manifestText, manifest, error)) return false;

    // Sources that become files are named in the raw manifest ("source").
    json doc = json::parse(manifestText);
    Entries entries;
    entries.emplace_back("manifest.json", manifestBytes);
    std::set<std::string> added{"manifest.json"};
    const json& assets = doc["assets"];
    // The index serves both the raw list and manifest.assets, so the two must keep the same order
    // and length.
    for (size_t i = 0; i < assets.size(); ++i) {
        const std::string file = assets[i].value("file", std::string());
        const std::string source = assets[i].value("source", std::string());
        // Assets may share a file: the first one supplies the bytes and later ones are skipped,
        // whatever source they name. Seeding the set with manifest.json keeps an asset from adding
        // it twice.
        if (file.empty() || added.count(file)) continue;
        if (!safeRelative(file) || (!source.empty() && !safeRelative(source))) {
            error = "asset " + manifest.assets[i].name + " names a file outside the folder";
            return false;
        }
        std::vector<uint8_t> bytes;
        // With a source, the PNG is stored under the asset's file name, and that file need not
        // exist in the folder.
        if (!source.empty()) {
            std::vector<uint8_t> text;
            if (!readFile(dir / source, text)) {
                error = "cannot read " + (dir / source).string();
                return false;
            }
            std::string why;
            if (!ppmToPng(std::string(text.begin(), text.end()), bytes, why)) {
                error = source + ": " + why;
                return false;
            }
        } else if (!readFile(dir / file, bytes)) {
            error = "cannot read " + (dir / file).string();
            return false;
        }
        entries.emplace_back(file, std::move(bytes));
        added.insert(file);
    }
    return zip(entries, out, error);
}

bool BundleBuilder::build(const std::string& folder, const std::string& outPath, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!buildToMemory(folder, bytes, error)) return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    auto parent = fs::path(outPath).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    // Written beside the target, so the rename stays in one directory and an existing archive is
    // untouched until the new one is written.
    const std::string tmp = outPath + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!o) {
            error = "cannot write " + tmp;
            return false;
        }
    }
    fs::rename(tmp, outPath, ec);
    if (ec) {
        error = "cannot write " + outPath + ": " + ec.message();
        return false;
    }
    return true;
}
