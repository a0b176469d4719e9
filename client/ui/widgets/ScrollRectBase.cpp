/*
 * Moves a content rectangle inside a view and reports the movement. UpdateBounds measures both
 * rectangles in the view's local space, and CalculateOffset uses those bounds to tell how far the
 * content has left an edge. Dragging sets the position directly through dragTo, while lateUpdate
 * runs the elastic return and inertia once the drag is over. At the end of each step lateUpdate
 * compares position and bounds with the last snapshot and notifies listeners of a difference.
 * Whoever moves the content has to keep the bounds current, because offsets and normalized
 * positions are computed from them.
 */
#include "ui/widgets/ScrollRectBase.h"

#include <cfloat>
#include <cmath>

#include "core/EventsDefine.h"
#include "core/MsgUtil.h"
#include "engine/CanvasUpdateRegistry.h"
#include "engine/Mathf.h"
#include "engine/RectTransformUtility.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace {
// Axis 0 is x and every other value is y, which lets the code below treat both axes in one loop.
float& at(engine::Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const engine::Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const engine::Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }
engine::Vector2 xy(const engine::Vector3& v) { return {v.x, v.y}; }
// Compared with squared lengths, so it stands for a distance of 0.00001 units.
constexpr float kSamePosition = 1e-10f;
}  // namespace

// Creates the content on first use and returns the same rectangle afterwards. The destroyed check
// keeps a late call from building a new one after onDestroy() has dropped it.
engine::RectTransform* ScrollRectBase::contentRect() {
    if (!m_ContentRect && m_CreateContent && sceneObject() && !isDestroyed()) {
        auto obj = engine::SceneObject::create("Content", sceneObject());
        obj->setLayer(sceneObject()->layer());
        auto& t = obj->transform();
        t.setLocalRotation(engine::Quaternion::identity());
        t.setLocalScale({1, 1, 1});
        t.setLocalPosition({0, 0, 0});
        auto rt = obj->addComponent<engine::RectTransform>();
        rt->setSizeDelta({0, 0});
        // Anchors at opposite corners with a zero size delta make the content exactly as large as
        // its parent; the pivot puts its origin at the top left.
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({1, 1});
        rt->setPivot({0, 1});
        rt->setAnchoredPosition({0, 0});
        m_Content = obj;
        m_ContentRect = rt;
    }
    return m_ContentRect.get();
}

engine::RectTransform* ScrollRectBase::rectTransform() {
    if (!m_Rect && sceneObject()) m_Rect = sceneObject()->getComponent<engine::RectTransform>();
    return m_Rect.get();
}

bool ScrollRectBase::raycastTarget() const {
    auto img = sceneObject() ? sceneObject()->getComponent<engine::Image>() : nullptr;
    return img && img->raycastTarget;
}

void ScrollRectBase::setRaycastTarget(bool v) {
    if (auto img = sceneObject() ? sceneObject()->getComponent<engine::Image>() : nullptr) img->raycastTarget = v;
}

engine::Vector2 ScrollRectBase::contentPosition() const {
    return m_ContentRect ? m_ContentRect->anchoredPosition() : engine::Vector2{};
}

