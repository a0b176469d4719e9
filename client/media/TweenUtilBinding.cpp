// The tween engine for the scripts: every script form of each operation, picked by argument
// count and types. Targets given as numbers are local values (anchored positions for
// interface objects); rotations as numbers are Euler degrees, as a table a quaternion.
#include <tuple>

#include "engine/SceneObject.h"
#include "luabind/ClassBinder.h"
#include "media/MediaBindings.h"
#include "media/TweenUtil.h"
#include "ui/widgets/DisplayObject.h"

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using Ref = std::shared_ptr<luabind::LuaRef>;
using T = TweenUtil;
using V3 = std::optional<Vector3>;
using Q = std::optional<Quaternion>;
using Targets = std::tuple<V3, Q, V3>;
using Binder = luabind::ClassBinder<T>;

Targets posOf(float x, float y, float z) { return {Vector3{x, y, z}, std::nullopt, std::nullopt}; }
Targets rotOf(float x, float y, float z) { return {std::nullopt, Quaternion::euler(x, y, z), std::nullopt}; }
Targets scaleOf(float x, float y, float z) { return {std::nullopt, std::nullopt, Vector3{x, y, z}}; }

/// The object and transform forms of one target kind (addTweenTargetPos, addTfTweenTargetPos ...).
template <Targets (*Make)(float, float, float)>
void bindTargetForms(Binder& b, const std::string& name, const std::string& tfName) {
    auto go = [](T& t, SceneObject* o, float time, float delay, float x, float y, float z, Ref table, Ref fun,
                 float offect, bool delayShow, float callParam) {
        auto [p, r, s] = Make(x, y, z);
        t.addTween(o, time, delay, p, r, s, std::move(table), std::move(fun), offect, delayShow, callParam);
    };
    b.method(name, [go](T& t, SceneObject* o, float time, float delay, float x, float y, float z) {
        go(t, o, time, delay, x, y, z, nullptr, nullptr, 0, false, 0);
    });
    b.method(name, [go](T& t, SceneObject* o, float time, float delay, float x, float y, float z, float offect,
                        bool delayShow) { go(t, o, time, delay, x, y, z, nullptr, nullptr, offect, delayShow, 0); });
    b.method(name, [go](T& t, SceneObject* o, float time, float delay, float x, float y, float z, Ref table, Ref fun) {
        go(t, o, time, delay, x, y, z, std::move(table), std::move(fun), 0, false, 0);
    });
    b.method(name, [go](T& t, SceneObject* o, float time, float delay, float x, float y, float z, Ref table, Ref fun,
                        float offect, bool delayShow) {
        go(t, o, time, delay, x, y, z, std::move(table), std::move(fun), offect, delayShow, 0);
    });
    b.method(name, go);
    b.method(tfName, [](T& t, Transform* tf, float time, float delay, float x, float y, float z, Ref table, Ref fun,
                        float offect, bool delayShow, float callParam) {
        auto [p, r, s] = Make(x, y, z);
        t.addTfTween(tf, time, delay, p, r, s, std::move(table), std::move(fun), offect, delayShow, callParam);
    });
}

