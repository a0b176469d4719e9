/*
 * Presents one scene row as typed settings for level range, dragging, camera, battle centres and
 * rendering. Getters read their column on first use and keep the result in a field, often with a
 * fallback or a unit conversion applied before storing. Some settings build on others: the drag
 * centre falls back to the look position, and the camera limits fall back to the base size or
 * distance. Lookups open with the first configuration phase, earlier than views gated on the
 * second.
 */
#include "script/views/SceneConfigData.h"

#include <bit>

#include "scene/SceneWanderPointCfgData.h"
#include "script/views/SceneResConfigData.h"

using F = ConfigViewFrame;

std::shared_ptr<SceneConfigData> SceneConfigData::getConfigDataBySceneId(int32_t sceneId) {
    return Cache::lookup(sceneId, sceneId < 1, ViewGate::FirstPhase, configStr);
}

SceneConfigData::SceneConfigData(int32_t sceneId) : ConfigRow(configStr, sceneId) {}

const std::optional<std::string>& SceneConfigData::name() { return cachedText(name_, "name"); }

const std::optional<std::string>& SceneConfigData::sceneResId() {
    if (!sceneResId_)
        sceneResId_ = isHexagonMap() ? std::optional<std::string>(std::to_string(sceneId())) : readText("sceneResId");
    return sceneResId_;
}

std::shared_ptr<SceneResConfigData> SceneConfigData::resConfig() {
    return SceneResConfigData::getConfigDataById(sceneResId());
}

bool SceneConfigData::isUIScene() { return cachedInt(uiScene_, "uiScene") == 1; }
// Shares one column and field with isUIScene: 1 is a UI scene, 2 a hexagon map, so the two can
// never both hold.
bool SceneConfigData::isHexagonMap() { return cachedInt(uiScene_, "uiScene") == 2; }
int32_t SceneConfigData::keepTime() { return cachedInt(keepTime_, "keepTime", -2); }
const std::optional<std::string>& SceneConfigData::music() { return cachedText(music_, "music"); }
int32_t SceneConfigData::minLv() {
    // The "level" column is a pair, element 1 the lower bound and element 2 the upper.
    return F::lazy(minLv_, -1, [&] { return readInt("level", 1); });
}
int32_t SceneConfigData::maxLv() {
    return F::lazy(maxLv_, -1, [&] { return readInt("level", 2); });
}

int64_t SceneConfigData::wanderStartPoint() {
    return F::lazy(wanderStartPoint_, int64_t{-1}, [&] { return readLong("wanderStartPoint"); });
}

bool SceneConfigData::isWanderCam() { return cachedInt(isWanderCam_, "isWanderCam") == 1; }
int32_t SceneConfigData::wanderType() { return cachedInt(wanderType_, "wanderType"); }

bool SceneConfigData::isWanderScene() {
    int64_t point = wanderStartPoint();
    // A start point id alone is not enough; its row must exist too. Testing the id first skips the
    // lookup for scenes without one.
    return point >= 1 && SceneWanderPointCfgData::getCfgDataById(point) != nullptr;
}

int32_t SceneConfigData::fightFormationType() { return cachedInt(fightFormationType_, "fightFormationType"); }
int32_t SceneConfigData::roleRenderQueue() { return cachedInt(roleRenderQueue_, "renderqueue"); }
bool SceneConfigData::canDrag() { return cachedInt(canDrag_, "canDrag") == 1; }
int32_t SceneConfigData::canDragVal() { return cachedInt(canDrag_, "canDrag"); }

const engine::Vector3& SceneConfigData::vectorOr(std::optional<engine::Vector3>& f, const char* column, float scale,
                                                 const engine::Vector3& fallback) {
    // The fallback is stored unscaled, so it must already be in final units. Copying it into the
    // field also matters for lifetime: callers pass temporaries, and the returned reference has to
    // point at the member.
    if (!presentVector3(f, false, column, scale)) f = fallback;
    return *f;
}