// Fills m_ViewBounds and m_ContentBounds. The content's four world corners are brought into the
// view's space and enclosed in a box, so scale and rotation are accounted for.
void ScrollRectBase::UpdateBounds() {
    auto* view = rectTransform();
    if (!view) return;
    const engine::Rect& r = view->rect();
    m_ViewBounds = engine::Bounds({r.center().x, r.center().y, 0}, {r.width, r.height, 0});
    if (!m_ContentRect) {
        m_ContentBounds = engine::Bounds();
        return;
    }
    m_ContentRect->getWorldCorners(m_Corners);
    engine::Vector3 lo = view->inverseTransformPoint(m_Corners[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        const engine::Vector3 p = view->inverseTransformPoint(m_Corners[i]);
        lo = engine::Vector3::min(lo, p);
        hi = engine::Vector3::max(hi, p);
    }
    engine::Bounds b;
    b.setMinMax(lo, hi);
    engine::Vector3 size = b.size(), center = b.center;
    const engine::Vector2 pivot = m_ContentRect->pivot();
    const engine::Vector3 viewSize = m_ViewBounds.size();
    // Content smaller than the view is measured as if it filled the view, growing away from its
    // pivot. With a view from -200 to 200 and content from -200 to -100 with pivot x 0, the excess
    // is 300: the center moves from -150 to 0 and the size becomes 400, so no gap is found on the
    // right.
    const float excessX = viewSize.x - size.x, excessY = viewSize.y - size.y;
    if (excessX > 0) {
        center.x -= excessX * (pivot.x - 0.5f);
        size.x = viewSize.x;
    }
    if (excessY > 0) {
        center.y -= excessY * (pivot.y - 0.5f);
        size.y = viewSize.y;
    }
    m_ContentBounds = engine::Bounds(center, size);
    // From here on only the measured bounds are shifted, not the rectangle itself, and only for
    // clamped movement in classes that ask for it.
    if (!shiftClampedBounds() || m_MovementType != Clamped) return;
    const engine::Vector3 cmin = m_ContentBounds.min(), cmax = m_ContentBounds.max();
    const engine::Vector3 vmin = m_ViewBounds.min(), vmax = m_ViewBounds.max();
    engine::Vector2 delta;
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !m_Horizontal) || (a == 1 && !m_Vertical)) continue;
        // Equal signs mean the content is off to one side, and the smaller shift closes the gap.
        // With a view of 0 to 100 and content of -150 to 50, the shifts are 150 and 50; 50 is
        // taken and the content becomes -100 to 100. Opposite signs mean it covers the view or
        // lies inside it, and nothing is shifted.
        const float toMin = at(vmin, a) - at(cmin, a), toMax = at(vmax, a) - at(cmax, a);
        if (toMax > 0 && toMin > 0)
            at(delta, a) = std::min(toMin, toMax);
        else if (toMax < 0 && toMin < 0)
            at(delta, a) = std::max(toMin, toMax);
    }
    if (delta.sqrMagnitude() > FLT_MIN) m_ContentBounds.center = m_ContentBounds.center + engine::Vector3{delta.x, delta.y, 0};
}

// Returns the correction that would bring the content, once moved by delta, back to the view's
// edge; zero on a locked axis or while no edge shows a gap. With a view of 0 to 100 and content of
// 20 to 220 the result is -20. Gaps up to 0.001 are tolerated, so rounding does not start a
// correction.
engine::Vector2 ScrollRectBase::CalculateOffset(engine::Vector2 delta) const {
    engine::Vector2 offset;
    if (m_MovementType == Unrestricted) return offset;
    const engine::Vector2 cmin = xy(m_ContentBounds.min()) + delta, cmax = xy(m_ContentBounds.max()) + delta;
    const engine::Vector2 vmin = xy(m_ViewBounds.min()), vmax = xy(m_ViewBounds.max());
    if (m_Horizontal) {
        const float minOffset = vmin.x - cmin.x, maxOffset = vmax.x - cmax.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (m_Vertical) {
        const float minOffset = vmin.y - cmin.y, maxOffset = vmax.y - cmax.y;
        // Decides which edge wins if both show a gap: the top one here, the bottom one otherwise.
        if (verticalMaxFirst()) {
            if (maxOffset > 0.001f)
                offset.y = maxOffset;
            else if (minOffset < -0.001f)
                offset.y = minOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        }
    }
    return offset;
}

// Damps a pull beyond the edge: the result grows with the stretch but stays below the view size.
// With a view of 100, a stretch of 100 gives (1 - 1 / 1.55) * 100, about 35.5. The sign follows
// the stretch, and an empty view returns 0 to avoid the division.
float ScrollRectBase::RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * engine::Mathf::sign(overStretching);
}

void ScrollRectBase::SetContentAnchoredPosition(engine::Vector2 position, bool bUpdateBounds) {
    if (!m_ContentRect) return;
    const engine::Vector2 cur = m_ContentRect->anchoredPosition();
    // A locked axis keeps its present position, whatever the caller worked out for it.
    if (!m_Horizontal) position.x = cur.x;
    if (!m_Vertical) position.y = cur.y;
    if (position == cur) return;
    m_ContentRect->setAnchoredPosition(position);
    if (bUpdateBounds) UpdateBounds();
}

