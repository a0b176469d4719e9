#pragma once
// The media subsystem's script-facing classes, one binding file per class: the tween engine,
// the screen shake, audio items and their names, the voice recorder and store, the model
// view images and the scene model component.
#include "luabind/BindingRegistry.h"

namespace luabind {
class LuaState;
}

struct TweenUtilBinding {
    static void bind(luabind::LuaState& st);
};

struct AudioClipBinding {
    static void bind(luabind::LuaState& st);
};
struct AudioItemBinding {
    static void bind(luabind::LuaState& st);
};
struct AudioDefineBinding {
    static void bind(luabind::LuaState& st);
};
struct ChatUtilBinding {
    static void bind(luabind::LuaState& st);
};
struct ChatRecordSoundBinding {
    static void bind(luabind::LuaState& st);
};

struct TimeLineUtilBinding {
    static void bind(luabind::LuaState& st);
};
struct VideoImageBinding {
    static void bind(luabind::LuaState& st);
};
struct UIEffectBinding {
    static void bind(luabind::LuaState& st);
};

struct ShakeUtilBinding {
    static void bind(luabind::LuaState& st);
};

struct ModelEffComponentBinding {
    static void bind(luabind::LuaState& st);
};
/// Queued with the widget steps (its base is a widget class).
struct ModelEffImageBinding {
    static void bind(luabind::LuaState& st);
};

class MediaBindings {
public:
    /// Queues the media binding steps (clips before the classes that hand them out).
    static void queue(luabind::BindingRegistry& reg) {
        reg.enqueue({"TweenUtil", {}, TweenUtilBinding::bind});
        reg.enqueue({"ShakeUtil", {}, ShakeUtilBinding::bind});
        reg.enqueue({"AudioClip", {}, AudioClipBinding::bind});
        reg.enqueue({"AudioItem", {}, AudioItemBinding::bind});
        reg.enqueue({"AudioDefine", {}, AudioDefineBinding::bind});
        reg.enqueue({"ChatUtil", {}, ChatUtilBinding::bind});
        reg.enqueue({"ChatRecordSound", {}, ChatRecordSoundBinding::bind});
        reg.enqueue({"ModelEffComponent", {}, ModelEffComponentBinding::bind});
        reg.enqueue({"TimeLineUtil", {}, TimeLineUtilBinding::bind});
    }
    /// Queues the media widgets (video, interface effect); the widget bases go first. The
    /// model view image is queued with the widget steps (WidgetBindings).
    static void queueWidgets(luabind::BindingRegistry& reg) {
        reg.enqueue({"VideoImage", {}, VideoImageBinding::bind});
        reg.enqueue({"UIEffect", {}, UIEffectBinding::bind});
    }
};
