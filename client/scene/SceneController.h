#pragma once
// One opened scene: a scene id with a fight record id (0 or less: the plain scene). It owns
// the actor root of the pair under "Thing", relays its loader's shown and loaded moments to
// the bus, to native callbacks and to script callbacks, and hooks the high-quality shadow
// component to the root when the loader asks for it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "luabind/LuaRef.h"

namespace engine {
class BoxCollider;
class SceneObject;
class Transform;
}  // namespace engine
class HightQualityShadowControl;
class LuaCallBack;
class SceneBaseCreater;
class SceneConfigData;
class SceneResConfigData;

class SceneController : public engine::LifetimeOwner, public std::enable_shared_from_this<SceneController> {
public:
    using HostsideFun = engine::Delegate<void()>;
    using Ref = std::shared_ptr<luabind::LuaRef>;

    SceneController(int32_t sceneId, int64_t fightId);
    ~SceneController();

    int32_t sceneId() const { return _sceneId; }
    int64_t fightId() const { return _fightId; }
    bool bRightAwayShow() const { return _bRightAwayShow; }
    void setBRightAwayShow(bool v) { _bRightAwayShow = v; }
    const std::shared_ptr<SceneBaseCreater>& creater() const { return _creater; }
    /// Attaches the loader (registers the two moments on it; see the shadow rule).
    void setCreater(const std::shared_ptr<SceneBaseCreater>& value);
    const std::shared_ptr<engine::SceneObject>& root() const { return _root; }
    engine::Transform* rootRf() const;
    engine::BoxCollider* boxCollider() const { return _boxCollider.get(); }
    HightQualityShadowControl* hightShadow() const { return _hightShadow.get(); }

    std::shared_ptr<SceneConfigData> sceneCfgData() const;
    std::optional<std::string> sceneResId() const;
    bool isImmortal() const;
    bool isUIScene() const;
    std::shared_ptr<SceneResConfigData> sceneResCfgData() const;

    void addLuaCallBack(const Ref& tab, const Ref& showFun, const Ref& loadFun);
    void removeLuaCallBack(const Ref& tab);
    void addHostsideCallBack(const HostsideFun& showFunc, const HostsideFun& compFunc);
    void removeHostsideCallBack(const HostsideFun& showFunc, const HostsideFun& compFunc);

    void onSceneShow();
    void onSceneLoaded();
    void dispose(bool isRemoveThings);
    bool isDisposed() const { return disposed_; }

    void resetHightShadowRenders();
    void resetHightShadowLight();
    void setHightShadowEnable(bool bShow);
    void setHightShadowDistance(float dis);
    void setHightShadowCasterRoot(engine::Transform* tf);
    void setHightShadowLightNull();

    bool bUpdateCamera = false;
    std::unique_ptr<std::vector<std::shared_ptr<LuaCallBack>>> luaFunList;
    std::unique_ptr<std::vector<HostsideFun>> hostsideShowFunList;
    std::unique_ptr<std::vector<HostsideFun>> hostsideLoadedFunList;

private:
    /// Calls every callback of the list in order; a list shrinking during a call steps
    /// the walk back; a list gone (disposed) stops it.
    void runHostside(std::unique_ptr<std::vector<HostsideFun>>& list);
    void runScript(bool loaded);

    int32_t _sceneId;
    int64_t _fightId;
    bool _bRightAwayShow = true;
    std::shared_ptr<HightQualityShadowControl> _hightShadow;
    std::shared_ptr<SceneBaseCreater> _creater;
    std::shared_ptr<engine::SceneObject> _root;
    std::shared_ptr<engine::SceneObject> _parent;
    std::shared_ptr<engine::BoxCollider> _boxCollider;
    bool disposed_ = false;
};
