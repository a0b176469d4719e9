#pragma once
// A window skin: the list of widgets a window is built from. The base skin lists none;
// a skin with widgets adds them under the root in buildSkin, keyed by name.
#include <map>
#include <memory>
#include <string>

namespace engine {
class SceneObject;
}
class UIComponent;

class UIBaseSkin {
public:
    using Items = std::map<std::string, std::shared_ptr<UIComponent>>;

    virtual ~UIBaseSkin() = default;
    /// Builds the skin's widgets under root into items, by name.
    virtual void buildSkin(engine::SceneObject* root, Items& items);
};
