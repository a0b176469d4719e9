#include "core/MiscUtils.h"

#include <arpa/inet.h>
#include <fnmatch.h>
#include <iconv.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "android/JavaObject.h"
#include "core/LogManager.h"
#include "core/ScriptPathGuard.h"
#include "core/Utf16.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/SafeMath.h"
#include "update/AESClass.h"
#include "update/Base64.h"
#include "update/EvpCipher.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kTicksPerMs = 10000;
constexpr std::string_view kRandomChars = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

std::string hexLower(const unsigned char* d, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[d[i] >> 4]);
        out.push_back(digits[d[i] & 15]);
    }
    return out;
}

std::string digest(const void* data, size_t n, const EVP_MD* md) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data, n, d, &len, md, nullptr) != 1) throw std::runtime_error("digest failed: " + EvpCipher::lastError());
    return hexLower(d, len);
}

// The system's name of a text encoding as the platform names it.
std::string iconvName(const std::string& enc) {
    std::string e;
    for (char c : enc) e.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (e == "utf-8" || e == "utf8" || e == "default") return "UTF-8";
    if (e == "unicode" || e == "utf-16" || e == "utf-16le") return "UTF-16LE";
    if (e == "bigendianunicode" || e == "utf-16be" || e == "unicodefffe") return "UTF-16BE";
    if (e == "utf-32" || e == "utf-32le") return "UTF-32LE";
    if (e == "ascii" || e == "us-ascii") return "ASCII";
    return enc;
}

class Converter {
public:
    Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::invalid_argument("unknown text encoding: " + (to == "UTF-8" ? from : to));
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of `in`; a sequence that cannot be converted becomes `bad` and is passed
    // over `skip` bytes at a time.
    std::string run(std::string_view in, std::string_view bad, size_t (*skip)(std::string_view)) {
        std::string out;
        char buf[4096];
        char* src = const_cast<char*>(in.data());
        size_t left = in.size();
        while (left > 0) {
            char* dst = buf;
            size_t room = sizeof buf;
            const size_t r = iconv(cd_, &src, &left, &dst, &room);
            out.append(buf, static_cast<size_t>(dst - buf));
            if (r == static_cast<size_t>(-1) && errno != E2BIG) {
                out.append(bad);
                const size_t n = std::min(left, skip(std::string_view(src, left)));
                src += n;
                left -= n;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t cd_;
};

size_t oneByte(std::string_view) { return 1; }

size_t oneUtf8Char(std::string_view s) {
    size_t n = 1;
    while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
    return n;
}

// Clean UTF-8: damaged sequences become U+FFFD.
std::string cleanUtf8(std::string_view s) { return Utf16::toUtf8(Utf16::toUtf16(s)); }

MiscUtils::Bytes encodeText(const std::string& text, const std::string& encode) {
    const std::string name = iconvName(encode);
    std::string out;
    if (name == "UTF-8") {
        out = cleanUtf8(text);
    } else {
        Converter c(name, "UTF-8");
        out = c.run(cleanUtf8(text), "?", oneUtf8Char);
    }
    return MiscUtils::Bytes(out.begin(), out.end());
}

std::string decodeText(const MiscUtils::Bytes& bytes, const std::string& encode) {
    const std::string name = iconvName(encode);
    std::string_view in(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (name == "UTF-8") return cleanUtf8(in);
    Converter c("UTF-8", name);
    return c.run(in, "\xEF\xBF\xBD", oneByte);
}

MiscUtils::Bytes base64Bytes(const std::string& text) {
    auto bytes = Base64::decode(text);
    if (!bytes) throw std::invalid_argument("not a Base64 text");
    return *bytes;
}

struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct BnFree {
    void operator()(BIGNUM* b) const { BN_free(b); }
};
struct BldFree {
    void operator()(OSSL_PARAM_BLD* b) const { OSSL_PARAM_BLD_free(b); }
};
struct ParamFree {
    void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};

std::unique_ptr<EVP_PKEY, PkeyFree> publicKey(const std::string& modulusBase64) {
    const MiscUtils::Bytes mod = base64Bytes(modulusBase64);
    std::unique_ptr<BIGNUM, BnFree> n(BN_bin2bn(mod.data(), static_cast<int>(mod.size()), nullptr));
    std::unique_ptr<BIGNUM, BnFree> e(BN_new());
    if (!n || !e || !BN_set_word(e.get(), 65537)) throw std::runtime_error("RSA key: " + EvpCipher::lastError());
    const int bits = BN_num_bits(n.get());
    if (bits > MiscUtils::MAX_RSA_BITS)
        throw std::invalid_argument("RSA key over " + std::to_string(MiscUtils::MAX_RSA_BITS) + " bits");
    if (bits < 512) throw std::invalid_argument("RSA key too short");
    std::unique_ptr<OSSL_PARAM_BLD, BldFree> bld(OSSL_PARAM_BLD_new());
    if (!bld || !OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) ||
        !OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_E, e.get()))
        throw std::runtime_error("RSA key: " + EvpCipher::lastError());
    std::unique_ptr<OSSL_PARAM, ParamFree> params(OSSL_PARAM_BLD_to_param(bld.get()));
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* key = nullptr;
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) <= 0 ||
        EVP_PKEY_fromdata(ctx.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) <= 0)
        throw std::invalid_argument("RSA key refused: " + EvpCipher::lastError());
    return std::unique_ptr<EVP_PKEY, PkeyFree>(key);
}

