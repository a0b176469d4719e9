#pragma once
// The view of one row of "tb_scene": what the scene manager, the orbit camera, the map-drag
// window, the window manager and the actor registry need to know about a scene: its
// resource row, the camera set-up and limits, the drag area, the stage centres, the window
// closing rules and a few behaviour flags. Coordinates are partly logic units (100 to an
// engine unit, scaled by 0.01 here) and partly engine units, as each property says.
// Lookups answer once the first configuration phase has completed; rows are read once per
// process.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "script/views/ConfigViewFrame.h"
#include "script/views/ViewCache.h"

class SceneResConfigData;

class SceneConfigData : public ConfigRow<int32_t> {
public:
    using Cache = ViewCache<int32_t, SceneConfigData>;
    static constexpr const char* configStr = "tb_scene";
    /// Every layer but the interface and model-view ones (5, 6, 8, 11, 12).
    static constexpr int32_t DEFAULT_CULLING_MASK = -6497;

    /// The view of the scene; null for ids below 1, before the first phase and for a missing
    /// row (not logged).
    static std::shared_ptr<SceneConfigData> getConfigDataBySceneId(int32_t sceneId);
    static Cache::Map& dic() { return Cache::dic(); }

    explicit SceneConfigData(int32_t sceneId);

    int32_t sceneId() const { return rowId(); }
    const std::optional<std::string>& name();
    /// The scene id in decimal for a hexagon map (the column is not read), else as read.
    const std::optional<std::string>& sceneResId();
    /// The resource view of sceneResId (not cached here).
    std::shared_ptr<SceneResConfigData> resConfig();
    /// "uiScene" is 1.
    bool isUIScene();
    /// "uiScene" is 2.
    bool isHexagonMap();
    int32_t keepTime();
    const std::optional<std::string>& music();
    int32_t minLv();
    int32_t maxLv();
    int64_t wanderStartPoint();
    bool isWanderCam();
    int32_t wanderType();
    /// wanderStartPoint is 1 or more and its wander-point view exists (not cached).
    bool isWanderScene();
    int32_t fightFormationType();
    int32_t roleRenderQueue();
    bool canDrag();
    /// "canDrag" as read (2: neither tilt nor pan).
    int32_t canDragVal();
    /// "dragCenterPos" x 0.01 when the row has it, else defaultLookPos.
    const engine::Vector3& dragCenterPos();
    /// "lookPos" x 0.01.
    const engine::Vector3& defaultLookPos();
    const engine::Vector2& dragRange();
    /// "dragRate" x 0.01 when above 0, else 1.
    float dragRate();
    /// Above 0, else 0.3.
    float nearClipPlane();
    /// Above 0, else 120.
    float farClipPlane();
    /// 0 perspective, any other orthographic.
    int32_t camType();
    /// x 0.01; no value (asked again) while the row has no "uiCamPos".
    const std::optional<engine::Vector3>& uiCamPos();
    /// Degrees; no value (asked again) while the row has no "uiCamRot".
    const std::optional<engine::Vector3>& uiCamRot();
    /// x 0.01, the zero vector without the column.
    const engine::Vector3& fightStageCenter();
    const engine::Vector3& campStageCenter();
    /// As read, (0, 0, 200) without the column.
    const engine::Vector3& fightAttackCenter();
    /// As read, (0, 0, -200) without the column.
    const engine::Vector3& fightDefendCenter();
    bool isPrespectiveCam();
    bool canRollCamera();
    /// Above 0, else 15.
    float orthographicSize();
    /// Above 0, else orthographicSize.
    float minOrthographicSize();
    float maxOrthographicSize();
    /// Above 0, else 60.
    float perFieldOfView();
    /// Above 0, else 50.
    float perDistance();
    /// Above 0, else perDistance.
    float perMinDis();
    float perMaxDis();
    float camDragOffsetAngle();
    /// Degrees.
    float panAngle();
    float panMinAngle();
    float panMaxAngle();
    float titleAngle();
    float titleMinAngle();
    float titleMaxAngle();
    int32_t closeWinType();
    /// Window names of "unCloseWins" (empty without the column).
    const std::vector<std::string>& unCloseWins();
    /// "controllDispose" below 1.
    bool bAutoDispose();
    /// As read, (0, 1.3, 0) without the column.
    const engine::Vector3& camOffsetVec();
    int32_t mapRadius();
    float cellSize();
    /// The OR of 1 << (layer & 31) over "mainCamCullingMask", DEFAULT_CULLING_MASK without one.
    int32_t mainCamCullingMask();
    bool bOpaqueTexture();
    bool bDepthTexture();
    bool bAllowHDR();
    bool isImmortal();

private:
    /// The column above 0, else `fallback`; kept either way.
    float positive(float& f, const char* column, float fallback);
    /// The column's vector times `scale` when the row has it, else `fallback`; kept either way.
    const engine::Vector3& vectorOr(std::optional<engine::Vector3>& f, const char* column, float scale,
                                    const engine::Vector3& fallback);

    std::optional<std::string> name_, sceneResId_, music_;
    int32_t uiScene_ = -1, keepTime_ = -2, minLv_ = -1, maxLv_ = -1, isWanderCam_ = -1, wanderType_ = -1;
    int64_t wanderStartPoint_ = -1;
    int32_t fightFormationType_ = -1, roleRenderQueue_ = -1, canDrag_ = -1, camType_ = -1, closeWinType_ = -1;
    int32_t controllDispose_ = -1, mapRadius_ = -1, mainCamCullingMask_ = -1;
    int32_t opaqueTexture_ = -1, depthTexture_ = -1, allowHDR_ = -1, immortal_ = -1;
    float dragRate_ = -1.0f, nearClipPlane_ = -1.0f, farClipPlane_ = -1.0f;
    float orthographicSize_ = -1.0f, minOrthographicSize_ = -1.0f, maxOrthographicSize_ = -1.0f;
    float perFieldOfView_ = -1.0f, perDistance_ = -1.0f, perMinDis_ = -1.0f, perMaxDis_ = -1.0f;
    float camDragOffsetAngle_ = -1.0f, panAngle_ = -1.0f, panMinAngle_ = -1.0f, panMaxAngle_ = -1.0f;
    float titleAngle_ = -1.0f, titleMinAngle_ = -1.0f, titleMaxAngle_ = -1.0f, cellSize_ = -1.0f;
    std::optional<engine::Vector3> dragCenterPos_, defaultLookPos_, uiCamPos_, uiCamRot_;
    std::optional<engine::Vector3> fightStageCenter_, campStageCenter_, fightAttackCenter_, fightDefendCenter_;
    std::optional<engine::Vector3> camOffsetVec_;
    std::optional<engine::Vector2> dragRange_;
    std::optional<std::vector<std::string>> unCloseWins_;
};
