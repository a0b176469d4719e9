#pragma once
// Protocol messages for the scripts. A message is a native object whose members read and
// write by their schema names through the generated field tables: integers, numbers,
// booleans, texts and bytes (Lua strings), nested messages (objects) and lists (a fresh
// 1-based Lua table on every read: `#msg.items`, `msg.items[1]`; assign a whole table to
// change a list). `ProtoFactory.create(className)` makes an empty message of a class,
// `ProtoFactory.encode(msg)` gives its body, and `MsgUtil.unSerialize(bytes, className)`
// decodes one. A value of the wrong type, or a nested message of another class, raises an
// error naming the field.
namespace luabind {
class BindingRegistry;
}

class ProtocolBindings {
public:
    /// Queues the protocol binding steps.
    static void queue(luabind::BindingRegistry& reg);
};
