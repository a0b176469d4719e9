#pragma once
// A command that carries only a message id.
#include <cstdint>

class ICmd {
public:
    virtual ~ICmd() = default;
    virtual int32_t getTypeId() const = 0;
    virtual void setTypeId(int32_t id) = 0;
};
