#pragma once
// The tutorial guide's mask: a full-screen dimmer with one shaped hole (circle, rectangle or
// capsule, optionally rotated) over the thing the player is asked to touch. The hole sits at
// a fixed place or on a target: a child of a shown window by path, an object the scripts
// hold, or a guide finder request. A target made late is polled for until
// `findTargetOverTime`; a target whose widget tweens is waited for. The hole can shrink from
// a large start size with a critically damped spring. Touches inside the hole are passed on
// to the target: to its widget for interface targets, by a physics ray for scene targets.
//
// The update timer ("onMaskShrinkUpdate", 0.02 s) exists only while a shrink runs, a search
// or tween wait is pending, or a pressed scene object is held.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/widgets/SimpleComponent.h"

namespace engine {
class Material;
class Transform;
class PointerEventData;
}  // namespace engine
class LoadRequest;

class MaskObj : public SimpleComponent {
public:
    static constexpr const char* kPoolType = "MaskObj";
    static constexpr const char* ScrollContainerStr = "ScrollContainer";
    static constexpr const char* ThingContainerStr = "Thing";
    static constexpr const char* kShaderName = "GuideMask";
    static constexpr const char* kTimerName = "onMaskShrinkUpdate";

    /// The hole's shape.
    enum MaskObjType : int32_t { CIRCLE = 0, RECTANGLE = 1, CIRCLERECTANGLE = 2, NONE = 3 };
    using Rect4 = std::array<float, 4>;

    explicit MaskObj(engine::SceneObject* parent);
    ~MaskObj() override;

    void buildShowItem() override;
    void dispose() override;
    void doWhenReturnPool() override;
    std::string getPoolType() override { return kPoolType; }
    /// Sizes below 1 take the design background's size.
    void SetDimensions(int32_t w, int32_t h) override;
    void setGray(bool) override {}
    void checkListener(bool bForce) override;
    void onMouseClickFun(engine::PointerEventData* e) override;
    void onMouseDownFun(engine::PointerEventData* e) override;
    void onMouseUpFun(engine::PointerEventData* e) override;
    void clearListener() override;

    // ---- Shape -------------------------------------------------------------------------------
    int32_t mTypeValue() const { return _mType; }
    /// Ignores values that are no shape.
    void setMTypeValue(int32_t v);
    MaskObjType mType() const { return _mType; }
    void setMType(MaskObjType t);
    float rotAngle() const { return _rotAngle; }
    void setRotAngle(float a);
    float centerPosX() const { return _center[0]; }
    float centerPosY() const { return _center[1]; }
    float centerRectW() const { return _center[2]; }
    float centerRectH() const { return _center[3]; }
    float diameter() const { return _diameter; }
    int32_t posType() const { return _posType; }
    bool bGetTarget() const { return _targetTf.lock() != nullptr; }
    bool isShrinkEnd() const { return _shrinkTime <= 0; }
    bool bHandleTarget() const { return _bHandleTarget; }
    void setBHandleTarget(bool v) { _bHandleTarget = v; }
    bool bTargetCanPress() const { return _bTargetCanPress; }
    void setBTargetCanPress(bool v) { _bTargetCanPress = v; }
    bool bTargetCanLongPress() const { return _bTargetCanLongPress; }
    /// Also sets `canLongPress` of a scroll-view target widget.
    void setBTargetCanLongPress(bool v);

    float findTargetOverTime = 2;
    bool bCheckTargetTweenState = true;

    // ---- Placing the hole --------------------------------------------------------------------
    void setTargetInfo(const std::string& winName, const std::string& path, int32_t posType, float px, float py,
                       float w, float h, float delayFindTime, bool bHandleTrget = true);
    void setTarget(const std::shared_ptr<engine::SceneObject>& obj, int32_t posType, float px, float py, float w,
                   float h, bool bHandleTrget);
    void setTarget(const std::shared_ptr<engine::SceneObject>& obj, int32_t posType, bool bHandleTrget = true) {
        setTarget(obj, posType, 0, 0, 0, 0, bHandleTrget);
    }
    /// A fixed hole, passing no touch on.
    void setTarget(float px, float py, float w, float h) { setTarget(nullptr, 1, px, py, w, h, false); }
    void setTargetFindInfo(float t, int32_t posType, float px, float py, float w, float h, bool bHandleTrget);
    void clearTarget();
    void setShrinkValue(float sTime, float startW, float startH);
    void clearShrink();
    /// Whether a point of the mask's local space lies in the hole.
    bool checkInRect(float rx, float ry) const;

