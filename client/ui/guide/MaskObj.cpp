/*
 * Draws a dimming image with one hole and passes touches inside the hole to a guide target. The
 * hole is _center (x, y, half width, half height) in the content's local space; setTargetInfo,
 * setTarget and setTargetFindInfo fill it, calculationRect sends it to the shader and checkInRect
 * tests touches against it. One timer serves the wait for a target, the shrink animation and the
 * watch on a held actor, and addTimer and clearTimer decide from that shared state whether it
 * runs. Script callbacks may dispose the mask, so methods that go on after one hold a reference to
 * it.
 */
#include "ui/guide/MaskObj.h"

#include <charconv>
#include <cmath>

#include "actors/ThingData.h"
#include "actors/ThingPlayer.h"
#include "actors/ThingUtil.h"
#include "core/CommonUtil.h"
#include "core/FrameTimerManager.h"
#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "core/Utils.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/Mathf.h"
#include "engine/Physics.h"
#include "engine/RectTransformUtility.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "resources/LoadManager.h"
#include "resources/ShaderMananger.h"
#include "scene/Scene3DManager.h"
#include "script/LuaUtil.h"
#include "script/views/SceneConfigData.h"
#include "ui/guide/GameFindObjMananger.h"
#include "ui/widgets/HandlerCalls.h"
#include "ui/widgets/ScrollContainer.h"
#include "ui/windows/MainWinDefine.h"
#include "ui/windows/WindowMananger.h"
#include "update/UrlManager.h"

namespace {

// Bit 9 alone (1 << 9), so the touch rays test a single layer.
constexpr int kTouchLayerMask = 512;
constexpr float kDegToRad = 0.017453292f;

float now() { return engine::Time::realtimeSinceStartup(); }

// The whole text must be a number: "12" and "-5" parse, while "12a", "+5", an empty text and a
// value too large for 64 bits give none.
std::optional<int64_t> parseId(const std::string& s) {
    int64_t v = 0;
    const auto* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end || s.empty()) return std::nullopt;
    return v;
}

bool live(const SimpleComponent::LuaRefPtr& r) { return r && !r->isReleased(); }

std::shared_ptr<ThingPlayer> shownThing(int64_t fightId, int64_t id) {
    return ThingUtil::instance()->getThingById(0, fightId, id);
}

}  // namespace

MaskObj::MaskObj(engine::SceneObject* parent) : SimpleComponent(parent) {
    clickScale = false;
    // During construction this resolves to MaskObj's own version, even for a derived class.
    buildShowItem();
}

MaskObj::~MaskObj() = default;

// ---- Construction and appearance -----------------------------------------------------------------

void MaskObj::buildShowItem() {
    UIComponent::buildShowItem();
    if (!content) return;
    content->setName("MaskObj");
    // The image is created once; a later build keeps the existing image and its current colour.
    if (!_component) {
        _alpha = 0.5f;
        _color = engine::Color{0, 0, 0, 0.5f};
        auto img = content->addComponent<engine::Image>();
        img->raycastTarget = false;
        img->setMaskable(true);
        img->setColor(_color);
        _component = img;
    }
    auto* shaders = ShaderMananger::getInstance();
    // Until the shader arrives the mask has no material and shows as a plain dimmer;
    // onShaderLoaded completes it.
    if (shaders->initState() < 2) {
        LoadManager::getInstance()->LoadShader(UrlManager::fixFileSuffix(std::string("/shader/shader")),
                                               DownCompleteDelegate::bind<&MaskObj::onShaderLoaded>(this), {},
                                               nullptr, nullptr, 300, 60, false, false);
    } else {
        updateComponentShader();
    }
}

void MaskObj::onShaderLoaded(LoadRequest*, const std::any&) {
    // Initialises the shader manager if nobody has done so yet, because the lookup that follows
    // depends on it.
    if (ShaderMananger::getInstance()->initState() == 0) ShaderMananger::init();
    updateComponentShader();
}

// Tries the loaded shaders first, then the engine's own lookup under "UI/". If both fail, the mask
// stays without a new material and keeps working as a dimmer.
void MaskObj::updateComponentShader() {
    auto shader = ShaderMananger::getInstance()->getShader(kShaderName);
    if (!shader) shader = engine::Shader::find(std::string("UI/") + kShaderName);
    if (!shader) return;
    // Each mask has its own material, so its hole values do not affect another mask.
    _material = std::make_shared<engine::Material>(shader);
    if (_component) _component->setMaterial(_material);
    // A new material knows nothing of the hole, so the type, angle and centre have to be sent
    // again.
    calculationRect();
}

void MaskObj::SetDimensions(int32_t w, int32_t h) {
    // A size below 1 means the full background size, which is what a mask over the whole interface
    // needs.
    if (w < 1) w = MainWinDefine::bgWidth;
    if (h < 1) h = MainWinDefine::bgHeight;
    SimpleComponent::SetDimensions(w, h);
}

// ---- Shape --------------------------------------------------------------------------------------

void MaskObj::setMTypeValue(int32_t v) {
    // Scripts pass a plain number; one outside the range from CIRCLE to NONE is ignored and the
    // present shape stays.
    if (v < CIRCLE || v > NONE) return;
    setMType(static_cast<MaskObjType>(v));
}

