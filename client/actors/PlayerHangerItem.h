#pragma once
// An attachment or model record made from a hanger id text (`sId`), reading its own row of
// "tb_playerHanger". Only the record and its six numeric fields are built so far; each
// reads the column of its own name while it holds -1.
#include <cstdint>
#include <string>

#include "script/views/ConfigViewFrame.h"

class PlayerHangerItem : public ConfigRow<std::string> {
public:
    static constexpr const char* configStr = "tb_playerHanger";

    explicit PlayerHangerItem(const std::string& sId) : ConfigRow(configStr, sId) {}

    const std::string& sId() const { return rowId(); }
    int32_t nameOffset() { return cachedInt(nameOffset_, "nameOffset"); }
    int32_t leftTime() { return cachedInt(leftTime_, "leftTime"); }
    int32_t actAdd() { return cachedInt(actAdd_, "actAdd"); }
    int32_t renderQueue() { return cachedInt(renderQueue_, "renderQueue"); }
    int32_t hangLimit() { return cachedInt(hangLimit_, "hangLimit"); }
    int32_t mirrorType() { return cachedInt(mirrorType_, "mirrorType"); }

private:
    int32_t nameOffset_ = -1, leftTime_ = -1, actAdd_ = -1, renderQueue_ = -1, hangLimit_ = -1, mirrorType_ = -1;
};
