#pragma once
// The network layer's script-facing classes, one binding file per class: Connection, the
// shared MsgPacket, ByteCode and the binary writer.
#include "luabind/BindingRegistry.h"

namespace luabind {
class LuaState;
}

struct MsgPacketBinding {
    static void bind(luabind::LuaState& st);
};
struct ByteCodeBinding {
    static void bind(luabind::LuaState& st);
};
struct WriteByteArrayBinding {
    static void bind(luabind::LuaState& st);
};
struct ConnectionBinding {
    static void bind(luabind::LuaState& st);
};

class NetBindings {
public:
    /// Queues the network layer's binding steps.
    static void queue(luabind::BindingRegistry& reg) {
        reg.enqueue({"MsgPacket", {}, MsgPacketBinding::bind});
        reg.enqueue({"ByteCode", {}, ByteCodeBinding::bind});
        reg.enqueue({"WriteByteArray", {}, WriteByteArrayBinding::bind});
        reg.enqueue({"Connection", {}, ConnectionBinding::bind});
    }
};
