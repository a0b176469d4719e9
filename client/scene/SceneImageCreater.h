#pragma once
// A picture scene: instead of a navigation mesh it loads a backdrop picture into the
// interface's scene-background layer ("UISceneBgRoot"), with optional interface effects on
// it, and shows and hides them with the scene.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scene/SceneBaseCreater.h"

class TextureImage;
class UIEffect;

class SceneImageCreater : public SceneBaseCreater {
public:
    explicit SceneImageCreater(std::shared_ptr<SceneResConfigData> cfg);
    explicit SceneImageCreater(const std::string& sceneResId);

    bool bMapLoadComplete() const override { return _loadState > 6; }
    void checkLoadRes() override;
    void clearRes() override;
    void showScene(bool bForce) override;
    void hideScene(const std::string& ignoreModelName) override;
    void destory() override;
    void updateSceneMaskState(bool bMask) override;

    void initSceneImgRoot();
    void loadImage();
    void loadImgComplete();
    void clearImg();

    TextureImage* sceneImg() const { return _sceneImg.get(); }
    const std::vector<std::shared_ptr<UIEffect>>* effects() const { return _effects.get(); }
    std::optional<std::string> sceneImgUrl;

private:
    std::shared_ptr<engine::SceneObject> _parent;
    bool _imgLoaded = false;
    std::shared_ptr<TextureImage> _sceneImg;
    std::unique_ptr<std::vector<std::shared_ptr<UIEffect>>> _effects;
};
