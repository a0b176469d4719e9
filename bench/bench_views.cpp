// Per-id configuration views over the fixture table "tb_skill_effect" and the demo's read
// globals, each beside a peer:
// - the per-fixed-step queries of an attack (one hurt walk step and 20 list queries) on a
//   cached skill-effect view, against the same values in a plain struct;
// - the first use of a full row (10 actions, 3 hurt sections, every list), against a
//   hand-written Lua C API walk making the same script calls (one per element, one per
//   length) and keeping the same lists;
// - a cached lookup by id, against an unordered_map find.
// The script calls of each side are counted and printed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <lua.hpp>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "RatioReporter.h"
#include "engine/Clock.h"
#include "engine/Player.h"
#include "engine/Singletons.h"
#include "luabind/LuaState.h"
#include "script/ConfigManager.h"
#include "script/LuaManager.h"
#include "script/views/SkillEffectConfigData.h"

namespace {

// The loop limits in this bench (10 actions, 3 sections, 6 hurt indexes) are written for this row,
// so check them when pointing the bench at another id. CApiRow::call also passes it as the row
// argument of each script call.
constexpr int32_t kRow = 1005;

// Binary mode hands the script to Lua byte for byte. A path that cannot be opened yields an empty
// string, not an error, so a missing script shows up only later.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Script environment for one benchmark run. Each benchmark builds its Host before the timed loop,
// so script loading is not measured. Declare it first in the function: locals are destroyed in
// reverse order, so views and registry references go away before the singletons do.
struct Host {
    engine::ManualClock clock;
    engine::Player player{clock};
    Host() {
        // Drops singletons left by an earlier benchmark, so that the script calls counted and the
        // rows loaded start from a new LuaManager.
        engine::Singletons::destroyAll();
        auto* h = LuaManager::getInstance();
        // The start chunk requires ConfigReads, so the sources are handed over by name before
        // buildLua is called.
        h->onDecompress(luabind::LuaState::START_CHUNK_NAME, "require('ConfigReads') function addLuaWindow() end");
        h->onDecompress("ConfigReads", readText(RPG_SOURCE_DIR "/demo/scripts/ConfigReads.lua"));
        h->onDecompress("tb_skill_effect",
                        readText(RPG_SOURCE_DIR "/tests/fixtures/config_views/configs/tb_skill_effect.lua"));
        h->buildLua();
        h->onLuaUpdate(0);
        // The loaded state is set by hand here; no configuration load is run by this fixture.
        ConfigManager::getInstance()->firstConfigLoaded = 1;
        ConfigManager::getInstance()->hasLoaded = true;
    }
    ~Host() { engine::Singletons::destroyAll(); }
    // Adds up the four per-function counters that the script keeps in the global table
    // configReadCalls. The totals are running ones, so callers take a reading before their loop
    // and subtract it afterwards. Each push is matched by a pop, which leaves the Lua stack as it
    // was.
    static int64_t calls() {
        lua_State* L = LuaManager::getInstance()->lua->L();
        int64_t total = 0;
        lua_getglobal(L, "configReadCalls");
        for (const char* k : {"getConfigInLua", "getConfigInLuaInt", "getConfigInLuaLen", "getConfigInLuaContain"}) {
            lua_getfield(L, -1, k);
            total += lua_tointeger(L, -1);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return total;
    }
};

// Results kept until main prints them, after the benchmarks have finished. The library may call a
// benchmark function several times while it settles on an iteration count; assigning by key means
// the last call's figure is the one that stays.
std::map<std::string, int64_t>& counted() {
    static std::map<std::string, int64_t> c;
    return c;
}

// ---- Every query of a full row, once ------------------------------------------------------

float everyQuery(SkillEffectConfigData& v) {
    float sum = v.countTime() + v.releaseEffTime();
    sum += static_cast<float>(v.releaseEff()->size() + v.releaseEffSound()->size() + v.flyEff()->size());
    sum += static_cast<float>(v.actionsCount() + v.actPosTypeCount() + v.flyTogetherNum() + v.camActionId() +
                              v.turnType() + v.isHideOther() + v.isMaskOther() + v.isFlyTogether());
    for (int32_t i = 0; i < 10; ++i) {
        int32_t next = 0;
        sum += static_cast<float>(v.getActionByIdx(i, next) + v.getActPosTypeByIdx(i) + v.getActPosOffsetVDisByIdx(i) +
                                  v.getActPosOffsetXByIdx(i) + v.getActPosOffsetYByIdx(i) + v.getActPosOffsetZByIdx(i) +
                                  v.isMoveActByIdx(i) + v.getActResetStateByIdx(i) + v.checkChangeActTimeByContact(i));
        sum += v.getActDelayByIdx(i) + v.getMoveDelayByIdx(i) + v.getActPosMoveTimeByIdx(i) +
               v.getActPosMoveLenByIdx(i) + v.getActCountTimeByIdx(i) + v.getActAttackedTimeByIdx(i, 1) +
               v.getActTimeRelationHurtSecIdx(i).countTime;
        sum += static_cast<float>(v.getActSoundByIdx(i)->size() + v.getActAttackedSoundByIdx(i, 0)->size() +
                                  v.getMoveTargetActEffs(i)->size() + v.getActAttackedEffsList(i, 1)->size());
    }
    for (int32_t i = 0; i < 6; ++i) {
        sum +=
            static_cast<float>(v.getHurtEffectByIdx(i)->size() + v.getHurtSoundByIdx(i)->size() + v.isHitBackByIdx(i) +
                               v.getShutterEffectByIdx(i)->size() + v.getCameraShakeAniByIdx(i)->size());
        sum += v.getShutterDelayTimeByIdx(i) + v.getCamShakeTimeByIdx(i) + v.getCamShakeDelayByIdx(i) +
               v.getCamShakeGapLenByIdx(i, 1);
    }
    sum += static_cast<float>(v.getPreHurtEffectByIdx(2)->size() + v.skillSounds().size() + v.actEffectList().size() +
                              v.targetEffectList().size() + v.everyOtherEffectList().size() +
                              v.everyOwnEffectList().size());
    // These are passed by reference and used again by the second walk query, which therefore
    // starts from whatever hurt value the first one left behind.
    int32_t hurt = 0, cur = 0, index = 0;
    sum += v.getHurtTimeByIdx(1, hurt, 0, cur, index) + v.getPreHurtValByIdx(2, hurt, 0, cur, index);
    sum += static_cast<float>(v.isLastOfSectionAttacked(1, 2) + v.checkChangeHurtTimeByContact(1, 2));
    return sum;
}

// Measures building the view and filling it. The reset inside the loop is part of the timed work:
// without it, only the first iteration would be a first use and the rest would be cache hits.
void BM_ViewFirstUseOfAFullRow(benchmark::State& state) {
    Host host;
    float sum = 0;
    int64_t before = Host::calls();
    for (auto _ : state) {
        SkillEffectConfigData::reset();
        auto v = SkillEffectConfigData::getConfigData(kRow);
        sum += everyQuery(*v);
        benchmark::DoNotOptimize(sum);
    }
    // Average per iteration, in integer division. The starting count was read after Host was
    // built, so calls made while loading the scripts are left out.
    counted()["view first use"] = (Host::calls() - before) / static_cast<int64_t>(state.iterations());
}
BENCHMARK(BM_ViewFirstUseOfAFullRow);

// ---- The same reads through the Lua C API ---------------------------------------------------

class CApiRow {
public:
    explicit CApiRow(lua_State* L) : L_(L) {
        // luaL_unref ignores LUA_NOREF, so the destructor has valid input for a slot even before
        // it has been given a real reference.
        for (auto* f : {&value_, &int_, &len_, &has_}) *f = LUA_NOREF;
        ref(value_, "getConfigInLua");
        ref(int_, "getConfigInLuaInt");
        ref(len_, "getConfigInLuaLen");
        ref(has_, "getConfigInLuaContain");
    }
    // Needs a live Lua state, so an instance must be destroyed before the Host whose state it
    // borrows.
    ~CApiRow() {
        for (int r : {value_, int_, len_, has_}) luaL_unref(L_, LUA_REGISTRYINDEX, r);
    }

