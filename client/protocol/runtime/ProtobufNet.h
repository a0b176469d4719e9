#pragma once
// Static adapter between byte arrays and the message factory.
#include <cstdint>
#include <memory>
#include <string_view>

#include "protocol/runtime/ProtoFieldType.h"

class ProtoFactory;
class ProtoMessage;

class ProtobufNet {
public:
    /// The factory every encode and decode goes through.
    static ProtoFactory* protoSerializer();
    /// The message's body as a new byte array; encoding errors reach the caller.
    static ProtoBytes Serialize(ProtoMessage& data);
    /// The message of class `type` decoded from the bytes, or null after an error, which is
    /// written to the error log as one line.
    static std::shared_ptr<ProtoMessage> unSerialize(const uint8_t* data, size_t size, std::string_view type);
    static std::shared_ptr<ProtoMessage> unSerialize(const ProtoBytes& data, std::string_view type) {
        return unSerialize(data.data(), data.size(), type);
    }
};
