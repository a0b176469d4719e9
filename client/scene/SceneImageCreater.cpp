/*
 * Loads a backdrop picture and its effects ahead of the ordinary scene resources, then shows and
 * hides them with the scene. checkLoadRes runs the step for the current _loadState, and the
 * picture is step 0. That step ends at once when there is nothing to load, otherwise when
 * loadImgComplete is called back, so the later steps wait for the picture. A finished picture
 * stays disabled until showScene enables it. Both showScene and hideScene recheck the scene
 * camera, but only when the picture's active state really changes.
 */
#include "scene/SceneImageCreater.h"

#include "actors/PlayerHangerItem.h"
#include "core/ContainerUtil.h"
#include "core/MsgUtil.h"
#include "engine/LayerMask.h"
#include "engine/SceneObject.h"
#include "scene/Scene3DManager.h"
#include "script/LanUtil.h"
#include "script/views/PlayerHangerConfig.h"
#include "script/views/SceneResConfigData.h"
#include "ui/widgets/TextureImage.h"
#include "ui/widgets/UICreate.h"
#include "media/UIEffect.h"
#include "ui/windows/WinParam.h"
#include "update/LoadingScreenData.h"
#include "update/UrlManager.h"

namespace {
// Applies the layer to the object and, by recursion, to its whole subtree.
void setLayerTree(engine::SceneObject& obj, int layer) {
    obj.setLayer(layer);
    for (auto& c : obj.children()) setLayerTree(*c, layer);
}
}  // namespace

SceneImageCreater::SceneImageCreater(std::shared_ptr<SceneResConfigData> cfg) : SceneBaseCreater(std::move(cfg)) {
    initSceneImgRoot();
}

SceneImageCreater::SceneImageCreater(const std::string& sceneResId) : SceneBaseCreater(sceneResId, false) {
    initSceneImgRoot();
}

// Looks for the container by its name alone first, and under "UISceneContainer" only when that
// gives null.
void SceneImageCreater::initSceneImgRoot() {
    _parent = ContainerUtil::getContainer("UISceneBgRoot", true);
    if (!_parent) {
        auto holder = ContainerUtil::getContainer("UISceneContainer", true);
        _parent = ContainerUtil::getContainer("UISceneBgRoot", holder.get(), true);
    }
}

void SceneImageCreater::checkLoadRes() {
    if (!_configData) return;
    switch (_loadState) {
        case 0: loadImage(); break;
        case 1: loadSceneRes(); break;
        case 2: loadSkyBox(); break;
        case 3: loadLightingMap(); break;
        case 4: loadVolumeProfile(); break;
        case 5: LoadLevel(); break;
        case 6: loadSceneComplete(); break;
        default: break;
    }
}

void SceneImageCreater::loadImage() {
    const std::string address = _configData ? _configData->sceneImgUrl().value_or("") : "";
    // A hidden scene or an empty address skips the picture, so loading still goes on to step 1
    // with any old picture and effects cleared.
    if (!_bShowScene || address.empty()) {
        ++_loadState;
        clearImg();
        return;
    }
    // The same address again means the picture is either still loading, where step 0 just waits,
    // or already loaded, where the step is passed without a second load.
    if (sceneImgUrl && *sceneImgUrl == address) {
        if (_sceneImg && _imgLoaded) ++_loadState;
        return;
    }
    _imgLoaded = false;
    sceneImgUrl = address;
    if (_bShowProgressBar) {
        _lanNum = UrlManager::isNewestFileInInlay(address) <= 2 ? 105033 : 105031;
        MsgUtil::callFunc("WIN_SHOW_HIDE",
                          std::any(WinParam::getWinParam(
                              "LoadingScreenWindow", 1,
                              std::any(LoadingScreenData::getData(100, 85, LanUtil::getValue(_lanNum), 3)))));
    }
    // The widget is created once and reused for later addresses. Binding the callback only here
    // matters: a second binding would advance _loadState twice for one picture.
    if (!_sceneImg) {
        _sceneImg = UICreate::createImage(_parent.get(), "");
        _sceneImg->addLoadCompleteHostsideFun(engine::Delegate<void()>::bind<&SceneImageCreater::loadImgComplete>(this));
        setLayerTree(*_sceneImg->mainContent(), engine::LayerMask::nameToLayer("SceneUI"));
    }
    // Scale, rotation and position are each optional; a missing one leaves what the widget already
    // has.
    engine::Transform& t = _sceneImg->mainContent()->transform();
    if (const auto& s = _configData->sceneImgScale()) t.setLocalScale(*s);
    if (const auto& r = _configData->sceneImgRot()) t.setLocalEulerAngles(*r);
    if (const auto& p = _configData->sceneImgPos()) t.setLocalPosition(*p);
    _sceneImg->setUrl(address);
    _sceneImg->setName(_id + "_sceneBg");
    const auto effIds = _configData->sceneImgEffs();
    for (const auto& effId : effIds) {
        auto item = PlayerHangerConfig::instance()->getHangerItem(std::optional<std::string>(effId));
        // An effect id without a hanger item is skipped, and the others still load.
        if (!item) continue;
        if (!_effects) _effects = std::make_unique<std::vector<std::shared_ptr<UIEffect>>>();
        const auto pos = item->offsetPos();
        auto eff = UICreate::createUIEffect(_parent.get(), item->floder().value_or("") + "/" + item->fileName().value_or(""),
                                            item->modelName().value_or(""), pos.x, pos.y);
        eff->mainContent()->transform().setLocalRotation(item->offsetRotVec());
        eff->mainContent()->transform().setLocalScale(item->offsetScaVec());
        _effects->push_back(eff);
    }
}

