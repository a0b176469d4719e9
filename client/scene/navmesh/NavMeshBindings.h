#pragma once
// The navigation mesh's script-facing classes, bound by NavMeshBinding.cpp; queue() hands
// the step to the central binding queue (LuaBinder::Bind).
namespace luabind {
class BindingRegistry;
}

struct NavMeshBinding { static void queue(luabind::BindingRegistry& reg); };
