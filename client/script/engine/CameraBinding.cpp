/*
 * Gives scripts the camera class and a table of its clear flags. Settings are bound through member
 * pointers, while values obtained by a call, such as the pixel size and aspect, have a getter and
 * no setter. The conversions between screen, viewport and world forward a point to the camera and
 * return its answer. The camera's transform takes a detour through boundComponent(), so that it
 * arrives as its own bound class.
 */
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "luabind/ClassBinder.h"
#include "luabind/ModuleBinder.h"
#include "script/engine/EngineBindings.h"

namespace {
using engine::Camera;
using engine::Vector3;
}  // namespace

void EngineBindings::bindCamera(luabind::LuaState& st) {
    // The binder is a temporary that lives until the end of this statement, so the whole class has
    // to be described in one chain closed by end().
    luabind::ClassBinder<Camera>(st, "Camera")
        .property("depth", &Camera::depth)
        .property("cullingMask", &Camera::cullingMask)
        .property("enabled", &Camera::enabled)
        .property("allowHDR", &Camera::allowHDR)
        .property("allowMSAA", &Camera::allowMSAA)
        .property("orthographic", &Camera::orthographic)
        .property("fieldOfView", &Camera::fieldOfView)
        .property("orthographicSize", &Camera::orthographicSize)
        .property("nearClipPlane", &Camera::nearClipPlane)
        .property("farClipPlane", &Camera::farClipPlane)
        .property("rect", &Camera::rect)
        .property("clearFlags", &Camera::clearFlags)
        .property("backgroundColor", &Camera::backgroundColor)
        .property("targetTexture", &Camera::targetTexture)
        .property("pixelRect", [](const Camera& c) { return c.pixelRect(); })
        .property("pixelWidth", [](const Camera& c) { return c.pixelWidth(); })
        .property("pixelHeight", [](const Camera& c) { return c.pixelHeight(); })
        .property("aspect", [](const Camera& c) { return c.aspect(); })
        .property("sceneObject", [](const Camera& c) { return c.sceneObject(); })
        .property("transform",
                  [](const Camera& c) {
                      // The scene object is tested first because its transform() is called through
                      // the pointer. A camera without one passes null on, and boundComponent()
                      // turns that into an empty value.
                      return EngineBindings::boundComponent(c.sceneObject() ? &c.sceneObject()->transform() : nullptr);
                  })
        .method("worldToScreenPoint", [](const Camera& c, const Vector3& p) { return c.worldToScreenPoint(p); })
        .method("screenToWorldPoint", [](const Camera& c, const Vector3& p) { return c.screenToWorldPoint(p); })
        .method("worldToViewportPoint", [](const Camera& c, const Vector3& p) { return c.worldToViewportPoint(p); })
        .method("viewportToWorldPoint", [](const Camera& c, const Vector3& p) { return c.viewportToWorldPoint(p); })
        .method("screenPointToRay", [](const Camera& c, const Vector3& p) { return c.screenPointToRay(p); })
        .method("viewportPointToRay", [](const Camera& c, const Vector3& p) { return c.viewportPointToRay(p); })
        .end();
    // A separate table named CameraClearFlags holds the flags as plain integers. The numbers are
    // cast from the engine's enumerators, so a renumbering there reaches the scripts without an
    // edit here.
    luabind::ModuleBinder flags(st, "CameraClearFlags");
    flags.constant("Skybox", static_cast<int>(engine::CameraClearFlags::Skybox));
    flags.constant("SolidColor", static_cast<int>(engine::CameraClearFlags::SolidColor));
    flags.constant("Depth", static_cast<int>(engine::CameraClearFlags::Depth));
    flags.constant("Nothing", static_cast<int>(engine::CameraClearFlags::Nothing));
}
