#include "protocol/runtime/ProtoMessage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "protocol/runtime/ProtoCodec.h"
#include "protocol/runtime/ProtoDecodeError.h"
#include "protocol/runtime/ProtoEncoder.h"
#include "protocol/runtime/ProtoFactory.h"

namespace {

template <class T>
std::vector<T>& listOf(ProtoField& f, uint64_t code) {
    ProtoObject& o = f.object_value();
    if (auto* l = o.as<std::vector<T>>(code)) return *l;
    o = ProtoObject::make<std::vector<T>>(code);
    return *o.as<std::vector<T>>(code);
}

template <class T>
const std::vector<T>* listIn(const ProtoField& f, uint64_t code) {
    return f.object_value().as<std::vector<T>>(code);
}

[[noreturn]] void failUnknownClass(const ProtoField& f) {
    throw ProtoDecodeError("no registered class for a nested message field (type code " +
                           std::to_string(f.field_type()) + ")");
}

}  // namespace

ProtoMessage::~ProtoMessage() { delete[] m_field_list; }

void ProtoMessage::Serialize(ProtoWriterStream&) {}
void ProtoMessage::Deserialize(ProtoReaderStream&) {}

void ProtoMessage::Dispose() {
    if (m_info) ProtoFactory::Instance()->recycle_instance(m_info->name, this);
}

// ---- value writers ----

void ProtoMessage::write_int32_value(ProtoWriterStream& s, uint64_t idx, const ProtoField& f) {
    if (!f.is_array()) {
        if (f.int32_value() != 0) s.write_proto_int32(idx, f.int32_value());
        return;
    }
    if (f.base_field_type() == ProtoFieldType::BOOL) {
        if (auto* l = listIn<bool>(f, 110))
            for (bool v : *l) s.write_proto_int32(idx, v ? 1 : 0);
        return;
    }
    if (auto* l = listIn<int32_t>(f, 101))
        for (int32_t v : *l) s.write_proto_int32(idx, v);
}

void ProtoMessage::write_int64_value(ProtoWriterStream& s, uint64_t idx, const ProtoField& f) {
    if (!f.is_array()) {
        if (f.int64_value() != 0) s.write_proto_int64(idx, f.int64_value());
        return;
    }
    if (auto* l = listIn<int64_t>(f, 102))
        for (int64_t v : *l) s.write_proto_int64(idx, v);
}

void ProtoMessage::write_uint32_value(ProtoWriterStream& s, uint64_t idx, const ProtoField& f) {
    if (!f.is_array()) {
        if (f.uint32_value() != 0) s.write_protoe_uint32(idx, f.uint32_value());
        return;
    }
    if (auto* l = listIn<uint32_t>(f, 103))
        for (uint32_t v : *l) s.write_protoe_uint32(idx, v);
}

void ProtoMessage::write_uint64_value(ProtoWriterStream& s, uint64_t idx, const ProtoField& f) {
    if (!f.is_array()) {
        if (f.uint64_value() != 0) s.write_proto_uint64(idx, f.uint64_value());
        return;
    }
    if (auto* l = listIn<uint64_t>(f, 104))
        for (uint64_t v : *l) s.write_proto_uint64(idx, v);
}

void ProtoMessage::write_float_value(ProtoWriterStream& s, uint64_t idx, const ProtoField& f) {
    if (!f.is_array()) {
        s.write_proto_float(idx, f.float_value());
        return;
    }
    if (auto* l = listIn<float>(f, 105))
        for (float v : *l) s.write_proto_float(idx, v);
}

void ProtoMessage::write_double_value(ProtoWriterStream& s, uint64_t idx, const ProtoField& f) {
    if (!f.is_array()) {
        s.write_proto_double(idx, f.double_value());
        return;
    }
    if (auto* l = listIn<double>(f, 106))
        for (double v : *l) s.write_proto_double(idx, v);
}

void ProtoMessage::write_string_value(ProtoWriterStream& s, uint64_t idx, const ProtoField& f) {
    if (!f.is_array()) {
        if (!f.string_value().empty()) s.write_proto_string(idx, f.string_value());
        return;
    }
    if (auto* l = listIn<std::string>(f, 107))
        for (const std::string& v : *l) s.write_proto_string(idx, v);
}

void ProtoMessage::write_message_value(ProtoWriterStream& s, uint64_t idx, const ProtoField& f) {
    if (!f.is_array()) {
        if (ProtoMessage* m = f.object_value().messagePtr()) s.write_proto_message(idx, *m);
        return;
    }
    if (auto* l = f.object_value().as<ProtoListBase>(108))
        for (const auto& m : l->items()) s.write_proto_message(idx, *m);
}

