// Ciphers: known answers, the web payload wrap and its unwrap rules, the scrambler, the
// hex layer and the key-value JSON text.
#include <openssl/evp.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "UpdateFixture.h"
#include "update/AESClass.h"
#include "update/Base64.h"
#include "update/CryptoBase.h"
#include "update/MyEncDec.h"
#include "update/RC4Crypto.h"
#include "update/StringEncrypt.h"

namespace {

// The result of HexToByte is dereferenced without a check, so pass only well-formed hex literals
// here.
std::vector<uint8_t> hex(const std::string& h) { return *CryptoBase::HexToByte(h); }
std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }
// Built from iterators and not from a C string, so zero bytes survive: the FIPS keys below begin
// with 00 and would otherwise become empty strings.
std::string text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

class CipherTest : public UpdateTest {};

// The three keys have 32, 48 and 64 hex digits, that is 16, 24 and 32 bytes, so the key length
// alone selects AES-128, AES-192 or AES-256. The plain block is the same in all three.
TEST_F(CipherTest, AesMatchesTheFips197KnownAnswers) {
    struct Case {
        std::string key, plain, cipher;
    };
    const Case cases[] = {
        {"000102030405060708090A0B0C0D0E0F", "00112233445566778899AABBCCDDEEFF", "69C4E0D86A7B0430D8CDB78070B4C55A"},
        {"000102030405060708090A0B0C0D0E0F1011121314151617", "00112233445566778899AABBCCDDEEFF",
         "DDA97CA4864CDFE06EAF70A0EC0D7191"},
        {"000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F", "00112233445566778899AABBCCDDEEFF",
         "8EA2B7CA516745BFEAFC49904B496089"},
    };
    for (const auto& c : cases) {
        std::string key = text(hex(c.key));
        // The vector made by hex() is a temporary that lives until the end of this statement, so
        // the span over it must not be kept for later. With no padding, 16 bytes in give exactly
        // 16 bytes out, which lets the whole output be compared with the published block.
        auto out = AESClass::AesEncrypt(std::span<const uint8_t>(hex(c.plain)), key, CipherMode::ECB, PaddingMode::None);
        ASSERT_TRUE(out) << c.key;
        EXPECT_EQ(CryptoBase::ByteToHex(*out), c.cipher) << c.key;
        auto back = AESClass::AesDecrypt(std::span<const uint8_t>(*out), key, CipherMode::ECB, PaddingMode::None);
        ASSERT_TRUE(back);
        EXPECT_EQ(CryptoBase::ByteToHex(*back), c.plain);
    }
}

// PKCS7 has to add at least one byte so that the reader can tell padding from data. A 16-byte text
// therefore gains a full block of sixteen 0x10 bytes, and 16 + 16 gives the 32 checked here.
TEST_F(CipherTest, AesWithPkcs7AddsAWholeBlockToAFullBlockAndRoundTrips) {
    std::string key = text(hex("000102030405060708090A0B0C0D0E0F"));
    auto out = AESClass::AesEncrypt(std::span<const uint8_t>(hex("00112233445566778899AABBCCDDEEFF")), key,
                                    CipherMode::ECB, PaddingMode::PKCS7);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->size(), 32u);
    // ECB ciphers each block by itself, so the added padding block cannot change the first one,
    // and it still equals the FIPS answer.
    EXPECT_EQ(CryptoBase::ByteToHex(std::span<const uint8_t>(*out).first(16)), "69C4E0D86A7B0430D8CDB78070B4C55A");
    // The text overload returns base64 and its counterpart takes that text back. The accented
    // letters take several bytes each in UTF-8, so the round trip also shows that bytes and not
    // characters are ciphered.
    auto textForm = AESClass::AesEncrypt(std::string_view("héllo wörld"), "0123456789abcdef", CipherMode::ECB,
                                         PaddingMode::PKCS7);
    ASSERT_TRUE(textForm);
    EXPECT_EQ(AESClass::AesDecrypt(*textForm, "0123456789abcdef", CipherMode::ECB, PaddingMode::PKCS7), "héllo wörld");
}

