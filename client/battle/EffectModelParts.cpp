/*
 * Prepares an effect model for drawing: its camera becomes a stacked overlay and its particle
 * systems get a speed, both within what DeviceQuality allows.
 */
#include "battle/EffectModelParts.h"

#include "core/GlobalVar.h"
#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "platform/DeviceQuality.h"

std::shared_ptr<engine::Camera> EffectModelParts::overlayCamera(engine::SceneObject* model) {
    if (!model) return nullptr;
    auto cam = model->getComponent<engine::Camera>();
    // An inactive camera counts too, hence false.
    if (!cam) cam = firstBelow<engine::Camera>(model, false);
    if (!cam || !cam->sceneObject()) return nullptr;
    auto data = cam->sceneObject()->getComponent<engine::CameraRenderData>();
    if (!data) data = cam->sceneObject()->addComponent<engine::CameraRenderData>();
    data->renderType = engine::CameraRenderType::Overlay;
    data->renderShadows = false;
    data->renderPostProcessing = DeviceQuality::instance()->bEnablePostProcessing();
    GlobalVar::addCamToStack(cam);
    return cam;
}

void EffectModelParts::setParticleSpeed(const std::vector<std::shared_ptr<engine::ParticleSystem>>& systems,
                                        float speed) {
    const int32_t cap = DeviceQuality::instance()->particlesMaxNum();
    for (auto& ps : systems) {
        if (!ps) continue;
        ps->simulationSpeed = speed;
        // With a cap of 100, a system at 300 drops to 100 and one at 40 stays. A later, higher cap
        // doesn't raise it again.
        if (ps->maxParticles > cap) ps->maxParticles = cap;
    }
}
