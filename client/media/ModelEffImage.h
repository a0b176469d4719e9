#pragma once
// The widget that shows a model view's render texture on a raw image: it asks the
// render-texture registry for the view of a configuration id or a model name, hands a view
// without a row of its own the camera settings it holds, forwards actions, rotation, the
// light and hung effects, turns the model while the user drags it, and relays the view's
// load and animation events to script callbacks. The content shows while the widget is
// active and its view is loaded.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Rect.h"
#include "engine/Vector.h"
#include "media/UIModelEffectData.h"
#include "ui/widgets/SimpleComponent.h"

class LoadRequest;
class UIModelEffect;
namespace engine {
class Camera;
class Material;
class RawImage;
class RenderTexture;
}

/// The graphic's shader by name, shared by the model images: "Default No-Alpha" takes the
/// shared model material, another name the shader of that name (a new material on it);
/// the shader bundle is loaded first when it has not been.
class ModelImageShader : public engine::LifetimeOwner {
public:
    /// A widget disposed or pooled while the bundle loads gets nothing.
    void set(SimpleComponent& w, engine::RawImage* raw, const std::string& name);
    void clear(engine::RawImage* raw);
    const std::string& name() const { return name_; }
    void forget() { name_.clear(); }

private:
    void apply();
    void onShaderLoaded(LoadRequest*, const std::any&);

    std::string name_;
    /// The widget this shader belongs to (it owns this record, so it outlives it).
    UIComponent* owner_ = nullptr;
    engine::RawImage* raw_ = nullptr;
    std::shared_ptr<engine::Material> own_;
    bool waiting_ = false;
};

class ModelEffImage : public SimpleComponent {
public:
    static constexpr const char* kPoolType = "ModelEffImage";
    static constexpr const char* kDragTimer = "UIModelEffDrag";

    explicit ModelEffImage(engine::SceneObject* parent);

    void buildShowItem() override;
    void dispose() override;
    void setEnable(bool value) override;
    void doWhenReturnPool() override;
    std::string getPoolType() override { return kPoolType; }
    void onPress(engine::PointerEventData* e, bool state) override;

    void setModelEffId(const std::string& id);
    void setUrl(const std::string& url, const std::string& modelName);
    void clearModelEff(bool removeNow);
    void setAction(int32_t act) { setAction(act, 0); }
    void setAction(int32_t val, int32_t endAct);
    void setActionName(const std::string& actName, const std::string& endActName = std::string());
    /// x and y from the first two components, the width from the fourth, the height from the third.
    void setUVRect(const engine::Vector4& v);
    void setShader(const std::string& name);
    void setModelEffEnable(bool value);
    void setModelEffDir(float dir);
    void setCamColor(const std::string& text);
    void setRTSize(float w, float h);
    void setCamPos(float px, float py, float pz);
    void setCamRot(float rx, float ry, float rz);
    void setCamField(float fieldView, float nearClip, float farClip, bool isOrtho);
    void showLight(float intensity = 1);
    void hideLight();
    void addHangerEff(const std::string& name);
    void removeHangerEff(const std::string& name);
    void removeHangerEff();
    void addLuaLoadCompleteFun(const LuaRefPtr& table, const LuaRefPtr& fun) { addScript(loadCompleteLuaList, table, fun); }
    void addLuaAniCompleteFun(const LuaRefPtr& table, const LuaRefPtr& fun) { addScript(aniCompleteLuaList, table, fun); }
    void addLuaAniAttackedFun(const LuaRefPtr& table, const LuaRefPtr& fun) { addScript(aniAttackedLuaList, table, fun); }
    void removeLuaLoadCompleteFun(const LuaRefPtr& table, const LuaRefPtr& fun) { removeScript(loadCompleteLuaList, table, fun); }
    void removeLuaAniCompleteFun(const LuaRefPtr& table, const LuaRefPtr& fun) { removeScript(aniCompleteLuaList, table, fun); }
    void removeLuaAniAttackFun(const LuaRefPtr& table, const LuaRefPtr& fun) { removeScript(aniAttackedLuaList, table, fun); }

    const std::string& modelEffId() const { return _modelEffId; }
    const std::string& generateId() const { return _generateId; }
    bool canRot() const { return _canRot; }
    void setCanRot(bool v);
    bool resetBgSize() const { return _resetBgSize; }
    void setResetBgSize(bool v) { _resetBgSize = v; }
    engine::Rect uvRect() const { return imgRect; }
    const std::shared_ptr<UIModelEffect>& view() const { return _uiModelEff; }
    engine::RawImage* rawImage() const;
    bool lightShown() const { return _bshowLight; }

    bool isShareEffCam = true;

private:
    void onLoaded();
    void onAniAttacked(int32_t act, const std::string& actName);
    void onAniComplete(int32_t act, const std::string& actName);
    void onDragTick(float);
    void updateVisibility();
    void forgetSettings();
    VoidCallback loadCb() { return VoidCallback::bind<&ModelEffImage::onLoaded>(this); }
    AniCallBack attackCb() { return AniCallBack::bind<&ModelEffImage::onAniAttacked>(this); }
    AniCallBack completeCb() { return AniCallBack::bind<&ModelEffImage::onAniComplete>(this); }
    /// Asks for the view of `id`; false when `id` is empty or held already.
    bool bind(const std::string& id);

    bool _canRot = false;
    int32_t _act = -1, _endAction = 0;
    std::string _actName, _endActName;
    std::string _modelEffId, _generateId;
    bool _resetBgSize = false;
    float startMousePos = 0, startDir = 0;
    float _dir = 0;
    bool _bshowLight = false;
    std::string _camColor;
    std::optional<engine::Vector2> _rtSize;
    std::optional<engine::Vector3> _camPos, _camRot;
    std::optional<engine::Vector4> _camView;
    std::shared_ptr<UIModelEffect> _uiModelEff;
    engine::Rect imgRect{0, 0, 1, 1};
    ScriptList loadCompleteLuaList, aniCompleteLuaList, aniAttackedLuaList;
    ModelImageShader shader_;
};

/// A widget with a slot, a camera and a 720 x 720 render texture of its own that shows
/// whatever the scripts put under its root on the model-view layer.
class UIModeEffGroupImage : public SimpleComponent {
public:
    static constexpr const char* kPoolType = "UIModeEffGroupImage";

    explicit UIModeEffGroupImage(engine::SceneObject* parent);

    void buildShowItem() override;
    void dispose() override;
    void doWhenReturnPool() override;
    std::string getPoolType() override { return kPoolType; }

    engine::SceneObject* root() const { return _root.get(); }
    engine::Camera* camera() const { return _uiCam.get(); }
    const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return _renderTexture; }
    void setCamField(float fieldView, float nearClip, float farClip, bool isOrtho);
    void setShader(const std::string& name);
    engine::RawImage* rawImage() const;

private:
    int32_t _rtWidth = 720, _rtHeight = 720;
    std::shared_ptr<engine::SceneObject> _root;
    std::shared_ptr<engine::RenderTexture> _renderTexture;
    std::shared_ptr<engine::Camera> _uiCam;
    std::shared_ptr<engine::SceneObject> _uiCamObj;
    ModelImageShader shader_;
};
