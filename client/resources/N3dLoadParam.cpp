/*
 * Turns downloaded data into the bundle ab and serves models out of it through callbacks. A
 * request in getGameObject is met by an idle instance, else by the kept template, else by an
 * asynchronous load; the model's entry in list carries its state through all three. Once no
 * dependency bundle is pending, startAssetLoad puts the entry into loadAssetList.
 * checkLoadAssetComplete has to be polled from then on: it picks up finished loads, and
 * loadAssetComplete answers the callbacks queued under the model name. cleanEntry gives up
 * whatever an entry holds, both on failure and in Destroy.
 */
#include "resources/N3dLoadParam.h"

#include <algorithm>

#include "core/ContainerUtil.h"
#include "core/LogManager.h"
#include "engine/Animator.h"
#include "engine/AssetBundle.h"
#include "engine/DownloadHandlerAssetBundle.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/WebRequest.h"
#include "resources/LoadManager.h"
#include "resources/ResourcesManager.h"

N3dLoadParam::N3dLoadParam() = default;
N3dLoadParam::~N3dLoadParam() = default;

// A bundle download handler yields the bundle at once; any other response goes through
// initByBytes, which leaves _abcr for isDone to poll.
void N3dLoadParam::_decodeRes(engine::WebRequest& www) {
    if (auto h = std::dynamic_pointer_cast<engine::DownloadHandlerAssetBundle>(www.downloadHandler())) {
        ab = h->assetBundle();
        if (!ab) setDecodeError("not a bundle");
        return;
    }
    initByBytes(bodyOf(www));
}

void N3dLoadParam::initByBytes(const std::vector<uint8_t>& bytes) {
    if (!engine::AssetBundle::hasSignature(bytes.data(), bytes.size())) {
        setDecodeError("not a bundle");
        return;
    }
    _abcr = engine::AssetBundle::loadFromMemoryAsync(bytes);
}

// Polled while the bundle is built from memory. The call that collects the finished bundle still
// returns false; the next one finds _abcr empty and returns true, so ab or the decode error is set
// before done is reported.
bool N3dLoadParam::isDone() {
    if (!_abcr) return true;
    if (_abcr->isDone()) {
        ab = _abcr->assetBundle();
        if (!ab) setDecodeError("not a bundle: " + _abcr->error());
        _abcr.reset();
    }
    return false;
}

const N3dLoadStruct* N3dLoadParam::entry(const std::string& modelName) const {
    if (!list) return nullptr;
    auto it = list->find(modelName);
    return it == list->end() ? nullptr : it->second.get();
}

// Null when the template is not a prefab, so a caller that asked for an instance of another asset
// kind receives null.
std::shared_ptr<engine::SceneObject> N3dLoadParam::copyOf(const std::shared_ptr<engine::Object>& tpl,
                                                          const std::string& name) {
    auto prefab = std::dynamic_pointer_cast<engine::Prefab>(tpl);
    if (!prefab) return nullptr;
    auto go = prefab->instantiate(nullptr);
    if (go) go->setName(name);
    return go;
}

// Compares the entry itself as well as the name: a newer entry created under the same name stays
// in the list.
void N3dLoadParam::eraseEntry(const Entry& uls) {
    if (!list) return;
    auto it = list->find(uls->modelName);
    if (it != list->end() && it->second == uls) list->erase(it);
}

// On false nothing has been queued, and the caller must drop the entry and report the failure.
// shared_from_this requires this object to be owned by a shared_ptr.
bool N3dLoadParam::startAssetLoad(const Entry& uls, const engine::AssetType* kind) {
    uls->abr = ab ? ab->loadAssetAsync(uls->modelName, kind) : nullptr;
    if (!uls->abr) return false;
    loadAssetList.push_back(uls);
    LoadManager::getInstance()->addLoadAssetParam(shared_from_this());
    return true;
}

