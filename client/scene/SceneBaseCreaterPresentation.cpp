// The loader's presentation: finding the loaded engine scene's root object, showing and
// hiding it, its lights' layers, the sky box, lightmap and profile, the mask colour, and the
// named objects scripts reach for animator actions and effect children.
#include <algorithm>

#include "actors/AnimationListener.h"
#include "battle/EffectUitl.h"
#include "core/ContainerUtil.h"
#include "core/GlobalVar.h"
#include "core/LayerDefine.h"
#include "core/MsgUtil.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/LayerMask.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/RenderSettings.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Volume.h"
#include "platform/DeviceQuality.h"
#include "resources/BundleAssetInfo.h"
#include "resources/LightMapLoadParam.h"
#include "resources/MaterialLoadParam.h"
#include "resources/ProfileLoadParam.h"
#include "resources/ResourceInfo.h"
#include "resources/ResourcesManager.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneBaseCreater.h"
#include "scene/lighting/LightingMapManager.h"
#include "script/views/SceneResConfigData.h"

namespace {

using Self = SceneBaseCreater;

// Turns an absent string into an empty one, so the callers below treat a missing url or model name
// like an empty one.
std::string text(const std::optional<std::string>& s) { return s.value_or(""); }

std::shared_ptr<engine::SceneObject> findSceneNamed(const engine::SceneObject* obj) {
    // The capitalised name is searched through the whole object first; the lower-case one counts
    // when that search finds nothing.
    if (auto hit = ContainerUtil::findBoneTransform(obj, "Scene")) return hit;
    return ContainerUtil::findBoneTransform(obj, "scene");
}

// Sets the mask on the lights of obj and of its active descendants. obj itself is not tested for
// being active, but an inactive child ends the descent, so lights below it keep their old mask.
void lightsIn(engine::SceneObject& obj, int mask) {
    for (auto& l : obj.getComponents<engine::Light>()) l->cullingMask = mask;
    for (auto& c : obj.children())
        if (c->activeSelf()) lightsIn(*c, mask);
}

}  // namespace

// A scene that is known by name but has not finished loading counts as none, so callers can use
// the result without a further check.
std::shared_ptr<engine::Scene> SceneBaseCreater::loadedScene() const {
    if (_curSceneModel.empty()) return nullptr;
    auto sc = engine::SceneManager::getSceneByName(_curSceneModel);
    return sc && sc->isLoaded() ? sc : nullptr;
}

// Prefers the root remembered by refreshSceneRoot and otherwise takes the first root whose name
// passes checkSceneRoot. The remembered one matters for a root accepted because of a "Scene"
// object inside it, since its own name may not pass. The fallback is returned without being
// stored.
std::shared_ptr<engine::SceneObject> SceneBaseCreater::namedRoot() const {
    auto sc = loadedScene();
    if (!sc) return nullptr;
    auto roots = sc->getRootObjects();
    if (auto found = _rootObj.lock(); engine::alive(found))
        if (std::find(roots.begin(), roots.end(), found) != roots.end()) return found;
    for (auto& r : roots)
        if (Scene3DManager::checkSceneRoot(r->name())) return r;
    return nullptr;
}

// Looks for the root object and sets it up once. While the scene is not loaded, or no root
// matches, _bInitRoot stays false and a later call tries again. The first match ends the walk.
void SceneBaseCreater::refreshSceneRoot() {
    if (_curSceneModel.empty() || _bInitRoot) return;
    auto sc = loadedScene();
    if (!sc) return;
    auto roots = sc->getRootObjects();
    if (roots.empty()) return;
    const int32_t layer = _configData ? _configData->sceneLayer() : 0;
    for (auto& obj : roots) {
        // These children are switched on before the light masks are set, because lightsIn skips
        // inactive children.
        for (auto& c : obj->children())
            if (c->name() == "Global Volume" || c->name() == "Light") c->setActive(true);
        if (layer > 0) EffectUitl::transLayer(obj.get(), layer);
        bool isRoot = Scene3DManager::checkSceneRoot(obj->name()) || findSceneNamed(obj.get()) != nullptr;
        if (!isRoot) continue;
        _bInitRoot = true;
        _rootObj = obj;
        if (layer > 0) refreshLightLayer(obj.get(), layer);
        if (_configData && _configData->bNeedSceneRot())
            obj->transform().setLocalEulerAngles({0, _configData->sceneYRot(), 0});
        // Both flags are needed to show the root. A scene that was hidden while loading is still
        // marked as initialised, but its root stays inactive until showScene or checkSceneLayer
        // switches it on.
        _bShowSceneRoot = _bShowScene && _bRightAwayShow;
        obj->setActive(_bShowSceneRoot);
        if (_bShowSceneRoot) {
            refreshSceneLightmapInfo();
            refreshVolumeProfile();
        }
        executeShowCallBack();
        // Without a scene layer the mask is read from the main camera, so it is taken after the
        // show callbacks have run. With a positive layer it depends on that number alone and was
        // set earlier.
        if (layer <= 0 && _bRightAwayShow) refreshLightLayer(obj.get(), layer);
        return;
    }
}

