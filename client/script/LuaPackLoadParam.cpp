/*
 * Turns downloaded or in-memory bytes into one of three results: unzipped entries, a raw byte
 * copy, or an asset bundle whose assets load afterwards. Zip and raw content is complete when
 * initByBytes returns, while the bundle form only starts a request there and is carried on by
 * polling isDone, which hands the opened bundle to takeBundle. Failures are recorded through
 * setDecodeError, and checkRes tells whether the chosen form holds its content. Destroy and the
 * destructor share dropContent as their release.
 */
#include "script/LuaPackLoadParam.h"

#include <zip.h>

#include "engine/AssetBundle.h"
#include "engine/AssetLoadRequest.h"
#include "engine/BundleCreateRequest.h"
#include "engine/DownloadHandlerAssetBundle.h"
#include "engine/Object.h"
#include "engine/WebRequest.h"
#include "update/MyEncDec.h"

LuaPackLoadParam::LuaPackLoadParam() { fileType = 4; }

// Calls dropContent directly, so the bundle is unloaded even if Destroy never ran; after a Destroy
// it finds nothing left to drop.
LuaPackLoadParam::~LuaPackLoadParam() { dropContent(); }

void LuaPackLoadParam::decodeFromWww(engine::WebRequest& www) {
    // A bundle handler already delivers an opened bundle, so the form is set here without looking
    // at the url.
    if (auto h = std::dynamic_pointer_cast<engine::DownloadHandlerAssetBundle>(www.downloadHandler())) {
        rtype = KIND_BUNDLE;
        takeBundle(h->assetBundle());
        return;
    }
    _decodeRes(www);
}

void LuaPackLoadParam::_decodeRes(engine::WebRequest& www) { initByBytes(bodyOf(www)); }

// On null the message quotes a decode error recorded earlier, or "no bundle" when there is none.
void LuaPackLoadParam::takeBundle(std::shared_ptr<engine::AssetBundle> bundle) {
    ab = std::move(bundle);
    if (ab)
        _abr = ab->loadAllAssetsAsync();
    else
        setDecodeError("lua bundle " + url + " does not open: " + (decodeError().empty() ? "no bundle" : decodeError()));
}

bool LuaPackLoadParam::unzip(const std::vector<uint8_t>& data, std::vector<std::pair<std::string, std::string>>& out,
                             std::string& error) {
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The 0 leaves the buffer with the caller: libzip reads straight from `data`, which must
    // outlive the archive.
    zip_source_t* src = zip_source_buffer_create(data.data(), data.size(), 0, &zerr);
    if (!src) {
        error = zip_error_strerror(&zerr);
        zip_error_fini(&zerr);
        return false;
    }
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &zerr);
    if (!za) {
        error = std::string("not a zip archive: ") + zip_error_strerror(&zerr);
        // The archive takes over the source only when opening succeeds, so a failed open has to
        // free it here.
        zip_source_free(src);
        zip_error_fini(&zerr);
        return false;
    }
    zip_error_fini(&zerr);
    bool ok = true;
    uint64_t total = 0;
    zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n && ok; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            error = "unreadable entry " + std::to_string(i);
            ok = false;
            break;
        }
        std::string path = st.name;
        if (path.empty() || path.back() == '/') continue;  // folder entry
        total += st.size;
        // Checked before the buffer is allocated. Entries of 200 MiB and 100 MiB fail at the
        // second, as 300 exceeds 256; testing st.size by itself also catches a huge size that
        // would wrap the sum.
        if (st.size > MAX_UNZIPPED_BYTES || total > MAX_UNZIPPED_BYTES) {
            error = "archive larger than the pack limit";
            ok = false;
            break;
        }
        zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
        if (!f) {
            error = "cannot open entry " + path;
            ok = false;
            break;
        }
        std::string bytes(static_cast<size_t>(st.size), '\0');
        zip_int64_t got = bytes.empty() ? 0 : zip_fread(f, bytes.data(), st.size);
        char extra;
        // One more byte is requested to detect an entry that unpacks to more than its stated size.
        bool trailing = zip_fread(f, &extra, 1) > 0;
        zip_fclose(f);
        if (got < 0 || static_cast<zip_uint64_t>(got) != st.size || trailing) {
            error = "damaged entry " + path;
            ok = false;
            break;
        }
        // Folders are cut off, so "a/b/x.lua" is stored as "x.lua" and may collide with an entry
        // of another folder.
        std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
        bool replaced = false;
        for (auto& e : out)
            if (e.first == name) {
                // The newer bytes take the older entry's position: a, b, a gives a (second
                // content), then b.
                e.second = std::move(bytes);
                replaced = true;
                break;
            }
        if (!replaced) out.emplace_back(std::move(name), std::move(bytes));
    }
    zip_discard(za);
    // Also removes whatever the caller had in `out` before the call.
    if (!ok) out.clear();
    return ok;
}

void LuaPackLoadParam::initByBytes(const std::vector<uint8_t>& data) {
    // The text may stand anywhere in the url, and ".data" is tested first, so a url containing
    // both markers is read as a zip.
    if (url.find(".data") != std::string::npos) {
        rtype = KIND_ZIP;
        std::vector<std::pair<std::string, std::string>> entries;
        std::string error;
        if (unzip(data, entries, error)) {
            zipDic_ = std::move(entries);
            hasZip_ = true;
        } else {
            setDecodeError("lua pack " + url + " does not unzip: " + error);
        }
    } else if (url.find(".lua") != std::string::npos) {
        rtype = KIND_RAW;
        bytes_ = data;
        hasBytes_ = true;
    } else {
        rtype = KIND_BUNDLE;
        auto plain = MyEncDec::DecEx(data, std::nullopt);
        if (!plain)
            setDecodeError("lua bundle " + url + " does not open: cannot unscramble");
        else
            _abcr = engine::AssetBundle::loadFromMemoryAsync(*plain);
    }
}

bool LuaPackLoadParam::isDone() {
    return pollPending([this](std::shared_ptr<engine::AssetBundle> bundle) { takeBundle(std::move(bundle)); },
                       [this](const std::vector<std::shared_ptr<engine::Object>>& assets) { objects_ = assets; });
}

bool LuaPackLoadParam::checkRes() {
    switch (rtype) {
        // The flag and not the entry count decides, so an archive without file entries still
        // passes; a bundle without assets does not.
        case KIND_ZIP: return hasZip_;
        case KIND_RAW: return hasBytes_;
        case KIND_BUNDLE: return ab && !objects_.empty();
        default: return false;
    }
}

void LuaPackLoadParam::Destroy(bool removeAll) {
    dropContent();
    LoadParam::Destroy(removeAll);
}

void LuaPackLoadParam::dropContent() {
    if (ab) {
        // Unloading with true destroys the loaded assets too, so objects_ is emptied along with
        // it.
        ab->unload(true);
        ab.reset();
    }
    objects_.clear();
    bytes_.clear();
    hasBytes_ = false;
    zipDic_.clear();
    hasZip_ = false;
}
