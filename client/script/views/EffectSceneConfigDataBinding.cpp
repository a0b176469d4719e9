/*
 * Makes the scene effect record readable from scripts. Queueing and binding are separate steps:
 * queue hands the function bind to the registry, and bind registers the class when it is run.
 */
#include "script/views/EffectSceneConfigDataBinding.h"

#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "script/views/EffectSceneConfigData.h"

namespace {
using E = EffectSceneConfigData;

// The getter lambdas return by value, so each read of a text yields a copy and not a reference
// into the record.
void bind(luabind::LuaState& st) {
    // Bound after BaseSceneConfigData, whose position members it takes over.
    luabind::ClassBinder<E, BaseSceneConfigData>(st, "EffectSceneConfigData")
        .property("effectId", [](const E& e) { return e.effectId; })
        .property("effectFile", [](const E& e) { return e.effectFile; })
        .property("effectName", [](const E& e) { return e.effectName; })
        .property("rotX", [](const E& e) { return e.rotX; })
        .property("rotY", [](const E& e) { return e.rotY; })
        .property("rotZ", [](const E& e) { return e.rotZ; })
        .property("scaX", [](const E& e) { return e.scaX; })
        .property("scaY", [](const E& e) { return e.scaY; })
        .property("scaZ", [](const E& e) { return e.scaZ; })
        .end();
}
}  // namespace

void EffectSceneConfigDataBinding::queue(luabind::BindingRegistry& reg) {
    reg.enqueue({"EffectSceneConfigData", {}, bind});
}
