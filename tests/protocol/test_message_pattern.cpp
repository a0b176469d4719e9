// The generated class pattern: defaults, nested members, lists, decoding rules and the
// handling of damaged bodies.
#include <algorithm>

#include "ProtoTestSupport.h"
#include "protocol/messages/shared/hero_structures.h"
#include "protocol/messages/shared/role_fight_structures.h"
#include "protocol/messages/shared/shared_items.h"
#include "protocol/messages/shared/value_structures.h"
#include "protocol/runtime/ProtoDecodeError.h"

using namespace prototest;

namespace {

// Builds small messages in code, encodes them to hex or a byte body, decodes bodies back and
// compares members, instances and bytes. The encoding cases fix which default values are written
// and which are left out. The decoding cases feed hand-written hex or a serialized body through
// decodeInto or ProtobufNet::unSerialize, often into a message that already holds values. Shared
// pointers taken before a decode show which instances are kept, reset or replaced. Inside a test
// the order of decodes matters, because a target carries its elements from one decode into the
// next.
class MessagePattern : public ProtoFixture {};

TEST_F(MessagePattern, EncodingsOfTheDocumentedExamples) {
    ProtoHeroItem hi;
    hi.hero_id = 5;
    EXPECT_EQ(encodeHex(hi), "08 05");
    hi.hero_id = 300;
    // 300 is binary 10 0101100. The low seven bits go first with the continuation bit set, 0x2C +
    // 0x80 = AC, and the rest follows as 02.
    EXPECT_EQ(encodeHex(hi), "08 AC 02");
    hi.hero_id = 0;
    EXPECT_EQ(encodeHex(hi), "");
    hi.hero_id = -1;
    // A negative int32 is sign-extended to 64 bits before it is written, so -1 takes ten varint
    // bytes: nine FF for 63 bits and 01 for the last one.
    EXPECT_EQ(encodeHex(hi), "08 FF FF FF FF FF FF FF FF FF 01");

    ProtoProp prop;  // double always written
    // Key 0x11 is field 2 with wire type 1, then eight zero bytes. Integers at 0 are left out but
    // a double is not, so a new message holding one does not encode to nothing.
    EXPECT_EQ(encodeHex(prop), "11 00 00 00 00 00 00 00 00");
    ProtoEquipExtraProp extra;  // float always written
    EXPECT_EQ(encodeHex(extra), "15 00 00 00 00");
    ProtoCumulateDaysReward reward;
    EXPECT_EQ(encodeHex(reward), "11 00 00 00 00 00 00 00 00");
    ProtoItem item;  // four empty nested members leave no trace
    EXPECT_EQ(encodeHex(item), "");
    ProtoPair pair;
    EXPECT_EQ(encodeHex(pair), "");
    ProtoThridFloatPair tfp;
    EXPECT_EQ(encodeHex(tfp), "1D 00 00 00 00");

    ProtoHeroTotem totem;
    totem.suit_list = {0, 0, 7};
    // An int32 list writes one key per element and keeps its zeros. Dropping them, as a single
    // field does, would change the list's length and the positions of later values.
    EXPECT_EQ(encodeHex(totem), "08 00 08 00 08 07");

    ProtoPairStruct ps;
    ps.type = 1;
    ps.map_list.add().key = 2;
    ps.map_list.add();           // all defaults: left out
    ps.map_list.add().value = 3;
    // Key 2 gives 0A 02 08 02, value 3 gives 0A 02 10 03, and type follows as 10 01. The middle
    // element leaves no placeholder, so a list can come back shorter than it was sent.
    EXPECT_EQ(encodeHex(ps), "0A 02 08 02 0A 02 10 03 10 01");
}

TEST_F(MessagePattern, NewInstanceHasTypedSlotsAndPresentNestedMembers) {
    ProtoItem item;
    ASSERT_EQ(item.field_size(), 11u);
    // Codes name the member kind: 1 is int32, 2 is int64, 8 is a nested message. A list adds 100
    // to its element's code, so hero_list below reports 108. In this table only code 8 has a class
    // name beside it.
    const uint64_t codes[] = {1, 2, 1, 1, 1, 2, 8, 8, 8, 1, 8};
    const char* names[] = {"", "", "", "", "", "", "ProtoEquip", "ProtoRune", "ProtoHeroItem", "", "ProtoTotem"};
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(item.slot(i).field_type(), codes[i]) << i;
        EXPECT_EQ(item.slot(i).field_type_name(), names[i]) << i;
    }
    ASSERT_NE(item.equip_info.get(), nullptr);
    ASSERT_NE(item.rune_info.get(), nullptr);
    ASSERT_NE(item.hero_info.get(), nullptr);
    ASSERT_NE(item.totem_info.get(), nullptr);
    // The slot refers to the member's own instance and not to a second copy, so a change made
    // through one is seen through the other.
    EXPECT_EQ(item.slot(6).object_value().messagePtr(), item.equip_info.get());

