/*
 * Turns presses and drags on the map into camera movement, actor selection and collider events. A
 * scroll area moves a rectangle, and onValueChanged turns its position into a look-at point or a
 * pair of angles; placeFromLook and placeFromAngles do the reverse when the camera moves by other
 * means. onDragAreaInit picks the mapping through _dragType: 1 for the ground plane, 2 for angles,
 * 3 for x and y at a fixed z. A press records its target in clickStr, _clickObj and the global
 * selectRoleId, and the release uses and clears them.
 */
#include "ui/windows/MapClickWindow.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "actors/ThingData.h"
#include "actors/ThingPlayer.h"
#include "actors/ThingUtil.h"
#include "core/CommonUtil.h"
#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "scene/Scene3DManager.h"
#include "scene/camera/CalDistanceMananger.h"
#include "scene/camera/CameraControl.h"
#include "scene/camera/CameraViewHandle.h"
#include "script/LuaUtil.h"
#include "script/MapDragAreaStruct.h"
#include "script/views/SceneConfigData.h"
#include "script/views/SceneResConfigData.h"
#include "ui/widgets/ScrollArea.h"
#include "ui/windows/MainWinDefine.h"

namespace {

constexpr int kTouchLayerMask = 512;
using engine::Vector2;
using engine::Vector3;

// The whole name must be one decimal number within int64_t: "42" and "-5" parse, while "42a", "+5"
// and an empty name do not. Comparing p with end refuses trailing characters, which from_chars by
// itself accepts.
std::optional<int64_t> parseId(const std::string& s) {
    int64_t v = 0;
    const auto* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (s.empty() || ec != std::errc() || p != end) return std::nullopt;
    return v;
}

// An axis without drag range stays at its centre. Otherwise the value is held within half the size
// on either side: for size 200 and half 100, 130 becomes 100 and -40 stays.
float limit(float value, float half, float size) {
    if (size <= 0) return 0;
    return std::clamp(value, -half, half);
}

// Accepts a bool, or a std::string in any letter case. A literal stored as const char* is neither
// and yields nullopt, as does other text.
std::optional<bool> readBool(const std::any& a) {
    if (const auto* b = std::any_cast<bool>(&a)) return *b;
    const std::string* s = std::any_cast<std::string>(&a);
    if (!s) return std::nullopt;
    std::string t = *s;
    // std::tolower is undefined for negative values other than EOF, so each char passes through
    // unsigned char first.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (t == "true") return true;
    if (t == "false") return false;
    return std::nullopt;
}

std::shared_ptr<ThingPlayer> thing(int64_t fightId, int64_t id) {
    return ThingUtil::instance()->getThingById(0, fightId, id);
}

std::optional<engine::Ray> pointerRay() {
    auto main = GlobalVar::mainCamera();
    if (!main) return std::nullopt;
    return main->screenPointToRay(CommonUtil::mousePosition());
}

}  // namespace

MapClickWindow::MapClickWindow() {
    _layer = 0;
    _isFullSizeWin = true;
    width = MainWinDefine::V_width;
    height = MainWinDefine::V_height;
}

// ---- Building and disposal ----------------------------------------------------------------------

