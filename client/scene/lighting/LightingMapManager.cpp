/*
 * Keeps the scene's baked lighting in step with a day or night state. A switch runs from init or
 * the toggle event through updateAllLightingmap, which posts a start event, queues the lightmaps
 * still to load and posts an end event once the queue is empty. The update methods write a
 * description into the render settings, the light probes and the global lightmap list. Renderers
 * refer to that list by slot number, so after it is emptied or compacted the buildings must apply
 * theirs again; constructionsList and lightingmapIdxDic record which buildings and slots are
 * concerned.
 */
#include "scene/lighting/LightingMapManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "actors/AnKind.h"
#include "actors/ConstructionPlayer.h"
#include "actors/MountPlayer.h"
#include "actors/NpcPlayer.h"
#include "actors/PlayerData.h"
#include "actors/StructureData.h"
#include "actors/ThingMap.h"
#include "actors/ThingUtil.h"
#include "core/FrameTimerManager.h"
#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "engine/Cubemap.h"
#include "engine/Debug.h"
#include "engine/Light.h"
#include "engine/LightmapSettings.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/RenderSettings.h"
#include "engine/SafeMath.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "resources/LightMapLoadParam.h"
#include "resources/LoadManager.h"
#include "resources/LoadRequest.h"
#include "resources/ResourceInfo.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneBaseCreater.h"
#include "scene/ScenePrefabCreater.h"
#include "scene/lighting/LightingMapInfoData.h"
#include "script/views/SceneResConfigData.h"

namespace {

using engine::SceneObject;

// Turns an absent name into an empty one, so callers need a single test for "no name".
std::string text(const std::optional<std::string>& v) { return v.value_or(std::string()); }

/// The first descendant of `root` (itself excluded) named `name`, depth-first.
SceneObject* findDeep(SceneObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (auto& c : root->children()) {
        if (!c || c->isDestroyed()) continue;
        if (c->name() == name) return c.get();
        if (auto* hit = findDeep(c.get(), name)) return hit;
    }
    return nullptr;
}

/// Renderers of kind R under `root` (itself included), depth-first; with `activeOnly` only
/// enabled ones on objects active in the hierarchy.
template <class R>
void collectRenderers(SceneObject* root, bool activeOnly, LightingMapManager::Renderers& out) {
    if (!root || root->isDestroyed()) return;
    // An inactive node ends the descent, because nothing below it can be active in the hierarchy.
    if (activeOnly && !root->activeInHierarchy()) return;
    for (auto& r : root->getComponents<R>())
        if (!activeOnly || r->enabled) out.push_back(r);
    for (auto& c : root->children()) collectRenderers<R>(c.get(), activeOnly, out);
}

// Gives null for an empty name, an unknown scene and one that is not loaded yet, so callers handle
// all three alike.
std::shared_ptr<engine::Scene> sceneNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    auto sc = engine::SceneManager::getSceneByName(name);
    return sc && sc->isLoaded() ? sc : nullptr;
}

}  // namespace

// The listeners are added with the singleton and dispose leaves them on, so both events still
// reach the manager after it.
LightingMapManager::LightingMapManager() {
    MsgUtil::addEventListener("changeDayOrNightHandler", funcDelegate::bind<&LightingMapManager::onChangeDayOrNight>(this));
    MsgUtil::addEventListener("SCENE_SHOW", funcDelegate::bind<&LightingMapManager::onSceneShow>(this));
}

LightingMapManager* LightingMapManager::getInstance() { return &engine::Singletons::get<LightingMapManager>(); }

// ---- day and night ------------------------------------------------------------------------

void LightingMapManager::init() {
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&LightingMapManager::autoSwitchDayAndNight>(this));
    const auto flag = [](const char* key) {
        const double v = PlayerData::getPhpConfigNumberValue("phpClientInfo", {key});
        // A value that is not a finite number becomes -1, which counts as "not set" in the
        // comparisons below.
        return std::isfinite(v) ? engine::safe::roundClamped<int32_t>(v) : -1;
    };
    const int32_t a = flag("LightingMapDayTimeShow");
    const int32_t b = flag("LightingMapNightShow");
    int32_t state;
    // Exactly one flag equal to 1 forces its state. With both set, or neither, the clock decides.
    if (a == 1 && b != 1) {
        state = LIGHTMAP_DAYTIME;
    } else if (a != 1 && b == 1) {
        state = LIGHTMAP_NIGHT;
    } else {
        const auto now = GlobalVar::serverTime();
        // Flooring to whole days gives midnight of the server's current day, to which the two
        // hours are added. The morning hour belongs to the day and the night hour to the night:
        // with hours 6 and 18, 06:00 is day and 18:00 is night.
        const auto day = std::chrono::floor<std::chrono::days>(now);
        const auto morning = day + std::chrono::hours(morningHour);
        const auto night = day + std::chrono::hours(nightHour);
        state = (now >= morning && now < night) ? LIGHTMAP_DAYTIME : LIGHTMAP_NIGHT;
    }
    // An unchanged state ends here without events or loads, so init can be called repeatedly.
    if (state == lightMapIdx) return;
    lightMapIdx = state;
    updateAllLightingmap();
}

