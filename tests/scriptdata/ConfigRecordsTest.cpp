// The client-decoded tables: each layout decoded from written bytes, the look-ups, and
// damaged files giving a logged failure through the decode registry.
#include <gtest/gtest.h>

#include <cmath>

#include "net/ByteArray.h"
#include "script/BodilyConfigData.h"
#include "script/BusConfigData.h"
#include "script/ConfigRelevance.h"
#include "script/ErrorCodeConfigData.h"
#include "script/FirstConfigData.h"
#include "script/IosReplaceConfigData.h"
#include "script/LangConfigData.h"
#include "script/LoadingTipsConfigData.h"
#include "script/ModuleReData.h"
#include "script/RoleConfigData.h"
#include "script/SoundConfigData.h"
#include "scriptdata/ScriptDataFixture.h"

namespace {

// Decodes table files that the tests write in memory and checks the resulting records and their
// look-ups. Most tests go through ConfigRelevance, which picks the record type from the table
// name, while a few call decodeFromByteArray on a record directly. The order of the write calls in
// each lambda is the file layout, so it must match the reader field by field. Logged failures
// arrive in the errors list that comes with the base fixture.
class ConfigRecordsTest : public ScriptDataFixture {
protected:
    // Gives null both for a failed decode and for a record of another type. It only notes the
    // failure with EXPECT, so callers need their own ASSERT before they dereference the result.
    template <class T>
    std::shared_ptr<T> decodeAs(const std::string& name, std::vector<uint8_t> bytes) {
        auto record = ConfigRelevance::decode(name, std::move(bytes));
        auto typed = std::dynamic_pointer_cast<T>(record);
        EXPECT_TRUE(typed) << name;
        return typed;
    }

    static std::vector<uint8_t> firstList() {
        return file([](WriteByteArray& w) {
            w.writeInt32(4);
            // The name lang appears twice, with sort 1 and sort 3, which shows that rows are not
            // merged and which of them a look-up finds.
            for (auto [name, sort, type] : {std::tuple{"lang", 1, 1}, std::tuple{"skill", 2, 2},
                                            std::tuple{"role", 1, 1}, std::tuple{"lang", 3, 1}}) {
                w.writeString(std::string(name));
                w.writeInt16(static_cast<int16_t>(sort));
                w.writeInt16(static_cast<int16_t>(type));
            }
        });
    }
};

TEST_F(ConfigRecordsTest, FirstListKeepsRowsInFileOrderWithSortBeforeType) {
    auto first = decodeAs<FirstConfigData>("first", firstList());
    ASSERT_TRUE(first);
    ASSERT_EQ(first->fileList.size(), 4u);
    EXPECT_EQ(first->fileList[1].fileName, "skill");
    EXPECT_EQ(first->fileList[1].sort, 2);
    EXPECT_EQ(first->fileList[1].type, 2);
    auto names = [](const std::vector<FirstConfigStruct>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r.fileName);
        return out;
    };
    // Had sort and type been read the other way round, the last row (3, 1) would have sort 1 and
    // lang would be listed here twice.
    EXPECT_EQ(names(first->getFirstFileList()), (std::vector<std::string>{"lang", "role"}));
    EXPECT_EQ(names(first->getSecondFileList()), (std::vector<std::string>{"skill"}));
    // Selects by type 1 whatever the sort, so the sort 3 row that neither phase list contains is
    // included.
    EXPECT_EQ(names(first->getOneTypeList()), (std::vector<std::string>{"lang", "role", "lang"}));
    // Of the two lang rows, the first in the file answers.
    EXPECT_EQ(first->getFileData("lang").sort, 1);
    // An unknown name yields a placeholder row instead of an error. Its sort of -1 tells it apart
    // from a real row.
    const auto& missing = first->getFileData("nope");
    EXPECT_EQ(missing.sort, -1);
    EXPECT_EQ(missing.type, 0);
    EXPECT_TRUE(missing.fileName.empty());
}