bool writeFile(const std::string& filePath, const char* data, size_t n) {
    std::string error;
    auto path = ScriptPathGuard::check(filePath, ScriptPathGuard::Access::Write, "MiscUtils.CreateFile");
    if (!path) {
        error = "path refused: " + filePath;
    } else {
        std::error_code ec;
        if (path->has_parent_path()) fs::create_directories(path->parent_path(), ec);
        std::ofstream out(*path, std::ios::binary | std::ios::trunc);
        if (out) out.write(data, static_cast<std::streamsize>(n));
        if (out) out.close();
        if (!out) error = "cannot write " + filePath + (ec ? ": " + ec.message() : "");
    }
    if (error.empty()) return true;
    LogManager::LogError("创建文件失败：" + error, false);
    return false;
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    if (from.empty()) return s;
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
    return s;
}

bool endsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct IfAddrs {
    ifaddrs* list = nullptr;
    IfAddrs() {
        if (getifaddrs(&list) != 0) throw std::runtime_error("network interfaces cannot be listed");
    }
    ~IfAddrs() { freeifaddrs(list); }
    IfAddrs(const IfAddrs&) = delete;
    IfAddrs& operator=(const IfAddrs&) = delete;
};

bool systemHasIpv6() {
    const int s = socket(AF_INET6, SOCK_DGRAM, 0);
    if (s < 0) return false;
    close(s);
    return true;
}

}  // namespace

MiscUtils::DateTime MiscUtils::TimestampInMillisecondsToDateTime(int64_t timestamp) {
    if (timestamp > INT64_MAX / kTicksPerMs || timestamp < INT64_MIN / kTicksPerMs)
        throw std::out_of_range("timestamp outside the years 1 to 9999");
    return LocalTime::fromUnixTicks(timestamp * kTicksPerMs);
}

MiscUtils::DateTime MiscUtils::TimestampInSecondsToDateTime(int64_t timestamp) {
    if (timestamp > INT64_MAX / 10000000 || timestamp < INT64_MIN / 10000000)
        throw std::out_of_range("timestamp outside the years 1 to 9999");
    return LocalTime::fromUnixTicks(timestamp * 10000000);
}

int64_t MiscUtils::DateTimeToTimestampInMilliseconds(DateTime dateTime) {
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(LocalTime::toUnixTicks(dateTime)) / kTicksPerMs));
}

int64_t MiscUtils::DateTimeToTimestampInSeconds(DateTime dateTime) {
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(LocalTime::toUnixTicks(dateTime)) / 10000000));
}