// Makes the loaded scene the active one and switches its root on. The active scene is set before
// the root is looked up, so that change stands even when null is returned for a missing root.
engine::SceneObject* SceneBaseCreater::checkSceneLayer() {
    if (_curSceneModel.empty() || !_bInitRoot || !_bRightAwayShow) return nullptr;
    auto sc = loadedScene();
    if (!sc) return nullptr;
    engine::SceneManager::setActiveScene(sc);
    auto root = namedRoot();
    if (!root) return nullptr;
    root->setActive(true);
    _bInitRoot = true;
    _bShowSceneRoot = true;
    return root.get();
}

void SceneBaseCreater::refreshLightLayer(engine::SceneObject* obj, int32_t sceneLayer) {
    if (!engine::alive(obj)) return;
    int mask;
    if (sceneLayer > 0) {
        mask = LayerDefine::getLayerMask(sceneLayer);
    } else {
        auto cam = GlobalVar::mainCamera();
        // Lights then reach whatever the main camera draws, plus the layer named here. With no
        // main camera, that layer is all that is left in the mask.
        mask = (cam ? cam->cullingMask : 0) | engine::LayerMask::getMask({"512"});
    }
    lightsIn(*obj, mask);
}

// Marks the scene as wanted, cancels a pending disposal and, if the root is ready, switches it on
// and applies its sky box, profile and lightmap. bForce repeats this for a scene already marked as
// shown.
void SceneBaseCreater::showScene(bool bForce) {
    if (_bShowScene && !bForce) return;
    _bDispose = false;
    _disposeTime = 0;
    _bShowScene = true;
    if (!_bInitRoot) {
        // With no root yet there is nothing to switch on. refreshSceneRoot reads the _bShowScene
        // flag set above and shows the root once it finds it.
        _loadState = 0;
        return;
    }
    if (!_curSceneModel.empty() && _bRightAwayShow) {
        if (auto sc = loadedScene()) {
            engine::SceneManager::setActiveScene(sc);
            if (auto root = namedRoot()) {
                root->setActive(true);
                _bShowSceneRoot = true;
            }
        }
        refreshSceneSkyBox();
        refreshVolumeProfile();
        refreshSceneLightmapInfo();
    }
}

// Marks the scene as hidden and switches its root off. When ignoreModelName is this scene's own
// model, the flags change but the root object is left active.
void SceneBaseCreater::hideScene(const std::string& ignoreModelName) {
    if (!_bShowScene) return;
    _bShowScene = false;
    // refreshSceneSkyBox skips a name it has already applied, so the name is forgotten here to
    // have the sky applied again at the next show.
    _skyBoxModelName.clear();
    // The mask darkens the materials' own colours, so it is undone before the scene is hidden.
    updateSceneMaskState(false);
    if (_curSceneModel.empty()) return;
    _bShowSceneRoot = false;
    if (ignoreModelName == _curSceneModel) return;
    if (auto root = namedRoot()) {
        root->setActive(false);
        _bInitRoot = true;
    }
}

void SceneBaseCreater::refreshSceneSkyBox() {
    // The index test keeps a package loaded for one sky box from being applied after the scene has
    // moved on to another.
    if (!skyBoxLp || !_bRightAwayShow || _skyBoxIdx != getCurSceneSkyBoxIdx()) return;
    std::string name = text(getCurSceneSkyBoxModelName());
    if (name == _skyBoxModelName) return;
    // The name is stored before the material is looked up, so a name without a material is not
    // looked up again until the name changes or hideScene clears it.
    _skyBoxModelName = name;
    auto cam = GlobalVar::mainCamera();
    std::shared_ptr<engine::Material> mat = name.empty() ? nullptr : skyBoxLp->getMaterial(name);
    if (mat) {
        engine::RenderSettings::setSkybox(mat);
        if (cam) cam->clearFlags = engine::CameraClearFlags::Skybox;
    } else if (cam) {
        cam->clearFlags = engine::CameraClearFlags::SolidColor;
    }
}

