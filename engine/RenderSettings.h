#pragma once
// Stands for the engine's environment settings: the sky box material scenes are drawn with.
#include <memory>

namespace engine {

class Material;

class RenderSettings {
public:
    static std::shared_ptr<Material> skybox();
    static void setSkybox(std::shared_ptr<Material> m);
};

}  // namespace engine