void MapClickWindow::buildShowItem() {
    // The constructor's copy may date from before the last screen fit, which sets V_width and
    // V_height, so the size is read again.
    width = MainWinDefine::V_width;
    height = MainWinDefine::V_height;
    Window::buildShowItem();
    content->transform().setLocalPosition({0, 0, 0});
    _dragObj = engine::SceneObject::create("DragContent", content.get());
    _dragObj->setLayer(content->layer());
    _dragTf = _dragObj->addComponent<engine::RectTransform>();
    _dragTf->setSizeDelta({static_cast<float>(width), static_cast<float>(height)});
    _scrollArea = _dragObj->addComponent<ScrollArea>();
    _scrollArea->setBCreateContent(true);
    _scrollArea->setHorizontal(false);
    _scrollArea->setVertical(false);
    _scrollArea->setMovementType(ScrollRectBase::Elastic);
    _scrollArea->setElasticity(0.3f);
    _scrollArea->setInertia(true);
    _scrollArea->setNormalizedPosition({0, 0});
    if (auto* r = _scrollArea->contentRect()) {
        // The rectangle the area made is the one moved: stretched over "DragContent", pivot
        // at its top-left corner.
        _areaTf = r->sceneObject()->getComponent<engine::RectTransform>();
        // With stretched anchors, the size delta and the offsets count relative to "DragContent":
        // a delta of 0 makes the rectangle as large as its parent, and a positive one is the extra
        // room to drag.
        _areaTf->setAnchorMin({0, 0});
        _areaTf->setAnchorMax({1, 1});
        _areaTf->setPivot({0, 1});
    }
    // dispose removes these three with delegates bound to the same methods, so a handler added
    // here needs its removal there.
    _scrollArea->m_OnValueChanged.add(engine::Signal<Vector2>::Handler::bind<&MapClickWindow::onValueChanged>(this));
    _scrollArea->m_OnPointerDown.add(ScrollArea::ScrollAreaEvent::Handler::bind<&MapClickWindow::onPointerDown>(this));
    _scrollArea->m_OnPointerUp.add(ScrollArea::ScrollAreaEvent::Handler::bind<&MapClickWindow::onPointerUp>(this));
    // The area stays disabled until onDragAreaInit finds a scene configuration.
    _scrollArea->setEnabled(false);
    auto& g = GlobalVar::v();
    g.uiHeadContainer = content;
    g.uiHeadRectTransform = sceneObject()->getComponent<engine::RectTransform>();
    listenAll(true);
}

// The drag rectangle needs no update of its own: its anchors stretch with _dragTf and its offsets
// stay as they are.
void MapClickWindow::onScreenResize(const std::any&) {
    width = MainWinDefine::V_width;
    height = MainWinDefine::V_height;
    if (content) content->transform().setLocalPosition({0, 0, 0});
    const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
    if (rect) rect->setSizeDelta(size);
    if (_dragTf) _dragTf->setSizeDelta(size);
}

// Adds or removes the whole set of listeners. _listening makes a repeated call with the same value
// do nothing, so no handler is registered twice and dispose may call this on a window that was not
// built. A new event belongs in this table, which serves both directions.
void MapClickWindow::listenAll(bool on) {
    using D = funcDelegate;
    const std::pair<const char*, D> events[] = {
        {"CHECK_DIS", D::bind<&MapClickWindow::onCheckDis>(this)},
        {"CAM_DRAG_AREA_INIT", D::bind<&MapClickWindow::onDragAreaInit>(this)},
        {"SHOW_CAM_DRAG_AREA", D::bind<&MapClickWindow::onShowDragArea>(this)},
        {"CAM_POS_UPDATE", D::bind<&MapClickWindow::onCamPosUpdate>(this)},
        {"CAM_DRAG_STOP", D::bind<&MapClickWindow::onCamDragStop>(this)},
        {"CAM_DRAG_AREA_UPDATE", D::bind<&MapClickWindow::onDragAreaUpdate>(this)},
        {"CAM_TRANSFORM_CHANGE", D::bind<&MapClickWindow::onCamTransformChange>(this)},
        {"CAM_ANGLECHANGE_SYNCMAPCLICKWIN", D::bind<&MapClickWindow::onAngleChangeSync>(this)},
        {"CAM_DRAG_STATE_UPDATE", D::bind<&MapClickWindow::onDragStateUpdate>(this)},
    };
    if (on == _listening) return;
    _listening = on;
    for (const auto& [name, d] : events) {
        if (on)
            MsgUtil::addEventListener(name, d);
        else
            MsgUtil::removeEventListener(name, d);
    }
}

// The handlers come off the scroll area before it is destroyed, and the event listeners go before
// the base disposal, so that callbacks do not reach a window already torn down.
void MapClickWindow::dispose() {
    if (_isDispose) return;
    _areaTf.reset();
    _dragTf.reset();
    _camObj.reset();
    _cameraViewHandle.reset();
    auto& g = GlobalVar::v();
    // Cleared only while it still holds this window's content; a container set by someone else
    // stays.
    if (content && g.uiHeadContainer == content) g.uiHeadContainer.reset();
    if (_scrollArea) {
        _scrollArea->m_OnValueChanged.remove(
            engine::Signal<Vector2>::Handler::bind<&MapClickWindow::onValueChanged>(this));
        _scrollArea->m_OnPointerDown.remove(
            ScrollArea::ScrollAreaEvent::Handler::bind<&MapClickWindow::onPointerDown>(this));
        _scrollArea->m_OnPointerUp.remove(ScrollArea::ScrollAreaEvent::Handler::bind<&MapClickWindow::onPointerUp>(this));
        engine::SceneObject::destroy(_scrollArea.get());
        _scrollArea.reset();
    }
    if (_dragObj) engine::SceneObject::destroy(_dragObj.get());
    _dragObj.reset();
    listenAll(false);
    Window::dispose();
}

