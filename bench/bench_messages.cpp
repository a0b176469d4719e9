// Module messages against libprotobuf's generated classes on the same bytes: the fight-record
// pushes (300 frames of 12 hits each), the login chat list (200 messages), the hero bag pushes
// (200 heroes) and a ranking page (50 rows), decoded into reused messages and encoded into a
// reused buffer; a mixed stream of 1,000 received messages decoded by id through the factory
// (a new message each, as the receive path does) against libprotobuf parsing each by a switch
// on the id; the played-record check (whole decode against reading field 1 alone); and making
// nested members by class name through the factory against direct construction. Prints one
// table: time ratios, allocations per message and our bytes per second.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CodecBenchSupport.h"
#include "proto_check.pb.h"
#include "protocol/messages/m100_107/chat_messages.h"
#include "protocol/messages/m100_107/fight_frames.h"
#include "protocol/messages/m100_107/role_push_and_battle_messages.h"
#include "protocol/messages/m108_116/module_114_heroes.h"
#include "protocol/messages/m108_116/ranking_responses.h"
#include "protocol/messages/shared/hero_structure_messages.h"
#include "protocol/messages/shared/hero_structures.h"
#include "protocol/messages/shared/role_fight_league_and_ranking_structure_messages.h"
#include "protocol/messages/shared/role_fight_structures.h"
#include "protocol/messages/shared/shared_items.h"
#include "protocol/messages/shared/value_structures.h"

using namespace codecbench;

