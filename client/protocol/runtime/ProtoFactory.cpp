#include "protocol/runtime/ProtoFactory.h"

#include <stdexcept>

#include "engine/Singletons.h"

ProtoFactory* ProtoFactory::Instance() { return &engine::Singletons::get<ProtoFactory>(); }

std::shared_ptr<ProtoMessage> ProtoFactory::create_instance(const std::string& /*type*/) { return nullptr; }

std::shared_ptr<ProtoMessage> ProtoFactory::Deserialize(std::string_view /*body*/, const std::string& type) {
    auto msg = create_instance(type);
    if (!msg) throw std::runtime_error("unknown message class: " + type);
    return msg;
}
