/*
 * Writes the body to disk as it arrives: the constructor opens the file, receiveData() writes,
 * completeContent() flushes and closes, and process() turns a recorded failure into the request's
 * error.
 */
#include "DownloadHandlerFile.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace engine {

DownloadHandlerFile::DownloadHandlerFile(const std::string& path, bool append) : path_(path) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Cleared first, so a failure that sets no errno does not report a stale reason.
    errno = 0;
    file_ = std::fopen(path.c_str(), append ? "ab" : "wb");
    if (!file_) fail();
}

void DownloadHandlerFile::fail() {
    // receiveData() on a file that never opened comes here with errno 0; the guard keeps the
    // reason of the failed open.
    if (!writeFailed_) writeErrno_ = errno;
    writeFailed_ = true;
}

DownloadHandlerFile::~DownloadHandlerFile() { dispose(); }

void DownloadHandlerFile::dispose() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

bool DownloadHandlerFile::receiveData(const uint8_t* piece, size_t length) {
    errno = 0;
    if (!file_ || std::fwrite(piece, 1, length, file_) != length) {
        fail();
        return false;
    }
    written_ += length;
    return true;
}

void DownloadHandlerFile::completeContent() {
    errno = 0;
    // fwrite buffers, so a full disk may show only at this flush, which must come before dispose()
    // closes the file.
    if (file_ && std::fflush(file_) != 0) fail();
    dispose();
}

std::string DownloadHandlerFile::stopReason() const {
    if (!writeFailed_) return std::string();
    return "cannot write " + path_ + (writeErrno_ ? ": " + std::generic_category().message(writeErrno_) : "");
}

bool DownloadHandlerFile::process(std::string& error) {
    if (writeFailed_) {
        error = stopReason();
        return false;
    }
    return true;
}

}  // namespace engine
