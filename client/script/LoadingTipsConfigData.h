#pragma once
// The decoded table "loadingTips": the loading screen's tip texts in file order.
#include <string>
#include <vector>

#include "script/IConfigDataBase.h"

class LoadingTipsConfigData : public IConfigDataBase {
public:
    void decodeFromByteArray(ByteArray& by) override;

    std::vector<std::string> list;
};
