#include "update/WebReqState.h"

#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "update/SystemReason.h"

namespace fs = std::filesystem;

namespace {
/// Creates (or empties) `path`; throws with the system's reason when it cannot.
void createEmpty(const std::string& path) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open " + path + systemReason());
}
}  // namespace

WebReqState::WebReqState(const std::string& path, const std::string& md5, size_t cacheSize)
    : Buffer(cacheSize), partial_(partialPath(path)) {
    const std::string marker = markerPath(path);
    std::string held;
    bool sameMarker = false;
    if (fs::exists(marker)) {
        std::ifstream in(marker, std::ios::binary);
        held.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        sameMarker = in.good() || in.eof() ? held == md5 : false;
    }
    // Thrown texts reach the log through the caller: this runs off the main thread.
    if (!sameMarker) {
        std::error_code ec;
        fs::remove(partial_, ec);
        createEmpty(partial_);
        errno = 0;
        std::ofstream m(marker, std::ios::binary | std::ios::trunc);
        m << md5;
        m.close();  // a full disk may refuse the bytes only here
        if (!m) throw std::runtime_error("cannot write " + marker + systemReason());
    } else if (!fs::exists(partial_)) {
        createEmpty(partial_);
    }
    errno = 0;
    fs.open(partial_, std::ios::binary | std::ios::in | std::ios::out | std::ios::ate);
    if (!fs) throw std::runtime_error("cannot open " + partial_ + systemReason());
    length_ = static_cast<int64_t>(fs::file_size(partial_));
}

void WebReqState::restart() {
    fs.close();
    fs.open(partial_, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
    length_ = 0;
}

std::string WebReqState::moveIntoPlace(const std::string& path, const FileFlush::Calls& flush) {
    // The bytes reach the disk before the name does, so a list saved after it never names an
    // empty file. The rename replaces a finished old file in one step: when it fails the old
    // file stands.
    const std::string partial = partialPath(path);
    if (std::string failure = FileFlush::path(partial, flush); !failure.empty()) return failure;
    std::error_code ec;
    fs::rename(partial, path, ec);
    if (ec) return "cannot move " + partial + " to " + path + ": " + ec.message();
    fs::remove(markerPath(path), ec);
    return std::string();
}
