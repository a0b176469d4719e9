/*
 * Reads the resource row of a 3D scene column by column on demand and turns its short names into
 * loader paths. A lookup yields a view whose fields start out unread, and each getter fills its
 * own field on first use. The path getters build on resRoot, most of them through rooted, and the
 * two show-type methods are worked out from the results of those getters. Getters may therefore
 * change the view, which is why they are not const.
 */
#include "script/views/SceneResConfigData.h"

#include "update/UrlManager.h"

namespace {
// The suffix of rooted() that stands for the bundle suffix rule.
const char* const BUNDLE = nullptr;
// Treats a null and an empty text alike; the null test comes first because the text may only be
// dereferenced when it exists.
bool nonEmpty(const std::optional<std::string>& s) { return s && !s->empty(); }
}  // namespace

// A null id is mapped to the empty text, so both take the same rejected path through the lookup.
// The static empty string gives the reference something lasting to bind to and avoids copying the
// id.
std::shared_ptr<SceneResConfigData> SceneResConfigData::getConfigDataById(const std::optional<std::string>& id) {
    static const std::string none;
    const std::string& key = id ? *id : none;
    return Cache::lookup(key, key.empty(), ViewGate::FirstPhase, configStr);
}

// Zero and negative ids are not filtered here: 0 becomes "0" and -3 becomes "-3", both non-empty
// keys that are looked up like others.
std::shared_ptr<SceneResConfigData> SceneResConfigData::getConfigDataById(int32_t id) {
    return getConfigDataById(std::optional<std::string>(std::to_string(id)));
}

SceneResConfigData::SceneResConfigData(const std::string& id) : ConfigRow(configStr, id) {}

// The marker -99999 equals the field's initial value; -1 would not do, since negative keep times
// carry a meaning.
int32_t SceneResConfigData::keepTime() { return cachedInt(keepTime_, "keepTime", -99999); }
int32_t SceneResConfigData::sceneType() { return cachedInt(sceneType_, "sceneType"); }
int32_t SceneResConfigData::sceneLayer() { return cachedInt(sceneLayer_, "sceneLayer"); }

// The result ends in a slash in both cases, so callers can append a file name directly: "a01"
// gives "/maps/a01/". A missing column is also kept as "/maps/" and not read again.
const std::string& SceneResConfigData::resRoot() {
    if (!resRoot_) {
        auto v = readText("resRoot");
        resRoot_ = nonEmpty(v) ? "/maps/" + *v + "/" : std::string("/maps/");
    }
    return *resRoot_;
}

// With the root "/maps/a01/", row id "7" and no srcName, the result is "/maps/a01/7".
const std::string& SceneResConfigData::srcName() {
    if (!srcName_) {
        auto v = readText("srcName");
        srcName_ = resRoot() + (nonEmpty(v) ? *v : id());
    }
    return *srcName_;
}

const std::optional<std::string>& SceneResConfigData::sceneModel() { return cachedText(sceneModel_, "sceneModel"); }

const std::optional<std::string>& SceneResConfigData::mptSrc() { return rooted(mptSrc_, "mptSrc", ".mpt"); }

const std::optional<std::string>& SceneResConfigData::volumeProfile() {
    // The root is left out on purpose of the column's format: the text goes straight to the suffix
    // helper.
    if (!volumeProfile_) volumeProfile_ = UrlManager::fixFileSuffix(readText("volumeProfile"));
    return volumeProfile_;
}

const std::optional<std::string>& SceneResConfigData::rooted(std::optional<std::string>& f, const char* column,
                                                             const char* suffix) {
    // Only an unset field is filled, which keeps a finished path from getting the root a second
    // time. A null column leaves the field unset, so the next call reads again, while an empty
    // text is kept as it is.
    if (!f) {
        f = readText(column);
        // A null suffix and an empty one differ: null selects the bundle rule, "" appends nothing.
        // The value "nav" with ".mpt" under "/maps/a01/" becomes "/maps/a01/nav.mpt".
        if (nonEmpty(f)) f = suffix ? resRoot() + *f + suffix : UrlManager::fixFileSuffix(resRoot() + *f);
    }
    return f;
}