void MaskObj::setMType(MaskObjType t) {
    if (t == _mType) return;
    _mType = t;
    // A running shrink cannot carry over, because a circle animates one radius and the other
    // shapes animate two half sizes.
    clearShrink();
    calculationRect();
}

void MaskObj::setRotAngle(float a) {
    // The angle is remembered for all shapes; calculationRect sends it when the shape later
    // becomes one that can be rotated.
    _rotAngle = a;
    if (_material && (_mType == RECTANGLE || _mType == CIRCLERECTANGLE)) _material->setFloat("_Angle", a);
}

void MaskObj::setBTargetCanLongPress(bool v) {
    _bTargetCanLongPress = v;
    applyLongPressToScroll();
}

void MaskObj::applyLongPressToScroll() {
    // Has an effect when the target's widget is a scroll container; it is called again on each
    // placement because the widget may have changed.
    if (auto* s = dynamic_cast<ScrollContainer*>(targetComponent())) s->setCanLongPress(_bTargetCanLongPress);
}

bool MaskObj::isScrollTarget() const { return dynamic_cast<ScrollContainer*>(targetComponent()) != nullptr; }

bool MaskObj::targetTweening() const {
    auto* c = targetComponent();
    return c && c->isTweenState();
}

void MaskObj::setCenterShader(const Rect4& c) {
    if (_material) _material->setVector("_Center", {c[0], c[1], c[2], c[3]});
}

void MaskObj::setSilder(float v) {
    if (_material) _material->setFloat("_Silder", v);
}

void MaskObj::calculationRect() {
    // Without a material only the shader values are skipped: the radius and the visibility
    // still follow the hole, so hit tests work on a plain dimmer too.
    if (_material) {
        if (_mType == RECTANGLE || _mType == CIRCLERECTANGLE) _material->setFloat("_Angle", _rotAngle);
        _material->setFloat("_RectType", _mType == RECTANGLE ? 1.0f : _mType == CIRCLERECTANGLE ? 2.0f : 0.0f);
    }
    // While a target is still being searched for, the hole's final place is unknown, so the shader
    // keeps its old values. Position type 1 is exempt, as its coordinates are final. placeOnTarget
    // clears the search time before it calls here for the same reason.
    if (_startFindTargetTime > 0 && _posType != 1) return;
    // Despite its name this is used as a radius: checkInRect compares it with the distance from
    // the centre. Half sizes 60 and 40 give a circle of radius 60.
    _diameter = std::max(_center[2], _center[3]);
    // Without a shrink the final hole is drawn. A shrinking rectangle is drawn from _startCenter,
    // whose half sizes move towards _center, while a shrinking circle keeps its centre and moves
    // only the slider value.
    if (_shrinkTime <= 0) {
        setCenterShader(_center);
        setSilder(_diameter);
    } else if (_mType != CIRCLE) {
        setCenterShader(_startCenter);
        setSilder(_diameter);
    } else {
        setCenterShader(_center);
        setSilder(_shrinkStartValue);
    }
    checkShowState();
}

void MaskObj::checkShowState() {
    if (!content) return;
    // The mask stays hidden while a target is being searched for or is still moving, so no hole
    // shows in the wrong place. _isActive can hide it in any case.
    const bool show = _startFindTargetTime <= 0 || (bGetTarget() && !_needCheckTargetTweenState);
    content->setActive(_isActive && show);
}

// Tests a point in the content's local space against the final hole, not against the current stage
// of a shrink. Points on a circle's edge count as inside, points on a rectangle's edge as outside.
bool MaskObj::checkInRect(float rx, float ry) const {
    const float cx = _center[0], cy = _center[1], hw = _center[2], hh = _center[3];
    switch (_mType) {
        case CIRCLE: {
            const float dx = rx - cx, dy = ry - cy;
            return dx * dx + dy * dy <= _diameter * _diameter;
        }
        case RECTANGLE:
        case CIRCLERECTANGLE: {
            const float th = _rotAngle * kDegToRad;
            const float c = std::cos(th), s = std::sin(th);
            const float dx = rx - cx, dy = ry - cy;
            // Turns the point into the rectangle's own axes, so that a plain range check is
            // enough. With centre (0, 0), half sizes 50 and 20 and an angle of 90, the point (0,
            // 40) becomes (-40, 0) and is inside, though without the rotation it would lie above
            // the hole.
            const float xr = cx + c * dx - s * dy;
            const float yr = cy + s * dx + c * dy;
            if (cx - hw < xr && xr < cx + hw && cy - hh < yr && yr < cy + hh) return true;
            if (_mType == RECTANGLE) return false;
            // The third shape adds a round cap of radius hh at both ends, outside the rectangle's
            // width. With half sizes 50 and 20 and no rotation, the point (60, 0) is 10 from the
            // cap centre (50, 0) and so inside.
            auto near = [&](float px, float py) {
                const float ex = rx - px, ey = ry - py;
                return std::sqrt(ex * ex + ey * ey) < hh;
            };
            // The cap centres lie hw away from the middle along the rotated long axis.
            return near(cx - c * hw, cy + s * hw) || near(cx + c * hw, cy - s * hw);
        }
        default:
            return false;
    }
}

// ---- Resolving the target's widget --------------------------------------------------------------

