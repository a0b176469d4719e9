#pragma once
// The loader fixture with the fixture bundles built from tests/fixtures/bundles/loader:
// `serve` puts one on the loopback CDN under a resource path, and the loads go to the CDN.
#include <fstream>
#include <iterator>
#include <string>

#include "LoaderFixture.h"
#include "engine/AssetBundle.h"
#include "resources/ResourcesManager.h"

class BundleFixture : public LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        useCdn();
        engine::AssetBundle::setOpenFrames(1);
        engine::AssetBundle::setLoadFrames(1);
    }

    /// The bytes of the fixture bundle `name` ("" when it was not built).
    static std::string bundleBytes(const std::string& name) {
        std::ifstream in(std::string(RPG_LOADER_BUNDLES) + "/" + name + ".ab", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    /// Serves the fixture bundle `name` at the resource path `path`.
    void serve(const std::string& path, const std::string& name) {
        std::string bytes = bundleBytes(name);
        ASSERT_FALSE(bytes.empty()) << name;
        cdn.put(path, std::move(bytes));
    }
    /// Serves the catalogue, the common shader bundle, the model bundle and its two
    /// dependency bundles, and loads the catalogue.
    void bootCatalogue() {
        serve("/shader/common_shader.ab", "common_shader");
        serve("/shader/resources_config.ab", "resources_config");
        serve(kModels, "models");
        serve(kSkin, "dep_skin");
        serve(kSpark, "dep_fx");
        ResourcesManager::init();
        ASSERT_TRUE(pump([] { return ResourcesManager::bInit(); }));
    }
    static constexpr const char* kModels = "/models/models.ab";
    static constexpr const char* kSkin = "/common/skin(material.mat).ab";
    static constexpr const char* kSpark = "/common/spark(prefab.prefab).ab";

    /// Loads `url` as `fileType` and pumps until it has ended; the result taken under `holder`.
    template <class T>
    std::shared_ptr<T> loadAndTake(int32_t fileType, const std::string& url, const std::string& holder = "test") {
        bool ended = false;
        auto hit = [&ended](LoadRequest*, const std::any&) { ended = true; };
        loader->Load(fileType, url, DownCompleteDelegate(hit), std::any(), 50, ErrorDelegate(hit), nullptr, 30, false,
                     false, 3);
        if (!pump([&] { return ended; })) return nullptr;
        return std::dynamic_pointer_cast<T>(loader->getResource(url, holder));
    }
};
