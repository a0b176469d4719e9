/*
 * Shows pictures on raw image components through two widgets, one fed by the load manager and one
 * by a temporary render texture. In the first, a path registers callbacks with the manager;
 * success and failure both end in one step that refreshes visibility and then notifies script and
 * host listeners. The loaded resource is held under a fixed holder name and must be handed back
 * once, and a material the widget made itself is destroyed by the widget. The second widget
 * registers its object globally while in use and gives its render texture back on release.
 */
#include "ui/widgets/TextureImage.h"

#include <cmath>

#include "core/GlobalVar.h"
#include "engine/Material.h"
#include "engine/Mathf.h"
#include "engine/RenderTexture.h"
#include "engine/SafeMath.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "resources/LoadFileType.h"
#include "resources/LoadManager.h"
#include "resources/ShaderMananger.h"
#include "resources/TextureLoadParam.h"
#include "ui/widgets/DelegateList.h"
#include "ui/widgets/HandlerCalls.h"
#include "ui/windows/MainWinDefine.h"

// A virtual call in a constructor runs this class's version, so an override in a derived class
// isn't reached from here.
TextureImage::TextureImage(engine::SceneObject* parent) : SimpleComponent(parent) { buildShowItem(); }

void TextureImage::buildShowItem() {
    UIComponent::buildShowItem();
    if (!content) return;
    // Building again must not add a second image component.
    if (!_component) {
        auto raw = content->addComponent<engine::RawImage>();
        _component = raw;
        setPivot(UIUtils::Center);
        raw->raycastTarget = false;
    }
    content->setName("TextureImage");
    applyVisibility();
}

bool TextureImage::isEmptyTexture() const { return !rawImage() || !rawImage()->texture(); }

// The object shows only when it is wanted and has a texture; _isActive keeps the wish while there
// is nothing to show.
void TextureImage::applyVisibility() {
    if (content) content->setActive(_isActive && !isEmptyTexture());
}

// Enabling without a texture only records the wish, and a later load or setTexture then shows the
// object.
void TextureImage::setEnable(bool value) {
    _isActive = value;
    if (!content) return;
    if (!value || isEmptyTexture())
        content->setActive(false);
    else
        DisplayObject::setEnable(true);
}

// Asking for the current path again does nothing, so listeners aren't called a second time. The
// previous picture stays up until the new one arrives.
void TextureImage::setUrl(const std::string& urlStr, int32_t priority, bool isReal) {
    if (urlStr.empty()) {
        clearTexture();
        return;
    }
    if (urlStr == _url) return;
    auto* loader = LoadManager::getInstance();
    // The old registration is removed under the old path, so this must come before _url is
    // overwritten.
    if (!_url.empty()) loader->removeLoad(_url, DownCompleteDelegate::bind<&TextureImage::onImageLoaded>(this));
    _url = urlStr;
    _bLoadedState = false;
    // Callbacks run during the load call could drop the last reference to this widget, so it holds
    // itself until the end.
    auto keep = weak_from_this().lock();
    const bool taken = loader->LoadImg(_url, DownCompleteDelegate::bind<&TextureImage::onImageLoaded>(this), std::any(),
                                       ErrorDelegate::bind<&TextureImage::onImgLoadErr>(this), nullptr, priority,
                                       static_cast<float>(LoadFileType::KEEPTIME_TEXTURE()), false, isReal);
    // A path the loader refuses gets no callback: it takes the error path rather than
    // waiting for ever.
    if (!taken && _url == urlStr && !_bLoadedState) onImgLoadErr(nullptr, std::any());
}

