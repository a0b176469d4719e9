#pragma once
// The decoded table "loadingTips": the loading screen's tip texts, with a random pick that
// holds each tip for 5 s of real time.
#include <string>
#include <vector>

#include "script/IConfigDataBase.h"

class LoadingTipsConfigData : public IConfigDataBase {
public:
    /// A header text, an int32 count, then that many texts; a negative count or a short file
    /// throws (std::out_of_range) and leaves the list as it was.
    void decodeFromByteArray(ByteArray& by) override;
    /// The text cut at line feeds; the second, fourth, ... lines are the tips.
    void decodeFromStr(const std::string& str) override;

    /// A random tip; the previous pick again while at most 5 s of real time have passed
    /// since it was made; "" for an empty list.
    std::string getShowTipsByRandom();

    std::vector<std::string> _list;
    std::string lastTips;
    /// Real time in seconds of the last pick.
    double lastSetTime = -800;
};
