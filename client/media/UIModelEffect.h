#pragma once
// A model view: an off-screen slot far from the interface in which one model instance is
// drawn by a camera of its own into a temporary render texture. The slot root sits on the
// model-view layer at the slot's place of a 2000-unit grid (ten to a row); the camera sees
// only that layer and draws only while the view is enabled and has a model and a texture.
// Views are made, shared and disposed by UIRTController.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/Vector.h"
#include "media/HangerEffectList.h"

class AnimationListener;
class LoadRequest;
class N3dLoadParam;
class UIModelEffectData;
class HangerEffect;
namespace engine {
class Animation;
class Animator;
class Camera;
class Object;
class RenderTexture;
class SceneObject;
}  // namespace engine

class UIModelEffect : public engine::LifetimeOwner, public std::enable_shared_from_this<UIModelEffect> {
public:
    static constexpr const char* kHolder = "UIModelEffect";
    static constexpr int32_t kLayer = 11;
    static constexpr float kSlotSpacing = 2000;

    explicit UIModelEffect(int32_t index);
    ~UIModelEffect();
    UIModelEffect(const UIModelEffect&) = delete;
    UIModelEffect& operator=(const UIModelEffect&) = delete;

    /// The local place of slot `index` under the model-view root.
    static engine::Vector3 slotPosition(int32_t index);

    void setData(const std::shared_ptr<UIModelEffectData>& data);
    const std::shared_ptr<UIModelEffectData>& data() const { return _data; }
    void setUrl(const std::string& url, const std::string& modelName);
    void setFullUrl(const std::string& url, const std::string& modelName);
    void setRTSize(int32_t width, int32_t height);
    void setCamPos(float px, float py, float pz);
    void setCamRot(float rx, float ry, float rz);
    void setCamColor(const std::string& text);
    void setCamField(float fieldView, float nearClip, float farClip, bool isOrtho);
    float direction() const { return _direction; }
    void setDirection(float angle) { setRot(angle); }
    void setRot(float angle);
    void setAction(int32_t val, int32_t endAct);
    void setActionName(const std::string& actName, const std::string& endActName = std::string());
    void setEnable(bool value);
    void addHangerEff(const std::string& effName);
    void removeHangerEff(const std::string& effName);
    void removeHangerEff();
    void dispose();

    const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return _renderTexture; }
    bool isLoaded() const { return _isLoaded; }
    bool isDispose() const { return _isDispose; }
    int32_t rtWidth() const { return _rtWidth; }
    int32_t rtHeight() const { return _rtHeight; }
    bool hasConfig() const;
    bool enabled() const { return _bActive; }
    int32_t act() const { return _act; }
    const std::string& actName() const { return _actName; }
    const std::string& url() const { return _url; }
    const std::string& modelName() const { return _modelName; }
    const std::optional<engine::Color>& camColor() const { return _camColor; }
    engine::SceneObject* root() const { return _root.get(); }
    engine::SceneObject* avatar() const { return _avatar.get(); }
    engine::Camera* camera() const { return _uiCam.get(); }
    engine::SceneObject* cameraObject() const { return _uiCamObj.get(); }
    const std::vector<std::shared_ptr<HangerEffect>>* effects() const { return _effects.effects(); }
    bool hangerTimerOn() const { return _effects.timerOn(); }

    /// Projection, orthographic size and field of view (one value serves both) and clips.
    static void applyCamField(engine::Camera& cam, float fieldView, float nearClip, float farClip, bool isOrtho);
    /// A decimal 32-bit 0xAARRGGBB text as a colour; anything else gives transparent black.
    static engine::Color parseColor(const std::string& text);

private:
    void onBundleLoaded(LoadRequest* req, const std::any&);
    void onBundleError(LoadRequest* req, const std::any&);
    void onInstance(const std::shared_ptr<engine::Object>& obj, const std::any&);
    void release();
    void createCamera();
    void updateCamEnable();
    void prepareAniHooks();
    void onAniExit();
    void onAniAttack();

    std::string _url, _modelName;
    bool _isLoaded = false;
    bool _isDispose = false;
    std::optional<engine::Color> _camColor;
    std::optional<engine::Vector3> _camPos, _camRot;
    float _camFieldOfView = -1;
    float _camNearClipView = 1;
    float _camFarClipView = 200;
    bool _isOrthographic = true;
    bool _bActive = true;
    int32_t _rtHeight = 0, _rtWidth = 0;
    int32_t _act = -1, _endAction = 0;
    std::string _actName, _endActName;
    float _direction = -1;
    int32_t _orginLayer = -1;
    std::shared_ptr<AnimationListener> _aniListener;
    std::shared_ptr<engine::Animation> _animation;
    std::shared_ptr<engine::Animator> _animator;
    std::shared_ptr<N3dLoadParam> _res;
    std::shared_ptr<engine::SceneObject> _avatar;
    std::shared_ptr<engine::RenderTexture> _renderTexture;
    std::shared_ptr<engine::Camera> _uiCam;
    std::shared_ptr<engine::SceneObject> _uiCamObj;
    std::shared_ptr<engine::SceneObject> _root;
    std::shared_ptr<UIModelEffectData> _data;
    /// Effects hung on the model, shared by every widget that shows the view.
    HangerEffectList _effects;
    /// Load answers seen, to tell a refused load from one answered at once.
    uint64_t _answers = 0;
};
