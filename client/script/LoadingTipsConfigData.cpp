#include "script/LoadingTipsConfigData.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "net/ByteArray.h"

std::string LoadingTipsConfigData::getShowTipsByRandom() {
    if (list.empty()) return std::string();
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    if (lastPickAt_ >= 0 && now - lastPickAt_ <= 5) return lastTip_;
    lastTip_ = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list.size())))];
    lastPickAt_ = now;
    return lastTip_;
}

void LoadingTipsConfigData::decodeFromByteArray(ByteArray& by) {
    std::vector<std::string> texts;
    by.readString();
    const int32_t n = by.readInt32();
    for (int32_t i = 0; i < n; ++i) texts.push_back(by.readString());
    list = std::move(texts);
}
