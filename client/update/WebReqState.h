#pragma once
// The partial file of a resumable download to D: the bytes so far in D + "_", the md5 they
// belong to as the whole text of the marker D + "_m". A marker for another md5 (or none)
// discards the bytes and starts again from byte 0.
#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "update/FileFlush.h"

class WebReqState {
public:
    /// Opens (or starts) the partial file of `path` for `md5`; throws std::runtime_error
    /// when that fails.
    WebReqState(const std::string& path, const std::string& md5, size_t cacheSize);
    /// Bytes already in the partial file.
    int64_t length() const { return length_; }
    /// Empties the partial file (a server that ignored the range sends the whole body again).
    void restart();
    static std::string partialPath(const std::string& path) { return path + "_"; }
    static std::string markerPath(const std::string& path) { return path + "_m"; }
    /// Flushes the finished partial file of `path` to the disk, renames it over `path` and
    /// deletes its marker. Answers nothing, or what failed ("cannot flush <partial>: <reason>",
    /// "cannot move <partial> to <path>: <reason>"): then the old file stands.
    static std::string moveIntoPlace(const std::string& path, const FileFlush::Calls& flush);

    std::vector<uint8_t> Buffer;
    std::fstream fs;

private:
    std::string partial_;
    int64_t length_ = 0;
};
