// The class registry, the message id scheme and the byte-array adapter.
#include <algorithm>

#include "ProtoTestSupport.h"
#include "protocol/messages/shared/shared_items.h"
#include "protocol/messages/shared/value_structures.h"
#include "protocol/runtime/ProtoDecodeError.h"

using namespace prototest;

namespace {

class Factory : public ProtoFixture {};

TEST_F(Factory, RegistryIsSortedAndHoldsEveryGeneratedClass) {
    const auto& names = ProtoFactory::Instance()->classNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (const char* n : {"ProtoItem", "ProtoEquip", "ProtoEquipExtraProp", "ProtoHeroShowLineup", "ProtoHeroTotem",
                          "ProtoHurtCollect", "ProtoDestiny", "ProtoCumulateDaysReward", "ProtoClassicEventBattleRecord",
                          "ProtoClassicEventRole", "ProtoPair", "ProtoPairLong", "ProtoPairStruct", "ProtoThree",
                          "ProtoThreeLong", "ProtoThridPair", "ProtoThridFloatPair", "ProtoTwoPair", "ProtoTwoKeyPair",
                          "ProtoStrInt", "ProtoProp", "ProtoPropLock", "ProtoRune", "ProtoHeroItem", "ProtoTotem",
                          "ProtoShowHero", "ProtoRotationHurtCollect"})
        EXPECT_GE(ProtoFactory::Instance()->find_key_index(n), 0) << n;
}

TEST_F(Factory, FindKeyIndexAtTheEdgesOfTheTable) {
    ProtoFactory* f = ProtoFactory::Instance();
    const auto& names = f->classNames();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(f->find_key_index(names.front()), 0);
    EXPECT_EQ(f->find_key_index(names.back()), static_cast<int>(names.size()) - 1);
    EXPECT_EQ(f->find_key_index("A"), -1);                   // before the first
    EXPECT_EQ(f->find_key_index("Zzz"), -1);                 // after the last
    EXPECT_EQ(f->find_key_index(std::string(names[0]) + "A"), -1);  // between two entries
    EXPECT_EQ(f->find_key_index(""), -1);
}

TEST_F(Factory, CreateInstanceMakesANewResetObjectEachTimeAndNullForUnknownNames) {
    auto a = ProtoFactory::Instance()->create_instance("ProtoItem");
    auto b = ProtoFactory::Instance()->create_instance("ProtoItem");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_STREQ(a->className(), "ProtoItem");
    EXPECT_EQ(ProtoFactory::Instance()->create_instance("ProtoNoSuchThing"), nullptr);
}

TEST_F(Factory, RecycleInstanceResetsAndAnswersZeroOrMinusOne) {
    ProtoPropLock p;
    p.other = 1;
    p.name = "n";
    EXPECT_EQ(ProtoFactory::Instance()->recycle_instance("ProtoPropLock", &p), 0);
    EXPECT_EQ(p.other, 0);
    EXPECT_EQ(p.name, "");
    p.other = 2;
    EXPECT_EQ(ProtoFactory::Instance()->recycle_instance("Nope", &p), -1);
    EXPECT_EQ(p.other, 2);
}

TEST_F(Factory, MessageIdsFollowFromClassNames) {
    struct Case { const char* name; int32_t id; };
    const Case cases[] = {{"Proto50105006", 50105006}, {"Proto10105001", 10105001}, {"Proto.Proto10108002", 10108002},
                          {"ProtoItem", 0}, {"Proto5010600", 0}, {"Proto501060481", 0}, {"Proto5010604x", 0}};
    for (const auto& c : cases) EXPECT_EQ(ProtoFactory::messageId(c.name), c.id) << c.name;
    EXPECT_EQ(ProtoItem().msgId(), 0);
}

TEST_F(Factory, UnSerializeOfEmptyAndNullBytesGivesDefaults) {
    auto m = std::static_pointer_cast<ProtoDestiny>(ProtobufNet::unSerialize(ProtoBytes{}, "ProtoDestiny"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->level, 0);
    EXPECT_TRUE(ProtobufNet::unSerialize(nullptr, 0, "ProtoDestiny"));
}

TEST_F(Factory, FailedDecodeIsOneErrorLineAndNull) {
    std::vector<std::string> lines;
    engine::Debug::setSink([&](engine::LogType, const std::string& t) { lines.push_back(t); });
    EXPECT_EQ(ProtobufNet::unSerialize(bytes("08 01"), "ProtoUnknown"), nullptr);
    EXPECT_NE(ProtobufNet::unSerialize(bytes("0B"), "ProtoDestiny"), nullptr);  // damaged bodies still decode
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ProtoUnknown"), std::string::npos);
}

TEST_F(Factory, DeserializeByNameThrowsForUnknownClass) {
    EXPECT_THROW(ProtoFactory::Instance()->Deserialize(std::string_view("\x08\x01", 2), "ProtoUnknown"), ProtoDecodeError);
    auto m = ProtoFactory::Instance()->Deserialize(std::string_view("\x10\x05", 2), "ProtoDestiny");
    EXPECT_EQ(static_cast<ProtoDestiny&>(*m).level, 5);
}

TEST_F(Factory, SerializeWritesTheBodyFromTheStreamStart) {
    ProtoMemoryStream stream;
    ProtoDestiny d;
    d.destiny_id = 1;
    ProtoFactory::Instance()->Serialize(stream, d);
    ProtoFactory::Instance()->Serialize(stream, d);
    EXPECT_EQ(hex(stream.toArray()), "08 01");
    auto back = ProtoFactory::Instance()->Deserialize(stream, "ProtoDestiny");
    EXPECT_EQ(static_cast<ProtoDestiny&>(*back).destiny_id, 1);
}

TEST_F(Factory, SlotTypeNameResolvesThroughTheRegistry) {
    ProtoField f;
    f.field_type_name("ProtoPair");
    EXPECT_EQ(f.field_type_name(), "ProtoPair");
    f.field_type_name("ProtoMissing");
    EXPECT_EQ(f.field_type_name(), "");
    f.field_type(8);
    const ProtoBytes body = bytes("02 08 01");
    ProtoReaderStream r;
    r.set_buffer(body.data(), body.size(), 0, 3);
    EXPECT_THROW(ProtoMessage::read_message_value(r, f), ProtoDecodeError);
}

}  // namespace
