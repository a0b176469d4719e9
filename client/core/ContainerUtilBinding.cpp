// The scene-object cache for the scripts: the forms taking and giving names, numbers and
// booleans (the forms with scene objects are bound with the engine's classes).
#include "core/ContainerUtil.h"
#include "core/CoreBindings.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ModuleBinder.h"

namespace {
void bind(luabind::LuaState& st) {
    luabind::ModuleBinder m(st, "ContainerUtil");
    m.function("remove", [](const std::string& n) { return ContainerUtil::remove(n); });
    m.function("clearAll", [] { ContainerUtil::clearAll(); });
    m.function("setContainerPos", &ContainerUtil::setContainerPos);
    m.function("setContainerRot", &ContainerUtil::setContainerRot);
    m.function("setContainerSca", &ContainerUtil::setContainerSca);
    m.function("getObjState", &ContainerUtil::getObjState);
}
}  // namespace

void ContainerUtilBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"ContainerUtil", {}, bind}); }