void MaskObj::resolveComponent(engine::Transform* target, bool walk) {
    // A target without a pool link of its own or on the walk takes no widget, so touches in
    // the new hole no longer reach the previous target's widget.
    _targetComponent.reset();
    if (!target || !target->sceneObject()) return;
    std::shared_ptr<PoolConnect> link = target->sceneObject()->getComponent<PoolConnect>();
    // Without a link of its own, the target may be an item inside a scroll container, whose link
    // is then used. The direct parent is tried first, then the ancestors one after another.
    if (!link && walk) {
        engine::Transform* p = target->parent();
        if (p && p->sceneObject() && p->sceneObject()->name() == ScrollContainerStr) {
            link = p->sceneObject()->getComponent<PoolConnect>();
        } else {
            for (; p; p = p->parent()) {
                auto* o = p->sceneObject();
                if (!o) break;
                // The climb ends at the target's window, so a scroll container further out is not
                // taken for the target's own.
                if (_targetWinName && o->name() == *_targetWinName) break;
                if (o->name() == ScrollContainerStr) {
                    link = o->getComponent<PoolConnect>();
                    break;
                }
            }
        }
    }
    if (!link || !link->poolTarget) return;
    // The widget is kept as a weak reference, so it reads as none once it is destroyed. A linked
    // object that is not a UIComponent leaves the target without a widget.
    if (auto* ui = dynamic_cast<UIComponent*>(link->poolTarget))
        _targetComponent = std::static_pointer_cast<UIComponent>(ui->weak_from_this().lock());
}

// Fixes the hole on the target that is held now and ends the search. The offsets are passed in
// rather than read from _center, because _center is overwritten with the final position.
void MaskObj::placeOnTarget(float px, float py, bool withClearTimer) {
    auto target = _targetTf.lock();
    if (!target) return;
    applyLongPressToScroll();
    float hw = _center[2], hh = _center[3];
    if (auto* r = dynamic_cast<engine::RectTransform*>(&target->transform())) {
        // A size of 0 means "take it from the target". The hole works with half sizes, so a 200 by
        // 80 target gives 100 and 40.
        if (hw == 0) hw = r->sizeDelta().x * 0.5f;
        if (hh == 0) hh = r->sizeDelta().y * 0.5f;
    }
    float x = px, y = py;
    // Position type 2 adds the offsets to the target's position in the content's space: a target
    // at (120, -40) with offset (10, 0) puts the hole at (130, -40). For other types the offsets
    // are the position itself.
    if (_posType == 2 && content) {
        const engine::Vector3 local = content->transform().inverseTransformPoint(target->transform().position());
        x = local.x + px;
        y = local.y + py;
    }
    _center = {x, y, hw, hh};
    _startCenter[0] = x;
    _startCenter[1] = y;
    // The search state has to be cleared before calculationRect, which otherwise returns early and
    // leaves the mask hidden.
    _startFindTargetTime = 0;
    _delayCheckFindTargetTime = 0;
    _needCheckTargetTweenState = false;
    calculationRect();
    // The timer's own update passes false, since it goes on to the shrink and removes the timer at
    // its end.
    if (withClearTimer) clearTimer();
    // Comes last, because a script callback may set another target or dispose the mask.
    callInitFun();
}

// ---- Placing the hole ---------------------------------------------------------------------------

void MaskObj::setTargetInfo(const std::string& winName, const std::string& path, int32_t posType, float px,
                            float py, float w, float h, float delayFindTime, bool bHandleTrget) {
    // Without both names there is no target to look for, so the coordinates are taken as they are
    // and the hole is placed at once.
    const bool fixed = winName.empty() || path.empty();
    if (fixed && posType == 2) posType = 1;
    _posType = posType;
    _bHandleTarget = bHandleTrget;
    _center = {px, py, w, h};
    _startCenter[0] = px;
    // _startCenter keeps the raw offsets, from which the timer later places the hole once the
    // target turns up.
    _startCenter[1] = py;
    _needCheckTargetTweenState = false;
    if (fixed) {
        clearTarget();
        clearShrink();
        calculationRect();
        callInitFun();
        return;
    }
    // Asking again for the same window and path keeps the target already held; a new pair replaces
    // it.
    if (!_targetWinName || *_targetWinName != winName || !_targetPath || *_targetPath != path) {
        // Without a delay the first look happens now. With one, the old target is dropped and the
        // mask hidden until the timer looks.
        if (delayFindTime <= 0) {
            auto found = WindowMananger::getInstance()->findBoneInWinByPath(winName, path);
            _targetTf = found;
            if (!found) _targetComponent.reset();
        } else {
            clearTarget();
            checkShowState();
        }
        // Stored after clearTarget, which resets both names; the timer needs them to repeat the
        // search.
        _targetWinName = winName;
        _targetPath = path;
    }
    _delayCheckFindTargetTime = delayFindTime;
    auto target = _targetTf.lock();
    if (!target) {
        // A start time above 0 is the mark of a running search, read by checkShowState, the timer
        // functions and calculationRect.
        _startFindTargetTime = now();
        checkShowState();
        addTimer();
        return;
    }
    placeOnTargetOrWait(target->transform(), px, py);
}

void MaskObj::placeOnTargetOrWait(engine::Transform& target, float px, float py) {
    resolveComponent(&target, true);
    // A target whose widget is still being animated would give a passing position. The request
    // goes back into the search state, and the timer places the hole when the movement has ended.
    if (bCheckTargetTweenState && targetTweening()) {
        _needCheckTargetTweenState = true;
        _startFindTargetTime = now();
        checkShowState();
        addTimer();
        return;
    }
    placeOnTarget(px, py, true);  // runs the init callbacks
}

