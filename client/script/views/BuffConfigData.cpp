/*
 * Gives typed access to one buff row. Each getter hands its own field and a column name to a
 * cached reader, so the fields hold what was read and the column names live only here. Lists use
 * two policies: one keeps an empty result, the other reports it as null and reads again.
 */
#include "script/views/BuffConfigData.h"

namespace {
// The list, stored only when the column has elements.
template <class T, class Read>
const std::vector<T>* nonEmpty(std::optional<std::vector<T>>& f, Read&& read) {
    if (!f) {
        std::vector<T> l = read();
        // An empty result leaves f unset, which is what makes the next call read again. Once
        // filled, f is no longer replaced here, and the returned pointer refers to the list inside
        // the view, so it mustn't outlive the view.
        if (!l.empty()) f = std::move(l);
    }
    return f ? &*f : nullptr;
}
}  // namespace

std::shared_ptr<BuffConfigData> BuffConfigData::getConfig(int32_t buffId) {
    // The second argument flags ids that can't have a row: true for 0 or -5, false for 1.
    return Cache::lookup(buffId, buffId < 1, ViewGate::None, configStr);
}

BuffConfigData::BuffConfigData(int32_t buffId) : ConfigRow(configStr, buffId) {}

const std::optional<std::string>& BuffConfigData::hangerId() { return cachedText(hangerId_, "hangerId"); }
int32_t BuffConfigData::buffType() { return cachedInt(buffType_, "buff_type"); }
// The test is inverted: a column value of 0 gives true and 1 gives false. The field caches the
// number itself, not the answer.
bool BuffConfigData::showState() { return cachedInt(showState_, "show_state") == 0; }
int32_t BuffConfigData::show_sort() { return cachedInt(show_sort_, "priority"); }
int32_t BuffConfigData::noShowHurt() { return cachedInt(noShowHurt_, "noShowHurt"); }
int32_t BuffConfigData::bStopPlayAct() { return cachedInt(bStopPlayAct_, "bStopPlayAct"); }
int32_t BuffConfigData::bPetrified() { return cachedInt(bPetrified_, "bPetrified"); }
const std::optional<std::string>& BuffConfigData::bianxingJid() { return cachedText(bianxingJid_, "bianxingJid"); }
const std::optional<std::string>& BuffConfigData::buffFlyStr() { return cachedText(buffFlyStr_, "buffFlyStr"); }

const std::vector<std::string>& BuffConfigData::buffFlyStrList() {
    // Reads the same column as buffFlyStr() but keeps it in a field of its own, so neither form
    // fills the other.
    return ConfigViewFrame::built(buffFlyStrList_, [&] { return readTextList(false, "buffFlyStr"); });
}

int32_t BuffConfigData::flyStrType() { return cachedInt(flyStrType_, "fly_str_type"); }
int32_t BuffConfigData::effect() { return cachedInt(effect_, "effect"); }
const std::optional<std::string>& BuffConfigData::atlas() { return cachedText(atlas_, "atlas"); }
const std::optional<std::string>& BuffConfigData::sprite() { return cachedText(sprite_, "sprite"); }
int32_t BuffConfigData::addAct() { return cachedInt(addAct_, "addAct"); }
int32_t BuffConfigData::deathNoClear() { return cachedInt(deathNoClear_, "death_no_clear"); }

const std::vector<std::string>* BuffConfigData::showBonesList() {
    return nonEmpty(showBonesList_, [&] { return readTextList(false, "showBones"); });
}

const std::vector<int32_t>* BuffConfigData::withoutSpecialList() {
    return nonEmpty(withoutSpecialList_, [&] { return readList<int32_t>("without_special_type"); });
}
