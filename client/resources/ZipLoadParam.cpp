/*
 * Unpacks a zip archive from memory into a map of file name to bytes, using libzip. _decodeRes
 * fills a new map through unpack, and getZipByte then serves entries from it without copying. The
 * map exists only after a complete unpack, which is what checkRes tests.
 */
#include "resources/ZipLoadParam.h"

#include <zip.h>

void ZipLoadParam::_decodeRes(engine::WebRequest& www) {
    _zipDic = std::make_unique<std::map<std::string, std::vector<uint8_t>>>();
    std::string error;
    if (!unpack(bodyOf(www), *_zipDic, error)) {
        // Entries unpacked before the failure are dropped too, so no partial archive is served.
        _zipDic.reset();
        setDecodeError(error);
    }
}

bool ZipLoadParam::unpack(const std::vector<uint8_t>& bytes, std::map<std::string, std::vector<uint8_t>>& out,
                          std::string& error) {
    zip_error_t ze;
    zip_error_init(&ze);
    // The 0 leaves the buffer with the caller: libzip reads `bytes` in place, so it must outlive
    // the archive handle.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
    if (!src) {
        error = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return false;
    }
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
    if (!za) {
        error = std::string("not a zip archive: ") + zip_error_strerror(&ze);
        // A failed open does not take over the source, so it is freed here; after a successful
        // open the archive owns it.
        zip_source_free(src);
        zip_error_fini(&ze);
        return false;
    }
    zip_error_fini(&ze);
    bool ok = true;
    uint64_t total = 0;
    zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; ok && i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            error = "unreadable entry";
            ok = false;
            break;
        }
        std::string name = st.name;
        size_t cut = name.find_last_of("/\\");
        std::string file = cut == std::string::npos ? name : name.substr(cut + 1);
        // Directory entries end in a separator: "img/" gives an empty file name and is skipped,
        // while "img/a.png" is stored as "a.png".
        if (file.empty()) continue;
        total += st.size;
        // Checked before the buffer is allocated: after 700 MiB, an entry of 400 MiB brings the
        // total to 1100 MiB, above 1024, and ends the unpack.
        if (total > MAX_UNPACKED) {
            error = "archive unpacks to more than the limit";
            ok = false;
            break;
        }
        std::vector<uint8_t> data(static_cast<size_t>(st.size));
        zip_file_t* zf = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
        if (!zf) {
            error = "cannot open entry " + name;
            ok = false;
            break;
        }
        // An empty entry needs no read and is still stored, with no bytes.
        zip_int64_t got = data.empty() ? 0 : zip_fread(zf, data.data(), data.size());
        zip_fclose(zf);
        if (got < 0 || static_cast<uint64_t>(got) != st.size) {
            error = "damaged entry " + name;
            ok = false;
            break;
        }
        out[file] = std::move(data);
    }
    // Closes the archive on success and failure alike, without writing anything, and releases the
    // source.
    zip_discard(za);
    return ok;
}

// The returned pointer refers into the map, so it is valid only until Destroy or the next decode.
const std::vector<uint8_t>* ZipLoadParam::getZipByte(const std::string& path) const {
    if (!_zipDic) return nullptr;
    size_t cut = path.rfind('/');
    auto it = _zipDic->find(cut == std::string::npos ? path : path.substr(cut + 1));
    return it == _zipDic->end() ? nullptr : &it->second;
}

void ZipLoadParam::Destroy(bool removeAll) {
    _zipDic.reset();
    LoadParam::Destroy(removeAll);
}
