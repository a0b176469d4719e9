/*
 * Reads the bone, position, rotation and scale lists of a fashion row, a column at its first
 * request, and keeps them in the object. The list getters differ just in column and cache field:
 * they go through `bones`, `vectors` or `rotations`, and the last two share `entries`. The
 * references they return point into those caches, so they must not outlive the object.
 */
#include "actors/FashionVO.h"

#include "actors/PlayerHangerItem.h"
#include "script/views/PlayerHangerConfig.h"

std::optional<std::vector<std::string>> FashionVO::exEffectList() {
    // The attachment table is keyed by text, so fashion id 1203 looks up "1203". The result isn't
    // kept here, unlike the lists below.
    return PlayerHangerItem::effectsOf(PlayerHangerConfig::instance()->getHangerItem(std::to_string(fashionId())));
}

const std::vector<std::string>& FashionVO::bones(std::optional<std::vector<std::string>>& f, const char* column) {
    // An empty list also fills the optional, so a column without entries isn't read again.
    if (!f) f = readList<std::string>(column);
    return *f;
}

template <class T, class Conv>
const std::vector<T>& FashionVO::entries(std::optional<std::vector<T>>& f, const char* column, Conv conv) {
    if (!f) {
        std::vector<T> out;
        int32_t n = listLen(column);
        // Config entries count from 1 and the vector from 0: with a length of 3, entries 1, 2 and
        // 3 land at indexes 0, 1 and 2.
        for (int32_t i = 1; i <= n; ++i) out.push_back(conv(readVector3(false, column, i)));
        f = std::move(out);
    }
    return *f;
}

const std::vector<engine::Vector3>& FashionVO::vectors(std::optional<std::vector<engine::Vector3>>& f,
                                                       const char* column) {
    return entries(f, column, [](const engine::Vector3& v) { return v; });
}

const std::vector<engine::Quaternion>& FashionVO::rotations(std::optional<std::vector<engine::Quaternion>>& f,
                                                            const char* column) {
    // The column holds Euler angles; they are turned into quaternions once, when the cache is
    // filled.
    return entries(f, column, [](const engine::Vector3& v) { return engine::Quaternion::euler(v); });
}

const std::vector<std::string>& FashionVO::getNormalHangPoints(int32_t) {
    return bones(_boneNameNormals, "boneNameNormal");
}
const std::vector<std::string>& FashionVO::getFightHangPoints(int32_t) { return bones(_boneNameFights, "boneNameFight"); }
const std::vector<engine::Vector3>& FashionVO::getNormalPos(int32_t) { return vectors(_offsetNorPos, "normalPos"); }
const std::vector<engine::Vector3>& FashionVO::getFightPos(int32_t) { return vectors(_offsetFightPos, "fightPos"); }
const std::vector<engine::Quaternion>& FashionVO::getNormalRot(int32_t) {
    return rotations(_offsetNorRot, "normalRot");
}
const std::vector<engine::Quaternion>& FashionVO::getFightRot(int32_t) { return rotations(_offsetFightRot, "fightRot"); }
const std::vector<engine::Vector3>& FashionVO::getNormalSca(int32_t) { return vectors(_offsetNorSca, "normalSca"); }
const std::vector<engine::Vector3>& FashionVO::getFightSca(int32_t) { return vectors(_offsetFightSca, "fightSca"); }