TEST_F(CipherTest, AesEdgesAndFailures) {
    const std::string key = "0123456789abcdef";
    // Empty text is answered with no value in both directions, while the bad arguments further
    // down throw. Callers have to handle both ways of failing.
    EXPECT_FALSE(AESClass::AesEncrypt(std::string_view(""), key, CipherMode::ECB, PaddingMode::PKCS7));
    EXPECT_FALSE(AESClass::AesDecrypt(std::string_view(""), key, CipherMode::ECB, PaddingMode::PKCS7));
    // Five characters are no AES key length; the key is refused, not stretched or cut to fit.
    EXPECT_THROW(AESClass::AesEncrypt(std::string_view("x"), "short", CipherMode::ECB, PaddingMode::PKCS7),
                 std::invalid_argument);
    // The casts produce enum values the cipher does not accept. Mode and padding are each refused
    // with the same exception type as a bad key.
    EXPECT_THROW(AESClass::AesEncrypt(std::string_view("x"), key, static_cast<CipherMode>(9), PaddingMode::PKCS7),
                 std::invalid_argument);
    EXPECT_THROW(AESClass::AesEncrypt(std::string_view("x"), key, CipherMode::ECB, static_cast<PaddingMode>(0)),
                 std::invalid_argument);
    // Without padding the block modes need whole blocks; CTS needs at least one.
    EXPECT_THROW(AESClass::AesEncrypt(std::string_view("x"), key, CipherMode::CBC, PaddingMode::None),
                 std::invalid_argument);
    // The same one-byte text fails under CTS with runtime_error, not with the invalid_argument
    // that CBC gives, so a handler for one type does not catch the other.
    EXPECT_THROW(AESClass::AesEncrypt(std::string_view("x"), key, CipherMode::CTS, PaddingMode::None),
                 std::runtime_error);
    EXPECT_THROW(AESClass::AesDecrypt(std::string_view("not base64!"), key, CipherMode::ECB, PaddingMode::PKCS7),
                 std::invalid_argument);
    // Wrong key: the padding check fails; the byte form logs the input and answers none.
    auto c = AESClass::AesEncrypt(std::span<const uint8_t>(bytes("secret text")), key, CipherMode::ECB,
                                  PaddingMode::PKCS7);
    // The wrong key also has 16 characters, so it passes the length check and the failure comes
    // from the decrypted padding.
    auto wrong = AESClass::AesDecrypt(std::span<const uint8_t>(*c), "fedcba9876543210", CipherMode::ECB,
                                      PaddingMode::PKCS7);
    EXPECT_FALSE(wrong);
    ASSERT_FALSE(LogManager::list().empty());
    // The log entry lists the input bytes as decimal numbers separated by commas; the first number
    // and its comma are enough to recognise it.
    EXPECT_NE(LogManager::list().back().find("\nDe fail: " + std::to_string((*c)[0]) + ","), std::string::npos);
    // The same wrong key through the text overload throws, where the byte overload above returned
    // no value.
    EXPECT_THROW(AESClass::AesDecrypt(Base64::encode(*c), "fedcba9876543210", CipherMode::ECB, PaddingMode::PKCS7),
                 std::runtime_error);
}

