#pragma once
// The scene subsystem's script-facing classes: the registry, the scene loader and the
// opened scene instance (bound by Scene3DManagerBinding.cpp).
namespace luabind {
class BindingRegistry;
}

struct Scene3DManagerBinding { static void queue(luabind::BindingRegistry& reg); };
struct CameraBinding { static void queue(luabind::BindingRegistry& reg); };
struct LightingBinding { static void queue(luabind::BindingRegistry& reg); };

class SceneBindings {
public:
    static void queue(luabind::BindingRegistry& reg) {
        Scene3DManagerBinding::queue(reg);
        CameraBinding::queue(reg);
        LightingBinding::queue(reg);
    }
};
