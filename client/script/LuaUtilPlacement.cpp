// LuaUtil's placement of scene and interface objects and its conversions between world,
// screen and local points. Results meant for the scripts go through the one shared
// temporary vector, read back one component at a time.
#include "core/ContainerUtil.h"
#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "engine/Camera.h"
#include "engine/Quaternion.h"
#include "engine/RectTransform.h"
#include "engine/RectTransformUtility.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "engine/Transform.h"
#include "core/CommonUtil.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneBaseCreater.h"
#include "scene/camera/CameraControl.h"
#include "script/MapDragAreaStruct.h"
#include "ui/widgets/PoolConnect.h"
#include "ui/widgets/SimpleComponent.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/UIComponent.h"
#include "script/LuaUtil.h"
#include "ui/widgets/UIUtils.h"

using engine::RectTransform;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// One shared instance: each new result overwrites the last, so a script must read its components
// before the next call that stores here.
struct TemporaryVector {
    Vector3 value{0, 0, 0};
};

// Gives null for a missing or destroyed object, which lets the object forms below pass straight on
// to the transform forms and their checks.
Transform* tfOf(SceneObject* obj) { return engine::alive(obj) ? &obj->transform() : nullptr; }
Transform* live(Transform* tf) { return tf && !tf->isDestroyed() ? tf : nullptr; }
// Null for a destroyed transform as well as for a plain one, so one test covers both cases.
RectTransform* rectOf(Transform* tf) { return dynamic_cast<RectTransform*>(live(tf)); }
RectTransform* rectOf(SceneObject* obj) { return rectOf(tfOf(obj)); }

void setAnchored3D(RectTransform& rt, float x, float y, float z) {
    rt.setAnchoredPosition({x, y});
    // Read after the anchored position is set, because that call moves the local x and y. A copy
    // taken earlier would write the old ones back along with z.
    Vector3 p = rt.localPosition();
    p.z = z;
    rt.setLocalPosition(p);
}

/// Places `obj` at the local point of `space` that `cam` shows at `world`, seen through the
/// UI camera; nothing when the point cannot be mapped onto the rectangle's plane.
void placeAt(SceneObject* obj, RectTransform* space, const Vector3& world, const engine::Camera* cam) {
    if (!engine::alive(obj) || !space || !cam) return;
    // The main path of all world-to-interface placement: world point to screen through `cam`, then
    // screen to the rectangle's local plane through the UI camera. Only the screen x and y go on,
    // and the object ends at z 0.
    const Vector3 screen = cam->worldToScreenPoint(world);
    Vector2 local;
    auto ui = GlobalVar::uiCamera();
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*space, {screen.x, screen.y}, ui.get(), local))
        return;
    LuaUtil::setObjPos(obj, local.x, local.y, 0);
}

/// The screen point in `tf`'s local space through the UI camera.
std::optional<Vector3> screenToLocal(Transform* tf, const Vector3& screen) {
    auto ui = GlobalVar::uiCamera();
    if (!live(tf) || !ui) return std::nullopt;
    // Two steps: the UI camera turns the screen point into a world point, then the transform
    // brings that into its own space.
    return tf->inverseTransformPoint(ui->screenToWorldPoint(screen));
}

}  // namespace

Vector3& LuaUtil::temporaryVecVal() { return engine::Singletons::get<TemporaryVector>().value; }

// For a rectangle transform x and y are the anchored position, measured from its anchors; for
// other transforms they are the plain local position. z is local in both cases.
void LuaUtil::setTfPos(Transform* tf, float x, float y, float z) {
    if (!live(tf)) return;
    if (auto* rt = rectOf(tf))
        setAnchored3D(*rt, x, y, z);
    else
        tf->setLocalPosition({x, y, z});
}
void LuaUtil::setObjPos(SceneObject* obj, float x, float y, float z) { setTfPos(tfOf(obj), x, y, z); }