TEST_F(CipherTest, EveryModeAndPaddingRoundTripsAndChainsFromAZeroIv) {
    const std::string key = "0123456789abcdef";
    const std::vector<uint8_t> plain = bytes("thirty-seven bytes of a plain message");
    // 37 is 2 * 16 + 5, so a padded mode must add 11 bytes to reach 48. The lengths in the table
    // and the padding checks at the end of this test depend on this size.
    ASSERT_EQ(plain.size(), 37u);
    struct Case {
        CipherMode mode;
        PaddingMode pad;
        // ECB and CBC round 37 up to 48, while OFB, CFB and CTS keep 37 even when a padding is
        // named.
        size_t cipherLen;
        size_t plainLen;  // Zero padding stays on the decrypted text
    };
    const Case cases[] = {
        {CipherMode::ECB, PaddingMode::PKCS7, 48, 37},    {CipherMode::ECB, PaddingMode::Zeros, 48, 48},
        {CipherMode::ECB, PaddingMode::ANSIX923, 48, 37}, {CipherMode::ECB, PaddingMode::ISO10126, 48, 37},
        {CipherMode::CBC, PaddingMode::PKCS7, 48, 37},    {CipherMode::CBC, PaddingMode::ANSIX923, 48, 37},
        {CipherMode::CBC, PaddingMode::ISO10126, 48, 37}, {CipherMode::OFB, PaddingMode::PKCS7, 37, 37},
        {CipherMode::CFB, PaddingMode::None, 37, 37},     {CipherMode::CTS, PaddingMode::PKCS7, 37, 37},
    };
    for (const auto& c : cases) {
        // Puts mode and padding into one number for the failure message: the tens and above are
        // the mode and the last digit is the padding.
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + static_cast<int>(c.pad));
        auto enc = AESClass::AesEncrypt(std::span<const uint8_t>(plain), key, c.mode, c.pad);
        ASSERT_TRUE(enc);
        EXPECT_EQ(enc->size(), c.cipherLen);
        auto dec = AESClass::AesDecrypt(std::span<const uint8_t>(*enc), key, c.mode, c.pad);
        ASSERT_TRUE(dec);
        ASSERT_EQ(dec->size(), c.plainLen);
        // This form of std::equal stops at the end of plain, so the 11 zeros left behind by Zeros
        // padding are not compared. The size assertion before it ensures that dec is long enough
        // to read.
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), dec->begin()));
    }
    // From a zero iv: CBC's first block is ECB's; OFB and CFB start with the text XOR E(0).
    auto ecb = AESClass::AesEncrypt(std::span<const uint8_t>(plain), key, CipherMode::ECB, PaddingMode::PKCS7);
    auto cbc = AESClass::AesEncrypt(std::span<const uint8_t>(plain), key, CipherMode::CBC, PaddingMode::PKCS7);
    EXPECT_TRUE(std::equal(ecb->begin(), ecb->begin() + 16, cbc->begin()));
    // From the second block on, CBC mixes in the previous cipher block, so the rest has to differ
    // from ECB under the same key.
    EXPECT_FALSE(std::equal(ecb->begin() + 16, ecb->end(), cbc->begin() + 16));
    std::vector<uint8_t> zeros(16, 0);
    // E(0) is one all-zero block ciphered with ECB and no padding. It is the first piece of key
    // stream that OFB and CFB make from a zero iv.
    auto e0 = AESClass::AesEncrypt(std::span<const uint8_t>(zeros), key, CipherMode::ECB, PaddingMode::None);
    for (CipherMode m : {CipherMode::OFB, CipherMode::CFB}) {
        auto s = AESClass::AesEncrypt(std::span<const uint8_t>(plain), key, m, PaddingMode::None);
        // Just the first 16 bytes are checked this way, because CFB feeds its cipher text back for
        // the next block while OFB feeds back the key stream.
        for (size_t i = 0; i < 16; ++i) EXPECT_EQ((*s)[i], plain[i] ^ (*e0)[i]) << static_cast<int>(m) << " byte " << i;
    }
    // ANSI X9.23 pads with zeros and the count; a damaged count fails the decryption.
    auto ansi = AESClass::AesEncrypt(std::span<const uint8_t>(plain), key, CipherMode::ECB, PaddingMode::ANSIX923);
    // Decrypting with no padding mode leaves the padding on the text, so its bytes can be looked
    // at.
    auto raw = AESClass::AesDecrypt(std::span<const uint8_t>(*ansi), key, CipherMode::ECB, PaddingMode::None);
    // 48 - 37 = 11 is the count in the last byte; the ten bytes at positions 37 to 46 are the
    // zeros checked next.
    EXPECT_EQ(raw->back(), 11);
    EXPECT_TRUE(std::all_of(raw->begin() + 37, raw->end() - 1, [](uint8_t b) { return b == 0; }));
    // Read as PKCS7, the count 11 demands eleven bytes of value 11, but X9.23 wrote ten zeros
    // before it, so the check fails and no value comes back.
    EXPECT_FALSE(AESClass::AesDecrypt(std::span<const uint8_t>(*ansi), key, CipherMode::ECB, PaddingMode::PKCS7));
}

