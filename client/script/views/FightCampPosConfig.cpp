/*
 * Turns one table row into battle stage geometry: where each side's actors stand, which way they
 * face and where the middle of a grid line lies. Attack and defence run through the same code,
 * with a Side record supplying the columns, the comparison direction and the caches. Front depths
 * and line means both derive from the positions, which are built on demand. FightPlayManager
 * decides which positions share a line.
 */
#include "script/views/FightCampPosConfig.h"

#include "battle/FightPlayManager.h"

using F = ConfigViewFrame;

std::shared_ptr<FightCampPosConfig> FightCampPosConfig::getCfgDataById(int32_t pid) {
    return Cache::lookup(pid, pid < 0, ViewGate::SecondPhase, configStr);
}

void FightCampPosConfig::reset() { Cache::reset(); }

FightCampPosConfig::FightCampPosConfig(int32_t pid) : ConfigRow(configStr, pid) {}

const engine::Vector3& FightCampPosConfig::attackCenterVec() {
    return F::built(attackCenterVec_, [&] { return readVector3(false, "attackCenter"); });
}
const engine::Vector3& FightCampPosConfig::defendCenterVec() {
    return F::built(defendCenterVec_, [&] { return readVector3(false, "defendCenter"); });
}
const engine::Vector3& FightCampPosConfig::stageCenterVec() {
    return F::built(stageCenterVec_, [&] { return readVector3(false, "stageCenterVec"); });
}

float FightCampPosConfig::attackDir() { return cachedFloat(attackDir_, "attackDir"); }
float FightCampPosConfig::defendDir() { return cachedFloat(defendDir_, "defendDir"); }

const std::vector<engine::Vector3>& FightCampPosConfig::positions(Side& s) {
    return F::built(s.positions, [&] {
        std::vector<engine::Vector3> out;
        for (int32_t i = 1; i <= POS_COUNT; ++i) {
            float x = readFloat(s.xColumn, i), z = readFloat(s.zColumn, i);
            out.push_back({x, 0, z});
            // Finding the front row is a side effect of building the list. The start value is the
            // extreme of float, so the first ordinary z replaces it; defender depths 4, 2, 6 leave
            // 2.
            if (s.attacker ? z > s.front : z < s.front) s.front = z;
        }
        return out;
    });
}

float FightCampPosConfig::frontAttackerPosZ() {
    // The call is made for its side effect: until the positions are built, front still holds its
    // start value.
    positions(attack_);
    return attack_.front;
}

float FightCampPosConfig::frontDefenderPosZ() {
    positions(defend_);
    return defend_.front;
}

engine::Vector3 FightCampPosConfig::posByIdx(Side& s, int32_t idx) {
    const auto& l = positions(s);
    if (l.empty()) return {};
    if (idx == 0) return l.back();
    return F::at(l, idx - 1, engine::Vector3{});
}

engine::Vector3 FightCampPosConfig::getAttackPosByIdx(int32_t idx) { return posByIdx(attack_, idx); }
engine::Vector3 FightCampPosConfig::getDefendPosByIdx(int32_t idx) { return posByIdx(defend_, idx); }
engine::Vector3 FightCampPosConfig::getPosByIdx(int32_t formationType, int32_t idx) {
    return posByIdx(side(formationType), idx);
}

engine::Vector3 FightCampPosConfig::lineMean(Side& s, int32_t hLineIdx, const engine::Vector3& withoutList) {
    // The first answer for a line stays for the life of this view, so withoutList and the
    // manager's list count only on the first request.
    if (auto it = s.lineMid.find(hLineIdx); it != s.lineMid.end()) return it->second;
    engine::Vector3 mean = withoutList;
    const std::vector<int32_t>* list = FightPlayManager::instance()->getPosByHLine(hLineIdx);
    if (list && !list->empty()) {
        engine::Vector3 sum;
        for (int32_t pos : *list) sum = sum + posByIdx(s, pos);
        const auto n = static_cast<float>(list->size());
        mean = {sum.x / n, sum.y / n, sum.z / n};
    }
    s.lineMid[hLineIdx] = mean;
    return mean;
}

engine::Vector3 FightCampPosConfig::getHMidPosByLine(int32_t formationType, int32_t hLineIdx) {
    return lineMean(side(formationType), hLineIdx, {});
}

engine::Vector3 FightCampPosConfig::getHMidPosByIdx(int32_t formationType, int32_t idx) {
    Side& s = side(formationType);
    int32_t line = FightPlayManager::instance()->getHLineByPos(idx);
    if (line != -1) return lineMean(s, line, posByIdx(s, idx));
    // Keyed by position and kept apart from lineMid, because -1 as a shared line key would give
    // all line-less positions one answer.
    auto [it, added] = s.lineLessPos.try_emplace(idx);
    if (added) it->second = posByIdx(s, idx);
    return it->second;
}

float FightCampPosConfig::getDirByType(int32_t formationType) {
    if (formationType == 1) {
        float d = attackDir();
        // Only an exact -1 is replaced; a facing of 0 is kept, and attackDir() itself still
        // returns the raw -1.
        return d == -1.0f ? 90.0f : d;
    }
    float d = defendDir();
    return d == -1.0f ? 270.0f : d;
}
