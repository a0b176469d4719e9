#include "update/AESClass.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <list>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

#include "core/LogManager.h"
#include "engine/SafeMath.h"
#include "engine/Singletons.h"
#include "update/Base64.h"
#include "update/EvpCipher.h"

namespace {
constexpr size_t kWrapKeyHalf = 8;
constexpr size_t kFailBytesShown = 64;

std::span<const uint8_t> bytesOf(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

constexpr size_t kBlock = 16;
// The modes that chain blocks start from this iv: the interface takes none, and both
// sides of a message must agree on it.
constexpr uint8_t kZeroIv[kBlock] = {};

const EVP_CIPHER* ecbCipher(size_t keyLen) {
    switch (keyLen) {
        case 16: return EVP_aes_128_ecb();
        case 24: return EVP_aes_192_ecb();
        case 32: return EVP_aes_256_ecb();
        default: return nullptr;
    }
}

// Ciphertext stealing over CBC comes from the default provider by name; fetched once.
class CtsCiphers {
public:
    CtsCiphers() {
        const char* names[] = {"AES-128-CBC-CTS", "AES-192-CBC-CTS", "AES-256-CBC-CTS"};
        for (int i = 0; i < 3; ++i) ciphers_[i] = EVP_CIPHER_fetch(nullptr, names[i], nullptr);
    }
    ~CtsCiphers() {
        for (auto* c : ciphers_) EVP_CIPHER_free(c);
    }
    CtsCiphers(const CtsCiphers&) = delete;
    CtsCiphers& operator=(const CtsCiphers&) = delete;
    const EVP_CIPHER* get(int i) const { return ciphers_[i]; }

private:
    EVP_CIPHER* ciphers_[3] = {};
};

/// The AES cipher of a mode and key length (16, 24 or 32 bytes); null when there is none.
const EVP_CIPHER* aesCipher(CipherMode mode, size_t keyLen) {
    int k = keyLen == 16 ? 0 : keyLen == 24 ? 1 : keyLen == 32 ? 2 : -1;
    if (k < 0) return nullptr;
    switch (mode) {
        case CipherMode::ECB: return ecbCipher(keyLen);
        case CipherMode::CBC: return (k == 0 ? EVP_aes_128_cbc() : k == 1 ? EVP_aes_192_cbc() : EVP_aes_256_cbc());
        case CipherMode::OFB: return (k == 0 ? EVP_aes_128_ofb() : k == 1 ? EVP_aes_192_ofb() : EVP_aes_256_ofb());
        case CipherMode::CFB:
            return (k == 0 ? EVP_aes_128_cfb128() : k == 1 ? EVP_aes_192_cfb128() : EVP_aes_256_cfb128());
        case CipherMode::CTS: {
            static const CtsCiphers cts;
            return cts.get(k);
        }
    }
    return nullptr;
}

/// ECB and CBC work on whole blocks and take the padding; OFB and CFB run as streams and
/// CTS steals from the last block, so those take any length (CTS at least one block) unpadded.
bool padded(CipherMode m) { return m == CipherMode::ECB || m == CipherMode::CBC; }

const char* modeName(CipherMode m) {
    switch (m) {
        case CipherMode::CBC: return "CBC";
        case CipherMode::ECB: return "ECB";
        case CipherMode::OFB: return "OFB";
        case CipherMode::CFB: return "CFB";
        case CipherMode::CTS: return "CTS";
    }
    return "?";
}

const char* padName(PaddingMode p) {
    switch (p) {
        case PaddingMode::None: return "None";
        case PaddingMode::PKCS7: return "PKCS7";
        case PaddingMode::Zeros: return "Zeros";
        case PaddingMode::ANSIX923: return "ANSIX923";
        case PaddingMode::ISO10126: return "ISO10126";
    }
    return "?";
}

void checkParams(std::string_view key, CipherMode mode, PaddingMode pad) {
    if (!ecbCipher(key.size())) throw std::invalid_argument("AES key must be 16, 24 or 32 bytes");
    if (std::string_view(modeName(mode)) == "?")
        throw std::invalid_argument("AES mode unknown: " + std::to_string(static_cast<int32_t>(mode)));
    if (std::string_view(padName(pad)) == "?")
        throw std::invalid_argument("AES padding unknown: " + std::to_string(static_cast<int32_t>(pad)));
    if (!aesCipher(mode, key.size()))
        throw std::invalid_argument(std::string("AES mode not available: ") + modeName(mode));
}

size_t randomIndex(size_t n);

/// The input's last partial block followed by its padding, up to one whole block, written
/// into `tail`; answers its length (0 when the whole blocks need nothing after them). The
/// whole blocks before it are ciphered where they stand.
size_t paddedTail(std::span<const uint8_t> in, PaddingMode pad, uint8_t (&tail)[kBlock]) {
    const size_t rest = in.size() % kBlock;
    const size_t n = kBlock - rest;  // 1 .. 16
    if (pad == PaddingMode::None) {
        if (n != kBlock) throw std::invalid_argument("AES input is not a whole number of blocks (no padding)");
        return 0;
    }
    if (pad == PaddingMode::Zeros && n == kBlock) return 0;
    std::copy(in.end() - static_cast<std::ptrdiff_t>(rest), in.end(), tail);
    // Byte i of n: PKCS#7 repeats the count; ANSI X9.23 and ISO 10126 end with it after
    // zeros or random bytes; zero padding is zeros throughout.
    for (size_t i = 1; i <= n; ++i) {
        uint8_t b = 0;
        if (pad == PaddingMode::PKCS7 || (i == n && pad != PaddingMode::Zeros))
            b = static_cast<uint8_t>(n);
        else if (pad == PaddingMode::ISO10126)
            b = static_cast<uint8_t>(randomIndex(256));
        tail[rest + i - 1] = b;
    }
    return kBlock;
}

/// Removes the padding of decrypted whole blocks; false with `error` when it is damaged.
/// Zero padding cannot be told from the data and stays.
bool removePadding(std::vector<uint8_t>& out, PaddingMode pad, std::string& error) {
    if (pad == PaddingMode::None || pad == PaddingMode::Zeros) return true;
    size_t n = out.empty() ? 0 : out.back();
    bool ok = n >= 1 && n <= kBlock && n <= out.size();
    for (size_t i = 2; ok && i <= n; ++i) {
        uint8_t b = out[out.size() - i];
        if (pad == PaddingMode::PKCS7) ok = b == n;
        if (pad == PaddingMode::ANSIX923) ok = b == 0;
    }
    if (!ok) {
        error = std::string("bad ") + padName(pad) + " padding";
        return false;
    }
    out.erase(out.end() - static_cast<std::ptrdiff_t>(n), out.end());
    return true;
}

// Ready contexts of fixed keys by "mode:padding:key", bounded, oldest evicted first.
class TransformCache {
public:
    EvpCipher& get(std::string_view key, CipherMode mode, PaddingMode pad, bool encrypt) {
        std::string id = std::string(modeName(mode)) + ":" + padName(pad) + ":" + std::string(key);
        auto it = map_.find(id);
        if (it != map_.end()) return *it->second;
        if (order_.size() >= AESClass::TRANSFORM_CACHE_MAX) {
            map_.erase(order_.front());
            order_.pop_front();
        }
        std::span<const uint8_t> iv;
        if (mode != CipherMode::ECB) iv = kZeroIv;
        auto c = std::make_unique<EvpCipher>(aesCipher(mode, key.size()), bytesOf(key), encrypt, false, iv);
        auto& ref = *c;
        map_.emplace(id, std::move(c));
        order_.push_back(id);
        return ref;
    }
    size_t size() const { return map_.size(); }

private:
    std::unordered_map<std::string, std::unique_ptr<EvpCipher>> map_;
    std::list<std::string> order_;
};

struct AesState {
    TransformCache rmEnDic;
    TransformCache rmDeDic;
};
AesState& st() { return engine::Singletons::get<AesState>(); }

// A uniformly drawn index below n from the system's random source (rejection sampling).
size_t randomIndex(size_t n) {
    if (n <= 1) return 0;
    const uint32_t limit = UINT32_MAX - UINT32_MAX % static_cast<uint32_t>(n);
    for (;;) {
        uint32_t v = 0;
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v) != 1)
            throw std::runtime_error("system random source failed");
        if (v < limit) return v % n;
    }
}

