/*
 * Loads the resource catalogue at start-up, answers lookups in it and uses it to load a bundle
 * together with the bundles it depends on. Start-up is a chain of loader callbacks: shader bundle,
 * then catalogue bundle, then buildFromText, with stage_ letting each step run once. The build
 * makes resource records first, then bundles that claim them, then shared bundles. Load reads the
 * resulting belongBundleName values and gathers the pending urls in a pooled record until the last
 * one ends.
 */
#include "resources/ResourcesManager.h"

#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/AssetType.h"
#include "engine/Singletons.h"
#include "engine/TextAsset.h"
#include "luabind/AnyConverter.h"
#include "resources/BundleAssetLoadParam.h"
#include "resources/LoadFileType.h"
#include "resources/LoadManager.h"
#include "resources/ResPathGuard.h"

namespace {
using ojson = nlohmann::ordered_json;

/// A value read through its text form ("" for null, objects and arrays).
std::string textOf(const ojson& v) {
    if (v.is_string()) return v.get<std::string>();
    // Integers become plain digits, so 3 and "3" read the same.
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_number()) return v.dump();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    return std::string();
}
std::string member(const ojson& o, const char* key) {
    auto it = o.find(key);
    // An absent key and a null value both give "".
    return it == o.end() ? std::string() : textOf(*it);
}
// Splits at the last dot of the last path segment, so dots in folder names do not count:
// "ui/v1.2/Icon.big.png" gives "Icon.big" and ".png", and "ui/v1.2/Icon" gives "Icon" and "".
void splitName(const std::string& path, std::string& name, std::string& ext) {
    size_t slash = path.rfind('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.rfind('.');
    name = dot == std::string::npos ? file : file.substr(0, dot);
    ext = dot == std::string::npos ? std::string() : file.substr(dot);
}
}  // namespace

ResourcesManager* ResourcesManager::instance() { return &engine::Singletons::get<ResourcesManager>(); }

bool ResourcesManager::bInit() { return instance()->_bInit; }

// stage_ goes from 0 (not started) to 1 (shader bundle asked), 2 (catalogue asked) and 3 (ended).
// It is set before the loader is called because an answer may come from the cache during that
// call.
void ResourcesManager::init() {
    auto* m = instance();
    if (m->_bInit || m->stage_ != 0) return;
    m->stage_ = 1;
    bool asked = LoadManager::getInstance()->LoadBundleAsset(
        std::string(commonShaderPath) + ".ab",
        DownCompleteDelegate::bind<&ResourcesManager::onShaderLoaded>(m), std::any(),
        ErrorDelegate::bind<&ResourcesManager::onShaderErr>(m), nullptr, 50,
        static_cast<float>(LoadFileType::KEEPTIME_BUNDLEDEFAULT()), false, false);
    // Neither queued nor answered from the cache: the loader refused the url.
    if (!asked && m->stage_ == 1) m->onShaderErr(nullptr, std::any());
}

void ResourcesManager::onShaderLoaded(LoadRequest* req, const std::any& /*p*/) {
    // A late or repeated answer finds another stage and is dropped, so the catalogue is not
    // requested twice.
    if (stage_ != 1) return;
    shaderRes = std::dynamic_pointer_cast<BundleAssetLoadParam>(LoadManager::getInstance()->getResource(req, "common_shader"));
    loadCatalogue();
}

// A missing shader bundle does not stop start-up; the catalogue is loaded all the same, with
// shaderRes left null.
void ResourcesManager::onShaderErr(LoadRequest* /*req*/, const std::any& /*p*/) {
    if (stage_ != 1) return;
    loadCatalogue();
}

void ResourcesManager::loadCatalogue() {
    stage_ = 2;
    bool asked = LoadManager::getInstance()->LoadBundleAsset(
        std::string(resourcesCfgPath) + ".ab", DownCompleteDelegate::bind<&ResourcesManager::onConfigLoaded>(this),
        std::any(), ErrorDelegate::bind<&ResourcesManager::onConfigErr>(this), nullptr, 50,
        static_cast<float>(LoadFileType::KEEPTIME_BUNDLEDEFAULT()), false, false);
    // The stage check keeps this from ending the load again when a callback already did so inside
    // the call.
    if (!asked && stage_ == 2) onConfigErr(nullptr, std::any());
}

