/*
 * Reads one map cell's columns on first use and keeps the results until clean() drops them. The
 * creating function sets the ids and then reads the position, so the actor coordinates are filled
 * before the record is handed out. The column getters rely on objId being set first.
 */
#include "actors/HexagonMapGridData.h"

#include "actors/AnKind.h"
#include "script/LuaConfigUtil.h"

std::vector<std::shared_ptr<HexagonMapGridData>>& HexagonMapGridData::_idleList() {
    static std::vector<std::shared_ptr<HexagonMapGridData>> list;
    return list;
}

std::shared_ptr<HexagonMapGridData> HexagonMapGridData::createHexagonMapGridData(int64_t id) {
    auto& idle = _idleList();
    std::shared_ptr<HexagonMapGridData> d;
    if (!idle.empty()) {
        d = idle.back();
        idle.pop_back();
    } else {
        d = std::make_shared<HexagonMapGridData>();
    }
    d->roleId = id;
    d->objId = id;
    // Called for its side effect: it fills px, py and pz, which would otherwise stay unset until
    // someone asked for the position.
    d->position();
    return d;
}

void HexagonMapGridData::returnHexagonMapGridData(const std::shared_ptr<HexagonMapGridData>& data) {
    if (!data) return;
    // Cleaned even when it is not kept. With a maximum of 0 the size test below is 0 < 0, so the
    // record is not pooled.
    data->clean();
    if (_idleList().size() < static_cast<size_t>(_idleListMaxLen)) _idleList().push_back(data);
}

HexagonMapGridData::HexagonMapGridData() : _configFileName("tb_hexagonMapCell") {
    _mapId = -1;
    _isShowName = false;
    _kind = AnKind::HEXAGONMAP_GRID;
}

int32_t HexagonMapGridData::mapId() {
    // -1 marks "not read yet", so a configured -1 would be looked up again on each call.
    if (_mapId == -1) _mapId = LuaConfigUtil::getConfigInt(_configFileName, objId, "map_id");
    return _mapId;
}

std::string HexagonMapGridData::srcCid() {
    // A missing name is stored as an empty string, so the lookup is not repeated.
    if (!_resName) _resName = LuaConfigUtil::getConfigStringOpt(_configFileName, objId, "resName").value_or("");
    return *_resName;
}

const std::vector<int64_t>& HexagonMapGridData::neighbors() {
    if (!_neighbors) {
        _neighbors.emplace();
        const int32_t n = LuaConfigUtil::getConfigLen(_configFileName, objId, "neighbors");
        // Script tables count from 1. A column of 5, 0, 5, 7 gives 5, 7: the 0 is skipped and the
        // second 5 is a duplicate.
        for (int32_t i = 1; i <= n; ++i) {
            const int64_t v = LuaConfigUtil::getConfigLong(_configFileName, objId, "neighbors", i);
            if (v <= 0) continue;
            bool seen = false;
            for (int64_t e : *_neighbors) seen = seen || e == v;
            if (!seen) _neighbors->push_back(v);
        }
    }
    return *_neighbors;
}

const engine::Vector3& HexagonMapGridData::cube() {
    if (!_bInitCube) {
        _bInitCube = true;
        float c[3] = {0, 0, 0};
        const int32_t n = LuaConfigUtil::getConfigLen(_configFileName, objId, "cube");
        // Missing entries stay 0 and entries past the third are ignored, so a short or long column
        // cannot overrun c.
        for (int32_t i = 1; i <= n && i <= 3; ++i)
            c[i - 1] = static_cast<float>(LuaConfigUtil::getConfigInt(_configFileName, objId, "cube", i));
        _cube = {c[0], c[1], c[2]};
    }
    return _cube;
}

const engine::Vector3& HexagonMapGridData::position() {
    if (!_bInitPos) {
        _bInitPos = true;
        float c[3] = {0, 0, 0};
        const int32_t n = LuaConfigUtil::getConfigLen(_configFileName, objId, "position");
        for (int32_t i = 1; i <= n && i <= 3; ++i)
            c[i - 1] = LuaConfigUtil::getConfigFloat(_configFileName, objId, "position", i) * 100;
        _position = {c[0], c[1], c[2]};
        // A configured 1.5 becomes 150 here and in _position alike.
        px = c[0];
        py = c[1];
        pz = c[2];
    }
    return _position;
}

void HexagonMapGridData::clean() {
    gCost = hCost = 0;
    _mapId = -1;
    _resName.reset();
    // Clearing the flag is enough: the old vector stays in place but is overwritten on the next
    // read.
    _bInitCube = false;
    _bInitPos = false;
    _neighbors.reset();
}
