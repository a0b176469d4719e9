/*
 * Exercises the text builders that LanUtil's four joining families reuse between calls, one
 * numbered builder per family. The tests follow a builder's capacity as texts grow past or stay
 * below the limit, then nest the families and run them on two threads to show that texts do not
 * mix. The last two tests fix which values a join leaves out. The singletons are destroyed before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "engine/Singletons.h"
#include "script/LanUtil.h"

namespace {

class LanUtilBuilderTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Singletons::destroyAll(); }
    void TearDown() override { engine::Singletons::destroyAll(); }
};

// The builder field is the number given to LanUtil::builder() to inspect the buffer that join has
// just used. For a text s, join has to return s followed by "!".
struct FamilyCase {
    const char* name;
    int builder;
    std::function<std::string(const std::string&)> join;
};

// The formateStr entry gets the same result by another way: its template "{1}!" takes the text
// from element 1, so one expected value fits every family.
const std::vector<FamilyCase>& families() {
    static const std::vector<FamilyCase> cases = {
        {"StringProfile", 1, [](const std::string& s) { return LanUtil::StringProfile(s, "!"); }},
        {"StringProfile2", 2, [](const std::string& s) { return LanUtil::StringProfile2(s, "!"); }},
        {"StringProfile3", 3, [](const std::string& s) { return LanUtil::StringProfile3(s, "!"); }},
        {"formateStr", 4, [](const std::string& s) { return LanUtil::formateStr(std::vector<std::string>{"{1}!", s}); }},
    };
    return cases;
}

// The cut comes one call late: the long call leaves its builder large, and the next call on the
// same family brings it back to BUFF_SIZE. That is why the capacity is read once after each call.
TEST_F(LanUtilBuilderTest, BuilderGrownPastLimitIsCutBackOnItsNextUse) {
    for (const auto& f : families()) {
        SCOPED_TRACE(f.name);
        const std::string longText(3000, 'x');
        EXPECT_EQ(f.join(longText), longText + "!");
        EXPECT_GE(LanUtil::builder(f.builder).capacity(), LanUtil::BUFF_SIZE_LIMIT);

        EXPECT_EQ(f.join("a"), "a!");
        EXPECT_EQ(LanUtil::builder(f.builder).capacity(), LanUtil::BUFF_SIZE);
    }
}

TEST_F(LanUtilBuilderTest, BuilderBelowLimitKeepsItsCapacity) {
    LanUtil::StringProfile(std::string(1500, 'y'));
    const size_t grown = LanUtil::builder(1).capacity();
    ASSERT_GE(grown, 1500u);
    // Guards the test itself: if growing for 1500 characters had already reached the limit, the
    // next call would cut the builder and the comparison below would mean nothing.
    ASSERT_LT(grown, LanUtil::BUFF_SIZE_LIMIT);
    LanUtil::StringProfile("a");
    EXPECT_EQ(LanUtil::builder(1).capacity(), grown);
}

TEST_F(LanUtilBuilderTest, FamiliesUsedInsideEachOtherKeepTheirOwnText) {
    // formateStr joins each "{i}" key with StringProfile while its own builder holds the text.
    const std::vector<std::string> arr = {"{1}/{2}/{3}/{10}", "a", "b", "c", "", "", "", "", "", "", "j"};
    // Element 0 is the template and "{n}" stands for element n. The empty entries put "j" at index
    // 10, which shows that "{10}" is matched as a whole key and not mistaken for "{1}".
    EXPECT_EQ(LanUtil::formateStr(arr), "a/b/c/j");

    // A result stays valid when the family's builder is reused.
    const std::string first = LanUtil::StringProfile("one", "two");
    // The inner StringProfile3 and StringProfile2 calls finish before the outer join starts,
    // giving "12" and "x" around the earlier "onetwo".
    const std::string second = LanUtil::StringProfile(LanUtil::StringProfile3(1, 2), first, LanUtil::StringProfile2("x"));
    EXPECT_EQ(first, "onetwo");
    EXPECT_EQ(second, "12onetwox");
}

TEST_F(LanUtilBuilderTest, EachThreadHasItsOwnBuilders) {
    constexpr int ROUNDS = 5000;
    std::atomic<int> wrong{0};
    // Workers count mismatches in an atomic and leave the check to the main thread, which reads
    // the count once both have been joined.
    auto work = [&wrong](const std::string& tag) {
        for (int i = 0; i < ROUNDS; ++i) {
            const std::string n = std::to_string(i);
            if (LanUtil::StringProfile2("http://cdn/", tag, "/", n, ".ab") != "http://cdn/" + tag + "/" + n + ".ab")
                wrong.fetch_add(1);
        }
    };
    std::thread a(work, "left");
    // One thread joins short texts while the other joins texts of more than 3000 characters, so a
    // shared builder would be resized and overwritten under the short one.
    std::thread b(work, std::string(3000, 'r'));
    a.join();
    b.join();
    EXPECT_EQ(wrong.load(), 0);
    // The worker's long texts did not touch this thread's builder.
    LanUtil::StringProfile2("a");
    EXPECT_EQ(LanUtil::builder(2).capacity(), LanUtil::BUFF_SIZE);
}

TEST_F(LanUtilBuilderTest, StringProfileJoinsPartsThatAreNeitherNullNorEmpty) {
    const std::optional<std::string> none;
    EXPECT_EQ(LanUtil::StringProfile("a", nullptr, "", "b"), "ab");
    // A lone null gives an empty text and does not throw.
    EXPECT_EQ(LanUtil::StringProfile(nullptr), "");
    EXPECT_EQ(LanUtil::StringProfile(none), "");
    EXPECT_EQ(LanUtil::StringProfile2("a", none, std::string(), "b"), "ab");
    EXPECT_EQ(LanUtil::StringProfile(std::vector<std::optional<std::string>>{"a", std::nullopt, "", "b"}), "ab");
}

TEST_F(LanUtilBuilderTest, StringProfile3JoinsTextFormsOfNonNullValues) {
    EXPECT_EQ(LanUtil::StringProfile3(12, "x", nullptr), "12x");
    // Booleans are written as "True", and an optional without a value adds nothing, just like
    // nullptr.
    EXPECT_EQ(LanUtil::StringProfile3(true, 1.5, std::optional<std::string>()), "True1.5");
    // A default TextValue is a null and is skipped here, whereas stringAppend throws on one.
    EXPECT_EQ(LanUtil::StringProfile3(std::vector<TextValue>{TextValue(7), TextValue(), TextValue("y")}), "7y");
}

}  // namespace
