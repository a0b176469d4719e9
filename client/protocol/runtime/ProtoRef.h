#pragma once
// Typed view of a single nested message member.
#include <stdexcept>

#include "protocol/runtime/ProtoRefBase.h"

template <class T>
class ProtoRef : public ProtoRefBase {
public:
    T* get() const { return static_cast<T*>(m_msg.get()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    std::shared_ptr<T> shared() const { return std::static_pointer_cast<T>(m_msg); }
    /// Replaces the held instance; null is refused (a nested member is never unset).
    ProtoRef& operator=(std::shared_ptr<T> msg) {
        if (!msg) throw std::invalid_argument("a nested message member cannot be null");
        m_msg = std::move(msg);
        return *this;
    }
};
