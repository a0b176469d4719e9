#pragma once
// The network layer's script-facing members: Connection, the shared MsgPacket, ByteCode and
// the binary writer.
namespace luabind {
class BindingRegistry;
}

class NetBindings {
public:
    /// Queues the network layer's binding steps.
    static void queue(luabind::BindingRegistry& reg);
};
