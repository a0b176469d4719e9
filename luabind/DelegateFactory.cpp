/*
 * Fetches the shared factory and empties its cache on init, since cached function addresses mean
 * nothing in another state.
 */
#include "DelegateFactory.h"

#include "engine/Singletons.h"

namespace luabind {

DelegateFactory* DelegateFactory::getInstance() { return &engine::Singletons::get<DelegateFactory>(); }

void DelegateFactory::init(LuaState&) { clear(); }

}  // namespace luabind
