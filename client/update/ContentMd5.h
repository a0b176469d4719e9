#pragma once
// The md5 rule every writer of a fetched file shares: a listed md5 that is empty or the
// loader's "T0" asks for no check; any other is compared, ignoring case, with the lower-case
// hex md5 of the bytes. Digests of bytes in memory, of a body piece by piece as it arrives,
// and of a file on the disk.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ContentMd5 {

/// Whether the listed md5 asks for a check: not empty and not "T0".
bool isChecked(const std::string& listed);
/// Two hex digests are equal, ignoring case.
bool same(const std::string& a, const std::string& b);

/// The lower-case hex md5 of `size` bytes (empty when the digest is not available).
std::string of(const uint8_t* data, size_t size);
inline std::string of(const std::vector<uint8_t>& bytes) { return of(bytes.data(), bytes.size()); }
/// The lower-case hex md5 of a file; empty when it cannot be read, or when `stop` is set before
/// the last byte was read.
std::string ofFile(const std::string& path, const std::atomic<bool>* stop = nullptr);

/// The md5 of bytes that arrive in pieces.
class Stream {
public:
    Stream();
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    void add(const uint8_t* data, size_t size);
    /// The digest of everything added (empty when the digest is not available). Ends the
    /// stream: what is added after it is not counted.
    std::string finish();

private:
    struct Context;
    std::unique_ptr<Context> ctx_;
    std::string digest_;
    bool finished_ = false;
};

/// The md5 of `bytes` when it is not the listed one; none when they agree or the listed md5
/// asks for no check. `known` is the bytes' md5 when it was already taken (empty: taken here).
std::optional<std::string> mismatch(const std::optional<std::string>& listed, const std::vector<uint8_t>& bytes,
                                    const std::string& known = std::string());

}  // namespace ContentMd5