// Cached by the first call that gets a handle from CameraControl; until then each call tries again
// and returns null. The cached handle is kept until dispose.
std::shared_ptr<CameraViewHandle> MapClickWindow::cameraViewHandle() {
    if (!_cameraViewHandle)
        if (auto* cc = CameraControl::Instance()) _cameraViewHandle = cc->cameraViewHandle();
    return _cameraViewHandle;
}

// The camera object is held weakly and looked up again once it is gone, so this window does not
// keep a destroyed camera alive. The result is null without a main camera. It is a borrowed
// pointer: fetch it anew for each use instead of storing it.
engine::Transform* MapClickWindow::camTf() {
    auto obj = _camObj.lock();
    if (!obj) {
        if (auto cam = GlobalVar::mainCamera()) {
            obj = cam->sceneObject() ? cam->sceneObject()->shared_from_this() : nullptr;
            _camObj = obj;
        }
    }
    return obj ? &obj->transform() : nullptr;
}

// True implies that cameraViewHandle() is not null; onPointerDown relies on this when it
// dereferences the handle without a test.
bool MapClickWindow::checkTouchOper() { return cameraViewHandle() && engine::Input::touchCount() > 1; }

// ---- Drag area set-up ---------------------------------------------------------------------------

void MapClickWindow::computeCamForward() {
    auto* t = camTf();
    if (!t) return;
    // Up crossed with the camera's right has no height part, whatever the tilt, so vertical drags
    // of type 1 run along the ground. Right (1, 0, 0) gives (0, 0, -1); placeFromLook and
    // onValueChanged both count on this sign.
    camForward = Vector3::cross(Vector3::up(), t->right()).normalized();
}

// Must run before placeArea, dragPos and setAxesBySize, which read these values. With a rate of
// 0.5, a width of 400 gives an area of 200 and a half of 100.
void MapClickWindow::setHalfSizes(float w, float h) {
    _areaWidth = w * _cameraDragRate;
    _areaHeight = h * _cameraDragRate;
    _areaWidthHalf = _areaWidth * 0.5f;
    _areaHeightHalf = _areaHeight * 0.5f;
}

void MapClickWindow::setAxesBySize() {
    if (!_scrollArea) return;
    _scrollArea->setHorizontal(_areaWidth > 0);
    _scrollArea->setVertical(_areaHeight > 0);
}

void MapClickWindow::applyAreaSize() {
    if (_areaTf) _areaTf->setSizeDelta({_areaWidth, _areaHeight});
}

// Lays the offsets around (h, v), half a size to each side: h 20 with a half width of 100 gives
// -80 and 120. dragPos reverses this, -80 + 100 = 20, so the two must change together.
void MapClickWindow::placeArea(float h, float v) {
    if (!_areaTf) return;
    _areaTf->setOffsetMin({h - _areaWidthHalf, v - _areaHeightHalf});
    _areaTf->setOffsetMax({h + _areaWidthHalf, v + _areaHeightHalf});
}

Vector2 MapClickWindow::dragPos() const {
    if (!_areaTf) return {};
    const Vector2 lo = _areaTf->offsetMin();
    return {lo.x + _areaWidthHalf, lo.y + _areaHeightHalf};
}

