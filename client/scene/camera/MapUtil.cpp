/*
 * Static helpers that keep no state of their own. The ground functions cast a ray against
 * GROUND_MASK: those starting from a world position go through GetGroundY2(), which casts straight
 * down, while the screen version casts through the main camera. The other routines stand alone;
 * CaptureCamera() borrows the caller's camera for one render and then gives back its viewport.
 */
#include "scene/camera/MapUtil.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalVar.h"
#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/Material.h"
#include "engine/Physics.h"
#include "engine/RenderSettings.h"
#include "engine/RenderTexture.h"
#include "engine/SafeMath.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Shader.h"

using engine::Vector3;

// GetGroundY2() leaves y alone on a miss, so the result is then pos.y without offsetY.
float MapUtil::GetGroundY(const Vector3& pos, float offsetY, float length, int32_t startHeight) {
    float y = pos.y;
    GetGroundY2(pos, y, offsetY, length, static_cast<float>(startHeight));
    return y;
}

// The ray starts startHeight above the position, so it also finds ground somewhat higher than pos.
// The length counts from that raised start: with height 5 and length 25 it reaches 20 below pos.
// result is written only on a hit.
bool MapUtil::GetGroundY2(const Vector3& pos, float& result, float offsetY, float length, float startHeight) {
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(pos + Vector3{0, startHeight, 0}, {0, -1, 0}, hit, length, GROUND_MASK)) return false;
    result = hit.point.y + offsetY;
    return true;
}

Vector3 MapUtil::GetGround(const Vector3& pos, float offsetY, float length) {
    return {pos.x, GetGroundY(pos, offsetY, length, 5), pos.z};
}

void MapUtil::SetGroundPostion(engine::SceneObject* obj) {
    if (!engine::alive(obj)) return;
    Vector3 p = obj->transform().position();
    // Lifts the object 0.03 above the ground; without ground in reach its height stays the same.
    p.y = GetGroundY(p, 0.03f, 25, 5);
    obj->transform().setPosition(p);
}

// groundPoint keeps its old value when there is no main camera or no hit, so check the return
// value first.
bool MapUtil::GetGroundByScreenPoint(const Vector3& screenPoint, Vector3& groundPoint, float length) {
    auto cam = GlobalVar::mainCamera();
    if (!cam) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(cam->screenPointToRay(screenPoint), hit, length, GROUND_MASK)) return false;
    groundPoint = hit.point;
    return true;
}

// Unloads the textures but leaves the pointers in data set; DestoryAllLightmapData() clears them
// itself.
void MapUtil::DestoryLightMapData(const std::shared_ptr<engine::LightmapData>& data) {
    if (!data) return;
    if (data->lightmapColor) engine::Resources::unloadAsset(data->lightmapColor);
    if (data->lightmapDir) engine::Resources::unloadAsset(data->lightmapDir);
}

void MapUtil::DestoryAllLightmapData() {
    for (const auto& d : engine::LightmapSettings::lightmaps()) {
        DestoryLightMapData(d);
        // Drops the references as well, so that anyone still holding this entry does not reach an
        // unloaded texture.
        if (d) d->lightmapColor.reset(), d->lightmapDir.reset();
    }
    engine::LightmapSettings::setLightmaps({});
}

void MapUtil::CalcCameraCornersByDistance(const engine::Camera& camera, float distance, std::array<Vector3, 4>& corners) {
    // Viewport corners at that depth: top-left, top-right, bottom-left, bottom-right.
    corners[0] = camera.viewportToWorldPoint({0, 1, distance});
    corners[1] = camera.viewportToWorldPoint({1, 1, distance});
    corners[2] = camera.viewportToWorldPoint({0, 0, distance});
    corners[3] = camera.viewportToWorldPoint({1, 0, distance});
}

// All four edges count as inside: (10, 10) lies in a rectangle at 0, 0 of size 10 by 10. A
// negative width or height matches no point.
bool MapUtil::RectIntersectPoint(float x, float y, float width, float height, float px, float py) {
    return x <= px && px <= x + width && y <= py && py <= y + height;
}

bool MapUtil::IsOpenScene(const std::string& sceneName) {
    auto s = engine::SceneManager::getSceneByName(sceneName);
    return s && s->isLoaded();
}

std::shared_ptr<engine::Texture2D> MapUtil::CaptureCamera(engine::Camera& camera, engine::Rect rect, float scale) {
    const float sw = static_cast<float>(engine::Screen::width()), sh = static_cast<float>(engine::Screen::height());
    // Only what lies on the screen can be read back.
    using engine::safe::clampOr;
    const float x0 = clampOr(rect.x, 0.0f, sw, 0.0f), y0 = clampOr(rect.y, 0.0f, sh, 0.0f);
    // Cutting both corners, not the size, keeps the visible part in place: x -50 with width 200
    // gives the corners 0 and 150, so a width of 150.
    const float x1 = clampOr(rect.x + rect.width, 0.0f, sw, 0.0f), y1 = clampOr(rect.y + rect.height, 0.0f, sh, 0.0f);
    rect = {x0, y0, x1 - x0, y1 - y0};
    // Computed as double so that the range test comes before the conversion to int; a width of 150
    // at scale 0.5 gives 75.
    const double w = std::floor(static_cast<double>(rect.width) * scale);
    const double h = std::floor(static_cast<double>(rect.height) * scale);
    // Written as a negated condition so that a size that is not a number is refused too, since
    // every comparison with it is false.
    if (!(w >= 1 && h >= 1 && w <= MAX_CAPTURE && h <= MAX_CAPTURE)) {
        engine::Debug::logError("CaptureCamera: capture size out of range");
        return nullptr;
    }
    const int iw = static_cast<int>(w), ih = static_cast<int>(h);
    // Kept for the end, because the render below needs the full viewport.
    const engine::Rect oldRect = camera.rect;
    camera.rect = {0, 0, 1, 1};  // the whole screen
    auto rt = std::make_shared<engine::RenderTexture>(iw, ih, 16);
    camera.targetTexture = rt;
    camera.render();
    // readPixels takes its pixels from the active render texture, so this has to be set before the
    // read.
    engine::RenderTexture::active() = rt;
    auto tex = std::make_shared<engine::Texture2D>(iw, ih);
    tex->wrapMode = engine::TextureWrapMode::Clamp;
    tex->filterMode = engine::FilterMode::Trilinear;
    tex->readPixels(rect, 0, 0);
    tex->apply();
    tex->compress(false);
    // The camera and the active slot let go of the render texture before it is destroyed.
    camera.targetTexture.reset();
    engine::RenderTexture::active().reset();
    engine::Asset::destroyObject(rt.get());
    camera.rect = oldRect;
    return tex;
}

void MapUtil::AdjustSkybox() {
    try {
        auto sky = engine::RenderSettings::skybox();
        if (!sky || !sky->shader()) return;
        // Looks the shader up again by its own name and assigns the one found; without a find the
        // present shader stays.
        if (auto s = engine::Shader::find(sky->shader()->name())) sky->setShader(s);
    } catch (...) {
        // Any failure leaves the sky box as it was.
    }
}
