#include "DownloadHandlerFile.h"

#include <filesystem>
#include <system_error>

namespace engine {

DownloadHandlerFile::DownloadHandlerFile(const std::string& path, bool append) : path_(path) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    file_ = std::fopen(path.c_str(), append ? "ab" : "wb");
    if (!file_) writeFailed_ = true;
}

DownloadHandlerFile::~DownloadHandlerFile() { dispose(); }

void DownloadHandlerFile::dispose() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

bool DownloadHandlerFile::receiveData(const uint8_t* piece, size_t length) {
    if (!file_ || std::fwrite(piece, 1, length, file_) != length) {
        writeFailed_ = true;
        return false;
    }
    written_ += length;
    return true;
}

void DownloadHandlerFile::completeContent() {
    if (file_ && std::fflush(file_) != 0) writeFailed_ = true;
    dispose();
}

bool DownloadHandlerFile::process(std::string& error) {
    if (writeFailed_) {
        error = "cannot write " + path_;
        return false;
    }
    return true;
}

}  // namespace engine
