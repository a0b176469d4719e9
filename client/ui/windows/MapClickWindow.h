#pragma once
// The map's touch overlay: the full-screen window at the bottom of the stack (layer 0) that
// gets every touch no other window takes. One-finger drags of its drag area move the camera
// by the shown scene's drag mode (1 ground pan, 2 orbit by angles, 3 pan in a vertical
// plane); taps on scene colliders (layer mask 512) post "MAP_COLLIDER_CLICK_DOWN" and
// "MAP_COLLIDER_CLICK_UP", select tapped actors and report hexagon-map cells; in distance
// mode presses place the distance marker. Its content is the global container of the
// actors' head-up displays.
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "ui/windows/Window.h"

class CameraViewHandle;
class ScrollArea;
class SceneConfigData;
namespace engine {
class PointerEventData;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

class MapClickWindow : public Window {
    ENGINE_COMPONENT(MapClickWindow)
public:
    MapClickWindow();

    void dispose() override;

    std::shared_ptr<CameraViewHandle> cameraViewHandle();
    engine::Transform* camTf();
    /// A camera view handle exists and more than one touch is down.
    bool checkTouchOper();

    bool checkDis = false;
    float lastClickTime = -1;
    std::optional<std::string> clickStr;

    // ---- Read by tests -----------------------------------------------------------------------
    int32_t dragType() const { return _dragType; }
    float areaWidth() const { return _areaWidth; }
    float areaHeight() const { return _areaHeight; }
    float dragMapRate() const { return _dragMapRate; }
    ScrollArea* scrollArea() const { return _scrollArea.get(); }
    engine::RectTransform* areaTf() const { return _areaTf.get(); }
    /// The drag position (H, V): the area rectangle's centre offset.
    engine::Vector2 dragPos() const;

protected:
    void buildShowItem() override;
    void onScreenResize(const std::any& obj) override;

private:
    void onCheckDis(const std::any& a);
    void onDragAreaInit(const std::any& a);
    void onShowDragArea(const std::any& a);
    void onCamPosUpdate(const std::any& a);
    void onCamDragStop(const std::any& a);
    void onDragAreaUpdate(const std::any& a);
    void onCamTransformChange(const std::any& a);
    void onAngleChangeSync(const std::any& a);
    void onDragStateUpdate(const std::any& a);
    void listenAll(bool on);

    void onValueChanged(engine::Vector2 v);
    void onPointerDown(engine::PointerEventData* e);
    void onPointerUp(engine::PointerEventData* e);

    void computeCamForward();
    void setHalfSizes(float w, float h);
    void setAxesBySize();
    void applyAreaSize();
    void placeArea(float h, float v);
    /// Places the area from a camera look position (modes 1 and 3).
    void placeFromLook(const engine::Vector3& look);
    /// Places the area from the camera's current pan and tilt (mode 2).
    void placeFromAngles();
    void placeDistanceMarker();
    void releaseSelected();

    bool _isClickHexagonMap = false;
    float _startMouseX = 0, _startMouseY = 0;
    float _dragMapRate = 1;
    float _areaWidth = 0, _areaHeight = 0;
    float _areaWidthHalf = 0, _areaHeightHalf = 0;
    float _cameraDragRate = 1;
    engine::Vector3 _dragCenterPos;
    std::weak_ptr<engine::SceneObject> _clickObj;
    std::shared_ptr<engine::SceneObject> _dragObj;
    std::shared_ptr<engine::RectTransform> _dragTf;
    std::shared_ptr<engine::RectTransform> _areaTf;
    std::shared_ptr<ScrollArea> _scrollArea;
    std::shared_ptr<CameraViewHandle> _cameraViewHandle;
    std::weak_ptr<engine::SceneObject> _camObj;
    engine::Vector3 camForward;
    int32_t _dragType = 0;
    float _minPanAngle = 0, _maxPanAngle = 0, _midPanAngle = 0;
    float _minTitleAngle = 0, _maxTitleAngle = 0, _midTitleAngle = 0;
    float _angleScaRate = 10;
    bool _listening = false;
};
