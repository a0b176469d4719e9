/*
 * Loads an atlas sprite as the container's background and manages its masks, inner object and
 * alpha callback. setAltas starts a load or reuses the atlas it holds; both ways end in
 * delayLoadComplete, which needs the image from addImage to exist by then, or the atlas is given
 * back. A size that was set wins over the sprite's own. Returning to the pool and disposing both
 * drop the sprite, the callback and the inner object, but the first only disables the masks while
 * the second clears them.
 */
#include "ui/widgets/MaskContainer.h"

#include <cmath>

#include "engine/Mathf.h"
#include "engine/SpriteAtlas.h"
#include "resources/AtlasLoadParam.h"
#include "resources/LoadFileType.h"
#include "resources/LoadManager.h"
#include "script/LuaUtil.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/HandlerCalls.h"
#include "ui/widgets/UICreate.h"
#include "ui/windows/WindowMananger.h"
#include "update/UrlManager.h"

MaskContainer::MaskContainer(engine::SceneObject* parent) : SimpleComponent(parent) { buildShowItem(); }

void MaskContainer::buildShowItem() {
    UIComponent::buildShowItem();
    if (content) content->setName("MaskContainer");
}

void MaskContainer::addImage() {
    if (_component || !content) return;
    auto img = content->addComponent<engine::Image>();
    img->raycastTarget = false;
    img->setType(engine::ImageType::Sliced);
    img->setPixelsPerUnitMultiplier(100);
    _component = img;
}

void MaskContainer::buildSub() {
    if (_sub || !content) return;
    _sub = UICreate::createGameObject(content.get(), 0, 0, 0);
    _sub->setName("sub");
    auto rt = _sub->addComponent<engine::RectTransform>();
    rt->setSizeDelta({0, 0});
    _subRect = rt.get();
}

void MaskContainer::setSubRectPivot(float x, float y) {
    if (_subRect) _subRect->setPivot({x, y});
}

void MaskContainer::refreshTouchPosInverseSubTf() {
    engine::Transform* t = _subRect ? static_cast<engine::Transform*>(_subRect) : tf();
    // When no position comes back, the point from the last successful call stays stored.
    if (auto p = LuaUtil::getTouchPosInverseTf(t)) {
        _touchSubRectPx = p->x;
        _touchSubRectPy = p->y;
    }
}

float MaskContainer::alpha() const {
    // With an image the value is read from the image itself; _alpha answers only while there is
    // none.
    if (_component) return _component->renderAlpha();
    return _alpha;
}

void MaskContainer::setAlphaValue(float a) {
    _alpha = a;
    if (_component) _component->setRenderAlpha(a);
    if (alphaChangeTab && alphaChangeFun) {
        // Holds the container until the script call returns, since the script may drop the last
        // other reference to it.
        auto keep = weak_from_this().lock();
        HandlerCalls::callScript("MaskContainer alpha callback", alphaChangeFun, alphaChangeTab.get(), std::any(a));
    }
}

void MaskContainer::addAlphaChangeFun(const LuaRefPtr& table, const LuaRefPtr& fun) {
    // The old pair goes first, so a call with a null table or function just removes the callback.
    removeAlphaChangeFun();
    if (!table || !fun) return;
    alphaChangeTab = table;
    alphaChangeFun = fun;
}

void MaskContainer::removeAlphaChangeFun() {
    alphaChangeFun.reset();
    alphaChangeTab.reset();
}

void MaskContainer::setAltas(const std::string& atlas, const std::string& spriteName, int32_t priority) {
    if (atlas.empty() || spriteName.empty()) return;
    // With this atlas already held, only the sprite changes and no request is made. While it is
    // still loading res is null, so the call goes on to clearRes and a new request.
    if (atlas == _atlas && res) {
        _spiteName = spriteName;
        delayLoadComplete();
        return;
    }
    // Has to run before the new names are stored: it releases by the old _url and empties _atlas
    // and _spiteName.
    clearRes();
    _atlas = atlas;
    _spiteName = spriteName;
    _url = AtlasImage::pathOf(atlas);
    loading_ = true;
    auto keep = weak_from_this().lock();
    LoadManager::getInstance()->LoadModuleResource(
        _url, DownCompleteDelegate::bind<&MaskContainer::onLoadComplete>(this), std::any(),
        ErrorDelegate::bind<&MaskContainer::onErrorLoaded>(this), nullptr, priority, LoadFileType::KEEPTIME_ATLAS(),
        false);
}

