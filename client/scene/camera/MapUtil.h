#pragma once
// Routines around the 3D map: ground ray casts on the ground layer, lightmap release,
// camera corner points, rectangle tests and camera captures.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/LightmapSettings.h"
#include "engine/Rect.h"
#include "engine/SceneObject.h"
#include "engine/Texture2D.h"

class MapUtil {
public:
    static constexpr int GROUND_MASK = 256;
    /// Largest side of a capture in pixels.
    static constexpr int MAX_CAPTURE = 8192;

    static float GetGroundY(const engine::Vector3& pos, float offsetY, float length, int32_t startHeight);
    static bool GetGroundY2(const engine::Vector3& pos, float& result, float offsetY, float length, float startHeight);
    static engine::Vector3 GetGround(const engine::Vector3& pos, float offsetY, float length);
    static void SetGroundPostion(engine::SceneObject* obj);
    static bool GetGroundByScreenPoint(const engine::Vector3& screenPoint, engine::Vector3& groundPoint, float length);
    static void DestoryAllLightmapData();
    static void DestoryLightMapData(const std::shared_ptr<engine::LightmapData>& data);
    static void CalcCameraCornersByDistance(const engine::Camera& camera, float distance,
                                            std::array<engine::Vector3, 4>& corners);
    static bool RectIntersectPoint(float x, float y, float width, float height, float px, float py);
    /// Whether a scene of that name is loaded.
    static bool IsOpenScene(const std::string& sceneName);
    /// The camera's picture of the rectangle (cut to the screen) at that scale; null when the
    /// scaled size is outside 1..MAX_CAPTURE pixels.
    static std::shared_ptr<engine::Texture2D> CaptureCamera(engine::Camera& camera, engine::Rect rect, float scale);
    static void AdjustSkybox();
    static void CalcBoxCollider(engine::SceneObject* /*obj*/) {}
    template <class T>
    static std::vector<std::shared_ptr<T>> GetComponentsInChildren(engine::SceneObject& parent) {
        std::vector<std::shared_ptr<T>> out;
        collect(parent, out);
        return out;
    }

private:
    template <class T>
    static void collect(engine::SceneObject& o, std::vector<std::shared_ptr<T>>& out) {
        if (auto c = o.getComponent<T>()) out.push_back(c);
        for (int i = 0; i < o.transform().childCount(); ++i)
            if (auto* ch = o.transform().getChild(i)->sceneObject()) collect(*ch, out);
    }
};
