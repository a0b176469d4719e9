#include "actors/RoleData.h"

#include "core/GlobalVar.h"
#include "engine/Debug.h"
#include "engine/SafeMath.h"
#include "protocol/messages/m100_107/role_push_and_battle_messages.h"
#include "protocol/messages/shared/role_fight_structures.h"

void RoleData::readFromServerLoginInfo(const Proto80101001& msg) {
    // A nested member always holds a message; an absent `show` decoded as an empty one.
    const ProtoShowRole empty;
    const ProtoShowRole& show = msg.show.get() ? *msg.show.get() : empty;
    GlobalVar::v().roleId = show.id;
    // A server double may be NaN or infinite: the rest of the push still holds, the
    // experience shown stays the last finite one.
    if (engine::safe::finite(msg.exp))
        exp = msg.exp;
    else
        engine::Debug::logError("readFromServerLoginInfo: the login push's experience is not a finite number; the old one is kept");
    setRoleShowData(show);
}
