/*
 * Registers the Lua class StructureConfigData, through which scripts read the fields of a
 * building's configuration by name. The binder pairs a script-side name with a pointer to a
 * member, so the value is taken from the view object the script holds.
 */
#include "script/views/StructureConfigDataBinding.h"

#include "luabind/ClassBinder.h"
#include "luabind/EngineValues.h"
#include "script/views/StructureConfigData.h"

void StructureConfigDataBinding::bind(luabind::LuaState& st) {
    using V = StructureConfigData;
    // The strings are what scripts write, independent of the C++ names: renaming a member leaves
    // scripts working, while changing a string such as "structreId" breaks the scripts that use
    // it. A new field goes before end().
    luabind::ClassBinder<V>(st, "StructureConfigData")
        .property("structreId", &V::structreId)
        .property("jid", &V::jid)
        .property("modelSrc", &V::modelSrc)
        .property("daytimeLightMapSrc", &V::daytimeLightMapSrc)
        .property("nightLightMapSrc", &V::nightLightMapSrc)
        .property("aniSrcPath", &V::aniSrcPath)
        .property("aniModelName", &V::aniModelName)
        .property("hasHangerPosOffset", &V::hasHangerPosOffset)
        .property("hangerPosOffset", &V::hangerPosOffset)
        .property("defaultJid", &V::defaultJid)
        .property("defaultModelSrc", &V::defaultModelSrc)
        .property("defaultDaytimeLightMapSrc", &V::defaultDaytimeLightMapSrc)
        .property("defaultNightLightMapSrc", &V::defaultNightLightMapSrc)
        .property("defaultAniSrcPath", &V::defaultAniSrcPath)
        .property("defaultAniModelName", &V::defaultAniModelName)
        .property("defaultHangerPosOffset", &V::defaultHangerPosOffset)
        .property("scaleVec", &V::scaleVec)
        .property("playEffect", &V::playEffect)
        .end();
}
