#pragma once
// Reads a zip archive held in memory entry by entry within a time budget per call, handing
// each file (its name without folders, its bytes) to an output callback; and the gzip
// functions. Damaged archives and streams are logged failures: the reader ends, the gzip
// functions answer nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct zip;

class ZipManager {
public:
    using zipOutDelegate = std::function<void(const std::string& name, const std::vector<uint8_t>& data)>;
    /// Entry and gzip bytes are read in chunks of these sizes.
    static constexpr size_t ENTRY_CHUNK = 512;
    static constexpr size_t GZIP_CHUNK = 2048;
    /// Largest archive content or gzip output accepted (damaged or hostile input stops here).
    static constexpr uint64_t MAX_OUTPUT = 1ull << 30;

    static ZipManager* getInstance();
    ZipManager() = default;
    ~ZipManager();
    ZipManager(const ZipManager&) = delete;
    ZipManager& operator=(const ZipManager&) = delete;

    /// Keeps the callback and the budget (seconds per onEnterFrame) and opens a reader over
    /// the bytes; nothing is read yet. Bytes that are no zip archive log a failure and leave
    /// no reader.
    void decompress(std::vector<uint8_t> datas, zipOutDelegate opFun, float pt);
    /// Reads entries while less than the budget has passed since the call began (folder
    /// entries skipped); 1 when the archive is exhausted (or unreadable) and closed, 0 when
    /// the budget ran out first. A budget of 0 or less reads nothing.
    int32_t onEnterFrame();

    /// The gzip compression of the bytes.
    static std::vector<uint8_t> createZipFile(const std::vector<uint8_t>& rawData);
    /// The gzip decompression of the bytes as text; none for a damaged stream.
    static std::optional<std::string> unGZipString(const std::vector<uint8_t>& info);
    /// The gzip decompression of the bytes without its first decompressed byte; none for a
    /// damaged stream.
    static std::optional<std::vector<uint8_t>> unGZipByte(const std::vector<uint8_t>& info);

    std::vector<uint8_t> dDatas;
    float perTime = 0;

private:
    void close();
    static std::optional<std::vector<uint8_t>> gunzip(const std::vector<uint8_t>& info, size_t skip);

    std::vector<uint8_t> source_;  // the archive the reader reads from
    zip* s = nullptr;
    zipOutDelegate opFun;
    int64_t next_ = 0;
    uint64_t unpacked_ = 0;
};
