#include "protocol/runtime/ProtoFactory.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/Singletons.h"
#include "protocol/runtime/ProtoDecodeError.h"
#include "protocol/runtime/ProtoMemoryStream.h"
#include "protocol/runtime/ProtoMessage.h"
#include "protocol/runtime/ProtoRegistry.h"

ProtoFactory* ProtoFactory::Instance() { return &engine::Singletons::get<ProtoFactory>(); }

ProtoFactory::ProtoFactory() {
    const size_t n = ProtoRegistry::count();
    m_sort_pool_list.assign(ProtoRegistry::classes(), ProtoRegistry::classes() + n);
    std::sort(m_sort_pool_list.begin(), m_sort_pool_list.end(),
              [](const ProtoClassInfo* a, const ProtoClassInfo* b) { return std::string_view(a->name) < b->name; });
    m_sort_key_list.reserve(n);
    for (const ProtoClassInfo* c : m_sort_pool_list) {
        if (!m_sort_key_list.empty() && m_sort_key_list.back() == c->name)
            throw std::logic_error(std::string("message class registered twice: ") + c->name);
        m_sort_key_list.emplace_back(c->name);
    }
    size_t slots = 16;
    while (slots < 2 * n) slots *= 2;
    m_name_slots.assign(slots, 0);
    for (size_t i = 0; i < n; ++i) {
        size_t k = nameHash(m_sort_key_list[i]) & (slots - 1);
        while (m_name_slots[k]) k = (k + 1) & (slots - 1);
        m_name_slots[k] = static_cast<uint32_t>(i + 1);
    }
}

uint64_t ProtoFactory::nameHash(std::string_view name) {
    const size_t n = name.size();
    if (n >= 8) {
        // The first and the last eight bytes: every class name starts with "Proto" and a
        // numbered one differs in its last digits.
        uint64_t head, tail;
        std::memcpy(&head, name.data(), 8);
        std::memcpy(&tail, name.data() + n - 8, 8);
        const uint64_t h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ n;
        return h ^ (h >> 31);
    }
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
    return h ^ (h >> 29);
}

int ProtoFactory::find_key_index(std::string_view type_name) const {
    if (m_name_slots.empty()) return -1;
    const size_t mask = m_name_slots.size() - 1;
    for (size_t k = nameHash(type_name) & mask;; k = (k + 1) & mask) {
        const uint32_t slot = m_name_slots[k];
        if (slot == 0) return -1;
        if (m_sort_key_list[slot - 1] == type_name) return static_cast<int>(slot - 1);
    }
}

const ProtoClassInfo* ProtoFactory::classInfo(std::string_view type_name) const {
    const int i = find_key_index(type_name);
    return i < 0 ? nullptr : m_sort_pool_list[static_cast<size_t>(i)];
}

std::shared_ptr<ProtoMessage> ProtoFactory::create_instance(std::string_view type_name) {
    const ProtoClassInfo* info = classInfo(type_name);
    return info ? info->create() : nullptr;
}

int ProtoFactory::recycle_instance(std::string_view type_name, ProtoMessage* msg) {
    if (find_key_index(type_name) < 0) return -1;
    if (msg) msg->reset();
    return 0;
}

void ProtoFactory::Serialize(ProtoMemoryStream& stream, ProtoMessage& val) {
    if (val.classInfo()) {
        // A generated message is encoded from its class table straight into the stream.
        m_encoder.encode(val);
        stream.seek(0);
        stream.write(m_encoder.data(), m_encoder.size());
        return;
    }
    ProtoWriterStream writer;
    writer.set_stream(&stream);
    val.Serialize(writer);
    writer.Flush();
    writer.reset();
}

std::shared_ptr<ProtoMessage> ProtoFactory::Deserialize(const ProtoMemoryStream& stream, std::string_view type_name) {
    return Deserialize(stream.data(), stream.length(), type_name);
}

std::shared_ptr<ProtoMessage> ProtoFactory::Deserialize(std::string_view body, const std::string& type) {
    return Deserialize(reinterpret_cast<const uint8_t*>(body.data()), body.size(), type);
}

std::shared_ptr<ProtoMessage> ProtoFactory::Deserialize(const uint8_t* data, size_t size, std::string_view type_name) {
    std::shared_ptr<ProtoMessage> msg = create_instance(type_name);
    if (!msg) throw ProtoDecodeError("unknown message class: " + std::string(type_name));
    ProtoReaderStream reader;
    reader.set_buffer(data, size, 0, static_cast<int64_t>(size));
    msg->Deserialize(reader);
    return msg;
}

int32_t ProtoFactory::messageId(std::string_view class_name) {
    if (const size_t dot = class_name.rfind('.'); dot != std::string_view::npos) class_name.remove_prefix(dot + 1);
    if (class_name.size() != 13 || class_name.substr(0, 5) != "Proto") return 0;
    int32_t id = 0;
    for (char c : class_name.substr(5)) {
        if (c < '0' || c > '9') return 0;
        id = id * 10 + (c - '0');
    }
    return id;
}
