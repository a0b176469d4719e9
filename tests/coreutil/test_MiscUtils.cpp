// The miscellaneous utilities called from Lua: numerals, widths, digests, Base64, AES,
// RSA, files held to the data folder, addresses, reachability and date-times.
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "UtilFixture.h"
#include "android/JavaObject.h"
#include "android/ScriptedDevice.h"
#include "core/MiscUtils.h"
#include "engine/Application.h"
#include "engine/Random.h"
#include "support/TempDir.h"
#include "update/AESClass.h"
#include "update/Base64.h"

namespace fs = std::filesystem;

namespace {

// Runs the utilities as game scripts would, by evaluating Lua text in the fixture's script state
// and checking the results from C++. Two temporary folders stand in for the writable data folder
// and the read-only package. Their paths go both to the engine, which MiscUtils consults, and to
// the Lua globals data and app, from which the test calls build their paths. File tests write
// natively, call through Lua and then look at the disk natively. A refusal shows either as nil or
// false with a console line, or as a Lua error whose text is searched.
class MiscUtilsTest : public UtilFixture {
protected:
    void SetUp() override {
        UtilFixture::SetUp();
        // Resolving links up front matters because a temporary folder may itself be reached
        // through one, and the path tests below depend on what a path resolves to.
        dataDir = fs::canonical(dataTemp.path());
        appDir = fs::canonical(appTemp.path());
        engine::Application::setPersistentDataPath(dataDir.string());
        engine::Application::setStreamingAssetsPath(appDir.string());
        // The paths are pasted into single-quoted Lua literals, so a folder name holding a quote
        // or a backslash would break this chunk.
        run("data = '" + dataDir.string() + "' app = '" + appDir.string() + "'");
    }
    static void write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the content is on
        // disk before the next Lua call reads it. Binary mode keeps the bytes exact, which the
        // digest tests need.
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string read(const fs::path& p) {
        // A file that is missing reads as empty text, so comparisons should expect non-empty
        // content or check for existence separately.
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string str(const std::string& expr) { return eval<std::string>(expr); }
    // The parentheses keep an operator inside the expression from binding to the comparison, and
    // cut a call with several results down to its first. The expression is run anew on each use,
    // side effects included.
    bool isNil(const std::string& expr) { return eval<bool>("(" + expr + ") == nil"); }
    // Counts console lines of every log type, and a line holding the part twice still counts once.
    int errorLines(const std::string& part) {
        int n = 0;
        for (auto& [type, l] : console) n += l.find(part) != std::string::npos;
        return n;
    }

    testsupport::TempDir dataTemp{"misc-data"}, appTemp{"misc-app"};
    fs::path dataDir, appDir;
};

// A run of empty places between digits gives a single 零: 1203 has one and 10001 skips three
// places, yet both show it once. A leading ten drops its 一, so 15 is 十五, while 110 keeps it as
// 一百一十. Zero gives empty text.
TEST_F(MiscUtilsTest, ChineseNumerals) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1203, "一千二百零三"}, {1011, "一千零一十一"}, {10100, "一万零一百"}, {15, "十五"}, {10, "十"},
        {110, "一百一十"},      {0, ""},               {100, "一百"},       {99999, "九万九千九百九十九"},
        {10001, "一万零一"},    {1, "一"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(str("MiscUtils.NumToString(" + std::to_string(n) + ")"), text) << n;
    // 99999 above is the last number accepted; 100000 and -1 sit just outside either end and raise
    // an error instead of returning text.
    EXPECT_NE(errorOf("MiscUtils.NumToString(100000)").find("0 to 99999"), std::string::npos);
    EXPECT_NE(errorOf("MiscUtils.NumToString(-1)").find("0 to 99999"), std::string::npos);
}

TEST_F(MiscUtilsTest, WidthsAndShortening) {
    // Width is counted in GBK bytes: one each for a and b and two for the Chinese character, so 4.
    // Nil and empty text both count as 0.
    EXPECT_EQ(eval<int>("MiscUtils.GetStringLengthByGBK('ab中')"), 4);
    EXPECT_EQ(eval<int>("MiscUtils.GetStringLengthByGBK(nil)"), 0);
    EXPECT_EQ(eval<int>("MiscUtils.GetStringLengthByGBK('')"), 0);
    // Text that already fits is returned unchanged. Otherwise the suffix's own width comes out of
    // the limit: at 6 with the two-wide '..', four columns remain, enough for 'abcd' or for two
    // Chinese characters. At 2 nothing remains, so the suffix stands alone.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ReduceStringToLength('abcdefghij', 10, '..')", "abcdefghij"},
        {"ReduceStringToLength('abcdefghij', 6, '..')", "abcd.."},
        {"ReduceStringToLength('中文中文中', 6, '..')", "中文.."},
        {"ReduceStringToLength('a中文中', 6, '~')", "a中~"},
        // The emoji is one character: it goes whole, never half a surrogate pair.
        {"ReduceStringToLength('x\\u{1F600}yz', 5, '~')", "x~"},
        {"ReduceStringToLength('abc', 2, '..')", ".."},
    };
    for (const auto& [call, text] : cases) EXPECT_EQ(str("MiscUtils." + call), text) << call;
    // A limit narrower than the suffix cannot be met even by the suffix, so the result is empty
    // and a plain log line names the function.
    EXPECT_EQ(str("MiscUtils.ReduceStringToLength('abc', 1, '..')"), "");
    bool logged = false;
    for (auto& l : lines(engine::LogType::Log)) logged = logged || l.find("ReduceStringToLength") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(MiscUtilsTest, RandomTextsComeFromTheEngineGenerator) {
    const std::string s = str("MiscUtils.GetRandomString(8)");
    EXPECT_TRUE(std::regex_match(s, std::regex("[0-9A-Za-z]{8}"))) << s;
    // Resetting the generator to the same state must repeat the text. A character drawn from any
    // other random source would make the two 32-character results differ.
    engine::Random::initState(7);
    const std::string a = str("MiscUtils.GetRandomString(32)");
    engine::Random::initState(7);
    EXPECT_EQ(str("MiscUtils.GetRandomString(32)"), a);
    // Zero and negative lengths give empty text, not an error.
    EXPECT_EQ(str("MiscUtils.GetRandomString(0)"), "");
    EXPECT_EQ(str("MiscUtils.GetRandomString(-3)"), "");
    // A length beyond the made-count cap is refused before anything is made.
    EXPECT_EQ(str("tostring(#MiscUtils.GetRandomString(65536))"), "65536");
    // pcall keeps the error inside Lua, and select picks its message as the second result. The
    // length is the largest 32-bit integer, so making the text first would be very costly.
    EXPECT_NE(str("select(2, pcall(MiscUtils.GetRandomString, 2147483647))").find("GetRandomString: a count of 2147483647 is above 65536"),
              std::string::npos);
}

// Digests are lower-case hexadecimal. Empty or nil input gives nil, although both algorithms
// define a digest for empty data.
TEST_F(MiscUtilsTest, Digests) {
    EXPECT_EQ(str("MiscUtils.GetMd5Hash('abc')"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(str("MiscUtils.GetSha1Hash('abc')"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_TRUE(isNil("MiscUtils.GetMd5Hash('')"));
    EXPECT_TRUE(isNil("MiscUtils.GetSha1Hash(nil)"));
    // The same three bytes go into both folders: the package may be read as well as the data
    // folder, and a file's digest must equal that of its text.
    write(dataDir / "f.bin", "abc");
    write(appDir / "g.bin", "abc");
    EXPECT_EQ(str("MiscUtils.GetMD5HashFromFile(data .. '/f.bin')"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(str("MiscUtils.GetMD5HashFromFile(app .. '/g.bin')"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_TRUE(isNil("MiscUtils.GetMD5HashFromFile(data .. '/missing')"));
    EXPECT_TRUE(isNil("MiscUtils.GetMD5HashFromFile('')"));
}

TEST_F(MiscUtilsTest, ScriptPathsStayInTheDataFolder) {
    write(dataDir / "in.txt", "x");
    // The path data/out/hostname starts with the data folder's own path, so comparing prefixes
    // would accept it. Only following the link shows that it ends in /etc.
    fs::create_directory_symlink("/etc", dataDir / "out");
    // The cases are an absolute path outside, a climb with '..', a link leading out, a relative
    // path, and '..' between backslashes. After C++ and Lua unescaping, the last one ends in
    // /a\..\b with single backslashes.
    const std::vector<std::string> refused = {"'/etc/hostname'", "data .. '/../x'", "data .. '/out/hostname'",
                                              "'relative.txt'", "data .. '/a\\\\..\\\\b'"};
    for (const auto& p : refused) {
        EXPECT_TRUE(isNil("MiscUtils.GetMD5HashFromFile(" + p + ")")) << p;
        EXPECT_FALSE(eval<bool>("MiscUtils.CreateTextFile(" + p + ", 'x')")) << p;
    }
    // Five paths tried by two functions give ten refusals. File creation also logs its own failure
    // message, once per path, which gives the five below.
    EXPECT_GE(errorLines("refused path"), 10);
    EXPECT_GE(errorLines("创建文件失败："), 5);
    EXPECT_FALSE(eval<bool>("MiscUtils.CreateTextFile(app .. '/w.txt', 'x')"));  // the package is read-only
    EXPECT_FALSE(fs::exists(appDir / "w.txt"));
}

TEST_F(MiscUtilsTest, CreatesFilesWithTheirFolders) {
    EXPECT_TRUE(eval<bool>("MiscUtils.CreateTextFile(data .. '/a/b/c.txt', '中文')"));
    EXPECT_EQ(read(dataDir / "a/b/c.txt"), "中文");
    // Writing to an existing file replaces its content instead of appending.
    EXPECT_TRUE(eval<bool>("MiscUtils.CreateTextFile(data .. '/a/b/c.txt', 'new')"));
    EXPECT_EQ(read(dataDir / "a/b/c.txt"), "new");
    // Lua turns the decimal escapes into the bytes 0, 1 and 255. The expected string is built with
    // an explicit length of 3, since it would otherwise end at the leading zero byte.
    EXPECT_TRUE(eval<bool>("MiscUtils.CreateBytesFile(data .. '/bin/x.dat', '\\0\\1\\255')"));
    EXPECT_EQ(read(dataDir / "bin/x.dat"), std::string("\0\1\xFF", 3));
    fs::create_directories(dataDir / "dir");
    // A directory cannot be opened as a file. The count of exactly one failure line also shows
    // that the three successful calls logged none.
    EXPECT_FALSE(eval<bool>("MiscUtils.CreateTextFile(data .. '/dir', 'x')"));
    EXPECT_EQ(errorLines("创建文件失败："), 1);
}

// The arguments after the two folders are overwrite, clear the destination first, and a name
// pattern.
TEST_F(MiscUtilsTest, CopiesMatchingFilesOfATree) {
    write(dataDir / "src/a.txt", "a");
    write(dataDir / "src/sub/b.txt", "b");
    write(dataDir / "src/sub/b.txt.meta", "m");
    write(dataDir / "src/c.png", "c");
    write(appDir / "pack/p.txt", "p");
    write(dataDir / "dst/a.txt", "old");
    // Without overwrite the existing a.txt keeps 'old' while absent files are filled in,
    // subfolders included. The .meta file stays behind even though '*' would match it.
    run("MiscUtils.CopyDirectory(data .. '/src', data .. '/dst', false, false, '*')");
    EXPECT_EQ(read(dataDir / "dst/a.txt"), "old");
    EXPECT_EQ(read(dataDir / "dst/sub/b.txt"), "b");
    EXPECT_EQ(read(dataDir / "dst/c.png"), "c");
    EXPECT_FALSE(fs::exists(dataDir / "dst/sub/b.txt.meta"));
    run("MiscUtils.CopyDirectory(data .. '/src', data .. '/dst', true, false, '*.txt')");
    EXPECT_EQ(read(dataDir / "dst/a.txt"), "a");
    // c.png came from the first call and does not match '*.txt', so its absence shows that the
    // clearing flag also removes files the pattern would not copy.
    run("MiscUtils.CopyDirectory(data .. '/src', data .. '/dst', false, true, '*.txt')");
    EXPECT_FALSE(fs::exists(dataDir / "dst/c.png"));
    EXPECT_EQ(read(dataDir / "dst/sub/b.txt"), "b");
    run("MiscUtils.CopyDirectory(app .. '/pack', data .. '/unpacked', false, false, '*')");
    EXPECT_EQ(read(dataDir / "unpacked/p.txt"), "p");
    // A missing source raises an error, unlike the digest of a missing file, which is nil.
    EXPECT_NE(errorOf("MiscUtils.CopyDirectory(data .. '/none', data .. '/dst', true, true, '*')").find("no directory"),
              std::string::npos);
    // The destination is held to the data folder, and the check that follows shows that a refused
    // copy does not leave a folder behind.
    EXPECT_NE(errorOf("MiscUtils.CopyDirectory(data .. '/src', '/tmp/elsewhere', true, true, '*')").find("refused"),
              std::string::npos);
    EXPECT_FALSE(fs::exists("/tmp/elsewhere"));
}

TEST_F(MiscUtilsTest, Base64InTextEncodings) {
    // 'unicode' means little-endian UTF-16, so 'A' is the bytes 41 00 and encodes to QQA=. In GBK
    // 中 is D6 D0, giving 1tA=. With one argument the string is taken as raw bytes, with no text
    // encoding applied.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"EncodeBase64('utf-8', '中')", "5Lit"},
        {"EncodeBase64('unicode', 'A')", "QQA="},
        {"EncodeBase64('gbk', '中')", "1tA="},
        {"EncodeBase64('\\0\\1')", "AAE="},
        {"DecodeBase64('utf-8', '5Lit')", "中"},
        {"DecodeBase64('gbk', '1tA=')", "中"},
        {"DecodeBase64('utf-8', '')", ""},
        {"DecodeBase64ToBytes('AAE=')", std::string("\0\1", 2)},
    };
    for (const auto& [call, text] : cases) {
        EXPECT_FALSE(isNil("MiscUtils." + call)) << call;
        // A nil result is already reported by the line above; skipping the comparison lets the
        // remaining rows run.
        if (!isNil("MiscUtils." + call)) {
            EXPECT_EQ(str("MiscUtils." + call), text) << call;
        }
    }
    // The two directions differ on empty input: encoding gives nil, whereas decoding an empty
    // string in the table above gives empty text.
    EXPECT_TRUE(isNil("MiscUtils.EncodeBase64('utf-8', '')"));
    EXPECT_TRUE(isNil("MiscUtils.EncodeBase64('')"));
    // '@@@' has characters outside the alphabet, while 'abc' has valid ones but a length that is
    // not a multiple of four.
    EXPECT_NE(errorOf("MiscUtils.DecodeBase64('utf-8', '@@@')").find("not a Base64"), std::string::npos);
    EXPECT_NE(errorOf("MiscUtils.DecodeBase64ToBytes('abc')").find("not a Base64"), std::string::npos);
    EXPECT_NE(errorOf("MiscUtils.EncodeBase64('no-such-encoding', 'a')").find("unknown text encoding"), std::string::npos);
}

TEST_F(MiscUtilsTest, AesEncryptsWithTheTextKey) {
    const std::string key = "0123456789abcdef";
    const std::string enc = str("MiscUtils.AesEncrypt('hello', '" + key + "')");
    // Decrypting with explicit settings pins down ECB mode and PKCS7 padding, and shows that the
    // key text's 16 characters serve directly as the key bytes.
    EXPECT_EQ(AESClass::AesDecrypt(enc, key, CipherMode::ECB, PaddingMode::PKCS7), "hello");
    // Empty input is handled before the key is checked: 'k' is no valid key length, yet the result
    // is nil and not an error.
    EXPECT_TRUE(isNil("MiscUtils.AesEncrypt('', 'k')"));
    EXPECT_TRUE(isNil("MiscUtils.AesEncrypt('x', nil)"));
    EXPECT_NE(errorOf("MiscUtils.AesEncrypt('x', 'short')").find("16, 24 or 32"), std::string::npos);
}

TEST_F(MiscUtilsTest, RsaEncryptsUnderAModulus) {
    EVP_PKEY* pkey = EVP_RSA_gen(1024);
    ASSERT_NE(pkey, nullptr);
    BIGNUM* n = nullptr;
    // With n null on entry OpenSSL allocates the number, so the test owns it and frees it once the
    // bytes are copied out.
    ASSERT_EQ(EVP_PKEY_get_bn_param(pkey, OSSL_PKEY_PARAM_RSA_N, &n), 1);
    std::vector<uint8_t> mod(static_cast<size_t>(BN_num_bytes(n)));
    BN_bn2bin(n, mod.data());
    BN_free(n);
    run("modulus = '" + Base64::encode(mod) + "'");
    // Scripts pass only the modulus, so the public exponent is fixed by the utility. Decryption
    // below works only if it equals the generated key's, which is 65537 by OpenSSL's default.
    const auto cipher = Base64::decode(str("MiscUtils.RSAEncrypt('secret', modulus)"));
    ASSERT_TRUE(cipher.has_value());
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(pkey, nullptr);
    ASSERT_EQ(EVP_PKEY_decrypt_init(ctx), 1);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
    std::vector<uint8_t> plain(256);
    // The length is the buffer's capacity on entry and the plaintext's size on return, so only
    // that many bytes are compared.
    size_t len = plain.size();
    ASSERT_EQ(EVP_PKEY_decrypt(ctx, plain.data(), &len, cipher->data(), cipher->size()), 1);
    EXPECT_EQ(std::string(plain.begin(), plain.begin() + static_cast<long>(len)), "secret");
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(pkey);

    EXPECT_TRUE(isNil("MiscUtils.RSAEncrypt('', modulus)"));
    EXPECT_NE(errorOf("MiscUtils.RSAEncrypt('x', '@@')").find("not a Base64"), std::string::npos);
    std::vector<uint8_t> huge(513, 0xFF);  // 4104 bits
    EXPECT_NE(errorOf("MiscUtils.RSAEncrypt('x', '" + Base64::encode(huge) + "')").find("over 4096"), std::string::npos);
    // The 1024-bit modulus is 128 bytes long and PKCS#1 v1.5 padding takes at least 11 of them,
    // leaving 117, so 200 bytes cannot fit.
    EXPECT_NE(errorOf("MiscUtils.RSAEncrypt(string.rep('x', 200), modulus)").find("does not fit"), std::string::npos);
}

TEST_F(MiscUtilsTest, PhoneIdentifiersThroughTheAndroidBridge) {
    auto d = std::make_shared<android::ScriptedDevice>();
    d->imei = {{0, "111"}, {1, "222"}};
    d->androidId = "abc123";
    android::ScriptedDevice::install(d);
    // Starting the counters afresh makes the later equality cover just these calls: as many Java
    // objects released as made.
    android::JavaObject::resetCounts();
    EXPECT_EQ(str("MiscUtils.GetDeviceIMEI_IDFA()"), "111,222");
    EXPECT_EQ(str("MiscUtils.GetAndroidId()"), "abc123");
    EXPECT_EQ(android::JavaObject::releasedCount(), android::JavaObject::madeCount());
    // With the second slot gone the remaining number stands alone, without a trailing comma.
    d->imei.erase(1);
    EXPECT_EQ(str("MiscUtils.GetDeviceIMEI_IDFA()"), "111");
    // A Java call that fails gives the script empty text instead of raising an error.
    d->failing = {"getImei"};
    EXPECT_EQ(str("MiscUtils.GetDeviceIMEI_IDFA()"), "");
    d->failing = {"getContentResolver"};
    EXPECT_EQ(str("MiscUtils.GetAndroidId()"), "");
    android::ScriptedDevice::install(nullptr);
}

TEST_F(MiscUtilsTest, DeviceAndNetwork) {
    // Addresses depend on the machine running the test, so only their form is checked, and having
    // none is accepted.
    const std::string v4 = str("MiscUtils.GetIP(1)");
    EXPECT_TRUE(v4.empty() || std::regex_match(v4, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << v4;
    EXPECT_EQ(str("MiscUtils.GetIP(3)"), "");
    EXPECT_TRUE(eval<bool>("MiscUtils.GetIP(2) == nil or type(MiscUtils.GetIP(2)) == 'string'"));
    const std::string mac = str("MiscUtils.GetDeviceMacAddress()");
    // Upper-case hexadecimal pairs without separators; the star also admits empty text for a
    // machine with no usable adapter.
    EXPECT_TRUE(std::regex_match(mac, std::regex("([0-9A-F]{2})*"))) << mac;
    EXPECT_EQ(str("MiscUtils.GetDeviceIMEI_IDFA()"), "");
    EXPECT_EQ(str("MiscUtils.GetAndroidId()"), "");
    // A million here is 1048576, and 1572864 / 1048576 is 1.5.
    EXPECT_FLOAT_EQ(eval<float>("MiscUtils.GetMillionFromByte(1572864)"), 1.5f);
    EXPECT_TRUE(eval<bool>("MiscUtils.IsNetworkConnecting()"));
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(eval<bool>("MiscUtils.IsNetworkConnecting()"));
    engine::Application::setInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(eval<bool>("MiscUtils.IsNetworkConnecting()"));
}

TEST_F(MiscUtilsTest, TimestampsAndDateTimes) {
    // Pinning the zone makes the local times below independent of the machine: five hours behind
    // UTC in winter and four in summer.
    pinZone("EST5EDT,M3.2.0,M11.1.0");
    run("d = MiscUtils.TimestampInSecondsToDateTime(1782907200)");  // 2026-07-01 12:00 UTC
    EXPECT_EQ(str("d:ToString('yyyy-MM-dd HH:mm:ss')"), "2026-07-01 08:00:00");  // summer offset of its own date
    EXPECT_EQ(eval<int>("d.Hour"), 8);
    EXPECT_EQ(eval<int64_t>("MiscUtils.DateTimeToTimestampInSeconds(d)"), 1782907200);
    // A winter date takes the five-hour offset, so 10:30 UTC reads 05:30, where the July date
    // above moved by only four hours.
    run("w = MiscUtils.TimestampInMillisecondsToDateTime(1798453800250)");  // 2026-12-28 10:30:00.25 UTC
    EXPECT_EQ(str("w:ToString('yyyy-MM-dd HH:mm:ss.fff')"), "2026-12-28 05:30:00.250");
    EXPECT_EQ(eval<int64_t>("MiscUtils.DateTimeToTimestampInMilliseconds(w)"), 1798453800250);
    // The quarter second is below a half and rounds down.
    EXPECT_EQ(eval<int64_t>("MiscUtils.DateTimeToTimestampInSeconds(w)"), 1798453800);
    // Halves round to even.
    run("h = DateTime(w.Ticks + 2500000)");  // .5 s
    // w ends in .25 s and 2500000 ticks of 100 ns add another .25, so the value lies halfway
    // between 800 and 801 and goes to the even 800.
    EXPECT_EQ(eval<int64_t>("MiscUtils.DateTimeToTimestampInSeconds(h)"), 1798453800);
    run("h = DateTime(w.Ticks + 12500000)");  // 1.5 s
    // Adding 1.25 s gives 801.5, whose even neighbour is 802.
    EXPECT_EQ(eval<int64_t>("MiscUtils.DateTimeToTimestampInSeconds(h)"), 1798453802);
    // The ticks are local midnight on 1970-01-01 plus 5000, or half a millisecond. Five hours to
    // UTC make 18000000.5 ms, which rounds to the even 18000000.
    EXPECT_EQ(eval<int64_t>("MiscUtils.DateTimeToTimestampInMilliseconds(DateTime(621355968000005000))"), 18000000);
    // 400000000000 seconds is more than 12000 years past 1970, beyond the year 9999 where a
    // date-time ends.
    EXPECT_NE(errorOf("MiscUtils.TimestampInSecondsToDateTime(400000000000)").find("outside the years"),
              std::string::npos);
}

}  // namespace