void ResourcesManager::onConfigLoaded(LoadRequest* req, const std::any& /*p*/) {
    if (stage_ != 2) return;
    finishInit(LoadManager::getInstance()->getResource(req, "resourcesconfig"));
}

void ResourcesManager::onConfigErr(LoadRequest* /*req*/, const std::any& /*p*/) {
    if (stage_ != 2) return;
    finishInit(nullptr);
}

// Both outcomes of the catalogue load end here. The catalogue is built before the message goes
// out, so its listeners find bInit() true and the lookups filled.
void ResourcesManager::finishInit(const std::shared_ptr<LoadParam>& res) {
    stage_ = 3;
    _bInit = true;
    std::string text;
    bool hasText = false;
    if (auto bundle = std::dynamic_pointer_cast<BundleAssetLoadParam>(res)) {
        if (auto t = std::dynamic_pointer_cast<engine::TextAsset>(bundle->getObject("resourcesConfig"))) {
            text = t->text();
            hasText = !text.empty();
        }
    }
    // Missing or empty text gives an empty catalogue without a log entry. The text is a copy, so
    // the bundle can be returned right after the build.
    buildFromText(hasText ? &text : nullptr);
    if (res) LoadManager::getInstance()->returnResource(res, "resourcesconfig", true);
    MsgUtil::callFunc("Resource_Config_Init");
}

// Both indexes are keyed at this moment, so name and everything url() uses must be final before
// the call. bundleInfosDic owns the bundle; urlBundleInfosDic only points to it.
void ResourcesManager::addBundle(std::unique_ptr<BundleAssetInfo> b) {
    BundleAssetInfo* raw = b.get();
    bundleInfosDic[raw->name] = std::move(b);
    urlBundleInfosDic[raw->url()] = raw;
}