void SceneBaseCreater::checkSkyBox(bool bRefresh) {
    if (!bMapLoadComplete() || !_bShowScene || !_bRightAwayShow) return;
    std::string url = text(getCurSceneSkyBoxUrl());
    // A new package is requested when the index has changed and its url differs from the one
    // loaded; a new index with the same url does not load again.
    if (_skyBoxIdx != getCurSceneSkyBoxIdx() && !url.empty() && url != _skyBoxSrc) {
        updateSkyBoxInfo(url);
        return;
    }
    if (!bRefresh && text(getCurSceneSkyBoxModelName()) == _skyBoxModelName) return;
    refreshSceneSkyBox();
}

void SceneBaseCreater::refreshSceneLightmapInfo() {
    if (!_bRightAwayShow) return;
    auto* lmm = LightingMapManager::getInstance();
    // Lightmap assets that came with the scene take precedence over the separate lightmap package,
    // even when their bundle record is not found: the return below is outside that test.
    if (_sceneLightingmapObjs && !_sceneLightingmapObjs->empty()) {
        BundleAssetInfo* record = ResourcesManager::instance()->getBundleByUrl(_srcName);
        ResourceInfo* info = record ? record->getResInfo(_curSceneModel, nullptr) : nullptr;
        if (record && info) lmm->updateSceneLightSetting(this, info, lightingAssets());
        return;
    }
    if (!lightMapLp) return;
    std::string url = text(getCurSceneLightmapUrl());
    // An index that differs from the wanted one is still accepted when both lead to the same url.
    // If index 1 is loaded, index 2 is wanted and both name one package, that package is applied;
    // an empty url is refused.
    if (_lightMapIdx != getCurSceneLightmapIdx() && (url.empty() || url != _lightMapSrc)) return;
    if (!text(lightMapLp->configStr()).empty()) lmm->updateSceneLightSetting(this, lightMapLp.get(), _lightMapIdx);
}

void SceneBaseCreater::checkLightmap(bool bRefreshLightmap) {
    if (!bMapLoadComplete() || !_bShowScene || !_bRightAwayShow) return;
    if (_bCheckLoadSceneLpDepend == 1) return;
    const bool dependAssets = _sceneLightingmapObjs && !_sceneLightingmapObjs->empty();
    std::string url = text(getCurSceneLightmapUrl());
    if (!dependAssets && _lightMapIdx != getCurSceneLightmapIdx() && !url.empty() && url != _lightMapSrc) {
        updateLightmapInfo(url);
        return;
    }
    if (bRefreshLightmap) refreshSceneLightmapInfo();
    auto* lmm = LightingMapManager::getInstance();
    // If the engine's current sky box is not the one from the lightmap package, the environment
    // settings are applied again.
    if (lightMapLp && engine::RenderSettings::skybox() != lightMapLp->skybox()) {
        lmm->updateEnvironmentSetting(this, lightMapLp.get());
        return;
    }
    if (dependAssets && _configData) {
        if (ResourceInfo* info = sceneResInfo(); info && !info->skyboxPath.empty()) {
            auto it = _sceneLightingmapObjs->find(info->skyboxPath);
            // The two pointers are compared as plain addresses, so this asks whether it is the
            // very same object, not an equal one.
            if (it != _sceneLightingmapObjs->end() && it->second &&
                engine::RenderSettings::skybox().get() != static_cast<const void*>(it->second.get()))
                lmm->updateEnvironmentSetting(this, info, lightingAssets());
        }
    }
}

void SceneBaseCreater::refreshVolumeProfile() {
    auto* dq = DeviceQuality::getInstance();
    // The name of the applied profile is kept in DeviceQuality, not in this loader, so a profile
    // set for another scene is noticed here. An absent name counts as empty, so a loader without a
    // profile leaves things alone when none is applied.
    if (dq->curVolumeProfileStr().value_or(std::string()) == _volumeProfile || !_bShowScene || !_bRightAwayShow) return;
    auto obj = engine::SceneObject::find("GlobalVolume");
    if (!obj) return;
    auto vol = obj->getComponent<engine::Volume>();
    if (!vol) return;
    if (profileLp) {
        dq->setCurVolumeProfileStr(_volumeProfile);
        vol->profile = profileLp->volumeProfile();
        vol->setEnabled(dq->bEnablePostProcessing());
    } else {
        // Clearing the name lets a later call with a real profile get past the comparison at the
        // top.
        dq->setCurVolumeProfileStr(std::nullopt);
        vol->setEnabled(false);
    }
}

