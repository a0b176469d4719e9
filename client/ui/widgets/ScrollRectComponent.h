#pragma once
// The scroll view's component: scrolls its content inside its own rectangle by drag, fling,
// mouse wheel and elastic or clamped edges, and passes its pointer events on to listeners.
// It is active while enabled with a content object it made.
#include "ui/widgets/ScrollRectBase.h"

class ScrollRectComponent : public ScrollRectBase, public engine::IPointerDownHandler, public engine::IPointerUpHandler,
                            public engine::IInitializePotentialDragHandler, public engine::IBeginDragHandler,
                            public engine::IDragHandler, public engine::IEndDragHandler, public engine::IScrollHandler {
    ENGINE_COMPONENT(ScrollRectComponent)
public:
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void setScrollSensitivity(float v) { m_ScrollSensitivity = v; }
    /// Ends a running movement report: "SCROLLRECT_MOVING" with false when moving.
    void clean();
    /// The content box is more than 0.01 larger than the view on that axis.
    bool hScrollingNeeded() const;
    bool vScrollingNeeded() const;

    ScrollAreaEvent m_OnBeginDrag, m_OnEndDrag, m_OnDrag;

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void onInitializePotentialDrag(engine::PointerEventData& e) override;
    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;
    void onScroll(engine::PointerEventData& e) override;
    void lateUpdate() override { ScrollRectBase::lateUpdate(); }

protected:
    bool IsActive() const override { return isActiveAndEnabled() && m_Content != nullptr; }
    bool verticalMaxFirst() const override { return true; }
    bool boundsWhileDragging() const override { return true; }
    engine::Color touchCatcherColor() const override { return {0, 0, 0, 1.0f / 255}; }
    void beforeFrameStep() override;
};
