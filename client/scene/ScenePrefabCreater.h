#pragma once
// A scene whose ground is two copies of one model template scrolling sideways in a loop.
// The width of one copy (logic units) must be given; without a positive width the copies
// neither wrap nor roll (logged once).
#include <memory>
#include <string>
#include <vector>

#include "scene/SceneBaseCreater.h"

class ScenePrefabCreater : public SceneBaseCreater {
public:
    explicit ScenePrefabCreater(std::shared_ptr<SceneResConfigData> cfg);
    explicit ScenePrefabCreater(const std::string& sceneResId);

    bool bMapLoadComplete() const override { return _loadState > 3; }
    void checkLoadRes() override;
    void frameScript() override;
    void loadSceneComplete() override;
    void showScene(bool bForce) override;
    void hideScene(const std::string& ignoreModelName) override;
    void clearRes() override;
    void destory() override;

    void initScenePrefab();
    void onAvatarLoadComplete(const std::shared_ptr<engine::Object>& obj, const std::any& param);
    void updateRolling(float deltaTime);

    int32_t widgetMoveSpd() const { return _widgetMoveSpd; }
    void setWidgetMoveSpd(int32_t v) { _widgetMoveSpd = v; }
    const std::vector<std::shared_ptr<engine::SceneObject>>& moveWidgets() const { return _moveWidgets; }
    int32_t sceneWidth() const { return _sceneWidth; }
    void setSceneWidth(int32_t w) { _sceneWidth = w; }
    const std::shared_ptr<engine::SceneObject>& root() const { return _root; }

    int32_t widgetsCount = 0;
    int32_t loadPrefabCount = 0;

private:
    void init();

    std::shared_ptr<engine::SceneObject> _root;
    std::shared_ptr<engine::SceneObject> _parent;
    int32_t _sceneWidth = -1;
    float _startPosX = 0;
    float _lastTime = 0;
    int32_t _widgetMoveSpd = 0;
    std::vector<std::shared_ptr<engine::SceneObject>> _moveWidgets;
    bool _widthLogged = false;
};
