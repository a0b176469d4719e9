// A recorded fight from a loopback game server: the server pushes a fight record (two sides
// of six fighters, twenty frames with hurts, shields and buffs) to a connected client; a fight
// script handles the push, decodes it, adds the fighters to the fight's scene instance, plays
// each frame as one pooled attack, answers each hit with the hurts of the record, starts the
// next frame when one completes and writes one log line per frame. On screen and off screen.
#include <sys/socket.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "LoopbackServer.h"
#include "actors/ActorFixture.h"
#include "actors/AnConst.h"
#include "actors/AnData.h"
#include "actors/AnimalPlayer.h"
#include "battle/AttackVO.h"
#include "battle/EffectManager.h"
#include "battle/FightPlayManager.h"
#include "battle/SkillEffect.h"
#include "core/FrameTimerManager.h"
#include "core/MsgUtil.h"
#include "core/TimeFrameItem.h"
#include "engine/Renderer.h"
#include "net/Connection.h"
#include "net/NetSettings.h"
#include "protocol/messages/m100_107/fight_frames.h"
#include "protocol/messages/m100_107/role_push_and_battle_messages.h"
#include "protocol/runtime/ProtobufNet.h"

namespace {

// Generates a fight record together with the results it implies, then plays it through the
// network, script, attack and effect code and compares the two. makeRecord fills the message and
// the Expected values in one pass, so both come from the same arithmetic. SetUp supplies the skill
// rows, models and fight script, which must be in place before playRecorded pushes the packet.
// From then on the script drives the fight while the test ticks the client and watches. Both tests
// share this path and differ in whether the fight is the one opened on screen.
constexpr std::array<uint8_t, 3> kPre{'q', '7', 'Z'};
// makeRecord splits the fighters into sides with a literal 6, so the fighter count cannot be
// changed here alone.
constexpr int kFighters = 12, kFrames = 20;
// Fighter k has id 500000 + k. The first side is 500000 to 500005 and the second 500006 to 500011.
constexpr int64_t kFirstId = 500000;

// Skill rows (times in frames at 30 per second): 20001 hits one section twice, 20002 hits
// a first section once and a second twice.
constexpr const char* kRows = R"lua(
package.preload["const"] = function() return {
  fight_lysis_usetime = { floatvalue = 0.4 }, fight_lysis_pretime = { floatvalue = 0.2 },
} end
package.preload["tb_buff"] = function() return { [1001] = {}, [1002] = {}, [1003] = {}, [1004] = {} } end
package.preload["tb_skill"] = function() return {
  [20001] = { skillEffID = 201 }, [20002] = { skillEffID = 202 },
} end
package.preload["tb_skill_effect"] = function() return {
  [201] = { countTime = 6, hurtTime = { { 2, 4 } }, hurtEffect = { "still", "still" }, hurtSound = { "h1" },
            sound = { "s1" } },
  [202] = { countTime = 9, hurtTime = { { 2 }, { 4, 5 } }, hurtEffect = { "still", "still", "still" },
            hurtSound = { "h1", "h2", "h3" }, sound = { "s2" } },
} end
package.preload["tb_effect"] = function() return {
  still = { floder = "effect", path = "fx", time = 45 },
} end
)lua";

// The fight script: handles the push, builds the fighters and plays the frames.
constexpr const char* kFightScript = R"lua(
replay = { scene = 1001, fight = 0, records = {}, done = false }
local R = replay

local function hurtOf(frame, sec, id)
  local ma = frame.multi_attack[sec + 1]
  if not ma then return nil end
  for _, h in ipairs(ma.attack_list) do if h.id == id then return h end end
  return nil
end

