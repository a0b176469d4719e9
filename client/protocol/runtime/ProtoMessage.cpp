#include "protocol/runtime/ProtoMessage.h"

#include <string>

#include "protocol/runtime/ProtoDecodeError.h"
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
    while (r.readable_bytes() > 0) {
        uint64_t number;
        uint32_t wire;
        r.read_key(number, wire);
        if (wire == 3 || wire == 4 || wire > 5)
            throw ProtoDecodeError("invalid wire type " + std::to_string(wire) + " for field " + std::to_string(number) +
                                   (m_info ? std::string(" of ") + m_info->name : std::string()));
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

// ---- the class pattern ----

void ProtoMessage::pattern_construct(ProtoField* slots) {
    init_fields(slots, m_info->field_count);
    for (uint32_t i = 0; i < m_info->field_count; ++i) {
        const ProtoFieldInfo& f = m_info->fields[i];
        if (f.type == ProtoFieldType::MESSAGE) member<ProtoRefBase>(f).setBase(f.nested->create());
    }
    pattern_reset();
}

void ProtoMessage::bindSlot(const ProtoFieldInfo& f, ProtoField& s) {
    switch (f.type) {
        case 8: s.object_value(ProtoObject::bindRef(&member<ProtoRefBase>(f))); break;
        case 108: s.object_value(ProtoObject::bind(108, static_cast<ProtoListBase*>(&member<ProtoListBase>(f)))); break;
        case 101: s.object_value(ProtoObject::bind(101, &member<std::vector<int32_t>>(f))); break;
        case 102: s.object_value(ProtoObject::bind(102, &member<std::vector<int64_t>>(f))); break;
        case 103: s.object_value(ProtoObject::bind(103, &member<std::vector<uint32_t>>(f))); break;
        case 104: s.object_value(ProtoObject::bind(104, &member<std::vector<uint64_t>>(f))); break;
        case 105: s.object_value(ProtoObject::bind(105, &member<std::vector<float>>(f))); break;
        case 106: s.object_value(ProtoObject::bind(106, &member<std::vector<double>>(f))); break;
        case 107: s.object_value(ProtoObject::bind(107, &member<std::vector<std::string>>(f))); break;
        case 109: s.object_value(ProtoObject::bind(109, &member<std::vector<ProtoBytes>>(f))); break;
        case 110: s.object_value(ProtoObject::bind(110, &member<std::vector<bool>>(f))); break;
        default: break;
    }
}

void ProtoMessage::pattern_reset() {
    for (uint32_t i = 0; i < m_info->field_count; ++i) {
        const ProtoFieldInfo& f = m_info->fields[i];
        ProtoField& s = m_field_list[i];
        s.field_type(f.type);
        s.field_type_info(f.nested);
        switch (f.type) {
            case 1: s.int32_value(0); member<int32_t>(f) = 0; break;
            case 2: s.int64_value(0); member<int64_t>(f) = 0; break;
            case 3: s.uint64_value(0); member<uint32_t>(f) = 0; break;
            case 4: s.uint64_value(0); member<uint64_t>(f) = 0; break;
            case 5: s.uint64_value(0); member<float>(f) = 0; break;
            case 6: s.double_value(0); member<double>(f) = 0; break;
            case 10: s.int32_value(0); member<bool>(f) = false; break;
            case 7: s.string_value().clear(); member<std::string>(f).clear(); break;
            case 9: s.object_value().clear(); member<ProtoBytes>(f).clear(); break;
            case 8: {
                ProtoRefBase& ref = member<ProtoRefBase>(f);
                if (ref) ref.getBase()->reset();
                else ref.setBase(f.nested->create());
                bindSlot(f, s);
                break;
            }
            case 108: {
                ProtoListBase& list = member<ProtoListBase>(f);
                for (size_t k = 0; k < list.size(); ++k) list.getBase(k)->Dispose();
                list.clear();
                bindSlot(f, s);
                break;
            }
            case 101: member<std::vector<int32_t>>(f).clear(); bindSlot(f, s); break;
            case 102: member<std::vector<int64_t>>(f).clear(); bindSlot(f, s); break;
            case 103: member<std::vector<uint32_t>>(f).clear(); bindSlot(f, s); break;
            case 104: member<std::vector<uint64_t>>(f).clear(); bindSlot(f, s); break;
            case 105: member<std::vector<float>>(f).clear(); bindSlot(f, s); break;
            case 106: member<std::vector<double>>(f).clear(); bindSlot(f, s); break;
            case 107: member<std::vector<std::string>>(f).clear(); bindSlot(f, s); break;
            case 109: member<std::vector<ProtoBytes>>(f).clear(); bindSlot(f, s); break;
            case 110: member<std::vector<bool>>(f).clear(); bindSlot(f, s); break;
            default: break;
        }
    }
}

void ProtoMessage::pattern_serialize(ProtoWriterStream& w) {
    const uint32_t n = m_info->field_count;
    bool hasText = false;
    for (uint32_t i = 0; i < n; ++i) {
        const ProtoFieldInfo& f = m_info->fields[i];
        ProtoField& s = m_field_list[i];
        switch (f.type) {
            case 1: s.int32_value(member<int32_t>(f)); break;
            case 2: s.int64_value(member<int64_t>(f)); break;
            case 3: s.uint64_value(member<uint32_t>(f)); break;
            case 4: s.uint64_value(member<uint64_t>(f)); break;
            case 5: s.uint64_value(0); s.float_value(member<float>(f)); break;
            case 6: s.double_value(member<double>(f)); break;
            case 10: s.int32_value(member<bool>(f) ? 1 : 0); break;
            // Texts are lent to the slot for the write and taken back afterwards.
            case 7: s.string_value().swap(member<std::string>(f)); hasText = true; break;
            case 9: {
                ProtoBytes& b = member<ProtoBytes>(f);
                if (b.empty()) s.object_value().clear();
                else s.object_value(ProtoObject::bind(9, &b));
                break;
            }
            default: bindSlot(f, s); break;
        }
    }
    auto giveTextsBack = [&] {
        for (uint32_t i = 0; i < n; ++i)
            if (m_info->fields[i].type == 7) m_field_list[i].string_value().swap(member<std::string>(m_info->fields[i]));
    };
    try {
        serialize_stream(w);
    } catch (...) {
        if (hasText) giveTextsBack();
        throw;
    }
    if (hasText) giveTextsBack();
}

void ProtoMessage::pattern_deserialize(ProtoReaderStream& r) {
    pattern_reset();
    unserialize_stream(r);
    for (uint32_t i = 0; i < m_info->field_count; ++i) {
        const ProtoFieldInfo& f = m_info->fields[i];
        ProtoField& s = m_field_list[i];
        ProtoObject& o = s.object_value();
        switch (f.type) {
            case 1: member<int32_t>(f) = s.int32_value(); break;
            case 2: member<int64_t>(f) = s.int64_value(); break;
            case 3: member<uint32_t>(f) = s.uint32_value(); break;
            case 4: member<uint64_t>(f) = s.uint64_value(); break;
            case 5: member<float>(f) = s.float_value(); break;
            case 6: member<double>(f) = s.double_value(); break;
            case 10: member<bool>(f) = s.int32_value() != 0; break;
            case 7: member<std::string>(f).swap(s.string_value()); break;
            case 9:
                if (auto* b = o.as<ProtoBytes>(9)) member<ProtoBytes>(f) = std::move(*b);
                o.clear();
                break;
            case 8: {
                if (!o.bound()) {
                    std::shared_ptr<ProtoMessage> decoded = o.messageShared();
                    ProtoRefBase& ref = member<ProtoRefBase>(f);
                    if (decoded && decoded->classInfo() == f.nested) {
                        ref.getBase()->Dispose();
                        ref.setBase(std::move(decoded));
                    }
                }
                o.clear();
                break;
            }
            case 108: {
                if (!o.bound()) {
                    ProtoListBase& list = member<ProtoListBase>(f);
                    if (auto* got = o.as<ProtoListBase>(108))
                        for (const auto& m : got->items())
                            if (m->classInfo() == f.nested) list.push_back_base(m);
                }
                o.clear();
                break;
            }
            case 101: if (!o.bound()) if (auto* l = o.as<std::vector<int32_t>>(101)) member<std::vector<int32_t>>(f) = std::move(*l); o.clear(); break;
            case 102: if (!o.bound()) if (auto* l = o.as<std::vector<int64_t>>(102)) member<std::vector<int64_t>>(f) = std::move(*l); o.clear(); break;
            case 103: if (!o.bound()) if (auto* l = o.as<std::vector<uint32_t>>(103)) member<std::vector<uint32_t>>(f) = std::move(*l); o.clear(); break;
            case 104: if (!o.bound()) if (auto* l = o.as<std::vector<uint64_t>>(104)) member<std::vector<uint64_t>>(f) = std::move(*l); o.clear(); break;
            case 105: if (!o.bound()) if (auto* l = o.as<std::vector<float>>(105)) member<std::vector<float>>(f) = std::move(*l); o.clear(); break;
            case 106: if (!o.bound()) if (auto* l = o.as<std::vector<double>>(106)) member<std::vector<double>>(f) = std::move(*l); o.clear(); break;
            case 107: if (!o.bound()) if (auto* l = o.as<std::vector<std::string>>(107)) member<std::vector<std::string>>(f) = std::move(*l); o.clear(); break;
            case 109: if (!o.bound()) if (auto* l = o.as<std::vector<ProtoBytes>>(109)) member<std::vector<ProtoBytes>>(f) = std::move(*l); o.clear(); break;
            case 110: if (!o.bound()) if (auto* l = o.as<std::vector<bool>>(110)) member<std::vector<bool>>(f) = std::move(*l); o.clear(); break;
            default: break;
        }
    }
}
