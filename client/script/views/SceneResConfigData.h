#pragma once
// The view of one row of "tb_scene_res": the resources that make up a 3D scene (bundle and
// engine scene name, navigation mesh, post-processing profile, day and night sky boxes and
// lightmaps, the image backdrop of image scenes, the scene effects) and how it shows. The
// view builds the resource paths under "/maps/" + resRoot + "/"; they are loader urls, which
// the loader checks. Lookups answer once the first configuration phase has completed; rows
// are read once per process.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "script/views/ConfigViewFrame.h"
#include "script/views/EffectSceneConfigData.h"
#include "script/views/ViewCache.h"

class SceneResConfigData : public ConfigRow<std::string> {
public:
    using Cache = ViewCache<std::string, SceneResConfigData>;
    using EffectList = std::vector<std::shared_ptr<EffectSceneConfigData>>;
    static constexpr const char* configStr = "tb_scene_res";

    /// The view of the resource id; null before the first phase, for a null or empty id and
    /// for a missing row (not logged).
    static std::shared_ptr<SceneResConfigData> getConfigDataById(const std::optional<std::string>& id);
    /// The same lookup with the decimal text of the id.
    static std::shared_ptr<SceneResConfigData> getConfigDataById(int32_t id);
    static Cache::Map& dic() { return Cache::dic(); }

    explicit SceneResConfigData(const std::string& id);

    const std::string& id() const { return rowId(); }
    /// Seconds a loader no longer in use stays loaded (negative: never released).
    int32_t keepTime();
    /// 2: image backdrop scene.
    int32_t sceneType();
    int32_t sceneLayer();
    /// "/maps/" + resRoot + "/", or "/maps/" without one.
    const std::string& resRoot();
    /// resRoot + srcName, or resRoot + the row id without one (no suffix).
    const std::string& srcName();
    const std::optional<std::string>& sceneModel();
    /// resRoot + mptSrc + ".mpt", or the value as read when empty.
    const std::optional<std::string>& mptSrc();
    /// volumeProfile + ".ab" (no root).
    const std::optional<std::string>& volumeProfile();
    const std::optional<std::string>& daytimeSkyBoxSrc();
    const std::optional<std::string>& daytimeSkyBoxModelName();
    const std::optional<std::string>& nightSkyBoxSrc();
    const std::optional<std::string>& nightSkyBoxModelName();
    /// 0 none, 1 day, 2 night, 3 both (a side needs its path and its model name).
    int32_t skyBoxShowType();
    const std::optional<std::string>& daytimeLightMapSrc();
    const std::optional<std::string>& nightLightMapSrc();
    /// 1 with a day path, plus 2 with a night path.
    int32_t lightMapShowType();
    bool bNeedSceneRot();
    /// Degrees about the vertical axis.
    float sceneYRot();
    bool bCastShadow();
    bool bShowHightShadow();
    /// One record per element of "sceneEffectIds", in order.
    const EffectList& sceneEffects();
    const std::vector<std::string>& sceneImgEffs();
    /// resRoot + sceneImgUrl, or the value as read when empty.
    const std::optional<std::string>& sceneImgUrl();
    /// No value (asked again) while the row has no such column.
    const std::optional<engine::Vector3>& sceneImgRot();
    const std::optional<engine::Vector3>& sceneImgScale();
    const std::optional<engine::Vector3>& sceneImgPos();

private:
    /// resRoot + value + suffix (null: the bundle suffix) when the value is non-empty, else
    /// the value as read.
    const std::optional<std::string>& rooted(std::optional<std::string>& f, const char* column, const char* suffix);

    int32_t keepTime_ = -99999, sceneType_ = -1, sceneLayer_ = -1;
    int32_t bNeedSceneRot_ = -1, bCastShadow_ = -1, bShowHightShadow_ = -1;
    float sceneYRot_ = std::numeric_limits<float>::max();
    std::optional<std::string> resRoot_, srcName_, sceneModel_, mptSrc_, volumeProfile_;
    std::optional<std::string> daytimeSkyBoxSrc_, daytimeSkyBoxModelName_, nightSkyBoxSrc_, nightSkyBoxModelName_;
    std::optional<std::string> daytimeLightMapSrc_, nightLightMapSrc_, sceneImgUrl_;
    std::optional<EffectList> sceneEffects_;
    std::optional<std::vector<std::string>> sceneImgEffs_;
    std::optional<engine::Vector3> sceneImgRot_, sceneImgScale_, sceneImgPos_;
};
