// The module message classes: slot tables, the class pattern over every registered class,
// the deepest fight-frame chain, like-named fields of different kinds, lists, repeated
// single fields and the registry as a whole.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "ProtoFiller.h"
#include "ProtoTestSupport.h"
#include "protocol/messages/m100_107/fight_frames.h"
#include "protocol/messages/m100_107/friend_messages.h"
#include "protocol/messages/m100_107/league_red_packets_treasury_and_messages_31_to_50.h"
#include "protocol/messages/m100_107/role_push_and_battle_messages.h"
#include "protocol/messages/m108_116/module_108_requests_pushes_and_response.h"
#include "protocol/messages/m108_116/module_108_theme_story_records.h"
#include "protocol/messages/m108_116/module_111_role_information.h"
#include "protocol/messages/m177_196/celebrity_property_and_task_messages.h"
#include "protocol/messages/m177_196/chaos_forest_boss_and_month_card_messages.h"
#include "protocol/messages/m177_196/equipment_and_destiny_messages.h"
#include "protocol/messages/shared/role_fight_structures.h"
#include "protocol/messages/shared/shared_items.h"
#include "protocol/messages/shared/value_structures.h"
#include "protocol/runtime/ProtoRegistry.h"

using namespace prototest;

namespace {

// Checks shared rules over the registered message classes and chosen classes by hand. make and
// decodeAs get an instance from ProtoFactory by class name; render, firstNonDefault and heldParts
// reach its members through the class info, so one loop can check classes it does not name. The
// loops fill an instance, encode it, decode into it or dispose it, and compare it with a new
// instance or with the body. The table tests decode hex and compare the text that render gives.
// The factory is one shared instance, while the messages are made anew in each test.
std::shared_ptr<ProtoMessage> make(std::string_view cls) {
    auto m = ProtoFactory::Instance()->create_instance(cls);
    if (!m) ADD_FAILURE() << "no class " << cls;
    return m;
}

// The body is spaced hex text, as the tables write it. The byte buffer ends with this call, while
// the returned message is read afterwards.
std::shared_ptr<ProtoMessage> decodeAs(std::string_view cls, const std::string& body) {
    const ProtoBytes b = bytes(body);
    return ProtoFactory::Instance()->Deserialize(b.data(), b.size(), cls);
}

// %g gives up to six significant digits and drops trailing zeros, so 2.0 becomes 2 and 2.5 stays
// 2.5. Expected values in the tables must be written in that form.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// The converter is a plain function pointer, which a lambda without captures turns into. Callers
// name T themselves, because it cannot be deduced from a lambda. The separator goes before each
// element but the first, so {4, 0, 7} gives [4, 0, 7].
template <class T>
std::string listText(const std::vector<T>& l, std::string (*one)(const T&)) {
    std::string s = "[";
    for (size_t i = 0; i < l.size(); ++i) s += (i ? ", " : "") + one(l[i]);
    return s + "]";
}

// The braces hold the message encoded again, not the bytes it came from. Integers at 0 are
// therefore missing and floats or doubles at 0 are present, as in ProtoProp{11 00 00 00 00 00 00
// 00 00}.
std::string messageText(ProtoMessage& m) { return std::string(m.className()) + "{" + encodeHex(m) + "}"; }

// A member shown as text by its schema name: numbers in decimal, texts quoted, byte blocks
// and nested messages as their bytes, lists in brackets.
std::string render(ProtoMessage& m, std::string_view field) {
    const ProtoFieldInfo* f = m.classInfo()->findField(field);
    // An unknown name comes back as text, so the comparison fails with a readable message instead
    // of a null dereference.
    if (!f) return "no field " + std::string(field);
    const size_t i = f->number - 1;
    // The type code decides which C++ type is asked for. The results are dereferenced at once, so
    // each case must name exactly the member's type; fieldAs gives null for a wrong one.
    switch (f->type) {
        case 1: return std::to_string(*m.fieldAs<int32_t>(i));
        case 2: return std::to_string(*m.fieldAs<int64_t>(i));
        // The trailing f tells a float from a double of equal value: total_recharge gives 1.5f
        // where total_money gives 1.5. Without it a changed width could go unseen.
        case 5: return number(*m.fieldAs<float>(i)) + "f";
        case 6: return number(*m.fieldAs<double>(i));
        case 7: return "\"" + *m.fieldAs<std::string>(i) + "\"";
        case 8: return messageText(*m.fieldAs<ProtoRefBase>(i)->getBase());
        case 9: return "<" + hex(*m.fieldAs<ProtoBytes>(i)) + ">";
        case 101: return listText<int32_t>(*m.fieldAs<std::vector<int32_t>>(i), [](const int32_t& v) { return std::to_string(v); });
        case 102: return listText<int64_t>(*m.fieldAs<std::vector<int64_t>>(i), [](const int64_t& v) { return std::to_string(v); });
        case 107: return listText<std::string>(*m.fieldAs<std::vector<std::string>>(i), [](const std::string& v) { return "\"" + v + "\""; });
        case 108: {
            // Message lists are read through the untyped base, since the element class is known
            // only at run time.
            const auto& l = *m.fieldAs<ProtoListBase>(i);
            std::string s = "[";
            for (size_t k = 0; k < l.size(); ++k) s += (k ? ", " : "") + messageText(*l.getBase(k));
            return s + "]";
        }
        // A code without a case shows up in the compared text and does not pass for an empty
        // value.
        default: return "type " + std::to_string(f->type);
    }
}

// The encoding of a new instance of the class: what a reset member must encode to.
std::string freshHex(const ProtoClassInfo* info) { return encodeHex(*info->create()); }

// Every member of `m` at its reset value, nested members present and reset, lists empty.
std::string firstNonDefault(ProtoMessage& m) {
    // Returns an empty string when all members are reset, otherwise the first offender as
    // Class.field. Callers compare with the empty string, so a failure prints where the old value
    // survived.
    const ProtoClassInfo* info = m.classInfo();
    for (uint32_t i = 0; i < info->field_count; ++i) {
        const ProtoFieldInfo& f = info->fields[i];
        const std::string where = std::string(info->name) + "." + f.name;
        switch (f.type) {
            case 1: if (*m.fieldAs<int32_t>(i) != 0) return where; break;
            case 2: if (*m.fieldAs<int64_t>(i) != 0) return where; break;
            case 5: if (*m.fieldAs<float>(i) != 0) return where; break;
            case 6: if (*m.fieldAs<double>(i) != 0) return where; break;
            case 7: if (!m.fieldAs<std::string>(i)->empty()) return where; break;
            case 9: if (!m.fieldAs<ProtoBytes>(i)->empty()) return where; break;
            case 8: {
                ProtoMessage* n = m.fieldAs<ProtoRefBase>(i)->getBase();
                if (!n) return where + " is null";
                // Class infos are compared by address, so the nested instance must point to the
                // same info object that the field table names.
                if (n->classInfo() != f.nested) return where + " has another class";
                // Nested members are checked by recursion. The result names the inner class and
                // field, not the path that led there.
                const std::string inner = firstNonDefault(*n);
                if (!inner.empty()) return inner;
                break;
            }
            case 101: if (!m.fieldAs<std::vector<int32_t>>(i)->empty()) return where; break;
            case 102: if (!m.fieldAs<std::vector<int64_t>>(i)->empty()) return where; break;
            case 107: if (!m.fieldAs<std::vector<std::string>>(i)->empty()) return where; break;
            case 108: if (!m.fieldAs<ProtoListBase>(i)->empty()) return where; break;
            // A type code that this switch does not know counts as a failure, so a new member kind
            // cannot slip through the loops unchecked.
            default: return where + ": type " + std::to_string(f.type) + " not checked";
        }
    }
    return {};
}

// The instances held by the message's own nested members and first list elements.
std::vector<std::shared_ptr<ProtoMessage>> heldParts(ProtoMessage& m) {
    // The shared pointers do two jobs. They keep replaced or removed parts alive so their reset
    // can be checked, and they make those parts held, which a decode treats differently from free
    // ones.
    std::vector<std::shared_ptr<ProtoMessage>> out;
    const ProtoClassInfo* info = m.classInfo();
    for (uint32_t i = 0; i < info->field_count; ++i) {
        if (info->fields[i].type == 8) out.push_back(m.fieldAs<ProtoRefBase>(i)->sharedBase());
        // Only element 0 is taken from each message list, and the empty check has to come first
        // because there may be no such element.
        if (info->fields[i].type == 108 && !m.fieldAs<ProtoListBase>(i)->empty())
            out.push_back(m.fieldAs<ProtoListBase>(i)->sharedBase(0));
    }
    return out;
}

class ModuleMessages : public ProtoFixture {};

TEST_F(ModuleMessages, SlotTablesGiveCodesNestedClassesAndMembersInFieldOrder) {
    // The three vectors run in parallel, one entry per field in field order. typeNames is filled
    // only beside codes 8 and 108.
    struct Case {
        const char* cls;
        std::vector<uint64_t> codes;
        std::vector<std::string> typeNames;
        std::vector<std::string> members;
    };
    // Names do not give the kind away: item_list of ProtoSevenLogin is a single nested ProtoPair
    // with code 8, while draw_info of Proto50106048 is a list with code 108.
    const Case cases[] = {
        {"Proto50106048", {108, 8, 8, 1}, {"ProtoLeagueRedPackDrawPlayer", "ProtoItem", "ProtoShowRole", ""},
         {"draw_info", "left_item", "sender", "left_num"}},
        {"Proto50108036", {1, 1, 1, 8, 108, 102}, {"", "", "", "ProtoThemeScriptBuff", "ProtoThemeScript", ""},
         {"free_times", "free_limit", "close_tick", "buff_info", "stage_info", "hurt_list"}},
        {"ProtoClassicEventRole", {2, 1, 1, 1, 1, 1, 5, 8, 108}, {"", "", "", "", "", "", "", "ProtoShowRole", "ProtoHeroBaseInfo"},
         {"id", "is_robot", "rank", "score", "like_num", "is_praised", "odds", "show_role", "line_up_info"}},
        {"Proto10145001", {2, 2, 1, 107}, {"", "", "", ""}, {"jewelry_uid", "celebrity_uid", "type", "nail"}},
        {"Proto10105001", {1, 2, 1, 7, 6, 9, 108}, {"", "", "", "", "", "", "ProtoChatAddition"},
         {"chat_type", "private_role_id", "content_type", "wcontent", "voice_sec", "vcontent", "add_list"}},
        {"ProtoSevenLogin", {1, 1, 8}, {"", "", "ProtoPair"}, {"id", "state", "item_list"}},
    };
    for (const auto& c : cases) {
        auto m = make(c.cls);
        ASSERT_TRUE(m);
        // Stops here on a wrong count, because the loop below uses the same index for the slots,
        // the field table and the expected vectors.
        ASSERT_EQ(m->field_size(), c.codes.size()) << c.cls;
        for (size_t i = 0; i < c.codes.size(); ++i) {
            EXPECT_EQ(m->slot(i).field_type(), c.codes[i]) << c.cls << " slot " << i;
            EXPECT_EQ(m->slot(i).field_type_name(), c.typeNames[i]) << c.cls << " slot " << i;
            EXPECT_EQ(m->classInfo()->fields[i].name, c.members[i]) << c.cls << " slot " << i;
            // Field numbers run from 1 without gaps in these classes. The helpers above rely on
            // that when they turn a field number into an index by taking one off.
            EXPECT_EQ(m->classInfo()->fields[i].number, i + 1) << c.cls << " slot " << i;
        }
    }
    Proto50106048 r;  // the members themselves, in the same order
    EXPECT_EQ(r.draw_info.size(), 0u);
    EXPECT_EQ(r.left_item->id, 0);
    EXPECT_EQ(r.sender->name, "");
    EXPECT_EQ(r.left_num, 0);
}

TEST_F(ModuleMessages, EveryClassDecodesAnEmptyBodyToResetMembersKeepingItsNestedInstances) {
    for (std::string_view name : ProtoFactory::Instance()->classNames()) {
        auto m = make(name);
        ASSERT_TRUE(m);
        // A new instance is checked first, so that a bad starting value is not blamed on the
        // decode below.
        EXPECT_EQ(firstNonDefault(*m), "") << "new " << name;
        fillAll(*m, 3);
        // Raw addresses, so the nested instances are not held from outside. The order is field
        // order, and k below walks through it in the same way.
        std::vector<ProtoMessage*> nested;
        for (uint32_t i = 0; i < m->classInfo()->field_count; ++i)
            if (m->classInfo()->fields[i].type == 8) nested.push_back(m->fieldAs<ProtoRefBase>(i)->getBase());
        decodeInto(*m, {});
        EXPECT_EQ(firstNonDefault(*m), "") << name;
        size_t k = 0;
        for (uint32_t i = 0; i < m->classInfo()->field_count; ++i) {
            if (m->classInfo()->fields[i].type == 8) {
                EXPECT_EQ(m->fieldAs<ProtoRefBase>(i)->getBase(), nested[k++]) << name << "." << m->classInfo()->fields[i].name;
            }
        }
        // The comparison is with a new instance and not with an empty text, because a class with a
        // float or double writes it even at 0.
        EXPECT_EQ(encodeHex(*m), freshHex(m->classInfo())) << name;
    }
}

TEST_F(ModuleMessages, EveryClassDecodedIntoAUsedInstanceKeepsNothingOfTheOldValues) {
    for (std::string_view name : ProtoFactory::Instance()->classNames()) {
        auto source = make(name);
        fillAll(*source, 5000);
        const ProtoBytes body = ProtobufNet::Serialize(*source);
        auto m = make(name);
        // Source and target are filled with different arguments, 5000 and 7, and the parts are
        // collected before the decode, while they still belong to m.
        fillAll(*m, 7);
        const auto held = heldParts(*m);
        decodeInto(*m, body);
        // Encoding the target again must give the body exactly. A value left over from the first
        // fill, or a list appended to its old elements, would change the bytes.
        EXPECT_EQ(ProtobufNet::Serialize(*m), body) << name;
        decodeInto(*m, body);  // the same body again: lists are not doubled
        EXPECT_EQ(ProtobufNet::Serialize(*m), body) << name;
        for (const auto& h : held)  // replaced instances and removed elements are reset
            EXPECT_EQ(encodeHex(*h), freshHex(h->classInfo())) << name << " part " << h->className();
    }
}

TEST_F(ModuleMessages, EveryClassIsResetByDisposeAndStaysUsable) {
    for (std::string_view name : ProtoFactory::Instance()->classNames()) {
        auto m = make(name);
        fillAll(*m, 11);
        // The body is taken before Dispose, since afterwards the values are gone. Decoding it
        // again at the end shows that a disposed instance can be filled like a new one.
        const ProtoBytes body = ProtobufNet::Serialize(*m);
        const auto held = heldParts(*m);
        m->Dispose();
        EXPECT_EQ(firstNonDefault(*m), "") << name;
        // Dispose has to reach the parts too: someone who still holds a nested member or a list
        // element finds it reset.
        for (const auto& h : held) EXPECT_EQ(encodeHex(*h), freshHex(h->classInfo())) << name << " part " << h->className();
        decodeInto(*m, body);
        EXPECT_EQ(ProtobufNet::Serialize(*m), body) << name;
    }
}

TEST_F(ModuleMessages, RedPackDrawResponseReplacesItsContentOnEachDecode) {
    Proto50106048 src;
    auto& p = src.draw_info.add();
    p.role_id = 1LL << 40;
    p.name = "甲";
    p.dress_info.add().key = 3;
    src.draw_info.add().draw_num = 2;
    src.left_item->id = 1001;
    src.sender->name = "boss";
    src.left_num = 4;
    const ProtoBytes body = ProtobufNet::Serialize(src);

    Proto50106048 r;
    // The target starts with one element and a sender of its own. Both are held, so the checks
    // after the decode can tell a replaced object from one that was overwritten in place.
    r.draw_info.add().draw_num = 99;
    auto oldElement = r.draw_info.shared(0);
    auto oldSender = r.sender.shared();
    oldSender->level = 70;
    decodeInto(r, body);
    ASSERT_EQ(r.draw_info.size(), 2u);
    EXPECT_EQ(r.draw_info[0].role_id, 1LL << 40);
    EXPECT_EQ(r.draw_info[0].name, "甲");
    EXPECT_EQ(r.draw_info[0].dress_info.at(0).key, 3);
    EXPECT_EQ(r.draw_info[1].draw_num, 2);
    EXPECT_EQ(r.left_item->id, 1001);
    EXPECT_EQ(r.sender->name, "boss");
    EXPECT_NE(r.sender.get(), oldSender.get());
    EXPECT_EQ(oldSender->level, 0);
    EXPECT_EQ(oldElement->draw_num, 0);
    EXPECT_EQ(r.left_num, 4);

    // 20 is field 4 with wire type 0, so left_num becomes 9. All that the earlier body set must be
    // gone, the two list elements included.
    decodeInto(r, bytes("20 09"));  // only left_num
    EXPECT_TRUE(r.draw_info.empty());
    EXPECT_EQ(r.left_item->id, 0);
    EXPECT_EQ(r.sender->name, "");
    EXPECT_EQ(r.left_num, 9);
}

TEST_F(ModuleMessages, DeepestFightFrameChainDecodesAtEveryLevel) {
    Proto80102002 rec;
    // The long ids use a different power of two at each level, from 2 to the 33 up to 2 to the 40.
    // A cut to 32 bits would lose them, and a value read at the wrong level would not match.
    rec.record_id = (1LL << 40) + 5;
    rec.is_complete = 1;
    auto& frame = rec.record_list.add();
    frame.rotation = 2;
    frame.fighter_id = 1LL << 35;
    frame.shift_pos.add().key = 4;
    auto& fighter = frame.fighter_list.add();
    fighter.sort_id = 1LL << 33;
    fighter.buff_list.add().finish_round = 3;
    auto& frameBuff = frame.buff_list.add();
    frameBuff.id = 1LL << 36;
    frameBuff.add_buff = {5, 0, 6};
    frameBuff.pre_buff = {0, 1};
    frame.multi_attack.add().attack_list.add().health = 77;  // first entry: attacks only
    // The second entry carries only sputters and the first only attacks. The two checks for empty
    // lists below would catch content that leaked from one element into its neighbour.
    auto& multi = frame.multi_attack.add();
    auto& sputter = multi.sputter_list.add();
    sputter.from_id = 1LL << 37;
    auto& hurt = sputter.sputter_hurt.add();
    hurt.id = 1LL << 38;
    hurt.shield_value = 12;
    hurt.showhurtidx = 2;
    auto& hurtList = hurt.hurt_list.add();
    auto& h1 = hurtList.hurt.add();
    h1.type = 1;
    h1.value = -500;
    auto& innerBuff = hurtList.buff_list.add();
    innerBuff.id = 1LL << 39;
    innerBuff.pre_buff = {9};
    auto& buff = innerBuff.buff_list.add();
    buff.id = 301;
    buff.sort_id = 2;
    buff.shield_upper = 1000;
    buff.finish_round = 4;
    rec.rotation_player.add().attacker->name = "a";

    // The whole tree goes through bytes once, and the class is chosen by name. The cast relies on
    // that name matching Proto80102002.
    auto back = std::static_pointer_cast<Proto80102002>(ProtobufNet::unSerialize(ProtobufNet::Serialize(rec), "Proto80102002"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->record_id, (1LL << 40) + 5);
    EXPECT_EQ(back->is_complete, 1);
    EXPECT_EQ(back->rotation_player.at(0).attacker->name, "a");
    const auto& f = back->record_list.at(0);
    EXPECT_EQ(f.rotation, 2);
    EXPECT_EQ(f.fighter_id, 1LL << 35);
    EXPECT_EQ(f.fighter_list.at(0).sort_id, 1LL << 33);
    EXPECT_EQ(f.fighter_list.at(0).buff_list.at(0).finish_round, 3);
    EXPECT_EQ(f.shift_pos.at(0).key, 4);
    // guard_pos was not set and left no trace in the body, yet it can be dereferenced, because
    // nested members are present from the start.
    EXPECT_EQ(encodeHex(*f.guard_pos), "");  // absent: an empty pair, present
    EXPECT_EQ(f.buff_list.at(0).id, 1LL << 36);
    EXPECT_EQ(f.buff_list.at(0).add_buff, (std::vector<int32_t>{5, 0, 6}));
    EXPECT_EQ(f.buff_list.at(0).pre_buff, (std::vector<int32_t>{0, 1}));
    ASSERT_EQ(f.multi_attack.size(), 2u);
    EXPECT_EQ(f.multi_attack[0].attack_list.at(0).health, 77);
    EXPECT_TRUE(f.multi_attack[0].sputter_list.empty());
    EXPECT_TRUE(f.multi_attack[1].attack_list.empty());
    const auto& s = f.multi_attack[1].sputter_list.at(0);
    EXPECT_EQ(s.from_id, 1LL << 37);
    const auto& fh = s.sputter_hurt.at(0);
    EXPECT_EQ(fh.id, 1LL << 38);
    EXPECT_EQ(fh.shield_value, 12);
    EXPECT_EQ(fh.showhurtidx, 2);
    EXPECT_EQ(encodeHex(*fh.guard_soul_pos), "");
    const auto& hl = fh.hurt_list.at(0);
    EXPECT_EQ(hl.hurt.at(0).type, 1);
    EXPECT_EQ(hl.hurt.at(0).value, -500);
    const auto& fb = hl.buff_list.at(0);
    EXPECT_EQ(fb.id, 1LL << 39);
    EXPECT_EQ(fb.pre_buff, (std::vector<int32_t>{9}));
    const auto& b = fb.buff_list.at(0);
    EXPECT_EQ(b.id, 301);
    EXPECT_EQ(b.sort_id, 2);
    EXPECT_EQ(b.shield_upper, 1000);
    EXPECT_EQ(b.finish_round, 4);
}

TEST_F(ModuleMessages, LikeNamedFieldsDecodeByTheKindOfTheirOwnClass) {
    // value is the text that render gives, so it states the kind as well as the number: 1.5f,
    // quoted text, or brackets for a list.
    struct Case { const char* cls; const char* body; const char* field; const char* value; };
    // 85 80 80 80 80 20 is 5 plus 2 to the 40, so a 64-bit team_id reads 1099511627781 and a
    // 32-bit one reads 5. Likewise 80 80 80 80 10 is 2 to the 32, which leaves 0 in 32 bits. Key
    // 5D is field 11 with wire type 5.
    const Case cases[] = {
        // buff_add: a float in one league boss message, an int32 in the two others
        {"Proto50106023", "5D 00 00 C0 3F", "buff_add", "1.5f"},
        {"Proto50106026", "50 07", "buff_add", "7"},
        {"Proto80106027", "48 07", "buff_add", "7"},
        // 64-bit against 32-bit of one name: the 32-bit field keeps the low 32 bits
        {"Proto80102001", "48 85 80 80 80 80 20", "team_id", "1099511627781"},
        {"Proto80102004", "38 85 80 80 80 80 20", "team_id", "5"},
        {"ProtoHero", "40 85 80 80 80 80 20", "force", "1099511627781"},
        {"ProtoShowHero", "30 85 80 80 80 80 20", "force", "5"},
        {"Proto10191001", "18 80 80 80 80 10", "talent_id", "4294967296"},
        {"Proto50191002", "08 80 80 80 80 10", "talent_id", "0"},
        {"Proto10190008", "08 80 80 80 80 10", "dress_id", "4294967296"},
        {"ProtoDress", "08 80 80 80 80 10", "dress_id", "0"},
        {"Proto50148002", "18 80 80 80 80 10", "end_tick", "4294967296"},
        {"Proto50148020", "28 80 80 80 80 10", "end_tick", "0"},
        {"Proto50210001", "20 80 80 80 80 10", "buff", "4294967296"},
        {"Proto50210002", "20 80 80 80 80 10", "buff", "0"},
        // a number in one class, a text in another
        {"Proto10182002", "08 05", "key", "5"},
        {"Proto10182003", "0A 01 6B", "key", "\"k\""},
        // a single record against a list of one name
        {"Proto50108044", "0A 02 08 03 0A 02 08 04", "type_item_list", "ProtoMoreTime{08 04}"},
        {"Proto80108044", "0A 02 08 03 0A 02 08 04", "type_item_list", "[ProtoMoreTime{08 03}, ProtoMoreTime{08 04}]"},
        {"Proto50109004", "0A 02 08 01", "rank_progress", "ProtoRankProgress{08 01}"},
        {"Proto50109003", "0A 02 08 01", "rank_progress", "[ProtoRankProgress{08 01}]"},
        {"Proto50107002", "18 02", "apply_result", "2"},
        {"Proto50107003", "0A 03 0A 01 61", "apply_result", "[ProtoStrInt{0A 01 61}]"},
        {"Proto50187001", "08 03", "self_rank", "3"},
        {"Proto50187005", "12 02 08 03", "self_rank", "ProtoArenaRole{08 03}"},
        {"Proto80106067", "0A 02 08 01", "left_red_pack_draw_times", "ProtoPair{08 01}"},
        {"Proto50106047", "12 02 08 01", "left_red_pack_draw_times", "[ProtoPair{08 01}]"},
        {"ProtoStarSoulChapter", "20 03", "star", "3"},
        {"ProtoStarSoulStage", "1A 02 08 03", "star", "[ProtoPair{08 03}]"},
        {"Proto10193009", "10 06", "floor", "6"},
        {"Proto50193009", "0A 02 08 06", "floor", "ProtoInfinityHallFloor{08 06}"},
        {"Proto80144006", "22 02 18 05", "item_list", "ProtoItem{18 05}"},
        {"ProtoStoryFightRecord", "3A 02 10 01", "hurt_collect_list", "ProtoHurtCollect{10 01}"},
        // one pair of names under field numbers in another order
        {"Proto10108030", "08 03 10 07", "gift_id", "3"},
        {"Proto10108006", "08 03 10 07", "gift_id", "7"},
        {"Proto50161004", "08 80 80 80 80 10 10 05", "offline_duration", "4294967296"},
        {"Proto50161020", "08 05 10 80 80 80 80 10", "offline_duration", "4294967296"},
        {"Proto50114024", "08 02 10 09", "awaken_id", "2"},
        {"Proto50114025", "08 02 10 09", "awaken_id", "9"},
        // widths of doubles and floats
        {"Proto50110001", "11 00 00 00 00 00 00 F8 3F", "total_money", "1.5"},
        {"Proto50110002", "15 00 00 C0 3F", "total_recharge", "1.5f"},
        {"ProtoMonthCard", "25 00 00 20 40", "total_recharge", "2.5f"},
        {"Proto80101001", "11 00 00 00 00 00 00 04 40", "exp", "2.5"},
    };
    for (const auto& c : cases) {
        auto m = decodeAs(c.cls, c.body);
        ASSERT_TRUE(m) << c.cls;
        // The same eight bytes 0A 02 08 03 0A 02 08 04 give one record in Proto50108044, the last,
        // and two in Proto80108044. Code shared between such classes cannot go by the member name
        // alone.
        EXPECT_EQ(render(*m, c.field), c.value) << c.cls << " " << c.body;
    }
}

TEST_F(ModuleMessages, FriendFieldKeepsItsSchemaNameUnderAnEscapedMember) {
    const ProtoClassInfo* info = ProtoFactory::Instance()->classInfo("Proto50107007");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->field_count, 1u);
    EXPECT_STREQ(info->fields[0].name, "friend");
    // friend is a C++ keyword and cannot name a member, hence the underscore. Lookups by name
    // still use the schema's spelling.
    EXPECT_STREQ(info->fields[0].cpp_name, "friend_");
    EXPECT_EQ(info->findField("friend"), &info->fields[0]);

    Proto50107007 m;
    m.friend_->online = 1;
    m.friend_->show->name = "f";
    // 0A 07 opens the friend record of seven bytes. In it 0A 03 holds show with 12 01 66, the name
    // f, and 10 01 is online.
    EXPECT_EQ(encodeHex(m), "0A 07 0A 03 12 01 66 10 01");
    auto back = std::static_pointer_cast<Proto50107007>(decodeAs("Proto50107007", "0A 07 0A 03 12 01 66 10 01"));
    EXPECT_EQ(back->friend_->online, 1);
    EXPECT_EQ(back->friend_->show->name, "f");
    EXPECT_EQ(render(*back, "friend"), "ProtoFriend{0A 03 12 01 66 10 01}");
    auto empty = std::static_pointer_cast<Proto50107007>(decodeAs("Proto50107007", ""));
    // Two levels of nested members exist even after a body without bytes, so friend_->show can be
    // followed without a check.
    ASSERT_NE(empty->friend_.get(), nullptr);
    ASSERT_NE(empty->friend_->show.get(), nullptr);
}

TEST_F(ModuleMessages, ThemeScriptResponseFollowsTheWorkedExample) {
    Proto50108036 m;
    EXPECT_EQ(m.free_times, 0);
    ASSERT_NE(m.buff_info.get(), nullptr);
    EXPECT_EQ(firstNonDefault(m), "");
    // the float of the nested triples is always written, so a new instance is not empty
    EXPECT_EQ(encodeHex(m), "22 0E 32 05 1D 00 00 00 00 52 05 1D 00 00 00 00");

    std::shared_ptr<ProtoThemeScriptBuff> buff = m.buff_info.shared();  // held, as a script would
    m.stage_info.add().id = 8;
    auto oldStage = m.stage_info.shared(0);
    // 30 is field 6 with wire type 0. The body lacks stage_info and buff_info, so the list is
    // emptied and the nested member reset.
    decodeInto(m, bytes("30 05 30 07"));  // hurt_list 5 and 7
    EXPECT_EQ(m.hurt_list, (std::vector<int64_t>{5, 7}));
    EXPECT_TRUE(m.stage_info.empty());
    EXPECT_EQ(oldStage->id, 0);
    EXPECT_EQ(m.buff_info.get(), buff.get());  // absent: the same instance, reset

    // The fields come out of number order, 6, 5, 5, 4, 1, which must not matter. Six bytes of 80
    // followed by 01 put the bit at position 42, because each byte carries seven bits.
    decodeInto(m, bytes("30 80 80 80 80 80 80 01 2A 02 08 01 2A 02 08 02 22 02 08 04 08 03"));
    EXPECT_EQ(m.hurt_list, (std::vector<int64_t>{1LL << 42}));
    ASSERT_EQ(m.stage_info.size(), 2u);
    EXPECT_EQ(m.stage_info[0].id, 1);
    EXPECT_EQ(m.stage_info[1].id, 2);
    EXPECT_NE(m.buff_info.get(), buff.get());  // carried: a new instance
    EXPECT_EQ(m.buff_info->buff_lvl, 4);
    EXPECT_EQ(buff->buff_lvl, 0);
    EXPECT_EQ(m.free_times, 3);

    decodeInto(m, {});
    EXPECT_EQ(firstNonDefault(m), "");
    // Decoding must leave the slots' type codes as they were, both for the nested member and for
    // the 64-bit list.
    EXPECT_EQ(m.slot(3).field_type(), 8u);
    EXPECT_EQ(m.slot(5).field_type(), 102u);
    // a body field numbered 0 or above the field count changes nothing
    decodeInto(m, bytes("38 05 02 01 00"));
    EXPECT_EQ(firstNonDefault(m), "");
}

TEST_F(ModuleMessages, TaskGroupsFollowThePatternThreeLevelsDeep) {
    Proto50178002 src;
    for (int g = 1; g <= 2; ++g) {
        auto& group = src.task_list.add();
        group.main_type = g;
        // Two separate add calls make two tasks per group, one with only an id and one with only
        // progress. Group 2 thus gets ids 20 and 0.
        group.task_list.add().id = 10 * g;
        group.task_list.add().progress = g;
        group.draw_point_list = {0, g, 0};
    }
    const ProtoBytes body = ProtobufNet::Serialize(src);

    Proto50178002 m;
    auto& stale = m.task_list.add();
    stale.task_list.add().id = 99;
    // Both the old group and a task inside it are held, so the reset can be followed down two
    // levels after the list is refilled.
    auto staleGroup = m.task_list.shared(0);
    auto staleTask = stale.task_list.shared(0);
    decodeInto(m, body);
    EXPECT_EQ(staleGroup->task_list.size(), 0u);  // the old group was disposed, and its tasks with it
    EXPECT_EQ(staleTask->id, 0);
    ASSERT_EQ(m.task_list.size(), 2u);
    for (int g = 1; g <= 2; ++g) {
        const auto& group = m.task_list[static_cast<size_t>(g - 1)];
        EXPECT_EQ(group.main_type, g);
        ASSERT_EQ(group.task_list.size(), 2u);
        EXPECT_EQ(group.task_list[0].id, 10 * g);
        EXPECT_EQ(group.task_list[1].progress, g);
        EXPECT_EQ(group.draw_point_list, (std::vector<int32_t>{0, g, 0}));
    }

    Proto80178001 push;
    EXPECT_EQ(encodeHex(push), "");  // an all-zero task group is left out
    push.task->draw_point_list = {0};
    // A list with one zero is not empty, so the group now encodes to 20 00 and is written. The
    // same group without the list entry left nothing above.
    EXPECT_EQ(encodeHex(push), "0A 02 20 00");
    decodeInto(push, {});
    ASSERT_NE(push.task.get(), nullptr);
    EXPECT_TRUE(push.task->draw_point_list.empty());

    ProtoMonthCard card;  // a float is written under key 0x25 even at 0
    EXPECT_EQ(encodeHex(card), "25 00 00 00 00");
}

TEST_F(ModuleMessages, ListsKeepZerosAndTheWireOrder) {
    struct Case { const char* cls; const char* body; const char* field; const char* value; };
    // In 08 00 08 05 10 03 08 00 an entry of send_list stands between entries of draw_list. Each
    // list still collects its own values in wire order, [0, 5, 0] and [3], so entries need not be
    // adjacent.
    const Case cases[] = {
        {"Proto50107013", "08 00 08 05 10 03 08 00", "draw_list", "[0, 5, 0]"},
        {"Proto50107013", "08 00 08 05 10 03 08 00", "send_list", "[3]"},
        {"Proto50114006", "08 00 08 00 08 00", "hero_list", "[0, 0, 0]"},
        {"Proto50201001", "48 04 48 00 48 07", "camp_list", "[4, 0, 7]"},
        {"Proto50201001", "48 04 48 00 48 07", "camp_difficulty", "[]"},
        {"Proto50116002", "18 02 18 00 18 01", "drawed_star_list", "[2, 0, 1]"},
        {"Proto80162001", "08 80 80 80 80 10 08 00", "idlist", "[4294967296, 0]"},
        {"Proto10145001", "22 01 61 22 00 22 01 62", "nail", "[\"a\", \"\", \"b\"]"},
        {"ProtoCustomGift", "32 02 08 01 3A 02 08 02 32 02 08 03", "cur_rewards", "[ProtoThree{08 01}, ProtoThree{08 03}]"},
        {"ProtoCustomGift", "32 02 08 01 3A 02 08 02 32 02 08 03", "custom_rewards", "[ProtoThree{08 02}]"},
        {"ProtoGemStone", "2A 02 0A 00 42 02 0A 00 3A 02 0A 00", "total_prop", "[ProtoProp{11 00 00 00 00 00 00 00 00}]"},
    };
    for (const auto& c : cases) {
        auto m = decodeAs(c.cls, c.body);
        ASSERT_TRUE(m) << c.cls;
        // The ProtoGemStone row nests a zero-length entry: 0A 00 gives one default ProtoProp
        // inside its parent, and encoding that again writes its double.
        EXPECT_EQ(render(*m, c.field), c.value) << c.cls << "." << c.field;
    }

    Proto10179006 lock;  // our encoder leaves out an element that encodes to nothing
    lock.lock_entry_list.add();
    auto& p = lock.lock_entry_list.add();
    p.key = 1;
    p.value = 2;
    // Two elements were added but one is written, so the default element does not survive a round
    // trip through this encoder.
    EXPECT_EQ(encodeHex(lock), "1A 04 08 01 10 02");
}

TEST_F(ModuleMessages, ZeroLengthListElementReadsAsADefaultInstance) {
    auto m = std::static_pointer_cast<Proto10179006>(decodeAs("Proto10179006", "1A 00 1A 04 08 01 10 02"));
    // The decoder counts the entry 1A 00 although the encoder would not write it, so the pair (1,
    // 2) stays at index 1.
    ASSERT_EQ(m->lock_entry_list.size(), 2u);
    EXPECT_EQ(m->lock_entry_list[0].key, 0);
    EXPECT_EQ(m->lock_entry_list[0].value, 0);
    EXPECT_EQ(m->lock_entry_list[1].key, 1);
    EXPECT_EQ(m->lock_entry_list[1].value, 2);
}

TEST_F(ModuleMessages, LastOfTwoEntriesOfASingleFieldWins) {
    struct Case { const char* cls; const char* body; const char* field; const char* value; };
    // Later entries replace and do not merge: 08 01 followed by 10 02 leaves ProtoPair{10 02}, and
    // byte blocks are not joined. The exception is a nested record of length zero, 0A 00, which
    // leaves the earlier one in place.
    const Case cases[] = {
        {"Proto80201019", "78 01 78 02", "lose_role_list", "2"},
        {"Proto50108036", "08 01 08 02", "free_times", "2"},
        {"Proto80106067", "0A 02 08 01 0A 02 10 02", "left_red_pack_draw_times", "ProtoPair{10 02}"},
        {"Proto80106067", "0A 02 08 01 0A 00", "left_red_pack_draw_times", "ProtoPair{08 01}"},
        {"Proto10100001", "72 01 61 72 01 62", "msg_tocken", "\"b\""},
        {"Proto50105006", "1A 01 01 1A 02 02 03", "content", "<02 03>"},
        {"Proto50210001", "49 00 00 00 00 00 00 F0 3F 49 00 00 00 00 00 00 00 40", "boss_health", "2"},
    };
    for (const auto& c : cases) {
        auto m = decodeAs(c.cls, c.body);
        ASSERT_TRUE(m) << c.cls;
        EXPECT_EQ(render(*m, c.field), c.value) << c.cls << " " << c.body;
    }
}

TEST_F(ModuleMessages, RegistryHoldsEveryClassSortedWithIdsFollowingTheIdScheme) {
    ProtoFactory* f = ProtoFactory::Instance();
    const auto& names = f->classNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Looking at neighbours is enough to find duplicates only because the names are sorted, which
    // the line before checks.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    ASSERT_EQ(names.size(), ProtoRegistry::count());
    size_t numbered = 0, structures = 0;
    std::set<int> modules;
    for (std::string_view name : names) {
        const ProtoClassInfo* info = f->classInfo(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(name, info->name);
        EXPECT_GE(info->field_count, 1u) << name;
        // Cuts off the five letters of Proto. What remains is the number of a numbered class, or
        // the rest of the name for a structure.
        const std::string digits(name.substr(5));
        if (info->kind == 's') {
            ++structures;
            EXPECT_EQ(info->msg_id, 0) << name;
            EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) << name;
            continue;
        }
        ++numbered;
        // Must hold before the digits are taken apart below. Eight digits also fit an int, so stoi
        // cannot overflow.
        ASSERT_EQ(digits.size(), 8u) << name;
        EXPECT_EQ(info->msg_id, std::stoi(digits)) << name;
        EXPECT_EQ(ProtoFactory::messageId(name), info->msg_id) << name;
        // The first digit gives the direction of the message: 1 is q, 5 is r and 8 is p. Any other
        // digit yields a question mark, meant to match no kind.
        const char expectedKind = digits[0] == '1' ? 'q' : digits[0] == '5' ? 'r' : digits[0] == '8' ? 'p' : '?';
        EXPECT_EQ(info->kind, expectedKind) << name;
        // Proto50106048 splits into 5, 0106 and 048: kind r, module 106, number 48.
        const int module = std::stoi(digits.substr(1, 4));
        const int number = std::stoi(digits.substr(5));
        EXPECT_GE(number, 1) << name;
        modules.insert(module);
    }
    // The counts are fixed on purpose and belong together, 1007 + 249 = 1256. Adding or removing a
    // class means changing the total and one of the two parts.
    EXPECT_EQ(names.size(), 1256u);
    EXPECT_EQ(numbered, 1007u);
    EXPECT_EQ(structures, 249u);
    // The set is compared as a whole, so both a missing module and an extra one fail. It comes to
    // 17 + 12 + 35 = 64 modules.
    std::set<int> expected;
    for (int m = 100; m <= 116; ++m) expected.insert(m);
    for (int m : {126, 131, 140, 144, 145, 148, 149, 150, 155, 161, 162, 164}) expected.insert(m);
    for (int m = 177; m <= 212; ++m)
        if (m != 211) expected.insert(m);
    EXPECT_EQ(modules, expected);
    // Names must match exactly. A trailing letter, a missing digit or a small first letter gives
    // null and not the nearest class.
    for (const char* unknown : {"ProtoNoSuchClass", "Proto50106049x", "Proto5010604", "Proto50111999", "proto50106048", ""})
        EXPECT_EQ(f->create_instance(unknown), nullptr) << unknown;
}

TEST_F(ModuleMessages, DebugCommandRequestIsAnOutgoingClassOnly) {
    const ProtoClassInfo* info = ProtoFactory::Instance()->classInfo("Proto10111999");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->kind, 'q');
    // nothing of the server's side carries this number: no response or push class
    EXPECT_EQ(ProtoFactory::Instance()->classInfo("Proto50111999"), nullptr);
    EXPECT_EQ(ProtoFactory::Instance()->classInfo("Proto80111999"), nullptr);

    Proto10111999 cmd;
    EXPECT_EQ(encodeHex(cmd), "");
    cmd.cmd_name = "gm";
    EXPECT_EQ(encodeHex(cmd), "0A 02 67 6D");
    cmd.param4 = 1LL << 40;
    // 28 is field 5 with wire type 0. Five bytes of 80 carry 35 zero bits, and 20 adds bit 5 above
    // them, which makes 2 to the 40. The unset fields between cmd_name and param4 are not written.
    EXPECT_EQ(encodeHex(cmd), "0A 02 67 6D 28 80 80 80 80 80 20");
}

}  // namespace
