// The scene registry for the scripts, with the loaders and opened scenes it hands out
// (held weakly: they read as gone once the registry drops them). OpenSceneBySceneId's
// script forms go by argument count and type, in the order listed.
#include "engine/SceneObject.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneBaseCreater.h"
#include "scene/SceneBindings.h"
#include "scene/SceneController.h"
#include "script/ScriptStatics.h"
#include "script/views/SceneConfigData.h"
#include "script/views/SceneResConfigData.h"

namespace {

/// A scene callback from a script: nil or a function; any other value does not fit, so the
/// call is refused with the usual argument error instead of failing at every show.
struct FunRef {
    // Kept just as the stack reader for script references returns it. The handlers below unwrap it
    // with `.ref` before they call the controller or the registry, so neither of those ever sees
    // this wrapper.
    std::shared_ptr<luabind::LuaRef> ref;
};

}  // namespace

namespace luabind {
// The specialization sits between two blocks of the unnamed namespace because it has to be
// declared in luabind, after FunRef exists and before the first handler that takes one. Used later
// than that, the handlers would be compiled against the general template.
template <>
struct Stack<FunRef> {
    // lua_isnoneornil is also true for an index past the last argument, so a left-out trailing
    // callback passes like an explicit nil. The test looks at the value's own type: a table with a
    // __call metamethod counts as a table and is refused, as are booleans and numbers.
    static bool is(lua_State* L, int idx) { return lua_isnoneornil(L, idx) || lua_type(L, idx) == LUA_TFUNCTION; }
    // Makes no type check of its own; the rule about what fits lives in `is` alone, so a change to
    // the accepted kinds belongs there and in `name`.
    static FunRef get(lua_State* L, int idx) { return {Stack<std::shared_ptr<LuaRef>>::get(L, idx)}; }
    static std::string name() { return "function or nil"; }
};
}  // namespace luabind

