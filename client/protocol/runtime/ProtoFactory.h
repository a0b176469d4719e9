#pragma once
// The registry of message classes by class name, and the decoder that makes a message
// of a named class from a body. No message class is registered yet: every decode of a
// named class fails with an error naming it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class ProtoMessage {
public:
    virtual ~ProtoMessage() = default;
    virtual const char* className() const = 0;
};

class ProtoFactory {
public:
    static ProtoFactory* Instance();
    /// A new instance of the class, or null when no class has that name.
    std::shared_ptr<ProtoMessage> create_instance(const std::string& type);
    /// Decodes a message of class `type` from the body; throws std::runtime_error on failure.
    std::shared_ptr<ProtoMessage> Deserialize(std::string_view body, const std::string& type);
};
