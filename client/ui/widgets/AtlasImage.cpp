/*
 * Shows one sprite of an atlas that comes through the loader. setAltas records the wanted pair and
 * starts the load, onLoadComplete takes the atlas into res, and delayLoadComplete finds the
 * sprite, sizes the image and tells the listeners. A failed load or a missing sprite can turn to
 * the default pair, which is used up by doing so. clearRes drops the url, the names and the held
 * atlas together, and it runs before another atlas is requested. Callbacks may run inside the
 * loader call, so the order of assignments around it matters.
 */
#include "ui/widgets/AtlasImage.h"

#include <cmath>
#include <map>

#include "engine/Mathf.h"
#include "engine/Singletons.h"
#include "engine/SpriteAtlas.h"
#include "resources/AtlasLoadParam.h"
#include "resources/LoadFileType.h"
#include "resources/LoadManager.h"
#include "ui/widgets/HandlerCalls.h"
#include "ui/widgets/UIMirrorReflection.h"
#include "update/UrlManager.h"

namespace {
// One cache for the process, shared by all atlas images. It gains an entry for each new atlas name
// and drops none.
struct AtlasPaths {
    std::map<std::string, std::string> dic;
};
}  // namespace

// During construction the virtual call reaches this class's buildShowItem, not an override in a
// derived class.
AtlasImage::AtlasImage(engine::SceneObject* parent) : SimpleComponent(parent) { buildShowItem(); }

std::string AtlasImage::pathOf(const std::string& atlas) {
    auto& dic = engine::Singletons::get<AtlasPaths>().dic;
    auto it = dic.find(atlas);
    if (it != dic.end()) return it->second;
    return dic[atlas] = UrlManager::fixFileSuffix("/uiatlas/" + atlas);
}

void AtlasImage::buildShowItem() {
    UIComponent::buildShowItem();
    applyVisibility();
    if (!content) return;
    content->setName("AtlasImage");
    if (!_component) {
        auto img = content->addComponent<engine::Image>();
        // Stored before setType, because image() reads _component; otherwise the type would be
        // recorded but not reach the new Image.
        _component = img;
        setPivot(UIUtils::Center);
        setType(1);
        img->raycastTarget = false;
    }
}

void AtlasImage::applyVisibility() {
    if (content) content->setActive(_isActive && res != nullptr);
}

void AtlasImage::setEnable(bool value) {
    _isActive = value;
    applyVisibility();
}

void AtlasImage::setType(int32_t t) {
    _type = t;
    if (auto* img = image()) {
        img->setType(static_cast<engine::ImageType>(t));
        if (t == 1) img->setPixelsPerUnitMultiplier(100);
    }
}

// The range-checked way in: 0 to 3 are passed on, while -1 or 4 leaves the type as it was. setType
// itself casts whatever it gets.
void AtlasImage::setTypeValue(int32_t t) {
    if (t >= 0 && t <= 3) setType(t);
}

void AtlasImage::setFillMethod(int32_t m) {
    _fillMethod = m;
    if (auto* img = image()) img->setFillMethod(static_cast<engine::FillMethod>(m));
}

void AtlasImage::setFillMethodValue(int32_t m) {
    if (m >= 0 && m <= 4) setFillMethod(m);
}

void AtlasImage::setFillOrigin(int32_t o) {
    _fillOrigin = o;
    if (auto* img = image()) img->setFillOrigin(o);
}

void AtlasImage::setFillAmount(float a) {
    _fillAmount = a;
    if (auto* img = image()) img->setFillAmount(a);
}

void AtlasImage::setDefault(const std::string& a, const std::string& s) {
    _defaultAtlas = a;
    _defaultSpiteName = s;
}

