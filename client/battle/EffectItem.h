#pragma once
// A stand-alone effect model that the scripts create and drive themselves: a bundle url and
// an asset name, a parent (the actor container, a scene instance's root, an actor or one of
// its bones), a placement kept across loads, a play speed for its animators and particle
// systems, an overlay camera, and Lua callbacks for the load result and the attack and exit
// events of its animation. Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Math.h"

namespace engine {
class PlayableDirector;
class Animation;
class Animator;
class Camera;
class Object;
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace engine
namespace luabind {
class LuaRef;
}
class AnimationListener;
class LoadRequest;
class N3dLoadParam;

class EffectItem : public engine::LifetimeOwner {
public:
    using Ref = std::shared_ptr<luabind::LuaRef>;

    /// Load results given to the load callback.
    static constexpr int32_t kLoaded = 0, kBundleFailed = -1, kNotModelBundle = -2, kNoAsset = -3;
    /// The holder name the bundle is kept under.
    static constexpr const char* kCharge = "EffectItem";

    EffectItem() = default;
    explicit EffectItem(const std::shared_ptr<engine::SceneObject>& parent);
    ~EffectItem();
    EffectItem(const EffectItem&) = delete;
    EffectItem& operator=(const EffectItem&) = delete;

    /// An empty url releases everything; a new url or model name releases the old model and
    /// loads the new one (the callbacks may run inside this call when the bundle is cached).
    /// A url outside the resource roots is refused and reported as a failed bundle.
    void setUrl(const std::string& url, const std::string& mname);
    void setParent(const std::shared_ptr<engine::SceneObject>& p);
    void setThingParent();
    bool setSceneParent(int32_t sceneId, int64_t fightId);
    bool setThingHangPath(int32_t sceneId, int64_t fightId, int64_t roleId);
    bool setThingHangPath(int32_t sceneId, int64_t fightId, int64_t roleId, const std::string& hangPath,
                          bool isAvatar = true);
    void setLocation(float x, float y, float z);
    void setScale(float x, float y, float z);
    void setRot(float x, float y, float z);
    void setLookAt(float x, float y, float z);
    /// The world point in the parent's local space, left as the scripts' temporary vector.
    void calInverseTransformPoint(float x, float y, float z);
    bool hasCamera() const { return _hasCamera; }
    void setHasCamera(bool v);
    void setLuaCallBack(const Ref& table, const Ref& loadedFun, const Ref& aniAttackFun = nullptr,
                        const Ref& aniExitFun = nullptr);
    void setPlaySpeed(float speed, float spdRate);
    /// The model's animation events through its relay: the attack and exit events call the
    /// script's functions; the entry and float events do nothing.
    void OnAttack();
    void OnExitAnimation();
    void OnIntoAnimation() {}
    void OnfukongAnimation() {}
    void clearRes();
    void clean();
    void dispose();

    bool isEmpty() const;
    const std::string& filePath() const { return _effPath; }
    const std::string& modelName() const { return _modelName; }
    float speed() const { return _speed; }
    float spdRate() const { return _spdRate; }
    const engine::Vector3& position() const { return _position; }
    const engine::Vector3& scaVec() const { return _scaVec; }
    const engine::Vector3& rotVec() const { return _rotVec; }
    const std::shared_ptr<engine::SceneObject>& parent() const { return _parent; }
    engine::Transform* parentTf() const;
    const std::shared_ptr<engine::SceneObject>& avatar() const { return _avatar; }
    const std::shared_ptr<engine::Camera>& camera() const { return _camera; }

private:
    void onBundle(LoadRequest* req, const std::any& param);
    void loadError(LoadRequest* req, const std::any& param);
    void loadBodyComplete();
    void onAvatarLoadComplete(const std::shared_ptr<engine::Object>& obj, const std::any& param);
    void report(int32_t code);
    void placeModel();
    void applySpeed();
    void setSpeedOf(float speed);
    void setupCamera();
    void dropCamera();
    void attachListener();
    void releaseFunctions();
    void callTable(const Ref& fun);

    std::string _effPath;
    std::string _modelName;
    float _speed = 1;
    float _spdRate = 1;
    bool _hasCamera = false;
    engine::Vector3 _position{0, 0, 0};
    engine::Vector3 _scaVec{1, 1, 1};
    engine::Vector3 _rotVec{0, 0, 0};
    std::shared_ptr<engine::SceneObject> _parent;
    std::shared_ptr<N3dLoadParam> _effRes;
    std::shared_ptr<engine::SceneObject> _avatar;
    std::shared_ptr<AnimationListener> _animationListener;
    std::vector<std::shared_ptr<engine::ParticleSystem>> _particles;
    int32_t _particlesCount = -1;
    std::shared_ptr<engine::Animator> _animator;
    /// The legacy animations in the model, the root's first, and the root's timeline
    /// director (each looked up once).
    std::vector<std::shared_ptr<engine::Animation>> _legacies;
    int32_t _legaciesCount = -1;
    std::shared_ptr<engine::PlayableDirector> _timeLine;
    bool _timeLineLooked = false;
    std::vector<std::shared_ptr<engine::Animator>> _animators;
    int32_t _animatorsCount = -1;
    std::shared_ptr<engine::Camera> _camera;
    Ref _callBackTable;
    Ref _loadedCallBackFun;
    Ref _aniAttackFun;
    Ref _aniExitFun;
};