// Runs the whole decision again, flags included; the timer's argument is not used.
void LightingMapManager::autoSwitchDayAndNight(float) { init(); }

// Flips the state without asking the flags or the clock; the next init may decide differently. A
// state that is neither day nor night becomes day.
void LightingMapManager::onChangeDayOrNight(const std::any&) {
    lightMapIdx = lightMapIdx == LIGHTMAP_DAYTIME ? LIGHTMAP_NIGHT : LIGHTMAP_DAYTIME;
    updateAllLightingmap();
}

void LightingMapManager::onSceneShow(const std::any&) {
    // The withdrawn loads will not call back, so an abandoned switch ends here.
    const bool abandoned = !_loadLightmapList.empty();
    // This empties the list, which is why `abandoned` has to be read before it.
    clearLightMapLoad();
    if (abandoned) postEndEvent();
}

void LightingMapManager::updateAllLightingmap() {
    // Raised before the check below, because that check may finish at once and postEndEvent does
    // nothing while the flag is down.
    _bChangeLightState = true;
    MsgUtil::callFunc("LIGHTMAP_DATTIMEORNIGHT_STARTCHANGE", std::any(lightMapIdx));
    checkSceneLightingMap();
    updateSceneNpcLightState();
}

// Posts one end event for a raised flag, however many paths lead here. The flag is lowered before
// the call, so a listener that starts another switch can raise it again without losing it.
void LightingMapManager::postEndEvent() {
    if (!_bChangeLightState) return;
    _bChangeLightState = false;
    MsgUtil::callFunc("LIGHTMAP_DATTIME_OR_NIGHT", std::any(lightMapIdx));
}

void LightingMapManager::checkSceneLightingMap() {
    auto loader = Scene3DManager::instance()->curShowScene();
    if (!loader || !loader->bMapLoadComplete() || !loader->configData()) {
        // With no scene ready there is nothing to load, but the start event already went out and
        // needs its end event.
        postEndEvent();
        return;
    }
    // Loads of an earlier switch are withdrawn first, so their completion is not counted towards
    // this one.
    clearLightMapLoad();
    const bool day = lightMapIdx == LIGHTMAP_DAYTIME;
    std::vector<std::string> queued;
    auto& row = *loader->configData();
    const std::string scenePath = text(day ? row.daytimeLightMapSrc() : row.nightLightMapSrc());
    // A path is queued once: the loader answers one requester once.
    const auto queue = [&](const std::string& p, const std::string& current) {
        // Leaves out an empty path, the path already in use by that scene or building, and a path
        // queued before. Two buildings sharing one lightmap therefore cause one load.
        if (!p.empty() && p != current && std::find(queued.begin(), queued.end(), p) == queued.end())
            queued.push_back(p);
    };
    queue(scenePath, loader->lightMapSrc());
    for (auto& b : constructions()) {
        auto d = b->sData();
        // Only buildings with structure data and an avatar, and not shown as part of the UI, take
        // part.
        if (d && !b->IsUI() && b->_avatar)
            queue(day ? d->daytimeLightMapSrc() : d->nightLightMapSrc(), b->lightmapSrc().value_or(""));
    }
    // Everything needed is already in place, so the switch ends here and the loader only checks
    // its lightmap and skybox again.
    if (queued.empty()) {
        postEndEvent();
        loader->checkLightmap(true);
        loader->checkSkyBox(true);
        return;
    }
    // The member is filled before any request goes out, because a load that completes inside the
    // call removes its path from it. The loop runs over the local copy for the same reason.
    _loadLightmapList = queued;
    auto* lm = LoadManager::getInstance();
    // Requests go out in reverse, so the scene's own path, queued first, is asked for last.
    for (auto it = queued.rbegin(); it != queued.rend(); ++it) {
        // A path still queued after the call was refused without a callback: it cannot
        // finish, so it leaves the queue at once instead of holding the switch open.
        const bool started =
            lm->LoadLightMap(*it, DownCompleteDelegate::bind<&LightingMapManager::onLightMapLoadedComplete>(this),
                             std::any(), ErrorDelegate::bind<&LightingMapManager::onLightMapLoadedError>(this),
                             nullptr, 999, 60, false, false);
        if (!started) {
            auto q = std::find(_loadLightmapList.begin(), _loadLightmapList.end(), *it);
            // The path may already be gone if a callback ran during the call; then there is
            // nothing left to do for it.
            if (q != _loadLightmapList.end()) {
                _loadLightmapList.erase(q);
                finishWhenLoaded();
            }
        }
    }
}

// A url that is no longer in the list erases nothing. With three paths queued the list shrinks 3,
// 2, 1, 0, and only the last step gets past the test in finishWhenLoaded.
void LightingMapManager::onLightMapLoadedComplete(LoadRequest* request, const std::any&) {
    if (!request) return;
    auto it = std::find(_loadLightmapList.begin(), _loadLightmapList.end(), request->url());
    if (it != _loadLightmapList.end()) _loadLightmapList.erase(it);
    finishWhenLoaded();
}

