/*
 * Loads a hung model in two asynchronous steps, first the bundle and then an instance of the
 * model, and gives both back. init starts the chain, onLoadComplete takes the bundle and requests
 * the instance, and onInstance places it, hangs the extra effects and reports to the wearer. A
 * failure at either step ends in clearRes, which also undoes a finished load. bodyPath, bodyRes
 * and _go record how far the chain has come.
 */
#include "actors/OtherBase.h"

#include <limits>

#include "actors/ExternalEffect.h"
#include "actors/IPlayerEqu.h"
#include "actors/ZhanQiHanger.h"
#include "battle/EffectUitl.h"
#include "core/LogManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "resources/LoadManager.h"
#include "resources/N3dLoadParam.h"
#include "resources/ResPathGuard.h"

OtherBase::OtherBase(std::shared_ptr<engine::SceneObject> owner, std::shared_ptr<engine::SceneObject> avatar)
    : _owner(std::move(owner)), _avatar(std::move(avatar)) {}

OtherBase::~OtherBase() = default;

std::string OtherBase::itemModelName(const std::shared_ptr<IPlayerEqu>& item) {
    return item ? item->getModelId().value_or(std::string()) : std::string();
}

// Folder "a" and file "b" give "a/b.ab". The fallback replaces only a folder without a value, not
// an empty one. A refused path comes back empty, which makes an init that uses it stop before
// loading.
std::string OtherBase::itemUrl(const std::shared_ptr<IPlayerEqu>& item, const std::string& fallbackFolder,
                               const std::string& who) {
    if (!item) return {};
    const auto folder = item->getFloder();
    const auto file = item->getModelFile();
    if (!file || file->empty()) return {};
    const std::string url = (folder ? *folder : fallbackFolder) + "/" + *file + ".ab";
    if (!ResPathGuard::check(url, who)) {
        LogManager::LogError(who + ": refused model bundle path " + url, false);
        return {};
    }
    return url;
}

void OtherBase::init() {
    // Must precede getFilePath, since clearRes empties bodyPath and would otherwise wipe the new
    // path.
    clearRes();
    _isLoaded = false;
    _isDispose = false;
    bodyPath = getFilePath();
    if (bodyPath.empty() || getModelName().empty()) {
        bodyPath.clear();
        return;
    }
    // Completion inside the call can reach the wearer's callback, which may drop the last outside
    // reference. shared_from_this needs a shared owner, so init cannot run from a constructor.
    auto keep = shared_from_this();
    // A cached bundle completes inside the call.
    LoadManager::getInstance()->LoadSceneNexa3d(bodyPath, DownCompleteDelegate::bind<&OtherBase::onLoadComplete>(this),
                                                std::any(), ErrorDelegate::bind<&OtherBase::onLoadError>(this),
                                                nullptr, 50, std::numeric_limits<float>::quiet_NaN(), false, false);
}

void OtherBase::onLoadError(LoadRequest* request, const std::any& param) {
    auto keep = shared_from_this();
    if (_isDispose) return;
    loadModelError(request, param);
}

void OtherBase::loadModelError(LoadRequest*, const std::any&) { clearRes(); }

void OtherBase::onLoadComplete(LoadRequest* request, const std::any&) {
    auto keep = shared_from_this();
    if (_isDispose) return;
    auto* lm = LoadManager::getInstance();
    std::shared_ptr<LoadParam> lp = lm->hasResource(request) ? lm->getResource(request, CHARGE) : nullptr;
    bodyRes = std::dynamic_pointer_cast<N3dLoadParam>(lp);
    if (lp && !bodyRes) {
        LogManager::LogError("OtherBase: " + bodyPath + " is no model bundle", false);
        // bodyRes stays null for a resource of the wrong type, so clearRes would not return it; it
        // has to go back here under the same holder name.
        lm->returnResource(lp, CHARGE, false);
    }
    if (!bodyRes) {
        clearRes();
        return;
    }
    // getModelName is virtual and may answer differently later. The name is stored so that
    // clearRes withdraws and returns exactly what was requested.
    _requestedModel = getModelName();
    bodyRes->getGameObject(_requestedModel, AssetLoadAsyncCallBack::bind<&OtherBase::onInstance>(this), std::any(),
                           -1, true, nullptr, "");
}