// The padded modes pad only the last block and cipher the rest where it stands: every length
// around the block size gives exactly what OpenSSL gives for the same padded bytes.
TEST_F(CipherTest, PaddedModesMatchOpenSslAtEveryLengthAroundTheBlock) {
    // Sixteen characters, to match the AES-128 ciphers that OpenSSL is given below.
    const std::string key = "0123456789abcdef";
    // Reference cipher: takes bytes that are already padded and runs them through OpenSSL with an
    // all-zero iv, the same starting point as AESClass. ECB ignores the iv.
    auto openssl = [&](const EVP_CIPHER* cipher, const std::vector<uint8_t>& in) {
        static const unsigned char iv[16] = {};
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex2(ctx, cipher, reinterpret_cast<const unsigned char*>(key.data()), iv, nullptr);
        // Must be off, because the caller has padded the input; otherwise OpenSSL would append
        // another whole block. With it off, the input length has to be a multiple of 16.
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        std::vector<uint8_t> out(in.size() + 16);
        int n1 = 0, n2 = 0;
        EVP_EncryptUpdate(ctx, out.data(), &n1, in.data(), static_cast<int>(in.size()));
        EVP_EncryptFinal_ex(ctx, out.data() + n1, &n2);
        // The buffer was made 16 bytes larger than the input, so it is cut to what the two calls
        // wrote.
        out.resize(static_cast<size_t>(n1 + n2));
        EVP_CIPHER_CTX_free(ctx);
        return out;
    };
    // 1 to 49 passes 16, 32 and 48 with a length on either side of each, so partial, full and
    // just-overflowing last blocks all occur.
    for (size_t len = 1; len <= 49; ++len) {
        std::vector<uint8_t> plain(len);
        // The cast keeps the low byte: i = 7 gives 270, stored as 14. As 37 is odd, no value
        // repeats within 256 positions, so a block copied from the wrong place would show.
        for (size_t i = 0; i < len; ++i) plain[i] = static_cast<uint8_t>(i * 37 + 11);
        // The padding length runs from 1 to 16 and is never 0: length 14 gives 2, and length 16
        // gives 16.
        const size_t n = 16 - len % 16;
        for (PaddingMode pad : {PaddingMode::PKCS7, PaddingMode::Zeros, PaddingMode::ANSIX923}) {
            std::vector<uint8_t> padded = plain;
            // Zeros adds nothing to a text of whole blocks, while the other two add a full block.
            // For length 14 the two added bytes are 2, 2 with PKCS7, 0, 0 with Zeros and 0, 2 with
            // X9.23.
            if (!(pad == PaddingMode::Zeros && n == 16))
                for (size_t i = 1; i <= n; ++i)
                    padded.push_back(pad == PaddingMode::PKCS7 || (i == n && pad == PaddingMode::ANSIX923)
                                         ? static_cast<uint8_t>(n)
                                         : 0);
            for (auto [mode, cipher] : {std::pair{CipherMode::ECB, EVP_aes_128_ecb()}, std::pair{CipherMode::CBC, EVP_aes_128_cbc()}}) {
                auto ours = AESClass::AesEncrypt(std::span<const uint8_t>(plain), key, mode, pad);
                ASSERT_TRUE(ours);
                EXPECT_EQ(*ours, openssl(cipher, padded))
                    << "length " << len << " mode " << static_cast<int>(mode) << " padding " << static_cast<int>(pad);
            }
        }
        // PaddingMode::None refuses a partial block, so it is compared at lengths 16, 32 and 48
        // alone.
        if (len % 16 == 0) {
            auto none = AESClass::AesEncrypt(std::span<const uint8_t>(plain), key, CipherMode::ECB, PaddingMode::None);
            ASSERT_TRUE(none);
            EXPECT_EQ(*none, openssl(EVP_aes_128_ecb(), plain)) << "length " << len;
        }
    }
}

