#pragma once
// A single nested message member: always holds an instance after construction.
#include <memory>

class ProtoMessage;

class ProtoRefBase {
public:
    ProtoMessage* getBase() const { return m_msg.get(); }
    const std::shared_ptr<ProtoMessage>& sharedBase() const { return m_msg; }
    /// Replaces the held message; `msg` must be of the member's class (not checked here).
    void setBase(std::shared_ptr<ProtoMessage> msg) { m_msg = std::move(msg); }
    explicit operator bool() const { return m_msg != nullptr; }
    long use_count() const { return m_msg.use_count(); }

protected:
    std::shared_ptr<ProtoMessage> m_msg;
};
