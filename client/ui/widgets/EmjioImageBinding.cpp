// The emoji image for the scripts.
#include "luabind/ClassBinder.h"
#include "ui/widgets/EmjioImage.h"
#include "ui/widgets/WidgetBindings.h"

// Lets a script create the widget under a parent object and drive it. The url, material name and
// empty state are bound with getters alone, so a script changes the image through setUrl.
void WidgetBindings::bindEmjioImage(luabind::LuaState& st) {
    using E = EmjioImage;
    using S = const std::string&;
    using Ref = std::shared_ptr<luabind::LuaRef>;
    // setUrl is bound once per argument count: each shorter form passes on just what the script
    // gave and leaves priority and isReal to the widget's own setUrl. Load handlers are added and
    // removed as a table and function pair.
    luabind::ClassBinder<E, SimpleComponent>(st, "EmjioImage")
        .constructorFunction([](engine::SceneObject* parent) { return UIComponent::make<E>(parent); })
        .method("setUrl", [](E& e, S url, S mat) { e.setUrl(url, mat); })
        .method("setUrl", [](E& e, S url, S mat, int32_t priority) { e.setUrl(url, mat, priority); })
        .method("setUrl", [](E& e, S url, S mat, int32_t priority, bool isReal) { e.setUrl(url, mat, priority, isReal); })
        .property("url", [](const E& e) { return e.url(); })
        .property("matName", [](const E& e) { return e.matName(); })
        .property("isEmpty", [](const E& e) { return e.isEmpty(); })
        .method("setUVRect", [](E& e, float x, float y, float w, float h) { e.setUVRect(x, y, w, h); })
        .method("clearMat", [](E& e) { e.clearMat(); })
        .method("clearLoadRes", [](E& e, bool now) { e.clearLoadRes(now); })
        .method("addLoadCompleteFun", [](E& e, Ref t, Ref f) { e.addLoadCompleteFun(t, f); })
        .method("removeLoadCompleteFun", [](E& e, Ref t, Ref f) { e.removeLoadCompleteFun(t, f); })
        .end();
}
