/*
 * Reads rows into a local vector and replaces list only once the last row has been read without an
 * exception.
 */
#include "script/BusConfigData.h"

#include "net/ByteArray.h"

void BusConfigData::decodeFromByteArray(ByteArray& by) {
    std::vector<BusConfigStruct> rows;
    by.readString();
    const int32_t n = by.readInt32();
    for (int32_t i = 0; i < n; ++i) {
        BusConfigStruct row;
        row.p = by.readFloat32();
        row.r = by.readString();
        rows.push_back(std::move(row));
    }
    list = std::move(rows);
}
