// Message codec against libprotobuf's generated classes on the same bytes: decoding into a
// reused message and encoding into a reused buffer, for a fight-record-like body, a hero
// lineup, 100 opponent rows and small messages. Prints one table: ours / libprotobuf time for
// decode and encode, allocations per message and our bytes per second.
#include "CodecBenchSupport.h"
#include "proto_check.pb.h"
#include "protocol/messages/shared/hero_structures.h"
#include "protocol/messages/shared/role_fight_structures.h"
#include "protocol/messages/shared/shared_items.h"
#include "protocol/messages/shared/value_structures.h"

using namespace codecbench;

namespace {

// Fills one hero with fixed values that vary only with i, so every run encodes the same bytes. A
// hero carries 4 pieces of equipment with 3 properties each, 3 skills and 6 properties of its own,
// which makes nested and repeated fields the bulk of the message.
void fillHero(ProtoShowHero& h, int i) {
    h.unique_id = 1000000000LL + i;
    h.hero_id = 300 + i;
    h.level = 120;
    h.star = 7;
    h.force = 1234567 + i;
    h.blood = 99999;
    h.max_blood = 99999;
    h.player_id = 77000000LL + i;
    h.pos = i % 6;
    h.quality = 5;
    for (int e = 0; e < 4; ++e) {
        // add() appends an element and returns it for filling in place; the reference matters,
        // since a copy would leave the list's element empty. The same holds for the other add()
        // calls in these functions.
        auto& it = h.equip_info.add();
        it.id = 5000 + e;
        it.unique_id = 9000000LL + e;
        it.amount = 1;
        it.equip_info->level = 40;
        it.equip_info->score = 1000 + e;
        for (int p = 0; p < 3; ++p) {
            auto& pr = it.equip_info->prop.add();
            pr.name = "atk";
            // Gives 0, 12.5 and 25 for the three properties.
            pr.value = 12.5 * p;
        }
    }
    for (int s = 0; s < 3; ++s) {
        auto& sk = h.skill.add();
        sk.key = 100 + s;
        sk.value = 2;
        sk.sub = s;
    }
    for (int p = 0; p < 6; ++p) {
        auto& pr = h.prop_list.add();
        pr.name = "hp_max";
        pr.value = 1000.0 + p;
    }
    h.equip_suit_list = {1, 2, 3};
    h.totem_info->suit_list = {5, 5, 7};
}

// One player with a single lineup of six heroes, so 24 pieces of equipment hang under each player.
// The side sets only the id and the name; the heroes are the same for both.
void fillPlayer(ProtoFightPlayer& p, int side) {
    p.id = 100000 + side;
    p.name = side ? "defender" : "attacker";
    p.level = 88;
    auto& lu = p.lineup.add();
    lu.lineup_type = 1;
    lu.force = 987654321;
    for (int i = 0; i < 6; ++i) fillHero(lu.hero_list.add(), i);
    p.artifact_skill_list = {11, 12};
}

// Builds each message once, before any timing, and passes it to addCase with an empty libprotobuf
// object of the same message type. The order of the addCase calls runs from the heavily nested
// bodies down to the smallest.
void buildCases() {
    ProtoHurtCollect fight;  // fight record: rotations with both sides' fighters and players
    fight.win_type = 1;
    for (int r = 0; r < 3; ++r) {
        auto& rot = fight.hurt_collect_list.add();
        rot.rotation = r + 1;
        for (int f = 0; f < 12; ++f) {
            // The first six fighters go to the attackers and the other six to the defenders, with
            // positions 0 to 5 on each side: f = 7 is a defender at position 1.
            auto& fc = (f < 6 ? rot.attacker_hurt_collect : rot.defender_hurt_collect).add();
            fc.id = 500000 + f;
            fc.ori_id = 300 + f;
            fc.sort_id = f;
            fc.level = 120;
            fc.hurt = 123456 * (f + 1);
            fc.cure = 2345;
            fc.health = 50000;
            fc.max_health = 99999;
            fc.pos = f % 6;
        }
        // Two players in each of 3 rotations make 36 heroes and 144 pieces of equipment, far more
        // than the 36 fighter entries beside them.
        fillPlayer(*rot.attacker, 0);
        fillPlayer(*rot.defender, 1);
        rot.aod_win = 1;
    }
    addCase("fight_record", fight, new pbcheck::ProtoHurtCollect);

    ProtoHeroShowLineup lineup;
    lineup.lineup_type = 2;
    lineup.force = 55555555;
    for (int i = 0; i < 6; ++i) fillHero(lineup.hero_list.add(), i);
    addCase("hero_lineup", lineup, new pbcheck::ProtoHeroShowLineup);

    ProtoClassicEventBattleRecord rows;  // 100 opponent rows with player cards
    rows.event_type = 3;
    rows.fight_record_id = 123456789012LL;
    for (int i = 0; i < 100; ++i) {
        auto& role = rows.oppsite_role_info.add();
        // Ids from 8,800,000,000 up don't fit in 32 bits, so the LL suffix keeps the sum in 64-bit
        // arithmetic; the player card below repeats the same id.
        role.id = 8800000000LL + i;
        role.rank = i + 1;
        role.score = 10000 - i;
        role.odds = 1.5f;
        role.show_role->id = role.id;
        role.show_role->name = "player_" + std::to_string(i);
        role.show_role->level = 90;
        role.show_role->vip = 12;
        role.show_role->force = 300000000LL + i;
        role.show_role->server_name = std::string("S").append(std::to_string(i % 7));
        role.show_role->league_name = "guild";
        role.show_role->dress_info.add().key = 1;
        // Three short hero entries per row, 300 in all, so this case stresses many small messages
        // and strings where the lineup stresses depth.
        for (int h = 0; h < 3; ++h) {
            auto& hb = role.line_up_info.add();
            hb.unique_id = 1000 + h;
            hb.hero_id = 300 + h;
            hb.level = 100;
            hb.star = 6;
        }
    }
    addCase("rows_100", rows, new pbcheck::ProtoClassicEventBattleRecord);

    // With so few fields, the fixed cost per message weighs more here and in the pair below than
    // the cost per byte.
    ProtoItem item;  // small: an item with a nested equipment
    item.id = 1001;
    item.amount = 5;
    item.unique_id = 42;
    item.equip_info->level = 3;
    addCase("small_item", item, new pbcheck::ProtoItem);

    ProtoPair pair;
    pair.key = 7;
    pair.value = 300;
    addCase("small_pair", pair, new pbcheck::ProtoPair);
}

}  // namespace

int main(int argc, char** argv) {
    // The cases must exist before registerCaseBenchmarks, which has only them to work from.
    buildCases();
    // When this returns true the program ends here, with no benchmark registered and no table
    // printed.
    if (profileRuns(argc, argv)) return 0;
    registerCaseBenchmarks();
    RatioReporter reporter;
    if (const int rc = reporter.run(argc, argv)) return rc;
    std::vector<Row> rows;
    // Rows can be made only after the run, since caseRow draws on the reporter's measurements; the
    // cases are visited by reference, not copied.
    for (Case& c : cases()) rows.push_back(caseRow(reporter, c));
    printTable(rows, "reused messages and buffers");
    benchmark::Shutdown();
    return 0;
}