void LuaUtil::setTfScale(Transform* tf, float x, float y, float z) {
    if (live(tf)) tf->setLocalScale({x, y, z});
}
void LuaUtil::setObjScale(SceneObject* obj, float x, float y, float z) { setTfScale(tfOf(obj), x, y, z); }

void LuaUtil::setTFRot(Transform* tf, float x, float y, float z) {
    if (live(tf)) tf->setLocalRotation(engine::Quaternion::euler(x, y, z));
}
void LuaUtil::setObjRot(SceneObject* obj, float x, float y, float z) { setTFRot(tfOf(obj), x, y, z); }

void LuaUtil::setRectPos(RectTransform* rect, float x, float y, float z) {
    // The typed pointer still goes through rectOf, which filters out null and destroyed
    // rectangles. The other rectangle setters do the same.
    if (auto* rt = rectOf(rect)) setAnchored3D(*rt, x, y, z);
}
void LuaUtil::setRectSize(RectTransform* rect, float width, float height) {
    if (auto* rt = rectOf(rect)) rt->setSizeDelta({width, height});
}
void LuaUtil::setRectSize(SceneObject* obj, float width, float height) { setRectSize(rectOf(obj), width, height); }
void LuaUtil::setRectAnchorMin(RectTransform* rect, float x, float y) {
    if (auto* rt = rectOf(rect)) rt->setAnchorMin({x, y});
}
void LuaUtil::setRectAnchorMax(RectTransform* rect, float x, float y) {
    if (auto* rt = rectOf(rect)) rt->setAnchorMax({x, y});
}
void LuaUtil::setRectAnchor(RectTransform* rect, float minX, float minY, float maxX, float maxY) {
    setRectAnchorMin(rect, minX, minY);
    setRectAnchorMax(rect, maxX, maxY);
}

void LuaUtil::setObjAnchor(SceneObject* obj, int32_t code) {
    // Codes outside A_TopLeft..StretchStretch leave the anchors as they are.
    if (code < UIUtils::A_TopLeft || code > UIUtils::StretchStretch) return;
    auto* rt = rectOf(obj);
    if (!rt) return;
    // Full stretch is handled apart because its two anchors differ, (0, 0) and (1, 1). The
    // remaining codes put both anchors on one point, so the rectangle keeps a fixed size.
    if (code == UIUtils::StretchStretch) {
        setRectAnchor(rt, 0, 0, 1, 1);
        return;
    }
    const Vector2 p = UIUtils::pointOf(code);
    setRectAnchor(rt, p.x, p.y, p.x, p.y);
}

void LuaUtil::setObjPivor(SceneObject* obj, int32_t code) {
    // Pivots use the TopLeft..BottomRight codes, a separate range check from the anchor codes
    // above.
    if (code < UIUtils::TopLeft || code > UIUtils::BottomRight) return;
    if (auto* rt = rectOf(obj)) UIUtils::setComponentPivot(rt, code);
}

void LuaUtil::setUIHeadObjPos(SceneObject* obj, float worldx, float worldy, float worldz) {
    auto cam = GlobalVar::mainCamera();
    // The head layer's rectangle serves as the local space, so `obj` lands correctly only if its
    // own position is measured in that space. A missing layer or camera leaves it where it was.
    placeAt(obj, rectOf(GlobalVar::v().uiHeadRectTransform.get()), {worldx, worldy, worldz}, cam.get());
}

void LuaUtil::setUIObjPos(SceneObject* parent, SceneObject* obj, float worldx, float worldy, float worldz,
                          float offsetX, float offsetY, float offsetZ) {
    auto cam = GlobalVar::mainCamera();
    // The offset is added before projection, so it is in world units and not in interface units.
    placeAt(obj, rectOf(parent), {worldx + offsetX, worldy + offsetY, worldz + offsetZ}, cam.get());
}

