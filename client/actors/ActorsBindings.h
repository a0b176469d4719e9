#pragma once
// The actors' script-facing classes. Each binding step is in the XxxBinding.cpp named by its
// struct; queue() hands them to the central binding queue (LuaBinder::Bind).
namespace luabind {
class BindingRegistry;
}

struct CamEffectItemBinding { static void queue(luabind::BindingRegistry& reg); };
struct ActorRecordsBinding { static void queue(luabind::BindingRegistry& reg); };
struct PlayerDataBinding { static void queue(luabind::BindingRegistry& reg); };
struct ThingPlayerBinding { static void queue(luabind::BindingRegistry& reg); };
struct AnimalPlayerBinding { static void queue(luabind::BindingRegistry& reg); };
struct SceneActorsBinding { static void queue(luabind::BindingRegistry& reg); };
struct RolePlayerBinding { static void queue(luabind::BindingRegistry& reg); };
struct MountPlayerBinding { static void queue(luabind::BindingRegistry& reg); };

class ActorsBindings {
public:
    /// Queues the actors' binding steps.
    static void queue(luabind::BindingRegistry& reg) {
        CamEffectItemBinding::queue(reg);
        ActorRecordsBinding::queue(reg);
        PlayerDataBinding::queue(reg);
        ThingPlayerBinding::queue(reg);
        AnimalPlayerBinding::queue(reg);
        MountPlayerBinding::queue(reg);
        SceneActorsBinding::queue(reg);
        RolePlayerBinding::queue(reg);
    }
};
