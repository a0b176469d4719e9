#pragma once
// The platform bridge's script-facing classes, one binding file per class: the bridge, the
// device and channel values, the player settings with their key names and saved accounts,
// the graphics quality switches and the runtime permissions.
#include "luabind/BindingRegistry.h"

namespace luabind {
class LuaState;
}

struct SDKInterfaceBinding {
    static void bind(luabind::LuaState& st);
};
struct SDKInfoBinding {
    static void bind(luabind::LuaState& st);
};
struct SetUpDefineBinding {
    static void bind(luabind::LuaState& st);
};
struct PlayerAccountInfoBinding {
    static void bind(luabind::LuaState& st);
};
struct PlayerPrefsUtilBinding {
    static void bind(luabind::LuaState& st);
};
struct DeviceQualityBinding {
    static void bind(luabind::LuaState& st);
};
struct AndroidPermissionMgrBinding {
    static void bind(luabind::LuaState& st);
};

class PlatformBindings {
public:
    /// Queues the platform bridge's binding steps.
    static void queue(luabind::BindingRegistry& reg) {
        reg.enqueue({"SDKInterface", {}, SDKInterfaceBinding::bind});
        reg.enqueue({"SDKInfo", {}, SDKInfoBinding::bind});
        reg.enqueue({"SetUpDefine", {}, SetUpDefineBinding::bind});
        reg.enqueue({"PlayerAccountInfo", {}, PlayerAccountInfoBinding::bind});
        reg.enqueue({"PlayerPrefsUtil", {}, PlayerPrefsUtilBinding::bind});
        reg.enqueue({"DeviceQuality", {}, DeviceQualityBinding::bind});
        reg.enqueue({"AndroidPermissionMgr", {}, AndroidPermissionMgrBinding::bind});
    }
};
