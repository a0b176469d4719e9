#pragma once
// The base of every actor of a scene: a plain object with a root under its scene instance's
// actor root, a model instance (the avatar) loaded only while the actor is in view, a script
// twin table it tells what happens to it, and one real-time timer that ticks it for its
// whole life. Kinds override the virtual operations; the base calls them in a fixed order.
//
// Make actors with ThingPlayer::create<T>(...): construction makes the twin and starts the
// tick, which needs the finished object. Every callback the actor registers (timer, loader,
// instance) is bound to its lifetime, and dispose() ends it, so a disposed actor is never
// called back.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ActionState.h"
#include "actors/ThingData.h"
#include "engine/Delegate.h"
#include "engine/Math.h"

namespace engine {
class BoxCollider;
class Object;
class SceneObject;
class Transform;
}  // namespace engine
namespace luabind {
class LuaValueRef;
}
class AnimationListener;
class AnimatorControl;
class ExternalEffect;
class GhostEffectItem;
class LoadRequest;
class N3dLoadParam;
class ThingShadowPanel;

class ThingPlayer : public engine::LifetimeOwner, public std::enable_shared_from_this<ThingPlayer> {
public:
    /// Makes an actor of kind T and finishes its construction (twin, "setPlayer", tick).
    template <class T = ThingPlayer, class... A>
    static std::shared_ptr<T> create(A&&... args) {
        auto p = std::make_shared<T>(std::forward<A>(args)...);
        p->construct();
        return p;
    }

    /// Sets the defaults; the parent is where the root goes (null: chosen by initData).
    explicit ThingPlayer(std::shared_ptr<engine::SceneObject> parent = nullptr);
    virtual ~ThingPlayer();
    ThingPlayer(const ThingPlayer&) = delete;
    ThingPlayer& operator=(const ThingPlayer&) = delete;

    /// Second half of construction: the twin from "Lua_ThingTableGen.genPlayerTable", its
    /// "setPlayer", then `play`.
    void construct();

    // ---- the twin
    virtual std::string getLuaTableStr() { return "ThingPlayer"; }
    /// Calls the twin's function with (twin, argument) when both exist; script errors are logged.
    void callLuaFun(const std::string& name, const std::string& arg = {});
    void callLuaFun(const std::string& name, bool arg);
    const std::shared_ptr<luabind::LuaValueRef>& playerLuaTable() const { return _playerLuaTable; }
    /// The twin field "fightFlyContainer", cached once found.
    std::shared_ptr<engine::SceneObject> fightFlyContainer();
    /// The twin field "headContainer", cached once found.
    std::shared_ptr<engine::SceneObject> headContainer();

    // ---- tick
    void play();
    void stop();
    virtual void frameScript(float dt);

    // ---- record, placement, loading (hooks of the kinds are virtual)
    virtual float removeDeadTime() { return 0; }
    virtual std::shared_ptr<ThingData> data() const { return _data; }
    virtual void setData(const std::shared_ptr<ThingData>& d) { initData(d); }
    virtual void initData(const std::shared_ptr<ThingData>& d);
    virtual void initBody() {}
    virtual engine::Vector3 currentPoint() { return _currentPoint; }
    virtual engine::Vector3 currentShowPoint() { return _currentShowPoint; }
    /// The root's screen position through the main camera, recomputed when stale.
    virtual engine::Vector3 curScreenShowPoint();
    virtual void setPosPoint(float px, float py, float pz, bool toLand);
    virtual float getGroundY();
    virtual std::string getBodyUrl();
    virtual bool loadBody();
    virtual void loadBodyComplete(const std::shared_ptr<N3dLoadParam>& res, const std::any& param);
    virtual void onDelayInitBody(float dt);
    virtual void loadError(LoadRequest* req, const std::any& obj) {
        (void)req;
        (void)obj;
    }
    virtual void checkLoadBodyComplete();
    virtual void clearRes();
    virtual void dispose();
    virtual void checkLoadRes();
    virtual bool isInView();
    void resetRoot(engine::Transform* tf, const engine::Vector3& pos, const engine::Vector3& rot,
                   const engine::Vector3& scale, bool isRoot);
    void resetBodyUrl() { _bodyUrl.reset(); }
    void doLoadComplete() { callLuaFun("loadBodyComplete"); }
    void hideName() { callLuaFun("hideName"); }

    bool IsUI() const { return _isUI || (_data && _data->IsUI); }
    /// Stores the flag; a record's flag becomes true whatever the value.
    void setIsUI(bool v);

