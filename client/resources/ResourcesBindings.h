#pragma once
// The resource loader's script-facing classes, one binding file per class: the load
// manager, the file types, the catalogue with its bundle and resource records, and the
// render-pipeline asset switch.
#include "luabind/BindingRegistry.h"
#include "luabind/Stack.h"

namespace luabind {
class LuaState;
}

/// A script's keep time: NaN is unset (the load entry gives the kind's default) and every
/// negative one never expires, -inf among them.
using ScriptKeepTime = luabind::Meaningful<float, luabind::NonFinite::NaN | luabind::NonFinite::NegativeInfinity>;

struct LoadFileTypeBinding {
    static void bind(luabind::LuaState& st);
};
struct LoadManagerBinding {
    static void bind(luabind::LuaState& st);
};
struct ResourceInfoBinding {
    static void bind(luabind::LuaState& st);
};
struct BundleAssetInfoBinding {
    static void bind(luabind::LuaState& st);
};
struct ResourcesManagerBinding {
    static void bind(luabind::LuaState& st);
};
struct KRPResManagerBinding {
    static void bind(luabind::LuaState& st);
};

class ResourcesBindings {
public:
    /// Queues the resource loader's binding steps (records before the catalogue that hands them out).
    static void queue(luabind::BindingRegistry& reg) {
        reg.enqueue({"LoadFileType", {}, LoadFileTypeBinding::bind});
        reg.enqueue({"LoadManager", {}, LoadManagerBinding::bind});
        reg.enqueue({"ResourceInfo", {}, ResourceInfoBinding::bind});
        reg.enqueue({"BundleAssetInfo", {}, BundleAssetInfoBinding::bind});
        reg.enqueue({"ResourcesManager", {}, ResourcesManagerBinding::bind});
        reg.enqueue({"KRPResManager", {}, KRPResManagerBinding::bind});
    }
};