namespace {
// Gives the share of the hidden length that lies before the view's lower edge. With a view of 0 to
// 100 and content of -50 to 250, that is 50 / 200 = 0.25. Content no longer than the view has
// nothing hidden, so the answer is just 0 or 1 and the division by zero is avoided.
float normalizedAxis(const engine::Bounds& content, const engine::Bounds& view, int a) {
    const float cs = at(content.size(), a), vs = at(view.size(), a);
    const float cmin = at(content.min(), a), vmin = at(view.min(), a);
    if (cs <= vs || engine::Mathf::approximately(cs, vs)) return vmin > cmin ? 1.0f : 0.0f;
    return (vmin - cmin) / (cs - vs);
}
}  // namespace

engine::Vector2 ScrollRectBase::normalizedPosition() {
    UpdateBounds();
    return {normalizedAxis(m_ContentBounds, m_ViewBounds, 0), normalizedAxis(m_ContentBounds, m_ViewBounds, 1)};
}

void ScrollRectBase::setNormalizedPosition(engine::Vector2 v) {
    SetNormalizedPosition(v.x, 0, true);
    SetNormalizedPosition(v.y, 1, true);
}

float ScrollRectBase::horizontalNormalizedPosition() { return normalizedPosition().x; }
float ScrollRectBase::verticalNormalizedPosition() { return normalizedPosition().y; }
void ScrollRectBase::setHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0, true); }
void ScrollRectBase::setVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1, true); }

void ScrollRectBase::SetNormalizedPosition(float value, int axis, bool bUpdateBounds) {
    if (!m_ContentRect || axis < 0 || axis > 1) return;
    beforeFrameStep();
    if (bUpdateBounds) UpdateBounds();
    const float hidden = at(m_ContentBounds.size(), axis) - at(m_ViewBounds.size(), axis);
    const float targetMin = at(m_ViewBounds.min(), axis) - value * hidden;
    engine::Vector2 pos = m_ContentRect->anchoredPosition();
    const float next = at(pos, axis) + targetMin - at(m_ContentBounds.min(), axis);
    // Differences up to 0.01 are ignored and leave the velocity alone. A real jump clears it, or
    // inertia would carry the content away from the requested place.
    if (std::fabs(at(pos, axis) - next) > 0.01f) {
        at(pos, axis) = next;
        m_ContentRect->setAnchoredPosition(pos);
        at(m_Velocity, axis) = 0;
        UpdateBounds();
    }
}

// Takes the snapshot that lateUpdate compares against and derives the drag speed from.
void ScrollRectBase::UpdatePrevData() {
    m_PrevPosition = contentPosition();
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

void ScrollRectBase::postMoving(bool moving) { MsgUtil::callFunc(EventsDefine::SCROLLRECT_MOVING, std::any(moving)); }

bool ScrollRectBase::localCursor(engine::Vector2 screen, const engine::Camera* cam, engine::Vector2& out) {
    auto* view = rectTransform();
    return view && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screen, cam, out);
}

void ScrollRectBase::dragTo(engine::Vector2 cursor, bool bUpdateBounds) {
    // Worked out from the drag's start, not from the previous move, so rounding and rubber damping
    // do not add up over many events.
    engine::Vector2 position = m_ContentStartPosition + (cursor - m_PointerStartLocalCursor);
    const engine::Vector2 offset = CalculateOffset(position - contentPosition());
    position += offset;
    // The offset has already put the content at the edge; this lets part of the pull back in.
    // Pulled 100 units too far in a view of 100, the content rests about 35.5 beyond the edge.
    // Other modes skip it: clamped content stops at the edge, and unrestricted content has no
    // offset.
    if (m_MovementType == Elastic) {
        const engine::Vector3 view = m_ViewBounds.size();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.y);
    }
    SetContentAnchoredPosition(position, bUpdateBounds);
}

void ScrollRectBase::markLayout() {
    engine::CanvasUpdateRegistry::instance().markLayoutForRebuild(shared_from_this(), [this] {
        // Bounds and snapshot are refreshed together, so the layout change itself is not reported
        // as scrolling.
        UpdateBounds();
        UpdatePrevData();
        m_HasRebuiltLayout = true;
    });
}

void ScrollRectBase::onEnable() {
    if (auto img = sceneObject() ? sceneObject()->getComponent<engine::Image>() : nullptr) {
        img->setColor(touchCatcherColor());
        img->setSprite(nullptr);
    }
    markLayout();
}