// A failed load counts as finished; otherwise one missing file would keep the switch open.
void LightingMapManager::onLightMapLoadedError(LoadRequest* request, const std::any& obj) {
    onLightMapLoadedComplete(request, obj);
}

void LightingMapManager::finishWhenLoaded() {
    if (!_loadLightmapList.empty()) return;
    // Listeners hear the end of the switch before the loader applies its lightmap and skybox.
    postEndEvent();
    auto loader = Scene3DManager::instance()->curShowScene();
    if (loader && loader->bMapLoadComplete()) {
        loader->checkLightmap(true);
        loader->checkSkyBox(true);
    }
}

void LightingMapManager::clearLightMapLoad() {
    auto* lm = LoadManager::getInstance();
    const auto done = DownCompleteDelegate::bind<&LightingMapManager::onLightMapLoadedComplete>(this);
    // The delegate has to match the one given to LoadLightMap, since the path and the delegate
    // together name the request to withdraw.
    for (auto& p : _loadLightmapList) lm->removeLoad(p, done);
    _loadLightmapList.clear();
}

void LightingMapManager::updateSceneNpcLightState() {
    auto* mgr = Scene3DManager::instance();
    auto map = ThingUtil::instance()->getThingMap(mgr->curShowSceneId(), mgr->curFightRecordId());
    if (!map) return;
    // Each actor gets at most one call; things that are neither of the two kinds are passed over.
    for (auto& actor : map->getAllThingList()) {
        if (auto npc = std::dynamic_pointer_cast<NpcPlayer>(actor))
            npc->checkDaytimeOrLight();
        else if (auto player = std::dynamic_pointer_cast<MountPlayer>(actor))
            player->checkDaytimeOrLight();
    }
}

// Lets go of the probes, the pending loads and the list of buildings. The day or night state, the
// slot registry and the recorded building defaults stay.
void LightingMapManager::dispose() {
    _lightProbes.reset();
    clearLightMapLoad();
    constructionsList.clear();
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&LightingMapManager::autoSwitchDayAndNight>(this));
}

// ---- applying -----------------------------------------------------------------------------

bool LightingMapManager::dayOf(int32_t lightType, int32_t state) {
    // A light type of day or night overrules `state`; with another value `state` decides.
    if (lightType == LIGHTMAP_DAYTIME) return true;
    if (lightType == LIGHTMAP_NIGHT) return false;
    return state == LIGHTMAP_DAYTIME;
}

// Objects that are not textures are left out, so lookups in the result need no check for other
// kinds of asset.
LightingMapManager::Textures LightingMapManager::texturesOf(const Objects& objs) {
    Textures out;
    for (auto& [name, o] : objs)
        if (auto t = std::dynamic_pointer_cast<engine::Texture>(o)) out.emplace(name, t);
    return out;
}

// Parses the text once and keeps the result on the record, which owns it; the raw pointer returned
// is valid as long as the record holds that description. A damaged text is logged and not kept, so
// the next call tries it again.
LightingMapInfoData* LightingMapManager::descriptionOf(ResourceInfo* info, const Objects& objs) {
    if (!info) return nullptr;
    if (info->lightingMapInfoData) return info->lightingMapInfoData.get();
    if (info->lightingMapJsonPath.empty()) return nullptr;
    auto it = objs.find(info->lightingMapJsonPath);
    auto ta = it == objs.end() ? nullptr : std::dynamic_pointer_cast<engine::TextAsset>(it->second);
    if (!ta) return nullptr;
    const std::string t = ta->text();
    if (t.empty()) return nullptr;
    auto data = std::make_shared<LightingMapInfoData>(t);
    if (data->error()) {
        engine::Debug::logError("lightmap description " + info->lightingMapJsonPath + ": " + *data->error());
        return nullptr;
    }
    info->lightingMapInfoData = data;
    return data.get();
}

namespace {
void applySkybox(ResourceInfo* info, const LightingMapManager::Objects& objs) {
    if (info->skyboxPath.empty()) return;
    auto it = objs.find(info->skyboxPath);
    // A skybox missing from the table leaves the present one in place.
    if (it == objs.end()) return;
    engine::RenderSettings::setSkybox(std::dynamic_pointer_cast<engine::Material>(it->second));
}
}  // namespace