void MaskObj::setTarget(const std::shared_ptr<engine::SceneObject>& obj, int32_t posType, float px, float py,
                        float w, float h, bool bHandleTrget) {
    // Without an object there is no position to follow, so the coordinates are used directly.
    if (!obj) posType = 1;
    _posType = posType;
    _bHandleTarget = bHandleTrget;
    _center = {px, py, w, h};
    _startCenter[0] = px;
    _startCenter[1] = py;
    _needCheckTargetTweenState = false;
    // With type 1 the object does not shape the hole; it is kept so that touches in the hole can
    // reach its widget. The sizes are used as given, 0 included.
    if (posType == 1) {
        clearTarget();
        clearShrink();
        if (obj) {
            _targetTf = obj;
            // No walk here: only a link on the object itself counts, so an enclosing scroll
            // container is not picked up.
            resolveComponent(&obj->transform(), false);
        }
        calculationRect();
        callInitFun();
        return;
    }
    _targetTf = obj;
    _delayCheckFindTargetTime = 0;
    placeOnTargetOrWait(obj->transform(), px, py);
}

// Takes over the result of a GameFindObjMananger request by its key. The request is read and not
// released, so that stays with whoever made it.
void MaskObj::setTargetFindInfo(float t, int32_t posType, float px, float py, float w, float h, bool bHandleTrget) {
    clearTarget();
    clearShrink();
    _posType = posType;
    _bHandleTarget = bHandleTrget;
    auto info = GameFindObjMananger::instance()->getInfo(t);
    auto target = info ? info->target() : nullptr;
    // An unknown key, a released request or a destroyed target falls back to a hole at the given
    // coordinates.
    if (!target) {
        _posType = 1;
        _center = {px, py, w, h};
    } else {
        _targetPath = info->path;
        // A scene request has no window name, so its root takes that place; isSceneTarget later
        // reads it to choose between scene and interface touches.
        _targetWinName = info->winName && !info->winName->empty() ? info->winName : info->rootName;
        _targetTf = target;
        if (info->sceneId > 0) {
            if (w == 0 || h == 0) {
                // A scene object has no rectangle, so missing sizes come from the first box
                // collider below it: its size times its world scale times 10. A box 2 wide at
                // scale 1.5 gives 30. Without a collider both sizes are 75, and a size passed by
                // the caller is kept.
                const auto boxes = Utils::GetComponentsInChildren<engine::BoxCollider>(target);
                const auto box = boxes.empty() ? nullptr : boxes.front();
                float bw = 75, bh = 75;
                if (box) {
                    const engine::Vector3 s = box->sceneObject()->transform().lossyScale();
                    bw = std::fabs(box->size().x * s.x) * 10;
                    bh = std::fabs(box->size().y * s.y) * 10;
                }
                if (w == 0) w = bw;
                if (h == 0) h = bh;
            }
            if (posType == 2 && content) {
                engine::Vector3 p = target->transform().position();
                auto main = GlobalVar::mainCamera();
                auto ui = GlobalVar::uiCamera();
                // The scene and the interface have different cameras, so the position goes through
                // the main camera to the screen and from there into the interface's world, before
                // it is turned into the content's space.
                if (main && ui) p = ui->screenToWorldPoint(main->worldToScreenPoint(p));
                p = content->transform().inverseTransformPoint(p);
                _center = {p.x + px, p.y + py, w, h};
            } else {
                _center = {px, py, w, h};
            }
        } else if (_targetWinName) {
            resolveComponent(&target->transform(), true);
            if (auto* r = dynamic_cast<engine::RectTransform*>(&target->transform())) {
                if (w == 0) w = r->sizeDelta().x * 0.5f;
                if (h == 0) h = r->sizeDelta().y * 0.5f;
            }
            float x = px, y = py;
            if (posType == 2 && content) {
                const auto local = content->transform().inverseTransformPoint(target->transform().position());
                x += local.x;
                y += local.y;
            }
            _center = {x, y, w, h};
        }
    }
    // Has to follow resolveComponent, as it acts on the widget found there.
    applyLongPressToScroll();
    _startCenter[0] = _center[0];
    _startCenter[1] = _center[1];
    calculationRect();
    callInitFun();
}

void MaskObj::clearTarget() {
    // Undoes the enlarged object and the actor selection of a press still in progress, before the
    // target it belongs to is forgotten.
    if (_clickStr) clearPressObject();
    _needCheckTargetTweenState = false;
    _bTargetMouseDown = false;
    _targetTf.reset();
    _targetComponent.reset();
    _targetWinName.reset();
    _targetPath.reset();
    // The search time must be cleared before clearTimer, which keeps the timer while a search is
    // marked. A running shrink is left alone, and the timer goes on for it.
    _startFindTargetTime = 0;
    _delayCheckFindTargetTime = 0;
    clearTimer();
}

void MaskObj::clearPressObject() {
    _clickStr.reset();
    _startMouseX = _startMouseY = 0;
    _isClickHexagonMap = false;
    // Takes back the enlargement made by the mouse-down handler.
    if (auto o = _clickObj.lock()) o->transform().setLocalScale({1, 1, 1});
    _clickObj.reset();
    releaseSelected();
}