void OtherBase::onInstance(const std::shared_ptr<engine::Object>& obj, const std::any&) {
    auto keep = shared_from_this();
    auto go = std::dynamic_pointer_cast<engine::SceneObject>(obj);
    if (!engine::alive(go) || _isDispose) {
        if (obj && !go) LogManager::LogError("OtherBase: " + getModelName() + " is no scene object", false);
        if (engine::alive(go)) _go = go;  // given back with the bundle
        clearRes();
        return;
    }
    _go = go;
    auto& t = go->transform();
    engine::SceneObject* parent = effectParent();
    // Without a living parent the model goes to the scene root. The local values are reset after
    // parenting, so they count relative to the new parent.
    t.setParent(engine::alive(parent) ? &parent->transform() : nullptr, false);
    t.setLocalPosition({0, 0, 0});
    t.setLocalEulerAngles({0, 0, 0});
    t.setLocalScale({1, 1, 1});
    EffectUitl::resetShader(&t);
    hangExtraEffects();
    // Set before onDelayInitBody, so that a set-up which calls clearRes turns it off again and the
    // check below can notice.
    _isLoaded = true;
    // Applies a setEnable value that arrived while the model was still loading.
    go->setActive(_isActive);
    onDelayInitBody();
    if (_isDispose || !_isLoaded) return;  // the set-up gave the model up
    if (initCallback) {
        // Moved out and cleared before the call, so it runs once and may itself install a new
        // callback for the next load.
        auto cb = std::move(initCallback);
        initCallback = nullptr;
        cb(ptype);
    }
}

void OtherBase::hangExtraEffects() {
    if (!effectNameList) return;
    for (const auto& id : *effectNameList) {
        auto item = std::make_shared<ZhanQiHanger>(id, 1);
        item->setPutOnType(EXTRA_EFFECT_TYPE);
        auto eff = std::make_shared<ExternalEffect>(item, _go);
        eff->ptype = EXTRA_EFFECT_TYPE;
        // Listed before its init, so clearRes and clearLoad can reach the effect while it is still
        // loading.
        effectList.push_back(eff);
        eff->init();
    }
}

void OtherBase::clearRes() {
    _isLoaded = false;
    if (bodyRes) {
        // The members are emptied before the manager is called, so a nested clearRes finds nothing
        // to return twice. The instance callback is withdrawn before the bundle goes back, and a
        // model already destroyed is passed as null.
        auto res = std::move(bodyRes);
        bodyRes.reset();
        const std::string model = _requestedModel;
        res->removeLoadAssetCallFun(model, AssetLoadAsyncCallBack::bind<&OtherBase::onInstance>(this));
        auto go = std::move(_go);
        _go.reset();
        LoadManager::getInstance()->returnResource(res, CHARGE, model, engine::alive(go) ? go : nullptr, false);
    }
    _go.reset();
    if (!bodyPath.empty()) {
        LoadManager::getInstance()->removeLoad(bodyPath, DownCompleteDelegate::bind<&OtherBase::onLoadComplete>(this));
        bodyPath.clear();
    }
    while (!effectList.empty()) {
        // Taken off the list before its dispose, so the loop ends even if disposing leads back
        // here.
        auto eff = effectList.back();
        effectList.pop_back();
        if (eff) eff->dispose();
    }
}

void OtherBase::clearLoad() {
    // Applies only while the bundle itself is awaited; once bodyRes is held, the model is left to
    // clearRes.
    if (!_isLoaded && !bodyRes && !bodyPath.empty()) {
        LoadManager::getInstance()->removeLoad(bodyPath, DownCompleteDelegate::bind<&OtherBase::onLoadComplete>(this));
        bodyPath.clear();
    }
    for (auto it = effectList.rbegin(); it != effectList.rend(); ++it)
        if (*it) (*it)->clearLoad();
}

void OtherBase::setEnable(bool value) {
    _isActive = value;
    if (engine::alive(_go)) _go->setActive(value);
}

void OtherBase::dispose() {
    // Runs while owner and avatar are still set, so a kind's own clearRes can use them. Dropping
    // the callback afterwards also frees whatever it captured.
    clearRes();
    _isDispose = true;
    initCallback = nullptr;
    _owner.reset();
    _avatar.reset();
    effectList.clear();
    effectNameList.reset();
}