// Writes the settings into the live environment. Without data or settings nothing changes,
// `_sunName` included. Names are looked up in `objs` when it is given, and in `textures` only when
// it is not.
void LightingMapManager::applySettings(LightingMapInfoData* data, const Objects* objs, const Textures* textures) {
    if (!data || !data->setting()) return;
    const SceneRenderSettings& s = *data->setting();
    auto& env = engine::RenderSettings::values();
    env.haloStrength = s.haloStrength;
    env.defaultReflectionResolution = s.defaultReflectionResolution;
    env.defaultReflectionMode = s.defaultReflectionMode;
    env.reflectionBounces = s.reflectionBounces;
    env.reflectionIntensity = s.reflectionIntensity;
    if (const std::string name = text(s.customReflectionName); !name.empty()) {
        std::shared_ptr<engine::Object> found;
        bool has = false;
        if (objs) {
            if (auto it = objs->find(name); it != objs->end()) has = true, found = it->second;
        } else if (textures) {
            if (auto it = textures->find(name); it != textures->end()) has = true, found = it->second;
        }
        // A name that is absent from the table keeps the current reflection, while one found as
        // something other than a cubemap clears it.
        if (has) env.customReflection = std::dynamic_pointer_cast<engine::Cubemap>(found);
    }
    env.subtractiveShadowColor = s.subtractiveShadowColor;
    env.flareStrength = s.flareStrength;
    env.ambientLight = s.ambientLight;
    env.ambientGroundColor = s.ambientGroundColor;
    env.ambientEquatorColor = s.ambientEquatorColor;
    env.ambientSkyColor = s.ambientSkyColor;
    env.ambientMode = s.ambientMode;
    env.fogDensity = s.fogDensity;
    env.fogColor = s.fogColor;
    env.fogMode = s.fogMode;
    env.fogEndDistance = s.fogEndDistance;
    env.fogStartDistance = s.fogStartDistance;
    env.fog = s.fog;
    env.ambientIntensity = s.ambientIntensity;
    env.flareFadeSpeed = s.flareFadeSpeed;
    env.ambientProbe = s.ambientProbe;
    // Remembered for findSunIn, so the settings have to be applied before a search for the sun.
    _sunName = text(s.sunName);
}

// Takes the first object of that name. If it carries no light the search of this root ends without
// success, and the current sun stays.
bool LightingMapManager::findSunIn(SceneObject* root) {
    if (_sunName.empty() || !root) return false;
    SceneObject* hit = findDeep(root, _sunName);
    if (!hit) return false;
    auto light = hit->getComponent<engine::Light>();
    if (!light) return false;
    engine::RenderSettings::values().sun = light;
    return true;
}

bool LightingMapManager::findSceneSun(SceneBaseCreater* creater) {
    if (_sunName.empty()) return false;
    auto sc = sceneNamed(creater->sceneModel());
    if (!sc) return false;
    for (auto& root : sc->getRootObjects()) {
        // The search below a root stops at the first object with the sun's name. If that one has
        // no light, the child named "Light" is searched separately and may still hold the right
        // one.
        if (findSunIn(root.get())) return true;
        for (auto& c : root->children())
            if (c->name() == "Light" && findSunIn(c.get())) return true;
    }
    return false;
}

void LightingMapManager::updateEnvironmentSetting(SceneBaseCreater* creater, ResourceInfo* info, const Objects& objs) {
    // The environment is global, so only a creater whose scene root is showing may change it.
    if (!info || objs.empty() || !creater || !creater->bShowSceneRoot()) return;
    applySkybox(info, objs);
    LightingMapInfoData* data = descriptionOf(info, objs);
    if (!data) return;
    updateLightProbes(data);
    applySettings(data, &objs, nullptr);
    // findSceneSun uses the name that applySettings has just stored, so it comes last.
    if (!findSceneSun(creater)) engine::DynamicGI::UpdateEnvironment();
}

void LightingMapManager::updateEnvironmentSetting(SceneBaseCreater* creater, LightMapLoadParam* lp) {
    if (!creater || !lp || !creater->bShowSceneRoot()) return;
    // A result without a skybox keeps the present one. This happens before the description is
    // looked at, so a skybox is applied even when there is no description.
    if (auto& sky = lp->skybox()) engine::RenderSettings::setSkybox(sky);
    LightingMapInfoData* data = lp->lightingMapInfoData();
    if (!data) return;
    updateLightProbes(data);
    const auto* tex = lp->lightmapDataDic();
    const Textures none;
    applySettings(data, nullptr, tex ? tex : &none);
    if (!findSceneSun(creater)) engine::DynamicGI::UpdateEnvironment();
}

// Swaps the baked probes of one engine probe object, which `_lightProbes` keeps alive while the
// scene has none. For example, a description without probes keeps the object and sets the scene's
// to null; a later one with 12 probes puts the object back and fills it with those 12.
void LightingMapManager::updateLightProbes(LightingMapInfoData* data) {
    const auto& scene = engine::LightmapSettings::lightProbes();
    if (data && data->bakedProbes()) {
        if (scene) {
            _lightProbes = scene;
        } else if (_lightProbes) {
            engine::LightmapSettings::setLightProbes(_lightProbes);
        } else {
            // No probe object was ever seen, so there is nothing to fill.
            return;
        }
        // This copies the list, so the description can be dropped afterwards.
        _lightProbes->bakedProbes = *data->bakedProbes();
        return;
    }
    if (!_lightProbes && scene) {
        // Keeps hold of the object before the scene lets go of it, so it can be put back later.
        _lightProbes = scene;
        _lightProbes->bakedProbes.clear();
    }
    engine::LightmapSettings::setLightProbes(nullptr);
}

