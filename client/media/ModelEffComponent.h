#pragma once
// One model from a model bundle shown inside a 3D scene under the scripts' control. The
// component owns a root under an opened scene's actor root (or an object the script gives)
// and loads models double-buffered: the model on show stays until the next one is in place,
// and a request that fails leaves it. Inside an instance it finds a named model part (which
// takes rotation, position, scale and actions) and a named camera (which joins the main
// camera's stack as an overlay). It also offers a planar shadow, gray shading, hung effects
// and actions with a script callback when they end.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/EffectUitl.h"
#include "engine/Delegate.h"
#include "engine/Vector.h"
#include "media/HangerEffectList.h"

class AnimationListener;
class HangerEffect;
class LoadRequest;
class N3dLoadParam;
class ShaderLoadParam;
namespace luabind {
class LuaRef;
}
namespace engine {
class Animation;
class Animator;
class Camera;
class Object;
class SceneObject;
}  // namespace engine

/// One model request: bundle url, model asset, model part and camera names, and the hung
/// effects waiting for the model.
struct UIModelPlayerInfo {
    std::string url;
    std::string avaterName;
    std::string modelName;
    std::string camName;
    std::vector<std::string> hangerEffList;

    void clean() {
        url.clear();
        avaterName.clear();
        modelName.clear();
        camName.clear();
        hangerEffList.clear();
    }
    bool isNull() const { return url.empty(); }
    void addHangerEff(const std::string& name);
};

class ModelEffComponent : public engine::LifetimeOwner, public std::enable_shared_from_this<ModelEffComponent> {
public:
    using LuaRefPtr = std::shared_ptr<luabind::LuaRef>;
    static constexpr const char* kHolder = "UIModelPlayer";
    static constexpr const char* kShaderHolder = "UIEffect";
    /// Planar shadow ids come from a counter far above role ids.
    static constexpr int64_t kFirstShadowId = int64_t{1} << 62;

    ModelEffComponent(int32_t sceneId, int64_t fightId);
    explicit ModelEffComponent(engine::SceneObject* parent);
    ~ModelEffComponent();
    ModelEffComponent(const ModelEffComponent&) = delete;
    ModelEffComponent& operator=(const ModelEffComponent&) = delete;

    void setSceneInfo(int32_t sceneId, int64_t fightId);
    void resetParent();
    void setLuaCallBack(const LuaRefPtr& table, const LuaRefPtr& loadedFun, const LuaRefPtr& aniFun);
    void setModelInfo(const std::string& modelName, const std::string& camName);
    void setUrl(const std::string& url, const std::string& avaterName);
    void setUrl(const std::string& url, const std::string& avaterName, const std::string& modelName);
    void setUrl(const std::string& url, const std::string& avaterName, const std::string& modelName,
                const std::string& camName);
    void setFullUrl(const std::string& url, const std::string& avaterName);
    void setFullUrl(const std::string& url, const std::string& avaterName, const std::string& modelName,
                    const std::string& camName);
    void setRot(float angle);
    float direction() const { return _direction; }
    void setRootRot(float rx, float ry, float rz);
    void setLocation(float x, float y, float z);
    void setScale(float v);
    void setEnable(bool value);
    bool bEnable() const { return _isActive; }
    int32_t layer() const { return _layer; }
    void setLayer(int32_t v);
    bool bPlanarShadow() const { return _bPlanarShadow; }
    void setPlanarShadow(bool v);
    bool isEmpty() const { return _nextInfo.isNull() && _curInfo.isNull(); }
    const std::string& url() const { return _nextInfo.isNull() ? _curInfo.url : _nextInfo.url; }
    void setGray(bool val);
    void setGrayShader(const std::string& name) { setGrayShader(name, false); }
    void setGrayShader(const std::string& name, bool particalGray);
    void setAction(int32_t val);
    void setAction(int32_t val, const std::string& actName, float normalizedTime);
    void setActionName(const std::string& actName);
    void clearLoad();
    void addHangerEff(const std::string& name);
    void removeSingleHangerEff(const std::string& name);
    void cleanHangerEff();
    void dispose();

    bool isDispose() const { return _isDispose; }
    engine::SceneObject* root() const { return _root.get(); }
    engine::SceneObject* avatar() const { return _avatar.get(); }
    engine::SceneObject* modelPart() const { return _modelEff.get(); }
    engine::Camera* modelCamera() const { return _modelCamera.get(); }
    const UIModelPlayerInfo& curInfo() const { return _curInfo; }
    const UIModelPlayerInfo& nextInfo() const { return _nextInfo; }
    int64_t planarShadowId() const { return _plannarShadowId; }
    bool gray() const { return _gray; }
    const std::vector<std::shared_ptr<HangerEffect>>* effects() const { return _effects.effects(); }
    bool hangerTimerOn() const { return _effects.timerOn(); }

private:
    void defaults();
    void makeRoot(engine::SceneObject* parent);
    void onBundleLoaded(LoadRequest* req, const std::any&);
    void onBundleError(LoadRequest* req, const std::any&);
    void onInstance(const std::shared_ptr<engine::Object>& obj, const std::any&);
    void requestInstance();
    void dropNext();
    void releaseCur();
    void searchModelPart();
    void searchCamera();
    void removeCamera();
    void applyPlanarShadow();
    void removePlanarShadow();
    void applyGray();
    void onShaderLoaded(LoadRequest* req, const std::any&);
    void onModelAniExit();
    /// The script's animation-end callback, contained.
    void callAniExit();
    void onCamAniExit();
    void callLoaded();
    void createHangerEff(const std::string& name);

    int32_t _act = -1;
    std::string _actName;
    bool _gray = false;
    bool _hasSetGray = false;
    bool _particalGray = false;
    std::string _grayShader = "Transparent_Gray";
    bool _isActive = true;
    bool _bPlayModelAni = false;
    bool _bPlayCamAni = false;
    float _direction = 0;
    engine::Vector3 _modelPosition{0, 0, 0};
    engine::Vector3 _modelScale{1, 1, 1};
    HangerEffectList _effects;
    int32_t _layer = 12;
    int32_t _defaultLayer = -1;
    bool _bPlanarShadow = false;
    int64_t _plannarShadowId = 0;
    bool _isDispose = false;
    UIModelPlayerInfo _curInfo, _nextInfo;
    std::unique_ptr<EffectUitl::ShaderDic> shaderDic;
    std::shared_ptr<ShaderLoadParam> slp;
    bool _shaderLoading = false;
    engine::SceneObject* _parent = nullptr;
    std::shared_ptr<engine::SceneObject> _root;
    std::shared_ptr<N3dLoadParam> _curRes, _nextRes;
    std::shared_ptr<engine::SceneObject> _avatar;
    std::shared_ptr<engine::SceneObject> _modelEff;
    std::shared_ptr<engine::Camera> _modelCamera;
    std::shared_ptr<AnimationListener> _playerAniListener, _camAniListener;
    std::shared_ptr<engine::Animation> _playerAnimation, _camAnimation;
    std::shared_ptr<engine::Animator> _playerAnimator, _camAnimator;
    LuaRefPtr _callBackTable, _loadedCallBackLuaFun, _aniExitLuaFun;
    uint64_t _answers = 0;
};