    template <class... K>
    double num(const K&... k) {
        // call leaves exactly one value on the stack whether it succeeds or fails, so the single
        // pop is right on both paths. The same holds for the other readers below. A failed call or
        // a value that is not numeric gives 0.
        double v = 0;
        if (call(int_, k...)) v = lua_tonumber(L_, -1);
        lua_pop(L_, 1);
        return v;
    }
    template <class... K>
    int32_t len(const K&... k) {
        int32_t n = call(len_, k...) ? static_cast<int32_t>(lua_tointeger(L_, -1)) : 0;
        lua_pop(L_, 1);
        return n;
    }
    template <class... K>
    bool has(const K&... k) {
        bool v = call(has_, k...) && lua_toboolean(L_, -1);
        lua_pop(L_, 1);
        return v;
    }
    template <class... K>
    std::string text(const K&... k) {
        std::string s;
        // Only real strings are accepted; lua_tolstring would also turn a number into text. The
        // characters are copied before the pop, because Lua guarantees the pointer only while the
        // value is still on the stack. Using the length keeps embedded zero bytes.
        if (call(value_, k...) && lua_type(L_, -1) == LUA_TSTRING) {
            size_t n = 0;
            const char* p = lua_tolstring(L_, -1, &n);
            s.assign(p, n);
        }
        lua_pop(L_, 1);
        return s;
    }
    template <class... K>
    std::vector<float> floats(const K&... k) {
        // Makes one length call plus one call per element, with Lua's 1-based indexes: a list of 3
        // costs 4 script calls.
        std::vector<float> out;
        int32_t n = len(k...);
        for (int32_t i = 1; i <= n; ++i) out.push_back(static_cast<float>(num(k..., i)));
        return out;
    }
    template <class... K>
    std::vector<std::string> texts(bool dropEmpty, const K&... k) {
        std::vector<std::string> out;
        int32_t n = len(k...);
        for (int32_t i = 1; i <= n; ++i) {
            std::string s = text(k..., i);
            // Dropping empties closes the gap, so later entries move forward: "a", "", "b" becomes
            // a list of two with "b" at index 1. Since text returns an empty string for failures
            // and non-strings, those are dropped as well.
            if (!dropEmpty || !s.empty()) out.push_back(std::move(s));
        }
        return out;
    }
    template <class... K>
    std::vector<std::vector<float>> floatLists(const K&... k) {
        // The outer index is appended to the key path and floats appends the inner one. Three
        // inner lists of 2 numbers cost 1 + 3 * (1 + 2) = 10 script calls.
        std::vector<std::vector<float>> out;
        int32_t n = len(k...);
        for (int32_t i = 1; i <= n; ++i) out.push_back(floats(k..., i));
        return out;
    }
    template <class... K>
    std::vector<std::vector<std::string>> textLists(bool dropEmpty, const K&... k) {
        std::vector<std::vector<std::string>> out;
        int32_t n = len(k...);
        // dropEmpty acts only inside the inner lists. An inner list that ends up empty is still
        // stored, so outer positions keep matching the table.
        for (int32_t i = 1; i <= n; ++i) out.push_back(texts(dropEmpty, k..., i));
        return out;
    }

private:
    void ref(int& r, const char* name) {
        lua_getglobal(L_, name);
        // luaL_ref pops the function and anchors it in the registry, so later calls fetch it by
        // integer and skip the lookup by global name. A missing global becomes LUA_REFNIL; calling
        // it then fails inside lua_pcall and the readers return their defaults.
        r = luaL_ref(L_, LUA_REGISTRYINDEX);
    }
    void push(const char* s) { lua_pushstring(L_, s); }
    void push(int32_t i) { lua_pushinteger(L_, i); }
    template <class... K>
    bool call(int fun, const K&... k) {
        lua_rawgeti(L_, LUA_REGISTRYINDEX, fun);
        lua_pushstring(L_, "tb_skill_effect");
        lua_pushinteger(L_, kRow);
        (push(k), ...);
        if (lua_pcall(L_, static_cast<int>(sizeof...(K)) + 2, 1, 0) == LUA_OK) return true;
        // Swaps the error message for nil, which keeps the one-value rule and stops the message
        // from being read as a configuration text.
        lua_pop(L_, 1);
        lua_pushnil(L_);
        return false;
    }