void ProtoMessage::write_bytes_value(ProtoWriterStream& s, uint64_t idx, const ProtoField& f) {
    if (!f.is_array()) {
        if (auto* b = f.object_value().as<ProtoBytes>(9); b && !b->empty())
            s.write_proto_bytes(idx, b->data(), b->size(), 0, static_cast<int32_t>(b->size()));
        return;
    }
    if (auto* l = listIn<ProtoBytes>(f, 109))
        for (const ProtoBytes& b : *l) s.write_proto_bytes(idx, b.data(), b.size(), 0, static_cast<int32_t>(b.size()));
}

// ---- value readers ----

void ProtoMessage::read_int32_value(ProtoReaderStream& s, ProtoField& f) {
    const int32_t v = s.read_int32();
    if (f.is_array()) listOf<int32_t>(f, 101).push_back(v);
    else f.int32_value(v);
}

void ProtoMessage::read_bool_value(ProtoReaderStream& s, ProtoField& f) {
    const int32_t v = s.read_int32();
    if (f.is_array()) listOf<bool>(f, 110).push_back(v != 0);
    else f.int32_value(v);
}

void ProtoMessage::read_int64_value(ProtoReaderStream& s, ProtoField& f) {
    const int64_t v = s.read_int64();
    if (f.is_array()) listOf<int64_t>(f, 102).push_back(v);
    else f.int64_value(v);
}

void ProtoMessage::read_uint32_value(ProtoReaderStream& s, ProtoField& f) {
    const uint32_t v = s.read_uint32();
    if (f.is_array()) listOf<uint32_t>(f, 103).push_back(v);
    else f.uint32_value(v);
}

void ProtoMessage::read_uint64_value(ProtoReaderStream& s, ProtoField& f) {
    const uint64_t v = s.read_uint64();
    if (f.is_array()) listOf<uint64_t>(f, 104).push_back(v);
    else f.uint64_value(v);
}

void ProtoMessage::read_float_value(ProtoReaderStream& s, ProtoField& f) {
    const float v = s.read_float();
    if (f.is_array()) listOf<float>(f, 105).push_back(v);
    else f.float_value(v);
}

void ProtoMessage::read_double_value(ProtoReaderStream& s, ProtoField& f) {
    const double v = s.read_double();
    if (f.is_array()) listOf<double>(f, 106).push_back(v);
    else f.double_value(v);
}

void ProtoMessage::read_string_value(ProtoReaderStream& s, ProtoField& f) {
    if (f.is_array()) s.read_string_into(listOf<std::string>(f, 107).emplace_back());
    else s.read_string_into(f.string_value());
}

void ProtoMessage::read_bytes_value(ProtoReaderStream& s, ProtoField& f) {
    ProtoBytes b = s.read_array_bytes();
    if (f.is_array()) {
        listOf<ProtoBytes>(f, 109).push_back(std::move(b));
    } else if (b.empty()) {
        f.object_value().clear();
    } else {
        f.object_value(ProtoObject::make<ProtoBytes>(9, std::move(b)));
    }
}

void ProtoMessage::read_message_value(ProtoReaderStream& s, ProtoField& f) {
    int32_t offset = 0, len = 0;
    const uint8_t* window = s.read_message_byte(offset, len);
    const ProtoClassInfo* info = f.field_type_info();
    if (!f.is_array()) {
        if (!window) return;
        if (!info) failUnknownClass(f);
        ProtoObject& o = f.object_value();
        // The member's own instance, held by nobody else, is decoded in place: nothing can
        // tell it from a new instance replacing a reset one.
        if (ProtoRefBase* ref = o.boundRef(); ref && ref->use_count() == 1 && ref->getBase()->classInfo() == info) {
            ProtoReaderStream sub(s, offset, len);
            ref->getBase()->Deserialize(sub);
            return;
        }
        std::shared_ptr<ProtoMessage> msg = info->create();
        ProtoReaderStream sub(s, offset, len);
        msg->Deserialize(sub);
        f.object_value(ProtoObject::message(std::move(msg)));
        return;
    }
    if (!info) failUnknownClass(f);
    ProtoObject& o = f.object_value();
    ProtoListBase* list = o.as<ProtoListBase>(108);
    if (!list) {
        o = ProtoObject::make<ProtoListBase>(108);
        list = o.as<ProtoListBase>(108);
    }
    std::shared_ptr<ProtoMessage> msg = info->create();
    if (window) {
        ProtoReaderStream sub(s, offset, len);
        msg->Deserialize(sub);
    }
    list->push_back_base(std::move(msg));
}