// The selected actor's id is global state, with 0 for none. It is cleared even when the actor
// itself can no longer be found, so that a stale id does not keep the timer alive.
void MaskObj::releaseSelected() {
    auto& g = GlobalVar::v();
    if (g.selectRoleId <= 0) return;
    if (auto t = shownThing(-1, g.selectRoleId)) t->setSelected(false);
    g.selectRoleId = 0;
}

// ---- Shrink -------------------------------------------------------------------------------------

void MaskObj::setShrinkValue(float sTime, float startW, float startH) {
    // Should follow the placing of the hole, as the start is compared with the final size, and
    // placing a fixed hole ends a running shrink.
    _shrinkTime = sTime;
    float startHalfW = startW;
    // A negative start means the full background: its width and height for rectangles, its height
    // as the radius for a circle.
    if (startW < 0) {
        _shrinkStartValue = static_cast<float>(MainWinDefine::bgHeight);
        startHalfW = static_cast<float>(MainWinDefine::bgWidth);
    } else {
        _shrinkStartValue = startW;
    }
    if (startH < 0) startH = static_cast<float>(MainWinDefine::bgHeight);
    _startCenter[2] = startHalfW;
    _startCenter[3] = startH;
    // If the start equals the final size there is nothing to animate, and no completion callback
    // is made. Otherwise the first stage is drawn now instead of at the next tick.
    if (!checkShrink()) {
        clearTimer();
        return;
    }
    setCenterShader(_startCenter);
    setSilder(_shrinkStartValue);
}

bool MaskObj::checkShrink() {
    if (_shrinkTime > 0) {
        const bool differs = _mType == CIRCLE ? _shrinkStartValue != _diameter
                                              : (_startCenter[2] != _center[2] || _startCenter[3] != _center[3]);
        if (differs) {
            addTimer();
            return true;
        }
    }
    _shrinkTime = 0;
    return false;
}

// Ends the shrink by moving the start values onto the final ones. It does not redraw, so callers
// that need the final hole on screen send it to the shader themselves.
void MaskObj::clearShrink() {
    _shrinkTime = 0;
    _shrinkStartValue = _diameter;
    _startCenter = _center;
    clearTimer();
}

// ---- The update timer ---------------------------------------------------------------------------

void MaskObj::addTimer() {
    // The timer has three users: a shrink, a search and a held press. With none of them active, a
    // running timer is removed.
    if (_shrinkTime <= 0 && _startFindTargetTime <= 0 && !_clickStr) {
        clearTimer();
        return;
    }
    // The flag keeps the update from being registered twice.
    if (_bAddTime) return;
    _bAddTime = true;
    FrameTimerManager::getInstance()->add(kTimerName, 0.02f, OnTick0::bind<&MaskObj::onMaskShrinkUpdate>(this), -1,
                                          nullptr, 10);
}

void MaskObj::clearTimer() {
    // Refuses while a shrink or a search still needs the ticks, so callers may call it freely
    // after finishing their own part.
    if (_shrinkTime > 0 || _startFindTargetTime > 0) return;
    // While an actor is held, the timer has to keep checking that the pointer is still inside the
    // hole.
    if (GlobalVar::v().selectRoleId >= 1 && _clickStr) return;
    if (!_bAddTime) return;
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&MaskObj::onMaskShrinkUpdate>(this));
    _bAddTime = false;
}

