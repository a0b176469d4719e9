#pragma once
// The factory of every widget; only the empty object maker is here so far.
#include <memory>
#include <string>

#include "engine/SceneObject.h"

class TextureImage;
class UIEffect;

class UICreate {
public:
    /// An empty object named "gameObject" under the parent, on the parent's layer, with
    /// position 0, identity rotation and unit scale.
    static std::shared_ptr<engine::SceneObject> createGameObject(engine::SceneObject* parent);
    /// A texture image under the parent loading `url` (none when empty).
    static std::shared_ptr<TextureImage> createImage(engine::SceneObject* parent, const std::string& url);
    /// An interface effect under the parent from a model bundle, at (x, y).
    static std::shared_ptr<UIEffect> createUIEffect(engine::SceneObject* parent, const std::string& url,
                                                    const std::string& modelName, float x, float y);
};
