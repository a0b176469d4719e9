#pragma once
// Small static utilities offered to the scripts: timestamps and date-times, Chinese
// numerals, random texts, display widths, digests, Base64, AES and RSA, file copies,
// device identifiers, local addresses and reachability.
//
// Date-times are local date-times whose zone offset is that of their own date. Paths from
// scripts are held to the persistent data folder (reads also the app package) by
// ScriptPathGuard; a refused path fails that call.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/LocalTime.h"

/// Names the enumerators of an enumeration for GetEnumCount: specialise with `count`.
template <class T>
struct EnumInfo;

class MiscUtils {
public:
    using DateTime = LocalTime::DateTime;
    using Bytes = std::vector<uint8_t>;
    using Text = std::optional<std::string>;

    /// Longest RSA modulus accepted, in bits.
    static constexpr int MAX_RSA_BITS = 4096;

    static DateTime TimestampInMillisecondsToDateTime(int64_t timestamp);
    static DateTime TimestampInSecondsToDateTime(int64_t timestamp);
    /// Milliseconds since the epoch, rounded to the nearest (halves to even).
    static int64_t DateTimeToTimestampInMilliseconds(DateTime dateTime);
    static int64_t DateTimeToTimestampInSeconds(DateTime dateTime);

    /// 1 to 99999 in Chinese numerals; "" for 0. Throws std::out_of_range for negative
    /// numbers and 100000 or more.
    static std::string NumToString(int32_t num);
    /// `length` characters drawn by the engine's random generator from digits and ASCII letters.
    /// Throws std::invalid_argument for a length past engine::safe::kMaxMadeCount.
    static std::string GetRandomString(int32_t length);
    /// Display width: ASCII 1, Chinese 2 (UTF-16 units plus half the extra UTF-8 bytes).
    static int32_t GetStringLengthByGBK(const Text& str);
    /// The text shortened, whole characters at a time, to a width of at most length - 2 and
    /// followed by replaceTxt, when it is wider than `length`.
    static Text ReduceStringToLength(const Text& str, int32_t length, const Text& replaceTxt);

    /// Lower-case hexadecimal digests of the UTF-8 bytes; null for a null or empty text.
    static Text GetMd5Hash(const Text& input);
    static Text GetSha1Hash(const Text& input);
    /// MD5 of a file's bytes; null for no name, a missing or refused file, or a failed read.
    static Text GetMD5HashFromFile(const Text& fileName);

    /// Base64 of the text's bytes in the named text encoding; null for an empty text.
    /// Throws std::invalid_argument for an encoding the system does not know.
    static Text EncodeBase64(const std::string& encode, const Text& source);
    static Text EncodeBase64(const Bytes& source);
    /// The decoded bytes read as text in the encoding; the input itself when they are
    /// empty. Throws std::invalid_argument for malformed Base64 or an unknown encoding.
    static std::string DecodeBase64(const std::string& encode, const std::string& result);
    static Bytes DecodeBase64ToBytes(const std::string& result);

    /// Base64 of AES-ECB (PKCS#7) over the text keyed by the UTF-8 key (16, 24 or 32 bytes);
    /// null when either is null or empty; throws std::invalid_argument for another key size.
    static Text AesEncrypt(const Text& str, const Text& key);
    /// Base64 of RSA PKCS#1 v1.5 over the content under the modulus `rsaKey` (Base64) with
    /// exponent 65537; null for no content. Throws std::invalid_argument for a bad key (also
    /// one over MAX_RSA_BITS) and std::runtime_error when the content does not fit.
    static Text RSAEncrypt(const Text& content, const Text& rsaKey);

    /// Copies the files below the source folder whose names match `searchPattern` (* and ?)
    /// into the target folder. Throws std::runtime_error for a missing source or a refused path.
    static void CopyDirectory(const std::string& sourceDirectoryPath, const std::string& targetDirectoryPath,
                              bool isDeleteExist, bool isReplace, const std::string& searchPattern);
    /// Writes the file (its folder made when missing); false after an error-log line.
    static bool CreateTextFile(const std::string& filePath, const std::string& contents);
    static bool CreateBytesFile(const std::string& filePath, const Bytes& bytes);

    /// Upper-case hexadecimal hardware address of the first interface named "en0" or with
    /// a hardware address; "" when there is none.
    static std::string GetDeviceMacAddress();
    /// Through the Android bridge; "" on any failure (and where there is no bridge).
    static std::string GetDeviceIMEI_IDFA();
    /// The last unicast address of the family (1 IPv4, 2 IPv6); null for 2 without IPv6;
    /// "" when none matches or for another type. Throws std::runtime_error when the
    /// interfaces cannot be listed.
    static Text GetIP(int32_t addressType);
    /// The secure setting "android_id"; "" where there is no Android bridge.
    static std::string GetAndroidId();
    static float GetMillionFromByte(int64_t bytes);
    /// True when the engine reports any internet reachability.
    static bool IsNetworkConnecting();

    /// The number of named values of an enumeration (EnumInfo<T>::count); 0 for other types.
    template <class T>
    static int32_t GetEnumCount() {
        if constexpr (std::is_enum_v<T>)
            return static_cast<int32_t>(EnumInfo<T>::count);
        else
            return 0;
    }
};