void SceneBaseCreater::updateSceneMaskState(bool bMask) {
    if (bMask == _bMaskColor) return;
    _bMaskColor = bMask;
    auto sc = loadedScene();
    if (!sc) return;
    // The factors undo each other: a channel of 0.8 goes to 0.4 and back to 0.8. The early return
    // on an unchanged flag keeps either from being applied twice in a row. Alpha is left as it is.
    const float f = bMask ? 0.5f : 2.0f;
    for (auto& root : sc->getRootObjects())
        for (auto& r : root->getComponents<engine::Renderer>()) {
            auto mat = r->material();
            if (!mat || !mat->hasProperty("_Color")) continue;
            engine::Color c = mat->getColor("_Color");
            mat->setColor("_Color", engine::Color{c.r * f, c.g * f, c.b * f, c.a});
        }
}

// Finds an object by name in the shown scene and caches it as a weak reference. Misses are not
// cached, so asking for an absent name searches all roots each time. If several roots hold the
// name, the first root wins.
std::shared_ptr<engine::SceneObject> SceneBaseCreater::findGameObject(const std::string& objName) {
    if (!_bShowScene || !_bInitRoot || objName.empty() || _curSceneModel.empty()) return nullptr;
    auto it = _childsDic.find(objName);
    if (it != _childsDic.end()) {
        if (auto o = it->second.lock(); engine::alive(o)) return o;
        // The cached object has been destroyed, so its entry is dropped and the scene is searched
        // afresh.
        _childsDic.erase(it);
    }
    auto sc = loadedScene();
    if (!sc) return nullptr;
    for (auto& root : sc->getRootObjects())
        if (auto hit = ContainerUtil::findBoneTransform(root.get(), objName)) {
            _childsDic[objName] = hit;
            return hit;
        }
    return nullptr;
}

std::shared_ptr<engine::Animator> SceneBaseCreater::getAnimator(engine::SceneObject* obj) {
    if (!engine::alive(obj)) return nullptr;
    auto a = obj->getComponent<engine::Animator>();
    // Root motion is switched off at each lookup, so the animation does not move the object
    // itself.
    if (a) a->applyRootMotion = false;
    return a;
}

bool SceneBaseCreater::setGameObjectAction(const std::string& objName, int32_t act, const std::string& actSign) {
    auto obj = findGameObject(objName);
    if (!obj) return false;
    auto anim = getAnimator(obj.get());
    if (!anim) return false;
    // The listener gets its sign before the parameter changes, so the end of the new action is
    // reported under the new sign.
    addAnimationListener(objName, obj.get(), actSign);
    anim->setInteger("action", act);
    return true;
}

bool SceneBaseCreater::setGameObjectAction(const std::string& objName, int32_t act, const std::string& actName,
                                           const std::string& actSign) {
    return setGameObjectAction(objName, act, actName, actSign, 0);
}

bool SceneBaseCreater::setGameObjectAction(const std::string& objName, int32_t act, const std::string& actName,
                                           const std::string& actSign, float normalizedTime) {
    if (!setGameObjectAction(objName, act, actSign)) return false;
    // The overload called above has set the parameter and the listener; this adds a direct jump to
    // the named state at the given time. The object normally comes from the cache on this second
    // lookup.
    if (auto anim = getAnimator(findGameObject(objName).get())) anim->play(actName, -1, normalizedTime);
    return true;
}

void SceneBaseCreater::addAnimationListener(const std::string& objName, engine::SceneObject* obj,
                                            const std::string& actSign) {
    if (!engine::alive(obj)) return;
    std::shared_ptr<AnimationListener> l;
    // A listener is reused where possible: first the cached one, then one already on the object,
    // and a new component last. This avoids stacking listeners when actions are set repeatedly.
    auto it = _listenersDic.find(objName);
    if (it != _listenersDic.end()) l = it->second.lock();
    if (!engine::alive(l)) l = obj->getComponent<AnimationListener>();
    if (!l) l = obj->addComponent<AnimationListener>();
    _listenersDic[objName] = l;
    l->sign = actSign;
    // The listener may outlive this loader: the delegate reads empty once the loader is gone.
    auto exit = engine::Delegate<void(const std::string&)>::bind<&Self::onExitCallBackStr>(this);
    l->onExitCallBackStr = [exit](const std::optional<std::string>& s) {
        if (exit) exit(s.value_or(""));
    };
}

void SceneBaseCreater::onExitCallBackStr(const std::string& sign) {
    // The message carries the sign as a std::string inside std::any, so a receiver must cast it to
    // exactly that type.
    MsgUtil::callFunc("SceneObj_Action_Complete", std::any(sign));
}

void SceneBaseCreater::setGameObjectEffEnable(const std::string& objName, const std::string& effName, bool value) {
    auto obj = findGameObject(objName);
    if (!obj) return;
    if (auto eff = ContainerUtil::findBoneTransform(obj.get(), effName)) eff->setActive(value);
}