void ResourcesManager::buildFromText(const std::string* text) {
    resInfosDic.clear();
    resOrder_.clear();
    if (!text) return;
    std::string why;
    auto root = engine::parseJsonBounded<ojson>(*text, &why, engine::LISTED_FILE_LIMITS);
    if (root.is_discarded() || !root.is_object()) {
        LogManager::LogError("resourcesConfig is not a JSON object" +
                                 (root.is_discarded() ? " (" + why + ")" : std::string()),
                             false);
        return;
    }
    // The map owns the record; resOrder_ keeps creation order, which workOutCommon follows instead
    // of the map's sorted order.
    auto makeRecord = [this](const std::string& path) {
        auto r = std::make_unique<ResourceInfo>();
        r->path = path;
        std::string name, ext;
        splitName(path, name, ext);
        r->name = name;
        r->setExtend(ext);
        ResourceInfo* raw = r.get();
        resInfosDic[path] = std::move(r);
        resOrder_.push_back(raw);
        return raw;
    };
    auto res = root.find(ResourcesStr);
    if (res != root.end() && res->is_object()) {
        for (auto it = res->begin(); it != res->end(); ++it) {
            // The path may already have a record, made below for a lightmap description named by
            // an earlier entry. That record stays and this entry is skipped.
            if (resInfosDic.count(it.key()) || !it->is_object()) continue;
            const ojson& o = *it;
            ResourceInfo* r = makeRecord(it.key());
            r->resTypeName = member(o, "resTypeName");
            r->resTypeFullName = member(o, "resTypeFullName");
            r->lightingMapJsonPath = member(o, "lightingMapJsonPath");
            // A lightmap description not yet in the catalogue gets its own text asset record, so
            // that a bundle can claim it further down.
            if (!r->lightingMapJsonPath.empty() && !resInfosDic.count(r->lightingMapJsonPath)) {
                ResourceInfo* lm = makeRecord(r->lightingMapJsonPath);
                lm->resTypeName = engine::TextAsset::staticType().name();
                lm->resTypeFullName = engine::TextAsset::staticType().fullName();
            }
            r->lightProbesPath = member(o, "lightProbes");
            r->skyboxPath = member(o, "skybox");
            auto tex = o.find("lightingMapTexturesList");
            if (tex != o.end() && tex->is_array() && !tex->empty()) {
                r->lightingMapTexturesList = std::make_unique<std::vector<std::string>>();
                for (const auto& t : *tex) r->lightingMapTexturesList->push_back(textOf(t));
            }
            auto deps = o.find("dependResPathsList");
            if (deps != o.end() && deps->is_array())
                for (const auto& d : *deps) r->addDependResPath(textOf(d));
        }
    }
    // Bundles come after resources because their paths are resolved against the records made
    // above; a path without a record is skipped.
    auto bundles = root.find(BundlesStr);
    if (bundles != root.end() && bundles->is_object()) {
        for (auto it = bundles->begin(); it != bundles->end(); ++it) {
            if (!it->is_object()) continue;
            const ojson& o = *it;
            auto b = std::make_unique<BundleAssetInfo>();
            b->name = it.key();
            std::string out = member(o, "outPath");
            // Cuts out every occurrence, so "Assets/muresources/scene/town" becomes "/scene/town".
            for (size_t at; (at = out.find("Assets/muresources")) != std::string::npos;)
                out.erase(at, std::string("Assets/muresources").size());
            b->outputPath = out;
            // A bundle whose url the guard refuses is left out entirely, so none of its resources
            // are claimed through it.
            if (!ResPathGuard::check(b->url(), "ResourcesManager")) continue;
            try {
                b->bundleType = std::stoi(member(o, "bundleType"));
            } catch (const std::exception&) {
                // An absent, non-numeric or out-of-range type makes stoi throw and counts as 0.
                b->bundleType = 0;
            }
            BundleAssetInfo* bundle = b.get();
            addBundle(std::move(b));
            std::string depName = bundle->name;
            // A scene's dependencies go to a second bundle beside it: for scene bundle "town",
            // listed resources belong to "town" and what they depend on to "town_depend". Other
            // bundles keep both under their own name.
            if (bundle->bundleType == BundleAssetInfo::SCENE_BUNDLE) {
                auto c = std::make_unique<BundleAssetInfo>();
                c->name = bundle->name + "_depend";
                c->outputPath = bundle->outputPath;
                c->bundleType = BundleAssetInfo::SCENE_BUNDLE;
                bundle->sceneDependBundle = c.get();
                depName = c->name;
                addBundle(std::move(c));
            }
            auto paths = o.find("resPathsList");
            if (paths == o.end() || !paths->is_array()) continue;
            for (const auto& pv : *paths) {
                std::string p = textOf(pv);
                ResourceInfo* r = getResInfoByPath(p);
                if (!r) continue;
                bundle->addResPath(p);
                r->addBelongBundleName(bundle->name);
                // Keyed by bare name without folder or extension; when two listed resources share
                // a name, the later one wins.
                res2bundleDic[r->name] = bundle->name;
                // Walks direct and indirect dependencies with an explicit stack. The seen set ends
                // cycles and starts with the resource itself, so a cycle back to it does not add
                // it to the dependency bundle.
                std::set<ResourceInfo*> seen{r};
                std::vector<ResourceInfo*> stack{r};
                while (!stack.empty()) {
                    ResourceInfo* cur = stack.back();
                    stack.pop_back();
                    for (const auto& dp : cur->dependResPathsList()) {
                        ResourceInfo* d = getResInfoByPath(dp);
                        if (!d || !seen.insert(d).second) continue;
                        d->addBelongBundleName(depName);
                        stack.push_back(d);
                    }
                }
                // The lightmap description is named by its own field and need not be in the
                // dependency list, so it is claimed separately.
                if (bundle->bundleType == BundleAssetInfo::SCENE_BUNDLE && !r->lightingMapJsonPath.empty())
                    if (auto* lm = getResInfoByPath(r->lightingMapJsonPath)) lm->addBelongBundleName(depName);
            }
        }
    }
    workOutCommon();
}