void bindAddTween(Binder& b) {
    // Twelve numbers: all three targets.
    using N9 = std::tuple<float, float, float, float, float, float, float, float, float>;
    auto all = [](const N9& n) -> Targets {
        auto [tx, ty, tz, rx, ry, rz, sx, sy, sz] = n;
        return {Vector3{tx, ty, tz}, Quaternion::euler(rx, ry, rz), Vector3{sx, sy, sz}};
    };
    auto go = [all](T& t, SceneObject* o, float time, float delay, const N9& n, Ref table, Ref fun, float offect,
                    bool delayShow, float callParam) {
        auto [p, r, s] = all(n);
        t.addTween(o, time, delay, p, r, s, std::move(table), std::move(fun), offect, delayShow, callParam);
    };
    b.method("addTween", [go](T& t, SceneObject* o, float time, float delay, float tx, float ty, float tz, float rx,
                              float ry, float rz, float sx, float sy, float sz) {
        go(t, o, time, delay, {tx, ty, tz, rx, ry, rz, sx, sy, sz}, nullptr, nullptr, 0, false, 0);
    });
    b.method("addTween", [go](T& t, SceneObject* o, float time, float delay, float tx, float ty, float tz, float rx,
                              float ry, float rz, float sx, float sy, float sz, float offect, bool delayShow) {
        go(t, o, time, delay, {tx, ty, tz, rx, ry, rz, sx, sy, sz}, nullptr, nullptr, offect, delayShow, 0);
    });
    b.method("addTween", [go](T& t, SceneObject* o, float time, float delay, float tx, float ty, float tz, float rx,
                              float ry, float rz, float sx, float sy, float sz, Ref table, Ref fun) {
        go(t, o, time, delay, {tx, ty, tz, rx, ry, rz, sx, sy, sz}, std::move(table), std::move(fun), 0, false, 0);
    });
    b.method("addTween", [go](T& t, SceneObject* o, float time, float delay, float tx, float ty, float tz, float rx,
                              float ry, float rz, float sx, float sy, float sz, Ref table, Ref fun, float offect,
                              bool delayShow) {
        go(t, o, time, delay, {tx, ty, tz, rx, ry, rz, sx, sy, sz}, std::move(table), std::move(fun), offect,
           delayShow, 0);
    });
    b.method("addTween", [go](T& t, SceneObject* o, float time, float delay, float tx, float ty, float tz, float rx,
                              float ry, float rz, float sx, float sy, float sz, Ref table, Ref fun, float offect,
                              bool delayShow, float callParam) {
        go(t, o, time, delay, {tx, ty, tz, rx, ry, rz, sx, sy, sz}, std::move(table), std::move(fun), offect,
           delayShow, callParam);
    });
    // Optional targets (nil leaves one out).
    b.method("addTween", [](T& t, SceneObject* o, float time, float delay, V3 p, Q r, V3 s, Ref table, Ref fun) {
        t.addTween(o, time, delay, p, r, s, std::move(table), std::move(fun));
    });
    b.method("addTween", [](T& t, SceneObject* o, float time, float delay, V3 p, Q r, V3 s, Ref table, Ref fun,
                            float offect, bool delayShow) {
        t.addTween(o, time, delay, p, r, s, std::move(table), std::move(fun), offect, delayShow);
    });
    b.method("addTween", [](T& t, SceneObject* o, float time, float delay, V3 p, Q r, V3 s, Ref table, Ref fun,
                            float offect, bool delayShow, float callParam) {
        t.addTween(o, time, delay, p, r, s, std::move(table), std::move(fun), offect, delayShow, callParam);
    });
    b.method("addTween", [](T& t, SceneObject* o, Transform* tf, float time, float delay, V3 p, Q r, V3 s, Ref table,
                            Ref fun, float offect, bool delayShow, float callParam) {
        t.addTween(o, tf, time, delay, p, r, s, std::move(table), std::move(fun), offect, delayShow, callParam);
    });
    b.method("addTfTween", [all](T& t, Transform* tf, float time, float delay, float tx, float ty, float tz, float rx,
                                 float ry, float rz, float sx, float sy, float sz, Ref table, Ref fun, float offect,
                                 bool delayShow, float callParam) {
        auto [p, r, s] = all({tx, ty, tz, rx, ry, rz, sx, sy, sz});
        t.addTfTween(tf, time, delay, p, r, s, std::move(table), std::move(fun), offect, delayShow, callParam);
    });
    b.method("addTfTween", [](T& t, Transform* tf, float time, float delay, V3 p, Q r, V3 s, Ref table, Ref fun,
                              float offect, bool delayShow, float callParam) {
        t.addTfTween(tf, time, delay, p, r, s, std::move(table), std::move(fun), offect, delayShow, callParam);
    });
}