void TextureImage::onImageLoaded(LoadRequest* request, const std::any&) {
    if (!content || content->isDestroyed()) return;
    auto keep = weak_from_this().lock();
    releaseResult(false);
    auto* loader = LoadManager::getInstance();
    auto lp = request ? loader->getResource(request, kHolder) : loader->getResource(_url, kHolder);
    res = std::dynamic_pointer_cast<TextureLoadParam>(lp);
    // A resource of another type can't be kept in res, so it is handed back at once or its hold
    // would never be returned.
    if (lp && !res) loader->returnResource(lp, kHolder, false);
    const auto tex = res ? res->texture2d() : nullptr;
    if (auto* raw = rawImage()) {
        if (tex) tex->wrapMode = engine::TextureWrapMode::Clamp;
        raw->setTexture(tex);
        if (tex && (_w != 0 || _h != 0)) {
            int32_t w = _w, h = _h;
            // Keeps the height and derives the width from the texture's proportions: a 400x200
            // texture at height 100 becomes 200 wide.
            if (resetBgSize && tex->height() > 0) {
                auto* rt = rectTf();
                h = engine::Mathf::roundToInt(rt ? rt->rect().height : static_cast<float>(_h));
                w = engine::safe::toIntClamped<int32_t>(double(tex->width()) / double(tex->height()) * double(h));
            }
            SetDimensions(w, h);
        } else if (tex) {
            // With no size set, the visible part of the texture decides it: 256x128 with a UV
            // width of 0.5 and height of 1 gives 128x128.
            SetDimensions(engine::Mathf::roundToInt(float(tex->width()) * imgRect.width),
                          engine::Mathf::roundToInt(float(tex->height()) * imgRect.height));
            setScale(_scaX, _scaY, _scaZ);
        }
        raw->setUVRect(imgRect);
        raw->setColor(_color);
    }
    // Replays rounding requested before the texture was there, from the values setRoundSize
    // stored.
    if (roundSize == 1)
        setRoundSize(engine::safe::toIntClamped<int32_t>(_showRadius.x), _showCenter.x, _showCenter.y, _showRadius.z);
    _bLoadedState = tex != nullptr;
    loadComplete();
}

// Clearing the path lets the same one be requested again. A picture already shown is left in
// place.
void TextureImage::onImgLoadErr(LoadRequest*, const std::any&) {
    auto keep = weak_from_this().lock();
    if (!_url.empty()) {
        LoadManager::getInstance()->removeLoad(_url, DownCompleteDelegate::bind<&TextureImage::onImageLoaded>(this));
        _url.clear();
    }
    loadComplete();
}

// Visibility is settled before listeners run, and they may release the widget, so callers hold a
// reference to it across this call.
void TextureImage::loadComplete() {
    applyVisibility();
    HandlerCalls::callScripts("TextureImage load callback", loadCompleteLuaList, std::any());
    loadCompleteHostsideList.callIn("TextureImage load callback");
}

// Resetting res keeps the resource from being returned twice. The image component's texture isn't
// touched here.
void TextureImage::releaseResult(bool removeNow) {
    if (!res) return;
    LoadManager::getInstance()->returnResource(std::static_pointer_cast<LoadParam>(res), kHolder, removeNow);
    res.reset();
}

void TextureImage::clearTexture() {
    if (auto* raw = rawImage()) raw->setTexture(nullptr);
    clearLoadRes(false);
}

// Removing the registration as well keeps a load still under way from bringing a picture back
// later.
void TextureImage::clearLoadRes(bool removeNow) {
    releaseResult(removeNow);
    if (!_url.empty()) {
        LoadManager::getInstance()->removeLoad(_url, DownCompleteDelegate::bind<&TextureImage::onImageLoaded>(this));
        _url.clear();
    }
    _bLoadedState = false;
    applyVisibility();
}

// A texture set here isn't stored in res, so a loaded resource stays held and resetTexture can
// show it again.
void TextureImage::setTexture(const std::shared_ptr<engine::Texture>& texture) {
    if (auto* raw = rawImage()) raw->setTexture(texture);
    _bLoadedState = texture != nullptr;
    applyVisibility();
}