void ProtoMessage::read_packed_value(ProtoReaderStream& s, ProtoField& f) {
    int32_t offset = 0, len = 0;
    if (!s.read_message_byte(offset, len)) return;
    ProtoReaderStream sub(s, offset, len);
    while (sub.readable_bytes() > 0) {
        switch (f.base_field_type()) {
            case ProtoFieldType::INT32: read_int32_value(sub, f); break;
            case ProtoFieldType::INT64: read_int64_value(sub, f); break;
            case ProtoFieldType::UINT32: read_uint32_value(sub, f); break;
            case ProtoFieldType::UINT64: read_uint64_value(sub, f); break;
            case ProtoFieldType::FLOAT: read_float_value(sub, f); break;
            case ProtoFieldType::DOUBLE: read_double_value(sub, f); break;
            case ProtoFieldType::BOOL: read_bool_value(sub, f); break;
            default: return;
        }
    }
}

// ---- field loops ----

void ProtoMessage::serialize_stream(ProtoWriterStream& w) {
    sync_slots();
    for (uint64_t i = 0; i < m_field_size; ++i) {
        const ProtoField& f = m_field_list[i];
        const uint64_t idx = i + 1;
        switch (f.base_field_type()) {
            case ProtoFieldType::INT32:
            case ProtoFieldType::BOOL: write_int32_value(w, idx, f); break;
            case ProtoFieldType::INT64: write_int64_value(w, idx, f); break;
            case ProtoFieldType::UINT32: write_uint32_value(w, idx, f); break;
            case ProtoFieldType::UINT64: write_uint64_value(w, idx, f); break;
            case ProtoFieldType::FLOAT: write_float_value(w, idx, f); break;
            case ProtoFieldType::DOUBLE: write_double_value(w, idx, f); break;
            case ProtoFieldType::STRING: write_string_value(w, idx, f); break;
            case ProtoFieldType::MESSAGE: write_message_value(w, idx, f); break;
            case ProtoFieldType::BYTES: write_bytes_value(w, idx, f); break;
            default: break;
        }
    }
}

void ProtoMessage::unserialize_stream(ProtoReaderStream& r) {
    sync_slots();
    while (r.readable_bytes() > 0) {
        uint64_t number;
        uint32_t wire;
        r.read_key(number, wire);
        // Wire types 3, 4, 6 and 7 carry no value: nothing is skipped and the next byte is
        // read as a key, whatever the field.
        if (wire == 3 || wire == 4 || wire > 5) continue;
        if (!check_flag_index(number)) {
            r.skip_value(wire);
            continue;
        }
        ProtoField& f = m_field_list[number - 1];
        const uint64_t base = f.base_field_type();
        const int expected = ProtoFieldType::wireType(base);
        if (static_cast<int>(wire) != expected) {
            // A packed run of a repeated number list is read; anything else that does not
            // fit the slot is skipped by its own wire type.
            if (wire == 2 && f.is_array() && expected != 2 && expected >= 0) read_packed_value(r, f);
            else r.skip_value(wire);
            continue;
        }
        switch (base) {
            case ProtoFieldType::INT32: read_int32_value(r, f); break;
            case ProtoFieldType::INT64: read_int64_value(r, f); break;
            case ProtoFieldType::UINT32: read_uint32_value(r, f); break;
            case ProtoFieldType::UINT64: read_uint64_value(r, f); break;
            case ProtoFieldType::FLOAT: read_float_value(r, f); break;
            case ProtoFieldType::DOUBLE: read_double_value(r, f); break;
            case ProtoFieldType::STRING: read_string_value(r, f); break;
            case ProtoFieldType::MESSAGE: read_message_value(r, f); break;
            case ProtoFieldType::BYTES: read_bytes_value(r, f); break;
            case ProtoFieldType::BOOL: read_bool_value(r, f); break;
            default: break;
        }
    }
}

// ---- the slot view ----

void ProtoMessage::init_fields() {
    delete[] m_field_list;
    m_field_list = m_field_size ? new ProtoField[m_field_size] : nullptr;
}

void ProtoMessage::bindSlot(const ProtoFieldInfo& f, ProtoField& s) const {
    char* base = const_cast<char*>(reinterpret_cast<const char*>(this)) + f.offset;
    switch (f.type) {
        case 8: s.object_value(ProtoObject::bindRef(reinterpret_cast<ProtoRefBase*>(base))); break;
        case 108: s.object_value(ProtoObject::bind(108, reinterpret_cast<ProtoListBase*>(base))); break;
        case 101: case 102: case 103: case 104: case 105: case 106: case 107: case 109: case 110:
            s.object_value(ProtoObject::bind(f.type, base));
            break;
        default: break;
    }
}