// Settles the bundle each resource is loaded from. One claimant is taken as it is; two or more,
// with a scene bundle among them, move the resource to a shared bundle. With several claimants but
// no scene, belongBundleName stays empty and Load requests nothing for that resource.
void ResourcesManager::workOutCommon() {
    std::vector<ResourceInfo*> common;
    for (ResourceInfo* r : resOrder_) {
        const auto& names = r->belongBundleNamesList();
        if (names.size() == 1) {
            r->belongBundleName = names.front();
        } else if (names.size() >= 2) {
            for (const auto& n : names) {
                auto* b = getBundleByName(n);
                if (b && b->bundleType == BundleAssetInfo::SCENE_BUNDLE) {
                    common.push_back(r);
                    break;
                }
            }
        }
    }
    for (ResourceInfo* r : common) {
        // With lowName "rock", resTypeLowName "texture2d" and extend ".png" the bundle is
        // "rock(texture2d.png)". Resources in different folders that agree on all three share one
        // bundle.
        std::string bname = r->lowName() + "(" + r->resTypeLowName() + r->extend() + ")";
        BundleAssetInfo* b = getBundleByName(bname);
        if (!b) {
            auto nb = std::make_unique<BundleAssetInfo>();
            nb->name = bname;
            nb->outputPath = "/common";
            b = nb.get();
            addBundle(std::move(nb));
        }
        b->addResPath(r->path);
        r->belongBundleName = bname;
        r->isCommonRes = true;
        // This key uses the name and type as written, for example "Rock(Texture2D.png)", the form
        // getBundleByResNameStr builds. emplace keeps an existing entry.
        res2bundleDic.emplace(r->name + "(" + r->resTypeName + r->extend() + ")", bname);
    }
}

ResourceInfo* ResourcesManager::getResInfoByPath(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = resInfosDic.find(path);
    return it == resInfosDic.end() ? nullptr : it->second.get();
}

bool ResourcesManager::isContain(const std::string& resName) const { return resInfosDic.count(resName) > 0; }

BundleAssetInfo* ResourcesManager::getBundleByName(const std::string& bundleName) {
    if (bundleName.empty()) return nullptr;
    auto it = bundleInfosDic.find(bundleName);
    return it == bundleInfosDic.end() ? nullptr : it->second.get();
}

BundleAssetInfo* ResourcesManager::getBundleByUrl(const std::string& url) {
    if (url.empty()) return nullptr;
    auto it = urlBundleInfosDic.find(url);
    return it == urlBundleInfosDic.end() ? nullptr : it->second;
}

BundleAssetInfo* ResourcesManager::getBundleByResNameStr(const std::string& resName, const std::string& resTypeName,
                                                         const std::string& extend) {
    if (resName.empty()) return nullptr;
    // The bare name, entered for resources listed by a bundle, is tried first and wins whatever
    // the type. Only then is the qualified key of a shared resource tried, which needs a type
    // name.
    auto it = res2bundleDic.find(resName);
    if (it != res2bundleDic.end()) return getBundleByName(it->second);
    if (resTypeName.empty()) return nullptr;
    it = res2bundleDic.find(resName + "(" + resTypeName + extend + ")");
    return it == res2bundleDic.end() ? nullptr : getBundleByName(it->second);
}

BundleAssetInfo* ResourcesManager::getBundleByResName(const std::string& resName, const engine::AssetType* kind,
                                                      const std::string& extend) {
    // Without a kind both qualifiers are empty, so only the bare name is looked up.
    return getBundleByResNameStr(resName, kind ? kind->name() : std::string(), kind ? extend : std::string());
}

// ---- Loads with dependencies -----------------------------------------------------------

void ResourcesManager::requestPreLoad(const std::shared_ptr<ResourcePreLoadCallBack>& rec, int32_t fileType,
                                      const std::string& url, int32_t priority, float keepTime) {
    // Listed before the loader is asked, because the answer may arrive inside the call and has to
    // find the url to delete.
    rec->addLoadUrl(url);
    // One record asking twice for a url is one requester.
    luabind::AnyConverter::getInstance()->addIdentity<std::shared_ptr<ResourcePreLoadCallBack>>();
    LoadManager::getInstance()->Load(fileType, url, DownCompleteDelegate::bind<&ResourcesManager::onPreLoadComplete>(this),
                                     std::any(rec), priority, ErrorDelegate::bind<&ResourcesManager::onPreLoadErr>(this),
                                     nullptr, keepTime, false, false, 3, false);
    // A url the loader refused is neither completed nor failed by it: count it as failed.
    if (rec->hasLoadUrl(url) && !LoadManager::getInstance()->isLoading(
                                    url, DownCompleteDelegate::bind<&ResourcesManager::onPreLoadComplete>(this)))
        preLoadDone(rec, url, false);
}

