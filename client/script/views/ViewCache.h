#pragma once
// The cache of one view class: row id -> view, kept in the singleton registry (so a test's
// tear-down empties it like every other static state). Views are shared: one handed out
// stays valid after reset() and keeps its cached values; the next lookup makes a new one.
//
// lookup() is the order every class follows: a refused id or a closed phase gate gives
// null and leaves nothing behind; a cached view is returned; otherwise the presence read
// hasConfig(table, id) decides; a missing row is not remembered, so every later lookup of
// that id asks the scripts again.
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/Singletons.h"
#include "script/LuaConfigUtil.h"
#include "script/views/ConfigViewFrame.h"

/// `Tag` tells apart two caches of the same types (a class's secondary caches).
template <class Id, class View, class Tag = View>
class ViewCache {
public:
    using Map = std::unordered_map<Id, std::shared_ptr<View>>;

    static Map& dic() { return engine::Singletons::get<Holder>().map; }
    static void reset() { dic().clear(); }

    /// The cached view of `id`, or null.
    static const std::shared_ptr<View>* cached(const Id& id) {
        Map& m = dic();
        auto it = m.find(id);
        return it == m.end() ? nullptr : &it->second;
    }

    /// The cached view of `id`, else the one `make()` gives (null: nothing stored).
    template <class Make>
    static std::shared_ptr<View> getOrMake(const Id& id, Make&& make) {
        Map& m = dic();
        if (auto it = m.find(id); it != m.end()) return it->second;
        std::shared_ptr<View> v = make();
        if (v) m.emplace(id, v);
        return v;
    }

    /// The common lookup over `table`; `onMissing()` runs for a missing row.
    template <class Missing>
    static std::shared_ptr<View> lookup(const Id& id, bool refused, ViewGate gate, const char* table,
                                        Missing&& onMissing) {
        if (refused || !ConfigViewFrame::gateOpen(gate)) return nullptr;
        return getOrMake(id, [&]() -> std::shared_ptr<View> {
            if (LuaConfigUtil::hasConfig(table, id)) return std::make_shared<View>(id);
            onMissing();
            return nullptr;
        });
    }
    static std::shared_ptr<View> lookup(const Id& id, bool refused, ViewGate gate, const char* table) {
        return lookup(id, refused, gate, table, [] {});
    }

private:
    struct Holder {
        Map map;
    };
};
