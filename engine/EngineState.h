#pragma once
// The engine stand-in's process-wide values, kept in one record owned by the singleton
// registry so every test starts from the defaults.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "Debug.h"
#include "GUI.h"
#include "Input.h"
#include "Math.h"
#include "RenderPipeline.h"
#include "Screen.h"
#include "Resources.h"
#include "SpriteAtlasManager.h"

namespace engine {

class Material;
class Scene;
class SceneLoadOperation;
class SceneObject;

struct EngineState {
    // Application.
    int targetFrameRate = -1;
    bool runInBackground = false;
    std::string persistentDataPath = ".";
    std::string streamingAssetsPath = ".";
    bool playing = true;
    bool quitRequested = false;
    std::vector<std::string> openedUrls;
    std::string platform = "LinuxPlayer";
    std::string graphicsDeviceName = "Headless";
    Signal<> lowMemory;
    Signal<const std::string&, const std::string&, LogType> logMessage;

    // Debug output.
    Debug::Sink debugSink;
    bool debugSilent = false;

    // Screen.
    int screenWidth = 1280;
    int screenHeight = 720;
    int sleepTimeout = SleepTimeout::SystemSetting;
    Rect safeArea{0, 0, 1280, 720};
    ScreenOrientation screenOrientation = ScreenOrientation::AutoRotation;
    Screen::AutoRotate autorotate;

    // Input.
    InputState input;

    // Scene.
    std::vector<std::shared_ptr<SceneObject>> roots;
    struct Scenes {
        std::vector<std::shared_ptr<Scene>> list;  // the first scene first
        std::shared_ptr<Scene> active;
        std::vector<std::weak_ptr<SceneLoadOperation>> loads;
        int loadFrames = 2;
        std::string unloadFailure;
    };
    Scenes sceneState;
    /// The environment's sky box material (RenderSettings).
    std::shared_ptr<Material> skybox;

    // Graphics.
    std::shared_ptr<RenderPipelineAsset> pipelineAsset;
    std::map<std::string, float> shaderFloats;
    std::vector<std::weak_ptr<AsyncOperation>> pendingOps;
    int unloadRequests = 0;
    int gcCollections = 0;
    Signal<const std::string&, const SpriteAtlasManager::AtlasCallback&> atlasRequested;

    // GUI.
    std::vector<GuiCall> guiCalls;
    std::vector<std::string> guiPresses;

    static EngineState& get();
    ~EngineState();
};

}  // namespace engine
