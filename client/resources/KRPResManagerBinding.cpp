/*
 * Exposes the render-pipeline switch to scripts as the class KRPResManager. Its methods, its
 * properties and both static getters lead to the one instance of the process, so scripts share
 * their state with the native code.
 */
#include <stdexcept>

#include "luabind/ClassBinder.h"
#include "resources/KRPResManager.h"
#include "resources/ResourcesBindings.h"
#include "script/ScriptStatics.h"

void KRPResManagerBinding::bind(luabind::LuaState& st) {
    using S = ScriptStatics;
    using K = KRPResManager;
    luabind::ClassBinder<K> b(st, "KRPResManager");
    // Assigning curAssetName from a script goes through setKrpAsset, so it can start the bundle
    // load, and an empty or unchanged name has no effect.
    b.singleton(&K::instance)
        .constant("KRP_RES", K::KRP_RES)
        .method("setKrpAsset", &K::setKrpAsset)
        .property("curAssetName", [](const K& k) { return k.curAssetName(); },
                  [](K& k, const std::string& n) { k.setCurAssetName(n); })
        .method("getRenderPipelineNameByQualityLv", &K::getRenderPipelineNameByQualityLv)
        .property("renderPipelineName", &K::renderPipelineName)
        .method("updateKRPSetting", &K::updateKRPSetting)
        .method("dispose", &K::dispose);
    S::getter(b, "instance", [] { return K::instance(); });
    S::getter(b, "_instance", [] { return K::instance(); });
    // The switch is the process's one instance, and scripts cannot make another: writing
    // it back is accepted, anything else is refused.
    b.function(S::setterName("_instance"), [](K* k) {
        if (k != K::instance()) throw std::invalid_argument("_instance takes the render-pipeline switch itself");
    });
    b.end();
    S::install(st, "KRPResManager");
}
