#pragma once
// The decoded table "bus2": rows {p, r} in file order.
#include <vector>

#include "script/BusConfigStruct.h"
#include "script/IConfigDataBase.h"

class BusConfigData : public IConfigDataBase {
public:
    void decodeFromByteArray(ByteArray& by) override;

    std::vector<BusConfigStruct> list;
};