void ProtoMessage::refresh_slots() const {
    const SlotPhase phase = m_slot_phase;
    m_slot_phase = SlotPhase::Synced;
    if (!m_info || m_field_size == 0) return;
    if (!m_field_list) const_cast<ProtoMessage*>(this)->init_fields();
    auto* self = const_cast<ProtoMessage*>(this);
    for (uint32_t i = 0; i < m_info->field_count; ++i) {
        const ProtoFieldInfo& f = m_info->fields[i];
        ProtoField& s = m_field_list[i];
        if (phase == SlotPhase::Synced && s.field_type() == f.type) continue;  // a slot made just now is untyped
        s.reset();
        s.field_type(f.type);
        s.field_type_info(f.nested);
        switch (f.type) {
            case 1: s.int32_value(self->member<int32_t>(f)); break;
            case 2: s.int64_value(self->member<int64_t>(f)); break;
            case 3: s.uint64_value(self->member<uint32_t>(f)); break;
            case 4: s.uint64_value(self->member<uint64_t>(f)); break;
            case 5: s.float_value(self->member<float>(f)); break;
            case 6: s.double_value(self->member<double>(f)); break;
            case 10: s.int32_value(self->member<bool>(f) ? 1 : 0); break;
            case 7:
                if (phase != SlotPhase::Decoded) s.string_value(self->member<std::string>(f));
                break;
            case 9:
                if (phase != SlotPhase::Decoded && !self->member<ProtoBytes>(f).empty())
                    s.object_value(ProtoObject::bind(9, &self->member<ProtoBytes>(f)));
                break;
            default:
                // A decode leaves containers detached; otherwise they are the members.
                if (phase != SlotPhase::Decoded) bindSlot(f, s);
                break;
        }
    }
}

// ---- the class pattern ----

namespace {

// Expected wire type of each type code (single or repeated), -1 for none.
constexpr std::array<int8_t, 128> kWireOf = [] {
    std::array<int8_t, 128> t{};
    for (size_t c = 0; c < t.size(); ++c) {
        const uint64_t base = ProtoFieldType::base(c);
        t[c] = static_cast<int8_t>(c / 100 <= 1 ? ProtoFieldType::wireType(base) : -1);
    }
    return t;
}();

inline int expectedWire(uint64_t code) { return code < kWireOf.size() ? kWireOf[code] : -1; }

using protowire::blockLength;
using protowire::fixed;
using protowire::skipValue;
using protowire::varint;

// Which fields of one body were met; room for any field count.
class FieldSet {
public:
    explicit FieldSet(uint32_t n) : m_words((n + 63) / 64) {
        if (m_words > kLocal) {
            m_heap = std::make_unique<uint64_t[]>(m_words);
            m_bits = m_heap.get();
        }
        std::memset(m_bits, 0, m_words * sizeof(uint64_t));
    }
    bool test(size_t i) const { return (m_bits[i >> 6] >> (i & 63)) & 1; }
    void set(size_t i) { m_bits[i >> 6] |= uint64_t{1} << (i & 63); }
    uint64_t* bits() { return m_bits; }

private:
    static constexpr size_t kLocal = 4;
    size_t m_words;
    uint64_t m_local[kLocal];
    uint64_t* m_bits = m_local;
    std::unique_ptr<uint64_t[]> m_heap;
};

[[noreturn]] void failUnknownCode(uint64_t code) {
    throw ProtoDecodeError("no registered class for a nested message field (type code " + std::to_string(code) + ")");
}

template <class T>
inline void appendPacked(std::vector<T>& out, const uint8_t* p, const uint8_t* end) {
    while (p < end) {
        if constexpr (std::is_floating_point_v<T>) out.push_back(fixed<T>(p, end));
        else if constexpr (std::is_same_v<T, bool>) out.push_back(static_cast<int32_t>(varint(p, end)) != 0);
        else out.push_back(static_cast<T>(varint(p, end)));
    }
}

}  // namespace

void ProtoMessage::pattern_construct() {
    for (uint32_t i = 0; i < m_info->field_count; ++i) {
        const ProtoFieldInfo& f = m_info->fields[i];
        if (f.type == ProtoFieldType::MESSAGE) member<ProtoRefBase>(f).setBase(f.nested->create());
    }
    m_slot_phase = SlotPhase::Bound;
}

