// The lighting manager for the scripts. Scripts know a loaded lightmap bundle by its url,
// so the load-result forms take the url and read the loader's cached result; the
// catalogue forms take the record and a table of textures by name; descriptions cross as
// their JSON text.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "actors/ConstructionPlayer.h"
#include "engine/Debug.h"
#include "engine/SceneObject.h"
#include "engine/Texture.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "resources/LightMapLoadParam.h"
#include "resources/LoadManager.h"
#include "resources/ResourceInfo.h"
#include "scene/SceneBaseCreater.h"
#include "scene/SceneBindings.h"
#include "scene/lighting/LightingMapInfoData.h"
#include "scene/lighting/LightingMapManager.h"
#include "script/ScriptStatics.h"

namespace {

using M = LightingMapManager;
using Textures = std::map<std::string, std::shared_ptr<engine::Texture>>;
using Building = std::shared_ptr<ThingPlayer>;
using Loader = std::shared_ptr<SceneBaseCreater>;
using Model = std::shared_ptr<engine::SceneObject>;

// Passed both when a result is taken and when it is given back, so the two calls are made under
// one name.
constexpr const char* kCharge = "LightingMapManager";

/// Runs `f` with the cached lightmap result of `url` (null when none), holding it meanwhile.
template <class F>
void withResult(const std::string& url, F f) {
    auto* lm = LoadManager::getInstance();
    // The cache is asked first, so a url that is not loaded yields null here.
    auto lp = lm->hasResource(url) ? lm->getResource(url, kCharge) : nullptr;
    // The cast also gives null for a cached resource of another kind. `f` runs in either case and
    // must accept null; the manager's load-result forms return at once on it.
    f(dynamic_cast<LightMapLoadParam*>(lp.get()));
    // The hold ends here, so `f` must not keep the raw pointer it was given.
    if (lp) lm->returnResource(url, kCharge, false);
}

// Null for an empty handle or a thing that is not a construction; the manager's building methods
// ignore a null.
ConstructionPlayer* building(const Building& b) { return dynamic_cast<ConstructionPlayer*>(b.get()); }

/// A description from its text; none for nil or a damaged one (logged).
std::unique_ptr<LightingMapInfoData> description(const std::optional<std::string>& t) {
    if (!t) return nullptr;
    auto d = std::make_unique<LightingMapInfoData>(*t);
    // The constructor reports a wrong form through error() instead of throwing, so it has to be
    // asked before the description is used.
    if (d->error()) {
        engine::Debug::logError("lightmap description: " + *d->error());
        return nullptr;
    }
    return d;
}

M::Objects objects(const Textures& t) {
    M::Objects out;
    for (auto& [k, v] : t) out.emplace(k, v);
    return out;
}

// Several names are registered twice, once for the catalogue form and once for the url form, which
// differ in their parameters. The lambdas take loaders, models and buildings as shared pointers by
// value, which keeps the object alive for the whole call although the manager itself receives a
// raw pointer.
void bind(luabind::LuaState& st) {
    luabind::ClassBinder<M> b(st, "LightingMapManager");
    b.singleton(&M::getInstance)
        .constructorFunction([] { return M::getInstance(); })
        .method("init", [](M& m) { m.init(); })
        .method("dispose", [](M& m) { m.dispose(); })
        .property("lightMapIdx", [](M& m) { return m.lightMapIdx; })
        .property("isDayTime", [](M& m) { return m.isDayTime(); })
        .method("updateEnvironmentSetting",
                [](M& m, Loader l, ResourceInfo* info, const Textures& t) {
                    m.updateEnvironmentSetting(l.get(), info, objects(t));
                })
        .method("updateEnvironmentSetting",
                [](M& m, Loader l, const std::string& url) {
                    // Capturing by reference is enough because withResult runs the lambda before
                    // it returns.
                    withResult(url, [&](LightMapLoadParam* lp) { m.updateEnvironmentSetting(l.get(), lp); });
                })
        .method("updateSceneLightSetting",
                [](M& m, Loader l, ResourceInfo* info, const Textures& t) {
                    m.updateSceneLightSetting(l.get(), info, objects(t));
                })
        .method("updateSceneLightSetting",
                [](M& m, Loader l, const std::string& url, int32_t lightType) {
                    // The day and night values of `lightType` force that state; another value
                    // follows the manager's current one.
                    withResult(url, [&](LightMapLoadParam* lp) { m.updateSceneLightSetting(l.get(), lp, lightType); });
                })
        .method("updateLightProbes",
                [](M& m, std::optional<std::string> text) {
                    auto d = description(text);
                    // The manager copies the probes, so `d` may end with this call. A nil or
                    // damaged text passes null, which takes the probes off the scene.
                    m.updateLightProbes(d.get());
                })
        .method("updateAvatarLightSetting",
                [](M& m, Model model, std::optional<std::string> text, const Textures& t, bool isDay, bool eff) {
                    // The text is parsed anew on each call. Without a description no lightmap is
                    // applied, but the model's effect node is still switched.
                    auto d = description(text);
                    m.updateAvatarLightSetting(model.get(), d.get(), t, isDay, eff);
                })
        .method("updateAvatarLightSetting",
                [](M& m, Model model, const std::string& url, int32_t lightType, bool eff) {
                    withResult(url,
                               [&](LightMapLoadParam* lp) { m.updateAvatarLightSetting(model.get(), lp, lightType, eff); });
                })
        .method("updateStructureLightSetting",
                [](M& m, Building bd, const std::string& url, int32_t lightType, bool eff) {
                    withResult(url, [&](LightMapLoadParam* lp) {
                        m.updateStructureLightSetting(building(bd), lp, lightType, eff);
                    });
                })
        .method("updateStructureSelfLightMapInfo", [](M& m, Building bd) { m.updateStructureSelfLightMapInfo(building(bd)); })
        .method("removeConstructionPlayer", [](M& m, Building bd) { m.removeConstructionPlayer(building(bd)); });
    ScriptStatics::getter(b, "instance", [] { return M::getInstance(); });
    b.end();
    ScriptStatics::install(st, "LightingMapManager");
}

}  // namespace

void LightingBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"LightingMapManager", {}, bind}); }