std::string failLine(const std::string& message, std::span<const uint8_t> in) {
    std::string line = message + "\nDe fail: ";
    size_t n = std::min(in.size(), kFailBytesShown);
    for (size_t i = 0; i < n; ++i) {
        line += std::to_string(in[i]);
        line += ',';
    }
    if (n < in.size()) line += "... (" + std::to_string(in.size()) + " bytes)";
    return line;
}

bool runOnce(std::string_view key, bool encrypt, std::span<const uint8_t> in, std::vector<uint8_t>& out,
             std::string& error) {
    EvpCipher c(ecbCipher(key.size()), bytesOf(key), encrypt, true);
    return c.run(in, out, error);
}

/// A JSON string literal of the text (quoted and escaped).
std::string quoted(std::string_view s) {
    return nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// One "key":"value" member of the object text, after a comma unless it is the first.
void appendMember(std::string& out, std::string_view key, std::string_view value) {
    if (out.size() > 1) out += ',';
    out += quoted(key);
    out += ':';
    out += quoted(value);
}

/// Encrypts or decrypts the whole input with the cached transform of (key, mode, padding).
bool transform(std::span<const uint8_t> in, std::string_view key, CipherMode mode, PaddingMode pad, bool encrypt,
               std::vector<uint8_t>& out, std::string& error) {
    EvpCipher& c = (encrypt ? st().rmEnDic : st().rmDeDic).get(key, mode, pad, encrypt);
    if (!padded(mode)) return c.run(in, out, error);
    if (encrypt) {
        uint8_t tail[kBlock];
        const size_t tailLen = paddedTail(in, pad, tail);
        return c.run(in.first(in.size() - in.size() % kBlock), std::span<const uint8_t>(tail, tailLen), out, error);
    }
    return c.run(in, out, error) && removePadding(out, pad, error);
}
}  // namespace

