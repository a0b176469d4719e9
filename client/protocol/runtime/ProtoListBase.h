#pragma once
// A list of nested messages, shared by all element classes so that the codec can fill it
// without knowing the element type. It never holds a null element.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

class ProtoMessage;

class ProtoListBase {
public:
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    void clear() { m_items.clear(); }
    void reserve(size_t n) { m_items.reserve(n); }
    /// Appends an element; a null element is refused.
    void push_back_base(std::shared_ptr<ProtoMessage> msg) {
        if (!msg) throw std::invalid_argument("a message list cannot hold a null element");
        m_items.push_back(std::move(msg));
    }
    ProtoMessage* getBase(size_t i) const { return m_items[i].get(); }
    const std::shared_ptr<ProtoMessage>& sharedBase(size_t i) const { return m_items.at(i); }
    const std::vector<std::shared_ptr<ProtoMessage>>& items() const { return m_items; }

protected:
    std::vector<std::shared_ptr<ProtoMessage>> m_items;
};
