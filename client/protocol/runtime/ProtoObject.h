#pragma once
// The object part of a field slot: a nested message, a byte array or a list, tagged with
// the type code it holds. It either refers to a member of the message that owns the slot
// (the slot owns nothing, as the class pattern binds it) or owns what a reader made for a
// slot that had no fitting container.
#include <cstdint>
#include <memory>

class ProtoMessage;
class ProtoRefBase;

class ProtoObject {
public:
    ProtoObject() = default;

    /// Refers to a member container (a list, a byte array) with this type code; owns nothing.
    static ProtoObject bind(uint64_t code, void* member) {
        ProtoObject o;
        o.m_kind = code;
        o.m_ptr = std::shared_ptr<void>(std::shared_ptr<void>(), member);
        o.m_bound = true;
        return o;
    }
    /// Refers to a single nested member (kind 8); owns nothing.
    static ProtoObject bindRef(ProtoRefBase* ref) {
        ProtoObject o;
        o.m_kind = 8;
        o.m_ref = ref;
        o.m_bound = true;
        return o;
    }
    /// Owns a message (kind 8).
    static ProtoObject message(std::shared_ptr<ProtoMessage> msg);
    /// Owns a new container of type C under this type code.
    template <class C, class... A>
    static ProtoObject make(uint64_t code, A&&... args) {
        ProtoObject o;
        o.m_kind = code;
        o.m_ptr = std::make_shared<C>(std::forward<A>(args)...);
        return o;
    }

    uint64_t kind() const { return m_kind; }
    bool empty() const { return m_kind == 0; }
    /// True when this refers to a member of the slot's own message.
    bool bound() const { return m_bound; }
    /// The container when it is of this kind, else null.
    template <class C>
    C* as(uint64_t code) const {
        return m_kind == code && code != 8 ? static_cast<C*>(m_ptr.get()) : nullptr;
    }
    /// The message of a kind-8 object, else null.
    ProtoMessage* messagePtr() const;
    /// Shared handle of the message of a kind-8 object, else null.
    std::shared_ptr<ProtoMessage> messageShared() const;
    /// The bound member of a kind-8 binding, else null.
    ProtoRefBase* boundRef() const { return m_ref; }
    void clear() { *this = ProtoObject(); }

private:
    uint64_t m_kind = 0;
    std::shared_ptr<void> m_ptr;
    ProtoRefBase* m_ref = nullptr;
    bool m_bound = false;
};
