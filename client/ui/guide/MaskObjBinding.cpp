// The guide mask for the scripts. Every placing operation is bound in all its forms.
#include <memory>
#include <optional>
#include <string>

#include "engine/SceneObject.h"
#include "luabind/ClassBinder.h"
#include "ui/guide/GuideBindings.h"
#include "ui/guide/MaskObj.h"

// Registers the mask class with one script state. Almost every entry is a small lambda that passes
// its arguments to a member of the mask, so the rules of an operation stay in the class and only
// names, argument types and overloads are settled here. Scripts reach a member by its string, so a
// C++ member can be renamed freely as long as its string stays the same.
void MaskObjBinding::bind(luabind::LuaState& st) {
    using M = MaskObj;
    using O = std::optional<std::string>;
    using Ref = std::shared_ptr<luabind::LuaRef>;
    using Obj = std::shared_ptr<engine::SceneObject>;
    // A shrink time, a start size and a look-up delay say what every value at or below their
    // bound does (no shrink, the design background, an immediate look): they take -inf too.
    using Floored = luabind::FloatOrNegInf;
    // A property given only one lambda has a getter and no setter here: the position, size and
    // state values can be read by scripts but are changed through methods such as setTarget.
    // findTargetOverTime and bCheckTargetTweenState are bound as plain member pointers, so no
    // accessor runs when a script touches them.
    luabind::ClassBinder<M, SimpleComponent>(st, "MaskObj")
        .constructorFunction([](engine::SceneObject* parent) { return UIComponent::make<M>(parent); })
        .constant("ScrollContainerStr", std::string(M::ScrollContainerStr))
        .constant("ThingContainerStr", std::string(M::ThingContainerStr))
        .property("findTargetOverTime", &M::findTargetOverTime)
        .property("bCheckTargetTweenState", &M::bCheckTargetTweenState)
        .property("posType", [](const M& m) { return m.posType(); })
        .property("bHandleTarget", [](const M& m) { return m.bHandleTarget(); },
                  [](M& m, bool v) { m.setBHandleTarget(v); })
        .property("bTargetCanPress", [](const M& m) { return m.bTargetCanPress(); },
                  [](M& m, bool v) { m.setBTargetCanPress(v); })
        .property("bTargetCanLongPress", [](const M& m) { return m.bTargetCanLongPress(); },
                  [](M& m, bool v) { m.setBTargetCanLongPress(v); })
        .property("centerPosX", [](const M& m) { return m.centerPosX(); })
        .property("centerPosY", [](const M& m) { return m.centerPosY(); })
        .property("centerRectW", [](const M& m) { return m.centerRectW(); })
        .property("centerRectH", [](const M& m) { return m.centerRectH(); })
        .property("diameter", [](const M& m) { return m.diameter(); })
        .property("rotAngle", [](const M& m) { return m.rotAngle(); }, [](M& m, float a) { m.setRotAngle(a); })
        .property("mTypeValue", [](const M& m) { return m.mTypeValue(); }, [](M& m, int32_t v) { m.setMTypeValue(v); })
        .property("bGetTarget", [](const M& m) { return m.bGetTarget(); })
        .property("isShrinkEnd", [](const M& m) { return m.isShrinkEnd(); })
        .method("setGray", [](M& m, bool g) { m.setGray(g); })
        .method("setShrinkValue", [](M& m, Floored t, Floored w, Floored h) { m.setShrinkValue(t, w, h); })
        .method("clearTarget", [](M& m) { m.clearTarget(); })
        .method("setTargetInfo",
                [](M& m, O win, O path, int32_t type, float px, float py, float w, float h, Floored delay) {
                    // An absent window name or path arrives as an empty optional and goes on as an
                    // empty string, so the mask cannot tell a missing name from an empty one. The
                    // handle flag is left out of the call, so the class decides its value.
                    m.setTargetInfo(win.value_or(""), path.value_or(""), type, px, py, w, h, delay);
                })
        .method("setTargetInfo",
                [](M& m, O win, O path, int32_t type, float px, float py, float w, float h, Floored delay,
                   bool handle) {
                    // Here the script states the handle flag itself. The two forms differ by
                    // argument count, eight against nine.
                    m.setTargetInfo(win.value_or(""), path.value_or(""), type, px, py, w, h, delay, handle);
                })
        .method("setTarget", [](M& m, Obj obj, int32_t type) { m.setTarget(obj, type); })
        .method("setTarget", [](M& m, Obj obj, int32_t type, bool handle) { m.setTarget(obj, type, handle); })
        .method("setTarget", [](M& m, float px, float py, float w, float h) { m.setTarget(px, py, w, h); })
        .method("setTarget", [](M& m, Obj obj, int32_t type, float px, float py, float w, float h, bool handle) {
            // The four setTarget forms take two, three, four and seven script arguments, so the
            // count alone tells them apart. A further form with one of these counts would have to
            // differ by argument type instead.
            m.setTarget(obj, type, px, py, w, h, handle);
        })
        .method("setTargetFindInfo", [](M& m, float t, int32_t type, float px, float py, float w, float h,
                                        bool handle) { m.setTargetFindInfo(t, type, px, py, w, h, handle); })
        .method("addShrinkCallBack", [](M& m, Ref t, Ref done, Ref fail) { m.addShrinkCallBack(t, done, fail); })
        .method("addInitCallBack", [](M& m, Ref t, Ref f) { m.addInitCallBack(t, f); })
        .method("addSelectedCall", [](M& m, Ref t, Ref f) { m.addSelectedCall(t, f); })
        .method("SetDimensions", [](M& m, int32_t w, int32_t h) { m.SetDimensions(w, h); })
        .method("dispose", [](M& m) { m.dispose(); })
        .method("checkInRect", [](const M& m, float x, float y) { return m.checkInRect(x, y); })
        .method("clearListener", [](M& m) { m.clearListener(); })
        .end();
}
