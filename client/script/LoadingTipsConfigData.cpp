#include "script/LoadingTipsConfigData.h"

#include "net/ByteArray.h"

void LoadingTipsConfigData::decodeFromByteArray(ByteArray& by) {
    std::vector<std::string> texts;
    by.readString();
    const int32_t n = by.readInt32();
    for (int32_t i = 0; i < n; ++i) texts.push_back(by.readString());
    list = std::move(texts);
}