std::string AESClass::getRandomChats(int num, const std::optional<std::string>& priStr) {
    if (num < 1) return std::string();
    engine::safe::requireMadeCount(num, "getRandomChats");
    std::string_view alphabet = priStr && !priStr->empty() ? std::string_view(*priStr) : randomStr;
    std::string out;
    out.reserve(static_cast<size_t>(num));
    for (int i = 0; i < num; ++i) out += alphabet[randomIndex(alphabet.size())];
    return out;
}

std::string AESClass::randomKeyAndEncryContent(const std::optional<std::string>& content) {
    if (!content || content->empty()) return std::string();
    std::string k1 = getRandomChats(kWrapKeyHalf, std::nullopt);
    std::string k2 = getRandomChats(kWrapKeyHalf, std::nullopt);
    std::vector<uint8_t> out;
    std::string error;
    if (!runOnce(k1 + k2, true, bytesOf(*content), out, error)) throw std::runtime_error("wrap failed: " + error);
    return k1 + Base64::encode(out) + k2;
}

std::string AESClass::getDecryptPhpContent(const std::optional<std::string>& content) {
    if (!content || content->empty()) return std::string();
    const std::string& s = *content;
    if (s.size() <= 2 * kWrapKeyHalf) return s;
    std::string key = s.substr(0, kWrapKeyHalf) + s.substr(s.size() - kWrapKeyHalf);
    auto cipher = Base64::decode(std::string_view(s).substr(kWrapKeyHalf, s.size() - 2 * kWrapKeyHalf));
    if (!cipher || cipher->empty()) return s;
    std::vector<uint8_t> out;
    std::string error;
    if (!runOnce(key, false, *cipher, out, error)) return s;
    return std::string(out.begin(), out.end());
}

std::optional<std::vector<uint8_t>> AESClass::AesEncrypt(std::span<const uint8_t> in, std::string_view key,
                                                         CipherMode mode, PaddingMode pad) {
    if (in.empty()) return std::nullopt;
    checkParams(key, mode, pad);
    std::vector<uint8_t> out;
    std::string error;
    if (!transform(in, key, mode, pad, true, out, error)) throw std::runtime_error("AES encrypt: " + error);
    return out;
}

std::optional<std::string> AESClass::AesEncrypt(std::string_view str, std::string_view key, CipherMode mode,
                                                PaddingMode pad) {
    if (str.empty()) return std::nullopt;
    auto out = AesEncrypt(bytesOf(str), key, mode, pad);
    return Base64::encode(*out);
}

std::optional<std::vector<uint8_t>> AESClass::AesDecrypt(std::span<const uint8_t> in, std::string_view key,
                                                         CipherMode mode, PaddingMode pad) {
    if (in.empty()) return std::nullopt;
    std::vector<uint8_t> out;
    std::string error;
    try {
        checkParams(key, mode, pad);
        if (transform(in, key, mode, pad, false, out, error)) return out;
    } catch (const std::exception& e) {
        error = e.what();
    }
    LogManager::showLog(failLine(error, in));
    return std::nullopt;
}

std::optional<std::string> AESClass::AesDecrypt(std::string_view str, std::string_view key, CipherMode mode,
                                                PaddingMode pad) {
    if (str.empty()) return std::nullopt;
    auto bytes = Base64::decode(str);
    if (!bytes) throw std::invalid_argument("AES decrypt: not a Base64 text");
    if (bytes->empty()) throw std::runtime_error("AES decrypt: no cipher text");
    auto out = AesDecrypt(std::span<const uint8_t>(*bytes), key, mode, pad);
    if (!out) throw std::runtime_error("AES decrypt failed");
    return std::string(out->begin(), out->end());
}

std::string AESClass::decodeSdkStrToJson(std::string_view str) {
    // Every piece becomes one member in its place, a repeated key too; texts are escaped.
    std::string out = "{";
    size_t start = 0;
    for (;;) {
        size_t amp = str.find('&', start);
        std::string_view piece = str.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        size_t eq = piece.find('=');
        if (eq == std::string_view::npos) throw std::invalid_argument("decodeSdkStrToJson: piece without '='");
        std::string_view value = piece.substr(eq + 1);
        value = value.substr(0, value.find('='));
        appendMember(out, piece.substr(0, eq), value);
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    return out + "}";
}

std::string AESClass::decodeSdkStrToJson(const std::map<std::string, std::string>& dic) {
    if (dic.empty()) return std::string();
    try {
        std::string out = "{";
        for (const auto& [k, v] : dic) appendMember(out, k, v);
        return out + "}";
    } catch (const std::exception&) {
        return std::string();
    }
}

size_t AESClass::cachedTransformCount() {
    auto* s = engine::Singletons::peek<AesState>();
    return s ? s->rmEnDic.size() + s->rmDeDic.size() : 0;
}
