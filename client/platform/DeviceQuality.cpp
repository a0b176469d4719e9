#include "platform/DeviceQuality.h"

#include "engine/Singletons.h"

namespace {
struct QualityState {
    bool alive = false;
    DeviceQuality quality;
};
QualityState& st() { return engine::Singletons::get<QualityState>(); }
}  // namespace

DeviceQuality* DeviceQuality::getInstance() {
    st().alive = true;
    return &st().quality;
}

void DeviceQuality::init() { getInstance()->level = 2; }

void DeviceQuality::Destroy() {
    st().alive = false;
    st().quality = DeviceQuality();
}

void DeviceQuality::setAsyncUploadTimeSlice(int ms) { getInstance()->asyncUploadTimeSlice = ms; }