// Inverse of onValueChanged for types 1 and 3: finds the drag position that maps to `look`. Take
// type 1 with right (1, 0, 0), camForward (0, 0, -1), centre (10, 0, 10), rate 0.1 and look (8, 0,
// 13): d is 20, e is -30 and det is -1, so h is 20 and v is -30. The mapping then returns x = 10 -
// 2 = 8 and z = 10 + 3 = 13. Without a camera, or with a zero rate, the area keeps its place.
void MapClickWindow::placeFromLook(const Vector3& look) {
    auto* t = camTf();
    if (!t || _dragMapRate == 0) return;
    const Vector3 right = t->right();
    const Vector3& c = _dragCenterPos;
    const float d = (c.x - look.x) / _dragMapRate;
    const float e = (c.z - look.z) / _dragMapRate;
    float h = 0, v = 0;
    if (_dragType == 1) {
        const Vector3& f = camForward;
        // Zero means that the two directions are parallel on the ground and the equations have no
        // single solution; h and v then stay 0, the centre.
        const float det = right.x * f.z - right.z * f.x;
        if (det != 0) {
            h = (d * f.z - e * f.x) / det;
            v = (right.z * d - right.x * e) / det;
        }
    } else if (_dragType == 3) {
        // Up is (0, 1, 0), so this reduces to h = d / right.x, and further down to v = g - right.y
        // * h: the height that the horizontal drag already accounts for is taken off.
        const Vector3 u = Vector3::up();
        const float det = right.x * u.y - right.z * u.x;
        if (det != 0) h = (u.y * d - u.x * e) / det;
        // The vertical position that gives the look height back through the mapping.
        const float g = (c.y - look.y) / _dragMapRate;
        const float detV = right.x * u.y - right.y * u.x;
        if (detV != 0) v = (right.x * g - right.y * d) / detV;
    } else {
        return;
    }
    // Clamping comes last, so a look point outside the drag range puts the area at its border
    // instead of beyond it.
    placeArea(limit(h, _areaWidthHalf, _areaWidth), limit(v, _areaHeightHalf, _areaHeight));
}

// Counterpart of placeFromLook for type 2. With an _angleScaRate of 10, pan 70 around a middle of
// 60 gives position 100, which onValueChanged turns back into 100 / 10 + 60 = 70. An axis whose
// maximum lies below its minimum stays centred.
void MapClickWindow::placeFromAngles() {
    auto handle = cameraViewHandle();
    if (!handle) return;
    const float pan = handle->hc().currentPanAngle();
    const float tilt = handle->hc().currentTiltAngle();
    const float h = _maxPanAngle >= _minPanAngle ? _angleScaRate * (pan - _midPanAngle) : 0;
    const float v = _maxTitleAngle >= _minTitleAngle ? _angleScaRate * (tilt - _midTitleAngle) : 0;
    placeArea(limit(h, _areaWidthHalf, _areaWidth), limit(v, _areaHeightHalf, _areaHeight));
    applyAreaSize();
}

// A configuration carried by the event wins; an empty pointer or another payload type falls back
// to that of the current scene. With neither, the drag type becomes 0 and the area is switched
// off.
void MapClickWindow::onDragAreaInit(const std::any& a) {
    std::shared_ptr<SceneConfigData> cfg;
    if (const auto* p = std::any_cast<std::shared_ptr<SceneConfigData>>(&a)) cfg = *p;
    if (!cfg) cfg = Scene3DManager::instance()->curSceneCfgData();
    if (!cfg) {
        _dragType = 0;
        if (_scrollArea) _scrollArea->setEnabled(false);
        return;
    }
    _isClickHexagonMap = false;
    _dragType = cfg->canDragVal();
    if (_scrollArea) _scrollArea->setEnabled(true);
    computeCamForward();
    const Vector3 look = cfg->defaultLookPos();
    // placeFromLook reads the half sizes, the rate and the centre, so all three are set before it
    // runs. The configured rate is in hundredths: 5 means that one drag unit moves the target
    // 0.05.
    if (_dragType == 1 || _dragType == 3) {
        setHalfSizes(cfg->dragRange().x, cfg->dragRange().y);
        _dragMapRate = cfg->dragRate() * 0.01f;
        if (_scrollArea) _scrollArea->setElasticity(0.3f);
        setAxesBySize();
        _dragCenterPos = cfg->dragCenterPos();
        placeFromLook(look);
        applyAreaSize();
    } else if (_dragType == 2) {
        // The area spans the angle range times _angleScaRate and _cameraDragRate. Limits of 30 and
        // 90 give a middle of 60 and a range of 60; placeFromAngles needs the middle and the half
        // sizes in place.
        _minPanAngle = cfg->panMinAngle();
        _maxPanAngle = cfg->panMaxAngle();
        _midPanAngle = (_minPanAngle + _maxPanAngle) * 0.5f;
        _minTitleAngle = cfg->titleMinAngle();
        _maxTitleAngle = cfg->titleMaxAngle();
        _midTitleAngle = (_minTitleAngle + _maxTitleAngle) * 0.5f;
        _dragMapRate = 1;
        setHalfSizes(_angleScaRate * std::fabs(_maxPanAngle - _minPanAngle),
                     _angleScaRate * std::fabs(_maxTitleAngle - _minTitleAngle));
        if (_scrollArea) _scrollArea->setElasticity(0.3f);
        setAxesBySize();
        _dragCenterPos = {0, 0, 0};
        placeFromAngles();
        // The handle's limits reach past the drag range by this offset, cut off at 0 and 360: an
        // offset of 10 turns 30 to 90 into 20 to 100, and 5 to 355 into 0 to 360. An axis without
        // drag range keeps its limits unchanged.
        const float off = cfg->camDragOffsetAngle();
        auto widenMax = [&](float m, float size) { return size > 0 ? std::min(m + off, 360.0f) : m; };
        auto widenMin = [&](float m, float size) {
            if (size <= 0) return m;
            const float w = m - off;
            return w <= 0 ? 0.0f : w;
        };
        if (auto handle = cameraViewHandle())
            handle->updateLimitAngle(widenMin(_minTitleAngle, _areaHeight), widenMax(_maxTitleAngle, _areaHeight),
                                     widenMin(_minPanAngle, _areaWidth), widenMax(_maxPanAngle, _areaWidth),
                                     static_cast<float>(_dragType));
    } else {
        // The remaining types do not drag: both axes are off and the rectangle covers
        // "DragContent" exactly.
        if (_scrollArea) {
            _scrollArea->setHorizontal(false);
            _scrollArea->setVertical(false);
        }
        if (_areaTf) {
            _areaTf->setOffsetMin({0, 0});
            _areaTf->setOffsetMax({0, 0});
            _areaTf->setSizeDelta({0, 0});
        }
    }
}