std::string MiscUtils::NumToString(int32_t num) {
    if (num < 0 || num >= 100000) throw std::out_of_range("NumToString takes 0 to 99999: " + std::to_string(num));
    static const char* const numerals[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    static const char* const units[] = {"", "十", "百", "千", "万"};
    const std::string digits = num == 0 ? std::string() : std::to_string(num);
    std::string out;
    bool zero = false;
    for (size_t i = 0; i < digits.size(); ++i) {
        const int d = digits[i] - '0';
        if (d == 0) {
            zero = true;
            continue;
        }
        if (zero && !out.empty()) out += "零";
        zero = false;
        out += numerals[d];
        out += units[digits.size() - 1 - i];
    }
    if (out.rfind("一十", 0) == 0) out = replaceAll(out, "一十", "十");
    return out;
}

std::string MiscUtils::GetRandomString(int32_t length) {
    std::string out;
    if (length <= 0) return out;
    engine::safe::requireMadeCount(length, "GetRandomString");
    out.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i)
        out.push_back(kRandomChars[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(kRandomChars.size())))]);
    return out;
}

int32_t MiscUtils::GetStringLengthByGBK(const Text& str) {
    if (!str || str->empty()) return 0;
    const auto c = static_cast<int64_t>(Utf16::toUtf16(*str).size());
    const auto u = static_cast<int64_t>(cleanUtf8(*str).size());
    return static_cast<int32_t>(c + (u - c) / 2);
}

MiscUtils::Text MiscUtils::ReduceStringToLength(const Text& str, int32_t length, const Text& replaceTxt) {
    if (GetStringLengthByGBK(str) <= length) return str;
    std::u16string units = Utf16::toUtf16(*str);
    // The width c + (u - c) / 2 kept up to date as characters go from the end.
    int64_t c = static_cast<int64_t>(units.size());
    int64_t u = static_cast<int64_t>(cleanUtf8(*str).size());
    auto isHigh = [](char16_t x) { return x >= 0xD800 && x <= 0xDBFF; };
    auto isLow = [](char16_t x) { return x >= 0xDC00 && x <= 0xDFFF; };
    const int64_t target = int64_t{length} - 2;  // 64 bits: the lowest length minus 2 overflows 32
    while (c + (u - c) / 2 > target) {
        if (units.empty()) {
            engine::Debug::log("ReduceStringToLength: cannot shorten to width " + std::to_string(length) + ": " + *str);
            return std::string();
        }
        const char16_t last = units.back();
        // A surrogate pair is one character: both halves go together.
        if (units.size() >= 2 && isLow(last) && isHigh(units[units.size() - 2])) {
            units.resize(units.size() - 2);
            c -= 2;
            u -= 4;
            continue;
        }
        units.pop_back();
        c -= 1;
        u -= last < 0x80 ? 1 : last < 0x800 ? 2 : 3;
    }
    return Utf16::toUtf8(units) + replaceTxt.value_or(std::string());
}

MiscUtils::Text MiscUtils::GetMd5Hash(const Text& input) {
    if (!input || input->empty()) return std::nullopt;
    return digest(input->data(), input->size(), EVP_md5());
}

MiscUtils::Text MiscUtils::GetSha1Hash(const Text& input) {
    if (!input || input->empty()) return std::nullopt;
    return digest(input->data(), input->size(), EVP_sha1());
}

MiscUtils::Text MiscUtils::GetMD5HashFromFile(const Text& fileName) {
    if (!fileName || fileName->empty()) return std::nullopt;
    auto path = ScriptPathGuard::check(*fileName, ScriptPathGuard::Access::Read, "MiscUtils.GetMD5HashFromFile");
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return std::nullopt;
    try {
        std::ifstream in(*path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open " + *fileName);
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) throw std::runtime_error("MD5 unavailable");
        char buf[65536];
        while (in.read(buf, sizeof buf) || in.gcount() > 0) {
            EVP_DigestUpdate(ctx.get(), buf, static_cast<size_t>(in.gcount()));
            if (in.eof()) break;
        }
        if (in.bad()) throw std::runtime_error("cannot read " + *fileName);
        unsigned char d[EVP_MAX_MD_SIZE];
        unsigned int len = 0;
        EVP_DigestFinal_ex(ctx.get(), d, &len);
        return hexLower(d, len);
    } catch (const std::exception& e) {
        LogManager::LogError(std::string("GetMD5HashFromFile: ") + e.what(), false);
        return std::nullopt;
    }
}

