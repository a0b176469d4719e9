#pragma once
// The table of every generated message class, sorted by class name (byte order). It is
// generated from the schema at build time.
#include <cstddef>

#include "protocol/runtime/ProtoClassInfo.h"

struct ProtoRegistry {
    static const ProtoClassInfo* const* classes();
    static size_t count();
};
