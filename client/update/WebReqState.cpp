#include "update/WebReqState.h"

#include <filesystem>
#include <stdexcept>

#include "core/LogManager.h"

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
        LogManager::LogError(" ===========http helper error , " + partial_ + "    ,  " + e.what(), false);
        throw std::runtime_error(e.what());
    }
}

void WebReqState::restart() {
    fs.close();
    fs.open(partial_, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
    length_ = 0;
}
