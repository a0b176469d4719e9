/*
 * Declares a widget that keeps few settings itself: most accessors read or write the scroll
 * component, and return false, 0 or null when that is gone. What the widget does own is the script
 * references, the masks, the long-press flag and a weak link to an outer container. The private
 * handlers are connected to the component's signals by listen() during construction and
 * disconnected in dispose().
 */
#pragma once
// The scroll view widget: owns one scroll component on its object, exposes its settings to
// the scripts and turns its events into script callbacks. Drags are handed on to an outer
// scroll container when one is set. Not pooled: given back, it is disposed.
#include <memory>
#include <string>

#include "ui/widgets/ClipMasks.h"
#include "ui/widgets/ScrollRectComponent.h"
#include "ui/widgets/SimpleComponent.h"

class ScrollContainer : public SimpleComponent {
public:
    static constexpr const char* kPoolType = "ScrollContainer";
    using Event = ScrollRectBase::ScrollAreaEvent::Handler;

    explicit ScrollContainer(engine::SceneObject* parent);

    void buildShowItem() override;
    void dispose() override;
    void doWhenGetOutPool() override;
    void doWhenReturnPool() override;
    std::string getPoolType() override { return kPoolType; }
    float alpha() const override;
    void setAlphaValue(float a) override;

    // Borrowed pointer, null after dispose(); callers should not keep it.
    ScrollRectComponent* scrollArea() const { return _scrollArea.get(); }
    engine::SceneObject* scrollContent() const;
    engine::RectTransform* scrollRect() const;
    bool bCreateContent() const;
    void setBCreateContent(bool v);
    bool horizontal() const;
    void setHorizontal(bool v);
    bool vertical() const;
    void setVertical(bool v);
    void setMovementType(ScrollRectBase::MovementType t);
    /// Only 0..2; other values are ignored.
    void setMovementTypeValue(int32_t v);
    float elasticity() const;
    void setElasticity(float v);
    bool inertia() const;
    void setInertia(bool v);
    bool canDrag() const;
    void setCanDrag(bool v);
    bool raycastTarget() const;
    void setRaycastTarget(bool v);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void setNormalizedPosition(float x, float y);
    void stopMovement();
    void setScrollPosition(float x, float y, float z);
    void setScrollSize(float w, float h);
    void setScrollAnchor(float minX, float minY, float maxX, float maxY);
    void setScrollPivot(int32_t pivot);
    // Held weakly, so an inner container does not keep its outer one alive. ownerConteiner()
    // returns null once the outer one is destroyed.
    void setOwnerConteiner(const std::shared_ptr<ScrollContainer>& owner) { _ownerConteiner = owner; }
    std::shared_ptr<ScrollContainer> ownerConteiner() const { return _ownerConteiner.lock(); }
    bool canLongPress() const { return _canLongPress; }
    void setCanLongPress(bool v) { _canLongPress = v; }

    // Each add method holds one registration, not a list: a different table replaces the earlier
    // callbacks.
    void addValueChangedFun(const LuaRefPtr& table, const LuaRefPtr& fun);
    void removeValueChangedFun();
    void addDragFun(const LuaRefPtr& table, const LuaRefPtr& begin, const LuaRefPtr& drag, const LuaRefPtr& end);
    void removeDragFun();
    void addAlphaChangedFun(const LuaRefPtr& table, const LuaRefPtr& fun);
    void removeAlphaChangedFun();
    void addMask();
    void addRectMask2D();
    engine::Mask* mask() const { return masks_.mask.get(); }
    engine::RectMask2D* rectMask2D() const { return masks_.rectMask2D.get(); }

private:
    void onValueChanged(engine::Vector2 pos);
    void onDown(engine::PointerEventData* e);
    void onUp(engine::PointerEventData* e);
    void onBeginDrag(engine::PointerEventData* e);
    void onDrag(engine::PointerEventData* e);
    void onEndDrag(engine::PointerEventData* e);
    void listen(bool on);
    void releaseScripts();

    // Shared with the display object's component list; dispose() destroys the component and then
    // resets this pointer.
    std::shared_ptr<ScrollRectComponent> _scrollArea;
    std::weak_ptr<ScrollContainer> _ownerConteiner;
    // Table and function are used as a pair, and no call is made unless both are set. The same
    // holds for the alpha pair.
    LuaRefPtr valueChangedTab, valueChangedFun;
    LuaRefPtr alphaChangedTab, alphaChangedFun;
    // One table serves all three drag functions, and any of them may be empty without affecting
    // the others.
    LuaRefPtr _luaTab, _beginDragFun, _dragFun, _endDragFun;
    ClipMasks masks_;
    // Only stored here for readers of canLongPress(); taking the widget from the pool or returning
    // it sets it back to false.
    bool _canLongPress = false;
};
