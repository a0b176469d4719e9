#pragma once
// The start-up component and the framework's frame loop.
//
// Start-up is a machine of five numbered steps, one tested per frame, then a chain of bus
// events (unpacking, the update check, the resource catalogue, the script pack and the
// first configuration phase) up to the hand-over to the scripts. A step either finishes
// at once, or sets bLoadingInProgress and starts one load or request whose handler
// advances on success and failure alike, so start-up never stops on a failure.
//
// Afterwards the three engine callbacks are the framework's beats: the fixed step ticks
// the timer list and the effect scheduler, every frame runs the step check, the widget
// pool, the scene manager and the loader, and after every frame the tween engine and the
// guide's object finder run.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/SpriteAtlasManager.h"

class LoadRequest;
class LoadParam;

class GameEnter : public engine::Behaviour {
    ENGINE_COMPONENT(GameEnter)
public:
    bool bUpdateLiuhai = false;
    bool bInitLiuhaiConfig = false;
    bool bEnterUpdateEnd = false;
    bool bWaitLuaInitComplete = false;
    bool bLoadingInProgress = false;
    int32_t initGameStep = 1;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void lateUpdate() override;
    void onApplicationQuit() override;
    void onApplicationPause(bool paused) override;

    /// The step check, the first thing of every frame.
    void checkGameInit();

    // Step 1: the base client configuration.
    void loadBaseClientInfo();
    void onBaseClientDataLoaded(const std::string& text, const std::any& paramObj);
    void onBaseClientDataLoadErr(const std::string& text, const std::any& paramObj);
    void SetBaseClientData(const std::optional<std::string>& text, bool isUpdataCDNPath);
    // Step 2: the resource path file.
    void loadResPathFile();
    void onResPathLoaded(LoadRequest* request, const std::any& param);
    void onResPathLoadError(LoadRequest* request, const std::any& param);
    // Step 3: file lists, login music and login background.
    void initInlayAndLocalFileList();
    void onImageLoaded(LoadRequest* request, const std::any& param);
    void onImageLoadErr(LoadRequest* request, const std::any& param);
    // Step 4: quality, subscriptions and the UI font.
    void loadGameFont();
    void onFontLoaded(LoadRequest* request, const std::any& param);
    void onFontLoadErr(LoadRequest* request, const std::any& param);
    // Step 5: unpacking.
    void checkUnpackInfo();

    // The event chain after the steps.
    void enterUpdate(const std::any& o);
    void onUpdateEnd(const std::any& o);
    void onResCfgInit(const std::any& o);
    void onFirstConfigLoaded(const std::any& o);
    void onUIStateChange(const std::any& o);
    void onCheckLiuHai(const std::any& o);
    void onPlayLoginAudio(const std::any& o);

    /// Starts, keeps or stops (empty or missing name) the looping login music.
    void playLoginAudio(const std::optional<std::string>& fileName);
    /// Closes an older shell's loading window and removes its boot component.
    void closeShellWins();
    /// The memory-clearing routine: Lua collection now, the managed heap on the next
    /// frame, then the release of unreferenced assets until it completes.
    std::function<bool()> ExcClearMemory();
    void OnLowMemory();
    void OnAtlasRequested(const std::string& atlasName, const engine::SpriteAtlasManager::AtlasCallback& callback);

private:
    void nextStep();
    void startLine(const std::string& text);
    void openWindow(const std::string& name);
    void openWindow(const std::string& name, std::any data);
    void closeWindow(const std::string& name);
    void handOver();
    bool hooked_ = false;
    std::shared_ptr<LoadParam> font_;
};
