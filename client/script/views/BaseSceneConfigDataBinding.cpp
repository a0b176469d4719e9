/*
 * Lets scripts read the six coordinates of a scene record through getters that return plain
 * integers.
 */
#include "script/views/BaseSceneConfigDataBinding.h"

#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "script/views/BaseSceneConfigData.h"

namespace {
using B = BaseSceneConfigData;

void bind(luabind::LuaState& st) {
    // Each lambda returns the number by value and has no setter beside it, so a script can't alter
    // the record.
    luabind::ClassBinder<B>(st, "BaseSceneConfigData")
        .property("posX", [](const B& b) { return b.posX; })
        .property("posY", [](const B& b) { return b.posY; })
        .property("posZ", [](const B& b) { return b.posZ; })
        .property("targetPosX", [](const B& b) { return b.targetPosX; })
        .property("targetPosY", [](const B& b) { return b.targetPosY; })
        .property("targetPosZ", [](const B& b) { return b.targetPosZ; })
        .end();
}
}  // namespace

// Only registers the step: bind() is handed over as a function and isn't called here.
void BaseSceneConfigDataBinding::queue(luabind::BindingRegistry& reg) {
    reg.enqueue({"BaseSceneConfigData", {}, bind});
}