void N3dLoadParam::getGameObject(const std::string& modelName, const AssetLoadAsyncCallBack& callFun,
                                 const std::any& param, int32_t limitNum, bool bInstantiate,
                                 const engine::AssetType* t, const std::string& extend) {
    if (!ab || modelName.empty()) {
        if (callFun) callFun(nullptr, param);
        return;
    }
    if (!list) list = std::make_unique<std::map<std::string, Entry>>();
    Entry& slot = (*list)[modelName];
    if (!slot) {
        slot = std::make_shared<N3dLoadStruct>();
        slot->modelName = modelName;
    }
    // A shared copy, because eraseEntry or a callback can remove the slot from the list while this
    // call still uses the entry.
    Entry uls = slot;
    if (bInstantiate) {
        // Idle instances are still included in instanceNum, so reusing one neither raises the
        // count nor is stopped by limitNum.
        while (!uls->list.empty()) {
            auto go = uls->list.front();
            uls->list.pop_front();
            if (!engine::alive(go)) continue;
            go->setActive(true);
            if (auto anim = go->getComponent<engine::Animator>()) anim->setEnabled(true);
            if (callFun) callFun(go, param);
            return;
        }
    }
    // With limitNum 2 and instanceNum 2 the request gets null; with instanceNum 1 it goes on.
    if (limitNum != -1 && uls->instanceNum >= limitNum) {
        if (callFun) callFun(nullptr, param);
        return;
    }
    if (uls->_modelTemplate) {
        // A handed-out template counts towards the limit just as an instance does.
        ++uls->instanceNum;
        if (callFun) {
            if (bInstantiate)
                callFun(copyOf(uls->_modelTemplate, modelName), param);
            else
                callFun(uls->_modelTemplate, param);
        }
        return;
    }
    auto* rm = ResourcesManager::instance();
    BundleAssetInfo* holder = rm->getBundleByResName(modelName, t, extend);
    // While dependencies are pending or the asset request runs, a further request skips the
    // loading part and only joins the waiting callbacks.
    bool depsInFlight = uls->_bundleLoadUrlDic && !uls->_bundleLoadUrlDic->empty();
    if (holder) {
        if (!uls->abr && !depsInFlight) {
            uls->resType = t;
            if (ResourceInfo* info = holder->getResInfo(modelName, t)) {
                uls->resInfoPath = info->path;
                for (ResourceInfo* d : info->dependResInfosList()) {
                    const std::string& bn = d->belongBundleName;
                    // Dependencies without a bundle, or inside the model's own bundle, need no
                    // separate load.
                    if (bn.empty() || bn == holder->name) continue;
                    BundleAssetInfo* db = rm->getBundleByName(bn);
                    if (!db) continue;
                    auto* lm = LoadManager::getInstance();
                    if (lm->hasResource(db->url())) {
                        holdDependency(uls, bn, lm->getResource(db->url(), modelName));
                    } else {
                        if (!uls->_bundleLoadUrlDic) uls->_bundleLoadUrlDic = std::make_unique<std::map<std::string, std::string>>();
                        (*uls->_bundleLoadUrlDic)[db->url()] = bn;
                        // The url is recorded before the load is requested, since
                        // onLoadBundleComplete ignores urls it does not find in that map.
                        lm->LoadSceneNexa3d(db->url(), DownCompleteDelegate::bind<&N3dLoadParam::onLoadBundleComplete>(this),
                                            std::any(uls), ErrorDelegate::bind<&N3dLoadParam::onLoadBundleErr>(this),
                                            nullptr, 50, keepTime(), false, false);
                    }
                }
            }
            // With nothing pending the asset load starts here; otherwise the completion that
            // empties the map starts it.
            if (!uls->_bundleLoadUrlDic || uls->_bundleLoadUrlDic->empty()) checkBundleLoadAsset(uls);
        }
    } else if (!uls->abr) {
        if (!startAssetLoad(uls, t)) {
            eraseEntry(uls);
            LogManager::LogError("no " + modelName + " in " + url, true);
            if (callFun) callFun(nullptr, param);
            return;
        }
    }
    // A callback is queued once per mode: a repeat with the same function and bInstantiate is not
    // added, even if its param differs.
    auto& waiting = loadAssetCallBackList[modelName];
    for (const auto& w : waiting)
        if (w.fun == callFun && w.bInstantiate == bInstantiate) return;
    waiting.push_back(LoadAssetCallBackStruct{bInstantiate, callFun, param});
}

// Keeps one reference per bundle for the model. A further one for a bundle already held is
// returned at once, so cleanEntry has exactly one to give back for each name.
void N3dLoadParam::holdDependency(const Entry& uls, const std::string& bundleName, const std::shared_ptr<LoadParam>& lp) {
    if (!lp) return;
    if (!uls->_bundleLoadParamsDic) uls->_bundleLoadParamsDic = std::make_unique<std::map<std::string, std::shared_ptr<LoadParam>>>();
    if (uls->_bundleLoadParamsDic->count(bundleName)) {
        LoadManager::getInstance()->returnResource(lp, uls->modelName, true);
        return;
    }
    (*uls->_bundleLoadParamsDic)[bundleName] = lp;
}