namespace {

void fillRole(ProtoShowRole& r, int i) {
    r.id = 880000000000LL + i;
    r.name = "player_" + std::to_string(i);
    r.sex = i % 2;
    r.career = 3;
    r.level = 90 + i % 10;
    r.vip = 12;
    r.force = 300000000LL + i;
    r.area = "cn";
    r.server_flag = "s" + std::to_string(i % 9);
    r.server_name = "Server " + std::to_string(i % 9);
    r.server_prev = "S" + std::to_string(i % 9);
    r.league_id = 7000 + i % 5;
    r.league_name = "guild";
    r.league_position = 2;
    r.dress_info.add().key = 1;
}

void fillFightHurt(ProtoFightHurt& h, int frame, int k) {
    h.id = 500000 + k;
    h.health = 50000 - frame * 10;
    h.shield_value = k % 3 ? 0 : 200;
    h.is_target = 1;
    h.index = k;
    auto& hl = h.hurt_list.add();
    auto& h1 = hl.hurt.add();
    h1.type = 1;
    h1.value = -1234 - k;
    auto& h2 = hl.hurt.add();
    h2.type = 3;
    h2.value = -56;
    auto& fb = hl.buff_list.add();
    fb.id = 500000 + k;
    fb.add_buff = {1001, 1002};
    auto& b = fb.buff_list.add();
    b.id = 1001;
    b.sort_id = 2;
    b.finish_round = frame % 15 + 2;
}

void fillFrame(ProtoFightFrame& f, int frame, bool withFighters) {
    f.rotation = 1;
    f.round = frame / 12 + 1;
    f.session = frame;
    f.type = 1;
    f.fighter_id = 500000 + frame % 12;
    f.skill_id = 20000 + frame % 7;
    f.energy = 50;
    if (withFighters)
        for (int k = 0; k < 12; ++k) {
            auto& ft = f.fighter_list.add();
            ft.id = 500000 + k;
            ft.ori_id = 300 + k;
            ft.sort_id = k;
            ft.level = 120;
            ft.star = 7;
            ft.pos = k % 6;
            ft.health = 50000;
            ft.max_health = 50000;
            ft.buff_list.add().id = 900 + k;
        }
    auto& fb = f.buff_list.add();
    fb.id = f.fighter_id;
    fb.pre_buff = {1001};
    auto& ma = f.multi_attack.add();
    for (int k = 0; k < 12; ++k) fillFightHurt(ma.attack_list.add(), frame, k);
}

void fillPlayer(ProtoFightPlayer& p, int side) {
    p.id = 100000 + side;
    p.name = side ? "defender" : "attacker";
    p.level = 88;
    auto& lu = p.lineup.add();
    lu.lineup_type = 1;
    lu.force = 987654321;
    for (int i = 0; i < 6; ++i) {
        auto& h = lu.hero_list.add();
        h.unique_id = 1000000000LL + i;
        h.hero_id = 300 + i;
        h.level = 120;
        h.star = 7;
        h.force = 1234567 + i;
        h.pos = i;
    }
}

void fillHero(ProtoHero& h, int i) {
    h.unique_id = 1000000000LL + i;
    h.hero_id = 300 + i % 80;
    h.star = 5 + i % 3;
    h.level = 100 + i % 40;
    h.lock_state = i % 2;
    h.force = 1234567 + i;
    h.lineup_state_list.add().key = 1;
    for (int p = 0; p < 4; ++p) {
        auto& pr = h.prop_list.add();
        pr.name = "atk";
        pr.value = 100.0 + p;
    }
    for (int s = 0; s < 3; ++s) {
        auto& sk = h.skill.add();
        sk.key = 100 + s;
        sk.value = 2;
    }
    auto& eq = h.equip_info.add();
    eq.id = 5000 + i % 10;
    eq.unique_id = 9000000LL + i;
    eq.equip_info->level = 40;
    eq.equip_info->prop.add().value = 12.5;
    h.quality = 5;
    h.totem_info->suit_list = {5, 7};
}

void buildCases() {
    Proto80102001 record;
    record.record_id = 123456789012345LL;
    record.template_id = 9001;
    record.is_complete = 1;
    record.fight_tick = 1700000000000LL;
    auto& rp = record.rotation_player.add();
    fillPlayer(*rp.attacker, 0);
    fillPlayer(*rp.defender, 1);
    for (int f = 0; f < 300; ++f) fillFrame(record.record_list.add(), f, f == 0);
    addCase("fight_record_80102001", record, new pbcheck::Proto80102001);

    Proto80102002 more;
    more.record_id = record.record_id;
    more.is_complete = 1;
    for (int f = 0; f < 300; ++f) fillFrame(more.record_list.add(), f, false);
    addCase("fight_frames_80102002", more, new pbcheck::Proto80102002);

    Proto80105013 chat;
    for (int i = 0; i < 200; ++i) {
        auto& m = chat.msg_list.add();
        m.chat_type = 1 + i % 4;
        m.content_type = i % 10 == 0 ? 2 : 1;
        m.wcontent = "hello from the world channel, message number " + std::to_string(i);
        m.voice_sec = i % 10 == 0 ? 3.5 : 0.0;
        if (i % 10 == 0) {
            m.voice_id = 7000 + i;
            m.vcontent.assign(2048, static_cast<uint8_t>(i));
        }
        fillRole(*m.show, i);
        m.send_tick = 1700000000000LL + i;
        m.class_event_chat_role->role_id = m.show->id;
        if (i % 5 == 0) {
            auto& add = m.add_list.add();
            add.addit_type = 1;
            add.item_info->id = 1001;
            add.item_info->amount = 3;
        }
    }
    addCase("chat_list_80105013", chat, new pbcheck::Proto80105013);

    Proto80114001 bag;
    bag.type = 1;
    for (int i = 0; i < 200; ++i) fillHero(bag.hero_info.add(), i);
    addCase("hero_bag_80114001", bag, new pbcheck::Proto80114001);

    Proto80114002 bag2;
    bag2.type = 2;
    for (int i = 0; i < 20; ++i) {
        auto& it = bag2.list.add();
        it.id = 2000 + i;
        it.amount = i + 1;
    }
    for (int i = 0; i < 200; ++i) fillHero(bag2.hero_list.add(), i);
    addCase("hero_bag_80114002", bag2, new pbcheck::Proto80114002);

    Proto50109001 page;
    page.rank_type = 3;
    for (int i = 0; i < 50; ++i) {
        auto& row = page.rank_list.add();
        row.rank = i + 1;
        row.value = 100000 - i;
        row.rank_tick = 1700000000 + i;
        fillRole(*row.player_show, i);
        row.league_show->league_id = 7000 + i % 5;
        row.league_show->league_name = "guild";
    }
    page.self_rank->rank = 77;
    fillRole(*page.self_rank->player_show, 999);
    addCase("rank_page_50_rows", page, new pbcheck::Proto50109001);
}

// A filled instance for the mixed stream: numbers and texts set, nested members filled, two
// elements per message or number list down to depth 2.
void fillForStream(ProtoMessage& m, int depth, int& n) {
    const ProtoClassInfo* info = m.classInfo();
    for (uint32_t i = 0; i < info->field_count; ++i) {
        const ProtoFieldInfo& f = info->fields[i];
        ++n;
        switch (f.type) {
            case 1: *m.fieldAs<int32_t>(i) = n * 37; break;
            case 2: *m.fieldAs<int64_t>(i) = 1700000000000LL + n; break;
            case 3: *m.fieldAs<uint32_t>(i) = static_cast<uint32_t>(n); break;
            case 4: *m.fieldAs<uint64_t>(i) = static_cast<uint64_t>(n) << 20; break;
            case 5: *m.fieldAs<float>(i) = static_cast<float>(n) * 0.5f; break;
            case 6: *m.fieldAs<double>(i) = n * 1.25; break;
            case 7: *m.fieldAs<std::string>(i) = "text_" + std::to_string(n); break;
            case 8: fillForStream(*m.fieldAs<ProtoRefBase>(i)->getBase(), depth + 1, n); break;
            case 10: *m.fieldAs<bool>(i) = true; break;
            case 101: *m.fieldAs<std::vector<int32_t>>(i) = {n, n + 1}; break;
            case 102: *m.fieldAs<std::vector<int64_t>>(i) = {int64_t{n} << 30, 5}; break;
            case 108:
                if (depth < 2)
                    for (int k = 0; k < 2; ++k) {
                        auto e = f.nested->create();
                        fillForStream(*e, depth + 1, n);
                        m.fieldAs<ProtoListBase>(i)->push_back_base(e);
                    }
                break;
            default: break;
        }
    }
}

// One cycle of received messages: many small pushes and answers, some larger ones.
const int32_t kStreamCycle[] = {80113001, 80111001, 80101001, 80113001, 50113001, 80108001, 80111001,
                                50100001, 80113001, 80104001, 80101001, 50114001, 80111001, 80113001,
                                80102003, 50113001, 80108001, 50100001, 50109001, 80114001};
constexpr size_t kStreamMessages = 1000;

struct Received {
    int32_t id;
    size_t offset;
    size_t size;
};
struct MixedStream {
    ProtoBytes bytes;
    std::vector<Received> messages;
};

MixedStream& mixed() {
    static MixedStream s;
    return s;
}

void buildMixedStream() {
    MixedStream& s = mixed();
    int n = 0;
    for (size_t k = 0; k < kStreamMessages; ++k) {
        const int32_t id = kStreamCycle[k % (sizeof kStreamCycle / sizeof kStreamCycle[0])];
        auto m = ProtoFactory::Instance()->create_instance("Proto" + std::to_string(id));
        if (!m) std::abort();
        fillForStream(*m, 0, n);
        const ProtoBytes body = ProtobufNet::Serialize(*m);
        s.messages.push_back({id, s.bytes.size(), body.size()});
        s.bytes.insert(s.bytes.end(), body.begin(), body.end());
    }
}

// The receive path: the class name from the id, a new message from the factory.
void decodeStreamOurs() {
    const MixedStream& s = mixed();
    char name[16];
    for (const Received& r : s.messages) {
        std::snprintf(name, sizeof name, "Proto%08d", static_cast<int>(r.id));
        auto m = ProtoFactory::Instance()->Deserialize(s.bytes.data() + r.offset, r.size, std::string_view(name, 13));
        benchmark::DoNotOptimize(m.get());
    }
}

template <class T>
void parseAs(const uint8_t* p, size_t n) {
    T m;
    m.ParseFromArray(p, static_cast<int>(n));
    benchmark::DoNotOptimize(&m);
}

void decodeStreamTheirs() {
    const MixedStream& s = mixed();
    for (const Received& r : s.messages) {
        const uint8_t* p = s.bytes.data() + r.offset;
        switch (r.id) {
            case 80113001: parseAs<pbcheck::Proto80113001>(p, r.size); break;
            case 80111001: parseAs<pbcheck::Proto80111001>(p, r.size); break;
            case 80101001: parseAs<pbcheck::Proto80101001>(p, r.size); break;
            case 50113001: parseAs<pbcheck::Proto50113001>(p, r.size); break;
            case 80108001: parseAs<pbcheck::Proto80108001>(p, r.size); break;
            case 50100001: parseAs<pbcheck::Proto50100001>(p, r.size); break;
            case 80104001: parseAs<pbcheck::Proto80104001>(p, r.size); break;
            case 50114001: parseAs<pbcheck::Proto50114001>(p, r.size); break;
            case 80102003: parseAs<pbcheck::Proto80102003>(p, r.size); break;
            case 50109001: parseAs<pbcheck::Proto50109001>(p, r.size); break;
            case 80114001: parseAs<pbcheck::Proto80114001>(p, r.size); break;
            default: std::abort();
        }
    }
}

void BM_StreamOurs(benchmark::State& st) {
    for (auto _ : st) decodeStreamOurs();
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * mixed().bytes.size()));
}

