#include "update/RC4Crypto.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <stdexcept>

#include "core/LogManager.h"
#include "core/Utf16.h"
#include "engine/Singletons.h"
#include "update/Base64.h"
#include "update/EvpCipher.h"

namespace {
// The legacy provider and its cipher stay loaded for the life of the process; they are
// never freed, since OpenSSL's own exit clean-up may already have run at static destruction.
struct Rc4Provider {
    EVP_CIPHER* rc4 = nullptr;
    Rc4Provider() {
        OSSL_LIB_CTX* lib = OSSL_LIB_CTX_new();
        if (!lib) return;
        if (!OSSL_PROVIDER_load(lib, "legacy") || !OSSL_PROVIDER_load(lib, "default")) {
            EvpCipher::lastError();
            return;
        }
        rc4 = EVP_CIPHER_fetch(lib, "RC4", nullptr);
        if (!rc4) EvpCipher::lastError();
    }
};

const Rc4Provider& provider() {
    static const Rc4Provider* p = new Rc4Provider();
    return *p;
}

struct Rc4State {
    bool fallbackLogged = false;
};

std::span<const uint8_t> bytesOf(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}
}  // namespace

RC4Crypto& RC4Crypto::RC4() { return engine::Singletons::get<RC4Crypto>(); }

bool RC4Crypto::providerAvailable() { return provider().rc4 != nullptr; }

std::optional<std::vector<uint8_t>> RC4Crypto::EncryptEx(std::span<const uint8_t> data,
                                                         std::optional<std::string_view> pass) {
    if (!pass || pass->empty()) return std::nullopt;
    auto key = bytesOf(*pass);
    if (const EVP_CIPHER* c = provider().rc4) {
        EvpCipher cipher(c, key, true, false);
        std::vector<uint8_t> out;
        std::string error;
        if (cipher.run(data, out, error)) return out;
        LogManager::LogError("RC4 failed: " + error, false);
        return std::nullopt;
    }
    auto& st = engine::Singletons::get<Rc4State>();
    if (!st.fallbackLogged) {
        st.fallbackLogged = true;
        LogManager::LogError("RC4: OpenSSL legacy provider unavailable, using the built-in RC4", false);
    }
    return builtinRc4(data, key);
}

std::optional<std::vector<uint8_t>> RC4Crypto::DecryptEx(std::span<const uint8_t> data,
                                                         std::optional<std::string_view> pass) {
    return EncryptEx(data, pass);
}

std::vector<uint8_t> RC4Crypto::GetKey(std::span<const uint8_t> pass, int kLen) {
    if (kLen <= 0) return {};
    std::vector<uint8_t> s(static_cast<size_t>(kLen));
    for (int i = 0; i < kLen; ++i) s[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    if (pass.empty()) return s;
    int j = 0;
    for (int i = 0; i < kLen; ++i) {
        j = (j + s[static_cast<size_t>(i)] + pass[static_cast<size_t>(i) % pass.size()]) % kLen;
        std::swap(s[static_cast<size_t>(i)], s[static_cast<size_t>(j)]);
    }
    return s;
}

std::vector<uint8_t> RC4Crypto::builtinRc4(std::span<const uint8_t> data, std::span<const uint8_t> key) {
    std::vector<uint8_t> s = GetKey(key, 256);
    std::vector<uint8_t> out(data.size());
    uint8_t i = 0, j = 0;
    for (size_t k = 0; k < data.size(); ++k) {
        i = static_cast<uint8_t>(i + 1);
        j = static_cast<uint8_t>(j + s[i]);
        std::swap(s[i], s[j]);
        out[k] = data[k] ^ s[static_cast<uint8_t>(s[i] + s[j])];
    }
    return out;
}

std::string RC4Crypto::ConvertStringToHex(std::string_view strASCII, std::optional<std::string_view> separator) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (char16_t c : Utf16::toUtf16(strASCII)) {
        std::string h;
        for (unsigned v = c; v != 0 || h.size() < 2; v >>= 4) h.insert(h.begin(), kDigits[v & 15]);
        out += h;
        if (separator) out += *separator;
    }
    return out;
}

std::string RC4Crypto::ConvertHexToString(std::string_view HexValue, std::optional<std::string_view> separator) {
    std::string hex(HexValue);
    if (separator && !separator->empty()) {
        std::string cut;
        for (size_t p = 0; p < hex.size();) {
            if (hex.compare(p, separator->size(), *separator) == 0) {
                p += separator->size();
            } else {
                cut += hex[p++];
            }
        }
        hex.swap(cut);
    }
    if (hex.size() % 2 != 0) throw std::invalid_argument("hex text of odd length");
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        throw std::invalid_argument("not a hex digit");
    };
    std::u16string units;
    units.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) units += static_cast<char16_t>(digit(hex[i]) * 16 + digit(hex[i + 1]));
    return Utf16::toUtf8(units);
}

std::string RC4Crypto::Encrypt(std::span<const uint8_t> bytes) { return Base64::encode(bytes); }

std::optional<std::vector<uint8_t>> RC4Crypto::Decrypt(std::string_view rbytes) { return Base64::decode(rbytes); }