function R.onRecord(t, mp)
  local m = MsgUtil.unSerialize(mp.data, "Proto80102001")
  t.rid, t.frames = m.record_id, m.record_list
  for _, f in ipairs(t.frames[1].fighter_list) do
    local d = AnData()
    d.roleId = f.id; d.objId = f.ori_id; d.sceneId = t.scene; d.fightRecordId = t.fight
    d.formationType = f.aod_type; d.formationPos = f.pos; d.campPosId = 1
    d.maxHp = f.max_health; d.hp = f.health; d.hudun = 300
    local x, z = 100 * f.pos, f.aod_type == 1 and 0 or 600
    d._orginPos = { x = x, y = 0, z = z }
    for _, b in ipairs(f.buff_list) do d:addTemporaryBuffId(b.id, b.finish_round) end
    local p = ThingUtil.instance:addAnimal(d, true)
    p:setPosPoint(x, 0, z, false)
    t.records[f.id] = d
  end
  t.play(1)
end

function R.attacked(t, id, sec, idx, isTarget)
  t.hits = t.hits + 1
  local h = hurtOf(t.frames[t.frame], sec, id)
  local list = h and h.hurt_list[idx + 1]
  if not list then return end
  for _, one in ipairs(list.hurt) do
    ThingUtil.instance:updateAniHealthChange(t.scene, t.fight, id, one.type, one.value, h.health)
  end
  for _, fb in ipairs(list.buff_list) do
    local d = t.records[fb.id]
    for _, b in ipairs(fb.buff_list) do d:addTemporaryBuffId(b.id, b.finish_round) end
  end
end

function R.point(t, sec, idx, last) t.points = t.points + 1 end

function R.complete(t)
  local fr = t.frames[t.frame]
  FightPlayManager.instance:addFightRecordWriteStr(t.rid,
    "frame " .. t.frame .. " skill " .. fr.skill_id .. " attacker " .. fr.fighter_id ..
    " hits " .. t.hits .. " points " .. t.points, t.frame == 1)
  AttackVO.returnVo(t.vo)
  if t.frame < #t.frames then t.play(t.frame + 1) else
    t.written = FightPlayManager.instance:writeFightRecord(t.rid)
    t.done = true
  end
end

function R.play(i)
  local fr = R.frames[i]
  local vo = AttackVO.geAttackVo()
  vo.sceneId = R.scene; vo.fightId = R.fight; vo.skillId = fr.skill_id; vo.attackerId = fr.fighter_id
  for sec, ma in ipairs(fr.multi_attack) do
    for _, h in ipairs(ma.attack_list) do vo:addTargetId(sec - 1, h.id, h.is_target) end
  end
  vo:addLuaCallBack(R, R.attacked, R.complete, R.point)
  R.vo, R.frame, R.hits, R.points = vo, i, 0, 0
  vo:start()
end

LuaUtil.addLuaMsg(80102001, R, R.onRecord)
)lua";

/// What the generated record implies for the client.
struct Expected {
    // Both are keyed by fighter id and hold the values after the last frame. A shield that is used
    // up is stored as -1, the value the client's record is compared with.
    std::map<int64_t, int64_t> health, shield;
    // A set, because the same buff may be given to a fighter in several frames and counts once in
    // the comparison.
    std::map<int64_t, std::set<int32_t>> buffs;
    std::set<int64_t> fallen;
    // One entry per frame without line ends, in the wording that the script's complete handler
    // writes.
    std::vector<std::string> lines;
    // The number of sound events of the whole fight when it is on screen.
    size_t sounds = 0;
};

