#pragma once
// The hot update's script-facing classes, one binding file per class: the url rules, the
// server and channel values, the ciphers, the web-server
// configuration store, the web-server request queue and the
// background download.
#include "luabind/BindingRegistry.h"

namespace luabind {
class LuaState;
}

struct UrlManagerBinding {
    static void bind(luabind::LuaState& st);
};
struct ServerConfigBinding {
    static void bind(luabind::LuaState& st);
};
struct AESClassBinding {
    static void bind(luabind::LuaState& st);
};
struct PhpDefineDataBinding {
    static void bind(luabind::LuaState& st);
};
struct UploadManagerBinding {
    static void bind(luabind::LuaState& st);
};
struct UpPHPDataInfoBinding {
    static void bind(luabind::LuaState& st);
};
struct UpdateResManagerBinding {
    static void bind(luabind::LuaState& st);
};
struct UpdateResourceBackgroundBinding {
    static void bind(luabind::LuaState& st);
};

class UpdateBindings {
public:
    /// Queues the hot update's binding steps.
    static void queue(luabind::BindingRegistry& reg) {
        reg.enqueue({"UrlManager", {}, UrlManagerBinding::bind});
        reg.enqueue({"ServerConfig", {}, ServerConfigBinding::bind});
        reg.enqueue({"AESClass", {}, AESClassBinding::bind});
        reg.enqueue({"PhpDefineData", {}, PhpDefineDataBinding::bind});
        reg.enqueue({"UploadManager", {}, UploadManagerBinding::bind});
        reg.enqueue({"UpPHPDataInfo", {}, UpPHPDataInfoBinding::bind});
        reg.enqueue({"UpdateResManager", {}, UpdateResManagerBinding::bind});
        reg.enqueue({"UpdateResourceBackground", {}, UpdateResourceBackgroundBinding::bind});
    }
};
