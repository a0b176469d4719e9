#pragma once
// The view of one row of "tb_buff", read when a buff is added to or removed from a unit and
// when its floating text shows: the attachment hung on the unit, the model it turns into,
// the bones it shows, whether the unit stops acting or turns to stone, the icon and texts.
// Rows are read once per process (the cache is never emptied).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "script/views/ConfigViewFrame.h"
#include "script/views/ViewCache.h"

class BuffConfigData : public ConfigRow<int32_t> {
public:
    using Cache = ViewCache<int32_t, BuffConfigData>;
    static constexpr const char* configStr = "tb_buff";

    /// The view of the buff; null for ids below 1 and missing rows (not logged).
    static std::shared_ptr<BuffConfigData> getConfig(int32_t buffId);
    static Cache::Map& buffDic() { return Cache::dic(); }

    explicit BuffConfigData(int32_t buffId);

    int32_t id() const { return rowId(); }
    const std::optional<std::string>& hangerId();
    int32_t buffType();
    /// "show_state" is 0.
    bool showState();
    /// Display order ("priority").
    int32_t show_sort();
    int32_t noShowHurt();
    int32_t bStopPlayAct();
    int32_t bPetrified();
    const std::optional<std::string>& bianxingJid();
    /// "buffFlyStr" read as one text.
    const std::optional<std::string>& buffFlyStr();
    /// Every element of "buffFlyStr" (an absent column gives an empty list, read once).
    const std::vector<std::string>& buffFlyStrList();
    int32_t flyStrType();
    int32_t effect();
    const std::optional<std::string>& atlas();
    const std::optional<std::string>& sprite();
    int32_t addAct();
    int32_t deathNoClear();
    /// The bone names of "showBones"; null (asked again) while the column has no element.
    const std::vector<std::string>* showBonesList();
    /// "without_special_type"; null (asked again) while the column has no element.
    const std::vector<int32_t>* withoutSpecialList();

private:
    std::optional<std::string> hangerId_, bianxingJid_, buffFlyStr_, atlas_, sprite_;
    int32_t buffType_ = -1, showState_ = -1, show_sort_ = -1, noShowHurt_ = -1, bStopPlayAct_ = -1;
    int32_t bPetrified_ = -1, flyStrType_ = -1, effect_ = -1, addAct_ = -1, deathNoClear_ = -1;
    std::optional<std::vector<std::string>> buffFlyStrList_, showBonesList_;
    std::optional<std::vector<int32_t>> withoutSpecialList_;
};