void MaskObj::onMaskShrinkUpdate(float dt) {
    // Keeps the mask alive to the end of the update, even if a callback drops the last outside
    // reference.
    auto keep = weak_from_this().lock();
    if (_startFindTargetTime > 0) {
        // The delay is counted down first; until it has run out neither the search nor a shrink
        // advances.
        if (_delayCheckFindTargetTime > 0) {
            _delayCheckFindTargetTime -= dt;
            return;
        }
        auto target = _targetTf.lock();
        if (!target && _targetWinName && _targetPath) {
            target = WindowMananger::getInstance()->findBoneInWinByPath(*_targetWinName, *_targetPath);
            _targetTf = target;
        }
        if (!target) {
            // The time limit runs from the start of the search and includes the delay, but the
            // look above comes first, so a long delay still leaves one attempt.
            if (findTargetOverTime <= now() - _startFindTargetTime) {
                const bool shrinking = _shrinkTime > 0;
                clearTarget();
                clearTimer();
                // The failure callback is reserved for a search that had a shrink waiting on it;
                // otherwise the search ends without one. The shrink has to be cleared as well,
                // since clearTimer keeps the timer while it is marked.
                if (shrinking) {
                    clearShrink();
                    callShrinkFail();
                }
            }
            return;
        }
        // The first tick with a target looks for its widget; later ticks just ask the known widget
        // whether it still moves. Either way a moving target keeps the mask hidden and the search
        // open.
        if (!targetComponent()) {
            resolveComponent(&target->transform(), true);
            if (bCheckTargetTweenState && targetTweening()) {
                _needCheckTargetTweenState = true;
                checkShowState();
                return;
            }
        } else if (targetTweening()) {
            _needCheckTargetTweenState = true;
            checkShowState();
            return;
        }
        // The hole keeps the offsets and sizes stored when the search began.
        placeOnTarget(_startCenter[0], _startCenter[1], false);
        // The init callbacks ran inside placeOnTarget and may have disposed the mask.
        if (disposed()) return;
    }
    if (_shrinkTime > 0) {
        // The animation advances by the fixed time step at each tick, not by the dt passed in.
        const float step = engine::Time::fixedDeltaTime();
        if (_mType != CIRCLE) {
            const float oldW = _startCenter[2], oldH = _startCenter[3];
            // The velocity members carry smoothDamp's speed from tick to tick and separate width
            // from height.
            const float nw = engine::Mathf::smoothDamp(oldW, _center[2], _shrinkVelocityH, _shrinkTime, step);
            const float nh = engine::Mathf::smoothDamp(oldH, _center[3], _shrinkVelocityV, _shrinkTime, step);
            _startCenter[2] = nw;
            _startCenter[3] = nh;
            const float mw = nw - oldW, mh = nh - oldH;
            // A rectangle is finished when both half sizes change by less than 0.1 in one tick;
            // the hole then jumps to its exact final size. Testing both keeps the shrink going
            // while one side still moves.
            if (mw > -0.1f && mw < 0.1f && mh > -0.1f && mh < 0.1f) {
                // Cleared before the callback, so that a script can start the next shrink from it.
                clearShrink();
                setCenterShader(_center);
                callShrinkComplete();
            } else {
                setCenterShader({_startCenter[0], _startCenter[1], nw, nh});
            }
        } else {
            const float v = engine::Mathf::smoothDamp(_shrinkStartValue, _diameter, _shrinkVelocity, _shrinkTime, step);
            _shrinkStartValue = v;
            // A circle ends by its distance to the final radius, not by the size of the step: with
            // a final radius of 60, a value of 60.05 ends it.
            if (std::fabs(v - _diameter) < 0.1f) {
                clearShrink();
                setSilder(_diameter);
                callShrinkComplete();
            } else {
                setSilder(v);
            }
        }
        if (disposed()) return;
    }
    // Leaving the hole with the button held cancels the press: the actor is deselected, and the
    // mouse-up handler then finds nothing to report.
    if (_clickStr && !pointerInHole()) {
        _clickStr.reset();
        _bTargetMouseDown = false;
        releaseSelected();
    }
    // Removes the timer once no shrink, search or held actor is left.
    clearTimer();
}

// ---- Touches ------------------------------------------------------------------------------------

bool MaskObj::isSceneTarget() const {
    // Tells whether touches go to the 3D scene by ray or to an interface widget.
    return _targetWinName && (*_targetWinName == ThingContainerStr || Scene3DManager::checkSceneRoot(*_targetWinName));
}

// Converts the pointer into the same local space as _center. It fails when the mask has no
// rectangle or the screen point cannot be projected onto it, and callers then treat the pointer as
// outside.
bool MaskObj::pointerLocal(float& x, float& y) {
    auto ui = GlobalVar::uiCamera();
    auto* r = rectTf();
    if (!r) return false;
    const engine::Vector3 m = CommonUtil::mousePosition();
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {m.x, m.y}, ui.get(), local))
        return false;
    x = local.x;
    y = local.y;
    return true;
}

bool MaskObj::pointerInHole() {
    float x = 0, y = 0;
    return pointerLocal(x, y) && checkInRect(x, y);
}

void MaskObj::onMouseDownFun(engine::PointerEventData* e) {
    _isClickHexagonMap = false;
    // A press during the shrink is ignored completely, the base class's handling included.
    if (_shrinkTime > 0) return;
    auto keep = weak_from_this().lock();
    _bTargetMouseDown = true;
    _startMouseX = CommonUtil::mousePositionX();
    _startMouseY = CommonUtil::mousePositionY();
    if (isSceneTarget()) {
        auto main = GlobalVar::mainCamera();
        if (_bHandleTarget && bGetTarget() && main && pointerInHole()) {
            engine::RaycastHit hit;
            // The hit object's name is what identifies it: a number is tried as an actor's id and
            // then as the shown scene's id, and any other name stands for a map object.
            if (engine::Physics::raycast(main->screenPointToRay(CommonUtil::mousePosition()), hit, 100,
                                         kTouchLayerMask) &&
                hit.sceneObject()) {
                _clickObj = hit.sceneObject()->weak_from_this();
                _clickStr = hit.sceneObject()->name();
            }
        }
        if (_clickStr) {
            if (auto id = parseId(*_clickStr)) {
                if (auto thing = shownThing(0, *id)) {
                    releaseSelected();
                    // An actor shows its selection itself, so it is not enlarged below and sends
                    // no map message.
                    _clickObj.reset();
                    thing->setSelected(true);
                    GlobalVar::v().selectRoleId = thing->data() ? thing->data()->roleId : *id;
                    // The timer watches whether the pointer leaves the hole while the actor is
                    // held.
                    addTimer();
                } else if (*id == Scene3DManager::instance()->curShowSceneId()) {
                    auto cfg = Scene3DManager::instance()->curSceneCfgData();
                    // On a hexagon map the hit ground carries the scene's id. The cell is worked
                    // out on release, so here the kind of press is merely noted.
                    if (cfg && cfg->isHexagonMap()) {
                        _clickObj.reset();
                        _isClickHexagonMap = true;
                    }
                }
            }
            // Reached with an object just for map objects, since the actor and hexagon cases have
            // reset it.
            if (auto o = _clickObj.lock()) {
                o->transform().setLocalScale({1.05f, 1.05f, 1.05f});
                MsgUtil::callFunc("MAP_COLLIDER_CLICK_DOWN", std::any(*_clickStr));
            }
        }
    } else if (_bHandleTarget && GlobalVar::uiCamera()) {
        auto* w = targetComponent();
        // Scroll containers and long-press targets need the press at once. For other widgets it is
        // held back and sent together with the release.
        if (w && (isScrollTarget() || _bTargetCanLongPress) && pointerInHole()) w->callUIItemMouseDown(nullptr);
    }
    clearTimer();
    SimpleComponent::onMouseDownFun(e);
}

