#pragma once
// A played effect: what a due play record becomes. It loads the model its row names, hangs
// and places it where the record says, hides the actors the row names while it shows,
// follows its source actor's play speed and ends after its life time; the scheduler ticks
// it every fixed step and retires it once it has ended. The model's animation events reach
// the record's action object. Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"

namespace engine {
class Animator;
class Camera;
class Object;
class ParticleSystem;
class PlayableDirector;
class SceneObject;
}  // namespace engine
class AnimationListener;
class EffectData;
class LoadRequest;
class N3dLoadParam;

class BaseEffect : public engine::LifetimeOwner, public std::enable_shared_from_this<BaseEffect> {
public:
    using Data = std::shared_ptr<EffectData>;
    /// The holder name the bundle is kept under.
    static constexpr const char* kCharge = "Effect";

    explicit BaseEffect(Data data) : _data(std::move(data)) {}
    virtual ~BaseEffect();
    BaseEffect(const BaseEffect&) = delete;
    BaseEffect& operator=(const BaseEffect&) = delete;

    const Data& data() const { return _data; }
    /// A new record starts the play again.
    void setData(Data d) {
        _data = std::move(d);
        initData();
    }

    /// Starts the play: ends it at once when it may not show, else loads or shows the model.
    virtual void initData();
    /// The record's scene instance is shown and a hung effect's source is there.
    virtual bool canPlayEffect();
    virtual void AddAnimationListener();
    virtual void showEffect();
    /// Shows (true) or hides the actors that the row's "roleHide" names.
    void updateRoleHide(bool bShow);
    /// Ended, or lost its record or the record's row.
    bool canDispose() const;
    /// A non-moving effect hung on that source actor of that scene instance.
    virtual bool checkDisposeEffect(int32_t sceneId, int64_t fightId, int64_t rid);
    virtual void initCamera();
    virtual void initEffectPos();
    virtual void disposeObject();
    virtual void setPlaySpeed(float speed, float spdRate);
    virtual void setAniSpeed();
    void setParticleSpeed();
    virtual void OnIntoAnimation();
    virtual void OnAttack();
    virtual void OnfukongAnimation();
    virtual void OnExitAnimation();
    /// Real seconds since the previous step; the life counts down by `_spdRate` x delta.
    virtual void onEnterFrame(float delta);
    /// Releases everything for reuse; the effect waits for its next record.
    virtual void clean();
    void clearRes();

    const std::shared_ptr<engine::SceneObject>& avatar() const { return _avatar; }
    const std::shared_ptr<engine::Camera>& camera() const { return _camera; }
    bool loading() const { return !effPath.empty() && !_avatar; }

    float endTime = 0;
    bool bEndPlay = false;
    std::string effPath;
    std::string modelName;
    int32_t limitNum = -1;
    float _speed = 1;
    float _spdRate = 1;

protected:
    void loadBody();
    void endPlay();
    /// The model is there: its life, the relay and the show.
    void startShowing();
    /// Re-parents the model under the record's hang parent, keeping its local values.
    bool hangModel();

    Data _data;
    std::shared_ptr<engine::SceneObject> _avatar;

private:
    void onBundle(LoadRequest* req, const std::any& param);
    void loadError(LoadRequest* req, const std::any& param);
    void loadBodyComplete();
    void onAvatarLoadComplete(const std::shared_ptr<engine::Object>& obj, const std::any& param);
    void collectAnimators();
    void collectParticles();

    std::shared_ptr<AnimationListener> animationListener;
    std::shared_ptr<N3dLoadParam> effRes;
    std::vector<std::shared_ptr<engine::ParticleSystem>> _particles;
    int32_t _particlesCount = -1;
    std::shared_ptr<engine::Animator> _animator;
    bool _animatorLooked = false;
    std::vector<std::shared_ptr<engine::Animator>> _animators;
    int32_t _animatorsCount = -1;
    std::shared_ptr<engine::PlayableDirector> _timeLine;
    bool _timeLineLooked = false;
    std::shared_ptr<engine::Camera> _camera;
};
