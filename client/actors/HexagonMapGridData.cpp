#include "actors/HexagonMapGridData.h"

std::shared_ptr<HexagonMapGridData> HexagonMapGridData::createHexagonMapGridData(int64_t key) {
    auto d = std::make_shared<HexagonMapGridData>();
    d->key = key;
    return d;
}