    // ---- facing
    virtual float direction() const { return _currDir; }
    virtual void setDirection(float v);
    virtual void faceTarget(const std::shared_ptr<ThingPlayer>& target, bool timed);
    virtual void faceTarget(const engine::Vector3& point, bool timed);
    virtual void setDir(float dir, bool timed);
    virtual void faceToCam();
    void refreshHeadPos();
    void refreshName() { callLuaFun("showName"); }
    virtual void revive() { refreshName(); }

    // ---- display state
    virtual void doFlash(float t, float cool);
    void resetFlashCool() { flashCoolTime = -1; }
    void setShaderFloatParam(const std::string& name, float v);
    virtual void setGray(bool flag);
    virtual void updateModelGrayState() {}
    virtual void updateSceneMaskState(bool flag);
    bool bMaskState() const { return _bMaskState; }
    void checkShowShadow(bool forced);
    void avatarShadowCastOn(bool forced);
    void avatarShadowCastOff(bool forced);
    bool bShadowCastingMode() const;
    bool bPlanarShadowMode() const;
    bool bShadowSpriteMode() const;
    virtual bool selected() const { return _selected; }
    virtual void setSelected(bool v) { _selected = v; }
    virtual bool canDrag() const { return _data && _data->canDrag; }
    virtual void setCanDrag(bool v) {
        if (_data) _data->canDrag = v;
    }
    int64_t shenbingId() const { return _data ? _data->shenbingId : 0; }
    /// Sets the record's value and, with a model, hangs or takes off the divine weapon's effects.
    void setShenbingId(int64_t v);
    /// Hangs the extra effect model of the hanger id on the model (shown by action when the
    /// row lists actions).
    void addExternalEff(const std::string& id);
    /// Disposes of the last hung extra effect of that model id.
    void removeExternalEff(const std::string& id);
    const std::vector<std::shared_ptr<ExternalEffect>>& effectList() const { return _effectList; }

    // ---- actions and animation events
    virtual void setAction(int32_t action, const std::string& name, int32_t count, bool reset, int32_t endAction,
                           const std::string& endName, bool stop);
    virtual void forceUpdate(int32_t action, bool forced, int32_t count, int32_t endAction, bool reset, int32_t hash,
                             float time, bool stop);
    virtual int32_t getRideState() { return 0; }
    virtual void PlayDeadEffect() {}
    virtual bool checkIsShield();
    virtual void OnIntoAnimation() {}
    virtual void OnAttack() {}
    virtual void OnfukongAnimation() {}
    virtual void OnExitAnimation();
    virtual void actionEnd();
    virtual void AddAnimationListener();
    virtual bool canBeSelected() { return true; }
    virtual float nameOffsetHeight() { return 0; }
    virtual bool isMountLoaded() { return false; }
    virtual void setAniSpeed(float speed, float rate);
    // Hung effects of the kinds (nothing in the base): hang one by type and hanger id, ask
    // for one (any id when empty), switch them, and give them back (by id, or every lasting
    // one of the type not in `ignoreId` when the id is empty).
    virtual void addHangerEffect(int32_t type, const std::string& str) {
        (void)type;
        (void)str;
    }
    virtual bool hasHangerEffect(int32_t type, const std::string& srcId) {
        (void)type;
        (void)srcId;
        return false;
    }
    virtual void showHideEffect(int32_t type, const std::string& hangerId, bool value) {
        (void)type;
        (void)hangerId;
        (void)value;
    }
    virtual void removeEffect(int32_t type, const std::string& hangerId, const std::vector<std::string>* ignoreId) {
        (void)type;
        (void)hangerId;
        (void)ignoreId;
    }
    virtual void ChangeAnimatorController() {}
    const std::shared_ptr<AnimatorControl>& animationControl() const { return _animationControl; }

    // ---- after-image ghosts
    bool showGhost() const { return _showGhost; }
    /// On: a ghost every `ghostGenerateIntervalTime` seconds of ticks; off: the ghosts go.
    void setShowGhost(bool v);
    /// A ghost of the skinned renderers under the root, drawn at once (model and activity needed).
    void createGhost();
    void clearGhost();
    const std::vector<std::unique_ptr<GhostEffectItem>>* ghostList() const { return _ghostList.get(); }

    // ---- activity
    virtual void setActive(bool flag);
    virtual void checkActiveState();
    virtual void showClickInfo(const std::string& name) { callLuaFun("showClickInfo", name); }
    bool activeSelf() const;

    // ---- hang points
    /// The bone at `path` under the avatar (when asked and present) or the root; the object
    /// itself for an empty path; null when missing.
    engine::Transform* getHangTf(const std::string& path, bool onAvatar);
    /// The hang point's world position plus the offset in t's local space, or none.
    std::optional<engine::Vector3> calInverseTransformPoint(engine::Transform* t, const std::string& path,
                                                            bool onAvatar, float ox = 0, float oy = 0, float oz = 0);

