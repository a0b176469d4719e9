#include "core/CommonUtil.h"

#include "engine/Singletons.h"

namespace {
struct CommonUtilState {
    bool platform64 = false;
};
}  // namespace

bool& CommonUtil::isPlatform64() { return engine::Singletons::get<CommonUtilState>().platform64; }
