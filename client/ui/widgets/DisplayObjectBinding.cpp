// The display object for the scripts: scripts may make one under a parent object.
#include "luabind/ClassBinder.h"
#include "ui/widgets/DisplayObject.h"
#include "ui/widgets/WidgetBindings.h"

// Exposes the display object to scripts through small lambdas that forward to its methods. Most of
// those methods are virtual, so a widget's override runs when the object behind the reference is a
// derived one. The constructor returns a shared pointer, which the class needs for weak_from_this
// to work. Position, scale, active and disposed values have no setter here; scripts change them
// through setLocation, setScale, setEnable and dispose.
void WidgetBindings::bindDisplayObject(luabind::LuaState& st) {
    using D = DisplayObject;
    using engine::SceneObject;
    // Overloads share one name and differ in their arguments, so a fourth number changes the
    // meaning: in setLocation it is the fraction of the way to move, and in setRot it turns
    // degrees into a raw quaternion. The two anchor properties read the same field, but writing 12
    // through anchorValue is ignored while anchor passes it on. Reading rectTf may perform the
    // lookup and set bCheckRectTf; writing false there makes the next read search again.
    luabind::ClassBinder<D>(st, "DisplayObject")
        .constructorFunction([](SceneObject* parent) { return std::make_shared<D>(parent); })
        .method("buildShowItem", [](D& d) { d.buildShowItem(); })
        .property(
            "name", [](const D& d) { return d.name(); }, [](D& d, const std::string& n) { d.setName(n); })
        .method("setTfParent", [](D& d, engine::Transform* t) { d.setTfParent(t); })
        .method("setParent", [](D& d, SceneObject* p) { d.setParent(p); })
        .method("setLocation", [](D& d, float x, float y) { d.setLocation(x, y); })
        .method("setLocation", [](D& d, float x, float y, float z) { d.setLocation(x, y, z); })
        .method("setLocation", [](D& d, float x, float y, float z, float t) { d.setLocation(x, y, z, t); })
        .method("setLocation", [](D& d, const engine::Vector3& v) { d.setLocation(v); })
        .method("setScale", [](D& d, float x, float y) { d.setScale(x, y); })
        .method("setScale", [](D& d, float x, float y, float z) { d.setScale(x, y, z); })
        .method("setRot", [](D& d, float x, float y, float z) { d.setRot(x, y, z); })
        .method("setRot", [](D& d, float x, float y, float z, float w) { d.setRot(x, y, z, w); })
        .property(
            "anchorValue", [](const D& d) { return d.anchor(); }, [](D& d, int32_t v) { d.setAnchorValue(v); })
        .property(
            "anchor", [](const D& d) { return d.anchor(); }, [](D& d, int32_t v) { d.setAnchor(v); })
        .method("setAnchorMin", [](D& d, float x, float y) { d.setAnchorMin(x, y); })
        .method("setAnchorMax", [](D& d, float x, float y) { d.setAnchorMax(x, y); })
        .method("dispose", [](D& d) { d.dispose(); })
        .method("setEnable", [](D& d, bool on) { d.setEnable(on); })
        .property("posX", [](const D& d) { return d.posX(); })
        .property("posY", [](const D& d) { return d.posY(); })
        .property("scaleX", [](const D& d) { return d.scaleX(); })
        .property("scaleY", [](const D& d) { return d.scaleY(); })
        .property(
            "bCheckRectTf", [](const D& d) { return d.bCheckRectTf(); }, [](D& d, bool v) { d.setBCheckRectTf(v); })
        .property("rectTf", [](D& d) { return d.rectTf(); })
        .property("parent", [](const D& d) { return d.parent(); })
        .property("mainContent", [](const D& d) { return d.mainContent(); })
        .property("isActive", [](const D& d) { return d.isActive(); })
        .property("isDispose", [](const D& d) { return d.disposed(); })
        .property(
            "siblingIndex", [](const D& d) { return d.siblingIndex(); }, [](D& d, int32_t i) { d.setSiblingIndex(i); })
        .end();
}
