// The pointer in a transform's local space, for widgets that drag or zoom inside themselves.
#include "core/GlobalVar.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/RectTransformUtility.h"
#include "script/LuaUtil.h"

std::optional<engine::Vector2> LuaUtil::getTouchPosInverseTf(engine::Transform* tf) {
    auto cam = GlobalVar::uiCamera();
    auto* rect = dynamic_cast<engine::RectTransform*>(tf);
    if (!cam || !rect) return std::nullopt;
    const engine::Vector3 p = engine::Input::mousePosition();
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {p.x, p.y}, cam.get(), local))
        return std::nullopt;
    return local;
}