TEST_F(CipherTest, FixedKeyTransformsAreReusedAndTheirCacheIsBounded) {
    const std::string key = "0123456789abcdef";
    for (int i = 0; i < 3; ++i) {
        auto c = AESClass::AesEncrypt(std::span<const uint8_t>(bytes("file " + std::to_string(i))), key,
                                      CipherMode::ECB, PaddingMode::PKCS7);
        auto p = AESClass::AesDecrypt(std::span<const uint8_t>(*c), key, CipherMode::ECB, PaddingMode::PKCS7);
        ASSERT_TRUE(p);
        EXPECT_EQ(text(*p), "file " + std::to_string(i));
    }
    // Three rounds with one key leave two entries, one for encrypting and one for decrypting. An
    // exact count also needs the cache to be empty when the test starts.
    EXPECT_EQ(AESClass::cachedTransformCount(), 2u);
    for (int i = 0; i < 100; ++i) {
        // The number makes each key different. The text has 17 characters, such as
        // key-1000-abcdefgh, and the resize cuts it to the 16 that AES accepts.
        std::string k = "key-" + std::to_string(1000 + i) + "-abcdefgh";
        k.resize(16, 'x');
        AESClass::AesEncrypt(std::string_view("abc"), k, CipherMode::ECB, PaddingMode::PKCS7);
    }
    EXPECT_LE(AESClass::cachedTransformCount(), 2 * AESClass::TRANSFORM_CACHE_MAX);
}

TEST_F(CipherTest, WrapOfAbcIsFortyCharactersAndUnwrapsToAbc) {
    std::string w = AESClass::randomKeyAndEncryContent(std::string("abc"));
    // Three bytes pad to one 16-byte block, which is 24 base64 characters; with 8 key characters
    // on each side that makes 40.
    ASSERT_EQ(w.size(), 40u);
    EXPECT_EQ(AESClass::getDecryptPhpContent(w), "abc");
    std::string longer = "{\"func\":\"baseClientConfig\",\"v\":\"1.0.0\",\"中文\":\"值\"}";
    EXPECT_EQ(AESClass::getDecryptPhpContent(AESClass::randomKeyAndEncryContent(longer)), longer);
    // Per-message keys leave nothing behind.
    EXPECT_EQ(AESClass::cachedTransformCount(), 0u);
    // The wrap's key is the 8 leading and 8 trailing characters.
    std::string k = w.substr(0, 8) + w.substr(32);
    // Characters 8 to 31 are the base64 text. Decrypting them directly with the rebuilt key pins
    // the layout itself, which a wrap and unwrap pair that changed together would not.
    EXPECT_EQ(AESClass::AesDecrypt(w.substr(8, 24), k, CipherMode::ECB, PaddingMode::PKCS7), "abc");
}

TEST_F(CipherTest, UnwrapPassesThroughWhatWasNeverWrapped) {
    struct Case {
        std::optional<std::string> in;
        std::string out;
    };
    // Null becomes empty text and the rest comes back unchanged. Sixteen characters leave room for
    // the two key halves but no content; the last two have the outline of a wrap, one with a
    // base64 middle that does not decrypt and one with a middle that is no base64.
    const Case cases[] = {
        {std::nullopt, ""},
        {"", ""},
        {"abc", "abc"},
        {"1234567890123456", "1234567890123456"},
        {"{\"code\":0,\"msg\":\"ok\",\"data\":[]}", "{\"code\":0,\"msg\":\"ok\",\"data\":[]}"},
        {"ABCDEFGHAAAAAAAAAAAAAAAAAAAAAAAAIJKLMNOP", "ABCDEFGHAAAAAAAAAAAAAAAAAAAAAAAAIJKLMNOP"},
        {"ABCDEFGH*notbase64*IJKLMNOP", "ABCDEFGH*notbase64*IJKLMNOP"},
    };
    for (const auto& c : cases) EXPECT_EQ(AESClass::getDecryptPhpContent(c.in), c.out) << c.in.value_or("(null)");
    // With nothing to wrap the result is empty, not a bare 16-character key with no content
    // between its halves.
    EXPECT_EQ(AESClass::randomKeyAndEncryContent(std::nullopt), "");
    EXPECT_EQ(AESClass::randomKeyAndEncryContent(std::string()), "");
}