// Changes the size alone; type, rate and centre stay from the last set-up. Types 1 and 3 are also
// placed again around the camera's present look-at point, while for the others placeFromLook
// returns early.
void MapClickWindow::onShowDragArea(const std::any& a) {
    const auto* size = std::any_cast<Vector2>(&a);
    if (!size) {
        engine::Debug::logError("SHOW_CAM_DRAG_AREA needs a 2D size");
        return;
    }
    setHalfSizes(size->x, size->y);
    setAxesBySize();
    if (auto* cc = CameraControl::Instance()) placeFromLook(cc->getCurLookAtPos());
    applyAreaSize();
}

// Replaces range, rate and centre as the set-up of types 1 and 3 does, but leaves _dragType and
// camForward alone.
void MapClickWindow::onDragAreaUpdate(const std::any& a) {
    const auto* s = std::any_cast<MapDragAreaStruct>(&a);
    if (!s) {
        engine::Debug::logError("CAM_DRAG_AREA_UPDATE needs a drag area record");
        return;
    }
    setHalfSizes(s->dragRange.x, s->dragRange.y);
    _dragMapRate = s->dragRate * 0.01f;
    setAxesBySize();
    _dragCenterPos = s->dragCenterPos;
    placeFromLook(s->lookAtPos);
    applyAreaSize();
}

// Keeps the rectangle in step when something else moves the camera, so that the next drag starts
// from the present view instead of jumping back to an old position.
void MapClickWindow::onCamPosUpdate(const std::any& a) {
    if (_dragType != 1 && _dragType != 3) return;
    if (const auto* p = std::any_cast<Vector3>(&a)) placeFromLook(*p);
}

// Type 1 maps through the stored camForward, which goes stale when the camera turns; type 3 reads
// the right axis anew at each use.
void MapClickWindow::onCamTransformChange(const std::any&) {
    if (_dragType == 1) computeCamForward();
}

void MapClickWindow::onAngleChangeSync(const std::any&) {
    if (_dragType == 2) placeFromAngles();
}

void MapClickWindow::onDragStateUpdate(const std::any& a) {
    const auto* b = std::any_cast<bool>(&a);
    if (b && _scrollArea) _scrollArea->setCanDrag(*b);
}

void MapClickWindow::onCamDragStop(const std::any&) {
    if (_scrollArea) _scrollArea->StopMovement();
}

void MapClickWindow::onCheckDis(const std::any& a) {
    const auto b = readBool(a);
    if (!b) {
        engine::Debug::logError("CHECK_DIS needs true or false; the distance mode stays as it was");
        return;
    }
    checkDis = *b;
    CalDistanceMananger::getInstance()->startDis(checkDis);
}