/// Two sides of six fighters; the first fighter of each side has little health and falls.
/// Each frame's attacker is a standing fighter of the side whose turn it is; each section
/// hits one standing main target and one standing bystander of the other side, once per hit
/// point: the main target loses 100, 140 (critical every third frame), the bystander 30, 40, and a
/// shielded main target's shield takes up to 40 of each hit. Main targets also gain a buff.
void makeRecord(Proto80102001& rec, int64_t recordId, Expected& ex) {
    rec.record_id = recordId;
    rec.template_id = 9001;
    rec.is_complete = 1;
    // Running health, lowered as the hits are generated. Later choices of attackers and targets
    // depend on it, so frames must be generated in order.
    std::map<int64_t, int64_t> hp;
    for (int k = 0; k < kFighters; ++k) {
        const int64_t id = kFirstId + k;
        // Fighters 500000 and 500006 start with 200. 500006 falls in frame 1, where 100 and 140
        // bring it to 0. 500000 is hit as a bystander in frames 6, 12 and 18 for 70 each time and
        // goes 130, 60, 0.
        hp[id] = k % 6 == 0 ? 200 : 2000;
        ex.shield[id] = 300;
        ex.buffs[id] = {1001};
    }
    // Looks up the living fighters of a side at the moment of the call, so someone who has fallen
    // is no longer picked. The callers take a remainder by the size of the result, so each side
    // must keep at least one fighter standing.
    auto standing = [&](int side) {
        std::vector<int64_t> ids;
        for (int k = side * 6; k < side * 6 + 6; ++k)
            if (hp[kFirstId + k] > 0) ids.push_back(kFirstId + k);
        return ids;
    };
    for (int f = 0; f < kFrames; ++f) {
        auto& fr = rec.record_list.add();
        fr.rotation = 1;
        // Each side acts once per round: frames 1 and 2 are round 1, frames 3 and 4 round 2.
        fr.round = f / 2 + 1;
        fr.session = f;
        fr.type = 1;
        const int side = f % 2;
        const auto attackers = standing(side);
        // f / 2 counts the turns this side has had, so its standing fighters attack in rotation.
        fr.fighter_id = attackers[static_cast<size_t>(f / 2) % attackers.size()];
        // Frames 2, 5, 8 and so on use the skill with two sections. Critical hits come where f % 3
        // is 0, so the two never fall in the same frame.
        const bool twoSections = f % 3 == 1;
        fr.skill_id = twoSections ? 20002 : 20001;
        fr.energy = 50;
        // The script reads the fighters from the first frame's list. The list is filled before
        // this frame's hits change hp, so it carries the starting health.
        if (f == 0)
            for (int k = 0; k < kFighters; ++k) {
                auto& ft = fr.fighter_list.add();
                ft.id = kFirstId + k;
                // The script uses this as the model id, so it must match the bundles /model/300.ab
                // to /model/311.ab made in SetUp.
                ft.ori_id = 300 + k;
                ft.sort_id = k;
                // The side also decides the place on the field: the script puts type 1 at z = 0
                // and type 2 at z = 600.
                ft.aod_type = k < 6 ? 1 : 2;
                ft.pos = k % 6;
                ft.health = static_cast<int32_t>(hp[ft.id]);
                ft.max_health = 2000;
                auto& b = ft.buff_list.add();
                b.id = 1001;
                b.finish_round = 5;
            }
        // These counts must agree with hurtTime in the skill effect rows: { { 2, 4 } } is one
        // section with two hit points, { { 2 }, { 4, 5 } } is one and then two. If they differ,
        // the script is asked for hurts that the record does not hold, or leaves some unused.
        const std::vector<int> pointsPerSection = twoSections ? std::vector<int>{1, 2} : std::vector<int>{2};
        int hits = 0, points = 0;
        for (size_t sec = 0; sec < pointsPerSection.size(); ++sec) {
            const int n = pointsPerSection[sec];
            // Taken again for each section, so a fighter felled by the first section is not a
            // target of the second.
            const auto defenders = standing(1 - side);
            const int64_t mainId = defenders[static_cast<size_t>(f + static_cast<int>(sec)) % defenders.size()];
            // The bystander is the main target's neighbour in the standing list, wrapping round at
            // its end. In frame 6 the main target is 500005 and the bystander 500000.
            const int64_t byId = defenders[static_cast<size_t>(f + static_cast<int>(sec) + 1) % defenders.size()];
            auto& ma = fr.multi_attack.add();
            for (int64_t id : {mainId, byId}) {
                if (id == byId && byId == mainId) continue;
                const bool main = id == mainId;
                auto& h = ma.attack_list.add();
                h.id = id;
                h.is_target = main ? 1 : 0;
                // Entry p of hurt_list is what the script applies when the attack reports hit
                // index p for this section.
                for (int p = 0; p < n; ++p) {
                    auto& hl = h.hurt_list.add();
                    auto& hurt = hl.hurt.add();
                    hurt.type = main && f % 3 == 0 ? 1 : 0;
                    // The second hit point is stronger: 100 then 140 for the main target, 30 then
                    // 40 for the bystander.
                    hurt.value = main ? -100 - 40 * p : -30 - 10 * p;
                    // The record keeps the full loss while health stops at 0, so 500006 goes from
                    // 100 to 0 although the hurt says 140.
                    hp[id] = std::max<int64_t>(0, hp[id] + hurt.value);
                    // The shield loss is an extra entry beside the hurt and does not lessen it:
                    // health drops by the full value and the shield by up to 40.
                    if (main && ex.shield[id] > 0) {
                        auto& s = hl.hurt.add();
                        s.type = 2;
                        // A shield of 300 takes seven hits of 40 and would give its last 20 on an
                        // eighth. The most often hit main target, 500005, takes seven and ends
                        // with 20.
                        s.value = static_cast<int32_t>(std::min<int64_t>(40, ex.shield[id]));
                        ex.shield[id] -= s.value;
                    }
                    if (main) {
                        auto& fb = hl.buff_list.add();
                        fb.id = id;
                        auto& b = fb.buff_list.add();
                        // Cycles through 1002, 1003 and 1004. Frame 1 gives 1002 with its first
                        // hit and 1003 with its second.
                        b.id = 1002 + (f + p) % 3;
                        b.finish_round = f / 2 + 3;
                        ex.buffs[id].insert(b.id);
                    }
                    ++hits;
                }
                // This is the health after the section's last hit. The script passes it along with
                // each hurt of the section, the first one included.
                h.health = static_cast<int32_t>(hp[id]);
                h.shield_value = static_cast<int32_t>(std::max<int64_t>(0, ex.shield[id]));
            }
            // Hits count once per fighter and hit point, points once per hit point. Frame 1 has 4
            // hits and 2 points, frame 2 has 2 + 4 = 6 hits and 3 points.
            points += n;
        }
        // One sound for each sound and hurtSound entry of the skill's row: s1 and h1 make 2, s2
        // with h1 to h3 make 4. The twenty frames hold seven skills of 4 and thirteen of 2, 54
        // sounds in all.
        ex.sounds += twoSections ? 4 : 2;
        ex.lines.push_back("frame " + std::to_string(f + 1) + " skill " + std::to_string(fr.skill_id) + " attacker " +
                           std::to_string(fr.fighter_id) + " hits " + std::to_string(hits) + " points " +
                           std::to_string(points));
    }
    // A spent shield reads as none.
    for (auto& [id, v] : ex.shield)
        if (v < 1) v = -1;
    for (auto& [id, v] : hp) {
        ex.health[id] = v;
        if (v == 0) ex.fallen.insert(id);
    }
}

