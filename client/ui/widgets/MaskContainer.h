#pragma once
// A container that clips its children: an optional background sprite of an atlas, a stencil
// mask (clipping to that sprite) or a rectangle mask with padding, and an inner object "sub"
// whose pivot scripts move and in whose local space they read the pointer. Its alpha can be
// forwarded to a script function.
#include <any>
#include <memory>
#include <string>

#include "engine/Image.h"
#include "ui/widgets/ClipMasks.h"
#include "resources/Requester.h"
#include "ui/widgets/SimpleComponent.h"

class AtlasLoadParam;
class LoadRequest;

class MaskContainer : public SimpleComponent {
public:
    static constexpr const char* kPoolType = "MaskContainer";
    static constexpr const char* kHolder = "AtlasImage";

    explicit MaskContainer(engine::SceneObject* parent);

    void buildShowItem() override;
    void dispose() override;
    void doWhenReturnPool() override;
    std::string getPoolType() override { return kPoolType; }
    float alpha() const override;
    void setAlphaValue(float a) override;

    /// Adds the background image when there is none.
    void addImage();
    void buildSub();
    engine::SceneObject* sub() const { return _sub.get(); }
    engine::RectTransform* subRect() const { return _subRect; }
    void setSubRectPivot(float x, float y);
    /// Stores the pointer position in the inner rectangle's space (the content's without one).
    void refreshTouchPosInverseSubTf();
    float touchSubRectPx() const { return _touchSubRectPx; }
    float touchSubRectPy() const { return _touchSubRectPy; }
    void addAlphaChangeFun(const LuaRefPtr& table, const LuaRefPtr& fun);
    void removeAlphaChangeFun();
    void setAltas(const std::string& atlas, const std::string& spriteName) { setAltas(atlas, spriteName, 99); }
    void setAltas(const std::string& atlas, const std::string& spriteName, int32_t priority);
    void resetSize();
    void addMask();
    void addRectMask2D();
    /// The rectangle mask's padding from (left, right, top, bottom).
    void setPadding(float left, float right, float top, float bottom);
    void clearRes();
    void clearAtlas();
    void removeMask();
    void clearMask();
    engine::Image* image() const { return static_cast<engine::Image*>(_component.get()); }
    engine::Mask* mask() const { return masks_.mask.get(); }
    engine::RectMask2D* rectMask2D() const { return masks_.rectMask2D.get(); }
    const std::string& atlas() const { return _atlas; }
    const std::string& spiteName() const { return _spiteName; }

    bool dispathUIClickEvent = true;

private:
    void onLoadComplete(LoadRequest* request, const std::any& custom);
    void onErrorLoaded(LoadRequest* request, const std::any& custom);
    void delayLoadComplete();
    void releaseSub();

    std::string _atlas, _spiteName, _url;
    std::shared_ptr<AtlasLoadParam> res;
    std::shared_ptr<engine::SceneObject> _sub;
    engine::RectTransform* _subRect = nullptr;
    LuaRefPtr alphaChangeTab, alphaChangeFun;
    float _touchSubRectPx = 0, _touchSubRectPy = 0;
    ClipMasks masks_;
    bool loading_ = false;
};