// The abr check keeps a second call from starting the same asset twice.
void N3dLoadParam::checkBundleLoadAsset(const Entry& uls) {
    ResourceInfo* info = ResourcesManager::instance()->getResInfoByPath(uls->resInfoPath);
    if (!info || uls->abr) return;
    if (!startAssetLoad(uls, info->resType())) {
        eraseEntry(uls);
        LogManager::LogError("no " + uls->modelName + " in " + url, true);
        loadAssetComplete(uls, false);
    }
}

// With bundles A and B pending, the arrival of A leaves B in the map and nothing starts; the
// arrival of B empties it and the asset load begins. A completion that comes after cleanEntry
// finds no url and is ignored.
void N3dLoadParam::onLoadBundleComplete(LoadRequest* param, const std::any& paramObj) {
    auto* p = std::any_cast<Entry>(&paramObj);
    if (!p || !param) return;
    Entry uls = *p;
    if (!uls->_bundleLoadUrlDic) return;
    auto it = uls->_bundleLoadUrlDic->find(param->url());
    if (it == uls->_bundleLoadUrlDic->end()) return;
    std::string bundleName = it->second;
    uls->_bundleLoadUrlDic->erase(it);
    holdDependency(uls, bundleName, LoadManager::getInstance()->getResource(param, uls->modelName));
    if (uls->_bundleLoadUrlDic->empty()) checkBundleLoadAsset(uls);
}

// One failed dependency fails the whole model: its waiting callbacks get null, and cleanEntry
// withdraws the other pending loads.
void N3dLoadParam::onLoadBundleErr(LoadRequest* /*param*/, const std::any& paramObj) {
    if (auto* p = std::any_cast<Entry>(&paramObj)) {
        Entry uls = *p;
        eraseEntry(uls);
        loadAssetComplete(uls, false);
    }
}

bool N3dLoadParam::checkLoadAssetComplete() {
    // Runs backwards so that erasing at i does not shift entries still to be visited.
    for (size_t i = loadAssetList.size(); i-- > 0;) {
        // Callbacks may shrink the list. If it had 3 entries and handling index 2 leaves 1, index
        // 1 is skipped and index 0 is still handled.
        if (i >= loadAssetList.size()) continue;
        Entry uls = loadAssetList[i];
        bool depsIdle = !uls->_bundleLoadUrlDic || uls->_bundleLoadUrlDic->empty();
        if ((uls->abr && !uls->abr->isDone()) || !depsIdle) continue;
        // Taken off the list before the callbacks run, so a nested poll cannot complete the same
        // entry twice.
        loadAssetList.erase(loadAssetList.begin() + static_cast<long>(i));
        uls->_modelTemplate = uls->abr ? uls->abr->asset() : nullptr;
        uls->abr.reset();
        loadAssetComplete(uls, true);
    }
    return loadAssetList.empty();
}

// Success means only that the request finished; a missing asset still arrives here as a null
// template and is treated as a failure.
void N3dLoadParam::loadAssetComplete(const Entry& uls, bool isSuccess) {
    if (!uls->_modelTemplate || !isSuccess) {
        // Must come before cleanEntry, which empties the modelName that eraseEntry looks up.
        eraseEntry(uls);
        std::string typeName = uls->resType ? uls->resType->name() : std::string();
        LogManager::LogError("no " + uls->modelName + " in " + url + " " + typeName, true);
    }
    std::string name = uls->modelName;
    auto it = loadAssetCallBackList.find(name);
    if (it != loadAssetCallBackList.end()) {
        auto& waiting = it->second;
        while (!waiting.empty()) {
            // Callbacks are answered newest first. Each is removed before it is called, so code it
            // triggers no longer finds it waiting.
            LoadAssetCallBackStruct cb = std::move(waiting.back());
            waiting.pop_back();
            if (uls->_modelTemplate) {
                ++uls->instanceNum;
                if (cb.fun) cb.fun(cb.bInstantiate ? copyOf(uls->_modelTemplate, name) : uls->_modelTemplate, cb.param);
            } else if (cb.fun) {
                cb.fun(nullptr, cb.param);
            }
            // The callback may have dropped the whole waiting list, so it is looked up again
            // before the loop goes on.
            it = loadAssetCallBackList.find(name);
            if (it == loadAssetCallBackList.end()) break;
        }
        if (it != loadAssetCallBackList.end() && it->second.empty()) loadAssetCallBackList.erase(it);
    }
    // An entry that failed, or whose asset turned out missing, gives its dependencies back.
    if (!isSuccess || !uls->_modelTemplate) {
        cleanEntry(*uls);
        auto at = std::find(loadAssetList.begin(), loadAssetList.end(), uls);
        if (at != loadAssetList.end()) loadAssetList.erase(at);
    }
}

