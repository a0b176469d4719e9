#pragma once
// The map's drag area: one-finger drags move a content rectangle with elastic edges and
// inertia while the global map-drag switch is on; presses, releases and clicks are passed
// on to listeners. Adding it adds the rectangle and the touch-catching image it needs.
#include "ui/widgets/ScrollRectBase.h"

class ScrollArea : public ScrollRectBase, public engine::IPointerDownHandler, public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler, public engine::IInitializePotentialDragHandler,
                   public engine::IBeginDragHandler, public engine::IDragHandler, public engine::IEndDragHandler {
    ENGINE_COMPONENT(ScrollArea)
public:
    ScrollAreaEvent m_OnPointerClick;

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void onPointerClick(engine::PointerEventData& e) override;
    void onInitializePotentialDrag(engine::PointerEventData& e) override;
    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;
    void lateUpdate() override { ScrollRectBase::lateUpdate(); }
    void onDestroy() override;

protected:
    void onAttached() override;
    bool IsActive() const override { return isActiveAndEnabled() && m_ContentRect != nullptr; }
    bool shiftClampedBounds() const override { return true; }
    engine::Color touchCatcherColor() const override { return {1, 1, 1, 1.0f / 255}; }

private:
    /// Exactly one touch down, drags allowed here and on the map.
    bool dragAllowed() const;
};
