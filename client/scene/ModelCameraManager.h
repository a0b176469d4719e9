#pragma once
// The animated camera rig loaded from the bundle "/shader/modelcamera": scripts play camera
// animations on it by naming an animation controller of that bundle. While a controller
// is set the rig's camera joins the render camera stack (as the base camera, or in a
// picture scene as the first overlay) and renders the layer "UIModelPlayer".
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Delegate.h"
#include "engine/SceneObject.h"

class AnimationListener;
class LoadRequest;
class N3dLoadParam;
namespace engine {
class Object;
}

class ModelCameraManager : public engine::LifetimeOwner {
public:
    static constexpr const char* MODELCAM_RES = "/shader/modelcamera";
    static constexpr const char* CAMERA_NAME = "modelcamera";

    static ModelCameraManager* instance();
    static ModelCameraManager* getInstance() { return instance(); }
    ~ModelCameraManager();

    /// Starts loading the rig; nothing while the bundle result is held.
    void init();
    /// Releases everything, then re-checks the extra root.
    void dispose();
    void changeAniController(const std::optional<std::string>& name);
    void setAction(int32_t value);
    void setActionName(const std::string& state);
    void setCamInfo(float px, float py, float pz, float rx, float ry, float rz);
    void onUpdateCamSize(const std::any& payload);
    void setRenderShadow(bool val);
    void setRenderPostProcessing(bool val);

    std::shared_ptr<engine::Camera> modelCamera() const { return _modelCamera; }
    int32_t initState() const { return _initState; }
    const std::optional<std::string>& curControllerName() const { return _curControllerName; }
    /// The rig is ready and has a controller name.
    bool bAddCamAniController() const { return _initState == 3 && _curControllerName.has_value(); }
    /// bAddCamAniController of the manager when one exists.
    static bool hasAniController();

    float defaultAspect = 720.0f / 1280.0f;
    std::optional<std::string> _url;
    int32_t _initState = 0;
    std::optional<std::string> _curControllerName;
    std::shared_ptr<N3dLoadParam> _res;
    std::shared_ptr<engine::SceneObject> _camAvatar;
    std::shared_ptr<engine::Camera> _modelCamera;
    std::shared_ptr<engine::CameraRenderData> _uacd;
    std::shared_ptr<engine::Animator> _camAnimator;
    std::shared_ptr<AnimationListener> _camAniListener;

private:
    void clearRes();
    void onBundleLoaded(LoadRequest* lr, const std::any& param);
    void onInstance(const std::shared_ptr<engine::Object>& obj, const std::any& param);
    void setUpCamera();
    void restartRig();
    void clearAnimation();
};