void LightingMapManager::applySceneLightmaps(SceneBaseCreater* creater, LightingMapInfoData* data,
                                             const Textures& textures, bool isDay) {
    if (auto* prefab = dynamic_cast<ScenePrefabCreater*>(creater)) {
        updateLightProbes(data);
        // Slot numbers start again from 0 after this, so indices that buildings were given earlier
        // no longer fit. The callers therefore refresh all buildings afterwards.
        engine::LightmapSettings::setLightmaps({});
        for (auto& piece : prefab->moveWidgets()) avatarLightmaps(piece.get(), data, textures, isDay, false, nullptr);
        return;
    }
    auto sc = sceneNamed(creater->sceneModel());
    // Left before probes or lightmaps are touched, so a scene that is not loaded keeps the present
    // lighting.
    if (!sc) return;
    updateLightProbes(data);
    engine::LightmapSettings::setLightmaps({});
    std::vector<RendererLightMapInfo> entries;
    for (auto& root : sc->getRootObjects()) {
        if (!_sunName.empty()) {
            for (auto& c : root->children()) {
                if (c->name() != "Light") continue;
                // The node is switched on before the search. Once the sun is found its name is
                // cleared, which spares the remaining roots the search; the next applySettings
                // stores a name again.
                c->setActive(true);
                if (findSunIn(c.get())) _sunName.clear();
                break;
            }
        }
        Renderers rs;
        collectRenderers<engine::MeshRenderer>(root.get(), true, rs);
        getMeshRenderInfo(rs, data, textures, entries, isDay, true);
    }
    // Slots are handed out in list order, so sorting makes them follow the description's indices:
    // entries with 2, 0, 1, 0 become 0, 0, 1, 2 and take slots 0, 1 and 2 if each index has its
    // own colour texture. Equal indices keep hierarchy order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RendererLightMapInfo& a, const RendererLightMapInfo& b) {
                         return a.lightmapIndex < b.lightmapIndex;
                     });
    applyLightmaps(entries);
}

void LightingMapManager::updateSceneLightSetting(SceneBaseCreater* creater, ResourceInfo* info, const Objects& objs) {
    if (!info || objs.empty() || !creater || !creater->bShowSceneRoot()) return;
    LightingMapInfoData* data = descriptionOf(info, objs);
    // Runs before applySceneLightmaps, which needs the sun's name from these settings.
    applySettings(data, &objs, nullptr);
    applySkybox(info, objs);
    // This form has no light type and takes the daytime texture names.
    applySceneLightmaps(creater, data, texturesOf(objs), true);
    // Needed because the lightmap list was rebuilt and the buildings' slots are no longer in it.
    updateSceneAllStructureLightMap();
    engine::DynamicGI::UpdateEnvironment();
}

void LightingMapManager::updateSceneLightSetting(SceneBaseCreater* creater, LightMapLoadParam* lp, int32_t lightType) {
    if (!creater || !lp || !creater->bShowSceneRoot()) return;
    LightingMapInfoData* data = lp->lightingMapInfoData();
    const auto* tex = lp->lightmapDataDic();
    const Textures textures = tex ? *tex : Textures{};
    applySettings(data, nullptr, &textures);
    if (auto& sky = lp->skybox()) engine::RenderSettings::setSkybox(sky);
    const bool day = dayOf(lightType, lightMapIdx);
    // Handled here and not in applySceneLightmaps, because the pieces are to show their effect
    // nodes at night: this path passes true for the effect, the other one false.
    if (auto* prefab = dynamic_cast<ScenePrefabCreater*>(creater)) {
        updateLightProbes(data);
        engine::LightmapSettings::setLightmaps({});
        for (auto& piece : prefab->moveWidgets()) updateAvatarLightSetting(piece.get(), lp, lightType, true);
    } else {
        applySceneLightmaps(creater, data, textures, day);
    }
    updateSceneAllStructureLightMap();
    engine::DynamicGI::UpdateEnvironment();
}

// Pairs renderers with description entries by object name, so renderers on objects of the same
// name share an entry. Without a description nothing is added to `list`.
void LightingMapManager::getMeshRenderInfo(const Renderers& renders, LightingMapInfoData* data, const Textures& objs,
                                           std::vector<RendererLightMapInfo>& list, bool isDay, bool sceneForm) {
    if (!data) return;
    const auto find = [&](const std::optional<std::string>& name) -> std::shared_ptr<engine::Texture2D> {
        if (!name || name->empty()) return nullptr;
        auto it = objs.find(*name);
        // A name that is not in the table, or belongs to something other than a 2D texture, counts
        // as no texture.
        return it == objs.end() ? nullptr : std::dynamic_pointer_cast<engine::Texture2D>(it->second);
    };
    for (auto& r : renders) {
        if (!r || !r->sceneObject()) continue;
        const lightmapRenderInfo* e = data->getRenderLightMapInfo(r->sceneObject()->name());
        if (!e) continue;
        auto color = find(isDay ? e->lightmapColorName_daytime() : e->lightmapColorName_night());
        auto dir = find(isDay ? e->lightmapDirName_daytime() : e->lightmapDirName_night());
        auto mask = find(isDay ? e->lightmapMaskName_daytime() : e->lightmapMaskName_night());
        // For scene renderers any one of the three textures is enough; for models and buildings a
        // shadow mask alone is not.
        if (sceneForm ? !(color || dir || mask) : !(color || dir)) continue;
        // The index stored here is the description's own and serves for sorting; applyLightmaps
        // decides the real slot.
        list.push_back({r, e->lightmapIndex, e->lightmapOffsetScale, color, dir, mask});
    }
}