// Follows a bone found below extraRoot2 and projects it with the view camera, not the main one. If
// the root, camera, object or bone is missing, the object keeps its last position.
void LuaUtil::setUIObjPos(SceneObject* parent, SceneObject* obj, const std::string& hangPath, float offsetX,
                          float offsetY, float offsetZ) {
    auto root = GlobalVar::extraRoot2();
    auto cam = GlobalVar::viewCamera();
    if (!engine::alive(root) || !cam || !engine::alive(obj)) return;
    auto hang = ContainerUtil::findBoneTransform(root.get(), hangPath);
    if (!engine::alive(hang)) return;
    const Vector3 p = hang->transform().position();
    placeAt(obj, rectOf(parent), {p.x + offsetX, p.y + offsetY, p.z + offsetZ}, cam.get());
}

std::optional<Vector3> LuaUtil::getTouchPosInverseTf(Transform* tf) { return screenToLocal(tf, CommonUtil::mousePosition()); }
std::optional<Vector3> LuaUtil::getTouchPosInverseObj(SceneObject* obj) { return getTouchPosInverseTf(tfOf(obj)); }

// Returns 0 when the transform or the UI camera is missing, which a caller cannot tell from a real
// coordinate of 0. The Y form behaves alike.
float LuaUtil::getScreenPosXInverseTf(Transform* tf, float sx, float sy, float sz) {
    auto p = screenToLocal(tf, {sx, sy, sz});
    return p ? p->x : 0;
}
float LuaUtil::getScreenPosXInverseObj(SceneObject* obj, float sx, float sy, float sz) {
    return getScreenPosXInverseTf(tfOf(obj), sx, sy, sz);
}
float LuaUtil::getScreenPosYInverseTf(Transform* tf, float sx, float sy, float sz) {
    auto p = screenToLocal(tf, {sx, sy, sz});
    return p ? p->y : 0;
}
float LuaUtil::getScreenPosYInverseObj(SceneObject* obj, float sx, float sy, float sz) {
    return getScreenPosYInverseTf(tfOf(obj), sx, sy, sz);
}

void LuaUtil::calInverseTransformPoint(Transform* tf, float px, float py, float pz) {
    // A missing transform stores zeros, so a script does not read the result of an earlier call by
    // mistake.
    temporaryVecVal() = live(tf) ? tf->inverseTransformPoint({px, py, pz}) : Vector3{0, 0, 0};
}

void LuaUtil::quaternionLookRot(float rx, float ry, float rz) {
    // The arguments are a direction to look along, not angles; the resulting Euler angles go to
    // the shared vector.
    temporaryVecVal() = engine::Quaternion::lookRotation({rx, ry, rz}, Vector3::up()).eulerAngles();
}

void LuaUtil::setTemporaryVecVal(float vx, float vy, float vz) { temporaryVecVal() = {vx, vy, vz}; }

std::shared_ptr<SceneObject> LuaUtil::getUIItem(const std::string& str) {
    // Names are searched only below the "uiContainer" container; without it the result is null.
    auto container = ContainerUtil::getContainer("uiContainer", true);
    if (!engine::alive(container)) return nullptr;
    return ContainerUtil::findBoneTransform(container.get(), str);
}

void LuaUtil::updateMapDragArea(float width, float height) {
    // The receiver has to take the value out as exactly a Vector2, since std::any does not convert
    // types.
    MsgUtil::callFunc("SHOW_CAM_DRAG_AREA", std::any(Vector2{width, height}));
}

// Fills in the camera's current look-at point and passes on to the longer form. Without a camera
// control no message is sent.
void LuaUtil::updateMapDragInfo(float cx, float cy, float cz, float dragW, float dragH, float dragRate) {
    auto* cam = CameraControl::existing();
    if (!cam) return;
    const Vector3 look = cam->getCurLookAtPos();
    updateMapDragInfo(cx, cy, cz, dragW, dragH, dragRate, look.x, look.y, look.z);
}