// ---- Drag mapping -------------------------------------------------------------------------------

void MapClickWindow::onValueChanged(Vector2) {
    if (!GlobalVar::v().canDragMap || !_areaTf) return;
    // The position comes from the rectangle, not from the argument. The signs below are those
    // placeFromLook solves for, so a change here needs the same change there. Dragging 20 to the
    // right at rate 0.1 moves the target 2 against the camera's right, so the scene follows the
    // pointer.
    const Vector2 p = dragPos();
    const float h = p.x * _dragMapRate, v = p.y * _dragMapRate;
    const Vector3& c = _dragCenterPos;
    auto* t = camTf();
    if (_dragType == 1) {
        if (!t) return;
        const Vector3 right = t->right();
        const Vector3& f = camForward;
        if (auto* cc = CameraControl::Instance())
            cc->SetFollowTargetPos(c.x - h * right.x + v * f.x, c.y, c.z - h * right.z + v * f.z);
    } else if (_dragType == 2) {
        // At the rate of 1 set for angle dragging, ten drag units turn the camera by one degree
        // from the middle angle.
        if (auto handle = cameraViewHandle()) handle->rotCamTo(h / 10 + _midPanAngle, v / 10 + _midTitleAngle);
    } else if (_dragType == 3) {
        if (!t) return;
        const Vector3 right = t->right();
        const Vector3 u = Vector3::up();
        if (auto* cc = CameraControl::Instance())
            cc->SetFollowTargetPos(c.x - h * right.x - v * u.x, c.y - h * right.y - v * u.y, c.z);
    }
}

// ---- Presses and releases -----------------------------------------------------------------------

void MapClickWindow::releaseSelected() {
    auto& g = GlobalVar::v();
    // selectRoleId itself is left alone; onPointerDown overwrites it right after this call.
    if (g.selectRoleId > 0)
        if (auto t = thing(-1, g.selectRoleId)) t->setSelected(false);
}

// The first match decides: several touches, a camera or acting state that blocks input, a repeated
// press, the distance mode, and only then what the ray hits, tried as an actor, as the hexagon map
// and as a plain collider.
void MapClickWindow::onPointerDown(engine::PointerEventData*) {
    _isClickHexagonMap = false;
    auto& g = GlobalVar::v();
    if (!g.canDragMap) return;
    if (checkTouchOper()) {
        cameraViewHandle()->isCanTouchOper = true;
        return;
    }
    if (auto handle = cameraViewHandle()) handle->isCanTouchOper = false;
    auto* cc = CameraControl::Instance();
    if ((cc && !cc->camState()) || g.isActing) return;
    const float now = engine::Time::time();
    // Drops a press that comes less than 0.1 seconds after the last accepted one; a negative time
    // means there is none to compare with. Storing the time after the test keeps rejected presses
    // from prolonging the wait.
    if (lastClickTime >= 0 && now - lastClickTime < 0.1f) return;
    lastClickTime = now;
    if (checkDis) {
        placeDistanceMarker();
        return;
    }
    if (auto ray = pointerRay()) {
        engine::RaycastHit hit;
        if (engine::Physics::raycast(*ray, hit, 1000, kTouchLayerMask) && hit.sceneObject()) {
            _clickObj = hit.sceneObject()->weak_from_this();
            clickStr = hit.sceneObject()->name();
        }
    }
    if (clickStr) {
        _startMouseX = CommonUtil::mousePositionX();
        _startMouseY = CommonUtil::mousePositionY();
        // An actor's collider is named by its id. A number that belongs to no actor goes on to the
        // hexagon test and then to the plain collider case.
        if (auto id = parseId(*clickStr)) {
            if (auto t = thing(0, *id)) {
                releaseSelected();
                // Forgetting the collider keeps the release from setting the actor's scale.
                _clickObj.reset();
                t->setSelected(true);
                g.selectRoleId = t->data() ? t->data()->roleId : *id;
                // A draggable actor holds the map still during this press; onPointerUp allows
                // dragging again.
                if (_scrollArea) _scrollArea->setCanDrag(!t->canDrag());
                return;
            }
            auto* scenes = Scene3DManager::instance();
            auto cfg = scenes->curSceneCfgData();
            // The hexagon ground is recognised by the scene id as its collider name. The cell is
            // worked out at release, so that a drag across the map reports none.
            if (*id == scenes->curShowSceneId() && cfg && cfg->isHexagonMap()) {
                _clickObj.reset();
                if (_scrollArea) _scrollArea->setCanDrag(true);
                _isClickHexagonMap = true;
                return;
            }
        }
        // A plain collider grows by 5 percent while pressed, and onPointerUp sets it back to 1.
        if (auto o = _clickObj.lock()) {
            o->transform().setLocalScale({1.05f, 1.05f, 1.05f});
            MsgUtil::callFunc("MAP_COLLIDER_CLICK_DOWN", std::any(*clickStr));
        }
    }
    if (_scrollArea) _scrollArea->setCanDrag(true);
}

