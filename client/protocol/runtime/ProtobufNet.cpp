/*
 * Wraps the factory's encode and decode calls for callers that hold plain byte arrays, using a
 * temporary stream for encoding and turning decode exceptions into a logged null.
 */
#include "protocol/runtime/ProtobufNet.h"

#include <exception>

#include "core/LogManager.h"
#include "protocol/runtime/ProtoFactory.h"
#include "protocol/runtime/ProtoMemoryStream.h"
#include "protocol/runtime/ProtoMessage.h"

ProtoFactory* ProtobufNet::protoSerializer() { return ProtoFactory::Instance(); }

ProtoBytes ProtobufNet::Serialize(ProtoMessage& data) {
    ProtoMemoryStream stream;
    protoSerializer()->Serialize(stream, data);
    return stream.toArray();
}

std::shared_ptr<ProtoMessage> ProtobufNet::unSerialize(const uint8_t* data, size_t size, std::string_view type) {
    // Stands in for a null pointer, so the factory gets a valid address with size 0.
    static const uint8_t kEmpty = 0;
    try {
        return protoSerializer()->Deserialize(data ? data : &kEmpty, data ? size : 0, type);
    } catch (const std::exception& e) {
        LogManager::LogError(std::string(e.what()), false);
        return nullptr;
    }
}
