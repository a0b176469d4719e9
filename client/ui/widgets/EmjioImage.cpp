/*
 * Loads a material bundle by address and draws one named material from it on a raw image. setUrl
 * starts the load, onEmjioLoaded swaps the held resource and applies the material, and
 * loadComplete updates visibility before telling the listeners. A resource taken under kHolder is
 * given back under the same holder when it is replaced, cleared, pooled or disposed.
 */
#include "ui/widgets/EmjioImage.h"

#include "resources/LoadManager.h"
#include "resources/MaterialLoadParam.h"
#include "ui/widgets/HandlerCalls.h"
#include "update/UrlManager.h"

EmjioImage::EmjioImage(engine::SceneObject* parent) : SimpleComponent(parent) { buildShowItem(); }

void EmjioImage::buildShowItem() {
    UIComponent::buildShowItem();
    if (!content) return;
    if (!_component) {
        auto img = content->addComponent<engine::RawImage>();
        _component = img;
        setPivot(UIUtils::Center);
        img->raycastTarget = false;
    }
    content->setName("EmjioImage");
    checkShow();
}

bool EmjioImage::isEmpty() const { return !_component || !_component->material(); }

void EmjioImage::checkShow() {
    // Enabling alone does not reveal the widget: without a material it stays inactive until a load
    // supplies one.
    if (content) content->setActive(_isActive && !isEmpty());
}

void EmjioImage::setEnable(bool value) {
    _isActive = value;
    checkShow();
}

void EmjioImage::setUVRect(float x, float y, float w, float h) {
    imgRect = {x, y, w, h};
    if (raw()) raw()->setUVRect(imgRect);
}

// Drops the pending request, if there is one. The delegate is built from the same method and
// object as in setUrl so that it matches the one registered there.
void EmjioImage::cancelLoad() {
    if (!_loadingUrl.empty())
        LoadManager::getInstance()->removeLoad(_loadingUrl,
                                               DownCompleteDelegate::bind<&EmjioImage::onEmjioLoaded>(this));
    _loadingUrl.clear();
}

void EmjioImage::setUrl(const std::string& url, const std::string& matName, int32_t priority, bool isReal) {
    if (url.empty() || matName.empty()) {
        clearMat();
        return;
    }
    // A repeated request is ignored whether it is still loading or already shown. Failure and the
    // clear methods empty _url, which lets the same address be asked for again.
    if (url == _url && matName == _matName) return;
    cancelLoad();
    _url = url;
    _matName = matName;
    // The adjusted address is stored because cancelling and the lookup in onEmjioLoaded need the
    // key that was loaded.
    _loadingUrl = UrlManager::fixFileSuffix(url);
    LoadManager::getInstance()->LoadMats(_loadingUrl, DownCompleteDelegate::bind<&EmjioImage::onEmjioLoaded>(this),
                                         std::any(), ErrorDelegate::bind<&EmjioImage::onEmjioLoadErr>(this), nullptr,
                                         priority, 20, isReal, false);
}

void EmjioImage::onEmjioLoaded(LoadRequest* request, const std::any&) {
    if (!content || content->isDestroyed()) return;
    auto* loader = LoadManager::getInstance();
    if (res) loader->returnResource(std::static_pointer_cast<LoadParam>(res), kHolder, false);
    auto lp = request ? loader->getResource(request, kHolder) : loader->getResource(_loadingUrl, kHolder);
    res = std::dynamic_pointer_cast<MaterialLoadParam>(lp);
    // A resource of another type is handed straight back. The material then becomes null and the
    // widget hides, though listeners are still called.
    if (lp && !res) loader->returnResource(lp, kHolder, false);
    _loadingUrl.clear();
    if (_component) {
        _component->setMaterial(res ? res->getMaterial(_matName) : nullptr);
        raw()->setUVRect(imgRect);
    }
    loadComplete();
}

// Failure also ends in loadComplete, so listeners learn that the load has ended, not that it
// succeeded. A material from an earlier load stays on show.
void EmjioImage::onEmjioLoadErr(LoadRequest*, const std::any&) {
    cancelLoad();
    _url.clear();
    loadComplete();
}

void EmjioImage::loadComplete() {
    auto keep = weak_from_this().lock();
    checkShow();
    HandlerCalls::callScripts("EmjioImage load callback", loadCompleteLuaList, std::any());
    loadCompleteHostsideList.callIn("EmjioImage load callback");
}

// Takes the material off but keeps the resource in res, which goes back on the next successful
// load, clearLoadRes or dispose.
void EmjioImage::clearMat() {
    cancelLoad();
    if (_component) _component->setMaterial(nullptr);
    _url.clear();
    _matName.clear();
    checkShow();
}

void EmjioImage::clearLoadRes(bool removeNow) {
    if (res) {
        LoadManager::getInstance()->returnResource(std::static_pointer_cast<LoadParam>(res), kHolder, removeNow);
        res.reset();
    }
    cancelLoad();
    _url.clear();
    checkShow();
}

void EmjioImage::runDisposeCallBack() {
    // Moved out and emptied before the call, so it runs once even if the callback disposes this
    // widget again.
    auto cb = std::move(disposeCallBack);
    disposeCallBack = {};
    if (cb) cb();
}

void EmjioImage::doWhenGetOutPool() {
    SimpleComponent::doWhenGetOutPool();
    checkShow();
}

void EmjioImage::doWhenReturnPool() {
    if (_isReturnToPool) return;
    SimpleComponent::doWhenReturnPool();
    if (content) content->setName("EmjioImage");
    setUVRect(0, 0, 1, 1);
    if (_component) {
        // The image lets go of the material before clearLoadRes returns the resource that supplied
        // it.
        _component->setMaterial(nullptr);
        raw()->setTexture(nullptr);
    }
    LuaCallBack::returnObjects(&loadCompleteLuaList);
    loadCompleteHostsideList.clear();
    clearLoadRes(false);
    runDisposeCallBack();
}

void EmjioImage::dispose() {
    if (isDispose) return;
    auto keep = weak_from_this().lock();
    if (res) {
        LoadManager::getInstance()->returnResource(std::static_pointer_cast<LoadParam>(res), kHolder, false);
        res.reset();
    }
    cancelLoad();
    _url.clear();
    if (_component) {
        _component->setMaterial(nullptr);
        raw()->setTexture(nullptr);
    }
    SimpleComponent::dispose();
    LuaCallBack::returnObjects(&loadCompleteLuaList);
    loadCompleteHostsideList.clear();
    runDisposeCallBack();
}
