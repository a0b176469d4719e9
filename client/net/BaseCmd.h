#pragma once
// A header-only command: the message id of a frame without body.
#include <cstdint>

#include "net/ICmd.h"

class BaseCmd : public ICmd {
public:
    explicit BaseCmd(int32_t typeId = 0) : _type_id(typeId) {}
    int32_t getTypeId() const override { return _type_id; }
    void setTypeId(int32_t id) override { _type_id = id; }

private:
    int32_t _type_id;
};