// Gives each renderer a slot, sharing slots between equal colour texture names, and returns the
// slots used, each once in order of first use. With slots "a" and "b" present, entries coloured
// "b", "c", "b" get 1, 2, 1, and the result is {1, 2}.
std::vector<int32_t> LightingMapManager::applyLightmaps(const std::vector<RendererLightMapInfo>& list) {
    std::vector<int32_t> used;
    if (list.empty()) return used;
    std::vector<std::shared_ptr<engine::LightmapData>> slots;
    std::map<std::string, int32_t> byName;
    for (auto& s : engine::LightmapSettings::lightmaps()) {
        if (!s || !s->lightmapColor) continue;
        byName[s->lightmapColor->name()] = static_cast<int32_t>(slots.size());
        slots.push_back(s);
    }
    for (auto& e : list) {
        auto r = e.renderer.lock();
        // An entry without a colour texture cannot name a slot: it gets none.
        if (!r || !e.colorTexture) continue;
        int32_t slot;
        // A slot found by name is used as it stands; the direction and mask textures of this entry
        // are then not needed.
        if (auto it = byName.find(e.colorTexture->name()); it != byName.end()) {
            slot = it->second;
        } else {
            auto d = std::make_shared<engine::LightmapData>();
            d->lightmapColor = e.colorTexture;
            d->lightmapDir = e.dirTexture;
            d->shadowMask = e.maskTexture;
            slot = static_cast<int32_t>(slots.size());
            slots.push_back(d);
            byName[e.colorTexture->name()] = slot;
        }
        r->lightmapIndex = slot;
        if (std::find(used.begin(), used.end(), slot) == used.end()) used.push_back(slot);
    }
    // The extended list is published once, after all entries have their slot.
    engine::LightmapSettings::setLightmaps(std::move(slots));
    return used;
}

void LightingMapManager::avatarLightmaps(SceneObject* model, LightingMapInfoData* data, const Textures& objs,
                                         bool isDay, bool bShowEff, std::vector<int32_t>* used) {
    if (!model) return;
    // The effect node is shown only at night and only when asked for. It is switched before the
    // renderers are collected, so while it is hidden its renderers are left out.
    if (SceneObject* eff = findDeep(model, "effect")) eff->setActive(bShowEff && !isDay);
    Renderers rs;
    collectRenderers<engine::Renderer>(model, true, rs);
    std::vector<RendererLightMapInfo> entries;
    getMeshRenderInfo(rs, data, objs, entries, isDay, false);
    auto slots = applyLightmaps(entries);
    // Buildings ask for the slots in order to register them; other models pass null.
    if (used) *used = std::move(slots);
}

void LightingMapManager::updateAvatarLightSetting(SceneObject* model, LightingMapInfoData* data, const Textures& objs,
                                                  bool isDay, bool bShowEff) {
    avatarLightmaps(model, data, objs, isDay, bShowEff, nullptr);
}

void LightingMapManager::updateAvatarLightSetting(SceneObject* model, LightMapLoadParam* lp, int32_t lightType,
                                                  bool bShowEff) {
    if (!model || !lp) return;
    const auto* tex = lp->lightmapDataDic();
    avatarLightmaps(model, lp->lightingMapInfoData(), tex ? *tex : Textures{}, dayOf(lightType, lightMapIdx), bShowEff,
                    nullptr);
}

// ---- buildings ----------------------------------------------------------------------------

LightingMapManager::Building LightingMapManager::weak(ConstructionPlayer* building) {
    // The building must already be owned by a shared pointer, or shared_from_this throws.
    return std::static_pointer_cast<ConstructionPlayer>(building->shared_from_this());
}

// Compares identity, and an expired entry equals nothing, so a new building at a reused address is
// not taken for the old one.
bool LightingMapManager::same(const Building& a, const ConstructionPlayer* b) {
    auto p = a.lock();
    return p && p.get() == b;
}

// Returns owning pointers in a separate vector, so a caller's loop stays valid even if
// constructionsList changes or a building is released meanwhile.
std::vector<std::shared_ptr<ConstructionPlayer>> LightingMapManager::constructions() const {
    std::vector<std::shared_ptr<ConstructionPlayer>> out;
    for (auto& w : constructionsList)
        if (auto p = w.lock()) out.push_back(p);
    return out;
}

std::vector<std::shared_ptr<ConstructionPlayer>> LightingMapManager::slotUsers(int32_t slot) const {
    std::vector<std::shared_ptr<ConstructionPlayer>> out;
    if (auto it = lightingmapIdxDic.find(slot); it != lightingmapIdxDic.end())
        for (auto& w : it->second)
            if (auto p = w.lock()) out.push_back(p);
    return out;
}