void ResourcesManager::preLoadDone(const std::shared_ptr<ResourcePreLoadCallBack>& rec, const std::string& url,
                                   bool ok) {
    if (!ok) rec->isLoadErr = true;
    rec->delLoadUrl(url);
    // While dependencies are still being requested the list can run empty between two of them;
    // canCheckComplete keeps that from ending the load early.
    if (!rec->canCheckComplete || !rec->isComplete()) return;
    // Any failed url decides the outcome, not only the one that ends last.
    rec->callFun(!rec->isLoadErr);
    // Only after callFun, which still needs the table and functions. Clearing the flags also makes
    // the record fit for reuse; beyond maxIdleNum it is simply let go.
    rec->clean();
    if (_idleList.size() < static_cast<size_t>(maxIdleNum)) _idleList.push_back(rec);
}

void ResourcesManager::onPreLoadComplete(LoadRequest* req, const std::any& p) {
    if (auto* rec = std::any_cast<std::shared_ptr<ResourcePreLoadCallBack>>(&p)) preLoadDone(*rec, req->url(), true);
}

void ResourcesManager::onPreLoadErr(LoadRequest* req, const std::any& p) {
    if (auto* rec = std::any_cast<std::shared_ptr<ResourcePreLoadCallBack>>(&p)) preLoadDone(*rec, req->url(), false);
}

// A record is taken only when a dependency in another bundle turns up. The script's functions then
// run once, after all urls have ended; otherwise the call goes straight to the loader.
int32_t ResourcesManager::Load(int32_t fileType, const std::string& url, const std::shared_ptr<luabind::LuaRef>& tab,
                               const std::shared_ptr<luabind::LuaRef>& completeFun,
                               const std::shared_ptr<luabind::LuaRef>& errorFun, int32_t priority, float keepTime) {
    std::shared_ptr<ResourcePreLoadCallBack> rec;
    if (BundleAssetInfo* b = getBundleByUrl(url)) {
        std::set<std::string> requested;
        for (const auto& p : b->resPathsList()) {
            ResourceInfo* r = getResInfoByPath(p);
            if (!r) continue;
            for (ResourceInfo* d : r->dependResInfosList()) {
                // Skips dependencies without a settled bundle and those inside the requested one.
                // For scene "town", a dependency in "town_depend" passes and is requested first.
                if (d->belongBundleName.empty() || d->belongBundleName == b->name) continue;
                BundleAssetInfo* db = getBundleByName(d->belongBundleName);
                // Many resources can point to one bundle; the set lets its url be requested once
                // per call.
                if (!db || !requested.insert(db->url()).second) continue;
                if (!rec) {
                    if (!_idleList.empty()) {
                        rec = _idleList.back();
                        _idleList.pop_back();
                    } else {
                        rec = std::make_shared<ResourcePreLoadCallBack>();
                    }
                    rec->tab = tab;
                    rec->completeFun = completeFun;
                    rec->errorFun = errorFun;
                }
                requestPreLoad(rec, fileType, db->url(), priority, keepTime);
            }
        }
    }
    if (rec) {
        // Set before the last request, not after it: if that url ends inside the call, preLoadDone
        // must already be allowed to finish the record.
        rec->canCheckComplete = true;
        auto keep = rec;
        requestPreLoad(rec, fileType, url, priority, keepTime);
        // Two dependency bundles still loading plus the url itself give 3; if everything ended
        // during the calls, the record has been cleaned and the answer is 0.
        return keep->curLoadCount();
    }
    LoadManager::getInstance()->Load(fileType, url, tab, completeFun, errorFun, nullptr, priority, keepTime, false,
                                     false, 3, false);
    return 1;
}
