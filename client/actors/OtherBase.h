#pragma once
// The base of every model that is loaded apart from an actor's own model and hung on it:
// mounts, wings and the other worn items, weapons, and the effect models hung on actors.
// It loads one model bundle, instantiates the model under its parent at the local origin,
// hangs the extra effect models its item lists, applies the wanted active state, lets the
// kind finish its set-up (onDelayInitBody) and then calls the wearer back once.
//
// Make attachments with std::make_shared: a callback may drop the last outside reference,
// so the load steps keep the object alive while they run. Every loader callback is bound
// to the object's lifetime and withdrawn by clearRes, and a load that completes after
// dispose is dropped, so a released attachment is never set up.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Delegate.h"

namespace engine {
class Object;
class SceneObject;
class Transform;
}  // namespace engine
class ExternalEffect;
class IPlayerEqu;
class LoadRequest;
class N3dLoadParam;

class OtherBase : public engine::LifetimeOwner, public std::enable_shared_from_this<OtherBase> {
public:
    /// Called once with the put-on type when the model is set up.
    using InitCallback = std::function<void(int32_t)>;
    /// The holder name under which attachment bundles are kept.
    static constexpr const char* CHARGE = "OtherBase";
    /// Put-on type of the extra effects listed by an item.
    static constexpr int32_t EXTRA_EFFECT_TYPE = 90;

    /// `owner` is the parent of the model at load; `avatar` the actor's own model, or null.
    OtherBase(std::shared_ptr<engine::SceneObject> owner, std::shared_ptr<engine::SceneObject> avatar);
    virtual ~OtherBase();
    OtherBase(const OtherBase&) = delete;
    OtherBase& operator=(const OtherBase&) = delete;

    // ---- virtual operations, in slot order
    virtual std::string getModelName() { return {}; }
    virtual std::string getFilePath() { return {}; }
    virtual engine::SceneObject* effectParent() { return _owner.get(); }
    /// Releases what was loaded and loads the model anew.
    virtual void init();
    /// The kind's set-up once the model is in place; nothing here.
    virtual void onDelayInitBody() {}
    virtual void loadModelError(LoadRequest* request, const std::any& param);
    /// Gives back the model, the bundle and the hung extra effects; withdraws a load in flight.
    virtual void clearRes();
    /// Withdraws a load still in flight (also of the extra effects, which stay listed).
    virtual void clearLoad();
    /// Stores the wanted active state; applied to the model now or when it arrives.
    virtual void setEnable(bool value);
    /// Releases everything and forgets its links; a load that completes later is dropped.
    virtual void dispose();

    bool isLoaded() const { return _isLoaded; }
    bool isDispose() const { return _isDispose; }
    const std::shared_ptr<engine::SceneObject>& gameObject() const { return _go; }

    // ---- fields
    InitCallback initCallback;
    int32_t ptype = 0;
    /// Kind of the wearing actor, set by the wearer.
    int32_t playerType = 0;
    std::shared_ptr<engine::SceneObject> _owner;
    std::shared_ptr<engine::SceneObject> _avatar;
    std::shared_ptr<engine::SceneObject> _go;
    std::string bodyPath;
    std::shared_ptr<N3dLoadParam> bodyRes;
    bool _isLoaded = false;
    bool _isDispose = false;
    std::optional<std::vector<std::string>> effectNameList;
    std::vector<std::shared_ptr<ExternalEffect>> effectList;
    bool _isActive = true;

protected:
    /// The item's folder + "/" + model file + ".ab", with `fallbackFolder` for a missing
    /// folder; empty without item or file and, logged, for a path that would leave the
    /// resource roots.
    static std::string itemUrl(const std::shared_ptr<IPlayerEqu>& item, const std::string& fallbackFolder,
                               const std::string& who);
    /// The item's model name; empty without item.
    static std::string itemModelName(const std::shared_ptr<IPlayerEqu>& item);

private:
    void onLoadComplete(LoadRequest* request, const std::any& param);
    void onLoadError(LoadRequest* request, const std::any& param);
    void onInstance(const std::shared_ptr<engine::Object>& obj, const std::any& param);
    void hangExtraEffects();

    /// The model name the pending instance request was made for.
    std::string _requestedModel;
};