    ProtoHeroShowLineup lineup;
    EXPECT_EQ(lineup.slot(4).field_type(), 108u);
    EXPECT_EQ(lineup.slot(4).field_type_name(), "ProtoShowHero");
    EXPECT_TRUE(lineup.hero_list.empty());
}

TEST_F(MessagePattern, EmptyBodyGivesDefaultsWithPresentNestedMembersAndEmptyLists) {
    ProtoRotationHurtCollect r;
    r.rotation = 3;
    r.attacker->name = "a";
    r.attacker_hurt_collect.add().hurt = 9;
    // A raw pointer, so the test takes no share in the attacker's ownership and only remembers its
    // address.
    ProtoFightPlayer* attacker = r.attacker.get();
    decodeInto(r, {});
    EXPECT_EQ(r.rotation, 0);
    EXPECT_TRUE(r.attacker_hurt_collect.empty());
    ASSERT_NE(r.attacker.get(), nullptr);
    EXPECT_EQ(r.attacker.get(), attacker);  // the same instance, reset
    EXPECT_EQ(r.attacker->name, "");
    ASSERT_NE(r.defender.get(), nullptr);
    EXPECT_TRUE(r.slot(1).object_value().empty());  // list slots are detached after a decode
}

TEST_F(MessagePattern, RoundTripKeepsEveryLevelAndListOrder) {
    ProtoHurtCollect hc;
    hc.win_type = 2;
    auto& rot = hc.hurt_collect_list.add();
    rot.rotation = 1;
    rot.aod_win = 1;
    auto& fc = rot.attacker_hurt_collect.add();
    fc.id = -7;
    fc.hurt = 1000;
    rot.defender_hurt_collect.add().cure = 4;
    rot.attacker->name = "攻击者";
    auto& lu = rot.attacker->lineup.add();
    lu.force = 1LL << 40;
    auto& hero = lu.hero_list.add();
    hero.hero_id = 77;
    hero.equip_suit_list = {0, 5, 0};
    hero.totem_info->suit_list = {5, 5, 7};
    // The chain goes on from hero through totem, item and equip to prop, so one body nests lists
    // and single members in turn. The 64-bit force, negative id, zeros and non-ASCII name are
    // values that a lossy step would alter.
    hero.totem_info->totem_item.add().equip_info->prop.add().value = 2.5;
    hero.prop_list.add().name = "atk";

    const ProtoBytes body = ProtobufNet::Serialize(hc);
    // unSerialize picks the class by name and returns the base type. The static cast is valid only
    // while that name and the cast's type are the same class.
    auto back = std::static_pointer_cast<ProtoHurtCollect>(ProtobufNet::unSerialize(body, "ProtoHurtCollect"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->win_type, 2);
    ASSERT_EQ(back->hurt_collect_list.size(), 1u);
    const auto& r2 = back->hurt_collect_list[0];
    EXPECT_EQ(r2.attacker_hurt_collect.at(0).id, -7);
    EXPECT_EQ(r2.attacker_hurt_collect.at(0).hurt, 1000);
    EXPECT_EQ(r2.defender_hurt_collect.at(0).cure, 4);
    EXPECT_EQ(r2.attacker->name, "攻击者");
    const auto& h2 = r2.attacker->lineup.at(0).hero_list.at(0);
    EXPECT_EQ(r2.attacker->lineup.at(0).force, 1LL << 40);
    EXPECT_EQ(h2.hero_id, 77);
    EXPECT_EQ(h2.equip_suit_list, (std::vector<int32_t>{0, 5, 0}));
    EXPECT_EQ(h2.totem_info->suit_list, (std::vector<int32_t>{5, 5, 7}));
    EXPECT_EQ(h2.totem_info->totem_item.at(0).equip_info->prop.at(0).value, 2.5);
    EXPECT_EQ(h2.prop_list.at(0).name, "atk");
    // Comparing the bytes also covers what is not checked one by one above: a written value lost
    // or moved would change the second encoding.
    EXPECT_EQ(ProtobufNet::Serialize(*back), body);
}

TEST_F(MessagePattern, DecodingTwiceLeavesOnlyTheSecondBody) {
    ProtoHeroShowLineup a, b;
    a.index = 4;
    for (int i = 1; i <= 3; ++i) a.hero_list.add().hero_id = i;
    b.stand_type = 2;
    b.hero_list.add().level = 9;
    ProtoHeroShowLineup target;
    decodeInto(target, ProtobufNet::Serialize(a));
    ASSERT_EQ(target.hero_list.size(), 3u);
    auto held = target.hero_list.shared(0);
    decodeInto(target, ProtobufNet::Serialize(b));
    // index was 4 after the first body and the second does not carry it, so a decode has to reset
    // the target instead of merging into it.
    EXPECT_EQ(target.index, 0);
    EXPECT_EQ(target.stand_type, 2);
    ASSERT_EQ(target.hero_list.size(), 1u);
    EXPECT_EQ(target.hero_list[0].level, 9);
    EXPECT_EQ(held->hero_id, 0);  // a removed element is reset and stays valid for its holder
}

TEST_F(MessagePattern, AHeldListElementIsLetGoWhileTheOthersAreDecodedIntoInPlace) {
    ProtoHeroShowLineup three, four;
    for (int i = 1; i <= 3; ++i) three.hero_list.add().hero_id = 10 + i;
    for (int i = 1; i <= 4; ++i) four.hero_list.add().hero_id = 20 + i;
    ProtoHeroShowLineup target;
    decodeInto(target, ProtobufNet::Serialize(three));
    // Plain addresses leave elements 0 and 2 free for reuse, while the shared pointer marks
    // element 1 as held. The next decode reuses old 0 and old 2 for positions 0 and 1, so an
    // address kept over a decode may belong to another position afterwards.
    const ProtoShowHero* first = &target.hero_list[0];
    const ProtoShowHero* last = &target.hero_list[2];
    auto held = target.hero_list.shared(1);
    decodeInto(target, ProtobufNet::Serialize(four));
    ASSERT_EQ(target.hero_list.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(target.hero_list[static_cast<size_t>(i)].hero_id, 21 + i);
    EXPECT_EQ(&target.hero_list[0], first);  // free elements are decoded into again, in order
    EXPECT_EQ(&target.hero_list[1], last);
    EXPECT_NE(target.hero_list.shared(1), held);  // the held one is let go, reset
    EXPECT_EQ(held->hero_id, 0);
    decodeInto(target, ProtobufNet::Serialize(three));  // fewer: the rest wait as spares
    ASSERT_EQ(target.hero_list.size(), 3u);
    EXPECT_EQ(target.hero_list[2].hero_id, 13);
    EXPECT_EQ(held->hero_id, 0);
}

TEST_F(MessagePattern, MessagesHeldOutsideARemovedElementAreResetOnceAndLetGo) {
    ProtoHeroShowLineup two, one;
    for (int i = 1; i <= 2; ++i) {
        auto& h = two.hero_list.add();
        h.hero_id = i;
        h.equip_info.add().id = 100 + i;
        h.totem_info->suit_list = {i};
    }
    one.hero_list.add().hero_id = 9;
    const ProtoBytes bodyTwo = ProtobufNet::Serialize(two), bodyOne = ProtobufNet::Serialize(one);

    ProtoHeroShowLineup target;
    decodeInto(target, bodyTwo);
    // Element 1 was built with i = 2, so the item starts with id 102 and the totem with {2}.
    // bodyOne has a single hero, so element 1 leaves the list and its parts are reset with it.
    auto item = target.hero_list[1].equip_info.shared(0);  // held below an element that goes away
    auto totem = target.hero_list[1].totem_info.shared();
    decodeInto(target, bodyOne);
    EXPECT_EQ(item->id, 0);
    EXPECT_TRUE(totem->suit_list.empty());

    // The holder writes new values. They would be wiped below if the spare element still pointed
    // to these two objects when it is used and reset again.
    item->id = 7;
    totem->suit_list = {3};
    decodeInto(target, bodyTwo);  // decoding into the same message again
    decodeInto(target, bodyOne);
    EXPECT_EQ(item->id, 7);  // no longer part of the message: neither reused nor reset again
    EXPECT_EQ(totem->suit_list, (std::vector<int32_t>{3}));
    ASSERT_EQ(target.hero_list.size(), 1u);
    EXPECT_EQ(target.hero_list[0].hero_id, 9);
    EXPECT_TRUE(target.hero_list[0].equip_info.empty());

    decodeInto(target, bodyTwo);
    // A held message below a list element is reset and replaced even when the body lacks it. A
    // held member of the top-level message keeps its instance in that case, as the theme script
    // test shows with buff_info.
    auto firstTotem = target.hero_list[0].totem_info.shared();  // below an element that stays
    decodeInto(target, bodyOne);                                 // the body has no totem for it
    EXPECT_TRUE(firstTotem->suit_list.empty());
    EXPECT_NE(target.hero_list[0].totem_info.get(), firstTotem.get());
}

TEST_F(MessagePattern, DecodedNestedMemberReplacesOneThatSomeoneStillHolds) {
    ProtoItem src;
    src.equip_info->level = 3;
    src.equip_info->extra_prop.add().grade = 2;
    ProtoItem item;
    item.rune_info->id = 99;
    auto heldEquip = item.equip_info.shared();
    heldEquip->score = 5;
    // src leaves its rune at the defaults, so the body carries equip_info but no rune. The equip
    // member gets a new instance, and the rune's 99 must still go back to 0.
    decodeInto(item, ProtobufNet::Serialize(src));
    EXPECT_NE(item.equip_info.get(), heldEquip.get());
    EXPECT_EQ(item.equip_info->level, 3);
    EXPECT_EQ(item.equip_info->extra_prop.at(0).grade, 2);
    EXPECT_EQ(heldEquip->score, 0);  // the replaced member was reset
    EXPECT_EQ(item.rune_info->id, 0);
}

TEST_F(MessagePattern, DecodingRulesForDuplicatesUnknownsAndMismatchedWireTypes) {
    struct Case { const char* name; const char* body; int32_t hero_id; int32_t star; int32_t level; };
    // Key 9A 06 is 794, that is field 99 with wire type 2, and its two bytes are jumped over. In
    // the 32-bit case 81 80 80 80 10 is 4294967297, whose low half is 1. A lone AC has no last
    // byte, and its seven payload bits give 0x2C.
    const Case cases[] = {
        {"later single value wins", "08 01 08 02", 2, 0, 0},
        {"unknown field 99 of wire type 2 is skipped", "08 01 9A 06 02 AA BB 10 03", 1, 3, 0},
        {"unknown field of wire type 1 and 5", "41 01 02 03 04 05 06 07 08 4D 01 02 03 04 18 04", 0, 0, 4},
        {"field number 0 is skipped by its wire type", "02 01 FF 08 06", 6, 0, 0},
        {"a length-delimited value for an int32 slot is skipped", "0A 02 08 09 10 05", 0, 5, 0},
        {"a fixed value for an int32 slot is skipped", "0D 01 02 03 04 10 05", 0, 5, 0},
        {"a varint past 32 bits keeps its low 32 bits", "08 81 80 80 80 10", 1, 0, 0},
        {"cut varint at the end gives the bits so far", "10 AC", 0, 0x2C, 0},
    };
    for (const auto& c : cases) {
        ProtoHeroItem m;
        decodeInto(m, bytes(c.body));
        EXPECT_EQ(m.hero_id, c.hero_id) << c.name;
        EXPECT_EQ(m.star, c.star) << c.name;
        EXPECT_EQ(m.level, c.level) << c.name;
    }
}

TEST_F(MessagePattern, KeysOfWireTypes3467ReadNothingAndDecodingGoesOn) {
    struct Case { const char* name; const char* body; int32_t hero_id; int32_t star; int32_t level; };
    // The byte after such a key is taken as the next key. In 0B 08 05 the 0B names field 1 but
    // takes no value, then 08 05 sets hero_id to 5. In 07 08 09 the 07 is dropped and 08 09 gives
    // 9.
    const Case cases[] = {
        {"wire type 3 alone", "0B", 0, 0, 0},
        {"wire type 3 on a known field, then that field", "0B 08 05", 5, 0, 0},
        {"wire type 4 between two fields", "08 01 0C 10 03", 1, 3, 0},
        {"wire type 6: the next byte is a key", "0E 18 02", 0, 0, 2},
        {"wire type 7 at the end", "10 04 0F", 0, 4, 0},
        {"unknown field 99 of wire type 3", "9B 06 10 03", 0, 3, 0},
        {"field number 0 of wire type 7", "07 08 09", 9, 0, 0},
    };
    for (const auto& c : cases) {
        ProtoHeroItem m;
        EXPECT_NO_THROW(decodeInto(m, bytes(c.body))) << c.name;
        EXPECT_EQ(m.hero_id, c.hero_id) << c.name;
        EXPECT_EQ(m.star, c.star) << c.name;
        EXPECT_EQ(m.level, c.level) << c.name;
        auto viaNet = std::static_pointer_cast<ProtoHeroItem>(ProtobufNet::unSerialize(bytes(c.body), "ProtoHeroItem"));
        ASSERT_TRUE(viaNet) << c.name;
        EXPECT_EQ(viaNet->star, c.star) << c.name;
        // The slot-level loop reads the same.
        ProtoHeroItem slots;
        // A named local, so that the pointer handed to set_buffer stays valid while the stream
        // reads.
        const ProtoBytes body = bytes(c.body);
        ProtoReaderStream r;
        r.set_buffer(body.data(), body.size(), 0, static_cast<int64_t>(body.size()));
        EXPECT_NO_THROW(slots.unserialize_stream(r)) << c.name;
        // unserialize_stream puts its results in the slots, so they are read there and not from
        // the members. Slot 0 belongs to field 1.
        EXPECT_EQ(slots.slot(0).int32_value(), c.hero_id) << c.name;
        EXPECT_EQ(slots.slot(1).int32_value(), c.star) << c.name;
        EXPECT_EQ(slots.slot(2).int32_value(), c.level) << c.name;
    }
}

TEST_F(MessagePattern, AStrayGroupKeyDeepInsideKeepsTheWholeMessage) {
    ProtoItem src;
    src.id = 1001;
    src.amount = 5;
    src.equip_info->level = 3;
    src.equip_info->score = 9;
    ProtoBytes body = ProtobufNet::Serialize(src);
    // Overwrite the key of the nested level field with a wire type 3 key of another field.
    const ProtoBytes nested = ProtobufNet::Serialize(*src.equip_info);
    // Finding the nested body by its bytes avoids a fixed offset. A single byte is then replaced,
    // so the length prefixes around it still fit.
    auto at = std::search(body.begin(), body.end(), nested.begin(), nested.end());
    ASSERT_NE(at, body.end());
    ASSERT_EQ(nested[0] & 7, 0);
    *at = static_cast<uint8_t>(0x0B);  // field 1, wire type 3: reads nothing, its value byte is then a key
    // The nested bytes now begin 0B 03. Neither reads a value, since 03 is a key of field 0 with
    // wire type 3, so reading is back in step at the key of score. Only level is lost.
    auto m = std::static_pointer_cast<ProtoItem>(ProtobufNet::unSerialize(body, "ProtoItem"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->id, 1001);
    EXPECT_EQ(m->amount, 5);
    EXPECT_EQ(m->equip_info->score, 9);
}

TEST_F(MessagePattern, PackedRepeatedIntegersAreAccepted) {
    ProtoHeroTotem t;
    // 0A 03 packs 5, 5 and 7 into one block and 08 09 is a single element. Both forms append to
    // the same list in wire order.
    decodeInto(t, bytes("0A 03 05 05 07 08 09"));
    EXPECT_EQ(t.suit_list, (std::vector<int32_t>{5, 5, 7, 9}));
}

TEST_F(MessagePattern, ZeroLengthListElementReadsAsDefaultInstance) {
    ProtoPairStruct ps;
    decodeInto(ps, bytes("0A 00 0A 04 08 01 10 02"));  // [(0,0), (1,2)] from a standard peer
    ASSERT_EQ(ps.map_list.size(), 2u);
    EXPECT_EQ(ps.map_list[0].key, 0);
    EXPECT_EQ(ps.map_list[1].value, 2);
}

TEST_F(MessagePattern, SingleNestedFieldTwiceKeepsTheSecondAndLengthZeroKeepsWhatItHeld) {
    ProtoShowRune r;
    // The second entry replaces the first as a whole, so unique_id 5 is gone; standard protobuf
    // would merge them. The closing 12 00 does not clear the rune, whereas a zero-length list
    // entry does add an element.
    decodeInto(r, bytes("12 02 08 05 12 02 10 06 12 00"));
    EXPECT_EQ(r.rune->unique_id, 0);
    EXPECT_EQ(r.rune->id, 6);
}

TEST_F(MessagePattern, OverlongLengthsAreCutToTheBodyWithoutHugeAllocations) {
    ProtoStrInt s;
    // The length reads as 2147483647 while two bytes remain, so the text is cut to those two.
    decodeInto(s, bytes("0A FF FF FF FF 07 61 62"));
    EXPECT_EQ(s.key, "ab");
    ProtoHeroShowLineup l;
    // 2A is field 5, hero_list, with a length of 268435455. The remaining 20 05 is therefore read
    // inside the hero, as its star, and not as field 4 of the lineup.
    decodeInto(l, bytes("2A FF FF FF 7F 20 05"));  // a hero whose body runs to the end
    ASSERT_EQ(l.hero_list.size(), 1u);
    EXPECT_EQ(l.hero_list[0].index, 0);
    EXPECT_EQ(l.hero_list[0].star, 5);
}

TEST_F(MessagePattern, DamagedBodiesNeverReadPastTheirEnd) {
    ProtoHurtCollect hc;
    auto& rot = hc.hurt_collect_list.add();
    rot.attacker->lineup.add().hero_list.add().equip_info.add().equip_info->prop.add().name = "x";
    rot.attacker_hurt_collect.add().hurt = 5;
    const ProtoBytes body = ProtobufNet::Serialize(hc);
    // A fixed seed gives the same damage on each run, so a failing round can be repeated.
    uint32_t seed = 12345;
    // cut includes the full size, so the range goes from no bytes to the whole body. A shortened
    // body must decode without any exception.
    for (size_t cut = 0; cut <= body.size(); ++cut) {
        ProtoBytes part(body.begin(), body.begin() + static_cast<long>(cut));
        ProtoHurtCollect m;
        EXPECT_NO_THROW(decodeInto(m, part)) << cut;
    }
    for (int round = 0; round < 300; ++round) {
        ProtoBytes damaged = body;
        for (int k = 0; k < 3; ++k) {
            // Unsigned arithmetic wraps modulo 2 to the 32, as this generator needs. Its lowest
            // bits repeat after short periods, so the position is taken from above bit 7 and the
            // value from bits 20 to 27.
            seed = seed * 1103515245u + 12345u;
            damaged[(seed >> 8) % damaged.size()] = static_cast<uint8_t>(seed >> 20);
        }
        ProtoHurtCollect m;
        // Overwritten bytes may be refused, but only with ProtoDecodeError. Another exception type
        // leaves the test body and fails the test.
        try {
            decodeInto(m, damaged);
        } catch (const ProtoDecodeError&) {
        }
    }
}

TEST_F(MessagePattern, DisposeResetsRecursively) {
    ProtoTwoKeyPair p;
    p.index = 3;
    auto three = std::make_shared<ProtoThree>();
    three->ex_value = 4;
    // The list stores this very pointer, so three still names the element after Dispose and shows
    // that it was reset and not merely dropped.
    p.three_pair.push_back(three);
    p.Dispose();
    EXPECT_EQ(p.index, 0);
    EXPECT_TRUE(p.three_pair.empty());
    EXPECT_EQ(three->ex_value, 0);

    ProtoShowHero h;
    h.totem_info->suit_list = {1};
    h.skill.add().sub = 3;
    h.Dispose();
    EXPECT_TRUE(h.totem_info->suit_list.empty());
    EXPECT_TRUE(h.skill.empty());
}

TEST_F(MessagePattern, ListsAndNestedMembersRefuseNull) {
    ProtoPairStruct ps;
    // Nested members and list elements are dereferenced without a check throughout these tests.
    // Refusing null on entry is what keeps that valid.
    EXPECT_THROW(ps.map_list.push_back(nullptr), std::invalid_argument);
    ProtoShowRune r;
    EXPECT_THROW(r.rune = nullptr, std::invalid_argument);
}

TEST_F(MessagePattern, ReflectionReachesMembersBySchemaName) {
    ProtoClassicEventRole role;
    const ProtoClassInfo* info = role.classInfo();
    const ProtoFieldInfo* odds = info->findField("odds");
    ASSERT_NE(odds, nullptr);
    EXPECT_EQ(odds->number, 7u);
    EXPECT_EQ(odds->type, 5u);
    *role.fieldAs<float>(odds->number - 1) = 1.25f;
    EXPECT_EQ(role.odds, 1.25f);
    // fieldAs takes a zero-based index, one below the field number, so odds with number 7 is index
    // 6. A type that does not match the member gives null, so generic code has to choose it by the
    // field's type code.
    EXPECT_EQ(role.fieldAs<int32_t>(odds->number - 1), nullptr);  // wrong member type
    const ProtoFieldInfo* line = info->findField("line_up_info");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::string(line->nested->name), "ProtoHeroBaseInfo");
    ASSERT_NE(role.fieldAs<ProtoListBase>(line->number - 1), nullptr);
    EXPECT_EQ(role.fieldAs<ProtoRefBase>(info->findField("show_role")->number - 1)->getBase(), role.show_role.get());
}

}  // namespace