void ProtoMessage::recycle_list(ProtoListBase& list, const ProtoClassInfo* nested, bool clean) {
    auto& items = list.m_items;
    if (items.empty()) return;
    auto& spare = list.m_spare;
    const size_t first = spare.size();
    // Indexed, re-reading the size: disposing a held element may come back to this list.
    for (size_t k = 0; k < items.size(); ++k) {
        std::shared_ptr<ProtoMessage>& e = items[k];
        if (!e) continue;
        if (e.use_count() == 1 && e->m_info == nested) {
            spare.push_back(std::move(e));
        } else {
            std::shared_ptr<ProtoMessage> held = std::move(e);
            held->Dispose();
        }
    }
    items.clear();
    if (spare.size() > first) std::reverse(spare.begin() + static_cast<std::ptrdiff_t>(first), spare.end());
    if (clean) clean_spares(list);
}

void ProtoMessage::clean_spares(ProtoListBase& list) {
    auto& spare = list.m_spare;
    for (size_t k = list.m_clean_spares; k < spare.size(); ++k)
        if (spare[k]) spare[k]->release_held();
    list.m_clean_spares = spare.size();
}

void ProtoMessage::release_held() {
    if (!m_info) return;
    const ProtoClassPlan& plan = ProtoClassPlan::of(m_info);
    for (uint32_t k = 0; k < plan.message_field_count; ++k) {
        const ProtoClassPlan::Entry& f = plan.entries[plan.message_fields[k]];
        if (f.type == ProtoFieldType::MESSAGE) {
            ProtoRefBase& ref = member<ProtoRefBase>(f);
            ProtoMessage* m = ref.getBase();
            if (!m) continue;
            if (ref.use_count() > 1 || m->m_info != f.nested) {
                m->reset();
                ref.setBase(f.nested->create());
            } else {
                m->release_held();
            }
            continue;
        }
        ProtoListBase& list = member<ProtoListBase>(f);
        if (list.m_spare.size() > list.m_clean_spares) clean_spares(list);
        auto& items = list.m_items;
        size_t kept = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i]) continue;
            if (items[i].use_count() > 1 || items[i]->m_info != f.nested) {
                std::shared_ptr<ProtoMessage> held = std::move(items[i]);
                held->Dispose();
            } else {
                items[i]->release_held();
                if (kept != i) items[kept] = std::move(items[i]);
                ++kept;
            }
        }
        items.resize(std::min(kept, items.size()));
    }
}

void ProtoMessage::reset_field(const ProtoClassPlan::Entry& f) {
    switch (f.type) {
        case 1: member<int32_t>(f) = 0; break;
        case 2: member<int64_t>(f) = 0; break;
        case 3: member<uint32_t>(f) = 0; break;
        case 4: member<uint64_t>(f) = 0; break;
        case 5: member<float>(f) = 0; break;
        case 6: member<double>(f) = 0; break;
        case 10: member<bool>(f) = false; break;
        case 7: member<std::string>(f).clear(); break;
        case 9: member<ProtoBytes>(f).clear(); break;
        case 8: absent_nested(member<ProtoRefBase>(f), f.nested, false); break;
        case 108:
            if (!member<ProtoListBase>(f).empty()) recycle_list(member<ProtoListBase>(f), f.nested, true);
            break;
        case 101: member<std::vector<int32_t>>(f).clear(); break;
        case 102: member<std::vector<int64_t>>(f).clear(); break;
        case 103: member<std::vector<uint32_t>>(f).clear(); break;
        case 104: member<std::vector<uint64_t>>(f).clear(); break;
        case 105: member<std::vector<float>>(f).clear(); break;
        case 106: member<std::vector<double>>(f).clear(); break;
        case 107: member<std::vector<std::string>>(f).clear(); break;
        case 109: member<std::vector<ProtoBytes>>(f).clear(); break;
        case 110: member<std::vector<bool>>(f).clear(); break;
        default: break;
    }
}

