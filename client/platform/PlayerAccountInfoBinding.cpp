#include "luabind/ClassBinder.h"
#include "platform/PlatformBindings.h"
#include "platform/PlayerAccountInfo.h"

void PlayerAccountInfoBinding::bind(luabind::LuaState& st) {
    using M = PlayerAccountInfo;
    luabind::ClassBinder<M>(st, "PlayerAccountInfo")
        .constructor<>()
        .property("account", &M::account)
        .property("password", &M::password)
        .property("timestamp", &M::timestamp)
        .end();
}