// An empty name or the pair already set changes nothing and calls no listener. A failed load
// empties _atlas, so the same pair can be asked for again afterwards.
void AtlasImage::setAltas(const std::string& atlas, const std::string& spiteName, int32_t priority) {
    if (atlas.empty() || spiteName.empty()) return;
    if (atlas == _atlas && spiteName == _spiteName) return;
    _bLoadedState = false;
    if (atlas == _atlas) {
        _spiteName = spiteName;
        // While the atlas is still loading, storing the name is enough. Asking for sprite x and
        // then y of one atlas makes one load, and delayLoadComplete shows y.
        if (res) delayLoadComplete();
        return;
    }
    // Goes before the new names are stored, since it cancels by the old _url and then empties
    // _url, _atlas and _spiteName.
    clearRes();
    _atlas = atlas;
    _spiteName = spiteName;
    _url = pathOf(atlas);
    // Both flags are set before the loader is called, because a callback inside that call writes
    // them too and must have the last word.
    loading_ = true;
    completedInCall_ = false;
    // A listener may drop the last reference to the widget during the call; this one keeps the
    // members valid for the check afterwards.
    auto keep = weak_from_this().lock();
    const bool taken = LoadManager::getInstance()->LoadModuleResource(
        _url, DownCompleteDelegate::bind<&AtlasImage::onLoadComplete>(this), std::any(),
        ErrorDelegate::bind<&AtlasImage::onErrorLoaded>(this), nullptr, priority, LoadFileType::KEEPTIME_ATLAS(),
        false);
    // A url the loader refuses gets no callback: it takes the error path rather than
    // waiting for ever.
    if (!taken && loading_ && !completedInCall_ && _url == pathOf(atlas)) onErrorLoaded(nullptr, std::any());
}

void AtlasImage::onLoadComplete(LoadRequest* request, const std::any&) {
    loading_ = false;
    completedInCall_ = true;
    res = takeAtlas(request, _url);
    delayLoadComplete();
}

void AtlasImage::onErrorLoaded(LoadRequest*, const std::any&) {
    loading_ = false;
    completedInCall_ = true;
    // Read first, because resetToDefault empties the pair. With a default, the listeners wait for
    // the fallback load instead of hearing of the failure.
    const bool hadDefault = !_defaultAtlas.empty() && !_defaultSpiteName.empty();
    clearRes();
    resetToDefault();
    // Without a fallback the waiting callers still hear that the request has ended.
    if (!hadDefault) runLoadComplete();
}

void AtlasImage::delayLoadComplete() {
    if (!res) return;
    auto keep = weak_from_this().lock();
    // The content may be gone by the time the load ends; the atlas is then given back, not held by
    // a widget that cannot show it.
    if (!content || content->isDestroyed() || !_component) {
        clearRes();
        return;
    }
    const auto& atlas = res->uiatlas();
    if (!atlas) {
        clearRes();
        resetToDefault();
        return;
    }
    auto sprite = atlas->getSprite(_spiteName);
    if (!sprite) {
        // Copied because clearRes empties _spiteName, and the fallback test still needs the name
        // that was not found.
        const std::string requested = _spiteName;
        clearRes();
        if (!requested.empty() && !_defaultSpiteName.empty() && requested != _defaultSpiteName) resetToDefault();
        return;
    }
    applyVisibility();
    _bLoadedState = true;
    image()->setSprite(sprite);
    // A size that was set wins, even with one side zero; only 0 by 0 takes the sprite's own size.
    if (_w != 0 || _h != 0) {
        SetDimensions(_w, _h);
    } else {
        resetSize();
        setScale(_scaX, _scaY, 1);
    }
    // Comes last, so that listeners find the sprite and size in place and may call setAltas again.
    runLoadComplete();
}

void AtlasImage::runLoadComplete() {
    HandlerCalls::callScripts("AtlasImage load callback", loadCompleteLuaList, std::any(content.get()));
    loadCompleteHostsideList.callIn("AtlasImage load callback");
}

void AtlasImage::resetToDefault() {
    if (_defaultAtlas.empty() || _defaultSpiteName.empty()) return;
    const std::string a = _defaultAtlas, s = _defaultSpiteName;
    // Emptied before the load, so a default that fails as well finds no further default and the
    // chain ends. The copies above stay valid while the members are cleared.
    _defaultAtlas.clear();
    _defaultSpiteName.clear();
    setAltas(a, s, 99);
}

