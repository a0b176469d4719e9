/*
 * Publishes the file-type codes and the keep times to scripts as the module LoadFileType. The
 * codes go in as constants, while the keep times are bound through accessors that return
 * references, so a script reaches the live values that the load functions use.
 */
#include "luabind/ModuleBinder.h"
#include "resources/LoadFileType.h"
#include "resources/ResourcesBindings.h"
#include "script/ScriptStatics.h"

void LoadFileTypeBinding::bind(luabind::LuaState& st) {
    using S = ScriptStatics;
    using T = LoadFileType;
    {
        // The inner block ends the binder's life before install is called for the same module
        // name.
        luabind::ModuleBinder m(st, "LoadFileType");
        // A code added to LoadFileType has to be listed here as well before scripts can see it by
        // name. Code 0 has no name and isn't published.
        const std::pair<const char*, int32_t> codes[] = {
            {"IMG", T::IMG},           {"NEXA3D", T::NEXA3D},       {"TXT", T::TXT},
            {"LUA", T::LUA},           {"JSON", T::JSON},           {"ATLAS", T::ATLAS},
            {"AUDIO", T::AUDIO},       {"FONT", T::FONT},           {"BACK_B", T::BACK_B},
            {"BINARY", T::BINARY},     {"MAP", T::MAP},             {"FILE_LIST", T::FILE_LIST},
            {"CONFIG_FILE", T::CONFIG_FILE}, {"MPT", T::MPT},       {"SHADER", T::SHADER},
            {"MATS", T::MATS},         {"ZIP", T::ZIP},             {"IMG_SCENE", T::IMG_SCENE},
            {"LIGHTMAP", T::LIGHTMAP}, {"VIDEO", T::VIDEO},         {"PROFILE", T::PROFILE},
            {"PLAYABLE", T::PLAYABLE}, {"KRPRENDERER", T::KRPRENDERER}, {"BUNDLE_ASSET", T::BUNDLE_ASSET},
        };
        for (const auto& [name, code] : codes) m.constant(name, code);
        S::refProperty(m, "KEEPTIME_DEFAULT", &T::KEEPTIME_DEFAULT);
        S::refProperty(m, "KEEPTIME_ATLAS", &T::KEEPTIME_ATLAS);
        S::refProperty(m, "KEEPTIME_TEXTURE", &T::KEEPTIME_TEXTURE);
        S::refProperty(m, "KEEPTIME_VIDEO", &T::KEEPTIME_VIDEO);
        S::refProperty(m, "KEEPTIME_SCENEEFFECT", &T::KEEPTIME_SCENEEFFECT);
        S::refProperty(m, "KEEPTIME_BUNDLEDEFAULT", &T::KEEPTIME_BUNDLEDEFAULT);
        S::refProperty(m, "KEEPTIME_AUDIO", &T::KEEPTIME_AUDIO);
    }
    S::install(st, "LoadFileType");
}
