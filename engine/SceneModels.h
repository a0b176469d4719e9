#pragma once
// The client's own component that scene content can carry: four parallel lists, entry i of
// each belonging together (a renderer, its material index, a shader property name and a
// texture name). Content loads with its values; nothing in the client reads them.
#include <memory>
#include <string>
#include <vector>

#include "Component.h"
#include "Renderer.h"

namespace engine {

class SceneModels : public Component {
    ENGINE_COMPONENT(SceneModels)
public:
    /// Empty where the content named no renderer that exists, so the lists stay parallel.
    std::vector<std::weak_ptr<Renderer>> mListRenderer;
    std::vector<std::string> mListMaterialIndex;
    /// Shader property names.
    std::vector<std::string> mListProperty;
    std::vector<std::string> mListTextureName;
};

}  // namespace engine