namespace {

using M = Scene3DManager;
using C = SceneBaseCreater;
using SC = SceneController;
using Ref = std::shared_ptr<luabind::LuaRef>;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// Turns a loader into a plain pointer for the binder; an empty shared_ptr becomes null. In the
// handlers the shared_ptr is a temporary that ends with the expression, so handing a loader to a
// script does not lengthen its life.
C* raw(const std::shared_ptr<C>& p) { return p.get(); }
SC* raw(const std::shared_ptr<SC>& p) { return p.get(); }

// Most of a loader's state is bound with a getter alone and so is read-only to scripts. The
// writable ones go through the C++ setters, which matters for bDispose: its setter also starts or
// stops the clock that checkDestroy measures the keep time with. The load steps themselves are not
// bound, so a script cannot move a loader from one step to the next.
void bindCreater(luabind::LuaState& st) {
    luabind::ClassBinder<C>(st, "SceneBaseCreater")
        .constant("GAME_OBJECT_NAME", std::string(C::GAME_OBJECT_NAME))
        .property("configData", [](C& c) { return c.configData(); })
        .property("id", [](C& c) { return c.id(); })
        .property("bShowProgressBar", [](C& c) { return c.bShowProgressBar(); },
                  [](C& c, bool v) { c.setBShowProgressBar(v); })
        .property("bInitRoot", [](C& c) { return c.bInitRoot(); })
        .property("loadState", [](C& c) { return c.loadState(); })
        .property("bShowScene", [](C& c) { return c.bShowScene(); })
        .property("sceneModel", [](C& c) { return c.sceneModel(); })
        .property("lightMapSrc", [](C& c) { return c.lightMapSrc(); },
                  [](C& c, const std::string& v) { c.setLightMapSrc(v); })
        .property("bDispose", [](C& c) { return c.bDispose(); }, [](C& c, bool v) { c.setBDispose(v); })
        .property("bShowSceneRoot", [](C& c) { return c.bShowSceneRoot(); })
        .property("bRightAwayShow", [](C& c) { return c.bRightAwayShow(); },
                  [](C& c, bool v) { c.setBRightAwayShow(v); })
        .property("keepTime", [](C& c) { return c.keepTime(); })
        .property("bShowHightShadow", [](C& c) { return c.bShowHightShadow(); })
        .property("bMapLoadComplete", [](C& c) { return c.bMapLoadComplete(); })
        .property("toLand", [](C& c) { return c.toLand(); })
        .method("findGameObject", [](C& c, const std::string& name) { return std::weak_ptr<SceneObject>(c.findGameObject(name)); })
        .method("setGameObjectAction",
                [](C& c, const std::string& obj, int32_t act, const std::string& sign) {
                    // The third argument changes its meaning with the argument count. A call with
                    // ("door", 2, "a") passes "a" as the sign, while ("door", 2, "a", "b") passes
                    // "a" as the action name and "b" as the sign. A fifth argument is the time.
                    return c.setGameObjectAction(obj, act, sign);
                })
        .method("setGameObjectAction",
                [](C& c, const std::string& obj, int32_t act, const std::string& actName, const std::string& sign) {
                    return c.setGameObjectAction(obj, act, actName, sign);
                })
        .method("setGameObjectAction",
                [](C& c, const std::string& obj, int32_t act, const std::string& actName, const std::string& sign,
                   float t) { return c.setGameObjectAction(obj, act, actName, sign, t); })
        .method("setGameObjectEffEnable", [](C& c, const std::string& obj, const std::string& eff, bool v) {
            c.setGameObjectEffEnable(obj, eff, v);
        })
        .method("updateSceneMaskState", [](C& c, bool b) { c.updateSceneMaskState(b); })
        .end();
}

// An opened scene gives out its loader as a plain pointer and its root as a weak_ptr, so a script
// that stores either does not keep the object alive. The two callbacks of addLuaCallBack are
// FunRef values, so a wrong kind is refused before the controller stores anything.
void bindController(luabind::LuaState& st) {
    luabind::ClassBinder<SC>(st, "SceneController")
        .property("sceneId", [](SC& s) { return s.sceneId(); })
        .property("fightId", [](SC& s) { return s.fightId(); })
        .property("bRightAwayShow", [](SC& s) { return s.bRightAwayShow(); },
                  [](SC& s, bool v) { s.setBRightAwayShow(v); })
        .property("creater", [](SC& s) { return raw(s.creater()); })
        .property("root", [](SC& s) { return std::weak_ptr<SceneObject>(s.root()); })
        .property("rootRf", [](SC& s) { return s.rootRf(); })
        .property("bUpdateCamera", &SC::bUpdateCamera)
        .property("sceneCfgData", [](SC& s) { return s.sceneCfgData(); })
        .property("sceneResId", [](SC& s) { return s.sceneResId(); })
        .property("isImmortal", [](SC& s) { return s.isImmortal(); })
        .property("isUIScene", [](SC& s) { return s.isUIScene(); })
        .property("sceneResCfgData", [](SC& s) { return s.sceneResCfgData(); })
        .method("addLuaCallBack",
                [](SC& s, Ref tab, FunRef show, FunRef loaded) { s.addLuaCallBack(tab, show.ref, loaded.ref); })
        .method("removeLuaCallBack", [](SC& s, Ref tab) { s.removeLuaCallBack(tab); })
        .end();
}

// Several methods are bound under one name with different signatures, and the types keep them
// apart. For OpenSceneBySceneId, (5, true) sets the progress bar flag with fight record 0, while
// (5, 12) opens fight record 12 without a bar. When adding a form, check it against the earlier
// ones with the same number of arguments.
void bindManager(luabind::LuaState& st) {
    // The hook is a function and not a stored pointer, so the registry is looked up when the hook
    // is called and not while the classes are being bound.
    luabind::ClassInfo::of<M>().instance = []() -> void* { return M::instance(); };
    luabind::ClassBinder<M> b(st, "Scene3DManager");
    b.property("curShowSceneId", [](M& m) { return m.curShowSceneId(); })
        .property("curFightRecordId", [](M& m) { return m.curFightRecordId(); })
        .property("canDragCamera", [](M& m) { return m.canDragCamera(); })
        .property("curShowScene", [](M& m) { return raw(m.curShowScene()); })
        .property("curSceneCfgData", [](M& m) { return m.curSceneCfgData(); })
        .property("curSceneResCfgData", [](M& m) { return m.curSceneResCfgData(); })
        .method("getSceneCfgDataBySceneId", [](M& m, int32_t id) { return m.getSceneCfgDataBySceneId(id); })
        .method("getSceneResCfgDataBySceneId", [](M& m, int32_t id) { return m.getSceneResCfgDataBySceneId(id); })
        .method("getSceneResCfgBySceneResId", [](M& m, const std::string& id) { return m.getSceneResCfgBySceneResId(id); })
        .method("getSceneController", [](M& m, int32_t id, int64_t fight) { return raw(m.getSceneController(id, fight)); })
        .method("resetHightShadowRenders", [](M& m, int32_t id, int64_t f) { m.resetHightShadowRenders(id, f); })
        .method("resetHightShadowLight", [](M& m, int32_t id, int64_t f) { m.resetHightShadowLight(id, f); })
        .method("setHightShadowEnable", [](M& m, int32_t id, int64_t f, bool v) { m.setHightShadowEnable(id, f, v); })
        .method("setHightShadowDistance", [](M& m, int32_t id, int64_t f, float d) { m.setHightShadowDistance(id, f, d); })
        .method("setHightShadowCasterRoot",
                [](M& m, int32_t id, int64_t f, SceneObject* obj) {
                    // This form takes a scene object and passes on its transform; the next one
                    // takes a transform directly. The object is tested first because transform()
                    // may not be called on a null or destroyed one; such an object is passed on as
                    // a null transform.
                    m.setHightShadowCasterRoot(id, f, engine::alive(obj) ? &obj->transform() : nullptr);
                })
        .method("setHightShadowCasterRoot",
                [](M& m, int32_t id, int64_t f, Transform* tf) { m.setHightShadowCasterRoot(id, f, tf); })
        .method("setHightShadowLightNull", [](M& m, int32_t id, int64_t f) { m.setHightShadowLightNull(id, f); })
        .method("findGameObject", [](M& m, const std::string& n) { return std::weak_ptr<SceneObject>(m.findGameObject(n)); })
        .method("setGameObjectCollider", [](M& m, const std::string& n, bool v) { m.setGameObjectCollider(n, v); })
        .method("setGameObjectAction",
                [](M& m, int32_t id, const std::string& n, int32_t act) { return m.setGameObjectAction(id, n, act); })
        .method("setGameObjectAction",
                [](M& m, int32_t id, const std::string& n, int32_t act, const std::string& sign) {
                    // As with the loader's own forms, the last text is the sign: (3, "door", 2,
                    // "a") gives "a" as the sign, and with one more text "a" becomes the action
                    // name. The registry takes the scene id in front, and the form without a time
                    // passes 1.
                    return m.setGameObjectAction(id, n, act, sign);
                })
        .method("setGameObjectAction",
                [](M& m, int32_t id, const std::string& n, int32_t act, const std::string& actName,
                   const std::string& sign) { return m.setGameObjectAction(id, n, act, actName, sign, 1); })
        .method("setGameObjectAction",
                [](M& m, int32_t id, const std::string& n, int32_t act, const std::string& actName,
                   const std::string& sign, float t) { return m.setGameObjectAction(id, n, act, actName, sign, t); })
        .method("setGameObjectEffEnable",
                [](M& m, int32_t id, const std::string& n, const std::string& eff, bool v) {
                    m.setGameObjectEffEnable(id, n, eff, v);
                })
        .method("getThingRoot", [](M& m, int32_t id, int64_t f) { return std::weak_ptr<SceneObject>(m.getThingRoot(id, f)); })
        .method("getSceneCreater", [](M& m, int32_t id) { return raw(m.getSceneCreater(id)); })
        .method("getSceneCreater", [](M& m, int32_t id, int64_t f) { return raw(m.getSceneCreater(id, f)); })
        .method("getCreaterBySceneResId", [](M& m, const std::string& id) { return raw(m.getCreaterBySceneResId(id)); })
        .method("hasCreateSceneBySceneId", [](M& m, int32_t id) { return m.hasCreateSceneBySceneId(id); })
        .method("isCurShowScene", [](M& m, int32_t id, int64_t f) { return m.isCurShowScene(id, f); })
        .method("isShowSceneRoot", [](M& m, int32_t id, int64_t f) { return m.isShowSceneRoot(id, f); })
        .method("isShowingScene", [](M& m, int32_t id, int64_t f) { return m.isShowingScene(id, f); })
        .method("isEnterScene", [](M& m, int32_t id, int64_t f) { return m.isEnterScene(id, f); })
        .method("isCastShadow", [](M& m, int32_t id) { return m.isCastShadow(id); })
        .method("checkShowImageScene", [](M& m) { return m.checkShowImageScene(); })
        // The script forms of OpenSceneBySceneId, by argument count and type.
        .method("OpenSceneBySceneId", [](M& m, int32_t id) { m.OpenSceneBySceneId(id); })
        .method("OpenSceneBySceneId", [](M& m, int32_t id, bool bar) { m.OpenSceneBySceneId(id, 0, bar); })
        .method("OpenSceneBySceneId", [](M& m, int32_t id, int64_t fight) { m.OpenSceneBySceneId(id, fight); })
        .method("OpenSceneBySceneId",
                [](M& m, int32_t id, int64_t fight, bool bar) { m.OpenSceneBySceneId(id, fight, bar); })
        .method("OpenSceneBySceneId",
                [](M& m, int32_t id, Ref tab, FunRef shown, FunRef loaded) {
                    // Without a fight record the pair is (id, 0), the same pair that the forms
                    // with a scene id alone open. No show-at-once flag is passed here, so the
                    // registry's default of true applies.
                    m.OpenSceneBySceneId(id, 0, false, tab, shown.ref, loaded.ref);
                })
        .method("OpenSceneBySceneId",
                [](M& m, int32_t id, int64_t fight, Ref tab, FunRef shown, FunRef loaded) {
                    // This form and the next both take five arguments. A number in second place
                    // and a function or nil in last place lead here.
                    m.OpenSceneBySceneId(id, fight, false, tab, shown.ref, loaded.ref);
                })
        .method("OpenSceneBySceneId",
                [](M& m, int32_t id, Ref tab, FunRef shown, FunRef loaded, bool atOnce) {
                    // A call such as (5, tab, f, g, true) lands here: its second argument is no
                    // number, and its last is a boolean, which FunRef refuses. This is the one
                    // short form that can switch showing at once off; the fight record stays 0 and
                    // the bar stays off.
                    m.OpenSceneBySceneId(id, 0, false, tab, shown.ref, loaded.ref, atOnce);
                })
        .method("OpenSceneBySceneId",
                [](M& m, int32_t id, int64_t fight, bool bar, Ref tab, FunRef shown, FunRef loaded) {
                    // Six arguments give everything but the show-at-once flag, which keeps the
                    // default of true. To pass false together with a fight record, a script needs
                    // the seven-argument form below.
                    m.OpenSceneBySceneId(id, fight, bar, tab, shown.ref, loaded.ref);
                })
        .method("OpenSceneBySceneId",
                [](M& m, int32_t id, int64_t fight, bool bar, Ref tab, FunRef shown, FunRef loaded, bool atOnce) {
                    m.OpenSceneBySceneId(id, fight, bar, tab, shown.ref, loaded.ref, atOnce);
                })
        .method("createSceneRoot", [](M& m, int32_t id, int64_t f) { m.createSceneRoot(id, f); })
        .method("removeCallBack", [](M& m, int32_t id, int64_t f, Ref tab) { m.removeCallBack(id, f, tab); })
        .method("showScene", [](M& m, int32_t id, int64_t f) { m.showScene(id, f); })
        .method("hideScene", [](M& m, int32_t id, int64_t f) { m.hideScene(id, f); })
        .method("destroyScene", [](M& m, int32_t id, int64_t f) { m.destroyScene(id, f); })
        .method("destroySceneByResId", [](M& m, const std::string& id, int32_t t) { m.destroySceneByResId(id, t); })
        .method("destoryAllScene", [](M& m) { m.destoryAllScene(); })
        .method("checkUISceneCam", [](M& m) { m.checkUISceneCam(); })
        // The navigation queries: a number names a scene id, a text a scene resource id.
        .method("findPath", [](M& m, const Vector3& st, const Vector3& et, int32_t id) { return m.findPath(st, et, id); })
        .method("findPath",
                [](M& m, const Vector3& st, const Vector3& et, const std::string& id) { return m.findPath(st, et, id); })
        .method("genWholePath",
                [](M& m, const Vector3& st, const Vector3& et, int32_t id) { return m.genWholePath(st, et, id); })
        .method("genWholePath", [](M& m, const Vector3& st, const Vector3& et, const std::string& id) {
            return m.genWholePath(st, et, id);
        })
        .method("getYByXZ", [](M& m, int32_t id, int32_t x, int32_t z) { return m.getYByXZ(id, x, z); })
        .method("getYByXZ", [](M& m, const std::string& id, int32_t x, int32_t z) { return m.getYByXZ(id, x, z); })
        .method("updateSceneMaskState", [](M& m, int32_t id, int64_t f, bool v) { m.updateSceneMaskState(id, f, v); });
    // The getter is added while the binder is still open, so it has to come before end(). The
    // install call comes after it and must use the same class name that was given to the binder
    // above.
    ScriptStatics::getter(b, "instance", [] { return M::instance(); });
    b.end();
    ScriptStatics::install(st, "Scene3DManager");
}

}  // namespace

// Nothing is bound here: each entry carries a function for the binding registry to call with the
// Lua state. The loader and the opened scene are queued ahead of the manager, whose methods return
// both. The names repeat those passed to the ClassBinder calls and have to change with them.
void Scene3DManagerBinding::queue(luabind::BindingRegistry& reg) {
    reg.enqueue({"SceneBaseCreater", {}, bindCreater});
    reg.enqueue({"SceneController", {}, bindController});
    reg.enqueue({"Scene3DManager", {}, bindManager});
}
