#pragma once
// The widget that shows a whole texture on a raw image: an image file loaded by path
// through the loader (held under "Image"), or a texture handed to it. It crops by uv
// rectangle, swaps its shader by name and clips to a rounded shape through two colour
// properties of its material. The content is visible exactly when the widget is enabled
// and the graphic carries a texture.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "ui/widgets/DelegateList.h"

#include "engine/Delegate.h"
#include "engine/Image.h"
#include "engine/Rect.h"
#include "resources/Requester.h"
#include "ui/widgets/MirrorEffect.h"
#include "ui/widgets/SimpleComponent.h"

class TextureLoadParam;
class LoadRequest;
namespace engine {
class Material;
class RenderTexture;
class Texture;
}  // namespace engine

class TextureImage : public SimpleComponent {
public:
    using LoadCallback = engine::Delegate<void()>;
    static constexpr const char* kPoolType = "TextureImage";
    static constexpr const char* kHolder = "Image";
    static constexpr int32_t kPoolSize = 30;

    explicit TextureImage(engine::SceneObject* parent);

    void buildShowItem() override;
    void dispose() override;
    void setEnable(bool value) override;
    void doWhenGetOutPool() override;
    void doWhenReturnPool() override;
    std::string getPoolType() override { return kPoolType; }

    void setUrl(const std::string& url) { setUrl(url, 98, false); }
    void setUrl(const std::string& url, int32_t priority) { setUrl(url, priority, false); }
    void setUrl(const std::string& urlStr, int32_t priority, bool isReal);
    const std::string& url() const { return _url; }
    void clearTexture();
    void clearLoadRes(bool removeNow);
    void setTexture(const std::shared_ptr<engine::Texture>& texture);
    void resetTexture();
    bool isEmptyTexture() const;
    /// The mirror effect: added on first show; its setters do nothing before.
    MirrorEffect& mirrorEff() { return _mirrorComponent; }
    bool bLoadedState() const { return _bLoadedState; }
    void setUVRect(float ux, float uy, float uw, float uh);
    /// x and y from the first two components, the width from the fourth, the height from the third.
    void setUVRect(const engine::Vector4& v) { setUVRect(v.x, v.y, v.w, v.z); }
    engine::Rect uvRect() const { return imgRect; }
    void setShader(const std::string& name);
    void setRoundSize(int32_t type, float centerX, float centerY, float r);
    engine::Vector4 showRadius() const { return _showRadius; }
    engine::Vector4 showCenter() const { return _showCenter; }
    void addLoadCompleteFun(const LuaRefPtr& table, const LuaRefPtr& fun);
    void removeLoadCompleteFun(const LuaRefPtr& table, const LuaRefPtr& fun);
    void addLoadCompleteHostsideFun(const LoadCallback& cb);
    void removeLoadCompleteHostsideFun(const LoadCallback& cb);
    engine::RawImage* rawImage() const { return static_cast<engine::RawImage*>(_component.get()); }

    bool resetBgSize = false;
    int32_t roundSize = 0;

private:
    void onImageLoaded(LoadRequest* request, const std::any& custom);
    void onImgLoadErr(LoadRequest* request, const std::any& custom);
    void loadComplete();
    void applyVisibility();
    void releaseResult(bool removeNow);
    /// Puts a material this widget made on the graphic, destroying the one it made before.
    void useOwnMaterial(std::shared_ptr<engine::Material> m);

    ScriptList loadCompleteLuaList;
    DelegateList<LoadCallback> loadCompleteHostsideList;
    std::string _url;
    engine::Vector4 _showRadius, _showCenter;
    std::shared_ptr<TextureLoadParam> res;
    engine::Rect imgRect{0, 0, 1, 1};
    MirrorEffect _mirrorComponent;
    bool _bLoadedState = false;
    std::shared_ptr<engine::Material> ownMaterial_;
};

/// A blurred copy of the screen: a temporary render texture of the background size on a
/// raw image that the blur pass fills and then shows.
class ScreenShotBlurImg : public SimpleComponent {
public:
    static constexpr const char* kPoolType = "ScreenShotBlurImg";

    explicit ScreenShotBlurImg(engine::SceneObject* parent);

    void buildShowItem() override;
    void dispose() override;
    void SetDimensions(int32_t w, int32_t h) override;
    void doWhenGetOutPool() override;
    void doWhenReturnPool() override;
    std::string getPoolType() override { return kPoolType; }

    const std::shared_ptr<engine::Texture>& texture() const { return _texture; }
    void setTexture(const std::shared_ptr<engine::Texture>& t);
    engine::RawImage* rawImage() const { return static_cast<engine::RawImage*>(_component.get()); }

private:
    void release();

    std::shared_ptr<engine::Texture> _texture;
    std::shared_ptr<engine::RenderTexture> _temporary;
};
