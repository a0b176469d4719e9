// The camera rig for the scripts: the controller (reached through `CameraControl.Instance`,
// held weakly since it lives on the rig object), its touch handler with the orbit settings
// it forwards, the camera-action player, the model camera and the map queries.
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "scene/camera/CameraActionController.h"
#include "scene/SceneBindings.h"
#include "scene/camera/CameraControl.h"
#include "scene/camera/CameraViewHandle.h"
#include "scene/camera/WorldMapUtil.h"
#include "actors/ArriveActionVo.h"
#include "luabind/ModuleBinder.h"
#include "scene/ModelCameraManager.h"
#include "script/ScriptStatics.h"

namespace {

using CC = CameraControl;
using VH = CameraViewHandle;
using CA = CameraActionController;
using engine::SceneObject;
using engine::Vector3;
// A tilt or distance from a script goes through the orbit's clamping setter, so the infinities
// reach its limits (handed over as the largest floats, which the setter takes to the same
// end); NaN is refused. A pan is wrapped first and takes neither.
using Limited = luabind::Meaningful<float, luabind::NonFinite::Infinity>;

// Finds the component again through its scene object, since a weak pointer needs a shared owner to
// come from and Instance() gives only a raw pointer. Empty when there is no controller or it has
// no scene object.
std::weak_ptr<CC> controller() {
    auto* c = CC::Instance();
    if (!c || !c->sceneObject()) return {};
    return c->sceneObject()->getComponent<CC>();
}

void bindControl(luabind::LuaState& st) {
    luabind::ClassBinder<CC> b(st, "CameraControl");
    // Each script name is bound through a small lambda, which picks one C++ overload and fixes the
    // argument types. SetFollowTarget shares one name for three floats, a vector or a scene
    // object, while SetFollowTargetPos takes only the first two forms. Among the properties only
    // offsetVec can be written, and a write passes the whole vector to setOffsetVec; its X, Y and
    // Z entries just read.
    b.method("init", [](CC& c) { c.init(); })
        .method("updateToDefault", [](CC& c, int32_t id, bool force) { c.updateToDefault(id, force); })
        .method("updateClipPlane", [](CC& c, float n, float f) { c.updateClipPlane(n, f); })
        .method("modifyCameraDragRate", [](CC& c) { c.modifyCameraDragRate(); })
        .method("modifyCameraAsin", [](CC& c) { c.modifyCameraAsin(); })
        .method("setCameraEnable", [](CC& c, bool on) { c.setCameraEnable(on); })
        .method("SetFollowTargetById",
                [](CC& c, int32_t id, int64_t fight, int64_t actor) { return c.SetFollowTargetById(id, fight, actor); })
        .method("SetFollowTarget", [](CC& c, float x, float y, float z) { c.SetFollowTarget(x, y, z); })
        .method("SetFollowTarget", [](CC& c, const Vector3& p) { c.SetFollowTarget(p); })
        .method("SetFollowTarget", [](CC& c, std::shared_ptr<SceneObject> o) { c.SetFollowTarget(o); })
        .method("SetFollowTargetPos", [](CC& c, float x, float y, float z) { c.SetFollowTargetPos(x, y, z); })
        .method("SetFollowTargetPos", [](CC& c, const Vector3& p) { c.SetFollowTargetPos(p); })
        .method("getCurLookAtPos", [](CC& c) { return c.getCurLookAtPos(); })
        .method("updateHcData", [](CC& c, int32_t kind) { c.updateHcData(kind); })
        .property("curLookAtPosX", [](CC& c) { return c.curLookAtPosX(); })
        .property("curLookAtPosY", [](CC& c) { return c.curLookAtPosY(); })
        .property("curLookAtPosZ", [](CC& c) { return c.curLookAtPosZ(); })
        .property("cameraViewHandle", [](CC& c) { return c.cameraViewHandle(); })
        .property("offsetVec", [](CC& c) { return c.offsetVec(); }, [](CC& c, const Vector3& v) { c.setOffsetVec(v); })
        .property("offsetVecX", [](CC& c) { return c.offsetVec().x; })
        .property("offsetVecY", [](CC& c) { return c.offsetVec().y; })
        .property("offsetVecZ", [](CC& c) { return c.offsetVec().z; })
        .property("adapterRate", [](CC& c) { return c.adapterRate(); })
        .property("cameraAsin", [](CC& c) { return c.cameraAsin(); })
        .property("cameraDragRate", [](CC& c) { return c.cameraDragRate(); })
        .property("camState", [](CC& c) { return c.camState(); });
    // The getter runs controller() instead of holding a pointer taken at bind time, so a rig
    // created or replaced later is what a script then reads.
    ScriptStatics::getter(b, "Instance", [] { return controller(); });
    b.end();
    // Statics go in a fixed order, the same in all three binders that have them: getters first,
    // then end() on the class, then install() under the same class name.
    ScriptStatics::install(st, "CameraControl");
}

void bindViewHandle(luabind::LuaState& st) {
    luabind::ClassBinder<VH> b(st, "CameraViewHandle");
    // The handle is one script object over two C++ ones: limits, defaults, rotations and the
    // update calls go to the handle itself, while the entries written with hc() reach through to
    // the orbit or its data(). Several of those are plain stores, such as the time values, and
    // take effect when the orbit next reads them. updateLookAtY sets the whole look-at offset, x
    // and z included. The limit angles have getters only.
    b.method("updateCullingMask", [](VH& h, int32_t m) { h.hc().updateCullingMask(m); })
        .method("updateDistanceTimeOper", [](VH& h, float t) { h.hc().data()->distanceTimeOper = t; })
        .method("updateAngleTimeOper", [](VH& h, float t) { h.hc().data()->angleTimeOper = t; })
        .method("updateDistanceTimeBack", [](VH& h, float t) { h.hc().data()->distanceTimeBack = t; })
        .method("updateAngleTimeBack", [](VH& h, float t) { h.hc().data()->angleTimeBack = t; })
        .method("updateDistanceTimeAuto", [](VH& h, float t) { h.hc().data()->distanceTimeAuto = t; })
        .method("updateLookAtY", [](VH& h, float x, float y, float z) { h.hc().data()->lookAtOffset = {x, y, z}; })
        .method("getLookAtOffset", [](VH& h) { return h.hc().data()->lookAtOffset; })
        .method("backCopyLookAtOffset", [](VH& h) { h.hc().backCopyLookAtOffset(); })
        .method("backData", [](VH& h) { h.hc().backData(); })
        .method("recoveryData", [](VH& h) { h.hc().recoveryData(); })
        .method("clearBackData", [](VH& h) { h.hc().clearBackData(); })
        .method("appCurrentValue", [](VH& h) { h.hc().appCurrentValue(); })
        .method("updateTimeType", [](VH& h, int32_t t) { h.hc().timeType = t; })
        .method("updateDistanceAuto", [](VH& h, bool on) { h.hc().distanceAuto = on; })
        .method("hcUpdate", [](VH& h, bool force) { h.hc().update(force); })
        .method("updateCamRotX", [](VH& h, float x) { h.hc().updateRotX(x); })
        .method("getCamRotX", [](VH& h) { return h.hc().getRotX(); })
        .method("setLookAtTarget", [](VH& h, std::shared_ptr<SceneObject> o) { h.hc().setLookAtTarget(o); })
        .method("setLookAtPosition", [](VH& h, float x, float y, float z) { h.hc().setLookAtPosition(x, y, z); })
        .method("setLookAtPosition", [](VH& h, const Vector3& p) { h.hc().setLookAtPosition(p.x, p.y, p.z); })
        .method("setLookAtChickMin", [](VH& h, float v) { h.hc().lookAtChickMin = v; })
        // A glide time at or below 0 runs no glide (and ends one): -inf reaches the orbit as the
        // lowest float, which it takes as such a time.
        .method("setHcSmoothLookAt",
                [](VH& h, float x, float y, float z, luabind::FloatOrNegInf t) {
                    h.hc().setSmoothLookAt(x, y, z, t.nearestFinite());
                })
        .method("setCheckSide", [](VH& h, bool on) { h.hc().setCheckSide(on); })
        .method("setCameraOcclusion", [](VH& h, bool on) { h.hc().checkCameraOcclusion = on; })
        .method("setCheckClosestSwitch", [](VH& h, bool on) { h.hc().isCheckClosestSwitch = on; })
        .method("setCheckClosestAuto", [](VH& h, bool on) { h.hc().isCheckClosestAuto = on; })
        .method("setCheckClosestAngle", [](VH& h, int32_t a) { h.hc().setCheckClosestAngle(a); })
        .method("setCheckClosestIntervalTime", [](VH& h, float t) { h.hc().checkClosestIntervalTime = t; })
        .method("setCameraSmoothEffect", [](VH& h, bool on) { h.hc().isSmoothEffect = on; })
        .method("setCameraSmoothSpeed", [](VH& h, float v) { h.hc().smoothSpeed = v; })
        // At or below -1 the smoothing step is off: -inf too.
        .method("setCameraSmoothMinDistance", [](VH& h, luabind::FloatOrNegInf v) { h.hc().smoothMinDistance = v; })
        .method("getHcParameter", [](VH& h) {
            // Held in a local so that begin() and end() come from the same result; two separate
            // calls could give iterators of different containers.
            auto p = h.hc().getParameter();
            return std::vector<std::string>(p.begin(), p.end());
        })
        .method("updateLimitAngle", [](VH& h, float a, float b, float c, float d) { h.updateLimitAngle(a, b, c, d); })
        .method("updateLimitAngle",
                [](VH& h, float a, float b, float c, float d, float drag) { h.updateLimitAngle(a, b, c, d, drag); })
        .method("updateLimitDistance", [](VH& h, float mn, float mx) { h.updateLimitDistance(mn, mx); })
        .method("updateDefault", [](VH& h, float pan, Limited tilt, Limited dist, float mn, float mx, bool force) {
            // Only tilt and distance are converted; pan and the two limits are ordinary floats. An
            // infinite distance arrives as the largest float, about 3.4e38, so with limits of 5 to
            // 20 the clamping setter brings it to 20.
            h.updateDefault(pan, tilt.nearestFinite(), dist.nearestFinite(), mn, mx, force);
        })
        .method("rotCamTo", [](VH& h, float pan, Limited tilt) { h.rotCamTo(pan, tilt.nearestFinite()); })
        .method("rotCamTo", [](VH& h, float pan, Limited tilt, Limited dist) {
            // The two-argument form above leaves the distance out altogether instead of passing a
            // default, so the handle's own overload decides what happens to it.
            h.rotCamTo(pan, tilt.nearestFinite(), dist.nearestFinite());
        })
        .method("rotCamTo", [](VH& h, float pan, Limited tilt, Limited dist, bool event, bool force) {
            h.rotCamTo(pan, tilt.nearestFinite(), dist.nearestFinite(), event, force);
        })
        .method("CameraUpdateTick", [](VH& h) { return h.CameraUpdateTick(); })
        .method("_deviceUpdate", [](VH& h) { return h._deviceUpdate(); })
        .property("currentTiltAngle", [](VH& h) { return h.hc().currentTiltAngle(); })
        .property("currentPanAngle", [](VH& h) { return h.hc().currentPanAngle(); })
        .property("currentDistance", [](VH& h) { return h.hc().currentDistance(); })
        .property("panAngle", [](VH& h) { return h.hc().panAngle(); })
        .property("tiltAngle", [](VH& h) { return h.hc().tiltAngle(); })
        .property("distance", [](VH& h) { return h.hc().distance(); })
        .property("minPanAngle", [](VH& h) { return h.hc().data()->minPanAngle; })
        .property("maxPanAngle", [](VH& h) { return h.hc().data()->maxPanAngle; })
        .property("minTiltAngle", [](VH& h) { return h.hc().data()->minTiltAngle; })
        .property("maxTiltAngle", [](VH& h) { return h.hc().data()->maxTiltAngle; })
        .property("canChangeDistance", [](VH& h) { return h.hc().canChangeDistance(); },
                  [](VH& h, bool v) { h.hc().setCanChangeDistance(v); })
        // A hold time below 0 starts no hold: -inf is one.
        .propertyAs<luabind::FloatOrNegInf>("resetAutoToBackTime", &VH::resetAutoToBackTime)
        // A pixel rate of 0 would divide by zero: at least one pixel per unit.
        .property("fovSlideRota", [](VH& h) { return h.fovSlideRota; },
                  [](VH& h, int32_t v) { h.fovSlideRota = v < 1 ? 1 : v; })
        .property("moveFingerId", &VH::moveFingerId)
        .property("isCheckRightRange", &VH::isCheckRightRange)
        .property("isCheckFovCollider", &VH::isCheckFovCollider)
        .property("isCanHcUpdate", &VH::isCanHcUpdate)
        .property("isCanTouchOper", &VH::isCanTouchOper)
        .property("isCanTiltOper", &VH::isCanTiltOper)
        .property("isCanFovOper", &VH::isCanFovOper)
        .property("isCanChangeDis", &VH::isCanChangeDis);
    // No statics and no instance hook: scripts can get this object through the cameraViewHandle
    // property of CameraControl.
    b.end();
}

void bindActions(luabind::LuaState& st) {
    // A void pointer drops its type, so the hook has to return exactly a CameraActionController
    // pointer and not one to its LifetimeOwner base, whose address may differ. The function asks
    // instance() on each call and keeps nothing.
    luabind::ClassInfo::of<CA>().instance = []() -> void* { return CA::instance(); };
    luabind::ClassBinder<CA> b(st, "CameraActionController");
    // A play time at or past the series' count time ends it: +inf does, reaching the player as
    // the largest float (which it takes as such a time); -inf would delay the series for ever.
    using PlayTime = luabind::FloatOrPosInf;
    using Ids = std::optional<std::vector<int32_t>>;
    // playSeries expands the id into its list of actions, play with an id runs that one action,
    // and play with a list runs the list as given. The forms without a camp type pass none, so the
    // player's default of 0 applies and the shake offsets get flip -1.
    b.method("playSeries",
             [](CA& c, int32_t id, PlayTime t, float rate) { c.playSeries(id, t.nearestFinite(), rate); })
        .method("playSeries",
                [](CA& c, int32_t id, PlayTime t, float rate, int32_t camp) {
                    // Camp type 1 keeps the sign of a shake offset and any other value reverses
                    // it: a horizontal gap of 3 becomes 3 or -3. Rows of position type 1 ignore
                    // this argument.
                    c.playSeries(id, t.nearestFinite(), rate, camp);
                })
        .method("play", [](CA& c, int32_t id, PlayTime t, float rate) { c.play(id, t.nearestFinite(), rate); })
        .method("play",
                [](CA& c, int32_t id, PlayTime t, float rate, int32_t camp) {
                    c.play(id, t.nearestFinite(), rate, camp);
                })
        .method("play",
                [](CA& c, Ids ids, PlayTime t, float rate) { c.play(ids ? &*ids : nullptr, t.nearestFinite(), rate); })
        .method("play",
                [](CA& c, Ids ids, PlayTime t, float rate, int32_t camp) {
                    // An absent list becomes a null pointer, which re-times the running series,
                    // while an empty list ends it. The pointer refers to the lambda's own argument
                    // and is good only for the call; the player copies the ids it keeps.
                    c.play(ids ? &*ids : nullptr, t.nearestFinite(), rate, camp);
                })
        .method("clean", [](CA& c, int32_t id) { c.clean(id); });
    ScriptStatics::getter(b, "instance", [] { return CA::instance(); });
    b.end();
    ScriptStatics::install(st, "CameraActionController");
}

void bindModelCamera(luabind::LuaState& st) {
    using MC = ModelCameraManager;
    luabind::ClassInfo::of<MC>().instance = []() -> void* { return MC::instance(); };
    luabind::ClassBinder<MC> b(st, "ModelCameraManager");
    // Assigning curControllerName runs changeAniController, so it is an action and not a plain
    // store, and an absent name is passed on as an empty optional. onUpdateCamSize takes a
    // std::any that a script has no value for, so it gets an empty one. modelCamera is handed out
    // as a weak pointer, so a script that holds on to it does not keep the camera alive.
    b.method("init", [](MC& m) { m.init(); })
        .method("dispose", [](MC& m) { m.dispose(); })
        .method("changeAniController", [](MC& m, std::optional<std::string> n) { m.changeAniController(n); })
        .method("setAction", [](MC& m, int32_t v) { m.setAction(v); })
        .method("setActionName", [](MC& m, const std::string& n) { m.setActionName(n); })
        .method("setCamInfo", [](MC& m, float px, float py, float pz, float rx, float ry, float rz) {
            m.setCamInfo(px, py, pz, rx, ry, rz);
        })
        .method("onUpdateCamSize", [](MC& m) { m.onUpdateCamSize(std::any()); })
        .method("setRenderShadow", [](MC& m, bool v) { m.setRenderShadow(v); })
        .method("setRenderPostProcessing", [](MC& m, bool v) { m.setRenderPostProcessing(v); })
        .property("modelCamera", [](MC& m) { return std::weak_ptr<engine::Camera>(m.modelCamera()); })
        .property("initState", [](MC& m) { return m.initState(); })
        .property("curControllerName", [](MC& m) { return m.curControllerName(); },
                  [](MC& m, std::optional<std::string> n) { m.changeAniController(n); })
        .property("bAddCamAniController", [](MC& m) { return m.bAddCamAniController(); });
    ScriptStatics::getter(b, "instance", [] { return MC::instance(); });
    ScriptStatics::getter(b, "MODELCAM_RES", [] { return std::string(MC::MODELCAM_RES); });
    b.end();
    ScriptStatics::install(st, "ModelCameraManager");
}

void bindWorldMap(luabind::LuaState& st) {
    {
        // WorldMapUtil has only free functions here, so it is a module: no instance hook, no
        // statics. The extra block ends the binder's life after the last entry, as there is no
        // end() call to close it; new entries belong inside the block.
        luabind::ModuleBinder m(st, "WorldMapUtil");
        m.function("getYByXZ", [](int32_t id, int32_t x, int32_t z) { return WorldMapUtil::getYByXZ(id, x, z); });
        m.function("genPath", [](int32_t id, int32_t sx, int32_t sy, int32_t sz, int32_t ex, int32_t ey, int32_t ez) {
            return WorldMapUtil::genPath(id, sx, sy, sz, ex, ey, ez);
        });
        using Act = std::shared_ptr<ArriveActionVo>;
        m.function("moveToPos", [](int32_t s, int64_t f, int64_t id, int32_t x, int32_t y, int32_t z, int32_t r) {
            // Scene and fight record lead here and in the seven-argument moveTo, but follow the
            // coordinates in the shorter moveTo forms, setThingPlayerPos and
            // genMoveCompleteAction. The integers convert into each other silently, so a mixed-up
            // order could still compile.
            WorldMapUtil::moveToPos(s, f, id, x, y, z, r);
        });
        // Seven arguments take the point form; the path form is reached with four to six
        // (its scene, fight record and action default to 0, 0 and none).
        m.function("moveTo", [](int32_t s, int64_t f, int64_t id, int32_t x, int32_t y, int32_t z, Act act) {
            WorldMapUtil::moveTo(s, f, id, x, y, z, act);
        });
        // The zeros carry their types because both C++ forms take seven arguments and differ only
        // in the widths and order of their integers. An untyped 0 for the fight record would fit
        // the point form better in that place and leave the choice between the two open.
        m.function("moveTo", [](int64_t id, int32_t x, int32_t y, int32_t z) { WorldMapUtil::moveTo(id, x, y, z, int32_t{0}, int64_t{0}, nullptr); });
        m.function("moveTo", [](int64_t id, int32_t x, int32_t y, int32_t z, int32_t s) {
            WorldMapUtil::moveTo(id, x, y, z, s, int64_t{0}, nullptr);
        });
        // Six arguments is the longest path form; a seventh would select the point form, with its
        // different order.
        m.function("moveTo", [](int64_t id, int32_t x, int32_t y, int32_t z, int32_t s, int64_t f) {
            WorldMapUtil::moveTo(id, x, y, z, s, f, nullptr);
        });
        // Coordinates are floats here, while the movement functions take whole numbers.
        m.function("setThingPlayerPos", [](int64_t id, float x, float y, float z, int32_t s, int64_t f) {
            WorldMapUtil::setThingPlayerPos(id, x, y, z, s, f);
        });
        m.function("genMoveCompleteAction", [](int64_t id, int32_t x, int32_t y, int32_t z, int32_t s, int64_t f) {
            return WorldMapUtil::genMoveCompleteAction(id, x, y, z, s, f);
        });
        m.function("canGotoTargetScene", [](int32_t a, int32_t b) { return WorldMapUtil::canGotoTargetScene(a, b); });
        m.function("findMapPath", [](int32_t a, int32_t b) { return WorldMapUtil::findMapPath(a, b); });
    }
}

}  // namespace

// The binders sit in an unnamed namespace, so this is the only way to reach them from outside: a
// new class needs its binder above and an entry here. Each entry carries the same name its binder
// registers, and the middle field is empty in all five.
void CameraBinding::queue(luabind::BindingRegistry& reg) {
    reg.enqueue({"CameraControl", {}, bindControl});
    reg.enqueue({"CameraViewHandle", {}, bindViewHandle});
    reg.enqueue({"CameraActionController", {}, bindActions});
    reg.enqueue({"ModelCameraManager", {}, bindModelCamera});
    reg.enqueue({"WorldMapUtil", {}, bindWorldMap});
}
