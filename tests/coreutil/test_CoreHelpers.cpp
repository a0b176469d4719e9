// JSON path reads, rich-text wrappers, number and url forms, and the component collector.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/DataUtils.h"
#include "core/HtmlUtil.h"
#include "core/JsonUtil.h"
#include "core/MiscUtils.h"
#include "core/ThreadWriteFile.h"
#include "core/Utils.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"

namespace {

// Calls the JSON, rich-text, number, url, file-record and enum helpers directly from C++, with no
// script host. Most tests compare return values; the component test builds a small tree of scene
// objects and reads back which components are collected, and in what order. Singletons are
// destroyed before and after each test and scene roots after it, so nothing built by one test
// reaches the next.
class CoreHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Singletons::destroyAll(); }
    void TearDown() override {
        engine::SceneObject::destroyAllRoots();
        engine::Singletons::destroyAll();
    }
};

TEST_F(CoreHelpersTest, JsonPathReads) {
    const auto j = nlohmann::json::parse(R"({"a": [{"b": "x"}, {"b": 7, "f": 1.5, "t": true}], "n": null,
        "big": 9000000000, "s": "12", "o": {"k": [1, 2]}})");
    // A numeric path segment indexes an array from 0, so "a.1.b" is the second element's 7,
    // returned as text.
    EXPECT_EQ(JsonUtil::getString(&j, "a.1.b"), "7");
    EXPECT_EQ(JsonUtil::getString(&j, "a.0.b"), "x");
    EXPECT_EQ(JsonUtil::getString(&j, "a.1.f"), "1.5");
    EXPECT_EQ(JsonUtil::getString(&j, "a.1.t"), "True");
    // An index past the end, a null value and a step into a null or a string all read as empty
    // text.
    EXPECT_EQ(JsonUtil::getString(&j, "a.5.b"), "");
    EXPECT_EQ(JsonUtil::getString(&j, "n"), "");
    EXPECT_EQ(JsonUtil::getString(&j, "n.x"), "");
    EXPECT_EQ(JsonUtil::getString(&j, "s.x"), "");
    EXPECT_EQ(JsonUtil::getString(&j, "o.k"), "[1,2]");
    EXPECT_EQ(JsonUtil::getInt(&j, "a.1.b"), 7);
    EXPECT_EQ(JsonUtil::getInt(&j, "s"), 12);
    EXPECT_EQ(JsonUtil::getInt(&j, "missing.path"), 0);
    EXPECT_EQ(JsonUtil::getInt(nullptr, "a"), 0);
    // 9000000000 is above the 32-bit maximum of 2147483647, so getInt64 reads it while getInt
    // raises below.
    EXPECT_EQ(JsonUtil::getInt64(&j, "big"), 9000000000);
    EXPECT_FLOAT_EQ(JsonUtil::getFloat(&j, "a.1.f"), 1.5f);
    EXPECT_FLOAT_EQ(JsonUtil::getFloat(&j, "missing"), 0);
    EXPECT_EQ(JsonUtil::getMiniValue(&j, "o")->size(), 1u);
    EXPECT_EQ(JsonUtil::getMiniObject(&j, "o.k.1")->get<int>(), 2);
    // A missing path gives 0, but a present value that is no 32-bit integer raises: a fraction, an
    // overflow or the text "x".
    EXPECT_THROW(JsonUtil::getInt(&j, "a.1.f"), std::invalid_argument);
    EXPECT_THROW(JsonUtil::getInt(&j, "big"), std::invalid_argument);
    EXPECT_THROW(JsonUtil::getInt(&j, "a.0.b"), std::invalid_argument);
    // Index 5 of a two-element array reads as empty, but a negative or non-numeric index raises.
    EXPECT_THROW(JsonUtil::getString(&j, "a.-1.b"), std::invalid_argument);
    EXPECT_THROW(JsonUtil::getString(&j, "a.x.b"), std::invalid_argument);
}

TEST_F(CoreHelpersTest, RichTextWrappers) {
    EXPECT_EQ(HtmlUtil::Color("hp", "ff0000"), "<color=#ff0000>hp</color>");
    EXPECT_EQ(HtmlUtil::blod("x"), "<b>x</b>");
    EXPECT_EQ(HtmlUtil::italic("x"), "<i>x</i>");
    EXPECT_EQ(HtmlUtil::textSize("x", 24), "<size=24>x</size>");
    EXPECT_EQ(static_cast<int>(HtmlUtil::fontBule.g * 255 + 0.5f), 77);
    EXPECT_EQ(HtmlUtil::fontDefaultBlack[2], 131);
}

TEST_F(CoreHelpersTest, NumberAndUrlForms) {
    // Padding to two digits and grouping by three apply to the digits alone; the sign goes in
    // front, so -5 becomes "-05".
    const std::vector<std::pair<int64_t, std::string>> money = {
        {5, "05"}, {0, "00"}, {123, "123"}, {1234, "1,234"}, {1234567, "1,234,567"}, {-1234, "-1,234"}, {-5, "-05"}};
    for (const auto& [v, text] : money) EXPECT_EQ(DataUtils::ToMoneyForm(v), text) << v;
    EXPECT_EQ(DataUtils::UrlEncode("\n"), "%a");
    EXPECT_EQ(DataUtils::UrlEncode("A1 "), "%41%31%20");
    // Characters outside ASCII are escaped once per UTF-8 byte, here three.
    EXPECT_EQ(DataUtils::UrlEncode("中"), "%e4%b8%ad");
    EXPECT_FLOAT_EQ(DataUtils::absFloat(-2.5f), 2.5f);
    EXPECT_FLOAT_EQ(DataUtils::absFloat(0.0f), 0.0f);
    EXPECT_EQ(DataUtils::absInt(-3), 3);
}

class Marker : public engine::Component {
public:
    explicit Marker(int id) : id(id) {}
    const char* typeName() const override { return "Marker"; }
    int id;
};

enum class Phase { A, B, C };

}  // namespace

// An explicit specialization must stand in a namespace enclosing the primary template, so the
// unnamed namespace is closed before it and reopened after.
template <>
struct EnumInfo<Phase> {
    static constexpr int count = 3;
};

namespace {

TEST_F(CoreHelpersTest, ComponentsInChildrenDepthFirst) {
    auto root = engine::SceneObject::create("root");
    auto a = engine::SceneObject::create("a", root.get());
    auto a1 = engine::SceneObject::create("a1", a.get());
    auto b = engine::SceneObject::create("b", root.get());
    root->addComponent<Marker>(0);
    a1->addComponent<Marker>(2);
    b->addComponent<Marker>(3);
    b->addComponent<Marker>(4);  // only an object's first
    std::vector<int> ids;
    // Object "a" has no Marker, yet its child is still reached, and before "b": 0, 2, 3.
    for (auto& m : Utils::GetComponentsInChildren<Marker>(root)) ids.push_back(m->id);
    EXPECT_EQ(ids, (std::vector<int>{0, 2, 3}));
    EXPECT_TRUE(Utils::GetComponentsInChildren<Marker>(nullptr).empty());
}

TEST_F(CoreHelpersTest, RecordsAndEnumCounts) {
    ThreadWriteFile w;
    w.auv = std::make_shared<AutoUpdateVo>();
    w.bytes = {1, 2, 3};
    w.dispose();
    EXPECT_TRUE(w.bytes.empty());
    EXPECT_EQ(MiscUtils::GetEnumCount<Phase>(), 3);
    // A type without its own EnumInfo counts as 0.
    EXPECT_EQ(MiscUtils::GetEnumCount<int>(), 0);
}

}  // namespace
