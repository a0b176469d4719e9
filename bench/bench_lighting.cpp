// Lighting: a 2 MB lightmap description (2,000 entries, 1,000 probes) read into a
// description beside the JSON library's parse of the same text alone (peer); applying a
// model of 5,000 renderers over 64 lightmaps with 20 buildings re-applying after it; and
// one frame of the client's render passes (fur on three cameras, FXAA, the dual blur, 30
// planar shadows); the last two as a share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "actors/ConstructionPlayer.h"
#include "core/GlobalVar.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/LayerMask.h"
#include "engine/LightmapSettings.h"
#include "engine/RenderTexture.h"
#include "engine/RendererData.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Singletons.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "resources/LightMapLoadParam.h"
#include "scene/lighting/LightingMapInfoData.h"
#include "scene/lighting/LightingMapManager.h"
#include "scene/lighting/RenderFeatures.h"

namespace {

std::string description(int entries, int probes, int textures, const std::string& prefix) {
    std::string s = R"({"RenderSettings":{"fog":"true","fogDensity":0.01,"sun":"Sun","ambientIntensity":1.2,)"
                    R"("ambientProbe":[[1,2,3,4,5,6,7,8,9],[1,2,3,4,5,6,7,8,9],[1,2,3,4,5,6,7,8,9]]},"LightMaps":{)";
    for (int i = 0; i < entries; ++i) {
        const std::string t = prefix + std::to_string(i % textures) + "_daytime";
        s += (i ? ",\"" : "\"") + prefix + "r" + std::to_string(i) + R"(":{"lightmapIndex":)" +
             std::to_string(i % textures) + R"(,"lightmapOffsetScale":[0.25,0.25,0.125,0.5],"lightmapColorName":")" + t +
             R"(","lightmapDirName":")" + t + R"(_dir","lightmapMaskName":")" + t + R"(_mask"})";
    }
    s += R"(},"LightProbes":[)";
    for (int i = 0; i < probes; ++i) {
        s += i ? "," : "";
        s += "[";
        for (int c = 0; c < 3; ++c) {
            s += c ? ",[" : "[";
            for (int k = 0; k < 9; ++k) s += (k ? "," : "") + std::to_string(0.123456789 * (i + c + k));
            s += "]";
        }
        s += "]";
    }
    return s + "]}";
}

const std::string& bigText() {
    static const std::string t = [] {
        std::string s = description(2000, 1000, 64, "tex");
        while (s.size() < 2u * 1024 * 1024) s.insert(s.size() - 1, R"(,"pad":")" + std::string(4096, 'x') + "\"");
        return s;
    }();
    return t;
}

