#include "update/StringEncrypt.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "update/Base64.h"
#include "update/EvpCipher.h"

namespace {
std::span<const uint8_t> bytesOf(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

std::vector<uint8_t> tripleDes(std::span<const uint8_t> in, std::span<const uint8_t> key, bool encrypt) {
    std::vector<uint8_t> k = StringEncrypt::MakeMD5(key);
    k.insert(k.end(), k.begin(), k.begin() + 8);
    EvpCipher c(EVP_des_ede3_ecb(), k, encrypt, true);
    std::vector<uint8_t> out;
    std::string error;
    if (!c.run(in, out, error)) throw std::runtime_error("Triple-DES: " + error);
    return out;
}
}  // namespace

std::vector<uint8_t> StringEncrypt::MakeMD5(std::span<const uint8_t> original) {
    std::vector<uint8_t> d(16);
    unsigned int n = 0;
    if (EVP_Digest(original.data(), original.size(), d.data(), &n, EVP_md5(), nullptr) != 1 || n != 16)
        throw std::runtime_error("MD5: " + EvpCipher::lastError());
    return d;
}

std::vector<uint8_t> StringEncrypt::Encrypt(std::span<const uint8_t> original, std::span<const uint8_t> key) {
    return tripleDes(original, key, true);
}

std::vector<uint8_t> StringEncrypt::Decrypt(std::span<const uint8_t> encrypted, std::span<const uint8_t> key) {
    return tripleDes(encrypted, key, false);
}

std::string StringEncrypt::Encrypt(std::string_view original, std::string_view key) {
    return Base64::encode(Encrypt(bytesOf(original), bytesOf(key)));
}

std::string StringEncrypt::Decrypt(std::string_view original, std::string_view key) {
    auto bytes = Base64::decode(original);
    if (!bytes) throw std::invalid_argument("Triple-DES: not a Base64 text");
    auto out = Decrypt(std::span<const uint8_t>(*bytes), bytesOf(key));
    return std::string(out.begin(), out.end());
}
