#pragma once
// The pointer-event relay: a component on a widget graphic's object that turns the event
// system's pointer callbacks into calls of replaceable handlers, with a long-press check
// (0.8 s of real time) every frame while enabled.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Delegate.h"
#include "engine/EventSystem.h"

class UIEventListener : public engine::Behaviour,
                        public engine::IPointerClickHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerUpHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
    ENGINE_COMPONENT(UIEventListener)
public:
    using VoidDelegate = engine::Delegate<void(engine::SceneObject*)>;
    using VoidDelegatData = engine::Delegate<void(engine::PointerEventData*)>;
    using BoolDelegate = engine::Delegate<void(engine::PointerEventData*, bool)>;
    static constexpr float kLongPressSeconds = 0.8f;

    /// The object's relay, added when it has none.
    static std::shared_ptr<UIEventListener> Get(engine::SceneObject* obj);

    VoidDelegatData onClick;
    VoidDelegatData onDown;
    VoidDelegatData onEnter;
    VoidDelegate onLongPress;
    VoidDelegatData onExit;
    VoidDelegatData onUp;
    BoolDelegate onPress;
    VoidDelegatData onDragStart;
    VoidDelegatData onDraging;
    VoidDelegatData onDragEnd;
    /// Pressed and no long press fired yet.
    bool isDown = false;
    /// Real time of the last down or up.
    float time = 0;

    /// Clears all ten handlers.
    void clean();

    void onPointerClick(engine::PointerEventData& e) override;
    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;
    void update() override;
    void onDestroy() override { clean(); }
};