const engine::Vector3& SceneConfigData::dragCenterPos() {
    // Spelled out rather than sent through vectorOr so that the look position is read only when
    // this column is missing. That fallback is already scaled by 0.01.
    if (!presentVector3(dragCenterPos_, false, "dragCenterPos", 0.01f)) dragCenterPos_ = defaultLookPos();
    return *dragCenterPos_;
}

const engine::Vector3& SceneConfigData::defaultLookPos() {
    return F::built(defaultLookPos_, [&] { return readVector3(false, "lookPos") * 0.01f; });
}

const engine::Vector2& SceneConfigData::dragRange() {
    return F::built(dragRange_, [&] { return readVector2("dragRange"); });
}

float SceneConfigData::dragRate() {
    if (dragRate_ == -1.0f) {
        float v = readFloat("dragRate");
        // The table holds a percentage: 150 becomes 1.5, while 0 or below means the neutral rate
        // 1.
        dragRate_ = v > 0 ? v * 0.01f : 1.0f;
    }
    return dragRate_;
}

float SceneConfigData::positive(float& f, const char* column, float fallback) {
    // -1 marks a value not read yet. As long as the fallback is above 0, the stored result is too,
    // so it never matches the mark and the column is read once.
    if (f == -1.0f) {
        float v = readFloat(column);
        f = v > 0 ? v : fallback;
    }
    return f;
}

float SceneConfigData::nearClipPlane() { return positive(nearClipPlane_, "nearClipPlane", 0.3f); }
float SceneConfigData::farClipPlane() { return positive(farClipPlane_, "farClipPlane", 120.0f); }
int32_t SceneConfigData::camType() { return cachedInt(camType_, "camType"); }

const std::optional<engine::Vector3>& SceneConfigData::uiCamPos() {
    // Positions are stored in hundredths, so 250 reads as 2.5; the rotation below is taken
    // unscaled. Both stay empty without their column, leaving the default to the caller.
    return presentVector3(uiCamPos_, false, "uiCamPos", 0.01f);
}
const std::optional<engine::Vector3>& SceneConfigData::uiCamRot() {
    return presentVector3(uiCamRot_, false, "uiCamRot");
}

const engine::Vector3& SceneConfigData::fightStageCenter() {
    return vectorOr(fightStageCenter_, "fightStageCenter", 0.01f, {});
}
const engine::Vector3& SceneConfigData::campStageCenter() {
    return vectorOr(campStageCenter_, "campStageCenter", 0.01f, {});
}
const engine::Vector3& SceneConfigData::fightAttackCenter() {
    // The default centres lie opposite each other on the z axis, 200 units either side of the
    // origin.
    return vectorOr(fightAttackCenter_, "fightAttackCenter", 1.0f, {0, 0, 200});
}
const engine::Vector3& SceneConfigData::fightDefendCenter() {
    return vectorOr(fightDefendCenter_, "fightDefendCenter", 1.0f, {0, 0, -200});
}

bool SceneConfigData::isPrespectiveCam() { return camType() == 0; }

bool SceneConfigData::canRollCamera() {
    // Rolling needs a real range. Missing limits fall back to the same base value, so a row
    // without either gives equal limits and false; with perDistance 50 and only perMaxDis set to
    // 80, the test is 80 > 50.
    return isPrespectiveCam() ? perMaxDis() > perMinDis() : maxOrthographicSize() > minOrthographicSize();
}

