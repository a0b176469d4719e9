/*
 * Unpacks an in-memory zip archive over several frames and converts whole buffers to and from
 * gzip. decompress opens a reader over bytes the object keeps, then onEnterFrame is called until
 * it answers 1, passing each file to the callback as soon as it is read. Position and output total
 * live in the object, so a new decompress drops the archive in progress. The gzip functions are
 * static and share none of that state.
 */
#include "update/ZipManager.h"

#include <zip.h>
#include <zlib.h>

#include "core/LogManager.h"
#include "engine/Singletons.h"
#include "engine/Time.h"

ZipManager* ZipManager::getInstance() { return &engine::Singletons::get<ZipManager>(); }

ZipManager::~ZipManager() { close(); }

// The reader is discarded before `source_` is cleared because libzip reads straight from that
// buffer. A repeated call finds `s` null and only resets the rest.
void ZipManager::close() {
    if (s) zip_discard(s);
    s = nullptr;
    source_.clear();
    next_ = 0;
    unpacked_ = 0;
}

void ZipManager::decompress(std::vector<uint8_t> datas, zipOutDelegate out, float pt) {
    close();
    opFun = std::move(out);
    perTime = pt;
    source_ = std::move(datas);
    zip_error_t ze;
    zip_error_init(&ze);
    // The 0 tells libzip not to free the buffer: it stays owned by `source_` and must outlive `s`.
    zip_source_t* src = zip_source_buffer_create(source_.data(), source_.size(), 0, &ze);
    if (src) {
        s = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
        // A successful open takes over the source; after a failed one it still has to be freed
        // here.
        if (!s) zip_source_free(src);
    }
    if (!s) LogManager::LogError(std::string("ZipManager: not a zip archive: ") + zip_error_strerror(&ze), false);
    zip_error_fini(&ze);
}

int32_t ZipManager::onEnterFrame() {
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    // The clock is checked between entries only, so one large entry can overrun the budget.
    while (engine::Time::realtimeSinceStartupAsDouble() - start < perTime) {
        if (!s || next_ >= zip_get_num_entries(s, 0)) {
            opFun = nullptr;
            close();
            return 1;
        }
        const auto index = static_cast<zip_uint64_t>(next_++);
        zip_stat_t st;
        if (zip_stat_index(s, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            LogManager::LogError("ZipManager: unreadable entry " + std::to_string(index), false);
            // Jumping to the end gives up the whole archive: the next pass finds no entry left,
            // closes the reader and answers 1.
            next_ = zip_get_num_entries(s, 0);
            continue;
        }
        const std::string name = st.name;
        // Both separators count: "a/b\c.txt" gives "c.txt", while "a/b/" gives an empty name and
        // is skipped as a folder.
        const size_t cut = name.find_last_of("/\\");
        const std::string file = cut == std::string::npos ? name : name.substr(cut + 1);
        if (file.empty()) continue;
        zip_file_t* zf = zip_fopen_index(s, index, 0);
        if (!zf) {
            LogManager::LogError("ZipManager: cannot open entry " + name, false);
            next_ = zip_get_num_entries(s, 0);
            continue;
        }
        std::vector<uint8_t> data;
        uint8_t chunk[ENTRY_CHUNK];
        bool ok = true;
        while (true) {
            const zip_int64_t got = zip_fread(zf, chunk, sizeof chunk);
            // The negative test comes first because the cast would turn an error into a huge
            // count. `unpacked_` runs over the whole archive, so many small entries reach the
            // limit too.
            if (got < 0 || unpacked_ + static_cast<uint64_t>(got) > MAX_OUTPUT) {
                ok = false;
                break;
            }
            if (got == 0) break;
            unpacked_ += static_cast<uint64_t>(got);
            data.insert(data.end(), chunk, chunk + got);
        }
        zip_fclose(zf);
        if (!ok) {
            LogManager::LogError("ZipManager: damaged or oversized entry " + name, false);
            next_ = zip_get_num_entries(s, 0);
            continue;
        }
        if (opFun) opFun(file, data);
    }
    return 0;
}

std::vector<uint8_t> ZipManager::createZipFile(const std::vector<uint8_t>& rawData) {
    z_stream zs{};
    std::vector<uint8_t> out;
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return out;
    // Worst-case room lets the single Z_FINISH call complete the stream; `total_out` then trims
    // the spare bytes.
    out.resize(deflateBound(&zs, static_cast<uLong>(rawData.size())) + 32);
    zs.next_in = const_cast<Bytef*>(rawData.data());
    zs.avail_in = static_cast<uInt>(rawData.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::optional<std::vector<uint8_t>> ZipManager::gunzip(const std::vector<uint8_t>& info, size_t skip) {
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK) return std::nullopt;
    zs.next_in = const_cast<Bytef*>(info.data());
    zs.avail_in = static_cast<uInt>(info.size());
    std::vector<uint8_t> out;
    uint8_t chunk[GZIP_CHUNK];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        const size_t got = sizeof chunk - zs.avail_out;
        if (out.size() + got > MAX_OUTPUT) {
            rc = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + got);
        if (rc == Z_OK && got == 0 && zs.avail_in == 0) rc = Z_BUF_ERROR;  // the stream ends early
    }
    inflateEnd(&zs);
    // Only Z_STREAM_END is success, so a truncated stream yields nothing instead of its partial
    // output.
    if (rc != Z_STREAM_END) {
        LogManager::LogError("ZipManager: damaged gzip stream", false);
        return std::nullopt;
    }
    // Capped at the output size, so skipping 1 byte of an empty result erases nothing.
    out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(std::min(skip, out.size())));
    return out;
}

std::optional<std::string> ZipManager::unGZipString(const std::vector<uint8_t>& info) {
    auto bytes = gunzip(info, 0);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<uint8_t>> ZipManager::unGZipByte(const std::vector<uint8_t>& info) { return gunzip(info, 1); }
