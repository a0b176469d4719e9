#pragma once
// The widget that shows an effect model inside a window: a model from a model bundle (held
// under "UIEffect") whose parts are interface particle components, skeletal 2D graphics and
// animators. Scripts pick the skeletal animation, its speed, played window and flip, set an
// integer action on the animators, hang interface objects on the model's bones and receive
// the load-complete and skeletal animation callbacks.
//
// The skeletal settings are kept by the widget and applied to every graphic whenever the
// model arrives or the widget is enabled again, so scripts may set them while the model
// loads; a new url or a release resets them (the time scale stays).
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/SkeletalGraphic.h"
#include "ui/widgets/SimpleComponent.h"

class LoadRequest;
class LuaCallBack;
class N3dLoadParam;
namespace engine {
class Animator;
class Object;
class UIParticle;
}  // namespace engine

class UIEffect : public UIComponent {
public:
    using LuaRefPtr = std::shared_ptr<luabind::LuaRef>;
    using ScriptList = std::vector<std::shared_ptr<LuaCallBack>>;
    static constexpr const char* kPoolType = "UIEffect";
    static constexpr const char* kHolder = "UIEffect";

    /// Skeletal animation event types passed to the event callbacks.
    enum TarnEventType { Start = 0, Interrupt = 1, End = 2, Dispose = 3, Complete = 4, Event = 5 };

    explicit UIEffect(engine::SceneObject* parent);
    ~UIEffect() override;

    void buildShowItem() override;
    void dispose() override;
    void setEnable(bool value) override;
    void doWhenReturnPool() override;
    std::string getPoolType() override { return kPoolType; }

    /// `setFullUrl(url + ".ab", modelName)`; an empty url stays empty.
    void setUrl(const std::string& url, const std::string& modelName);
    void setFullUrl(const std::string& url, const std::string& modelName);
    bool isLoaded() const { return _isLoaded; }
    const std::string& url() const { return _url; }
    const std::string& modelName() const { return _modelName; }
    const std::shared_ptr<engine::SceneObject>& model() const { return _model; }

    void Play();
    void Pause();
    void Stop();
    float particleSca() const { return _particleSca; }
    void setParticleSca(float s);
    void setParticleSca3D(float x, float y, float z);
    void setAct(int32_t act);
    void hangeWidgets(const std::string& hangeBone, const std::shared_ptr<engine::SceneObject>& obj);
    void removeWidgets(const std::shared_ptr<engine::SceneObject>& obj);
    void removeAllWidgets();
    void setTarnAniSpd(float timeScale);
    void setTarnAniState(int32_t trackIdx, const std::string& aniName);
    void setTarnAniState(int32_t trackIdx, const std::string& aniName, bool loop, float timeScale);
    void setTarnAniTime(float startTime) { setTarnAniTime(startTime, 0); }
    void setTarnAniTime(float startTime, float endTime);
    void setTarnFlip(bool flipX, bool flipY);
    void addLuaLoadCompleteFun(const LuaRefPtr& t, const LuaRefPtr& f);
    void removeLuaLoadCompleteFun(const LuaRefPtr& t, const LuaRefPtr& f);
    void addLuaTarnAniEvtFun(const LuaRefPtr& t, const LuaRefPtr& f);
    void removeLuaTarnAniEvtFun(const LuaRefPtr& t, const LuaRefPtr& f);
    void setShader(const std::string&) {}

    // Stored skeletal settings and parts, for tests.
    int32_t tarnAniTrackIdx() const { return _tarnAniTrackIdx; }
    const std::string& tarnAniName() const { return _tarnAniName; }
    int32_t tarnAniLoop() const { return _tarnAniLoop; }
    float tarnAniTimeScale() const { return _tarnAniTimeScale; }
    float tarnAniStartTime() const { return _tarnAniStartTime; }
    float tarnAniEndTime() const { return _tarnAniEndTime; }
    const std::vector<std::shared_ptr<engine::UIParticle>>& particles() const { return _particleList; }
    const std::vector<std::shared_ptr<engine::SkeletalGraphic>>& tarns() const { return _tarnsList; }
    const std::vector<std::shared_ptr<engine::SceneObject>>& hungWidgets() const { return _hangeWightsList; }

private:
    /// A requested animation time scale as stored: not below 0, NaN keeps the present one.
    float timeScaleOf(float timeScale) const;
    using Entry = engine::SkeletalAnimationState::Entry;

    void clearRes();
    void onEffLoaded(LoadRequest* request, const std::any& custom);
    void onEffLoadErr(LoadRequest* request, const std::any& custom);
    void onAvatarLoadComplete(const std::shared_ptr<engine::Object>& obj, const std::any& custom);
    void warmDependencies();
    void applyAnimation(engine::SkeletalGraphic& g);
    void applyWindow(engine::SkeletalGraphic& g);
    void addHandlers(engine::SkeletalGraphic& g);
    void removeHandlers(engine::SkeletalGraphic& g);
    bool widgetActive() const;
    const std::vector<std::shared_ptr<engine::Animator>>& animators();
    void onTarnStart(const Entry& e) { raiseTarn(Start, e, nullptr); }
    void onTarnInterrupt(const Entry& e) { raiseTarn(Interrupt, e, nullptr); }
    void onTarnEnd(const Entry& e) { raiseTarn(End, e, nullptr); }
    void onTarnComplete(const Entry& e) { raiseTarn(Complete, e, nullptr); }
    void onTarnEvent(const Entry& e, const engine::SkeletalEvent& ev) { raiseTarn(Event, e, &ev); }
    void raiseTarn(int32_t type, const Entry& e, const engine::SkeletalEvent* ev);
    void runLoadComplete();

    bool _isLoaded = false;
    std::string _url;
    std::string _modelName;
    int32_t _tarnAniTrackIdx = 0;
    std::string _tarnAniName;
    int32_t _tarnAniLoop = -1;
    float _tarnAniTimeScale = 1;
    float _tarnAniStartTime = 0;
    float _tarnAniEndTime = 0;
    float _particleSca = 1;
    std::shared_ptr<N3dLoadParam> _res;
    std::shared_ptr<engine::SceneObject> _model;
    std::unique_ptr<std::vector<std::shared_ptr<engine::Animator>>> _animatorList;
    std::vector<std::shared_ptr<engine::UIParticle>> _particleList;
    std::vector<std::shared_ptr<engine::SkeletalGraphic>> _tarnsList;
    std::vector<std::shared_ptr<engine::SceneObject>> _hangeWightsList;
    ScriptList loadCompleteLuaList;
    ScriptList tarnAniEvtLuaList;
    bool _answered = false;
};
