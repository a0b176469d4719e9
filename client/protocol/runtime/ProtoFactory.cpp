#include "protocol/runtime/ProtoFactory.h"

#include <algorithm>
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
}

int ProtoFactory::find_key_index(std::string_view type_name) const {
    size_t low = 0, high = m_sort_key_list.size();
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        const int c = type_name.compare(m_sort_key_list[mid]);
        if (c == 0) return static_cast<int>(mid);
        if (c < 0) high = mid;
        else low = mid + 1;
    }
    return -1;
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
