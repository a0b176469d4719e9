#include "core/CommonUtil.h"

#include "engine/Input.h"
#include "engine/Singletons.h"

namespace {
struct CommonUtilState {
    bool platform64 = false;
};
}  // namespace

bool& CommonUtil::isPlatform64() { return engine::Singletons::get<CommonUtilState>().platform64; }

engine::Vector3 CommonUtil::mousePosition() {
    if (engine::Input::touchCount() <= 0) return {kNoTouch, kNoTouch, kNoTouch};
    const auto t = engine::Input::getTouch(0);
    return {t.position.x, t.position.y, 0};
}
