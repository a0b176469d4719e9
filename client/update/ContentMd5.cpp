/*
 * Computes md5 digests with OpenSSL and compares fetched bytes with a listed md5. A file is fed to
 * a Stream in pieces of 64 KiB, so its size does not affect memory use, while bytes in memory are
 * digested in one call; both end in the same hex form. A failure is an empty string, which
 * mismatch reports as a difference when a check is asked for.
 */
#include "update/ContentMd5.h"

#include <openssl/evp.h>

#include <cctype>
#include <fstream>

namespace {
std::string hex(const unsigned char* d, unsigned int n) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (unsigned int i = 0; i < n; ++i) {
        out.push_back(HEX[d[i] >> 4]);
        out.push_back(HEX[d[i] & 15]);
    }
    return out;
}
}  // namespace

namespace ContentMd5 {

bool isChecked(const std::string& listed) { return !listed.empty() && listed != "T0"; }

bool same(const std::string& a, const std::string& b) {
    // Equal lengths keep b[i] in range below. The casts are needed because std::tolower is
    // undefined for negative char values.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string of(const uint8_t* data, size_t size) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(data, size, d, &n, EVP_md5(), nullptr) != 1) return std::string();
    return hex(d, n);
}

// The field order matters: ok is initialised from ctx, so ctx must be declared first. Freeing a
// null context is allowed.
struct Stream::Context {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) == 1;
    ~Context() { EVP_MD_CTX_free(ctx); }
};

Stream::Stream() : ctx_(std::make_unique<Context>()) {}
// Defined here because unique_ptr needs the complete Context to delete it.
Stream::~Stream() = default;

void Stream::add(const uint8_t* data, size_t size) {
    if (finished_ || !ctx_->ok || size == 0) return;
    // One failed update leaves ok false for good, so finish answers empty instead of a digest with
    // a gap.
    ctx_->ok = EVP_DigestUpdate(ctx_->ctx, data, size) == 1;
}

std::string Stream::finish() {
    // A repeated call returns the stored digest, as a finalised context cannot be finalised again.
    if (finished_) return digest_;
    finished_ = true;
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (ctx_->ok && EVP_DigestFinal_ex(ctx_->ctx, d, &n) == 1) digest_ = hex(d, n);
    return digest_;
}

std::string ofFile(const std::string& path, const std::atomic<bool>* stop) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string();
    Stream md5;
    char buf[65536];
    // The last short read fails but still delivers bytes, hence the gcount test: 70000 bytes
    // arrive as 65536 and then 4464.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        if (stop && stop->load()) return std::string();
        md5.add(reinterpret_cast<const uint8_t*>(buf), static_cast<size_t>(in.gcount()));
        if (in.eof()) break;
    }
    // A read error must not pass off the digest of a partial file as the whole.
    if (in.bad()) return std::string();
    return md5.finish();
}

std::optional<std::string> mismatch(const std::optional<std::string>& listed, const std::vector<uint8_t>& bytes,
                                    const std::string& known) {
    if (!listed || !isChecked(*listed)) return std::nullopt;
    // A given digest is not recomputed, so it must belong to exactly these bytes.
    std::string got = known.empty() ? of(bytes) : known;
    if (same(got, *listed)) return std::nullopt;
    // A digest that cannot be taken is not the listed one either.
    return got.empty() ? std::string("unavailable") : got;
}

}  // namespace ContentMd5
