// The texture image and the blurred screen image for the scripts.
#include "engine/Texture.h"
#include "luabind/ClassBinder.h"
#include "ui/widgets/TextureImage.h"
#include "ui/widgets/MirrorEffectBinding.h"
#include "ui/widgets/WidgetBindings.h"

// Scripts reach the three setUrl forms by argument count. Assigning the url property takes the
// shortest one, so it loads with priority 98 and isReal false; a script that needs another
// priority must call the method. The url, isEmptyTexture and bLoadedState getters only read state.
void WidgetBindings::bindTextureImage(luabind::LuaState& st) {
    using T = TextureImage;
    using S = const std::string&;
    using Ref = std::shared_ptr<luabind::LuaRef>;
    // The mirror effect members are registered on the same binder first, and the chain goes on
    // from what that call returns. The Vector4 form of setUVRect swaps the last two components:
    // (0, 0, 0.5, 1) gives a width of 1 and a height of 0.5.
    luabind::ClassBinder<T, SimpleComponent> b(st, "TextureImage");
    bindMirrorEffect<T>(b)
        .constructorFunction([](engine::SceneObject* parent) { return UIComponent::make<T>(parent); })
        .method("setUrl", [](T& t, S url) { t.setUrl(url); })
        .method("setUrl", [](T& t, S url, int32_t priority) { t.setUrl(url, priority); })
        .method("setUrl", [](T& t, S url, int32_t priority, bool isReal) { t.setUrl(url, priority, isReal); })
        .property(
            "url", [](const T& t) { return t.url(); }, [](T& t, S url) { t.setUrl(url); })
        .method("clearLoadRes", [](T& t, bool removeNow) { t.clearLoadRes(removeNow); })
        .method("clearTexture", [](T& t) { t.clearTexture(); })
        // One form takes both a picture texture and a render texture.
        .method("setTexture", [](T& t, const std::shared_ptr<engine::Texture>& tex) { t.setTexture(tex); })
        .method("resetTexture", [](T& t) { t.resetTexture(); })
        .method("setUVRect", [](T& t, float x, float y, float w, float h) { t.setUVRect(x, y, w, h); })
        .method("setUVRect", [](T& t, const engine::Vector4& v) { t.setUVRect(v); })
        .method("setShader", [](T& t, S name) { t.setShader(name); })
        .method("setRoundSize", [](T& t, int32_t type, float cx, float cy, float r) { t.setRoundSize(type, cx, cy, r); })
        .method("addLoadCompleteFun", [](T& t, Ref tab, Ref f) { t.addLoadCompleteFun(tab, f); })
        .method("removeLoadCompleteFun", [](T& t, Ref tab, Ref f) { t.removeLoadCompleteFun(tab, f); })
        .property("resetBgSize", &T::resetBgSize)
        .property("isEmptyTexture", [](const T& t) { return t.isEmptyTexture(); })
        .property("bLoadedState", [](const T& t) { return t.bLoadedState(); })
        .end();
    // The texture is bound with a getter alone, so a script can read the blurred picture but not
    // replace it through this property. Size and placement come from the SimpleComponent base.
    luabind::ClassBinder<ScreenShotBlurImg, SimpleComponent>(st, "ScreenShotBlurImg")
        .constructorFunction([](engine::SceneObject* parent) { return UIComponent::make<ScreenShotBlurImg>(parent); })
        .property("texture", [](const ScreenShotBlurImg& s) { return s.texture(); })
        .end();
}
