// The floating-number sprite for the scripts (its members are the atlas image's).
#include "battle/BattleBindings.h"
#include "battle/FlyNumSprite.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"

namespace {
void bind(luabind::LuaState& st) {
    luabind::ClassBinder<FlyNumSprite, AtlasImage>(st, "FlyNumSprite")
        .constructorFunction([](engine::SceneObject* parent) { return UIComponent::make<FlyNumSprite>(parent); })
        .end();
}
}  // namespace

void FlyNumSpriteBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"FlyNumSprite", {}, bind}); }
