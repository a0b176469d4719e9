/*
 * Decodes the table into a local map and moves it into configs only after the last row, so a read
 * that throws partway leaves the earlier boxes in place.
 */
#include "script/BodilyConfigData.h"

#include "net/ByteArray.h"

namespace {
// Stored as the file gives it; the picking box checks what it uses.
engine::Vector3 readVector(ByteArray& by) {
    engine::Vector3 v;
    v.x = by.readFloat32();
    v.y = by.readFloat32();
    v.z = by.readFloat32();
    return v;
}
}  // namespace

void BodilyConfigData::decodeFromByteArray(ByteArray& by) {
    std::map<std::string, std::shared_ptr<BodilyConfigStruct>> boxes;
    by.readString();
    // A count of zero or below reads no row and leaves an empty map.
    const int16_t n = by.readInt16();
    for (int16_t i = 0; i < n; ++i) {
        std::string name = by.readString();
        auto box = std::make_shared<BodilyConfigStruct>();
        box->hasCenter = by.readInt8();
        // Any non-zero flag means a vector follows in the bytes. A flag of 2 therefore consumes
        // three floats, yet center() still answers the default.
        if (box->hasCenter != 0) box->setCenter(readVector(by));
        box->hasSize = by.readInt8();
        if (box->hasSize != 0) box->setSize(readVector(by));
        boxes[std::move(name)] = std::move(box);
    }
    configs = std::move(boxes);
}

std::shared_ptr<BodilyConfigStruct> BodilyConfigData::getConfig(const std::string& modelName) const {
    auto it = configs.find(modelName);
    return it == configs.end() ? nullptr : it->second;
}
