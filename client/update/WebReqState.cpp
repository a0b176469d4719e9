#include "update/WebReqState.h"

#include <filesystem>
#include <stdexcept>


namespace fs = std::filesystem;

WebReqState::WebReqState(const std::string& path, const std::string& md5, size_t cacheSize)
    : Buffer(cacheSize), partial_(partialPath(path)) {
    try {
        const std::string marker = markerPath(path);
        std::string held;
        bool sameMarker = false;
        if (fs::exists(marker)) {
            std::ifstream in(marker, std::ios::binary);
            held.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            sameMarker = in.good() || in.eof() ? held == md5 : false;
        }
        if (!sameMarker) {
            std::error_code ec;
            fs::remove(partial_, ec);
            std::ofstream(partial_, std::ios::binary | std::ios::trunc);
            std::ofstream m(marker, std::ios::binary | std::ios::trunc);
            m << md5;
            if (!m) throw std::runtime_error("cannot write " + marker);
        } else if (!fs::exists(partial_)) {
            std::ofstream(partial_, std::ios::binary | std::ios::trunc);
        }
        fs.open(partial_, std::ios::binary | std::ios::in | std::ios::out | std::ios::ate);
        if (!fs) throw std::runtime_error("cannot open " + partial_);
        length_ = static_cast<int64_t>(fs::file_size(partial_));
    } catch (const std::exception& e) {
        // The caller logs it (" ===========http helper error , ..."): this runs off the main thread.
        throw std::runtime_error(e.what());
    }
}

void WebReqState::restart() {
    fs.close();
    fs.open(partial_, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
    length_ = 0;
}

bool WebReqState::moveIntoPlace(const std::string& path, std::error_code& ec) {
    // The rename replaces a finished old file in one step: when it fails the old file stands.
    fs::rename(partialPath(path), path, ec);
    if (ec) return false;
    std::error_code ignored;
    fs::remove(markerPath(path), ignored);
    return true;
}
