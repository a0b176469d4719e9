/*
 * Loads a model bundle, instantiates one model from it and hangs it under the main camera.
 * loadEffect requests the bundle, onLoaded takes a hold on it and asks for the model, and
 * onInstance attaches the result. clearRes withdraws both callbacks by binding the same methods
 * again, so it can undo the work at whichever step it stands; loadEffect runs it before starting
 * anew.
 */
#include "actors/CamEffectItem.h"

#include "core/LogManager.h"
#include "engine/Quaternion.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "engine/Transform.h"
#include "resources/LoadManager.h"
#include "resources/N3dLoadParam.h"
#include "resources/ResPathGuard.h"

CamEffectItem::~CamEffectItem() {
    // Dropped without dispose: give back what it holds while the loader is still there.
    if (engine::Singletons::peek<LoadManager>()) clearRes();
}

void CamEffectItem::loadEffect(const std::string& str, const std::string& modelName) {
    // Must come before the new path and name are stored, since clearRes withdraws and returns by
    // the old ones.
    clearRes();
    _pos = {0, 0, 0};
    _path = str.empty() ? str : str + ".ab";
    _modelName = modelName;
    if (_path.empty()) return;
    if (!ResPathGuard::check(_path, "CamEffectItem.loadEffect")) {
        LogManager::LogError("CamEffectItem: refused effect bundle path " + _path, false);
        _path.clear();
        return;
    }
    LoadManager::getInstance()->LoadSceneNexa3d(_path, DownCompleteDelegate::bind<&CamEffectItem::onLoaded>(this),
                                                std::any(), ErrorDelegate(), nullptr, 50, 30, false, false);
}

void CamEffectItem::onLoaded(LoadRequest* request, const std::any&) {
    auto* lm = LoadManager::getInstance();
    auto lp = lm->hasResource(request) ? lm->getResource(request, kHolder) : nullptr;
    res = std::dynamic_pointer_cast<N3dLoadParam>(lp);
    // The hold was already taken, and clearRes returns just what res holds, so a bundle of another
    // type is given back here.
    if (lp && !res) {
        LogManager::LogError("CamEffectItem: " + _path + " is no model bundle", false);
        lm->returnResource(lp, kHolder, false);
    }
    if (!res) return;
    res->getGameObject(_modelName, AssetLoadAsyncCallBack::bind<&CamEffectItem::onInstance>(this), std::any(), -1,
                       true, nullptr, "");
}

void CamEffectItem::onInstance(const std::shared_ptr<engine::Object>& obj, const std::any&) {
    auto go = std::dynamic_pointer_cast<engine::SceneObject>(obj);
    if (!engine::alive(go)) {
        if (obj) LogManager::LogError("CamEffectItem: " + _modelName + " is no scene object", false);
        return;
    }
    _go = go;
    auto cam = engine::SceneObject::find("Main Camera");
    auto& t = go->transform();
    t.setParent(engine::alive(cam) ? &cam->transform() : nullptr, false);
    // setPos may have been called while the model was loading; the position it stored is applied
    // now.
    t.setLocalPosition(_pos);
    t.setLocalRotation(engine::Quaternion::identity());
    t.setLocalScale({1, 1, 1});
}

void CamEffectItem::setPos(const engine::Vector3& pos) {
    _pos = pos;
    if (engine::alive(_go)) _go->transform().setLocalPosition(pos);
}

void CamEffectItem::clearRes() {
    auto* lm = LoadManager::getInstance();
    if (!_path.empty()) {
        lm->removeLoad(_path, DownCompleteDelegate::bind<&CamEffectItem::onLoaded>(this));
        _path.clear();
    }
    if (res) {
        res->removeLoadAssetCallFun(_modelName, AssetLoadAsyncCallBack::bind<&CamEffectItem::onInstance>(this));
        // The instance goes back together with the bundle, so _go is dropped after this call and
        // not before.
        lm->returnResource(res, kHolder, _modelName, _go, false);
        res.reset();
    }
    _go.reset();
}