const std::optional<std::string>& SceneResConfigData::daytimeSkyBoxSrc() {
    return rooted(daytimeSkyBoxSrc_, "daytimeSkyBoxSrc", BUNDLE);
}
const std::optional<std::string>& SceneResConfigData::daytimeSkyBoxModelName() {
    return cachedText(daytimeSkyBoxModelName_, "daytimeSkyBoxModelName");
}
const std::optional<std::string>& SceneResConfigData::nightSkyBoxSrc() {
    return rooted(nightSkyBoxSrc_, "nightSkyBoxSrc", BUNDLE);
}
const std::optional<std::string>& SceneResConfigData::nightSkyBoxModelName() {
    return cachedText(nightSkyBoxModelName_, "nightSkyBoxModelName");
}

// Adds one bit per side and is worked out again on each call from the kept texts. A day path with
// its model plus a night path without one gives 1.
int32_t SceneResConfigData::skyBoxShowType() {
    int32_t t = 0;
    if (nonEmpty(daytimeSkyBoxSrc()) && nonEmpty(daytimeSkyBoxModelName())) t += 1;
    if (nonEmpty(nightSkyBoxSrc()) && nonEmpty(nightSkyBoxModelName())) t += 2;
    return t;
}

const std::optional<std::string>& SceneResConfigData::daytimeLightMapSrc() {
    return rooted(daytimeLightMapSrc_, "daytimeLightMapSrc", BUNDLE);
}
const std::optional<std::string>& SceneResConfigData::nightLightMapSrc() {
    return rooted(nightLightMapSrc_, "nightLightMapSrc", BUNDLE);
}

int32_t SceneResConfigData::lightMapShowType() {
    return (nonEmpty(daytimeLightMapSrc()) ? 1 : 0) + (nonEmpty(nightLightMapSrc()) ? 2 : 0);
}

bool SceneResConfigData::bNeedSceneRot() { return cachedInt(bNeedSceneRot_, "needSceneRot") == 1; }
float SceneResConfigData::sceneYRot() {
    // The largest float marks the angle as unread, because -1 is a valid rotation.
    return cachedFloat(sceneYRot_, "sceneYRot", std::numeric_limits<float>::max());
}
bool SceneResConfigData::bCastShadow() { return cachedInt(bCastShadow_, "bCastShadow") == 1; }
bool SceneResConfigData::bShowHightShadow() { return cachedInt(bShowHightShadow_, "showHightShadow") == 1; }

const SceneResConfigData::EffectList& SceneResConfigData::sceneEffects() {
    return ConfigViewFrame::built(sceneEffects_, [&] {
        EffectList out;
        // Each id text is moved into a new record, so an id listed twice gives two separate
        // records.
        for (auto& effectId : readTextList(false, "sceneEffectIds"))
            out.push_back(std::make_shared<EffectSceneConfigData>(std::move(effectId)));
        return out;
    });
}

const std::vector<std::string>& SceneResConfigData::sceneImgEffs() {
    return ConfigViewFrame::built(sceneImgEffs_, [&] { return readTextList(false, "sceneImgEffs"); });
}

// The empty suffix means the column must carry its own file extension.
const std::optional<std::string>& SceneResConfigData::sceneImgUrl() { return rooted(sceneImgUrl_, "sceneImgUrl", ""); }

const std::optional<engine::Vector3>& SceneResConfigData::sceneImgRot() {
    return presentVector3(sceneImgRot_, false, "sceneImgRot");
}
const std::optional<engine::Vector3>& SceneResConfigData::sceneImgScale() {
    return presentVector3(sceneImgScale_, false, "sceneImgScale");
}
const std::optional<engine::Vector3>& SceneResConfigData::sceneImgPos() {
    return presentVector3(sceneImgPos_, false, "sceneImgPos");
}