std::shared_ptr<AtlasLoadParam> AtlasImage::takeAtlas(LoadRequest* request, const std::string& url) {
    auto* loader = LoadManager::getInstance();
    auto lp = request ? loader->getResource(request, kHolder) : loader->getResource(url, kHolder);
    auto atlas = std::dynamic_pointer_cast<AtlasLoadParam>(lp);
    if (lp && !atlas) loader->returnResource(lp, kHolder, false);
    return atlas;
}

// Works on the caller's variables and empties both, so a second call does nothing. During a load
// only the url is set; after it, both are.
void AtlasImage::releaseAtlas(std::string& url, const DownCompleteDelegate& completion,
                              std::shared_ptr<AtlasLoadParam>& held) {
    auto* loader = LoadManager::getInstance();
    if (!url.empty()) {
        loader->removeLoad(url, completion);
        url.clear();
    }
    if (held) {
        loader->returnResource(std::static_pointer_cast<LoadParam>(held), kHolder, false);
        held.reset();
    }
}

// Leaves the Image's sprite and _bLoadedState alone, as clearAtlas resets those. With res gone,
// applyVisibility hides the content.
void AtlasImage::clearRes() {
    releaseAtlas(_url, DownCompleteDelegate::bind<&AtlasImage::onLoadComplete>(this), res);
    loading_ = false;
    _atlas.clear();
    _spiteName.clear();
    applyVisibility();
}

void AtlasImage::clearAtlas() {
    clearRes();
    _bLoadedState = false;
    if (auto* img = image()) img->setSprite(nullptr);
}

// Rounds the sprite's rectangle to whole units, so 63.6 by 40.2 becomes 64 by 40. Without a sprite
// the size stays as it is.
void AtlasImage::resetSize() {
    if (!_component) {
        _w = _h = 0;
        return;
    }
    const auto& s = image()->sprite();
    if (!s) return;
    SetDimensions(engine::Mathf::roundToInt(s->rect.width), engine::Mathf::roundToInt(s->rect.height));
}

// The pressed sprite is looked up in the atlas already held, so it must belong to the same atlas.
// If the name is not found, the image keeps its sprite.
void AtlasImage::onPress(engine::PointerEventData* e, bool state) {
    SimpleComponent::onPress(e, state);
    if (_clickSprite.empty() || !res || !res->uiatlas() || !image()) return;
    if (auto s = res->uiatlas()->getSprite(state ? _clickSprite : _spiteName)) image()->setSprite(s);
}

void AtlasImage::addLoadCompleteFun(const LuaRefPtr& table, const LuaRefPtr& fun) { addScript(loadCompleteLuaList, table, fun); }

void AtlasImage::removeLoadCompleteFun(const LuaRefPtr& table, const LuaRefPtr& fun) {
    removeScript(loadCompleteLuaList, table, fun);
}

void AtlasImage::doWhenReturnPool() {
    if (_isReturnToPool) return;
    SimpleComponent::doWhenReturnPool();
    clearAtlas();
    _bLoadedState = false;
    LuaCallBack::returnObjects(&loadCompleteLuaList);
    loadCompleteHostsideList.clear();
    if (content) content->setName("AtlasImage");
    _mirrorComponent.reset();
    setType(1);
    setFillMethod(0);
    setFillAmount(1);
    setColorValue(engine::Color::white());
    _clickSprite.clear();
    _defaultAtlas.clear();
    _defaultSpiteName.clear();
    // Back to zero, so that the next user's first sprite sets the size.
    _w = _h = 0;
}

void AtlasImage::doWhenGetOutPool() {
    _bLoadedState = false;
    SimpleComponent::doWhenGetOutPool();
    applyVisibility();
}

void AtlasImage::dispose() {
    if (isDispose) return;
    auto keep = weak_from_this().lock();
    // Goes before the base dispose, because it still uses the Image and the content.
    clearAtlas();
    LuaCallBack::returnObjects(&loadCompleteLuaList);
    loadCompleteHostsideList.clear();
    _mirrorComponent.destroy();
    _clickSprite.clear();
    _defaultAtlas.clear();
    _defaultSpiteName.clear();
    SimpleComponent::dispose();
}