bool ProtoMessage::holds_defaults() const {
    if (!m_info) return false;
    if (m_info->holds_defaults) return m_info->holds_defaults(*this);
    const ProtoClassPlan& plan = ProtoClassPlan::of(m_info);
    const char* base = reinterpret_cast<const char*>(this);
    for (uint32_t k = 0; k < plan.word_count; ++k) {
        uint64_t w;
        std::memcpy(&w, base + plan.number_words[k].offset, sizeof w);
        if (w & plan.number_words[k].mask) return false;
    }
    for (uint32_t k = 0; k < plan.other_count; ++k) {
        const ProtoClassPlan::Entry& f = plan.entries[plan.others[k]];
        const char* m = base + f.offset;
        switch (f.type) {
            case 7: if (!reinterpret_cast<const std::string*>(m)->empty()) return false; break;
            case 9: if (!reinterpret_cast<const ProtoBytes*>(m)->empty()) return false; break;
            case 8: {
                const ProtoMessage* n = reinterpret_cast<const ProtoRefBase*>(m)->getBase();
                if (!n || !n->holds_defaults()) return false;
                break;
            }
            case 108: if (!reinterpret_cast<const ProtoListBase*>(m)->empty()) return false; break;
            case 101: if (!reinterpret_cast<const std::vector<int32_t>*>(m)->empty()) return false; break;
            case 102: if (!reinterpret_cast<const std::vector<int64_t>*>(m)->empty()) return false; break;
            case 103: if (!reinterpret_cast<const std::vector<uint32_t>*>(m)->empty()) return false; break;
            case 104: if (!reinterpret_cast<const std::vector<uint64_t>*>(m)->empty()) return false; break;
            case 105: if (!reinterpret_cast<const std::vector<float>*>(m)->empty()) return false; break;
            case 106: if (!reinterpret_cast<const std::vector<double>*>(m)->empty()) return false; break;
            case 107: if (!reinterpret_cast<const std::vector<std::string>*>(m)->empty()) return false; break;
            case 109: if (!reinterpret_cast<const std::vector<ProtoBytes>*>(m)->empty()) return false; break;
            case 110: if (!reinterpret_cast<const std::vector<bool>*>(m)->empty()) return false; break;
            default: break;
        }
    }
    return true;
}

void ProtoMessage::reset_members() {
    const ProtoClassPlan& plan = ProtoClassPlan::of(m_info);
    char* base = reinterpret_cast<char*>(this);
    for (uint32_t k = 0; k < plan.run_count; ++k) std::memset(base + plan.zero_runs[k].offset, 0, plan.zero_runs[k].length);
    for (uint32_t k = 0; k < plan.other_count; ++k) reset_field(plan.entries[plan.others[k]]);
    m_slot_phase = SlotPhase::Bound;
}

void ProtoMessage::pattern_reset() { reset_members(); }

void ProtoMessage::pattern_serialize(ProtoWriterStream& w) {
    ProtoEncoder& enc = ProtoFactory::Instance()->encoder();
    enc.encode(*this, w.depth());
    w.write_raw(enc.data(), enc.size());
}

void ProtoMessage::pattern_deserialize(ProtoReaderStream& r) {
    const uint8_t* buf = r.buffer();
    const uint8_t* p = buf ? buf + r.position() : nullptr;
    const uint8_t* end = p ? p + r.readable_bytes() : nullptr;
    try {
        if (m_info && m_info->decode) m_info->decode(*this, p, end, r.depth(), false);
        else decode_body(p, end, r.depth(), false);
    } catch (...) {
        reset_members();
        throw;
    }
    r.skip_bytes(r.readable_bytes());
}

void ProtoMessage::decode_nested(const uint8_t* p, const uint8_t* end, int depth, bool fresh) {
    if (depth + 1 > ProtoReaderStream::MAX_DEPTH) throw ProtoDecodeError("message nesting deeper than 100 levels");
    if (m_info) decode_body(p, end, depth + 1, fresh);
    else {
        ProtoReaderStream sub;
        sub.set_buffer(p, static_cast<size_t>(end - p), 0, end - p);
        Deserialize(sub);
    }
}

void ProtoMessage::decode_body(const uint8_t* p, const uint8_t* end, int depth, bool fresh) {
    const ProtoClassInfo* info = m_info;
    if (info->decode) {
        info->decode(*this, p, end, depth, fresh);
        return;
    }
    const ProtoClassPlan& plan = ProtoClassPlan::of(info);
    const uint32_t count = plan.field_count;
    const ProtoClassPlan::Entry* const fields = plan.entries.get();
    char* base = reinterpret_cast<char*>(this);
    // Numbers start from 0 and take what the body holds; the other fields are reset
    // afterwards when the body did not carry them.
    for (uint32_t k = 0; k < plan.run_count; ++k) std::memset(base + plan.zero_runs[k].offset, 0, plan.zero_runs[k].length);
    FieldSet seen(count);
    m_slot_phase = SlotPhase::Decoded;
    while (p < end) {
        const uint64_t key = varint(p, end);
        p = decode_field(key, p, end, depth, fresh, seen.bits());
    }
    for (uint32_t k = 0; k < plan.other_count; ++k) {
        const uint32_t i = plan.others[k];
        const ProtoClassPlan::Entry& f = fields[i];
        if (f.type == ProtoFieldType::REPEATED + ProtoFieldType::MESSAGE) {
            finish_list(*reinterpret_cast<ProtoListBase*>(base + f.offset), f.nested, seen.test(i));
            continue;
        }
        if (seen.test(i)) continue;
        if (f.type == ProtoFieldType::MESSAGE) absent_nested(*reinterpret_cast<ProtoRefBase*>(base + f.offset), f.nested, fresh);
        else reset_field(f);
    }
}

