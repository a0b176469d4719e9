// The guide target finder for the scripts, reached through GameFindObjMananger.instance. Each
// request family is bound in all its forms; missing arguments default to no excluded text,
// an immediate look, no time limit and no delay. The five-argument forms differ in order:
// findWinObject and findSceneObject take (..., limit, immediate), findContainerTf
// (..., immediate, limit).
#include "engine/SceneObject.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "script/ScriptStatics.h"
#include "ui/guide/GameFindObjMananger.h"
#include "ui/guide/GuideBindings.h"

namespace {

using M = GameFindObjMananger;
using T = std::optional<std::string>;
using engine::SceneObject;
using engine::Transform;
// A time limit of 0 or less is a single look, so -inf is one too; +inf would search for ever.
using Limit = luabind::FloatOrNegInf;

// Registers the overloads under the script names. Each lambda rearranges its arguments into the
// full form's order (immediate, limit, delay), so a change to that order has to be carried through
// every forwarding call here.
void bind(luabind::LuaState& st) {
    // Gives the binding layer the finder's singleton as an untyped pointer.
    luabind::ClassInfo::of<M>().instance = []() -> void* { return M::instance(); };
    luabind::ClassBinder<M> b(st, "GameFindObjMananger");
    // The short forms look at once with limit 0, so they never start polling and lead to no
    // callback: the result is the key of a target already found, or 0.
    b.method("findWinObject", [](M& m, const T& w, const T& p) { return m.findWinObject(w, p, {}, true, 0, 0); })
        .method("findWinObject", [](M& m, const T& w, const T& p, const T& ig) { return m.findWinObject(w, p, ig, true, 0, 0); })
        .method("findWinObject",
                [](M& m, const T& w, const T& p, const T& ig, bool im) { return m.findWinObject(w, p, ig, im, 0, 0); })
        .method("findWinObject", [](M& m, const T& w, const T& p, const T& ig, Limit limit, bool im) {
            // The script passes the limit before the flag, and the call swaps them. With limit 5
            // and the flag true, a miss is polled for about five seconds.
            return m.findWinObject(w, p, ig, im, limit, 0);
        })
        .method("findWinObject", [](M& m, const T& w, const T& p, const T& ig, bool im, Limit limit, float delay) {
            // The delay counts just when the immediate flag is false, since the finder sets it to
            // 0 after an immediate look. Limit 5 with delay 2 searches from second 2 to second 7.
            return m.findWinObject(w, p, ig, im, limit, delay);
        })
        .method("findSceneObject",
                [](M& m, int32_t s, int64_t f, const T& p) { return m.findSceneObject(s, f, p, {}, true, 0, 0); })
        .method("findSceneObject", [](M& m, int32_t s, int64_t f, const T& p, const T& ig) {
            // The excluded text has an effect for paths under "Thing"; other scene paths are
            // looked up without it.
            return m.findSceneObject(s, f, p, ig, true, 0, 0);
        })
        .method("findSceneObject", [](M& m, int32_t s, int64_t f, const T& p, const T& ig, bool im) {
            // With the flag false, limit 0 and no delay, the request gets one look in the next
            // poll, and the callback follows whether or not the object was found.
            return m.findSceneObject(s, f, p, ig, im, 0, 0);
        })
        .method("findSceneObject", [](M& m, int32_t s, int64_t f, const T& p, const T& ig, Limit limit, bool im) {
            // Here too the limit comes before the flag, as in findWinObject.
            return m.findSceneObject(s, f, p, ig, im, limit, 0);
        })
        .method("findSceneObject",
                [](M& m, int32_t s, int64_t f, const T& p, const T& ig, bool im, Limit limit, float delay) {
                    // A scene id below 1 or a negative fight id takes the current one at the time
                    // of this call.
                    return m.findSceneObject(s, f, p, ig, im, limit, delay);
                })
        .method("findContainer", [](M& m, SceneObject* o, const T& p) { return m.findContainer(o, p, {}, true, 0, 0); })
        .method("findContainer",
                [](M& m, SceneObject* o, const T& p, const T& ig) { return m.findContainer(o, p, ig, true, 0, 0); })
        .method("findContainer", [](M& m, SceneObject* o, const T& p, const T& ig, bool im) {
            // A null object or an empty path returns 0 without a request.
            return m.findContainer(o, p, ig, im, 0, 0);
        })
        .method("findContainer", [](M& m, SceneObject* o, const T& p, const T& ig, bool im, Limit limit, float delay) {
            // findContainer goes from four arguments straight to six; a limit without a delay is
            // offered by findContainerTf.
            return m.findContainer(o, p, ig, im, limit, delay);
        })
        .method("findContainerTf", [](M& m, Transform* tf, const T& p) { return m.findContainerTf(tf, p, {}, true, 0, 0); })
        .method("findContainerTf",
                [](M& m, Transform* tf, const T& p, const T& ig) { return m.findContainerTf(tf, p, ig, true, 0, 0); })
        .method("findContainerTf", [](M& m, Transform* tf, const T& p, const T& ig, bool im) {
            return m.findContainerTf(tf, p, ig, im, 0, 0);
        })
        .method("findContainerTf", [](M& m, Transform* tf, const T& p, const T& ig, bool im, Limit limit) {
            // The flag comes before the limit here, so scripts cannot copy the argument order from
            // findWinObject.
            return m.findContainerTf(tf, p, ig, im, limit, 0);
        })
        .method("findContainerTf", [](M& m, Transform* tf, const T& p, const T& ig, bool im, Limit limit, float delay) {
            return m.findContainerTf(tf, p, ig, im, limit, delay);
        })
        .method("bFindedTarget", &M::bFindedTarget)
        .method("getTarget", [](const M& m, float t) { return m.getTarget(t); })
        .method("getTargetTf", [](const M& m, float t) { return m.getTargetTf(t); })
        .method("getTargetPosX", [](const M& m, float t, const Transform* obj) { return m.getTargetPosX(t, obj); })
        .method("getTargetPosY", [](const M& m, float t, const Transform* obj) { return m.getTargetPosY(t, obj); })
        .method("getTargetWidth", &M::getTargetWidth)
        .method("getTargetHeight", &M::getTargetHeight)
        .method("removeFindInfo", &M::removeFindInfo)
        .method("dispose", &M::dispose);
    // Scripts read the finder as a static property, and the getter asks for the singleton on each
    // read.
    ScriptStatics::getter(b, "instance", [] { return M::instance(); });
    b.end();
    ScriptStatics::install(st, "GameFindObjMananger");
}

}  // namespace

// Binds nothing yet: it just queues the step, and bind runs later with the Lua state it is given.
void GameFindObjManangerBinding::queue(luabind::BindingRegistry& reg) {
    reg.enqueue({"GameFindObjMananger", {}, bind});
}