    // ---- Script callbacks --------------------------------------------------------------------
    void addShrinkCallBack(const LuaRefPtr& tab, const LuaRefPtr& shrinkComplete, const LuaRefPtr& shrinkFail);
    void addInitCallBack(const LuaRefPtr& tab, const LuaRefPtr& fun);
    void addSelectedCall(const LuaRefPtr& tab, const LuaRefPtr& fun);
    void callSelectedFun();

    // ---- Read by tests and the touch handling --------------------------------------------------
    const Rect4& startCenter() const { return _startCenter; }
    float shrinkStartValue() const { return _shrinkStartValue; }
    bool timerAdded() const { return _bAddTime; }
    engine::Material* material() const { return _material.get(); }
    UIComponent* targetComponent() const { return _targetComponent.lock().get(); }
    const std::optional<std::string>& clickStr() const { return _clickStr; }
    bool pendingSearch() const { return _startFindTargetTime > 0; }

    /// The shader bundle's completion: the registry is started when it was not, then the
    /// material is made.
    void onShaderLoaded(LoadRequest* req, const std::any& param);
    void updateComponentShader();

private:
    void calculationRect();
    void checkShowState();
    void setCenterShader(const Rect4& c);
    void setSilder(float v);
    /// The target's widget through its pool link, else one found by the walk up the parents
    /// (when `walk`). No link found: no widget.
    void resolveComponent(engine::Transform* target, bool walk);
    void applyLongPressToScroll();
    /// The common tail of placing the hole on a resolved target.
    void placeOnTarget(float px, float py, bool withClearTimer);
    /// Finds the target's component, then waits while it tweens (when asked to) or places on it.
    void placeOnTargetOrWait(engine::Transform& target, float px, float py);
    bool isScrollTarget() const;
    bool targetTweening() const;
    bool checkShrink();
    void onMaskShrinkUpdate(float dt);
    void addTimer();
    void clearTimer();
    void releaseSelected();
    void clearPressObject();
    bool isSceneTarget() const;
    /// The pointer in the mask's local space, when it reaches the mask's plane.
    bool pointerLocal(float& x, float& y);
    bool pointerInHole();
    void callInitFun();
    void callShrinkComplete();
    void callShrinkFail();
    enum class Which { Fun, OtherFun };
    static void callList(const ScriptList* list, Which which);
    static void addPerTable(ScriptList& list, const LuaRefPtr& tab, const LuaRefPtr& fun);

    Rect4 _startCenter{0, 0, 0, 0};
    float _shrinkTime = 0;
    float _shrinkStartValue = 0;
    float _shrinkVelocity = 0;
    float _shrinkVelocityH = 0, _shrinkVelocityV = 0;
    float _diameter = 0;
    float _rotAngle = 0;
    bool _bAddTime = false;
    Rect4 _center{0, 0, 0, 0};
    MaskObjType _mType = NONE;
    std::shared_ptr<engine::Material> _material;
    float _startMouseX = 0, _startMouseY = 0;
    std::optional<std::string> _clickStr;
    std::weak_ptr<engine::SceneObject> _clickObj;
    bool _isClickHexagonMap = false;
    std::weak_ptr<engine::SceneObject> _targetTf;
    std::weak_ptr<UIComponent> _targetComponent;
    std::optional<std::string> _targetWinName;
    std::optional<std::string> _targetPath;
    float _startFindTargetTime = 0;
    float _delayCheckFindTargetTime = 0;
    int32_t _posType = 0;
    bool _bHandleTarget = true;
    bool _needCheckTargetTweenState = false;
    bool _bTargetMouseDown = false;
    bool _bTargetCanLongPress = false;
    bool _bTargetCanPress = true;
    ScriptList _luaShrinkCallBackList;
    ScriptList _luaSelectedCallBackList;
    ScriptList _luaInitPosCallBackList;
};
