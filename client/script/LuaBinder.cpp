/*
 * Collects the binding steps of the subsystems by handing one registry to their queue functions in
 * a fixed order. Bind works on the registry alone, while sencondBind acts directly on a Lua state.
 * A new subsystem needs its header included here and its queue call added to Bind.
 */
#include "script/LuaBinder.h"

#include "actors/ActorsBindings.h"
#include "battle/BattleBindings.h"
#include "core/CoreBindings.h"
#include "luabind/BindingRegistry.h"
#include "luabind/LuaState.h"
#include "media/MediaBindings.h"
#include "net/NetBindings.h"
#include "platform/PlatformBindings.h"
#include "protocol/runtime/ProtocolBindings.h"
#include "resources/ResourcesBindings.h"
#include "scene/SceneBindings.h"
#include "scene/navmesh/NavMeshBindings.h"
#include "script/ScriptBindings.h"
#include "script/engine/EngineBindings.h"
#include "script/views/BaseSceneConfigDataBinding.h"
#include "script/views/EffectSceneConfigDataBinding.h"
#include "script/views/SceneConfigDataBinding.h"
#include "script/views/SceneResConfigDataBinding.h"
#include "ui/widgets/WidgetBindings.h"
#include "ui/windows/UiBindings.h"
#include "update/UpdateBindings.h"

void LuaBinder::Bind(luabind::BindingRegistry& reg) {
    CoreBindings::queue(reg);
    ProtocolBindings::queue(reg);
    ScriptBindings::queue(reg);
    BaseSceneConfigDataBinding::queue(reg);
    EffectSceneConfigDataBinding::queue(reg);
    SceneResConfigDataBinding::queue(reg);
    SceneConfigDataBinding::queue(reg);
    NetBindings::queue(reg);
    ResourcesBindings::queue(reg);
    UpdateBindings::queue(reg);
    PlatformBindings::queue(reg);
    UiBindings::queue(reg);
    EngineBindings::queue(reg);
    WidgetBindings::queue(reg);
    MediaBindings::queue(reg);
    // The media subsystem queues in two parts, so both calls are needed to cover its bindings.
    MediaBindings::queueWidgets(reg);
    SceneBindings::queue(reg);
    NavMeshBinding::queue(reg);
    ActorsBindings::queue(reg);
    BattleBindings::queue(reg);
    // Stays last so that the declared steps follow the ones queued explicitly above.
    reg.queueDeclared();
}

void LuaBinder::sencondBind(luabind::LuaState& st) {
    st.beginPreload();
    st.endPreload();
}