TEST_F(CipherTest, RandomKeyCharactersComeFromTheWholeAlphabet) {
    std::set<char> seen;
    // 400 * 50 = 20000 draws over 62 characters: if the draws are even, the chance of missing one
    // is practically nil, so the random test gives a steady result.
    for (int i = 0; i < 400; ++i)
        for (char c : AESClass::getRandomChats(50, std::nullopt)) seen.insert(c);
    EXPECT_EQ(seen.size(), AESClass::randomStr.size());
    // The last character is checked by name because an index range that stops one short would lose
    // exactly this one.
    EXPECT_TRUE(seen.count(AESClass::randomStr.back()));
    EXPECT_EQ(AESClass::randomStr.size(), 62u);
    EXPECT_EQ(AESClass::getRandomChats(0, std::nullopt), "");
    // A negative count is treated like zero and does not fail.
    EXPECT_EQ(AESClass::getRandomChats(-3, std::string("ab")), "");
    // An alphabet of one character makes the random result predictable, which shows that the given
    // alphabet replaces the default one.
    EXPECT_EQ(AESClass::getRandomChats(5, std::string("z")), "zzzzz");
    std::set<char> two;
    for (char c : AESClass::getRandomChats(200, std::string("xy"))) two.insert(c);
    EXPECT_EQ(two, (std::set<char>{'x', 'y'}));
}

