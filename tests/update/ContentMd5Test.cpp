// The md5 of a body taken piece by piece, as the loader takes it while the body arrives, is the
// md5 of the whole body: against the one-pass digest on random bodies cut at random, at the
// sizes around the digest's 64-byte blocks and its padding, and for a file read in 64 KB reads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <vector>

#include "core/CommonUtil.h"
#include "update/ContentMd5.h"

namespace {

TEST(ContentMd5Test, PiecesMakeTheDigestOfTheWholeBody) {
    EXPECT_EQ(ContentMd5::of(std::vector<uint8_t>{}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ContentMd5::of(std::vector<uint8_t>{'a', 'b', 'c'}), "900150983cd24fb0d6963f7d28e17f72");
    std::mt19937 rng(68);
    const size_t sizes[] = {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 16383, 16384, 16385, 65536, 1048583};
    for (const size_t size : sizes) {
        std::vector<uint8_t> body(size);
        for (auto& b : body) b = static_cast<uint8_t>(rng());
        const std::string whole = CommonUtil::getMD5(std::string(body.begin(), body.end()));
        EXPECT_EQ(ContentMd5::of(body), whole) << size;
        for (int cut = 0; cut < 4; ++cut) {
            ContentMd5::Stream md5;
            size_t at = 0;
            while (at < size) {
                const size_t piece = std::min<size_t>(size - at, 1 + rng() % (cut == 0 ? 3 : 40000));
                md5.add(body.data() + at, piece);
                at += piece;
            }
            EXPECT_EQ(md5.finish(), whole) << size << " bytes, cut " << cut;
            md5.add(body.data(), size);
            EXPECT_EQ(md5.finish(), whole) << "what comes after the end is not counted";
        }
    }
    const auto file = std::filesystem::temp_directory_path() / ("content-md5-" + std::to_string(::getpid()));
    std::vector<uint8_t> body(200001);
    for (auto& b : body) b = static_cast<uint8_t>(rng());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(body.data()),
                                                static_cast<std::streamsize>(body.size()));
    EXPECT_EQ(ContentMd5::ofFile(file.string()), ContentMd5::of(body));
    std::filesystem::remove(file);
    EXPECT_EQ(ContentMd5::ofFile(file.string()), "") << "no file";
}

TEST(ContentMd5Test, TheListedMd5IsComparedIgnoringCaseUnlessItAsksForNoCheck) {
    const std::vector<uint8_t> bytes{'x'};
    const std::string sum = ContentMd5::of(bytes);
    std::string capitals = sum;
    for (auto& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(ContentMd5::mismatch(sum, bytes), std::nullopt);
    EXPECT_EQ(ContentMd5::mismatch(capitals, bytes), std::nullopt);
    EXPECT_EQ(ContentMd5::mismatch(std::string("T0"), bytes), std::nullopt);
    EXPECT_EQ(ContentMd5::mismatch(std::string(), bytes), std::nullopt);
    EXPECT_EQ(ContentMd5::mismatch(std::nullopt, bytes), std::nullopt);
    EXPECT_EQ(ContentMd5::mismatch(ContentMd5::of(std::vector<uint8_t>{'y'}), bytes), sum);
    EXPECT_EQ(ContentMd5::mismatch(sum, bytes, ContentMd5::of(std::vector<uint8_t>{'y'})),
              ContentMd5::of(std::vector<uint8_t>{'y'}))
        << "a digest taken as the body arrived is the one compared";
}

}  // namespace
