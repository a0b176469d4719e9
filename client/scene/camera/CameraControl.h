#pragma once
// The camera rig's controller, a component on "camRoot": applies the shown scene's camera
// defaults, keeps the rig on a followed object or point, adapts the main camera's view to
// the screen, derives the drag rate and tilt value of the map overlay, relays the camera
// control events, and after every frame runs the touch handler (which drives the orbit).
#include <any>
#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

class CameraViewHandle;

class CameraControl : public engine::Behaviour {
    ENGINE_COMPONENT(CameraControl)
public:
    /// The controller on "camRoot", added on first use; null while there is no "camRoot".
    static CameraControl* Instance();
    /// The controller when "camRoot" carries one, else null; never adds it.
    static CameraControl* existing();

    CameraControl();

    void awake() override;
    void lateUpdate() override;

    void init();
    void updateToDefault(int32_t sceneId, bool bForce);
    void updateClipPlane(float nearClip, float farClip);
    void modifyCameraDragRate();
    void modifyCameraAsin();
    void setCameraEnable(bool on);
    bool SetFollowTargetById(int32_t sceneId, int64_t fightId, int64_t actorId);
    void SetFollowTarget(const std::shared_ptr<engine::SceneObject>& target);
    void SetFollowTarget(float x, float y, float z);
    void SetFollowTarget(const engine::Vector3& p) { SetFollowTarget(p.x, p.y, p.z); }
    void SetFollowTargetPos(float x, float y, float z);
    void SetFollowTargetPos(const engine::Vector3& p) { SetFollowTargetPos(p.x, p.y, p.z); }
    engine::Vector3 getCurLookAtPos() const;
    float curLookAtPosX() const { return getCurLookAtPos().x; }
    float curLookAtPosY() const { return getCurLookAtPos().y; }
    float curLookAtPosZ() const { return getCurLookAtPos().z; }
    void updateHcData(int32_t kind);
    /// The touch handler, made on first use and published as GlobalVar.cameraViewHandle.
    const std::shared_ptr<CameraViewHandle>& cameraViewHandle();

    const engine::Vector3& offsetVec() const { return _offsetVec; }
    /// A vector holding a value that is not finite is refused (logged, the offset kept).
    void setOffsetVec(const engine::Vector3& v);
    float adapterRate() const { return _adapterRate; }
    float cameraAsin() const { return _cameraAsin; }
    float cameraDragRate() const { return _cameraDragRate; }
    bool camState() const { return _camState; }
    std::shared_ptr<engine::SceneObject> followTargetObj() const { return followTarget.lock(); }
    bool bSetFollowPos() const { return _bSetFollowPos; }

    // Event handlers.
    void onUpdateOrthographicSize(const std::any& payload);
    void OnCameraFieldOfView(const std::any& payload);
    void OnCameraCullingMask(const std::any& payload);
    void onShowCameraInfo(const std::any& payload);
    void onShowCameraLookAt(const std::any& payload);
    void onAutoToBackReset(const std::any& payload);

    float defaultFieldOfView = 60;
    float defaultAspect = 720.0f / 1280.0f;
    float defaultSize = 15;
    engine::Vector3 followPos{};

private:
    void screenAdapt();
    void onAutoToBackTimer(float elapsed);
    void _AutoToBackReset();

    bool _camState = true;
    float _cameraDragRate = 0;
    float _cameraAsin = 0;
    float _adapterRate = 1;
    engine::Vector3 _offsetVec{0, 1.3f, 0};
    std::weak_ptr<engine::SceneObject> followTarget;
    bool _bSetFollowPos = false;
    std::shared_ptr<CameraViewHandle> _cameraViewHandle;
};