// The map is ordered, so the slots come out ascending.
std::vector<int32_t> LightingMapManager::registeredSlots() const {
    std::vector<int32_t> out;
    for (auto& [slot, list] : lightingmapIdxDic) out.push_back(slot);
    return out;
}

void LightingMapManager::updateStructureLightSetting(ConstructionPlayer* building, LightMapLoadParam* lp,
                                                     int32_t lightType, bool bShowEff) {
    if (!building || !building->_avatar || !lp) return;
    // Old registrations go first, because the slots may differ this time and a stale one would
    // keep a slot in use.
    clearLightingmapIdxInfo(building);
    const auto* tex = lp->lightmapDataDic();
    std::vector<int32_t> used;
    avatarLightmaps(building->_avatar.get(), lp->lightingMapInfoData(), tex ? *tex : Textures{},
                    dayOf(lightType, lightMapIdx), bShowEff, &used);
    if (used.empty()) return;
    for (int32_t slot : used) {
        auto& users = lightingmapIdxDic[slot];
        // Registered once per slot, so a single removal is enough to free it.
        if (std::none_of(users.begin(), users.end(), [&](const Building& w) { return same(w, building); }))
            users.push_back(weak(building));
    }
    // The lowest slot is where removeConstructionPlayer begins its walk.
    building->setLightmapMinIdx(*std::min_element(used.begin(), used.end()));
    std::erase_if(constructionsList, [](const Building& w) { return w.expired(); });
    if (std::none_of(constructionsList.begin(), constructionsList.end(),
                     [&](const Building& w) { return same(w, building); }))
        constructionsList.push_back(weak(building));
}

// Takes the building off every slot and drops expired users on the way. A slot left without users
// loses its entry, so the presence of an entry means that it had a live user at that time.
void LightingMapManager::clearLightingmapIdxInfo(ConstructionPlayer* building) {
    if (!building) return;
    for (auto it = lightingmapIdxDic.begin(); it != lightingmapIdxDic.end();) {
        auto& users = it->second;
        auto hit = std::find_if(users.begin(), users.end(), [&](const Building& w) { return same(w, building); });
        if (hit != users.end()) users.erase(hit);
        std::erase_if(users, [](const Building& w) { return w.expired(); });
        it = users.empty() ? lightingmapIdxDic.erase(it) : std::next(it);
    }
}

void LightingMapManager::removeConstructionPlayer(ConstructionPlayer* building) {
    // While all buildings are being refreshed the request is ignored, so the slot list is not
    // compacted in the middle of that loop. A negative lowest slot means there is nothing to give
    // back.
    if (!building || constructionsList.empty() || building->lightmapMinIdx() < 0 || _bWaitUpdateAllStructure) return;
    if (!lightingmapIdxDic.count(building->lightmapMinIdx())) return;
    std::vector<int32_t> freed;
    // Walks upwards from the building's lowest slot and stops at the first number without a
    // registry entry. Slots of other buildings in that run only lose their expired users.
    for (int32_t slot = building->lightmapMinIdx();; ++slot) {
        auto it = lightingmapIdxDic.find(slot);
        if (it == lightingmapIdxDic.end()) break;
        auto& users = it->second;
        auto hit = std::find_if(users.begin(), users.end(), [&](const Building& w) { return same(w, building); });
        if (hit != users.end()) users.erase(hit);
        std::erase_if(users, [](const Building& w) { return w.expired(); });
        // Collected in ascending order, which the use of freed.front() below depends on.
        if (users.empty()) freed.push_back(slot);
    }
    // If other buildings still use all the slots, the list keeps its numbering and nobody has to
    // apply again.
    if (freed.empty()) return;
    // Has to come before the sort, whose comparison locks the entries and uses them without a
    // check.
    std::erase_if(constructionsList, [](const Building& w) { return w.expired(); });
    std::stable_sort(constructionsList.begin(), constructionsList.end(), [](const Building& a, const Building& b) {
        return a.lock()->lightmapMinIdx() < b.lock()->lightmapMinIdx();
    });
    std::vector<std::shared_ptr<engine::LightmapData>> slots;
    const auto& old = engine::LightmapSettings::lightmaps();
    // Keeps the other slots in their order: with slots 0 to 4 and 1 and 3 freed, the old 0, 2 and
    // 4 become 0, 1 and 2.
    for (size_t i = 0; i < old.size(); ++i)
        if (std::find(freed.begin(), freed.end(), static_cast<int32_t>(i)) == freed.end()) slots.push_back(old[i]);
    engine::LightmapSettings::setLightmaps(std::move(slots));
    // Freed entries leave before the renumbering; otherwise a freed 1 and an old 2 would both end
    // up as 1.
    for (int32_t slot : freed) lightingmapIdxDic.erase(slot);
    // The registry's slot numbers above a freed slot move down with the list.
    std::map<int32_t, std::vector<Building>> renumbered;
    for (auto& [slot, users] : lightingmapIdxDic) {
        const int32_t at = slot;  // a copy the lambda can capture
        // The number of freed slots below is how far a slot moves: with 1 and 3 freed, slot 2
        // moves by one and slot 4 by two.
        const auto below = std::count_if(freed.begin(), freed.end(), [at](int32_t f) { return f < at; });
        renumbered[slot - static_cast<int32_t>(below)] = std::move(users);
    }
    lightingmapIdxDic = std::move(renumbered);
    const int32_t firstFreed = freed.front();
    // Every remaining building on a slot at or above the first freed one re-applies, so
    // none keeps an index into the compacted list.
    std::vector<std::shared_ptr<ConstructionPlayer>> again;
    for (auto it = constructionsList.rbegin(); it != constructionsList.rend(); ++it) {
        auto b = it->lock();
        if (b.get() == building) {
            // Converts the reverse iterator to the forward iterator of the same element, which
            // erase requires.
            constructionsList.erase(std::next(it).base());
            break;
        }
    }
    for (auto& b : constructions())
        if (b.get() != building && b->lightmapMinIdx() >= 0) {
            bool above = b->lightmapMinIdx() >= firstFreed;
            // The registry already holds the new numbers, yet the comparison still works: a slot
            // above the first freed one moves down to that number at the lowest. With 1 freed, the
            // old 2 is now 1 and is caught.
            for (auto& [slot, users] : lightingmapIdxDic)
                if (slot >= firstFreed && std::any_of(users.begin(), users.end(),
                                                      [&](const Building& w) { return same(w, b.get()); }))
                    above = true;
            if (above) again.push_back(b);
        }
    // The buildings were gathered beforehand, so changes to the registry during these calls do not
    // disturb the selection. They run in reverse of the sorted order, highest lowest-slot first.
    for (auto it = again.rbegin(); it != again.rend(); ++it) (*it)->updateLightMap(true);
}