void TextureImage::resetTexture() {
    if (!res) return;
    if (auto* raw = rawImage()) raw->setTexture(res->texture2d());
    applyVisibility();
}

// The rectangle is remembered because each finished load applies it again.
void TextureImage::setUVRect(float ux, float uy, float uw, float uh) {
    imgRect = {ux, uy, uw, uh};
    if (auto* raw = rawImage()) raw->setUVRect(imgRect);
}

void TextureImage::useOwnMaterial(std::shared_ptr<engine::Material> m) {
    auto* raw = rawImage();
    if (!raw) return;
    auto old = std::move(ownMaterial_);
    ownMaterial_ = std::move(m);
    raw->setMaterial(ownMaterial_);
    // The old material is destroyed only after the image has switched away from it, and not if the
    // same one was passed in again.
    if (old && old != ownMaterial_) old->destroy();
}

void TextureImage::setShader(const std::string& name) {
    auto* raw = rawImage();
    if (!raw) return;
    if (name.empty()) {
        // Only the widget's own material loses its shader; a material from elsewhere is left
        // alone.
        if (ownMaterial_ && raw->material() == ownMaterial_) ownMaterial_->setShader(nullptr);
        return;
    }
    auto shader = ShaderMananger::getInstance()->getShader(name);
    if (!shader) shader = engine::Shader::find(name);
    if (!shader) return;
    const auto& cur = raw->material();
    // Keeping the material when the shader name matches preserves its parameters. The shader may
    // be null after a call with an empty name.
    if (cur && cur->shader() && cur->shader()->name() == shader->name()) return;
    useOwnMaterial(std::make_shared<engine::Material>(shader));
}

void TextureImage::setRoundSize(int32_t type, float centerX, float centerY, float r) {
    roundSize = 1;
    auto* raw = rawImage();
    const auto tex = res ? res->texture2d() : nullptr;
    // Without a loaded texture the request is only stored: type in x and radius in z, where
    // onImageLoaded reads them.
    if (!tex || !raw) {
        _showRadius = {static_cast<float>(type), 0, r, 1};
        _showCenter = {centerX, centerY, 0, 1};
        return;
    }
    int32_t w = width(), h = height();
    if (w == 0 || h == 0) {
        w = tex->width();
        h = tex->height();
    }
    const float q = h == 0 ? 0.0f : static_cast<float>(w / h);
    _showRadius = {static_cast<float>(type), 0, r, q};
    _showCenter = {centerX, centerY, 0, 1};
    auto m = std::make_shared<engine::Material>(raw->material() ? raw->material()->shader() : nullptr);
    m->setTexture("_MainTex", tex);
    m->setColor("_showRadius", {_showRadius.x, _showRadius.y, _showRadius.z, _showRadius.w});
    m->setColor("_showCenter", {_showCenter.x, _showCenter.y, _showCenter.z, _showCenter.w});
    useOwnMaterial(std::move(m));
}

void TextureImage::addLoadCompleteFun(const LuaRefPtr& table, const LuaRefPtr& fun) {
    addScript(loadCompleteLuaList, table, fun);
}

void TextureImage::removeLoadCompleteFun(const LuaRefPtr& table, const LuaRefPtr& fun) {
    removeScript(loadCompleteLuaList, table, fun);
}

void TextureImage::addLoadCompleteHostsideFun(const LoadCallback& cb) { loadCompleteHostsideList.add(cb); }

void TextureImage::removeLoadCompleteHostsideFun(const LoadCallback& cb) { loadCompleteHostsideList.remove(cb); }

void TextureImage::doWhenReturnPool() {
    if (_isReturnToPool) return;
    SimpleComponent::doWhenReturnPool();
    if (content) content->setName("TextureImage");
    if (auto* raw = rawImage()) {
        setUVRect(0, 0, 1, 1);
        // The image lets go of the material before it is destroyed below.
        raw->setMaterial(nullptr);
    }
    if (ownMaterial_) {
        ownMaterial_->destroy();
        ownMaterial_.reset();
    }
    _mirrorComponent.reset();
    loadCompleteHostsideList.clear();
    LuaCallBack::returnObjects(&loadCompleteLuaList);
    roundSize = 0;
    clearTexture();
    resetBgSize = false;
}