void SceneImageCreater::loadImgComplete() {
    if (_bShowProgressBar && _bShowScene)
        MsgUtil::callFunc("WIN_SHOW_HIDE",
                          std::any(WinParam::getWinParam(
                              "LoadingScreenWindow", 1,
                              std::any(LoadingScreenData::getData(100, 90, LanUtil::getValue(_lanNum), 3)))));
    // Set before the step advances, so a later loadImage with the same address can pass straight
    // through.
    _imgLoaded = true;
    if (_sceneImg) {
        _sceneImg->setMouseEnable(false);
        _sceneImg->setEnable(false);
    }
    ++_loadState;
}

void SceneImageCreater::showScene(bool bForce) {
    SceneBaseCreater::showScene(bForce);
    if (_effects)
        for (auto& e : *_effects) e->setEnable(true);
    if (_sceneImg && !_sceneImg->isActive()) {
        _sceneImg->setEnable(true);
        Scene3DManager::instance()->checkUISceneCam();
    }
}

void SceneImageCreater::hideScene(const std::string& ignoreModelName) {
    SceneBaseCreater::hideScene(ignoreModelName);
    if (_effects)
        for (auto& e : *_effects) e->setEnable(false);
    if (_sceneImg && _sceneImg->isActive()) {
        _sceneImg->setEnable(false);
        Scene3DManager::instance()->checkUISceneCam();
    }
}

void SceneImageCreater::updateSceneMaskState(bool bMask) {
    if (bMask != _bMaskColor && _sceneImg) {
        const float f = bMask ? 0.5f : 2.0f;
        const engine::Color c = _sceneImg->color();
        _sceneImg->setColorValue(engine::Color{c.r * f, c.g * f, c.b * f, c.a});
    }
    SceneBaseCreater::updateSceneMaskState(bMask);
}

void SceneImageCreater::clearImg() {
    // Forgetting the address makes the next loadImage load again even when the address is
    // unchanged.
    sceneImgUrl.reset();
    if (_sceneImg) _sceneImg->clearTexture();
    if (_effects) {
        while (!_effects->empty()) {
            _effects->back()->dispose();
            _effects->pop_back();
        }
    }
}

void SceneImageCreater::clearRes() {
    clearImg();
    SceneBaseCreater::clearRes();
}

void SceneImageCreater::destory() {
    if (_sceneImg) {
        // The picture is disabled before the camera check, so the check no longer finds it active;
        // only then is it disposed.
        if (_sceneImg->isActive()) {
            _sceneImg->setEnable(false);
            Scene3DManager::instance()->checkUISceneCam();
        }
        _sceneImg->dispose();
        _sceneImg.reset();
    }
    SceneBaseCreater::destory();
    _parent.reset();
}
