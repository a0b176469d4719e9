/*
 * Loads a model template, places two copies side by side under its own root and scrolls them left
 * in an endless loop. checkLoadRes steps through loading only while the scene is shown, so hiding
 * it pauses the sequence and showing it lets it continue. Once loadSceneComplete has run,
 * frameScript moves the copies by the real time passed since the last frame.
 */
#include "scene/ScenePrefabCreater.h"

#include "core/ContainerUtil.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "resources/LoadManager.h"
#include "resources/N3dLoadParam.h"
#include "script/CommonConfig.h"
#include "script/views/SceneResConfigData.h"
#include "ui/widgets/UICreate.h"
#include "ui/windows/WinParam.h"

ScenePrefabCreater::ScenePrefabCreater(std::shared_ptr<SceneResConfigData> cfg) : SceneBaseCreater(std::move(cfg)) {
    init();
}

ScenePrefabCreater::ScenePrefabCreater(const std::string& sceneResId) : SceneBaseCreater(sceneResId, false) {
    init();
}

void ScenePrefabCreater::init() {
    _widgetMoveSpd = CommonConfig::mainLineNormalSpd();
    _parent = ContainerUtil::getContainer("Thing", true);
    _root = UICreate::createGameObject(_parent.get());
}

void ScenePrefabCreater::checkLoadRes() {
    if (!_configData || !_bShowScene) return;
    switch (_loadState) {
        case 0: loadSceneRes(); break;
        case 1: loadLightingMap(); break;
        case 2: initScenePrefab(); break;
        case 3: loadSceneComplete(); break;
        default: break;
    }
}

void ScenePrefabCreater::frameScript() {
    // Holds a reference to itself so that the object outlives the base call even if that call
    // drops the last outside owner.
    auto keep = shared_from_this();
    SceneBaseCreater::frameScript();
    const float t = engine::Time::realtimeSinceStartup();
    updateRolling(t - _lastTime);
    // The clock also moves on frames where updateRolling returns early, so time spent hidden does
    // not turn into a jump later.
    _lastTime = t;
}

void ScenePrefabCreater::initScenePrefab() {
    auto bundle = std::dynamic_pointer_cast<N3dLoadParam>(sceneRes);
    // Without a usable bundle the step is passed with no copies, and updateRolling then does
    // nothing because it needs two.
    if (!_bShowScene || !bundle || !_configData) {
        ++_loadState;
        return;
    }
    widgetsCount = 2;
    loadPrefabCount = 2;
    const std::string model = _configData->sceneModel().value_or("");
    for (int32_t i = 0; i < 2; ++i) {
        // A copy kept from before is reused and counted off here, while a missing one is counted
        // off in onAvatarLoadComplete. With both kept, the count goes 2, 1, 0 and the step
        // advances once.
        if (static_cast<size_t>(i) < _moveWidgets.size()) {
            _moveWidgets[size_t(i)]->setActive(_bShowScene);
            if (--loadPrefabCount == 0) ++_loadState;
            continue;
        }
        bundle->getGameObject(model, AssetLoadAsyncCallBack::bind<&ScenePrefabCreater::onAvatarLoadComplete>(this),
                              std::any(), -1, true, nullptr, "");
    }
}

void ScenePrefabCreater::onAvatarLoadComplete(const std::shared_ptr<engine::Object>& obj, const std::any&) {
    // Counted down for a failed load too, otherwise the step would never end.
    --loadPrefabCount;
    if (auto go = std::dynamic_pointer_cast<engine::SceneObject>(obj); engine::alive(go) && engine::alive(_root)) {
        go->transform().setParent(&_root->transform(), false);
        go->setActive(_bShowScene);
        _moveWidgets.push_back(go);
    }
    if (loadPrefabCount <= 0) ++_loadState;
}

void ScenePrefabCreater::loadSceneComplete() {
    auto keep = shared_from_this();
    if (barOn()) MsgUtil::callFunc("WIN_SHOW_HIDE", std::any(WinParam::getWinParam("LoadingScreenWindow", 2)));
    // Must come before updateRolling, which returns until bMapLoadComplete is true; the call with
    // 0 then lays the copies out at their start positions.
    ++_loadState;
    _startPosX = 0;
    _bInitRoot = true;
    updateRolling(0);
    executeShowCallBack();
    executeCompleteCallBack();
    // Taken after the callbacks, so the time they use is not scrolled on the first frame.
    _lastTime = engine::Time::realtimeSinceStartup();
    if (_bShowScene) checkLightmap(false);
}

void ScenePrefabCreater::updateRolling(float deltaTime) {
    if (!bMapLoadComplete() || _moveWidgets.size() < 2 || _widgetMoveSpd <= 0 || !_bShowScene) return;
    if (_sceneWidth <= 0) {
        if (!_widthLogged) {
            LogManager::LogError("ScenePrefabCreater " + _id + ": no width for the scrolling copies", false);
            _widthLogged = true;
        }
        return;
    }
    // With width 1000, speed 200, start -950 and 0.5 seconds, x becomes -1050. The first copy
    // moves to the back and x becomes -50, which is where the second copy already was, so no jump
    // shows. The factor 0.01 then places the copies at -0.5 and 9.5.
    float x = _startPosX - static_cast<float>(_widgetMoveSpd) * deltaTime;
    if (x <= -static_cast<float>(_sceneWidth)) {
        auto first = _moveWidgets.front();
        _moveWidgets.erase(_moveWidgets.begin());
        _moveWidgets.push_back(first);
        x += static_cast<float>(_sceneWidth);
    }
    _startPosX = x;
    for (size_t i = 0; i < _moveWidgets.size(); ++i)
        if (engine::alive(_moveWidgets[i]))
            _moveWidgets[i]->transform().setLocalPosition(
                {(x + static_cast<float>(i) * static_cast<float>(_sceneWidth)) * 0.01f, 0, 0});
}

void ScenePrefabCreater::showScene(bool) {
    _bDispose = false;
    _disposeTime = 0;
    _bShowScene = true;
    for (auto& w : _moveWidgets)
        if (engine::alive(w)) w->setActive(true);
}

void ScenePrefabCreater::hideScene(const std::string&) {
    _bShowScene = false;
    for (auto& w : _moveWidgets)
        if (engine::alive(w)) w->setActive(false);
}

void ScenePrefabCreater::clearRes() {
    while (!_moveWidgets.empty()) {
        // Each copy leaves the list before it is destroyed, so the list never holds a destroyed
        // one from here.
        auto w = _moveWidgets.back();
        _moveWidgets.pop_back();
        if (engine::alive(w)) {
            w->transform().setParent(nullptr, false);
            engine::SceneObject::destroy(w.get());
        }
    }
    widgetsCount = 0;
    SceneBaseCreater::clearRes();
}

void ScenePrefabCreater::destory() {
    SceneBaseCreater::destory();
    if (engine::alive(_root)) engine::SceneObject::destroy(_root.get());
    // With no root left, onAvatarLoadComplete adopts no further copies.
    _root.reset();
}