// A tap reports a hexagon cell, a collider name or an actor's click info. A release after a drag
// reports nothing, yet clears the press state just the same.
void MapClickWindow::onPointerUp(engine::PointerEventData*) {
    auto& g = GlobalVar::v();
    if (g.canDragMap && !checkTouchOper()) {
        if (auto handle = cameraViewHandle()) handle->isCanTouchOper = true;
        if (_scrollArea) _scrollArea->setCanDrag(true);
        if (clickStr) {
            // A tap moves less than 2 on both axes: 1.5 and 1 still count, 0 and 2 do not.
            const bool tap = std::fabs(CommonUtil::mousePositionX() - _startMouseX) < 2 &&
                             std::fabs(CommonUtil::mousePositionY() - _startMouseY) < 2;
            // Below 1 no actor is selected, so the release is meant for the map.
            if (g.selectRoleId < 1) {
                if (tap && _isClickHexagonMap) {
                    auto cfg = Scene3DManager::instance()->curSceneCfgData();
                    engine::RaycastHit hit;
                    auto ray = pointerRay();
                    if (cfg && cfg->isHexagonMap() && ray && engine::Physics::raycast(*ray, hit, 100, kTouchLayerMask)) {
                        // The cell key comes from the ground point under the pointer at release;
                        // only x and z matter, not the height.
                        const int32_t key = LuaUtil::ConvertWorldPositionToCubeKey(hit.point.x, hit.point.z,
                                                                                   cfg->cellSize(), cfg->mapRadius());
                        engine::Debug::log("HEXAGONMAP_COLLIDER_CLICK" + std::to_string(key));
                        MsgUtil::callFunc("HEXAGONMAP_COLLIDER_CLICK", std::any(key));
                    }
                } else if (tap) {
                    engine::Debug::log("click " + *clickStr);
                    MsgUtil::callFunc("MAP_COLLIDER_CLICK_UP", std::any(*clickStr));
                }
            } else {
                if (auto t = thing(-1, g.selectRoleId)) {
                    if (tap) t->showClickInfo(*clickStr);
                    t->setSelected(false);
                }
                // Cleared even if the actor has vanished since the press, so that later taps reach
                // the map again.
                g.selectRoleId = 0;
            }
            clickStr.reset();
            _startMouseX = _startMouseY = 0;
            _isClickHexagonMap = false;
        }
    }
    // Placed outside the tests above, so an enlarged collider shrinks back even if map dragging
    // was switched off or a second touch came before the release. The lock is null when the object
    // no longer exists.
    if (auto o = _clickObj.lock()) o->transform().setLocalScale({1, 1, 1});
    _clickObj.reset();
}

// Goes through all hits, since other colliders can lie in front of the ground, and takes the first
// one named like the scene's model. The height is replaced by the scene's default look height, or
// 0 without configuration: a hit at (3, 7, 5) with look height 1 gives (3, 1, 5). Without a
// matching hit the marker stays where it is.
void MapClickWindow::placeDistanceMarker() {
    auto ray = pointerRay();
    if (!ray) return;
    auto* scenes = Scene3DManager::instance();
    auto cfg = scenes->curSceneCfgData();
    auto res = scenes->getSceneResCfgDataBySceneId(scenes->curShowSceneId());
    if (!res || !res->sceneModel()) return;
    for (const auto& hit : engine::Physics::raycastAll(ray->origin, ray->direction, 100000)) {
        auto* obj = hit.sceneObject();
        if (!obj || obj->name() != *res->sceneModel()) continue;
        const float y = cfg ? cfg->defaultLookPos().y : 0;
        CalDistanceMananger::getInstance()->setPos({hit.point.x, y, hit.point.z});
        return;
    }
}
