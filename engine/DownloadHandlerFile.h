#pragma once
// Stands for the engine's file download handler: the body is written to a file as it
// arrives, appended to what the file holds when asked to. Bodies of error statuses are
// not written. The folder of the file is created when missing.
#include <cstdint>
#include <cstdio>
#include <string>

#include "DownloadHandler.h"

namespace engine {

class DownloadHandlerFile : public DownloadHandler {
public:
    /// Opens `path` for writing (replacing it) or, with `append`, for appending.
    explicit DownloadHandlerFile(const std::string& path, bool append = false);
    ~DownloadHandlerFile() override;
    DownloadHandlerFile(const DownloadHandlerFile&) = delete;
    DownloadHandlerFile& operator=(const DownloadHandlerFile&) = delete;

    const std::string& path() const { return path_; }
    /// The file could be opened.
    bool isOpen() const { return file_ != nullptr; }
    /// Bytes written by this handler.
    uint64_t written() const { return written_; }
    /// Closes the file.
    void dispose() override;
    /// "cannot write " + the path + the system's reason, once a write has failed.
    std::string stopReason() const override;

protected:
    bool receiveData(const uint8_t* piece, size_t length) override;
    void completeContent() override;
    bool process(std::string& error) override;
    bool wantsErrorBody() const override { return false; }

private:
    /// Marks the file as not written, keeping the first failure's errno.
    void fail();

    std::string path_;
    std::FILE* file_ = nullptr;
    uint64_t written_ = 0;
    bool writeFailed_ = false;
    /// errno of the first failed open or write (0 when the system gave none).
    int writeErrno_ = 0;
};

}  // namespace engine