const uint8_t* ProtoMessage::decode_field(uint64_t key, const uint8_t* p, const uint8_t* end, int depth, bool fresh,
                                          uint64_t* seen) {
    const uint32_t wire = static_cast<uint32_t>(key & 7);
    if (wire == 3 || wire == 4 || wire > 5) return p;  // no value: the next byte is a key
    const ProtoClassPlan& plan = ProtoClassPlan::of(m_info);
    const uint64_t idx = (key >> 3) - 1;  // field number 0 wraps to a huge index
    if (idx >= plan.field_count) return skipValue(p, end, wire);
    const ProtoClassPlan::Entry& f = plan.entries[idx];
    void* m = reinterpret_cast<char*>(this) + f.offset;
    uint64_t& seenWord = seen[idx >> 6];
    const uint64_t seenBit = uint64_t{1} << (idx & 63);
    const bool met = (seenWord & seenBit) != 0;
    const int expected = expectedWire(f.type);
    if (static_cast<int>(wire) != expected) {
        // A packed run of a repeated number list is read; anything else that does not
        // fit the field is skipped by its own wire type.
        if (wire != 2 || f.type < 100 || expected == 2 || expected < 0) return skipValue(p, end, wire);
        const size_t len = blockLength(p, end);
        const uint8_t* run = p;
        p += len;
        if (!met) reset_field(f);
        seenWord |= seenBit;
        switch (f.type) {
            case 101: appendPacked(*static_cast<std::vector<int32_t>*>(m), run, p); break;
            case 102: appendPacked(*static_cast<std::vector<int64_t>*>(m), run, p); break;
            case 103: appendPacked(*static_cast<std::vector<uint32_t>*>(m), run, p); break;
            case 104: appendPacked(*static_cast<std::vector<uint64_t>*>(m), run, p); break;
            case 105: appendPacked(*static_cast<std::vector<float>*>(m), run, p); break;
            case 106: appendPacked(*static_cast<std::vector<double>*>(m), run, p); break;
            case 110: appendPacked(*static_cast<std::vector<bool>*>(m), run, p); break;
            default: break;
        }
        return p;
    }
    switch (f.type) {
        case 1: *static_cast<int32_t*>(m) = static_cast<int32_t>(varint(p, end)); break;
        case 2: *static_cast<int64_t*>(m) = static_cast<int64_t>(varint(p, end)); break;
        case 3: *static_cast<uint32_t*>(m) = static_cast<uint32_t>(varint(p, end)); break;
        case 4: *static_cast<uint64_t*>(m) = varint(p, end); break;
        case 10: *static_cast<bool*>(m) = static_cast<int32_t>(varint(p, end)) != 0; break;
        case 5: *static_cast<float*>(m) = fixed<float>(p, end); break;
        case 6: *static_cast<double*>(m) = fixed<double>(p, end); break;
        case 7: ProtoCodec::readString(*static_cast<std::string*>(m), p, end); break;
        case 9: ProtoCodec::readBytes(*static_cast<ProtoBytes*>(m), p, end); break;
        case 8:
            // A length of 0 keeps what it held: the reset member unless met before.
            if (!ProtoCodec::readNested(*static_cast<ProtoRefBase*>(m), f.nested, p, end, depth, fresh)) return p;
            break;
        case 108: ProtoCodec::readElement(*static_cast<ProtoListBase*>(m), f.nested, !met, p, end, depth); break;
        case 101: case 102: case 103: case 104: case 105: case 106: case 107: case 109: case 110:
            if (!met) reset_field(f);
            switch (f.type) {
                case 101: static_cast<std::vector<int32_t>*>(m)->push_back(static_cast<int32_t>(varint(p, end))); break;
                case 102: static_cast<std::vector<int64_t>*>(m)->push_back(static_cast<int64_t>(varint(p, end))); break;
                case 103: static_cast<std::vector<uint32_t>*>(m)->push_back(static_cast<uint32_t>(varint(p, end))); break;
                case 104: static_cast<std::vector<uint64_t>*>(m)->push_back(varint(p, end)); break;
                case 105: static_cast<std::vector<float>*>(m)->push_back(fixed<float>(p, end)); break;
                case 106: static_cast<std::vector<double>*>(m)->push_back(fixed<double>(p, end)); break;
                case 110: static_cast<std::vector<bool>*>(m)->push_back(static_cast<int32_t>(varint(p, end)) != 0); break;
                case 107: ProtoCodec::readString(static_cast<std::vector<std::string>*>(m)->emplace_back(), p, end); break;
                case 109: ProtoCodec::appendBytes(*static_cast<std::vector<ProtoBytes>*>(m), p, end); break;
                default: break;
            }
            break;
        default: return p;  // a field of no codec type reads nothing
    }
    seenWord |= seenBit;
    return p;
}

