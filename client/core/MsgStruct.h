#pragma once
// One listener of the event bus: a native callback, or a script table and function.
#include <any>
#include <cstdint>
#include <memory>

#include "engine/Delegate.h"
#include "luabind/LuaRef.h"

/// A native bus listener: takes the post's argument (empty when posted without one).
using funcDelegate = engine::Delegate<void(const std::any&)>;

// The flag and the callback lead, so a post reads one cache line per entry.
class MsgStruct {
public:
    int32_t key = 0;
    bool isDispose = false;                // marked removed: never called again, dropped by compaction
    funcDelegate func;                     // null for a script listener
    std::shared_ptr<luabind::LuaRef> lt;  // the script listener's table (may be absent)
    std::shared_ptr<luabind::LuaRef> lf;  // the script listener's function
};
