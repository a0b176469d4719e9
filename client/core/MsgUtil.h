#pragma once
// The process-wide event bus: listeners by event name, posted in registration order.
//
// Removing a single listener only marks it; marked entries are skipped and dropped later by
// checkDispose(), so a post never reshuffles the list it walks. A post walks the live list by
// index and re-reads its length before every entry, so listeners appended during the post run
// in it. Lists and entries that are dropped while any post is running are parked until the
// outermost post returns: the walking post and the listener being called stay valid. A listener
// that raises does not reach the poster: its exception is logged and the post goes on with the
// next listener.
//
// A native listener bound to an object ends with it (see engine/Delegate.h): once the object
// is destroyed the entry is skipped, marked by the next post or registration under its name,
// and dropped by the compaction after that.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/MsgStruct.h"
#include "engine/Delegate.h"
#include "luabind/LuaRef.h"
#include "protocol/runtime/ProtoFactory.h"

using funcDelegate = engine::Delegate<void(const std::any&)>;

class MsgUtil {
public:
    /// Registers a native listener; an equal one already listed is revived and keeps its key.
    static int32_t addEventListener(const std::string& msg_type, const funcDelegate& func);
    /// Registers a script listener (table, may be null, and function); equal pairs are revived.
    static int32_t addEventListener(const std::string& msg_type, std::shared_ptr<luabind::LuaRef> lt,
                                    std::shared_ptr<luabind::LuaRef> lf);
    /// Drops the name's whole list at once.
    static void removeEventListener(const std::string& msg_type);
    /// Marks the name's entries holding `key`; they are dropped by the next compaction.
    static void removeEventListener(const std::string& msg_type, int32_t key);
    /// Marks the name's native entries with an equal callback; a null callback marks nothing.
    static void removeEventListener(const std::string& msg_type, const funcDelegate& func);
    /// Posts without argument (listeners receive an empty value).
    static void callFunc(const std::string& msg_type);
    /// Posts `bc` to the name's live listeners, in registration order.
    static void callFunc(const std::string& msg_type, const std::any& bc);
    /// The same post with `hash` = nameHash(msg_type) worked out once by a caller that posts
    /// one name often.
    static void callFunc(const std::string& msg_type, size_t hash, const std::any& bc);
    /// The bus's hash of an event name, for the overload above.
    static size_t nameHash(std::string_view msg_type);
    /// Drops the marked entries of every queued name; a list left empty drops its name.
    static void checkDispose();
    /// Empties the name table; the compaction queue keeps its names.
    static void removeAllEventListener();
    /// Decodes a message of class `type` from the whole of `data`; null (and an error-log
    /// line with the failure's text) when decoding fails.
    static std::shared_ptr<ProtoMessage> unSerialize(std::string_view data, const std::string& type);
    /// The message factory used by unSerialize.
    static ProtoFactory* serializer();
};