void ProtoMessage::decode_into_ref(ProtoRefBase& ref, const ProtoClassInfo* nested, const uint8_t* p, const uint8_t* end,
                                   int depth, bool fresh) {
    ProtoMessage* held = ref.getBase();
    // The member's own instance, held by nobody else, is decoded in place: nothing can tell
    // it from a new instance replacing a reset one.
    if (held && held->m_info == nested && ref.use_count() == 1) {
        held->decode_nested(p, end, depth, fresh);
        return;
    }
    if (!nested) failUnknownCode(ProtoFieldType::MESSAGE);
    std::shared_ptr<ProtoMessage> msg = nested->create();
    msg->decode_nested(p, end, depth, false);
    if (held) held->Dispose();
    ref.setBase(std::move(msg));
}

void ProtoMessage::decode_element(ProtoListBase& list, const ProtoClassInfo* nested, const uint8_t* p, const uint8_t* end,
                                  int depth) {
    auto& items = list.m_items;
    // Elements of the previous decode that someone else holds are reset and let go. Bounds
    // are read again after each: disposing a held element may come back to this list.
    while (list.m_fill < items.size()) {
        std::shared_ptr<ProtoMessage>& e = items[list.m_fill];
        if (e && e.use_count() == 1 && e->m_info == nested) {
            items[list.m_fill++]->decode_nested(p, end, depth, true);  // an empty body resets it
            return;
        }
        std::shared_ptr<ProtoMessage> held = std::move(e);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(list.m_fill));
        if (held) held->Dispose();
    }
    std::shared_ptr<ProtoMessage> e;
    if (!list.m_spare.empty()) {
        e = std::move(list.m_spare.back());
        list.m_spare.pop_back();
        list.m_clean_spares = std::min(list.m_clean_spares, list.m_spare.size());
        e->decode_nested(p, end, depth, true);  // an empty body resets it
    } else {
        if (!nested) failUnknownCode(ProtoFieldType::REPEATED + ProtoFieldType::MESSAGE);
        e = nested->create();
        if (p != end) e->decode_nested(p, end, depth, false);
    }
    if (items.capacity() == 0) items.reserve(4);  // lists rarely hold just one element
    items.push_back(std::move(e));
    list.m_fill = items.size();
}

void ProtoMessage::finish_list(ProtoListBase& list, const ProtoClassInfo* nested, bool seen) {
    if (!seen) {
        recycle_list(list, nested, true);
    } else {
        // The elements of the previous decode that this body did not reach: free ones become
        // spares (the first of them reused first), held ones are reset and let go.
        auto& items = list.m_items;
        while (items.size() > list.m_fill) {
            std::shared_ptr<ProtoMessage> e = std::move(items.back());
            items.pop_back();
            if (!e) continue;
            if (e.use_count() == 1 && e->m_info == nested) list.m_spare.push_back(std::move(e));
            else e->Dispose();
        }
    }
    if (list.m_spare.size() > list.m_clean_spares) clean_spares(list);
}

void ProtoMessage::absent_nested(ProtoRefBase& ref, const ProtoClassInfo* nested, bool fresh) {
    ProtoMessage* n = ref.getBase();
    if (fresh && n) {
        // A new instance would bring a new nested member: one held elsewhere is reset and
        // let go, and nothing held below a kept one stays attached.
        if (ref.use_count() > 1 || n->m_info != nested) {
            n->reset();
            ref.setBase(nested->create());
            return;
        }
        n->release_held();
    }
    if (!n) ref.setBase(nested->create());
    else if (!n->m_info) n->reset();
    else if (!n->holds_defaults()) n->reset_members();
}
