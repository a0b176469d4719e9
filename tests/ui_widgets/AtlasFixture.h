/*
 * Gives widget tests a real load path with no outside network: the fixture bundles are published
 * on a loopback server, and the engine's data paths and the download address point at a temporary
 * folder and that server. A test asks a widget for a resource, then pumps frames until a condition
 * holds. Each frame steps the timers, the loader and the pool in that order, so loads and pool
 * returns make progress only while frames run. SetUp must finish before the first request, because
 * the address and paths are set there.
 */
#pragma once
// Widgets with the loader behind them: the atlas bundles of tests/fixtures/bundles/widgets
// served by a loopback CDN; each frame runs the loader's and the pool's per-frame steps.
#include <filesystem>
#include <memory>
#include <fstream>
#include <iterator>

#include "WidgetFixture.h"
#include "core/FrameTimerManager.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/WebRequests.h"
#include "resources/LoadManager.h"
#include "resources/LoopbackCdn.h"
#include "support/Pump.h"
#include "support/TempDir.h"
#include "ui/widgets/PoolManager.h"
#include "update/AutoUpdateManager.h"
#include "update/SceneData.h"
#include "update/UrlManager.h"

class AtlasFixture : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        folder = std::make_unique<testsupport::TempDir>("widgets");
        root = folder->path();
        std::filesystem::create_directories(root / "app" / "muResources");
        std::filesystem::create_directories(root / "data");
        engine::Application::setStreamingAssetsPath((root / "app").string());
        engine::Application::setPersistentDataPath((root / "data").string());
        SceneData::get().cdn_server = cdn.host();
        UrlManager::FIX_HTTP() = "http://";
        AutoUpdateManager::getInstance()->bInitInlayAndLocalFileList = true;
        engine::AssetBundle::setOpenFrames(1);
        engine::AssetBundle::setLoadFrames(1);
        for (const char* a : {"atlas_a", "atlas_b", "common_altas_1"}) serve(std::string("/uiatlas/") + a + ".ab", a);
        serve("/emoji/mats.ab", "mats");
        // The same bundle answers at a second path, so a test can switch urls while both offer the
        // same materials.
        serve("/emoji/other.ab", "mats");
    }
    void TearDown() override {
        // The base fixture is torn down first, while the temporary folder still exists.
        WidgetFixture::TearDown();
        folder.reset();
    }
    /// Serves the fixture bundle `name` at the resource path.
    void serve(const std::string& path, const std::string& name) {
        // Binary mode keeps the bundle bytes unchanged on platforms that translate line endings.
        std::ifstream in(std::string(RPG_WIDGET_BUNDLES) + "/" + name + ".ab", std::ios::binary);
        cdn.put(path, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    void afterFrame() override {
        FrameTimerManager::getInstance()->frameHandle();
        LoadManager::getInstance()->OnFrame(0);
        PoolManager::pushObjectToPoolStack();
    }
    /// Frames until `done`, waiting briefly for the network between frames.
    bool pump(const std::function<bool()>& done, int max = 400) {
        return pumpFrames([this] { frame(); }, done, max);
    }

    // Built with the fixture object, so its host is known by the time SetUp reads it.
    LoopbackCdn cdn;
    std::unique_ptr<testsupport::TempDir> folder;
    std::filesystem::path root;
};
