// The interface effect widget for the scripts.
#include <optional>

#include "engine/SceneObject.h"
#include "luabind/ClassBinder.h"
#include "media/MediaBindings.h"
#include "media/UIEffect.h"

// Registers the widget's script interface. Strings that scripts may omit arrive as optionals and
// become "", which the widget methods give a meaning: an empty url or model releases the effect,
// an empty bone hangs the object on content, and an empty animation name selects each graphic's
// starting animation.
void UIEffectBinding::bind(luabind::LuaState& st) {
    using U = UIEffect;
    using S = const std::string&;
    using O = std::optional<std::string>;
    using Ref = std::shared_ptr<luabind::LuaRef>;
    // Time scales and window times below 0 are taken as 0, so -inf is 0; +inf stays refused.
    using Floored = luabind::Meaningful<float, luabind::NonFinite::NegativeInfinity>;
    // isLoaded and url have a getter only, because they change through loading and release.
    // setTarnAniState and setTarnAniTime are each registered twice, and the forms differ in their
    // number of arguments; keep them distinct when adding another.
    luabind::ClassBinder<U, UIComponent>(st, "UIEffect")
        .constructorFunction([](engine::SceneObject* parent) { return UIComponent::make<U>(parent); })
        .property("isLoaded", [](const U& u) { return u.isLoaded(); })
        .property("url", [](const U& u) { return u.url(); })
        .property("particleSca", [](const U& u) { return u.particleSca(); }, [](U& u, float s) { u.setParticleSca(s); })
        .method("setUrl", [](U& u, O url, O model) { u.setUrl(url.value_or(""), model.value_or("")); })
        .method("setFullUrl", [](U& u, O url, O model) { u.setFullUrl(url.value_or(""), model.value_or("")); })
        .method("Play", [](U& u) { u.Play(); })
        .method("Pause", [](U& u) { u.Pause(); })
        .method("Stop", [](U& u) { u.Stop(); })
        .method("setParticleSca3D", [](U& u, float x, float y, float z) { u.setParticleSca3D(x, y, z); })
        .method("setEnable", [](U& u, bool on) { u.setEnable(on); })
        .method("setAct", [](U& u, int32_t act) { u.setAct(act); })
        .method("hangeWidgets",
                [](U& u, O bone, std::shared_ptr<engine::SceneObject> obj) { u.hangeWidgets(bone.value_or(""), obj); })
        .method("removeWidgets", [](U& u, std::shared_ptr<engine::SceneObject> obj) { u.removeWidgets(obj); })
        .method("removeAllWidgets", [](U& u) { u.removeAllWidgets(); })
        .method("setTarnAniSpd", [](U& u, Floored ts) { u.setTarnAniSpd(ts); })
        .method("setTarnAniState", [](U& u, int32_t track, O name) { u.setTarnAniState(track, name.value_or("")); })
        .method("setTarnAniState", [](U& u, int32_t track, O name, bool loop, Floored ts) {
            // Passing loop, even as false, overrides the graphic's own looping. A call with track
            // 0, no name, false and a speed of -2 plays the starting animation once on track 0,
            // frozen, because timeScaleOf raises -2 to 0.
            u.setTarnAniState(track, name.value_or(""), loop, ts);
        })
        .method("setTarnAniTime", [](U& u, Floored start) { u.setTarnAniTime(start); })
        .method("setTarnAniTime", [](U& u, Floored start, Floored end) { u.setTarnAniTime(start, end); })
        .method("setTarnFlip", [](U& u, bool fx, bool fy) { u.setTarnFlip(fx, fy); })
        .method("addLuaLoadCompleteFun", [](U& u, Ref t, Ref f) { u.addLuaLoadCompleteFun(t, f); })
        .method("removeLuaLoadCompleteFun", [](U& u, Ref t, Ref f) { u.removeLuaLoadCompleteFun(t, f); })
        .method("addLuaTarnAniEvtFun", [](U& u, Ref t, Ref f) { u.addLuaTarnAniEvtFun(t, f); })
        .method("removeLuaTarnAniEvtFun", [](U& u, Ref t, Ref f) { u.removeLuaTarnAniEvtFun(t, f); })
        .method("setShader", [](U& u, S name) { u.setShader(name); })
        .method("dispose", [](U& u) { u.dispose(); })
        .end();
}
