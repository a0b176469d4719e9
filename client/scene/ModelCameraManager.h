#pragma once
// The camera that renders models into the interface. Its bundle loads with the scene
// work; until then init only records that it was asked for.
#include <any>
#include <memory>

#include "engine/Camera.h"

class ModelCameraManager {
public:
    static ModelCameraManager* getInstance();
    /// Loads the model camera bundle "/shader/modelcamera" once.
    static void init();
    /// The model camera is loaded and has an animation controller name.
    static bool bAddCamAniController();

    /// Adapts the model camera's view size to the screen and the shown scene.
    void onUpdateCamSize(const std::any& payload);
    int camSizeUpdates = 0;

    /// Switch the model camera's shadows and post-processing when it has pipeline camera data.
    void setRenderShadow(bool val);
    void setRenderPostProcessing(bool val);
    /// Pipeline camera data of the model camera; null until the camera is loaded.
    std::shared_ptr<engine::CameraRenderData> cameraData;

    bool initRequested = false;
    bool hasAnimController = false;
};
