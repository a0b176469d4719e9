// Audio clips for the scripts: what a clip tells about itself (read only).
#include "engine/AudioClip.h"
#include "luabind/ClassBinder.h"
#include "media/MediaBindings.h"

void AudioClipBinding::bind(luabind::LuaState& st) {
    using engine::AudioClip;
    luabind::ClassBinder<AudioClip>(st, "AudioClip")
        .property("name", [](const AudioClip& c) { return c.name(); })
        .property("length", [](const AudioClip& c) { return c.length; })
        .property("frequency", [](const AudioClip& c) { return c.frequency; })
        .property("channels", [](const AudioClip& c) { return c.channels; })
        .property("samples", [](const AudioClip& c) { return c.samples; })
        .end();
}