TEST_F(ConfigRecordsTest, ErrorTableMapsCodesToMessages) {
    // Layout: an int32 count, then an int32 code and its text per row. Codes are signed, and -1001
    // must keep its sign.
    auto error = decodeAs<ErrorCodeConfigData>("error", file([](WriteByteArray& w) {
        w.writeInt32(2);
        w.writeInt32(-1001);
        w.writeString(std::string("bag full"));
        w.writeInt32(7);
        w.writeString(std::string("ok"));
    }));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->configs, (std::map<int32_t, std::string>{{-1001, "bag full"}, {7, "ok"}}));
}

TEST_F(ConfigRecordsTest, BusTableKeepsFloatAndTextRows) {
    auto bus = decodeAs<BusConfigData>("bus2", file([](WriteByteArray& w) {
        w.writeInt32(2);
        writeFloat(w, 0.25f);
        w.writeString(std::string("a"));
        writeFloat(w, -3.5f);
        w.writeString(std::string("b"));
    }));
    ASSERT_TRUE(bus);
    ASSERT_EQ(bus->list.size(), 2u);
    // 0.25 and -3.5 have exact binary forms, so plain equality is enough here.
    EXPECT_EQ(bus->list[0].p, 0.25f);
    EXPECT_EQ(bus->list[1].p, -3.5f);
    EXPECT_EQ(bus->list[1].r, "b");
}

TEST_F(ConfigRecordsTest, WordListsAndTipsKeepTextsInFileOrder) {
    // The three word lists share one record type. The repeated "x" must stay, as the list is
    // neither sorted nor freed of duplicates, and the Chinese text checks characters of several
    // bytes.
    for (const char* name : {"role", "roleName", "ignoreRoleName"}) {
        auto role = decodeAs<RoleConfigData>(name, textList({"x", "中文", "x"}));
        ASSERT_TRUE(role) << name;
        EXPECT_EQ(role->list, (std::vector<std::string>{"x", "中文", "x"})) << name;
    }
    auto tips = decodeAs<LoadingTipsConfigData>("loadingTips", textList({"tip 1", "tip 2"}));
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->_list, (std::vector<std::string>{"tip 1", "tip 2"}));
}