// Releases what the entry itself holds; instances already handed out are not touched. Leaves the
// entry blank, so callers needing its name must copy it first.
void N3dLoadParam::cleanEntry(N3dLoadStruct& uls) {
    uls.abr.reset();
    uls._modelTemplate.reset();
    while (!uls.list.empty()) {
        auto go = uls.list.back();
        uls.list.pop_back();
        if (go) engine::SceneObject::destroy(go.get());
    }
    auto* lm = LoadManager::getInstance();
    if (uls._bundleLoadUrlDic) {
        for (const auto& [u, n] : *uls._bundleLoadUrlDic)
            lm->removeLoad(u, DownCompleteDelegate::bind<&N3dLoadParam::onLoadBundleComplete>(this));
        uls._bundleLoadUrlDic->clear();
    }
    if (uls._bundleLoadParamsDic) {
        // Moved to a local first, so the entry no longer lists these references while they are
        // being returned.
        auto held = std::move(*uls._bundleLoadParamsDic);
        uls._bundleLoadParamsDic->clear();
        for (auto& [n, lp] : held) lm->returnResource(lp, uls.modelName, true);
    }
    uls.resType = nullptr;
    uls.resInfoPath.clear();
    // Cleared only after the returns above, which pass the model name the references were taken
    // under.
    uls.modelName.clear();
    uls.instanceNum = 0;
}

// Removes the first match in either mode; a function queued both for an instance and for the
// template needs two calls. The load itself continues.
void N3dLoadParam::removeLoadAssetCallFun(const std::string& modelName, const AssetLoadAsyncCallBack& fun) {
    auto it = loadAssetCallBackList.find(modelName);
    if (it == loadAssetCallBackList.end()) return;
    auto& v = it->second;
    for (auto w = v.begin(); w != v.end(); ++w) {
        if (w->fun == fun) {
            v.erase(w);
            return;
        }
    }
}

std::shared_ptr<engine::Object> N3dLoadParam::getObject(const std::string& name) {
    if (!ab) return nullptr;
    if (!listObj) listObj = std::make_unique<std::map<std::string, std::shared_ptr<engine::Object>>>();
    auto it = listObj->find(name);
    if (it != listObj->end()) return it->second;
    // A null result is remembered too, so a missing name is not looked up in the bundle again.
    auto o = ab->loadAsset(name);
    (*listObj)[name] = o;
    return o;
}

// The reference of str is given back first, even if the model has no entry any more.
void N3dLoadParam::returnTo(const std::string& str, const std::string& modelName,
                            const std::shared_ptr<engine::SceneObject>& go) {
    LoadParam::returnTo(str);
    if (!list) return;
    auto it = list->find(modelName);
    if (it == list->end()) return;
    N3dLoadStruct& uls = *it->second;
    if (!engine::alive(go)) {
        --uls.instanceNum;
        return;
    }
    // Pooling leaves instanceNum unchanged. With 6 instances out, five returns fill the pool and
    // the count stays 6; the sixth is destroyed and the count becomes 5.
    if (uls.list.size() < MAX_POOLED) {
        if (auto pool = ContainerUtil::getContainer("pool", true)) go->setParent(pool.get());
        go->setActive(false);
        uls.list.push_back(go);
        return;
    }
    engine::SceneObject::destroy(go.get());
    --uls.instanceNum;
}

// Entries are cleaned while the bundle is still loaded, then it is unloaded. Callbacks still
// waiting are dropped without being called.
void N3dLoadParam::Destroy(bool removeAll) {
    if (list) {
        for (auto& [n, e] : *list) cleanEntry(*e);
        list.reset();
    }
    listObj.reset();
    loadAssetCallBackList.clear();
    loadAssetList.clear();
    if (ab) ab->unload(true);
    ab.reset();
    LoadParam::Destroy(removeAll);
}

// Refuses disposal while the load manager reports asynchronous work for this object; otherwise the
// base rule decides.
bool N3dLoadParam::checkDispose(bool checkNoUse, bool removeAll) {
    if (LoadManager::getInstance()->hasLoadParamAsyn(this)) return false;
    return LoadParam::checkDispose(checkNoUse, removeAll);
}