void BM_LightmapDescription(benchmark::State& state) {
    const std::string& text = bigText();
    for (auto _ : state) {
        LightingMapInfoData d(text);
        benchmark::DoNotOptimize(d.lightmapInfoDic());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_JsonParseAlone(benchmark::State& state) {
    const std::string& text = bigText();
    for (auto _ : state) {
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

/// A lightmap load result made from assets in memory.
struct MemoryLp : LightMapLoadParam {
    explicit MemoryLp(const std::vector<std::shared_ptr<engine::Object>>& assets) { collect(assets); }
};

std::shared_ptr<MemoryLp> lightmaps(const std::string& prefix, int textures, int entries) {
    std::vector<std::shared_ptr<engine::Object>> assets;
    for (int i = 0; i < textures; ++i) {
        auto t = std::make_shared<engine::Texture2D>(4, 4);
        t->setName(prefix + std::to_string(i) + "_daytime");
        assets.push_back(t);
    }
    const std::string d = description(entries, 0, textures, prefix);
    assets.push_back(std::make_shared<engine::TextAsset>(std::vector<uint8_t>(d.begin(), d.end())));
    return std::make_shared<MemoryLp>(assets);
}

std::shared_ptr<engine::SceneObject> model(const std::string& prefix, int renderers) {
    auto m = engine::SceneObject::create(prefix + "model");
    for (int i = 0; i < renderers; ++i)
        engine::SceneObject::create(prefix + "r" + std::to_string(i), m.get())->addComponent<engine::MeshRenderer>();
    return m;
}

void BM_ApplyLightmaps(benchmark::State& state) {
    auto* m = LightingMapManager::getInstance();
    auto sceneLp = lightmaps("tex", 64, 5000);
    auto scene = model("tex", 5000);
    std::vector<std::shared_ptr<ConstructionPlayer>> buildings;
    for (int b = 0; b < 20; ++b) {
        const std::string p = "b" + std::to_string(b) + "_";
        auto c = ThingPlayer::create<ConstructionPlayer>();
        c->_avatar = model(p, 10);
        c->lightmapParam = lightmaps(p, 2, 10);
        m->updateStructureLightSetting(c.get(), c->lightmapParam.get(), 1, false);
        buildings.push_back(c);
    }
    for (auto _ : state) {
        engine::LightmapSettings::setLightmaps({});
        m->updateAvatarLightSetting(scene.get(), sceneLp.get(), 1, false);
        m->updateSceneAllStructureLightMap();
        benchmark::DoNotOptimize(engine::LightmapSettings::lightmaps().size());
    }
    buildings.clear();
    engine::SceneObject::destroyAllRoots();
    engine::Singletons::destroyAll();
}

void BM_RenderPassFrame(benchmark::State& state) {
    engine::Screen::setSize(1080, 1920);
    engine::ScriptableRendererData data;
    auto noShader = std::make_shared<engine::Material>(nullptr);
    data.rendererFeatures.push_back(std::make_shared<krp::FurRenderFeature>());
    auto fx = std::make_shared<krp::FxaaFeature>();
    fx->settings.Material = noShader;
    data.rendererFeatures.push_back(fx);
    auto blur = std::make_shared<krp::DualBlurFeature>();
    blur->mysetting.passMat = noShader;
    data.rendererFeatures.push_back(blur);
    auto planar = std::make_shared<krp::PlanarShadowFeature>();
    planar->mysetting.passMat = noShader;
    data.rendererFeatures.push_back(planar);
    for (int i = 0; i < 200; ++i) engine::SceneObject::create("prop")->addComponent<engine::MeshRenderer>();
    for (int i = 1; i <= 30; ++i) {
        auto hero = engine::SceneObject::create("hero");
        for (int k = 0; k < 3; ++k)
            engine::SceneObject::create("part", hero.get())->addComponent<engine::SkinnedMeshRenderer>();
        GlobalVar::addPlanarShadowObj(i, hero);
    }
    auto shot = engine::SceneObject::create("shot");
    shot->addComponent<engine::RawImage>()->setTexture(std::make_shared<engine::RenderTexture>(1080, 1920, 0));
    std::vector<engine::Camera*> cams;
    const auto cam = [&](const char* name, int mask) {
        auto c = engine::SceneObject::create(name)->addComponent<engine::Camera>();
        c->cullingMask = mask;
        cams.push_back(c.get());
    };
    cam("SceneCamera", -1);
    cam("ModelCamera", 1 << engine::LayerMask::nameToLayer("UIModelPlayer"));
    cam("EffCamera", 1 << engine::LayerMask::nameToLayer("UIModelEff"));
    cam("UICamera", 1 << engine::LayerMask::nameToLayer("UI"));
    for (auto _ : state) {
        GlobalVar::addScreenShotComponent(shot);
        engine::RenderPipeline::renderFrame(data, cams);
        benchmark::DoNotOptimize(engine::RenderPipeline::frameRecord().size());
    }
    engine::SceneObject::destroyAllRoots();
    engine::Singletons::destroyAll();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_LightmapDescription", BM_LightmapDescription)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_JsonParseAlone", BM_JsonParseAlone)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ApplyLightmaps", BM_ApplyLightmaps)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_RenderPassFrame", BM_RenderPassFrame)->Unit(benchmark::kMicrosecond);
    RatioReporter reporter;
    if (const int rc = reporter.run(argc, argv)) return rc;
    reporter.printRatio("2 MB lightmap description", "BM_LightmapDescription", "BM_JsonParseAlone");
    reporter.printShare("BM_ApplyLightmaps", 2);
    reporter.printShare("BM_RenderPassFrame", 2);
    benchmark::Shutdown();
    return 0;
}