    lua_State* L_;
    int value_, int_, len_, has_;
};

// Destination for the C API walk. It is built anew in each call of walkByCApi, so its allocations
// are part of the timed work.
struct PlainRow {
    float scalars[10] = {};
    std::string texts[3];
    std::vector<std::vector<float>> flat;
    std::vector<std::vector<std::string>> flatTexts;
    std::vector<std::vector<std::vector<float>>> nested;
    std::vector<std::vector<std::vector<std::string>>> nestedTexts;
    std::vector<std::vector<std::vector<std::string>>> hitEffects;
    std::vector<std::pair<int32_t, float>> relation;
};

float walkByCApi(CApiRow& r) {
    PlainRow row;
    // The answer is not used; the call is made so that the existence check is included in the time
    // and in the script call count.
    r.has();
    int k = 0;
    // The eight names fill scalars[0] to [7] and the two lengths below fill [8] and [9], exactly
    // the array's size, so another name needs a larger array. countTime must stay first, because
    // the relation list below falls back on scalars[0].
    for (const char* c : {"countTime", "releaseEffTime", "isHideOther", "isMaskOther", "isFlyTogether",
                          "flyTogetherNum", "camActionId", "turn_type"})
        row.scalars[k++] = static_cast<float>(r.num(c));
    row.scalars[k++] = static_cast<float>(r.len("actions"));
    row.scalars[k++] = static_cast<float>(r.len("actPosType"));
    k = 0;
    for (const char* c : {"releaseEff", "releaseEffSound", "flyEff"}) row.texts[k++] = r.text(c);
    for (const char* c :
         {"actions", "actPosType", "actPosOffsetVDis", "actPosOffsetX", "actPosOffsetY", "actPosOffsetZ",
          "actMoveState", "actReset", "changeActTimeByContact", "actDelay", "actPosMoveDelayTime", "actPosMoveTime",
          "actPosMoveLen", "actTime", "hitBack", "shutterDelayTime", "camShakeTime", "camShakeDelay"})
        row.flat.push_back(r.floats(c));
    for (const char* c : {"sound", "actSound", "hurtEffect", "hurtSound", "cameraShakeAni", "preHurtEff", "actEffect",
                          "targetEffect", "everyOtherEffect", "everyOwnEffect"})
        row.flatTexts.push_back(r.texts(false, c));
    for (const char* c : {"hurtTime", "preShowHurtEffTime", "changeHurtTimeByContact", "attackedTime", "shakeGapLen"})
        row.nested.push_back(r.floatLists(c));
    row.nestedTexts.push_back(r.textLists(false, "actAttackedSound"));
    // Unlike the sounds above, these lists are stored without their empty entries.
    row.nestedTexts.push_back(r.textLists(true, "moveTargetActEffs"));
    row.nestedTexts.push_back(r.textLists(true, "shutterEffect"));
    int32_t n = r.len("actAttackedEffs");
    // One level deeper than the lists above: textLists handles the two inner levels for each outer
    // index.
    for (int32_t i = 1; i <= n; ++i) row.hitEffects.push_back(r.textLists(true, "actAttackedEffs", i));
    n = r.len("actTimeRelationHurtSec");
    for (int32_t i = 1; i <= n; ++i) {
        // An entry is either a pair or a single value. A pair such as (2, 45) is stored as 2 and
        // 45 / 30 = 1.5. An entry whose length reads as 0 is taken as a plain number and paired
        // with the row's countTime.
        if (r.len("actTimeRelationHurtSec", i) != 0)
            row.relation.emplace_back(static_cast<int32_t>(r.num("actTimeRelationHurtSec", i, 1)),
                                      static_cast<float>(r.num("actTimeRelationHurtSec", i, 2)) / 30.0f);
        else
            row.relation.emplace_back(static_cast<int32_t>(r.num("actTimeRelationHurtSec", i)), row.scalars[0]);
    }
    // Makes the result depend on the lists as well as on a scalar: 18 flat and 5 nested lists add
    // 23, plus the number of relation entries.
    return row.scalars[0] + static_cast<float>(row.flat.size() + row.nested.size() + row.relation.size());
}

void BM_CApiWalkOfAFullRow(benchmark::State& state) {
    Host host;
    // The function references are taken once, outside the loop, so the timed part holds the reads
    // and not the setup.
    CApiRow r(LuaManager::getInstance()->lua->L());
    float sum = 0;
    int64_t before = Host::calls();
    for (auto _ : state) {
        sum += walkByCApi(r);
        benchmark::DoNotOptimize(sum);
    }
    counted()["C API walk"] = (Host::calls() - before) / static_cast<int64_t>(state.iterations());
}
BENCHMARK(BM_CApiWalkOfAFullRow);

// ---- Per-fixed-step queries of an attack ----------------------------------------------------

// One fixed step of the attack player: a step of the hurt walk and 20 queries.
template <class Q>
float attackStep(Q& q, int32_t step) {
    int32_t section = step % 3, hurt = step % 2, cur = 0, index = 0, next = 0;
    const int32_t a = step % 10, h = step % 6;
    float sum = q.getHurtTimeByIdx(section, hurt, 0, cur, index);
    sum += static_cast<float>(q.getActionByIdx(a, next) + q.getActPosTypeByIdx(a) + q.getActPosOffsetVDisByIdx(a) +
                              q.getActPosOffsetXByIdx(a) + q.isMoveActByIdx(a) + q.getActResetStateByIdx(a) +
                              q.checkChangeActTimeByContact(a) + q.isHitBackByIdx(h) +
                              q.isLastOfSectionAttacked(section, hurt) + q.checkChangeHurtTimeByContact(section, hurt));
    sum += q.getActDelayByIdx(a) + q.getMoveDelayByIdx(a) + q.getActPosMoveTimeByIdx(a) + q.getActCountTimeByIdx(a) +
           q.getActAttackedTimeByIdx(a, 1) + q.getShutterDelayTimeByIdx(h) + q.getCamShakeTimeByIdx(h) +
           q.getCamShakeGapLenByIdx(h, 0) + q.getActTimeRelationHurtSecIdx(a).countTime;
    // Only the pointer is tested; the text itself is not read.
    sum += static_cast<float>(q.getHurtEffectByIdx(h) != nullptr);
    return sum;
}

/// The same values as the view hands out, in plain vectors.
struct PlainAttack {
    std::vector<std::vector<SkillEffectConfigData::SkillHurtTimeInfo>> hurt;
    std::vector<int32_t> actions, posType, vdis, offX, moveState, reset, contact, hitBack;
    std::vector<float> delay, moveDelay, moveTime, actTime, shutterDelay, shakeTime;
    std::vector<std::vector<float>> attacked, gap;
    std::vector<std::vector<int32_t>> hurtContact;
    std::vector<SkillActTimeRelationHurtSec> relation;
    std::vector<std::string> hurtEffect;
    int32_t actionsCount = 0, faceDistance = 120;

