#pragma once
// The registry of every message class by class name (sorted, found through a hash index),
// the maker of messages by name, and the encoder and decoder of whole message bodies. Its
// pools keep nothing: a take makes a new object and a give-back only resets it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/runtime/BlockPool.h"
#include "protocol/runtime/ObjectPool.h"
#include "protocol/runtime/ProtoClassInfo.h"
#include "protocol/runtime/ProtoEncoder.h"
#include "protocol/runtime/ProtoReaderStream.h"
#include "protocol/runtime/ProtoWriterStream.h"

class ProtoMemoryStream;
class ProtoMessage;

class ProtoFactory {
public:
    static ProtoFactory* Instance();
    ProtoFactory();

    /// A new, reset instance of the class, or null for a name that is not registered.
    std::shared_ptr<ProtoMessage> create_instance(std::string_view type_name);
    /// Resets the message through its class's pool: 0, or -1 for an unknown name.
    int recycle_instance(std::string_view type_name, ProtoMessage* msg);
    /// Position of the name in the sorted table, or -1.
    int find_key_index(std::string_view type_name) const;
    /// Generated description of the class (name, id, fields for scripts), or null.
    const ProtoClassInfo* classInfo(std::string_view type_name) const;
    /// Every registered class name, sorted ascending.
    const std::vector<std::string_view>& classNames() const { return m_sort_key_list; }

    ObjectPool<ProtoWriterStream>& writer_pool() { return m_writer_pool; }
    ObjectPool<ProtoReaderStream>& reader_pool() { return m_reader_pool; }
    BlockPool& block_pool() { return m_block_pool; }
    /// The body encoder that Serialize and the message classes share (main thread only).
    ProtoEncoder& encoder() { return m_encoder; }

    /// Writes the message's body into the stream from its start.
    void Serialize(ProtoMemoryStream& stream, ProtoMessage& val);
    /// Decodes a message of the named class from the stream's whole buffer.
    /// Throws ProtoDecodeError for an unknown class or a body that cannot be decoded.
    std::shared_ptr<ProtoMessage> Deserialize(const ProtoMemoryStream& stream, std::string_view type_name);
    /// Decodes a message of class `type` from the body bytes (read in place).
    /// Throws ProtoDecodeError (a std::runtime_error) for an unknown class or a body that
    /// cannot be decoded.
    std::shared_ptr<ProtoMessage> Deserialize(std::string_view body, const std::string& type);
    std::shared_ptr<ProtoMessage> Deserialize(const uint8_t* data, size_t size, std::string_view type_name);

    /// The message id a class name stands for: "Proto" and eight digits (a namespace
    /// prefix such as "Proto." is ignored) gives that number; any other name gives 0.
    static int32_t messageId(std::string_view class_name);

private:
    static uint64_t nameHash(std::string_view name);

    std::vector<std::string_view> m_sort_key_list;
    /// Open-addressing index over the sorted table: position + 1 per slot, 0 for none; its
    /// size is a power of two at least twice the class count.
    std::vector<uint32_t> m_name_slots;
    std::vector<const ProtoClassInfo*> m_sort_pool_list;
    ObjectPool<ProtoWriterStream> m_writer_pool;
    ObjectPool<ProtoReaderStream> m_reader_pool;
    BlockPool m_block_pool;
    ProtoEncoder m_encoder;
};