void ScrollRectBase::onDisable() {
    // A drag or speed left over from before would otherwise go on when the component is enabled
    // again.
    m_Dragging = false;
    m_Scrolling = false;
    m_HasRebuiltLayout = false;
    m_Velocity = {};
    markLayout();
}

void ScrollRectBase::onDestroy() {
    // The cached rectangles go first, so lateUpdate and the setters find no content while the
    // objects behind them are being destroyed.
    m_Rect.reset();
    m_ContentRect.reset();
    if (sceneObject())
        if (auto img = sceneObject()->getComponent<engine::Image>()) {
            img->setSprite(nullptr);
            engine::SceneObject::destroy(img.get());
        }
    if (m_Content) {
        engine::SceneObject::destroy(m_Content.get());
        m_Content.reset();
    }
    m_OnValueChanged.clear();
    m_OnPointerDown.clear();
    m_OnPointerUp.clear();
}

// The frame step: refresh the bounds, learn the speed while dragging or move the content while
// not, then report changes.
void ScrollRectBase::lateUpdate() {
    if (!m_ContentRect || !IsActive()) return;
    beforeFrameStep();
    const float dt = engine::Time::deltaTime();
    if (boundsWhileDragging() || !m_Dragging) UpdateBounds();
    if (m_Dragging && m_Inertia && dt > 0) {
        const engine::Vector2 v = (contentPosition() - m_PrevPosition) / dt;
        // Blends the measured speed in gradually, so one jerky frame does not decide the throw.
        // Moving 10 units in 0.02 s is a speed of 500; starting from 0, a fifth of it is taken and
        // the velocity becomes 100. From 0.1 s per frame the new speed replaces the old.
        m_Velocity = m_Velocity + (v - m_Velocity) * engine::Mathf::clamp01(dt * 10);
    }
    if (!m_Dragging) {
        const engine::Vector2 offset = CalculateOffset({0, 0});
        if (offset.sqrMagnitude() >= kSamePosition || m_Velocity.sqrMagnitude() >= kSamePosition) {
            engine::Vector2 position = contentPosition();
            for (int a = 0; a < 2; ++a) {
                float& speed = at(m_Velocity, a);
                if (m_MovementType == Elastic && at(offset, a) != 0) {
                    // Scrolling makes the return three times slower, for this frame only, as the
                    // flag is cleared at the end.
                    const float smooth = m_Scrolling ? m_Elasticity * 3 : m_Elasticity;
                    float& p = at(position, a);
                    const float target = p + at(offset, a);
                    // smoothDamp also updates speed through its reference, so the spring continues
                    // from there on the next frame and takes over any speed from the drag.
                    p = engine::Mathf::smoothDamp(p, target, speed, smooth, dt);
                    // Slower than a unit per second the spring would only creep: it lands.
                    if (std::fabs(speed) < 1) {
                        speed = 0;
                        p = target;
                    }
                } else if (m_Inertia) {
                    // Raising the rate to the power of dt makes the slowdown independent of the
                    // frame rate: at a rate of 0.1 a speed of 1000 falls to 100 after one second,
                    // however many frames that took.
                    speed *= std::pow(m_DecelerationRate, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    at(position, a) += speed * dt;
                } else {
                    speed = 0;
                }
            }
            // Inertia may have carried the content past an edge, so the new position is corrected
            // before it is applied.
            if (m_MovementType == Clamped) position += CalculateOffset(position - contentPosition());
            SetContentAnchoredPosition(position, boundsWhileDragging());
        }
    }
    if (m_ViewBounds != m_PrevViewBounds || m_ContentBounds != m_PrevContentBounds ||
        (contentPosition() - m_PrevPosition).sqrMagnitude() >= kSamePosition) {
        m_OnValueChanged.emit({normalizedAxis(m_ContentBounds, m_ViewBounds, 0),
                             normalizedAxis(m_ContentBounds, m_ViewBounds, 1)});
        // Taken after the listeners have run, so a position they set themselves is part of the
        // snapshot and does not count as new movement.
        UpdatePrevData();
        // The moving message is sent once when movement starts, not on every frame that moves.
        if (!m_Moving) {
            m_Moving = true;
            postMoving(true);
        }
    } else if (m_Moving) {
        // The first frame without a change ends the movement, also when a finger is merely held
        // still during a drag.
        m_Moving = false;
        postMoving(false);
    }
    m_Scrolling = false;
}
