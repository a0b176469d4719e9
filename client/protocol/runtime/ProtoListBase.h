#pragma once
// A list of nested messages, shared by all element classes so that the codec can fill it
// without knowing the element type. It never holds a null element.
//
// Besides its elements the list keeps spare instances for the decoder: elements that a
// reset or a new decode removes and that nobody else holds are kept aside and decoded into
// again instead of making new ones. An element that someone else still holds is reset and
// let go, so a holder never sees it reused.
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
    friend class ProtoCodec;
    friend class ProtoMessage;

    std::vector<std::shared_ptr<ProtoMessage>> m_items;
    /// Instances held by nobody else, last one to be reused first; their values are stale.
    std::vector<std::shared_ptr<ProtoMessage>> m_spare;
    /// Spares below this index have let go of everything held elsewhere below them; the
    /// others came out of the decode in progress and are cleared of it when it ends.
    size_t m_clean_spares = 0;
    /// While a body is decoded into the list: how many elements it gave so far. The elements
    /// from there on are those of the previous decode, held by nobody else, decoded into again
    /// in place; those left over when the body ends become spares.
    size_t m_fill = 0;
};
