// The camera effect item for the scripts: made by `CamEffectItem()`, loaded, placed, filed
// with ThingUtil.addCamEffect and disposed.
#include <memory>
#include <string>

#include "actors/ActorsBindings.h"
#include "actors/CamEffectItem.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "luabind/EngineValues.h"

namespace {

using C = CamEffectItem;

void bind(luabind::LuaState& st) {
    luabind::ClassBinder<C>(st, "CamEffectItem")
        .constructorFunction([] { return std::make_shared<C>(); })
        .property("cid", &C::cid)
        .method("loadEffect", &C::loadEffect)
        .method("setPos", &C::setPos)
        .method("clearRes", &C::clearRes)
        .method("dispose", &C::dispose)
        .end();
}

}  // namespace

void CamEffectItemBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"CamEffectItem", {}, bind}); }