MiscUtils::Text MiscUtils::EncodeBase64(const std::string& encode, const Text& source) {
    if (!source || source->empty()) return std::nullopt;
    return Base64::encode(encodeText(*source, encode));
}

MiscUtils::Text MiscUtils::EncodeBase64(const Bytes& source) {
    if (source.empty()) return std::nullopt;
    return Base64::encode(source);
}

std::string MiscUtils::DecodeBase64(const std::string& encode, const std::string& result) {
    const Bytes bytes = base64Bytes(result);
    if (bytes.empty()) return result;
    return decodeText(bytes, encode);
}

MiscUtils::Bytes MiscUtils::DecodeBase64ToBytes(const std::string& result) { return base64Bytes(result); }

MiscUtils::Text MiscUtils::AesEncrypt(const Text& str, const Text& key) {
    if (!str || str->empty() || !key || key->empty()) return std::nullopt;
    return AESClass::AesEncrypt(*str, *key, CipherMode::ECB, PaddingMode::PKCS7);
}

MiscUtils::Text MiscUtils::RSAEncrypt(const Text& content, const Text& rsaKey) {
    if (!content || content->empty()) return std::nullopt;
    if (!rsaKey || rsaKey->empty()) throw std::invalid_argument("RSA key missing");
    auto key = publicKey(*rsaKey);
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
        throw std::runtime_error("RSA encrypt: " + EvpCipher::lastError());
    const auto* in = reinterpret_cast<const unsigned char*>(content->data());
    size_t outLen = 0;
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &outLen, in, content->size()) <= 0)
        throw std::runtime_error("RSA encrypt: " + EvpCipher::lastError());
    Bytes out(outLen);
    if (EVP_PKEY_encrypt(ctx.get(), out.data(), &outLen, in, content->size()) <= 0)
        throw std::runtime_error("RSA encrypt: content does not fit the key: " + EvpCipher::lastError());
    out.resize(outLen);
    return Base64::encode(out);
}

void MiscUtils::CopyDirectory(const std::string& sourceDirectoryPath, const std::string& targetDirectoryPath,
                              bool isDeleteExist, bool isReplace, const std::string& searchPattern) {
    const char* what = "MiscUtils.CopyDirectory";
    auto source = ScriptPathGuard::check(sourceDirectoryPath, ScriptPathGuard::Access::Read, what);
    auto target = ScriptPathGuard::check(targetDirectoryPath, ScriptPathGuard::Access::Write, what);
    if (!source || !target) throw std::runtime_error("CopyDirectory: path refused");
    std::error_code ec;
    if (!fs::is_directory(*source, ec)) throw std::runtime_error("CopyDirectory: no directory " + sourceDirectoryPath);
    if (isReplace && fs::exists(*target, ec)) fs::remove_all(*target, ec);
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(*source, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        if (fnmatch(searchPattern.c_str(), name.c_str(), FNM_NOESCAPE) != 0) continue;
        if (endsWith(name, ".meta") || endsWith(name, ".DS_Store")) continue;
        files.push_back(replaceAll(sourceDirectoryPath + "/" + fs::relative(it->path(), *source, ec).string(), "\\", "/"));
    }
    if (ec) throw std::runtime_error("CopyDirectory: cannot list " + sourceDirectoryPath + ": " + ec.message());
    const std::string from = replaceAll(sourceDirectoryPath, "\\", "/");
    for (const auto& file : files) {
        auto src = ScriptPathGuard::check(file, ScriptPathGuard::Access::Read, what);
        auto dst = ScriptPathGuard::check(replaceAll(file, from, targetDirectoryPath), ScriptPathGuard::Access::Write, what);
        if (!src || !dst) continue;
        if (dst->has_parent_path()) fs::create_directories(dst->parent_path(), ec);
        if (fs::exists(*dst, ec)) {
            if (!isDeleteExist) continue;
            fs::remove(*dst, ec);
        }
        if (!fs::copy_file(*src, *dst, fs::copy_options::overwrite_existing, ec))
            throw std::runtime_error("CopyDirectory: cannot copy " + file + ": " + ec.message());
    }
}