void MaskContainer::onLoadComplete(LoadRequest* request, const std::any&) {
    loading_ = false;
    res = AtlasImage::takeAtlas(request, _url);
    delayLoadComplete();
}

void MaskContainer::onErrorLoaded(LoadRequest*, const std::any&) {
    loading_ = false;
    clearRes();
}

void MaskContainer::delayLoadComplete() {
    if (!res) return;
    auto keep = weak_from_this().lock();
    if (!content || content->isDestroyed() || !_component || !res->uiatlas()) {
        clearRes();
        return;
    }
    auto sprite = res->uiatlas()->getSprite(_spiteName);
    if (!sprite) {
        // This also empties _atlas, so a later setAltas with the same atlas loads it again.
        clearRes();
        return;
    }
    image()->setSprite(sprite);
    // One side other than zero counts as a set size: _w 200 and _h 0 are applied as 200 x 0, not
    // replaced by the sprite's size.
    if (_w != 0 || _h != 0) {
        SetDimensions(_w, _h);
    } else {
        resetSize();
        setScale(_scaX, _scaY, 1);
    }
}

void MaskContainer::resetSize() {
    if (!_component) {
        SetDimensions(0, 0);
        return;
    }
    const auto& s = image()->sprite();
    if (!s) return;
    // Sprite sizes are rounded to whole units: 99.6 x 40.2 becomes 100 x 40.
    SetDimensions(engine::Mathf::roundToInt(s->rect.width), engine::Mathf::roundToInt(s->rect.height));
}

// Gives back the atlas and forgets its names, but leaves the sprite on the image; clearAtlas takes
// that off as well.
void MaskContainer::clearRes() {
    AtlasImage::releaseAtlas(_url, DownCompleteDelegate::bind<&MaskContainer::onLoadComplete>(this), res);
    loading_ = false;
    _atlas.clear();
    _spiteName.clear();
}

void MaskContainer::clearAtlas() {
    clearRes();
    if (auto* img = image()) img->setSprite(nullptr);
}

void MaskContainer::addMask() { masks_.addMask(content.get()); }

void MaskContainer::addRectMask2D() { masks_.addRectMask2D(content.get()); }

void MaskContainer::setPadding(float left, float right, float top, float bottom) {
    // The engine's order is left, bottom, right, top, so arguments 1, 2, 3, 4 are stored as 1, 4,
    // 2, 3. Without a rectangle mask the call does nothing.
    if (masks_.rectMask2D) masks_.rectMask2D->padding = {left, bottom, right, top};
}

void MaskContainer::removeMask() { masks_.removeMask(); }

void MaskContainer::clearMask() { masks_.clear(); }

void MaskContainer::releaseSub() {
    if (!_sub) return;
    // Runs before anything is destroyed, so that pooled widgets below the inner object can leave
    // it first.
    WindowMananger::returnToPool(&_sub->transform());
    // A copy of the list, because setParent(nullptr) takes children out of the real one during the
    // loop.
    const auto children = _sub->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->setParent(nullptr);
        engine::SceneObject::destroy(it->get());
    }
    _subRect = nullptr;
    // _sub is empty before the destroy starts, so a nested call of releaseSub returns at once.
    auto sub = std::move(_sub);
    engine::SceneObject::destroy(sub.get());
}

void MaskContainer::doWhenReturnPool() {
    if (_isReturnToPool) return;
    SimpleComponent::doWhenReturnPool();
    masks_.disable();
    clearAtlas();
    removeAlphaChangeFun();
    if (content) content->setName("MaskContainer");
    // Zeroed so that the next user's sprite decides the size again in delayLoadComplete.
    _w = _h = 0;
    releaseSub();
}

void MaskContainer::dispose() {
    if (isDispose) return;
    auto keep = weak_from_this().lock();
    clearMask();
    clearAtlas();
    removeAlphaChangeFun();
    releaseSub();
    SimpleComponent::dispose();
}
