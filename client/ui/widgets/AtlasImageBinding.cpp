// The atlas image for the scripts.
#include "luabind/ClassBinder.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/MirrorEffectBinding.h"
#include "ui/widgets/WidgetBindings.h"

// Exposes the atlas image to scripts. type and typeValue both write through setTypeValue, and
// fillMethod and fillMethodValue through setFillMethodValue, so a script value out of range is
// ignored: setting type to 7 keeps the old type. fillOrigin and fillAmount are passed on without
// such a check.
void WidgetBindings::bindAtlasImage(luabind::LuaState& st) {
    using A = AtlasImage;
    using S = const std::string&;
    using Ref = std::shared_ptr<luabind::LuaRef>;
    // The binder has a name because it is handed to bindMirrorEffect first; the chain then goes on
    // from what that call returns. The two setAltas forms differ by argument count, and the
    // shorter one loads with priority 99. atlas, spiteName and bLoadedState have getters only,
    // since they change through setAltas and the load.
    luabind::ClassBinder<A, SimpleComponent> b(st, "AtlasImage");
    bindMirrorEffect<A>(b)
        .constructorFunction([](engine::SceneObject* parent) { return UIComponent::make<A>(parent); })
        .method("setAltas", [](A& a, S atlas, S sprite) { a.setAltas(atlas, sprite); })
        .method("setAltas", [](A& a, S atlas, S sprite, int32_t priority) { a.setAltas(atlas, sprite, priority); })
        .method("setDefault", [](A& a, S atlas, S sprite) { a.setDefault(atlas, sprite); })
        .method("resetSize", [](A& a) { a.resetSize(); })
        .method("addLoadCompleteFun", [](A& a, Ref t, Ref f) { a.addLoadCompleteFun(t, f); })
        .method("removeLoadCompleteFun", [](A& a, Ref t, Ref f) { a.removeLoadCompleteFun(t, f); })
        .property("atlas", [](const A& a) { return a.atlas(); })
        .property("spiteName", [](const A& a) { return a.spiteName(); })
        .property("bLoadedState", [](const A& a) { return a.bLoadedState(); })
        .property(
            "type", [](const A& a) { return a.type(); }, [](A& a, int32_t v) { a.setTypeValue(v); })
        .property(
            "typeValue", [](const A& a) { return a.type(); }, [](A& a, int32_t v) { a.setTypeValue(v); })
        .property(
            "fillMethod", [](const A& a) { return a.fillMethod(); }, [](A& a, int32_t v) { a.setFillMethodValue(v); })
        .property(
            "fillMethodValue", [](const A& a) { return a.fillMethod(); },
            [](A& a, int32_t v) { a.setFillMethodValue(v); })
        .property(
            "fillOrigin", [](const A& a) { return a.fillOrigin(); }, [](A& a, int32_t v) { a.setFillOrigin(v); })
        .property(
            "fillAmount", [](const A& a) { return a.fillAmount(); }, [](A& a, float v) { a.setFillAmount(v); })
        .property(
            "clickSprite", [](const A& a) { return a.clickSprite(); }, [](A& a, S v) { a.setClickSprite(v); })
        .property("dispathUIClickEvent", &A::dispathUIClickEvent)
        .end();
}