bool MiscUtils::CreateTextFile(const std::string& filePath, const std::string& contents) {
    return writeFile(filePath, contents.data(), contents.size());
}

bool MiscUtils::CreateBytesFile(const std::string& filePath, const Bytes& bytes) {
    return writeFile(filePath, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string MiscUtils::GetDeviceMacAddress() {
    try {
        IfAddrs addrs;
        for (ifaddrs* a = addrs.list; a; a = a->ifa_next) {
            if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET) continue;
            const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
            std::string hex;
            bool any = false;
            static const char* digits = "0123456789ABCDEF";
            for (int i = 0; i < ll->sll_halen; ++i) {
                any = any || ll->sll_addr[i] != 0;
                hex.push_back(digits[ll->sll_addr[i] >> 4]);
                hex.push_back(digits[ll->sll_addr[i] & 15]);
            }
            if (any || std::string_view(a->ifa_name) == "en0") return any ? hex : std::string();
        }
    } catch (const std::exception& e) {
        engine::Debug::logWarning(std::string("GetDeviceMacAddress: ") + e.what());
    }
    return std::string();
}

std::string MiscUtils::GetDeviceIMEI_IDFA() {
    try {
        android::JavaRef activity = android::currentActivity();
        if (!activity) return std::string();
        android::JavaRef phone = activity->callObject("getSystemService", {std::string("phone")});
        activity->dispose();
        if (!phone) return std::string();
        std::string ids = phone->callString("getImei", {int32_t{0}});
        std::string second = phone->callString("getImei", {int32_t{1}});
        phone->dispose();
        if (!second.empty()) ids += "," + second;
        return ids;
    } catch (const android::JavaException& e) {
        engine::Debug::logWarning(std::string("GetDeviceIMEI_IDFA: ") + e.what());
        return std::string();
    }
}

MiscUtils::Text MiscUtils::GetIP(int32_t addressType) {
    if (addressType != 1 && addressType != 2) return std::string();
    if (addressType == 2 && !systemHasIpv6()) return std::nullopt;
    const int family = addressType == 1 ? AF_INET : AF_INET6;
    IfAddrs addrs;
    std::string last;
    for (ifaddrs* a = addrs.list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != family) continue;
        char buf[INET6_ADDRSTRLEN] = {};
        if (family == AF_INET) {
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr, buf, sizeof buf);
            last = buf;
        } else {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
            inet_ntop(AF_INET6, &in6->sin6_addr, buf, sizeof buf);
            last = buf;
            if (in6->sin6_scope_id != 0) last += "%" + std::to_string(in6->sin6_scope_id);
        }
    }
    return last;
}

std::string MiscUtils::GetAndroidId() {
    try {
        android::JavaRef activity = android::currentActivity();
        if (!activity) return std::string();
        android::JavaRef resolver = activity->callObject("getContentResolver");
        activity->dispose();
        android::JavaClass secure("android.provider.Settings$Secure");
        android::JavaValue id = secure.callStatic("getString", {resolver, std::string("android_id")});
        if (resolver) resolver->dispose();
        if (auto* text = std::get_if<std::string>(&id)) return *text;
        return std::string();
    } catch (const android::JavaException& e) {
        engine::Debug::logWarning(std::string("GetAndroidId: ") + e.what());
        return std::string();
    }
}

float MiscUtils::GetMillionFromByte(int64_t bytes) { return static_cast<float>(bytes) / 1048576.0f; }

bool MiscUtils::IsNetworkConnecting() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}
