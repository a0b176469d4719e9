/*
 * Holds the loading tips and picks one at random. Both decoders fill a local list and swap it in
 * last, but leave lastTips and its time alone, so an earlier tip can still show briefly after a
 * reload.
 */
#include "script/LoadingTipsConfigData.h"

#include <stdexcept>

#include "engine/Random.h"
#include "engine/Time.h"
#include "net/ByteArray.h"

std::string LoadingTipsConfigData::getShowTipsByRandom() {
    if (_list.empty()) return std::string();
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // The starting time of -800 puts the first call well past the 5 s, so it makes a real pick.
    if (now - lastSetTime <= 5) return lastTips;
    lastTips = _list[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(_list.size())))];
    lastSetTime = now;
    return lastTips;
}

void LoadingTipsConfigData::decodeFromByteArray(ByteArray& by) {
    std::vector<std::string> texts;
    by.readString();
    const int32_t n = by.readInt32();
    if (n < 0) throw std::out_of_range("negative tip count " + std::to_string(n));
    for (int32_t i = 0; i < n; ++i) texts.push_back(by.readString());
    _list = std::move(texts);
}

void LoadingTipsConfigData::decodeFromStr(const std::string& str) {
    std::vector<std::string> texts;
    size_t start = 0;
    // The bound includes str.size(), so text after a final line feed counts as a line: "a\n" gives
    // one empty tip.
    for (size_t line = 0; start <= str.size(); ++line) {
        size_t end = str.find('\n', start);
        if (end == std::string::npos) end = str.size();
        if (line % 2 == 1) texts.push_back(str.substr(start, end - start));
        start = end + 1;
    }
    _list = std::move(texts);
}
