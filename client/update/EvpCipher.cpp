/*
 * Owns an OpenSSL cipher context and pushes whole buffers through it. The constructor does the
 * entire setup and publishes the context only if each step succeeded, so a null ctx_ is the single
 * sign of failure. The first run uses that fresh state; later runs go through restart first. The
 * context holds changing state, so runs on one object must not overlap.
 */
#include "update/EvpCipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>

EvpCipher::EvpCipher(const EVP_CIPHER* cipher, std::span<const uint8_t> key, bool encrypt, bool padding,
                     std::span<const uint8_t> iv)
    : key_(key.begin(), key.end()), iv_(iv.begin(), iv.end()), padding_(padding) {
    if (!cipher || key.empty() || key.size() > INT_MAX) return;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) return;
    stream_ = EVP_CIPHER_get_block_size(cipher) == 1;
    // The cipher is set without a key first, because a variable key length has to be fixed before
    // the key is loaded.
    bool ok = EVP_CipherInit_ex2(ctx, cipher, nullptr, nullptr, encrypt ? 1 : 0, nullptr) == 1;
    if (ok && static_cast<int>(key.size()) != EVP_CIPHER_CTX_get_key_length(ctx))
        ok = EVP_CIPHER_CTX_set_key_length(ctx, static_cast<int>(key.size())) == 1;
    // OpenSSL receives the iv as a bare pointer, so a wrong length must be caught here.
    if (ok && !iv_.empty()) ok = static_cast<int>(iv_.size()) == EVP_CIPHER_CTX_get_iv_length(ctx);
    // -1 keeps the direction chosen above.
    if (ok) ok = EVP_CipherInit_ex2(ctx, nullptr, key_.data(), ivOrNull(), -1, nullptr) == 1;
    if (ok) ok = EVP_CIPHER_CTX_set_padding(ctx, padding ? 1 : 0) == 1;
    if (!ok) {
        EVP_CIPHER_CTX_free(ctx);
        return;
    }
    ctx_ = ctx;
}

EvpCipher::~EvpCipher() {
    if (ctx_) EVP_CIPHER_CTX_free(ctx_);
}

bool EvpCipher::restart() {
    // A stream cipher must start again from its key schedule; a block cipher keeps it. A
    // chaining mode starts again from its iv.
    const uint8_t* key = stream_ ? key_.data() : nullptr;
    if (EVP_CipherInit_ex2(ctx_, nullptr, key, ivOrNull(), -1, nullptr) != 1) return false;
    return EVP_CIPHER_CTX_set_padding(ctx_, padding_ ? 1 : 0) == 1;
}

bool EvpCipher::run(std::span<const uint8_t> in, std::span<const uint8_t> tail, std::vector<uint8_t>& out,
                    std::string& error) {
    if (!ctx_) {
        error = "cipher not available";
        return false;
    }
    // OpenSSL takes lengths as int; the 64 leaves space for the block that padding can add.
    if (in.size() > static_cast<size_t>(INT_MAX) - 64 - tail.size()) {
        error = "input too large";
        return false;
    }
    if (used_ && !restart()) {
        error = lastError();
        return false;
    }
    // Set before the transform, so a run that fails midway is also followed by a restart.
    used_ = true;
    // Padding can add a full block: 16 bytes in a 16-byte block cipher become 32.
    out.resize(in.size() + tail.size() + static_cast<size_t>(EVP_CIPHER_CTX_get_block_size(ctx_)));
    int n1 = 0, n2 = 0, n3 = 0;
    bool ok = EVP_CipherUpdate(ctx_, out.data(), &n1, in.data(), static_cast<int>(in.size())) == 1;
    // The first update may hold back an incomplete block, so the tail's output starts at n1, not
    // at in.size(): 20 bytes encrypted in 16-byte blocks give n1 = 16.
    if (ok && !tail.empty())
        ok = EVP_CipherUpdate(ctx_, out.data() + n1, &n2, tail.data(), static_cast<int>(tail.size())) == 1;
    if (ok) ok = EVP_CipherFinal_ex(ctx_, out.data() + n1 + n2, &n3) == 1;
    if (!ok) {
        error = lastError();
        out.clear();
        return false;
    }
    out.resize(static_cast<size_t>(n1 + n2 + n3));
    return true;
}

std::string EvpCipher::lastError() {
    // Takes the earliest queued error and drops the rest, so they do not surface in a later
    // report.
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "cipher failure";
    char buf[256];
    ERR_error_string_n(code, buf, sizeof(buf));
    return buf;
}
