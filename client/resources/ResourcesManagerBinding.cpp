/*
 * Exposes the catalogue's lookups and its dependency-aware load to Lua. The methods run on the one
 * shared instance, while instance and bInit are added through ScriptStatics as getters. Starting
 * or building the catalogue is not bound, so that stays with native code.
 */
#include "luabind/ClassBinder.h"
#include "resources/ResourcesBindings.h"
#include "resources/ResourcesManager.h"
#include "script/ScriptStatics.h"

void ResourcesManagerBinding::bind(luabind::LuaState& st) {
    using S = ScriptStatics;
    using Ref = std::shared_ptr<luabind::LuaRef>;
    using M = ResourcesManager;
    luabind::ClassBinder<M> b(st, "ResourcesManager");
    b.constructor<>()
        .singleton(&M::instance)
        .constant("BundlesStr", M::BundlesStr)
        .constant("ResourcesStr", M::ResourcesStr)
        .constant("resourcesCfgPath", M::resourcesCfgPath)
        .constant("commonShaderPath", M::commonShaderPath)
        .method("isContain", &M::isContain)
        .method("getBundleByName", &M::getBundleByName)
        .method("getBundleByUrl", &M::getBundleByUrl)
        .method("getBundleByResNameStr", [](M& m, const std::string& res, std::optional<std::string> type,
                                            std::optional<std::string> ext) {
            // A type left out becomes "", which limits the search to the bare resource name.
            return m.getBundleByResNameStr(res, type.value_or(""), ext.value_or(""));
        })
        .method("getResInfoByPath", &M::getResInfoByPath)
        .method("Load", [](M& m, int32_t ft, const std::string& url, Ref tab, Ref done, Ref err, int32_t priority,
                           ScriptKeepTime keepTime) {
            return m.Load(ft, url, tab, done, err, priority, keepTime);
        });
    // Getters rather than constants, because bInit changes once the catalogue load ends. They are
    // added before end() closes the class.
    S::getter(b, "instance", [] { return M::instance(); });
    S::getter(b, "bInit", [] { return M::bInit(); });
    b.end();
    S::install(st, "ResourcesManager");
}