void TextureImage::doWhenGetOutPool() {
    _bLoadedState = false;
    SimpleComponent::doWhenGetOutPool();
    // Returning to the pool removed the texture, so the object stays hidden until a new one is
    // set.
    applyVisibility();
}

void TextureImage::dispose() {
    if (isDispose) return;
    auto keep = weak_from_this().lock();
    releaseResult(false);
    if (!_url.empty()) {
        LoadManager::getInstance()->removeLoad(_url, DownCompleteDelegate::bind<&TextureImage::onImageLoaded>(this));
        _url.clear();
    }
    if (auto* raw = rawImage()) {
        raw->setTexture(nullptr);
        raw->setMaterial(nullptr);
    }
    if (ownMaterial_) {
        ownMaterial_->destroy();
        ownMaterial_.reset();
    }
    _mirrorComponent.destroy();
    SimpleComponent::dispose();
    loadCompleteHostsideList.clear();
    LuaCallBack::returnObjects(&loadCompleteLuaList);
}

ScreenShotBlurImg::ScreenShotBlurImg(engine::SceneObject* parent) : SimpleComponent(parent) { buildShowItem(); }

void ScreenShotBlurImg::buildShowItem() {
    UIComponent::buildShowItem();
    if (!content) return;
    content->setName("ScreenShotBlurImg");
    if (!_component) {
        auto raw = content->addComponent<engine::RawImage>();
        _component = raw;
        setPivot(UIUtils::Center);
        raw->raycastTarget = false;
    }
    SetDimensions(MainWinDefine::bgWidth, MainWinDefine::bgHeight);
    _temporary = engine::RenderTexture::GetTemporary(MainWinDefine::bgWidth, MainWinDefine::bgHeight, 16);
    setTexture(_temporary);
    rawImage()->setEnabled(false);
    GlobalVar::addScreenShotComponent(content);
}

void ScreenShotBlurImg::SetDimensions(int32_t w, int32_t h) {
    // Each side falls back separately: (0, 300) gives the background width by 300.
    SimpleComponent::SetDimensions(w < 1 ? MainWinDefine::bgWidth : w, h < 1 ? MainWinDefine::bgHeight : h);
}

void ScreenShotBlurImg::setTexture(const std::shared_ptr<engine::Texture>& t) {
    _texture = t;
    if (auto* raw = rawImage()) raw->setTexture(t);
}

void ScreenShotBlurImg::release() {
    if (_temporary) {
        engine::RenderTexture::ReleaseTemporary(_temporary);
        // Another texture set in the meantime stays; the comparison must come before _temporary is
        // reset.
        if (_texture == _temporary) setTexture(nullptr);
        _temporary.reset();
    }
    if (content) GlobalVar::removeScreenShotComponent(content);
}

void ScreenShotBlurImg::doWhenReturnPool() {
    if (_isReturnToPool) return;
    SimpleComponent::doWhenReturnPool();
    release();
    if (content) content->setName("ScreenShotBlurImg");
}

void ScreenShotBlurImg::doWhenGetOutPool() {
    SimpleComponent::doWhenGetOutPool();
    setEnable(true);
    if (auto* raw = rawImage()) raw->setEnabled(false);
    if (content) GlobalVar::addScreenShotComponent(content);
}

void ScreenShotBlurImg::dispose() {
    if (isDispose) return;
    auto keep = weak_from_this().lock();
    // Runs before the base dispose because unregistering needs content.
    release();
    if (auto* raw = rawImage()) raw->setMaterial(nullptr);
    SimpleComponent::dispose();
}