void MaskObj::onMouseClickFun(engine::PointerEventData* e) {
    // Without any listener the click is dropped before the target's widget hears of it.
    const bool listeners = !list.empty() || !luaList.empty() || !_luaSelectedCallBackList.empty();
    if (!listeners || !e || !content || e->currentRaycastObject() != content.get()) return;
    auto keep = weak_from_this().lock();
    // Targets in the actor container are left out, because their clicks are handled on release by
    // onMouseUpFun.
    if (_shrinkTime <= 0 && !(_targetWinName && *_targetWinName == ThingContainerStr) && GlobalVar::uiCamera() &&
        pointerInHole()) {
        auto* w = targetComponent();
        if (_bHandleTarget && w) {
            if (_bTargetCanPress) {
                // The widget's click handler may close its window; the extra reference keeps the
                // object valid for the check after the call.
                auto hold = _targetComponent.lock();
                w->callUIItemClick(nullptr);
                // If the click removed the widget or the target, the listeners are still told, and
                // nothing more is asked of the old target.
                if (!targetComponent() || hold->disposed()) {
                    callSelectedFun();
                    callUIItemClick(e);
                    return;
                }
            }
            // For a scroll container the selection is reported on release, where a drag can be
            // told from a tap.
            if (!isScrollTarget()) callSelectedFun();
        } else {
            callSelectedFun();
        }
    }
    callUIItemClick(e);
}

void MaskObj::onMouseUpFun(engine::PointerEventData* e) {
    auto keep = weak_from_this().lock();
    if (_bTargetMouseDown && _shrinkTime <= 0) {
        _bTargetMouseDown = false;
        const float mx = CommonUtil::mousePositionX(), my = CommonUtil::mousePositionY();
        // A tap is a movement of less than 2 on both axes between press and release.
        const bool tap = std::fabs(mx - _startMouseX) < 2 && std::fabs(my - _startMouseY) < 2;
        if (isSceneTarget()) {
            if (_bHandleTarget && bGetTarget() && _clickStr) {
                auto& g = GlobalVar::v();
                // No selected actor means the press hit a map object or the hexagon ground.
                if (g.selectRoleId < 1) {
                    if (tap) {
                        if (_isClickHexagonMap) {
                            auto cfg = Scene3DManager::instance()->curSceneCfgData();
                            auto main = GlobalVar::mainCamera();
                            engine::RaycastHit hit;
                            // The ray is cast again, since the hit point was not kept from the
                            // press; its x and z give the key of the cell.
                            if (cfg && cfg->isHexagonMap() && main &&
                                engine::Physics::raycast(main->screenPointToRay(CommonUtil::mousePosition()), hit,
                                                         100, kTouchLayerMask)) {
                                const int32_t key = LuaUtil::ConvertWorldPositionToCubeKey(
                                    hit.point.x, hit.point.z, cfg->cellSize(), cfg->mapRadius());
                                MsgUtil::callFunc("HEXAGONMAP_COLLIDER_CLICK", std::any(key));
                            }
                        } else {
                            MsgUtil::callFunc("MAP_COLLIDER_CLICK_UP", std::any(*_clickStr));
                        }
                    }
                } else {
                    if (auto t = shownThing(-1, g.selectRoleId)) {
                        // The click information needs a tap and a pressable target, but the
                        // selection is taken off in any case.
                        if (_bTargetCanPress && tap) t->showClickInfo(*_clickStr);
                        t->setSelected(false);
                    }
                    g.selectRoleId = 0;
                }
            }
            // Runs whatever the outcome, so that a drag or a blocked press leaves no enlarged
            // object or old name behind.
            _clickStr.reset();
            _startMouseX = _startMouseY = 0;
            _isClickHexagonMap = false;
            if (auto o = _clickObj.lock()) o->transform().setLocalScale({1, 1, 1});
            _clickObj.reset();
        } else if (_bHandleTarget && GlobalVar::uiCamera() && targetComponent() && pointerInHole()) {
            // Either handler may replace the target, so both calls and the scroll check use the
            // widget held here.
            auto hold = _targetComponent.lock();
            const bool scroll = isScrollTarget();
            // Sends the press that mouse down held back, so the widget gets a matching pair.
            if (!_bTargetCanLongPress && !scroll) hold->callUIItemMouseDown(nullptr);
            hold->callUIItemMouseUp(nullptr);
            if (auto* s = dynamic_cast<ScrollContainer*>(hold.get())) {
                // In a container that can be dragged, a movement of 4 or more on either axis is
                // scrolling and selects nothing. One that cannot be dragged reports the selection
                // at any distance.
                if (s->canDrag()) {
                    if (std::fabs(mx - _startMouseX) < 4 && std::fabs(my - _startMouseY) < 4) callSelectedFun();
                } else {
                    callSelectedFun();
                }
            }
        }
    } else if (_clickStr) {
        clearPressObject();
    }
    clearTimer();
    SimpleComponent::onMouseUpFun(e);
}

