#pragma once
// The battle subsystem's script-facing classes; queue() hands their binding steps to the
// central binding queue (LuaBinder::Bind).
namespace luabind {
class BindingRegistry;
}

struct EffectUitlBinding { static void queue(luabind::BindingRegistry& reg); };
struct FightPlayManagerBinding { static void queue(luabind::BindingRegistry& reg); };
/// Needs the widget classes bound first (the atlas image is its base).
struct FlyNumSpriteBinding { static void queue(luabind::BindingRegistry& reg); };
struct TextTweenManagerBinding { static void queue(luabind::BindingRegistry& reg); };
struct EffectItemBinding { static void queue(luabind::BindingRegistry& reg); };
struct EffectManagerBinding { static void queue(luabind::BindingRegistry& reg); };
struct AttackVOBinding { static void queue(luabind::BindingRegistry& reg); };

class BattleBindings {
public:
    /// Queues the battle subsystem's binding steps.
    static void queue(luabind::BindingRegistry& reg) {
        EffectUitlBinding::queue(reg);
        FightPlayManagerBinding::queue(reg);
        FlyNumSpriteBinding::queue(reg);
        TextTweenManagerBinding::queue(reg);
        EffectItemBinding::queue(reg);
        EffectManagerBinding::queue(reg);
        AttackVOBinding::queue(reg);
    }
};
