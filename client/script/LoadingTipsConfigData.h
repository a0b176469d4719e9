#pragma once
// The decoded table "loadingTips": the loading screen's tip texts in file order.
#include <string>
#include <vector>

#include "script/IConfigDataBase.h"

class LoadingTipsConfigData : public IConfigDataBase {
public:
    void decodeFromByteArray(ByteArray& by) override;

    std::vector<std::string> list;

    /// A random tip; the previous pick again while at most 5 s of real time have passed
    /// since it was made; "" for an empty list.
    std::string getShowTipsByRandom();

private:
    std::string lastTip_;
    double lastPickAt_ = -1;
};
