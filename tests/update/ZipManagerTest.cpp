// The zip reader over bytes in memory, entry by entry within its time budget, and the gzip
// functions; damaged input ends with a logged failure and nothing handed on.
#include <zip.h>

#include "WebFixture.h"
#include "update/ZipManager.h"

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// The tests share one pattern: start() queues the archive, onEnterFrame() does the reading, and
// the callback appends to got. Time passes only where the callback advances the fixture's clock,
// so how many entries fit in a budget is exact and does not depend on the machine.
class ZipManagerTest : public WebTest {
protected:
    /// Three files in folders and one folder entry.
    static std::vector<uint8_t> archive() {
        zip_error_t ze;
        zip_error_init(&ze);
        zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &ze);
        // The archive takes over one reference to the source and drops it in zip_close. This extra
        // reference keeps the finished bytes readable afterwards, and zip_source_free below gives
        // it back.
        zip_source_keep(out);
        zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &ze);
        // libzip does not copy these buffers and reads them only when zip_close writes the
        // archive, so the strings must outlive the zip_file_add calls.
        static const std::string first = "first", second(1500, 'z'), third = "third";
        zip_file_add(za, "a/one.txt", zip_source_buffer(za, first.data(), first.size(), 0), 0);
        // The folder entry sits between files, so the reader has to step over it and carry on
        // rather than stop there.
        zip_dir_add(za, "dir", 0);
        zip_file_add(za, "two.bin", zip_source_buffer(za, second.data(), second.size(), 0), 0);
        zip_file_add(za, "b/c/three.txt", zip_source_buffer(za, third.data(), third.size(), 0), 0);
        // The archive is written into the source here; reading the source any earlier would not
        // give the finished zip.
        zip_close(za);
        std::vector<uint8_t> bytes;
        zip_stat_t st;
        if (zip_source_stat(out, &st) == 0 && zip_source_open(out) == 0) {
            bytes.resize(st.size);
            zip_source_read(out, bytes.data(), bytes.size());
            zip_source_close(out);
        }
        zip_source_free(out);
        zip_error_fini(&ze);
        return bytes;
    }
    /// Starts reading; each handed file is recorded and moves the clock by `cost` seconds.
    void start(float budget, double cost = 0) {
        ZipManager::getInstance()->decompress(
            archive(),
            [this, cost](const std::string& name, const std::vector<uint8_t>& data) {
                got.push_back(name + ":" + std::to_string(data.size()));
                // Advancing the clock inside the callback makes handling a file appear to take
                // `cost` seconds, which is what uses up the budget.
                clock.advance(cost);
            },
            budget);
    }
    std::vector<std::string> got;
};

TEST_F(ZipManagerTest, WholeArchiveInOneCallWithFolderEntriesSkipped) {
    auto* z = ZipManager::getInstance();
    start(9999);
    EXPECT_TRUE(got.empty()) << "decompress reads nothing yet";
    EXPECT_EQ(z->onEnterFrame(), 1);
    // Names arrive without their folders: "b/c/three.txt" is handed on as "three.txt", with its
    // unpacked size of 5.
    EXPECT_EQ(got, (std::vector<std::string>{"one.txt:5", "two.bin:1500", "three.txt:5"}));
    EXPECT_EQ(z->onEnterFrame(), 1) << "closed: nothing more";
    EXPECT_EQ(got.size(), 3u);
}

TEST_F(ZipManagerTest, BudgetSpreadsTheReadingOverCalls) {
    auto* z = ZipManager::getInstance();
    // With a cost of 0.3 the clock stands at 0.3 after the first file, still under 0.5, and at 0.6
    // after the second, so the call stops there and answers 0.
    start(0.5f, 0.3);
    EXPECT_EQ(z->onEnterFrame(), 0) << "two entries fit before the budget is spent";
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(z->onEnterFrame(), 1) << "the next call goes on from the next entry and finds the end";
    EXPECT_EQ(got.size(), 3u);

    got.clear();
    start(0.5f, 0.6);
    for (size_t read = 1; read <= 3; ++read) {
        EXPECT_EQ(z->onEnterFrame(), 0);
        EXPECT_EQ(got.size(), read) << "one entry spends the whole budget";
    }
    // The third call handed on the last file but had no budget left to find the end, so a fourth
    // call is needed to answer 1 without a new file.
    EXPECT_EQ(z->onEnterFrame(), 1);
    EXPECT_EQ(got.size(), 3u);

    // got is not cleared here, so its size staying at 3 shows that no file was handed on.
    start(0);
    EXPECT_EQ(z->onEnterFrame(), 0);
    EXPECT_EQ(got.size(), 3u) << "a budget of 0 reads nothing";
}

TEST_F(ZipManagerTest, DamagedArchivesEndWithALoggedFailure) {
    auto* z = ZipManager::getInstance();
    std::vector<uint8_t> cut = archive();
    // A zip keeps its directory at the end, so the first half alone cannot be opened as an
    // archive.
    cut.resize(cut.size() / 2);
    const std::vector<std::vector<uint8_t>> damaged = {bytesOf("not a zip"), cut, {}};
    for (const auto& d : damaged) {
        z->decompress(d, [this](const std::string& n, const std::vector<uint8_t>&) { got.push_back(n); }, 9999);
        // Failure answers 1 just as a finished archive does, so a caller that polls until 1 also
        // stops on damaged input; the log tells the two apart.
        EXPECT_EQ(z->onEnterFrame(), 1);
    }
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(logged("ZipManager: not a zip archive"));
}

TEST_F(ZipManagerTest, GzipRoundTripAndTheDroppedFirstByte) {
    const std::string text = "héros " + std::string(5000, 'x');
    const auto packed = ZipManager::createZipFile(bytesOf(text));
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed[0], 0x1f);
    EXPECT_EQ(packed[1], 0x8b);
    EXPECT_EQ(ZipManager::unGZipString(packed).value_or("none"), text);
    // The byte form leaves out the first unpacked byte, here the one-byte "h", so the expected
    // bytes begin with the two-byte "é".
    EXPECT_EQ(ZipManager::unGZipByte(packed).value_or(std::vector<uint8_t>()), bytesOf(text.substr(1)));
    // The "none" fallback separates a successful empty result from a failed one.
    EXPECT_EQ(ZipManager::unGZipString(ZipManager::createZipFile({})).value_or("none"), "");

    auto cut = packed;
    // The gzip trailer is 8 bytes long, so cutting 10 also removes the last 2 bytes of the
    // compressed data.
    cut.resize(cut.size() - 10);
    for (const auto& bad : {bytesOf("plain"), cut}) {
        EXPECT_FALSE(ZipManager::unGZipString(bad).has_value());
        EXPECT_FALSE(ZipManager::unGZipByte(bad).has_value());
    }
    EXPECT_TRUE(logged("ZipManager: damaged gzip stream"));
}

}  // namespace