void BM_StreamTheirs(benchmark::State& st) {
    for (auto _ : st) decodeStreamTheirs();
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * mixed().bytes.size()));
}

// Field 1 of a body when it is a varint, found by skipping the fields before it; 0 when absent.
int64_t readField1(const uint8_t* p, size_t n) {
    size_t i = 0;
    auto varint = [&]() {
        uint64_t v = 0;
        for (int shift = 0; i < n && shift < 64; shift += 7) {
            const uint8_t b = p[i++];
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        return v;
    };
    while (i < n) {
        const uint64_t key = varint();
        switch (key & 7) {
            case 0: {
                const uint64_t v = varint();
                if ((key >> 3) == 1) return static_cast<int64_t>(v);
                break;
            }
            case 1: i += 8; break;
            case 2: i += static_cast<size_t>(varint()); break;
            case 5: i += 4; break;
            default: return 0;
        }
    }
    return 0;
}

// The played-record check as the fight bookkeeping does it: a whole decode, then record_id.
void BM_PlayedCheckWholeDecode(benchmark::State& st) {
    const Case& c = cases()[0];
    for (auto _ : st) {
        auto m = ProtobufNet::unSerialize(c.body, "Proto80102001");
        benchmark::DoNotOptimize(static_cast<Proto80102001&>(*m).record_id);
    }
}

void BM_PlayedCheckField1Only(benchmark::State& st) {
    const Case& c = cases()[0];
    for (auto _ : st) benchmark::DoNotOptimize(readField1(c.body.data(), c.body.size()));
}

const char* const kNestedNames[] = {"ProtoHero", "ProtoRank", "ProtoItem", "ProtoShowRole"};

template <class T>
std::shared_ptr<ProtoMessage> makeDirect() {
    return std::make_shared<T>();
}
std::shared_ptr<ProtoMessage> (*const kDirect[])() = {makeDirect<ProtoHero>, makeDirect<ProtoRank>, makeDirect<ProtoItem>,
                                                      makeDirect<ProtoShowRole>};

void BM_CreateByName(benchmark::State& st) {
    const char* name = kNestedNames[st.range(0)];
    for (auto _ : st) benchmark::DoNotOptimize(ProtoFactory::Instance()->create_instance(name));
}

void BM_CreateDirect(benchmark::State& st) {
    auto make = kDirect[st.range(0)];
    for (auto _ : st) benchmark::DoNotOptimize(make());
}

}  // namespace