    /// A floating fight text of this actor: in the twin's fight text container at its origin,
    /// else under the parent at the shown position; the text's length in seconds.
    float addFightText(int32_t number, const std::string& buffText, const std::string& atlas,
                       const std::string& sprite, int32_t type, int32_t source);

    bool isDisposed() const { return _disposed; }
    std::shared_ptr<engine::Transform> rootTf() const;

    // ---- fields (the scripts read most of them)
    std::shared_ptr<engine::SceneObject> _root;
    std::shared_ptr<engine::SceneObject> _avatar;
    std::shared_ptr<ThingData> _data;
    std::shared_ptr<AnimatorControl> _animationControl;
    std::shared_ptr<engine::BoxCollider> _boxCollider;
    std::shared_ptr<N3dLoadParam> _res;
    std::shared_ptr<engine::SceneObject> _parent;
    std::shared_ptr<ActionState> _modelState = std::make_shared<ActionState>();
    std::shared_ptr<engine::SceneObject> _headContainer;
    std::shared_ptr<engine::SceneObject> _fightFlyContainer;
    std::shared_ptr<AnimationListener> _animationListener;
    std::unique_ptr<ThingShadowPanel> _shadowSp;
    std::unique_ptr<std::vector<std::unique_ptr<GhostEffectItem>>> _ghostList;
    std::vector<std::shared_ptr<ExternalEffect>> _effectList;
    std::string _modelName;
    bool _bGray = false;
    bool _selected = false;
    float _currDir = 0;
    std::optional<std::string> _bodyUrl;
    engine::Vector3 _currentPoint{0, 0, 0};
    engine::Vector3 _currentShowPoint{0, 0, 0};
    engine::Vector3 _curScreenShowPoint{0, 0, 0};
    bool _bRefreshShowPos = true;
    int32_t _curAction = 0;
    int32_t _playTime = 0;
    int32_t _endAction = 0;
    std::string _endActName;
    bool _viewState = false;
    float flashEndTime = -1;
    float flashCoolTime = -1;
    int32_t _loadState = 0;
    float _actPlayTime = 0;
    int32_t _actNameHash = 0;
    bool _bStopPlayAct = false;
    bool _bPetrified = false;
    float actSetTime = 0;
    float reDirTime = 0;
    bool _isUI = false;
    bool _doFacing = false;
    int32_t _targetDir = 0;
    int32_t _turnDir = 0;
    int32_t _turnSpeed = 7;
    bool _bCheckEffList = false;
    bool _showGhost = false;
    float _ghostInterval = 0;
    bool _bShadowCasting = false;
    bool _bActive = true;
    bool _bMaskState = false;
    float ghostGenerateIntervalTime = 0.5f;
    std::function<void()> loadBodyCompleteCallBack;
    bool bRefreshHeadSprPos = false;

protected:
    /// Keeps the running animation's play time and path for the next model.
    void rememberRunningAction();
    /// Calls the Lua global function `name` without arguments when it exists; errors are logged.
    static void callLuaGlobal(const std::string& name);
    /// The model name inside the bundle: the hanger item's (with its mirror suffix by side)
    /// or the record's.
    void chooseModelName();
    /// Loads the model bundle at `url` into the base's completion (a refused path is a
    /// logged failed load).
    void loadModelBundle(const std::string& url);
    /// Withdraws the pending model bundle load.
    void cancelBodyLoad() { cancelBundleCallback(); }
    /// Warms the bundles the model depends on (catalogue dependencies held by other
    /// bundles): no callbacks, priority 50, kept 10 s.
    void loadDependRes();
    /// Degrees brought into [-180, 180] by whole turns (180 and -180 stay as they are).
    static float normDir(float v);
    /// True for a finite direction; otherwise one log line naming `place`, and false.
    bool acceptDir(float v, const char* place) const;
    void initAvatarPos();
    void initBoxCollider();
    /// With effects shown by action: each checks the new action when it changes.
    void checkEffectsByAct(int32_t action);
    /// Sets a float on the material of every renderer under `obj`.
    static void setRendererFloat(engine::SceneObject* obj, const std::string& name, float v);

private:
    void tick(float dt);
    void preLoadBodyComplete(LoadRequest* req, const std::any& param);
    void onLoadError(LoadRequest* req, const std::any& param);
    void onAvatarLoadComplete(const std::shared_ptr<engine::Object>& obj, const std::any& param);
    void cancelBundleCallback();
    void startTurn(int32_t target);
    template <class A>
    void callTwin(const std::string& name, const A& arg);

    std::shared_ptr<luabind::LuaValueRef> _playerLuaTable;
    bool _disposed = false;
};