/// A fallen fighter as it was seen over the frames.
struct FallSeen {
    // Both flags stay set once seen, because the death action and a partial dissolve are passing
    // states that are gone when the fight is checked.
    bool rested = false, dissolving = false;
};

class RecordedFightTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        // The client and the loopback server must use the same bytes, so this is set before a
        // connection is made.
        NetSettings::get().preCrcBytes = kPre;
        lua(kRows);
        putBundle("/effect/fx.ab", "fx", R"({"name":"fx","kind":"Prefab","properties":{}})");
        for (int k = 0; k < kFighters; ++k) {
            // Each model has a child named body with a skinned renderer and a material, which is
            // the path dissolveOf follows to read the fade.
            const std::string n = std::to_string(300 + k);
            putBundle("/model/" + n + ".ab", n, R"({"name":")" + n + R"(","kind":"Prefab","properties":{
              "animator":{},"children":[{"name":"body","renderer":{"kind":"skinned","materials":["stone"]}}]}})");
        }
        // Opens scene 1001 with fight 7. That makes fight 7 the one on screen, while fight 8 in
        // the second test runs without being shown.
        openLoaded(1001, 7);
        MsgUtil::addEventListener("Audio_Fight_Play_Id", funcDelegate([this](const std::any& a) {
                                      if (auto* s = std::any_cast<std::string>(&a)) sounds.push_back(*s);
                                  }));
        // Loading the script registers its handler for message 80102001, so it has to happen
        // before the server pushes.
        lua(kFightScript);
    }
    void TearDown() override {
        // The replay table holds fighter data and an attack object. Dropping it and collecting at
        // once releases them before the base fixture tears down.
        lua("replay = nil; collectgarbage()");
        ActorFixture::TearDown();
    }

    // Reads the fade of a fighter's body material. It gives -1 when the avatar, body, renderer or
    // material is missing, a value that passes neither for a fade under way nor for the 0 expected
    // at the end.
    float dissolveOf(const std::shared_ptr<AnimalPlayer>& p) {
        if (!p->_avatar) return -1;
        auto body = p->_avatar->findChild("body");
        auto r = body ? body->getComponent<engine::SkinnedMeshRenderer>() : nullptr;
        return r && r->material() ? r->material()->getFloat("_dissolve") : -1;
    }

    /// Pushes the record of fight `fight` from a loopback server and plays it to its end.
    void playRecorded(int64_t fight, bool onScreen) {
        SCOPED_TRACE(fight);
        sounds.clear();
        // Each fight gets its own record id, and with it its own log file.
        const int64_t rid = 9000 + fight;
        Expected ex;
        Proto80102001 record;
        makeRecord(record, rid, ex);
        const auto body = ProtobufNet::Serialize(record);
        // Makes sure the generated fight really has fallen fighters, since the checks on death and
        // dissolve would otherwise be skipped without notice.
        ASSERT_FALSE(ex.fallen.empty());
        // The push handler stores its fighters under replay.fight and in replay.records, so both
        // are set before the packet goes out.
        lua("replay.fight = " + std::to_string(fight) + "; replay.records = {}; replay.done = false");

        LoopbackServer server(AF_INET, kPre);
        Connection c{Connection::MAIN_SOCKET};
        ASSERT_TRUE(c.connect(server.host(), server.port(), true));
        ASSERT_TRUE(server.waitAccepted());
        const auto packet = LoopbackServer::packet(80102001, 0, body);
        server.send(packet);
        // Waits until the whole packet has arrived, so that the loop after it does not run dry on
        // half a message.
        ASSERT_TRUE(waitAvailable(c, static_cast<int>(packet.size())));
        // Handling the push adds the fighters and starts the first attack within this loop. The
        // limit of 100 turns keeps unread bytes from hanging the test.
        for (int i = 0; i < 100 && c.available() > 0; ++i) c.onBagTimer();
        ASSERT_EQ(luaValue<int64_t>("replay.rid or 0"), rid) << "the script handled the push";

        std::vector<std::shared_ptr<AnimalPlayer>> all;
        for (int k = 0; k < kFighters; ++k) {
            // The script has just added these fighters. They are collected now and held to the
            // end, so the checks can still read those that are later deactivated.
            auto p = std::dynamic_pointer_cast<AnimalPlayer>(ThingUtil::instance()->getThingById(1001, fight, kFirstId + k));
            ASSERT_TRUE(p) << kFirstId + k;
            all.push_back(p);
        }
        std::map<int64_t, FallSeen> seen;
        size_t mostShowing = 0;
        auto* effects = EffectManager::getInstance();
        auto step = [&] {
            engine::WebRequests::waitForActivity(1);
            tick();
            // Effects are collected first and played by this call, so each step makes it after the
            // tick.
            EffectManager::playCollectedEffect();
            mostShowing = std::max(mostShowing, effects->showingList().size());
            for (auto& p : all) {
                const int64_t id = p->data()->roleId;
                if (!ex.fallen.count(id)) continue;
                auto& s = seen[id];
                // Looked at in each step and joined with "or", since the death action may be over
                // by the next look.
                s.rested = s.rested || p->_curAction == AnConst::DEATH;
                const float d = dissolveOf(p);
                // Strictly between 0 and 1, so neither the untouched value 0 nor the -1 for a
                // missing body counts as dissolving.
                s.dissolving = s.dissolving || (d > 0 && d < 1);
            }
        };
        // The limit turns a fight that gets stuck into a failed assertion below instead of an
        // endless loop.
        for (int i = 0; i < 8000 && !luaValue<bool>("replay.done"); ++i) step();
        ASSERT_TRUE(luaValue<bool>("replay.done"));
        EXPECT_TRUE(luaValue<bool>("replay.written"));
        // The fallen finish their dissolve and every effect's life runs out.
        for (int i = 0; i < 2000; ++i) {
            const bool effectsDone = effects->showingList().empty() && effects->collectDataList().empty();
            const bool fallenDone = std::none_of(all.begin(), all.end(), [&](auto& p) {
                return ex.fallen.count(p->data()->roleId) && p->_bActive;
            });
            // Running out of steps is no failure here. The checks on effects and active fighters
            // that follow report it.
            if (effectsDone && fallenDone) break;
            step();
        }

        // Health, shields and buffs as the record says.
        for (auto& p : all) {
            const int64_t id = p->data()->roleId;
            auto an = p->anData();
            EXPECT_EQ(an->hp(), ex.health[id]) << id;
            EXPECT_EQ(an->hudun, ex.shield[id]) << id;
            std::set<int32_t> buffs;
            for (int i = 0; i < an->buffCount(); ++i) buffs.insert(an->getBuffIdByIdx(i));
            EXPECT_EQ(buffs, ex.buffs[id]) << id;
            if (ex.fallen.count(id)) {
                EXPECT_TRUE(seen[id].rested) << id << " played its death";
                if (onScreen) {
                    EXPECT_TRUE(seen[id].dissolving) << id << " dissolved";
                    // The material is back at 0 once the fighter is deactivated, so the fade does
                    // not stay on it.
                    EXPECT_EQ(dissolveOf(p), 0.0f) << id;
                }
                EXPECT_FALSE(p->_bActive) << id << " deactivated";
                EXPECT_TRUE(ThingUtil::instance()->getThingById(1001, fight, id)) << "a fallen fighter stays registered";
            } else {
                EXPECT_TRUE(p->_bActive) << id;
            }
        }
        // Sounds and shown effects only on screen; every effect retired, pools within caps.
        EXPECT_EQ(sounds.size(), onScreen ? ex.sounds : 0u);
        EXPECT_EQ(mostShowing > 0, onScreen);
        EXPECT_TRUE(effects->showingList().empty());
        EXPECT_TRUE(effects->collectDataList().empty());
        EXPECT_LE(SkillEffect::idleList().size(), 5u);
        EXPECT_LE(effects->idleDataList().size(), 11u);
        EXPECT_LE(AttackVO::idleVoList().size(), 3u);
        // The script gives each attack back to its pool but leaves the last one in replay.vo, so
        // it can still be asked whether it runs.
        EXPECT_FALSE(luaValue<std::shared_ptr<AttackVO>>("replay.vo")->isRunning()) << "no attack timer is left";
        const auto& timers = FrameTimerManager::getInstance()->list;
        // The list may hold empty or ended entries, so these are passed over. What must not remain
        // is a live timer of an attack.
        EXPECT_TRUE(std::none_of(timers.begin(), timers.end(),
                                 [](const auto& t) { return t && !t->isEnd() && t->name == "playSkillFrameScript"; }));

        // One line per frame in order, each with the callbacks its skill rows imply.
        std::ifstream in(FightPlayManager::recordPath(rid), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The file starts with the UTF-8 byte order mark, ends each frame's line with "\r\n" and
        // has one more "\n" at its end.
        std::string expected = "\xEF\xBB\xBF";
        for (auto& l : ex.lines) expected += l + "\r\n";
        EXPECT_EQ(text.str(), expected + "\n");

        c.close();
        // Fallen fighters stay registered after the fight, so the test removes the fighters
        // itself.
        for (auto& p : all) ThingUtil::instance()->removeThing(p);
    }

    std::vector<std::string> sounds;
};

TEST_F(RecordedFightTest, APushedRecordPlaysFrameByFrameOnScreen) { playRecorded(7, true); }

TEST_F(RecordedFightTest, APushedRecordOfAFightOffScreenGivesTheSameResultsWithoutEffectsOrSound) {
    playRecorded(8, false);
}

}  // namespace
