// The progress bar and slider for the scripts.
#include "luabind/ClassBinder.h"
#include "luabind/DelegateFactory.h"
#include "media/ModelEffImage.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/WidgetBindings.h"

// Each entry is a thin lambda that forwards to one ProgressBar method, so the rules of those
// methods hold for scripts as well. Several names are registered twice with different parameters:
// setScheduleText takes a language id or the template itself, and the four slider listener methods
// take either a native delegate or a pair of script references. The delegate form goes to the
// native lists and the pair to the script lists, so a handler has to be removed in the form in
// which it was added.
void WidgetBindings::bindProgressBar(luabind::LuaState& st) {
    using P = ProgressBar;
    using S = const std::string&;
    using Ref = std::shared_ptr<luabind::LuaRef>;
    using F = P::ProcessSliderDelegate;
    using Text = std::optional<std::string>;
    // Construction goes through UIComponent::make, which yields a shared pointer; report and
    // dispose need such an owner to keep the bar alive during their work. Writes to type and
    // fillMethod use the checked setters: a script that assigns type 7 leaves the old type, and a
    // fillMethod outside 0..4 is dropped. fillMethod and fillOrigin take effect only in type 3, so
    // a script assigns type first, then fillMethod, then fillOrigin. followEffect and txt have no
    // setter; txt hands out a plain pointer to a label the bar owns.
    luabind::ClassBinder<P, UIComponent>(st, "ProgressBar")
        .constructorFunction([](engine::SceneObject* parent) { return UIComponent::make<P>(parent); })
        .method("setBarOffset", [](P& p, int32_t w, int32_t h) { p.setBarOffset(w, h); })
        .method("setBarPosOffset", [](P& p, float x, float y) { p.setBarPosOffset(x, y); })
        .method("setBarBgAtlas", [](P& p, S a, S s) { p.setBarBgAtlas(a, s); })
        .method("setBarAtlas", [](P& p, S a, S s) { p.setBarAtlas(a, s); })
        .property(
            "type", [](const P& p) { return p.type(); }, [](P& p, int32_t v) { p.setTypeValue(v); })
        .property(
            "typeValue", [](const P& p) { return p.type(); }, [](P& p, int32_t v) { p.setTypeValue(v); })
        .property(
            "fillMethod", [](const P& p) { return p.fillMethod(); }, [](P& p, int32_t v) { p.setFillMethodValue(v); })
        .property(
            "fillMethodValue", [](const P& p) { return p.fillMethod(); }, [](P& p, int32_t v) { p.setFillMethodValue(v); })
        .property(
            "fillOrigin", [](const P& p) { return p.fillOrigin(); }, [](P& p, int32_t v) { p.setFillOrigin(v); })
        .method("setMinValue", [](P& p, int64_t v) { p.setMinValue(v); })
        .method("setMaxValue", [](P& p, int64_t v) { p.setMaxValue(v); })
        .method("setValue", [](P& p, int64_t v) { p.setValue(v); })
        // The bar's width is clamped to its inner width, so the infinities reach an end.
        .method("setPercent",
                [](P& p, luabind::Meaningful<float, luabind::NonFinite::Infinity> v) { p.setPercent(v); })
        .method("setSecondMaxValue", [](P& p, int64_t v) { p.setSecondMaxValue(v); })
        .method("setSecondValue", [](P& p, int64_t v) { p.setSecondValue(v); })
        .method("setAnimationValue", [](P& p, int64_t v) { p.setAnimationValue(v); })
        .method("createSecondBar", [](P& p, S a, S s) { p.createSecondBar(a, s); })
        .method("createAnimationBar", [](P& p, S a, S s) { p.createAnimationBar(a, s); })
        .method("createSlider", [](P& p, S a, S s, float x, float y) { p.createSlider(a, s, x, y); })
        .method("setSliderRot", [](P& p, float x, float y, float z) { p.setSliderRot(x, y, z); })
        .method("createFollowEffect",
                [](P& p, S url, S model, float rx, float ry, float rz, float sx, float sy, float sz, float ox,
                   float oy) { p.createFollowEffect(url, model, rx, ry, rz, sx, sy, sz, ox, oy); })
        .property("followEffect", [](const P& p) { return p.followEffect(); })
        .method("setMouseEnable", [](P& p, bool on) { p.setMouseEnable(on); })
        .method("setText", [](P& p, const Text& t) { p.setText(t); })
        .method("setLangValue", [](P& p, int32_t id) { p.setLangValue(id); })
        .method("setScheduleText", [](P& p, int32_t id) { p.setScheduleText(id); })
        .method("setScheduleText", [](P& p, const Text& t) { p.setScheduleText(t); })
        .method("setTxtOffset", [](P& p, float x, float y) { p.setTxtOffset(x, y); })
        .method("setTxtSize", [](P& p, int32_t w, int32_t h) { p.setTxtSize(w, h); })
        .property("txt", [](const P& p) { return p.txt(); })
        .method("addMask", [](P& p) { p.addMask(); })
        .method("addRectMask2D", [](P& p) { p.addRectMask2D(); })
        .method("addSlidingFun", [](P& p, const F& f) { p.addSlidingFun(f); })
        .method("addSlidingFun", [](P& p, Ref t, Ref f) { p.addSlidingFun(t, f); })
        .method("addSlideEndFun", [](P& p, const F& f) { p.addSlideEndFun(f); })
        .method("addSlideEndFun", [](P& p, Ref t, Ref f) { p.addSlideEndFun(t, f); })
        .method("removeSlidingFun", [](P& p, const F& f) { p.removeSlidingFun(f); })
        .method("removeSlidingFun", [](P& p, Ref t, Ref f) { p.removeSlidingFun(t, f); })
        .method("removeSlideEndFun", [](P& p, const F& f) { p.removeSlideEndFun(f); })
        .method("removeSlideEndFun", [](P& p, Ref t, Ref f) { p.removeSlideEndFun(t, f); })
        .end();
}