float SceneConfigData::orthographicSize() { return positive(orthographicSize_, "orthoSize", 15.0f); }
float SceneConfigData::minOrthographicSize() {
    // Arguments are evaluated before the call, so the test up front keeps orthographicSize() from
    // running once the limit is known. The maximum and the two perspective distances follow the
    // same pattern.
    return minOrthographicSize_ != -1.0f ? minOrthographicSize_
                                         : positive(minOrthographicSize_, "minOrthoSize", orthographicSize());
}
float SceneConfigData::maxOrthographicSize() {
    return maxOrthographicSize_ != -1.0f ? maxOrthographicSize_
                                         : positive(maxOrthographicSize_, "maxOrthoSize", orthographicSize());
}
float SceneConfigData::perFieldOfView() { return positive(perFieldOfView_, "perFieldOfView", 60.0f); }
float SceneConfigData::perDistance() { return positive(perDistance_, "perDistance", 50.0f); }
float SceneConfigData::perMinDis() {
    return perMinDis_ != -1.0f ? perMinDis_ : positive(perMinDis_, "perMinDis", perDistance());
}
float SceneConfigData::perMaxDis() {
    return perMaxDis_ != -1.0f ? perMaxDis_ : positive(perMaxDis_, "perMaxDis", perDistance());
}

float SceneConfigData::camDragOffsetAngle() { return cachedFloat(camDragOffsetAngle_, "camDragOffsetAngle"); }
float SceneConfigData::panAngle() { return cachedFloat(panAngle_, "panAngle"); }
float SceneConfigData::panMinAngle() { return cachedFloat(panMinAngle_, "panMinAngle"); }
float SceneConfigData::panMaxAngle() { return cachedFloat(panMaxAngle_, "panMaxAngle"); }
float SceneConfigData::titleAngle() { return cachedFloat(titleAngle_, "titleAngle"); }
float SceneConfigData::titleMinAngle() { return cachedFloat(titleMinAngle_, "titleMinAngle"); }
float SceneConfigData::titleMaxAngle() { return cachedFloat(titleMaxAngle_, "titleMaxAngle"); }
int32_t SceneConfigData::closeWinType() { return cachedInt(closeWinType_, "closeWinType"); }

const std::vector<std::string>& SceneConfigData::unCloseWins() {
    return F::built(unCloseWins_, [&] {
        return has("unCloseWins") ? readTextList(false, "unCloseWins") : std::vector<std::string>{};
    });
}

// The column switches automatic disposal off: 0 and negative values give true, 1 and above false.
bool SceneConfigData::bAutoDispose() { return cachedInt(controllDispose_, "controllDispose") < 1; }

const engine::Vector3& SceneConfigData::camOffsetVec() {
    return vectorOr(camOffsetVec_, "camOffsetVec", 1.0f, {0, 1.3f, 0});
}

int32_t SceneConfigData::mapRadius() { return cachedInt(mapRadius_, "mapRadius"); }
float SceneConfigData::cellSize() { return cachedFloat(cellSize_, "cellSize"); }

int32_t SceneConfigData::mainCamCullingMask() {
    if (mainCamCullingMask_ == -1) {
        const char* column = "mainCamCullingMask";
        const int32_t n = has(column) ? listLen(column) : 0;
        // A missing or empty list selects the default mask; it does not produce a mask of 0.
        if (n < 1) {
            mainCamCullingMask_ = DEFAULT_CULLING_MASK;
        } else {
            uint32_t mask = 0;
            // Each entry is a bit number: 0 and 5 give 1 | 32 = 33, and duplicates change nothing.
            // The & 31 keeps the shift within the word, so 32 wraps to bit 0, and the unsigned
            // type makes bit 31 a valid shift.
            for (int32_t k = 1; k <= n; ++k) mask |= 1u << (static_cast<uint32_t>(readInt(column, k)) & 31u);
            // Keeps the bit pattern as it is, including bit 31, which turns the signed result
            // negative.
            mainCamCullingMask_ = std::bit_cast<int32_t>(mask);
        }
    }
    return mainCamCullingMask_;
}

// Only an exact 1 switches these render flags on; any other value reads as off.
bool SceneConfigData::bOpaqueTexture() { return cachedInt(opaqueTexture_, "opaqueTexture") == 1; }
bool SceneConfigData::bDepthTexture() { return cachedInt(depthTexture_, "depthTexture") == 1; }
bool SceneConfigData::bAllowHDR() { return cachedInt(allowHDR_, "allowHDR") == 1; }
bool SceneConfigData::isImmortal() { return cachedInt(immortal_, "immortal") == 1; }
