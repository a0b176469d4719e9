#pragma once
// One OpenSSL cipher context made for a cipher, a key and a direction. A context is set
// up once and can transform many whole buffers: each run restarts it with the same key
// (for block ciphers in ECB mode the key schedule is kept; stream ciphers schedule again).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct evp_cipher_st;
struct evp_cipher_ctx_st;

class EvpCipher {
public:
    /// `padding` is PKCS#7 for block ciphers; `iv` (empty: none) starts every run of a
    /// chaining mode. ok() is false when the cipher, key or iv is refused.
    EvpCipher(const evp_cipher_st* cipher, std::span<const uint8_t> key, bool encrypt, bool padding,
              std::span<const uint8_t> iv = {});
    ~EvpCipher();
    EvpCipher(const EvpCipher&) = delete;
    EvpCipher& operator=(const EvpCipher&) = delete;

    bool ok() const { return ctx_ != nullptr; }
    /// Transforms the whole input (one update, one final); false with `error` set on failure.
    bool run(std::span<const uint8_t> in, std::vector<uint8_t>& out, std::string& error) { return run(in, {}, out, error); }
    /// Transforms `in` followed by `tail` (a padded last block, say) as one input, without
    /// joining them first; the output is sized once.
    bool run(std::span<const uint8_t> in, std::span<const uint8_t> tail, std::vector<uint8_t>& out,
             std::string& error);

    /// The last OpenSSL error as text (and clears the queue).
    static std::string lastError();

private:
    bool restart();
    const uint8_t* ivOrNull() const { return iv_.empty() ? nullptr : iv_.data(); }

    evp_cipher_ctx_st* ctx_ = nullptr;
    std::vector<uint8_t> key_;
    std::vector<uint8_t> iv_;
    bool padding_ = true;
    bool stream_ = false;
    bool used_ = false;
};
