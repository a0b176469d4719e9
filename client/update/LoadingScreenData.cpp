/*
 * Keeps one progress record and overwrites it on each getData() call, so a caller that still holds
 * an earlier pointer sees the new values as well.
 */
#include "update/LoadingScreenData.h"

#include "engine/Singletons.h"

namespace {
struct LoadingState {
    std::shared_ptr<LoadingScreenData> data = std::make_shared<LoadingScreenData>();
};
}  // namespace

std::shared_ptr<LoadingScreenData> LoadingScreenData::getData(int64_t maxValue, int64_t curValue,
                                                              const std::string& str, int32_t type) {
    auto d = engine::Singletons::get<LoadingState>().data;
    d->maxValue = maxValue;
    d->curValue = curValue;
    d->str = str;
    d->type = type;
    return d;
}
