#pragma once
// The camera that renders models into the interface. Its bundle loads with the scene
// work; until then init only records that it was asked for.
class ModelCameraManager {
public:
    static ModelCameraManager* getInstance();
    /// Loads the model camera bundle "/shader/modelcamera" once.
    static void init();
    /// The model camera is loaded and has an animation controller name.
    static bool bAddCamAniController();

    bool initRequested = false;
    bool hasAnimController = false;
};
