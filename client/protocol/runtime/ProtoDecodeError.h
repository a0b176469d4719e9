#pragma once
// The error a body decode or a factory lookup fails with.
#include <stdexcept>
#include <string>

class ProtoDecodeError : public std::runtime_error {
public:
    explicit ProtoDecodeError(const std::string& what) : std::runtime_error(what) {}
};