    template <class T>
    static T at(const std::vector<T>& l, int32_t i, T d) {
        // The sign is tested before the cast, since a negative index would turn into a huge
        // size_t. Returns a copy, or d when the index is outside the list.
        return i >= 0 && static_cast<size_t>(i) < l.size() ? l[static_cast<size_t>(i)] : d;
    }
    template <class T>
    static T at(const std::vector<std::vector<T>>& l, int32_t i, int32_t j, T d) {
        // A missing outer entry and a missing inner one give the same default.
        return i >= 0 && static_cast<size_t>(i) < l.size() ? at(l[static_cast<size_t>(i)], j, d) : d;
    }
    // Finds the hurt at (s, h), moving on to the first hurt of the next section when h is past the
    // end of s. With 2 hurts in section 0, asking for (0, 2) sets h to 0 and cur to 1. When there
    // is nothing to return, time is 0, index takes the value of show, and cur holds the section
    // reached.
    float getHurtTimeByIdx(int32_t s, int32_t& h, int32_t show, int32_t& cur, int32_t& index) {
        const auto n = static_cast<int32_t>(hurt.size());
        if (s < 0 || h < 0 || s >= n) return index = show, cur = s, 0.0f;
        if (h >= static_cast<int32_t>(hurt[static_cast<size_t>(s)].size())) {
            // h is a reference, so the caller sees the wrap. Only one section is tried: if the
            // next is empty, the walk ends there and later ones are not searched.
            h = 0;
            ++s;
            if (s >= n || hurt[static_cast<size_t>(s)].empty()) return index = show, cur = s, 0.0f;
        }
        const auto& p = hurt[static_cast<size_t>(s)][static_cast<size_t>(h)];
        cur = s;
        index = p.index;
        return p.time;
    }
    int32_t getActionByIdx(int32_t i, int32_t& next) {
        bool in = i >= 0 && static_cast<size_t>(i) < actions.size();
        // The last action has no successor, so next becomes 0 while the action itself is still
        // returned. An index outside the list sets both to 0.
        next = in ? at(actions, i + 1, 0) : 0;
        return in ? actions[static_cast<size_t>(i)] : 0;
    }
    int32_t getActPosTypeByIdx(int32_t i) { return at(posType, i, 0); }
    int32_t getActPosOffsetVDisByIdx(int32_t i) { return at(vdis, i, faceDistance); }
    int32_t getActPosOffsetXByIdx(int32_t i) { return at(offX, i, 0); }
    bool isMoveActByIdx(int32_t i) { return at(moveState, i, 0) == 1; }
    // The default here is 1, so an index without an entry counts as true, unlike the other flags
    // read through at.
    bool getActResetStateByIdx(int32_t i) { return at(reset, i, 1) > 0; }
    bool checkChangeActTimeByContact(int32_t i) { return at(contact, i, 0) != 0; }
    bool isHitBackByIdx(int32_t i) { return at(hitBack, i, 0) == 1; }
    bool isLastOfSectionAttacked(int32_t s, int32_t h) {
        // An unknown section counts as finished. For a section of 2, h = 1 is the last and h = 0
        // is not. The size is cast to a signed type before 1 is taken off, so an empty section
        // compares with -1 and also returns true.
        if (s < 0 || h < 0 || static_cast<size_t>(s) >= hurt.size()) return true;
        return h >= static_cast<int32_t>(hurt[static_cast<size_t>(s)].size()) - 1;
    }
    bool checkChangeHurtTimeByContact(int32_t s, int32_t h) { return at(hurtContact, s, h, 0) != 0; }
    float getActDelayByIdx(int32_t i) { return at(delay, i, 0.0f); }
    float getMoveDelayByIdx(int32_t i) { return at(moveDelay, i, 0.0f); }
    float getActPosMoveTimeByIdx(int32_t i) {
        // Indexes at or past the action count reuse the last move time. This is tested before the
        // lookup, and it is why actionsCount is copied along with the lists.
        if (i >= actionsCount && !moveTime.empty()) return moveTime.back();
        return at(moveTime, i, 0.0f);
    }
    float getActCountTimeByIdx(int32_t i) { return at(actTime, i, 0.0f); }
    float getActAttackedTimeByIdx(int32_t i, int32_t j) { return at(attacked, i, j, 0.0f); }
    float getShutterDelayTimeByIdx(int32_t i) { return at(shutterDelay, i, 0.0f); }
    float getCamShakeTimeByIdx(int32_t i) { return at(shakeTime, i, 0.0f); }
    float getCamShakeGapLenByIdx(int32_t i, int32_t j) { return at(gap, i, j, 0.0f); }
    SkillActTimeRelationHurtSec getActTimeRelationHurtSecIdx(int32_t i) {
        return at(relation, i, SkillEffectConfigData::_defaultSec);
    }
    const std::string* getHurtEffectByIdx(int32_t i) {
        // The pointer refers to the string inside the vector, so it holds only while hurtEffect is
        // left unchanged.
        return i >= 0 && static_cast<size_t>(i) < hurtEffect.size() ? &hurtEffect[static_cast<size_t>(i)] : nullptr;
    }
};

void BM_ViewAttackStep(benchmark::State& state) {
    Host host;
    auto v = SkillEffectConfigData::getConfigData(kRow);
    // Warms the view before the counter is read, so the loop measures queries on a filled row.
    everyQuery(*v);
    int64_t before = Host::calls();
    float sum = 0;
    int32_t step = 0;
    for (auto _ : state) {
        sum += attackStep(*v, step++);
        benchmark::DoNotOptimize(sum);
    }
    // A total over the whole loop, not an average: any script call made by a step shows up here,
    // even if it happens once.
    counted()["attack steps after first use"] = Host::calls() - before;
}
BENCHMARK(BM_ViewAttackStep);

// Copies the view's answers into PlainAttack before timing starts, so both sides return the same
// kind of data and the timed loop reads only plain vectors.
void BM_PlainStructAttackStep(benchmark::State& state) {
    Host host;
    auto v = SkillEffectConfigData::getConfigData(kRow);
    PlainAttack p;
    for (int32_t s = 0; s < 3; ++s) {
        auto& section = p.hurt.emplace_back();
        for (int32_t h = 0;; ++h) {
            // Fresh copies for each query, because the view may change them and the loop needs its
            // own h to compare against.
            int32_t hurt = h, cur = 0, index = 0;
            float t = v->getHurtTimeByIdx(s, hurt, 0, cur, index);
            // The walk moves on by itself at the end of a section, so a different section or hurt
            // in the answer means that s has no hurt number h. This finds the section length
            // without asking for it; an empty section stops at h = 0.
            if (cur != s || hurt != h) break;
            section.push_back({t, index});
        }
    }
    p.actionsCount = v->actionsCount();
    for (int32_t i = 0; i < 10; ++i) {
        int32_t next = 0;
        p.actions.push_back(v->getActionByIdx(i, next));
        p.posType.push_back(v->getActPosTypeByIdx(i));
        p.vdis.push_back(v->getActPosOffsetVDisByIdx(i));
        p.offX.push_back(v->getActPosOffsetXByIdx(i));
        // The booleans are stored as 1 and 0, which the getters' tests (== 1, > 0, != 0) turn back
        // into the same answers.
        p.moveState.push_back(v->isMoveActByIdx(i) ? 1 : 0);
        p.reset.push_back(v->getActResetStateByIdx(i) ? 1 : 0);
        p.contact.push_back(v->checkChangeActTimeByContact(i) ? 1 : 0);
        p.delay.push_back(v->getActDelayByIdx(i));
        p.moveDelay.push_back(v->getMoveDelayByIdx(i));
        p.moveTime.push_back(v->getActPosMoveTimeByIdx(i));
        p.actTime.push_back(v->getActCountTimeByIdx(i));
        // Two entries are enough, because attackStep asks only for inner index 1 here and inner
        // index 0 of the gap list below.
        p.attacked.push_back({v->getActAttackedTimeByIdx(i, 0), v->getActAttackedTimeByIdx(i, 1)});
        p.relation.push_back(v->getActTimeRelationHurtSecIdx(i));
    }
    for (int32_t i = 0; i < 6; ++i) {
        p.hitBack.push_back(v->isHitBackByIdx(i) ? 1 : 0);
        p.shutterDelay.push_back(v->getShutterDelayTimeByIdx(i));
        p.shakeTime.push_back(v->getCamShakeTimeByIdx(i));
        p.gap.push_back({v->getCamShakeGapLenByIdx(i, 0), v->getCamShakeGapLenByIdx(i, 1)});
        // Copies the text, so the view must return a non-null pointer for each of the six indexes.
        p.hurtEffect.push_back(*v->getHurtEffectByIdx(i));
    }
    for (int32_t s = 0; s < 3; ++s) {
        auto& section = p.hurtContact.emplace_back();
        // Uses the section lengths found above, so p.hurt has to be filled first.
        for (size_t h = 0; h < p.hurt[static_cast<size_t>(s)].size(); ++h)
            section.push_back(v->checkChangeHurtTimeByContact(s, static_cast<int32_t>(h)) ? 1 : 0);
    }
    float sum = 0;
    int32_t step = 0;
    for (auto _ : state) {
        sum += attackStep(p, step++);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainStructAttackStep);

// ---- Cached lookup --------------------------------------------------------------------------

void BM_ViewCachedLookup(benchmark::State& state) {
    Host host;
    const int32_t ids[] = {1001, 1002, 1003, 1004, 1005, 1006};
    // Creates the six views up front, so the loop asks only for ids already requested. The 6 in
    // the index below must match the length of ids.
    for (int32_t id : ids) SkillEffectConfigData::getConfigData(id);
    size_t i = 0;
    for (auto _ : state) {
        auto v = SkillEffectConfigData::getConfigData(ids[i++ % 6]);
        benchmark::DoNotOptimize(v.get());
    }
}
BENCHMARK(BM_ViewCachedLookup);

void BM_UnorderedMapFind(benchmark::State& state) {
    Host host;
    const int32_t ids[] = {1001, 1002, 1003, 1004, 1005, 1006};
    std::unordered_map<int32_t, std::shared_ptr<SkillEffectConfigData>> map;
    // These objects are built directly from the id, not through getConfigData. The loop never
    // queries them; only the lookup and the handling of the pointer are compared.
    for (int32_t id : ids) map.emplace(id, std::make_shared<SkillEffectConfigData>(id));
    size_t i = 0;
    for (auto _ : state) {
        auto it = map.find(ids[i++ % 6]);
        // Copies the shared_ptr, so the reference count update is part of the measured cost, as it
        // is for a caller that keeps the result.
        std::shared_ptr<SkillEffectConfigData> v = it != map.end() ? it->second : nullptr;
        benchmark::DoNotOptimize(v.get());
    }
}
BENCHMARK(BM_UnorderedMapFind);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    // A non-zero result ends the program with that code before any ratio or call count is printed.
    if (const int rc = reporter.run(argc, argv)) return rc;
    // The last two arguments are the names of the registered benchmark functions, so renaming a
    // function means changing its string here too.
    reporter.printRatio("attack step queries: cached view vs plain struct (target <= 2)", "BM_ViewAttackStep",
                        "BM_PlainStructAttackStep");
    reporter.printRatio("first use of a full row: view vs C API walk (target <= 2)", "BM_ViewFirstUseOfAFullRow",
                        "BM_CApiWalkOfAFullRow");
    reporter.printRatio("cached lookup: view cache vs unordered_map find (target <= 1.5)", "BM_ViewCachedLookup",
                        "BM_UnorderedMapFind");
    // Printed in key order. A benchmark that was not run, for example because of a filter, has no
    // entry and so no line.
    for (const auto& [what, n] : counted())
        std::printf("script calls, %s: %lld\n", what.c_str(), static_cast<long long>(n));
    benchmark::Shutdown();
    return 0;
}
