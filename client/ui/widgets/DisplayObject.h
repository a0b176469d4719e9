#pragma once
// The root of the retained interface object tree: one content object made under a parent,
// with re-parenting, position, scale, rotation, anchor, sibling order, visibility and
// disposal. Widgets derive from it through UIComponent.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

class DisplayObject : public engine::LifetimeOwner, public std::enable_shared_from_this<DisplayObject> {
public:
    explicit DisplayObject(engine::SceneObject* parent);
    virtual ~DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    /// The hook in which a widget adds its engine components; empty here.
    virtual void buildShowItem() {}
    virtual std::string name() const;
    virtual void setName(const std::string& n);
    /// Puts the content under the transform (or detaches it) without keeping its world place.
    virtual void setTfParent(engine::Transform* tf);
    /// Puts the content under the object's transform (or detaches it); the stored parent stays.
    virtual void setParent(engine::SceneObject* parent);
    virtual void setLocation(float x, float y) { setLocation(x, y, 0); }
    virtual void setLocation(float x, float y, float z);
    /// Moves the fraction t of the way to (x, y, z) and stores where it ends.
    virtual void setLocation(float x, float y, float z, float t);
    virtual void setLocation(const engine::Vector3& v) { setLocation(v.x, v.y, v.z); }
    virtual void setScale(float sx, float sy) { setScale(sx, sy, 1); }
    virtual void setScale(float sx, float sy, float sz);
    /// Local Euler angles in degrees.
    virtual void setRot(float rx, float ry, float rz);
    /// The local rotation as the quaternion given, not normalised (all zero: identity).
    virtual void setRot(float rx, float ry, float rz, float rw);
    /// Applies the anchor for codes 0..9 only.
    virtual void setAnchorValue(int32_t v);
    virtual int32_t anchor() const { return _anchor; }
    virtual void setAnchor(int32_t code);
    virtual void setAnchorMin(float ax, float ay);
    virtual void setAnchorMax(float ax, float ay);
    virtual void dispose();
    virtual void setEnable(bool value);
    /// The local position's x and y (0 without content).
    virtual float posX() const;
    virtual float posY() const;
    /// The local scale's x and y (1 without content).
    virtual float scaleX() const;
    virtual float scaleY() const;

    bool bCheckRectTf() const { return _bCheckRectTf; }
    void setBCheckRectTf(bool v) { _bCheckRectTf = v; }
    /// The content's rectangle transform, looked up once.
    engine::RectTransform* rectTf();
    engine::SceneObject* parent() const { return _parent.lock().get(); }
    engine::SceneObject* mainContent() const { return content.get(); }
    const std::shared_ptr<engine::SceneObject>& contentPtr() const { return content; }
    bool isActive() const { return _isActive; }
    int32_t siblingIndex() const;
    void setSiblingIndex(int32_t i);
    bool disposed() const { return isDispose; }
    float storedX() const { return _posX; }
    float storedY() const { return _posY; }
    float storedZ() const { return _posZ; }

protected:
    /// The transform operations go through: the rectangle transform, else the plain one.
    engine::Transform* tf();
    void setStoredParent(engine::SceneObject* p);

    std::shared_ptr<engine::SceneObject> content;
    std::shared_ptr<engine::RectTransform> _rectTf;
    std::weak_ptr<engine::SceneObject> _parent;
    int32_t _anchor = 4;
    float _posX = 0, _posY = 0, _posZ = 0;
    float _scaX = 1, _scaY = 1, _scaZ = 1;
    bool isDispose = false;
    bool _isActive = true;
    bool _bCheckRectTf = false;
};
