/*
 * Hands out model effect views by key and releases them when their users are done. dataDic holds
 * the data records with their callbacks, modelEffDic the live views, and ownKeys_ marks keys made
 * for a single requester. getModelEffByUrl adds the callbacks and finds or builds the view;
 * returnRt must later get the same key and callbacks to undo this. The class also keeps a root
 * object for the effects and one counted light beneath it.
 */
#include "ui/widgets/UIRTController.h"

#include <charconv>

#include "core/ContainerUtil.h"
#include "engine/LayerMask.h"
#include "engine/Light.h"
#include "engine/Quaternion.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "media/UIModelEffect.h"
#include "script/LuaConfigUtil.h"
#include "script/LuaManager.h"
#include "ui/widgets/UICreate.h"

namespace {
/// The shortest text that reads back as the same number.
std::string numberText(float v) {
    char buf[32];
    // to_chars writes no terminating zero, so the string is built from the returned end pointer.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

UIRTController* UIRTController::Instance() { return &engine::Singletons::get<UIRTController>(); }

std::shared_ptr<engine::SceneObject> UIRTController::rtRoot() {
    // The shared pointer can outlive the engine object, so a destroyed root is looked up or
    // created again.
    if (_rtRoot && !_rtRoot->isDestroyed()) return _rtRoot;
    _rtRoot = ContainerUtil::getContainer("uiModelEff", true);
    if (_rtRoot) return _rtRoot;
    auto uiRoot = ContainerUtil::getContainer("UI Root");
    _rtRoot = UICreate::createGameObject(uiRoot.get(), 6000, 0, 0);
    _rtRoot->setLayer(UIMODELEFF_LAYER);
    _rtRoot->setName("uiModelEff");
    return _rtRoot;
}

std::shared_ptr<UIModelEffectData> UIRTController::getData(const std::string& id) {
    auto it = dataDic.find(id);
    if (it != dataDic.end()) return it->second;
    // A failed lookup is not stored, so a later call can still succeed once the scripts are bound.
    if (!LuaManager::getInstance()->isBind || !LuaConfigUtil::hasConfig(UIModelEffectData::kTable, id)) return nullptr;
    auto d = std::make_shared<UIModelEffectData>(id);
    dataDic[id] = d;
    return d;
}

std::shared_ptr<UIModelEffect> UIRTController::getModelEffByUrl(const std::string& id, const VoidCallback& loaded,
                                                                const AniCallBack& attack,
                                                                const AniCallBack& complete) {
    // The key is dropped here because a shared request uses the id itself as its key; pass the id
    // to returnRt.
    std::string key;
    return getModelEffByUrl(id, loaded, attack, complete, true, key);
}

std::shared_ptr<UIModelEffect> UIRTController::getModelEffByUrl(const std::string& id, const VoidCallback& loaded,
                                                                const AniCallBack& attack,
                                                                const AniCallBack& complete, bool shareCam,
                                                                std::string& key) {
    // An empty id leaves key untouched and registers no callbacks.
    if (id.empty()) return nullptr;
    if (shareCam) {
        key = id;
    } else {
        // Two requests within one clock tick would share the time; a counter keeps them apart.
        const std::string base = id + "_" + numberText(engine::Time::realtimeSinceStartup());
        key = base;
        // Checks both maps and extends the base, not the last attempt: hero_12.5, then
        // hero_12.5_1, then hero_12.5_2.
        for (int n = 1; dataDic.count(key) || modelEffDic.count(key); ++n) key = base + "_" + std::to_string(n);
        ownKeys_[key] = true;
    }
    auto& rec = dataDic[key];
    // The record is built from the id, not the key, so private copies still refer to the same
    // effect.
    if (!rec) rec = std::make_shared<UIModelEffectData>(id);
    auto data = rec;
    // Registered before setData, so the callbacks are already in place when the view receives the
    // record.
    data->addCallBack(loaded, attack, complete);
    auto it = modelEffDic.find(key);
    if (it != modelEffDic.end()) return it->second;
    auto view = std::make_shared<UIModelEffect>(_createCount);
    // Stored before setData, so a request for the same key made meanwhile finds this view.
    modelEffDic[key] = view;
    ++_createCount;
    view->setData(data);
    return view;
}

void UIRTController::returnRt(const std::string& key, const VoidCallback& loaded, const AniCallBack& attack,
                              const AniCallBack& complete) {
    auto it = dataDic.find(key);
    if (it == dataDic.end()) return;
    auto data = it->second;
    data->removeCallBack(loaded, attack, complete);
    // Others still use the record, so the view stays alive as well.
    if (data->reference >= 1) return;
    data->clean();
    // A private key is never handed out to share, so its record goes too; a shared id keeps its
    // cleaned record for the next request.
    if (ownKeys_.erase(key)) dataDic.erase(key);
    auto v = modelEffDic.find(key);
    if (v == modelEffDic.end()) return;
    auto view = v->second;
    // Removed from the map before dispose, so a lookup made during disposal cannot return this
    // view.
    modelEffDic.erase(v);
    view->dispose();
}

void UIRTController::showLight(float intensity) {
    if (!_lightRoot || _lightRoot->isDestroyed()) {
        _lightRoot = UICreate::createGameObject(rtRoot().get());
        _lightRoot->setLayer(UIMODELEFF_LAYER);
        _lightRoot->setName("lightRoot");
        _light = _lightRoot->addComponent<engine::Light>();
        _light->type = engine::LightType::Directional;
        _light->cullingMask = engine::LayerMask::getMask({"UIModelEff"});
    }
    // Each show needs its own hide. After showLight(1) and showLight(2) the intensity is 2, and it
    // stays so after one hide; the second hide switches the light off.
    ++_lightReference;
    _lightRoot->setActive(true);
    _light->intensity = intensity;
}

void UIRTController::hideLight() {
    --_lightReference;
    if (_lightReference > 0) return;
    // A surplus hide would leave -1 and swallow the next show, so the count returns to zero.
    _lightReference = 0;
    if (!_lightRoot || _lightRoot->isDestroyed()) return;
    _lightRoot->setActive(false);
    auto& t = _lightRoot->transform();
    // Undoes changes made to the light while shown, since showLight sets just the intensity when
    // it reuses the object.
    t.setLocalPosition({0, 0, 0});
    t.setLocalRotation(engine::Quaternion::identity());
    t.setLocalScale({1, 1, 1});
    if (_light) {
        _light->type = engine::LightType::Directional;
        _light->renderMode = engine::LightRenderMode::Auto;
        _light->intensity = 1;
        _light->shadows = engine::LightShadows::None;
        _light->color = engine::Color{1, 1, 1, 1};
    }
}
