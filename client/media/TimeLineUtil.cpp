#include "media/TimeLineUtil.h"

#include "engine/Singletons.h"

namespace {
struct TimeLineState {
    int disposals = 0;
};
}  // namespace

int& TimeLineUtil::disposals() { return engine::Singletons::get<TimeLineState>().disposals; }

void TimeLineUtil::dispose() { ++disposals(); }