void LuaUtil::updateMapDragInfo(float cx, float cy, float cz, float dragW, float dragH, float dragRate, float lx,
                                float ly, float lz) {
    // The braces follow the struct's field order, rate and look-at point first, which differs from
    // the parameter order. Keep them in step when either changes.
    MsgUtil::callFunc("CAM_DRAG_AREA_UPDATE",
                      std::any(MapDragAreaStruct{dragRate, {lx, ly, lz}, {cx, cy, cz}, {dragW, dragH}}));
}

// Here the anchor object comes from the scene with the given id and is projected with the main
// camera, unlike the extraRoot2 form. Each missing piece ends the call without moving `obj`.
void LuaUtil::setUIObjPos(SceneObject* parent, SceneObject* obj, int32_t sceneId, const std::string& hangPath,
                          float offsetX, float offsetY, float offsetZ) {
    if (!engine::alive(obj)) return;
    auto creater = Scene3DManager::instance()->getSceneCreater(sceneId);
    if (!creater) return;
    auto hang = creater->findGameObject(hangPath);
    if (!engine::alive(hang)) return;
    const Vector3 p = hang->transform().position();
    auto cam = GlobalVar::mainCamera();
    placeAt(obj, rectOf(parent), {p.x + offsetX, p.y + offsetY, p.z + offsetZ}, cam.get());
}

namespace {
// Walks down the tree until it meets a pooled widget, sets the alpha there and skips everything
// below it. Siblings are still visited, and a link without a target does not stop the descent.
void alphaBelow(Transform& tf, float alpha) {
    if (auto* obj = tf.sceneObject()) {
        auto link = obj->getComponent<PoolConnect>();
        if (link && link->poolTarget) {
            link->poolTarget->setAlpha(alpha);
            return;
        }
    }
    for (int32_t i = 0; i < tf.childCount(); ++i)
        if (auto* child = tf.getChild(i)) alphaBelow(*child, alpha);
}
}  // namespace

void LuaUtil::setObjAlpha(Transform* tf, float alpha) {
    if (!live(tf)) return;
    // Limited once here before the recursion: 1.7 becomes 1 and -0.2 becomes 0.
    alpha = alpha > 1 ? 1 : (alpha <= 0 ? 0 : alpha);
    alphaBelow(*tf, alpha);
}
void LuaUtil::setObjAlpha(SceneObject* obj, float alpha) { setObjAlpha(tfOf(obj), alpha); }

// The vector from the widget's pivot to its centre, with y pointing up. A 100 x 40 widget with a
// top-left pivot gives (50, -20), and one with a bottom-right pivot gives (-50, 20). Pivot codes
// not listed give (0, 0).
Vector2 LuaUtil::getPivotOffset(SimpleComponent* widget) {
    if (!widget) return {0, 0};
    const float w = static_cast<float>(widget->width() / 2), h = static_cast<float>(widget->height() / 2);
    switch (widget->pivot()) {
        case UIUtils::TopLeft: return {w, -h};
        case UIUtils::Top: return {0, -h};
        case UIUtils::TopRight: return {-w, -h};
        case UIUtils::Left: return {w, 0};
        case UIUtils::Right: return {-w, 0};
        case UIUtils::BottomLeft: return {w, h};
        case UIUtils::Bottom: return {0, h};
        case UIUtils::BottomRight: return {-w, h};
        default: return {0, 0};
    }
}

void LuaUtil::callUIItemClick(const std::string& str) {
    auto item = getUIItem(str);
    if (!engine::alive(item)) return;
    auto link = item->getComponent<PoolConnect>();
    // Only objects marked as pooled react. The cast below then drops targets that are not a
    // UIComponent, including a null one.
    if (!link || !link->isPool) return;
    if (auto* widget = dynamic_cast<UIComponent*>(link->poolTarget)) widget->callUIItemClick(nullptr);
}

// True only when a tip was written; without a field or a tip the text stays unchanged.
bool LuaUtil::setRandomLoadingTipsShow(TextField* txt) {
    if (!txt) return false;
    auto tip = getRandomLoadingTips();
    if (!tip) return false;
    txt->setText(*tip);
    return true;
}
