#pragma once
// The pool link on a widget's content object: code that holds only the engine object finds
// the widget through it. The link keeps the widget alive while its object lives, as the
// engine object's reference to it; disposing the widget destroys the link.
#include <memory>

#include "engine/Component.h"
#include "ui/widgets/IPoolable.h"

class PoolConnect : public engine::Component {
    ENGINE_COMPONENT(PoolConnect)
public:
    /// The widget (valid while the link lives).
    IPoolable* poolTarget = nullptr;
    /// Whether the window manager's return walk may give the widget back to the pool.
    bool isPool = true;
    /// The widget's own handle, set when the widget is made.
    std::shared_ptr<void> holder;

protected:
    void onComponentDestroyed() override {
        poolTarget = nullptr;
        holder.reset();
    }
};