// The alpha change is limited to 0..1 with the widget's alpha, so the infinities reach an end.
using AlphaChange = luabind::Meaningful<float, luabind::NonFinite::Infinity>;
// A delay at or below 0 applies a start change at once: -inf does, and reaches the step as the
// lowest float, a delay the step is past on its first frame.
using AlphaDelay = luabind::FloatOrNegInf;

void bindAlpha(Binder& b) {
    const std::string n = "addTweenTargetAlpha";
    b.method(n, [](T& t, SceneObject* o, float time, AlphaDelay delay, AlphaChange change, bool changeStart) {
        t.addTweenTargetAlpha(o, time, delay.nearestFinite(), change, changeStart);
    });
    b.method(n, [](T& t, SceneObject* o, float time, AlphaDelay delay, AlphaChange change, bool changeStart,
                   float offect, bool delayShow) {
        t.addTweenTargetAlpha(o, time, delay.nearestFinite(), change, changeStart, nullptr, nullptr, offect, delayShow);
    });
    b.method(n, [](T& t, SceneObject* o, float time, AlphaDelay delay, AlphaChange change, bool changeStart, Ref table,
                   Ref fun) {
        t.addTweenTargetAlpha(o, time, delay.nearestFinite(), change, changeStart, std::move(table), std::move(fun));
    });
    b.method(n, [](T& t, SceneObject* o, float time, AlphaDelay delay, AlphaChange change, bool changeStart, Ref table,
                   Ref fun, float offect, bool delayShow) {
        t.addTweenTargetAlpha(o, time, delay.nearestFinite(), change, changeStart, std::move(table), std::move(fun),
                              offect, delayShow);
    });
    b.method(n, [](T& t, SceneObject* o, float time, AlphaDelay delay, AlphaChange change, bool changeStart, Ref table,
                   Ref fun, float offect, bool delayShow, float callParam) {
        t.addTweenTargetAlpha(o, time, delay.nearestFinite(), change, changeStart, std::move(table), std::move(fun),
                              offect, delayShow, callParam);
    });
    b.method(n, [](T& t, Transform* tf, float time, AlphaDelay delay, AlphaChange change, bool changeStart, Ref table,
                   Ref fun, float offect, bool delayShow, float callParam) {
        t.addTweenTargetAlpha(tf, time, delay.nearestFinite(), change, changeStart, std::move(table), std::move(fun),
                              offect, delayShow, callParam);
    });
}

}  // namespace

void TweenUtilBinding::bind(luabind::LuaState& st) {
    Binder b(st, "TweenUtil");
    b.singleton(&T::getInstance);
    bindTargetForms<posOf>(b, "addTweenTargetPos", "addTfTweenTargetPos");
    bindTargetForms<scaleOf>(b, "addTweenTargetScale", "addTfTweenTargetScale");
    bindTargetForms<rotOf>(b, "addTweenTargetRot", "addTfTweenTargetRot");
    bindAddTween(b);
    bindAlpha(b);
    b.method("stop", [](T& t, Transform* tf) { t.stop(tf, false); });
    b.method("stop", [](T& t, Transform* tf, bool reset) { t.stop(tf, reset); });
    b.method("stop", [](T& t, SceneObject* o) { t.stop(o, false); });
    b.method("stop", [](T& t, SceneObject* o, bool reset) { t.stop(o, reset); });
    // Any display object, widgets included: its content object's tweens.
    b.method("stop", [](T& t, DisplayObject* o) { t.stop(o, false); });
    b.method("stop", [](T& t, DisplayObject* o, bool reset) { t.stop(o, reset); });
    b.method("stopAlphaTween", [](T& t, Transform* tf, bool reset) { t.stopAlphaTween(tf, reset); });
    b.method("dispose", [](T& t) { t.dispose(); });
    b.method("onEnterFrame", [](T&, float dt) { T::onEnterFrame(dt); });
    b.end();
}
