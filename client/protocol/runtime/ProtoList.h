#pragma once
// Typed view of a repeated message member.
#include "protocol/runtime/ProtoListBase.h"

template <class T>
class ProtoList : public ProtoListBase {
public:
    class iterator {
    public:
        explicit iterator(const std::shared_ptr<ProtoMessage>* p) : m_p(p) {}
        T& operator*() const { return *static_cast<T*>(m_p->get()); }
        T* operator->() const { return static_cast<T*>(m_p->get()); }
        iterator& operator++() { ++m_p; return *this; }
        bool operator==(const iterator& o) const { return m_p == o.m_p; }
        bool operator!=(const iterator& o) const { return m_p != o.m_p; }
    private:
        const std::shared_ptr<ProtoMessage>* m_p;
    };

    T& operator[](size_t i) const { return *static_cast<T*>(m_items[i].get()); }
    /// Bounds-checked element access.
    T& at(size_t i) const { return *static_cast<T*>(m_items.at(i).get()); }
    std::shared_ptr<T> shared(size_t i) const { return std::static_pointer_cast<T>(m_items.at(i)); }
    /// Appends an element; null is refused.
    void push_back(std::shared_ptr<T> msg) { push_back_base(std::move(msg)); }
    /// Appends a new default element and answers it.
    T& add() {
        auto msg = std::make_shared<T>();
        T& ref = *msg;
        m_items.push_back(std::move(msg));
        return ref;
    }
    iterator begin() const { return iterator(m_items.data()); }
    iterator end() const { return iterator(m_items.data() + m_items.size()); }
};