int main(int argc, char** argv) {
    buildCases();
    buildMixedStream();
    if (profileRuns(argc, argv, {{"decode/ours/mixed_stream_1000", decodeStreamOurs},
                                 {"decode/libprotobuf/mixed_stream_1000", decodeStreamTheirs}}))
        return 0;
    registerCaseBenchmarks();
    benchmark::RegisterBenchmark("decode/ours/mixed_stream_1000", BM_StreamOurs);
    benchmark::RegisterBenchmark("decode/libprotobuf/mixed_stream_1000", BM_StreamTheirs);
    benchmark::RegisterBenchmark("played_check/whole_decode", BM_PlayedCheckWholeDecode);
    benchmark::RegisterBenchmark("played_check/field_1_only", BM_PlayedCheckField1Only);
    for (int k = 0; k < 4; ++k) {
        benchmark::RegisterBenchmark("create/by_name", BM_CreateByName)->Arg(k);
        benchmark::RegisterBenchmark("create/direct", BM_CreateDirect)->Arg(k);
    }
    RatioReporter reporter;
    if (const int rc = reporter.run(argc, argv)) return rc;

    std::vector<Row> rows;
    for (Case& c : cases()) rows.push_back(caseRow(reporter, c));
    Row stream;
    stream.name = "mixed_stream_1000 (new)";
    stream.bytes = static_cast<long long>(mixed().bytes.size());
    stream.decodeRatio = reporter.ratio("decode/ours/mixed_stream_1000", "decode/libprotobuf/mixed_stream_1000");
    stream.decodeBytesPerSecond = reporter.medianCounter("decode/ours/mixed_stream_1000", "bytes_per_second").value_or(-1);
    stream.decodeAllocsOurs = static_cast<long long>(allocationsOf(decodeStreamOurs));
    stream.decodeAllocsTheirs = static_cast<long long>(allocationsOf(decodeStreamTheirs));
    rows.push_back(stream);
    for (int k = 0; k < 4; ++k) {
        Row create;
        create.name = std::string("create ") + kNestedNames[k] + " *";
        create.decodeRatio = reporter.ratio("create/by_name/" + std::to_string(k), "create/direct/" + std::to_string(k));
        create.decodeAllocsOurs = static_cast<long long>(
            allocationsOf([&] { benchmark::DoNotOptimize(ProtoFactory::Instance()->create_instance(kNestedNames[k])); }));
        create.decodeAllocsTheirs = static_cast<long long>(allocationsOf([&] { benchmark::DoNotOptimize(kDirect[k]()); }));
        rows.push_back(create);
    }
    printTable(rows, "reused messages and buffers; (new): a new message per decode on both sides;\n"
                     " *: by class name through the factory / direct construction");
    std::printf("played-record check: whole decode / reading field 1 alone: %s\n",
                ratioCell(reporter.ratio("played_check/whole_decode", "played_check/field_1_only"), "%.0f").c_str());
    benchmark::Shutdown();
    return 0;
}
