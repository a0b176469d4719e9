#pragma once
// Stands for the engine's box collider: a box in its object's local space (centre and size)
// that ray casts hit while it is enabled and its object is active. Its settings go through
// setters so the ray casts' snapshot of the scene's boxes hears of every change.
#include "Component.h"
#include "Math.h"

namespace engine {

class BoxCollider final : public Component {
    ENGINE_COMPONENT(BoxCollider)
public:
    ~BoxCollider() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on) { isTrigger_ = on; }
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c);
    const Vector3& size() const { return size_; }
    void setSize(const Vector3& s);

protected:
    void onAttached() override;
    void onComponentDestroyed() override;

private:
    bool enabled_ = true;
    bool isTrigger_ = false;
    bool counted_ = false;  // counted on its object's box colliders
    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
