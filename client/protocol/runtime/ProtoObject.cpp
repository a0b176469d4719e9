/*
 * Builds owning kind-8 objects and resolves kind-8 objects to their message, through the bound
 * member if there is one, else through the owned pointer.
 */
#include "protocol/runtime/ProtoObject.h"

#include "protocol/runtime/ProtoMessage.h"

ProtoObject ProtoObject::message(std::shared_ptr<ProtoMessage> msg) {
    ProtoObject o;
    if (!msg) return o;
    o.m_kind = 8;
    o.m_ptr = std::move(msg);
    return o;
}

ProtoMessage* ProtoObject::messagePtr() const {
    if (m_kind != 8) return nullptr;
    // Asked on each call, so an instance swapped into the member later is the one returned.
    if (m_ref) return m_ref->getBase();
    return static_cast<ProtoMessage*>(m_ptr.get());
}

std::shared_ptr<ProtoMessage> ProtoObject::messageShared() const {
    if (m_kind != 8) return nullptr;
    if (m_ref) return m_ref->sharedBase();
    return std::static_pointer_cast<ProtoMessage>(m_ptr);
}