TEST_F(CipherTest, Rc4MatchesKnownAnswersOnBothEngines) {
    struct Case {
        std::string key, plain, cipher;
    };
    const Case cases[] = {
        {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
        {"Wiki", "pedia", "1021BF0420"},
        {"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"},
    };
    for (const auto& c : cases) {
        auto out = RC4Crypto::RC4().EncryptEx(bytes(c.plain), c.key);
        ASSERT_TRUE(out) << c.key;
        EXPECT_EQ(CryptoBase::ByteToHex(*out), c.cipher) << c.key;
        // The same vectors go straight to the built-in generator, so each engine is held to the
        // published answer and not merely to the other.
        EXPECT_EQ(CryptoBase::ByteToHex(RC4Crypto::builtinRc4(bytes(c.plain), bytes(c.key))), c.cipher) << c.key;
        EXPECT_EQ(text(*RC4Crypto::RC4().DecryptEx(*out, c.key)), c.plain);
    }
    EXPECT_TRUE(RC4Crypto::providerAvailable());
    // A missing key and an empty key give no value, while empty data under a real key gives an
    // empty value. Test for a value first, then look at its size.
    EXPECT_FALSE(RC4Crypto::RC4().EncryptEx(bytes("x"), std::nullopt));
    EXPECT_FALSE(RC4Crypto::RC4().EncryptEx(bytes("x"), std::string_view("")));
    EXPECT_TRUE(RC4Crypto::RC4().EncryptEx({}, std::string_view("k"))->empty());
    auto s = RC4Crypto::GetKey(bytes("Key"), 256);
    ASSERT_EQ(s.size(), 256u);
    // The key setup only swaps entries of the table 0 to 255, so whatever the key, all 256 values
    // must still be there once; a set of 256 proves it.
    EXPECT_EQ(std::set<uint8_t>(s.begin(), s.end()).size(), 256u);
}

TEST_F(CipherTest, Rc4OfALargeBufferRoundTripsAndEqualsTheBuiltinGenerator) {
    // Each RC4 key stream byte depends on the state left by those before it. A buffer this long
    // would show a state that is restarted or lost part of the way through.
    std::vector<uint8_t> data(300000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
    auto enc = RC4Crypto::RC4().EncryptEx(data, "resource key");
    ASSERT_TRUE(enc);
    EXPECT_EQ(*enc, RC4Crypto::builtinRc4(data, bytes("resource key")));
    EXPECT_EQ(*RC4Crypto::RC4().DecryptEx(*enc, "resource key"), data);
}

TEST_F(CipherTest, TripleDesUsesTheMd5OfTheKeyAsATwoKeyKey) {
    // RFC 1321 digests.
    EXPECT_EQ(CryptoBase::ByteToHex(StringEncrypt::MakeMD5(bytes(""))), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(CryptoBase::ByteToHex(StringEncrypt::MakeMD5(bytes("abc"))), "900150983CD24FB0D6963F7D28E17F72");
    // Two-key Triple-DES reference computed by a separate cipher library.
    const std::string plain = "The quick brown fox jumps over the lazy dog";
    // The 16-byte MD5 of the key supplies two 8-byte DES keys, the first of which serves again as
    // the third. The 43 bytes of text pad to 48, hence 96 hex digits.
    auto c = StringEncrypt::Encrypt(std::span<const uint8_t>(bytes(plain)), std::span<const uint8_t>(bytes("resource-key")));
    EXPECT_EQ(CryptoBase::ByteToHex(c),
              "0B2428E12E5EED51A2D209691A65A5CDE6151F560ED3039477923A9305026542A920D4F94AB9272E4218C3336641DE11");
    // The text form is the base64 of the same 48 bytes: 0B 24 28 at the start becomes CyQo.
    EXPECT_EQ(StringEncrypt::Encrypt(plain, "resource-key"),
              "CyQo4S5e7VGi0glpGmWlzeYVH1YO0wOUd5I6kwUCZUKpINT5SrknLkIYwzNmQd4R");
    EXPECT_EQ(StringEncrypt::Decrypt(StringEncrypt::Encrypt(plain, "resource-key"), "resource-key"), plain);
    // These 8 bytes are the first block of the cipher text above. They decrypt to "The quic",
    // whose last byte is 99 and so no possible padding count.
    EXPECT_THROW(StringEncrypt::Decrypt("CyQo4S5e7VE=", "resource-key"), std::runtime_error);
    // Text that is no base64 fails before any deciphering, with a different exception type.
    EXPECT_THROW(StringEncrypt::Decrypt("%%%", "resource-key"), std::invalid_argument);
}

TEST_F(CipherTest, ScramblerIsItsOwnInverseAndUsesTheSettingsKey) {
    // The settings key has 39 bytes, so the 1000-byte pack below runs through it 25 times and ends
    // 25 bytes into the next pass.
    ASSERT_EQ(MyEncDec::passByte().size(), 39u);
    std::vector<uint8_t> pack(1000);
    for (size_t i = 0; i < pack.size(); ++i) pack[i] = static_cast<uint8_t>(i);
    auto s = MyEncDec::EncEx(pack, std::nullopt);
    ASSERT_TRUE(s);
    EXPECT_NE(*s, pack);
    EXPECT_EQ(*MyEncDec::DecEx(*s, std::nullopt), pack);
    // A pack shorter than the key uses only the key's first bytes.
    auto shortPack = MyEncDec::EncEx(std::vector<uint8_t>(3, 0), std::nullopt);
    // Zero XOR a key byte is that key byte, so three zeros come out as the first three bytes of
    // the key.
    EXPECT_EQ(*shortPack, std::vector<uint8_t>(MyEncDec::passByte().begin(), MyEncDec::passByte().begin() + 3));
    // A key shorter than the pack repeats: 0x61 ^ 1 = 0x60 is the backquote and 0x62 ^ 1 = 0x63 is
    // c.
    EXPECT_EQ(*MyEncDec::EncEx(bytes("ab"), std::string_view("\x01")), bytes("`c"));
    EXPECT_TRUE(MyEncDec::EncEx({}, std::nullopt)->empty());
    // An empty key gives no value and does not fall back to the settings key; a null key is what
    // asks for that one.
    EXPECT_FALSE(MyEncDec::EncEx(bytes("ab"), std::string_view("")));
}

TEST_F(CipherTest, ScramblerWithoutItsSettingFailsCleanly) {
    // The settings key is looked up under this folder, so a path that does not exist makes the
    // null-key call answer none and log the reason.
    engine::Application::setStreamingAssetsPath("/nonexistent");
    EXPECT_FALSE(MyEncDec::EncEx(bytes("ab"), std::nullopt));
    EXPECT_TRUE(logged("no scrambler key"));
}

TEST_F(CipherTest, HexLayerOfTexts) {
    EXPECT_EQ(RC4Crypto::ConvertStringToHex("AB", std::nullopt), "4142");
    // The separator follows each character, the last one included, and the reverse call below
    // accepts that trailing separator.
    EXPECT_EQ(RC4Crypto::ConvertStringToHex("AB", std::string_view("-")), "41-42-");
    EXPECT_EQ(RC4Crypto::ConvertStringToHex("\n", std::nullopt), "0A");
    // The hex shows the UTF-16 unit 4E2D and not the UTF-8 bytes E4 B8 AD. Small values take two
    // digits, as 0A above, and this one takes four.
    EXPECT_EQ(RC4Crypto::ConvertStringToHex("中", std::nullopt), "4E2D");
    EXPECT_EQ(RC4Crypto::ConvertHexToString("41-42-", std::string_view("-")), "AB");
    EXPECT_EQ(RC4Crypto::ConvertHexToString("4142", std::nullopt), "AB");
    // An odd digit count leaves half a byte and is refused; the next line has a full pair with a
    // letter outside the hex digits.
    EXPECT_THROW(RC4Crypto::ConvertHexToString("414", std::nullopt), std::invalid_argument);
    EXPECT_THROW(RC4Crypto::ConvertHexToString("4G", std::nullopt), std::invalid_argument);
}

TEST_F(CipherTest, Base64IsStandardWithPaddingAndRejectsMalformedText) {
    EXPECT_EQ(Base64::encode(std::string_view("foobar")), "Zm9vYmFy");
    EXPECT_EQ(Base64::encode(std::string_view("fo")), "Zm8=");
    EXPECT_EQ(Base64::encode(std::string_view("f")), "Zg==");
    // Line breaks inside the text are skipped: Zm9v gives foo and YmE= gives ba.
    EXPECT_EQ(text(*Base64::decode("Zm9v\r\nYmE=")), "fooba");
    // In order: missing padding, data after padding, too much padding, a character outside the
    // alphabet, and padding at the front.
    for (const char* bad : {"Zm8", "Zm=8", "Z===", "Zm9v*mFy", "=Zm8"}) EXPECT_FALSE(Base64::decode(bad)) << bad;
}

TEST_F(CipherTest, KeyValueTextBecomesAnEscapedJsonObject) {
    EXPECT_EQ(AESClass::decodeSdkStrToJson(std::string_view("a=1&b=2")), "{\"a\":\"1\",\"b\":\"2\"}");
    // The value ends at the second equals sign and the rest of the piece is dropped, so a value
    // that itself contains one arrives shortened.
    EXPECT_EQ(AESClass::decodeSdkStrToJson(std::string_view("a=1=2")), "{\"a\":\"1\"}");
    // A repeated key stays one member per piece, in order.
    EXPECT_EQ(AESClass::decodeSdkStrToJson(std::string_view("a=1&b=2&a=3")), "{\"a\":\"1\",\"b\":\"2\",\"a\":\"3\"}");
    // Quotes and backslashes are escaped, so the value cannot end its JSON string early.
    EXPECT_EQ(AESClass::decodeSdkStrToJson(std::string_view("q=say \"hi\"\\")), "{\"q\":\"say \\\"hi\\\"\\\\\"}");
    // A piece with no equals sign makes the whole call throw; the good piece before it is not
    // returned.
    EXPECT_THROW(AESClass::decodeSdkStrToJson(std::string_view("a=1&b")), std::invalid_argument);
    // An empty map gives empty text and not an empty JSON object, so the result cannot be handed
    // to a JSON parser unchecked.
    EXPECT_EQ(AESClass::decodeSdkStrToJson(std::map<std::string, std::string>{}), "");
    EXPECT_EQ(AESClass::decodeSdkStrToJson(std::map<std::string, std::string>{{"k", "v\"\n"}}), "{\"k\":\"v\\\"\\n\"}");
}

}  // namespace