void MaskObj::checkListener(bool bForce) {
    // Selected callbacks need the relay as the base class's own lists do.
    SimpleComponent::checkListener(bForce || !_luaSelectedCallBackList.empty());
}

// ---- Script callbacks ---------------------------------------------------------------------------

void MaskObj::addPerTable(ScriptList& l, const LuaRefPtr& tab, const LuaRefPtr& fun) {
    // A table has at most one record in the list. Adding the same function again changes nothing;
    // another function replaces the old one in place, so the order of calls stays.
    for (auto& r : l)
        if (luabind::refEquals(r->table, tab)) {
            if (luabind::refEquals(r->fun, fun)) return;
            r->clean();
            r->table = tab;
            r->fun = fun;
            return;
        }
    // Space is reserved before a record is taken, so the push_back has no allocation left that
    // could fail.
    l.reserve(l.size() + 1);
    auto rec = LuaCallBack::getObject();
    rec->table = tab;
    rec->fun = fun;
    l.push_back(std::move(rec));
}

void MaskObj::addInitCallBack(const LuaRefPtr& tab, const LuaRefPtr& fun) { addPerTable(_luaInitPosCallBackList, tab, fun); }

void MaskObj::addSelectedCall(const LuaRefPtr& tab, const LuaRefPtr& fun) {
    const size_t before = _luaSelectedCallBackList.size();
    addPerTable(_luaSelectedCallBackList, tab, fun);
    // Only a new record can change whether the relay is needed; a replacement leaves the count as
    // it was.
    if (_luaSelectedCallBackList.size() > before) checkListener(false);
}

void MaskObj::addShrinkCallBack(const LuaRefPtr& tab, const LuaRefPtr& shrinkComplete, const LuaRefPtr& shrinkFail) {
    for (auto& r : _luaShrinkCallBackList)
        if (luabind::refEquals(r->table, tab)) {
            if (!luabind::refEquals(r->fun, shrinkComplete) && !luabind::refEquals(r->otherFun, shrinkFail)) {
                r->clean();
                r->table = tab;
                r->fun = shrinkComplete;
                r->otherFun = shrinkFail;
            }
            return;
        }
    _luaShrinkCallBackList.reserve(_luaShrinkCallBackList.size() + 1);
    auto rec = LuaCallBack::getObject();
    rec->table = tab;
    rec->fun = shrinkComplete;
    rec->otherFun = shrinkFail;
    _luaShrinkCallBackList.push_back(std::move(rec));
}

void MaskObj::callList(const ScriptList* l, Which which) {
    // By index, re-reading the list: a callback may change it.
    for (size_t i = 0; i < l->size(); ++i) {
        // A copy, so the call does not depend on the list element, which the callback may remove.
        auto rec = (*l)[i];
        // Tables or functions released by the scripts are passed over without being removed from
        // the list.
        if (!rec || !live(rec->table)) continue;
        auto f = which == Which::Fun ? rec->fun : rec->otherFun;
        if (live(f)) HandlerCalls::callScript("guide mask callback", f, rec->table.get(), std::any());
    }
}

void MaskObj::callInitFun() {
    // The list is a member, so the mask must outlive the loop even if a callback disposes it.
    auto keep = weak_from_this().lock();
    callList(&_luaInitPosCallBackList, Which::Fun);
}
void MaskObj::callShrinkComplete() {
    auto keep = weak_from_this().lock();
    callList(&_luaShrinkCallBackList, Which::Fun);
}
void MaskObj::callShrinkFail() {
    auto keep = weak_from_this().lock();
    callList(&_luaShrinkCallBackList, Which::OtherFun);
}
void MaskObj::callSelectedFun() {
    auto keep = weak_from_this().lock();
    callList(&_luaSelectedCallBackList, Which::Fun);
}

void MaskObj::clearListener() {
    LuaCallBack::returnObjects(&_luaShrinkCallBackList);
    LuaCallBack::returnObjects(&_luaSelectedCallBackList);
    LuaCallBack::returnObjects(&_luaInitPosCallBackList);
    SimpleComponent::clearListener();
}

// ---- Life cycle ---------------------------------------------------------------------------------

void MaskObj::doWhenReturnPool() {
    // A second return without reuse in between does nothing, so the callback records are not given
    // back twice.
    if (_isReturnToPool) return;
    SimpleComponent::doWhenReturnPool();
    _material.reset();
    _rotAngle = 0;
    _bTargetCanLongPress = false;
    _bTargetCanPress = true;
    // Both calls are needed for the timer: with a search pending, clearShrink cannot remove it
    // yet, and clearTarget does so once the search and any press are cleared.
    clearShrink();
    clearTarget();
    LuaCallBack::returnObjects(&_luaShrinkCallBackList);
    LuaCallBack::returnObjects(&_luaSelectedCallBackList);
    LuaCallBack::returnObjects(&_luaInitPosCallBackList);
}

void MaskObj::dispose() {
    if (isDispose) return;
    auto keep = weak_from_this().lock();
    _material.reset();
    _shrinkTime = 0;
    // The timer holds a callback bound to this object, so shrink, press and search are cleared,
    // and the timer with them, before the base class is disposed.
    clearShrink();
    clearTarget();
    SimpleComponent::dispose();
}