void LightingMapManager::updateSceneAllStructureLightMap() {
    // While this is set, removeConstructionPlayer returns at once, so a building refreshed here
    // cannot renumber the slots for those still to come.
    _bWaitUpdateAllStructure = true;
    for (auto& b : constructions()) b->updateLightMap(true);
    _bWaitUpdateAllStructure = false;
}

// The first call for an object id records which lightmaps the building's renderers carry; later
// calls apply that record to the renderers it has now. Buildings without data share the id 0.
void LightingMapManager::updateStructureSelfLightMapInfo(ConstructionPlayer* building) {
    if (!building || !building->_avatar) return;
    Renderers rs;
    collectRenderers<engine::MeshRenderer>(building->_avatar.get(), true, rs);
    const int64_t id = building->data() ? building->data()->objId : 0;
    if (auto it = _defaultLightMapInfo.find(id); it != _defaultLightMapInfo.end()) {
        std::vector<RendererLightMapInfo> entries;
        for (auto& r : rs) {
            auto e = it->second.find(r->sceneObject()->name());
            if (e == it->second.end()) continue;
            RendererLightMapInfo info = e->second;
            // The entry is a copy and gets the present renderer, because the recorded one may
            // belong to an avatar that is gone.
            info.renderer = r;
            entries.push_back(info);
        }
        applyLightmaps(entries);
        return;
    }
    // Creates the record even if no renderer below has a lightmap, so the next call already takes
    // the branch above.
    auto& record = _defaultLightMapInfo[id];
    const auto& slots = engine::LightmapSettings::lightmaps();
    std::vector<int32_t> order;
    for (auto& r : rs) {
        const int32_t idx = r->lightmapIndex;
        // Skips renderers without a lightmap, with an index outside the list, or on an empty slot.
        if (idx < 0 || idx >= static_cast<int32_t>(slots.size()) || !slots[static_cast<size_t>(idx)]) continue;
        auto pos = std::find(order.begin(), order.end(), idx);
        // Numbers the building's slots in the order they are met: renderers on slots 7, 7 and 9
        // get 0, 0 and 1.
        const auto k = static_cast<int32_t>(pos - order.begin());
        if (pos == order.end()) order.push_back(idx);
        const auto& slot = *slots[static_cast<size_t>(idx)];
        RendererLightMapInfo info;
        info.renderer = r;
        info.lightmapIndex = idx;
        info.lightmapOffsetScale = r->lightmapScaleOffset;
        info.colorTexture = std::dynamic_pointer_cast<engine::Texture2D>(slot.lightmapColor);
        info.dirTexture = std::dynamic_pointer_cast<engine::Texture2D>(slot.lightmapDir);
        info.maskTexture = std::dynamic_pointer_cast<engine::Texture2D>(slot.shadowMask);
        // For id 42 the names are "42_0", "42_1" and so on. applyLightmaps finds slots by colour
        // texture name, so names made from the id keep different buildings from sharing a slot by
        // chance. The texture objects themselves are renamed, which shows wherever they are used.
        const std::string name = std::to_string(id) + "_" + std::to_string(k);
        for (auto* t : {slot.lightmapColor.get(), slot.lightmapDir.get(), slot.shadowMask.get()})
            if (t) t->setName(name);
        // Keyed by object name, so among renderers on objects of the same name the last one is
        // kept.
        record[r->sceneObject()->name()] = info;
    }
}