TEST_F(ConfigRecordsTest, BodilyReadsVectorsWhenFlagIsNonzeroButUsesThemOnlyWhenOne) {
    auto bodily = decodeAs<BodilyConfigData>("bodily", file([](WriteByteArray& w) {
        w.writeInt16(3);
        // centre flag 2: floats present, default centre answered; no size
        w.writeString(std::string("a"));
        // Any nonzero flag means that three floats follow. They must be read even though only flag
        // 1 uses them, or their bytes would be taken for the size flag and the next name.
        w.writeByte(2);
        for (float f : {1.f, 2.f, 3.f}) writeFloat(w, f);
        w.writeByte(0);
        // no centre, size flag 1: 1 + 1 + 12 bytes after the name
        w.writeString(std::string("b"));
        w.writeByte(0);
        w.writeByte(1);
        for (float f : {4.f, 5.f, 6.f}) writeFloat(w, f);
        // a later "a" replaces the first
        w.writeString(std::string("a"));
        w.writeByte(1);
        for (float f : {7.f, 8.f, 9.f}) writeFloat(w, f);
        w.writeByte(0);
    }));
    ASSERT_TRUE(bodily);
    // Three rows but two names: the later "a" takes the place of the earlier one.
    EXPECT_EQ(bodily->configs.size(), 2u);
    auto a = bodily->getConfig("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->center(), (engine::Vector3{7, 8, 9}));
    // The size flag of the row is 0, so the shared default answers.
    EXPECT_EQ(a->size(), BodilyConfigStruct::DEFAULT_SIZE);
    auto b = bodily->getConfig("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->center(), BodilyConfigStruct::DEFAULT_CENTER);
    EXPECT_EQ(b->size(), (engine::Vector3{4, 5, 6}));
    EXPECT_FALSE(bodily->getConfig("c"));
}

TEST_F(ConfigRecordsTest, BodilyCentreFlagTwoAnswersTheDefaultCentre) {
    auto bodily = decodeAs<BodilyConfigData>("bodily", file([](WriteByteArray& w) {
        w.writeInt16(1);
        w.writeString(std::string("m"));
        w.writeByte(2);
        for (float f : {1.f, 2.f, 3.f}) writeFloat(w, f);
        w.writeByte(0);
    }));
    ASSERT_TRUE(bodily);
    auto m = bodily->getConfig("m");
    // The flag keeps the 2 from the file, while center() ignores the stored (1, 2, 3) and gives
    // the default.
    EXPECT_EQ(m->hasCenter, 2);
    EXPECT_EQ(m->center(), (engine::Vector3{0.0f, 0.9f, 0.0f}));
    // Setting a size does not raise the flag, so size() goes on answering the default.
    m->setSize({1, 1, 1});
    EXPECT_EQ(m->hasSize, 0);
    EXPECT_EQ(m->size(), (engine::Vector3{0.8f, 1.8f, 0.8f}));
}

TEST_F(ConfigRecordsTest, IosReplaceAnswersReplacementOrTheGivenName) {
    // Layout: a group count, then per group its index, a pair count and that many pairs of name
    // and replacement. Group 3 lists shop twice and group 4 has no pairs.
    auto ios = decodeAs<IosReplaceConfigData>("ios_replace", file([](WriteByteArray& w) {
        w.writeInt32(2);
        w.writeInt32(3);
        w.writeInt32(2);
        w.writeString(std::string("shop"));
        w.writeString(std::string("shop_a"));
        w.writeString(std::string("shop"));
        w.writeString(std::string("shop_b"));
        w.writeInt32(4);
        w.writeInt32(0);
    }));
    ASSERT_TRUE(ios);
    // The later pair for the same name wins, so shop_b and not shop_a.
    EXPECT_EQ(ios->getReplaceName(3, "shop"), "shop_b");
    // The three ways to find no replacement, an unlisted name, an empty group and an unknown
    // group, all hand back the name that was asked for.
    EXPECT_EQ(ios->getReplaceName(3, "bag"), "bag");
    EXPECT_EQ(ios->getReplaceName(4, "shop"), "shop");
    EXPECT_EQ(ios->getReplaceName(9, "shop"), "shop");
    EXPECT_EQ(ios->dic.at(3).index, 3);
}

TEST_F(ConfigRecordsTest, ModuleOfAWindowIsTheFirstRowListingIt) {
    // Layout: a module count, then per module its name, an int16 window count and the window
    // names. TipsWindow is listed under both modules on purpose.
    auto modules = decodeAs<ModuleReData>("moduleRe", file([](WriteByteArray& w) {
        w.writeInt32(2);
        w.writeString(std::string("bag"));
        w.writeInt16(2);
        w.writeString(std::string("BagWindow"));
        w.writeString(std::string("TipsWindow"));
        w.writeString(std::string("shop"));
        w.writeInt16(1);
        w.writeString(std::string("TipsWindow"));
    }));
    ASSERT_TRUE(modules);
    EXPECT_EQ(modules->getModuleByWin("TipsWindow"), "bag");
    // The dictionary keeps the module of the first row as well; shop must not have replaced bag.
    EXPECT_EQ(modules->moduleDic.at("TipsWindow"), "bag");
    EXPECT_EQ(modules->getModuleByWin("Nowhere"), std::nullopt);
    // A miss leaves no entry behind. Otherwise the window added to the second row below would
    // still be answered with nothing.
    EXPECT_FALSE(modules->moduleDic.contains("Nowhere"));
    modules->configs[1].wins.push_back("Nowhere");
    EXPECT_EQ(modules->getModuleByWin("Nowhere"), "shop");
}

TEST_F(ConfigRecordsTest, SoundTableReadsElevenInt16sAndALaterIdReplaces) {
    // Numbers the eleven values upwards from base, so each field shows its position in the file:
    // with base 100 the first is 100 and the eleventh 110.
    auto writeSound = [](WriteByteArray& w, const std::string& id, int16_t base, const std::string& fileName) {
        w.writeString(id);
        for (int16_t i = 0; i < 11; ++i) w.writeInt16(static_cast<int16_t>(base + i));
        w.writeString(fileName);
    };
    SoundConfigData sound;
    ByteArray by(file([&](WriteByteArray& w) {
        w.writeInt16(3);
        writeSound(w, "s1", 1, "one");
        writeSound(w, "s2", -5, "two");
        writeSound(w, "s1", 100, "three");
    }));
    // Decoded on the record itself, because the registry has no type for the name sound.
    sound.decodeFromByteArray(by);
    ASSERT_EQ(sound.configs.size(), 2u);
    const auto& s1 = *sound.configs.at("s1");
    EXPECT_EQ(s1.play_rate, 100);
    // Volume is the last of the eleven values, 100 + 10. Getting it right along with the text
    // behind it shows that none was skipped.
    EXPECT_EQ(s1.volume, 110);
    EXPECT_EQ(s1.fileName(), "three");
    const auto& s2 = *sound.configs.at("s2");
    // With base -5 the second value is -4 and the tenth is 4, which also checks negative numbers.
    EXPECT_EQ(s2.kind, -4);
    EXPECT_EQ(s2.minDistance, 4);
    EXPECT_FALSE(ConfigRelevance::isRegistered("sound"));
}

TEST_F(ConfigRecordsTest, DamagedFilesFailWithALoggedErrorAndNoRecord) {
    std::vector<uint8_t> shortFirst = firstList();
    // Cuts one byte off the type of the last row, so three complete rows are read before the data
    // runs out.
    shortFirst.resize(shortFirst.size() - 1);
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    // The files break off at different places: before the count, between a code and its text,
    // after one of two promised records, and where floats or window names should follow. A pair
    // count of 0x7FFFFFFF with nothing behind it and a -3 where a text begins must fail the same
    // way. The last file is well formed, but its name has no record type.
    const Case cases[] = {
        {"first", shortFirst},
        {"role", {}},
        {"error", file([](WriteByteArray& w) { w.writeInt32(1); w.writeInt32(5); })},
        {"lang", file([](WriteByteArray& w) { w.writeInt32(2); w.writeInt32(1); w.writeString(std::string("a")); })},
        {"bodily", file([](WriteByteArray& w) { w.writeInt16(1); w.writeString(std::string("m")); w.writeByte(1); })},
        {"moduleRe", file([](WriteByteArray& w) { w.writeInt32(1); w.writeString(std::string("m")); w.writeInt16(1); })},
        {"ios_replace", file([](WriteByteArray& w) { w.writeInt32(1); w.writeInt32(1); w.writeInt32(0x7FFFFFFF); })},
        {"role", file([](WriteByteArray& w) { w.writeInt32(1); w.writeInt16(-3); })},
        {"unknownTable", textList({"a"})},
    };
    for (const auto& c : cases) {
        // Emptied for each case so that the count below proves exactly one logged line per
        // failure.
        errors.clear();
        EXPECT_FALSE(ConfigRelevance::decode(c.name, c.bytes)) << c.name;
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find("config decode fail : " + c.name), std::string::npos) << errors[0];
    }
}

TEST_F(ConfigRecordsTest, FloatsThatAreNotFiniteAreStoredAsTheFileGivesThem) {
    errors.clear();
    auto bus = decodeAs<BusConfigData>("bus2", file([](WriteByteArray& w) {
        w.writeInt32(2);
        writeFloat(w, std::nanf(""));
        w.writeString(std::string("a"));
        writeFloat(w, -INFINITY);
        w.writeString(std::string("b"));
    }));
    ASSERT_TRUE(bus);
    ASSERT_EQ(bus->list.size(), 2u);
    // NaN is unequal to itself, so only isnan can check it. The infinity below compares equal as
    // usual.
    EXPECT_TRUE(std::isnan(bus->list[0].p));
    EXPECT_EQ(bus->list[1].p, -INFINITY);
    // The text after the infinite value is still read correctly, so the float took up its normal
    // four bytes.
    EXPECT_EQ(bus->list[1].r, "b");

    auto bodily = decodeAs<BodilyConfigData>("bodily", file([](WriteByteArray& w) {
        w.writeInt16(2);
        // An unused centre (flag 2) that is not finite, then a stored size.
        w.writeString(std::string("unusedCentre"));
        w.writeByte(2);
        // These values are read past and not used. The size behind them must still come out as (1,
        // 2, 3).
        for (float f : {NAN, INFINITY, -INFINITY}) writeFloat(w, f);
        w.writeByte(1);
        for (float f : {1.f, 2.f, 3.f}) writeFloat(w, f);
        w.writeString(std::string("infiniteCentre"));
        w.writeByte(1);
        for (float f : {1.f, INFINITY, 3.f}) writeFloat(w, f);
        w.writeByte(0);
    }));
    ASSERT_TRUE(bodily);
    ASSERT_EQ(bodily->configs.size(), 2u);
    const auto unused = bodily->getConfig("unusedCentre");
    EXPECT_EQ(unused->center(), BodilyConfigStruct::DEFAULT_CENTER);
    EXPECT_EQ(unused->size(), (engine::Vector3{1, 2, 3}));
    const auto infinite = bodily->getConfig("infiniteCentre");
    // With flag 1 the infinite component reaches the caller unchanged; the decoder does not swap
    // in the default.
    EXPECT_EQ(infinite->center().y, INFINITY);
    EXPECT_EQ(infinite->size(), BodilyConfigStruct::DEFAULT_SIZE);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ConfigRecordsTest, FailedDecodeLeavesTheRecordAsItWas) {
    RoleConfigData role;
    ByteArray good(textList({"a", "b"}));
    role.decodeFromByteArray(good);
    std::vector<uint8_t> cut = textList({"c", "d"});
    // One byte is missing at the very end, so "c" can be read and the failure comes only at "d".
    cut.pop_back();
    ByteArray bad(cut);
    EXPECT_THROW(role.decodeFromByteArray(bad), std::out_of_range);
    // Neither "c" nor an emptied list may show: the record must not change until the whole file
    // has been read.
    EXPECT_EQ(role.list, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ConfigRecordsTest, RegistryMakesTheTypeOfEachNameAndUrlNamesAreTheBaseName) {
    // Asks the registry for a record by name alone, without any bytes to decode.
    EXPECT_TRUE(std::dynamic_pointer_cast<ModuleReData>(ConfigRelevance::getConfig("moduleRe")));
    EXPECT_TRUE(std::dynamic_pointer_cast<LangConfigData>(ConfigRelevance::getConfig("lang")));
    EXPECT_TRUE(std::dynamic_pointer_cast<RoleConfigData>(ConfigRelevance::getConfig("ignoreRoleName")));
    // A script chunk has no record type, so the answer is null.
    EXPECT_FALSE(ConfigRelevance::getConfig("skill"));
    EXPECT_EQ(ConfigRelevance::fileNameOfUrl("/configs/first.ab"), "first");
    // The dot in the directory a.b must not cut the name. Only the last path part counts, and the
    // next url shows that an extension is optional.
    EXPECT_EQ(ConfigRelevance::fileNameOfUrl("http://cdn/a.b/configs/role.lua"), "role");
    EXPECT_EQ(ConfigRelevance::fileNameOfUrl("/configs/role"), "role");
}

}  // namespace
