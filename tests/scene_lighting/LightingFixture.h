#pragma once
// Lighting on top of the scene fixture: lightmap bundles (PNG textures and a description)
// served by the loopback CDN and loaded by the real loader, building actors with named mesh
// renderers, the server clock at a chosen local time, and the lighting events recorded.
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "SceneFixture.h"
#include "actors/ConstructionPlayer.h"
#include "actors/PlayerData.h"
#include "actors/ThingData.h"
#include "core/GlobalVar.h"
#include "engine/ImageEncoding.h"
#include "engine/LightmapSettings.h"
#include "engine/Renderer.h"
#include "engine/RenderSettings.h"
#include "resources/LightMapLoadParam.h"
#include "resources/LoadManager.h"
#include "scene/lighting/LightingMapManager.h"

class LightingFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        for (const char* e : {"LIGHTMAP_DATTIMEORNIGHT_STARTCHANGE", "LIGHTMAP_DATTIME_OR_NIGHT"}) {
            const std::string name = e;
            MsgUtil::addEventListener(name, funcDelegate([this, name](const std::any& a) {
                                          events.emplace_back(name, std::any_cast<int32_t>(a));
                                      }));
        }
    }

    int count(const std::string& event) const {
        int n = 0;
        for (auto& e : events) n += e.first == event;
        return n;
    }
    static constexpr const char* START = "LIGHTMAP_DATTIMEORNIGHT_STARTCHANGE";
    static constexpr const char* END = "LIGHTMAP_DATTIME_OR_NIGHT";

    /// The server clock at hh:mm:ss local time on some day.
    static void setClock(int h, int m, int s) {
        GlobalVar::set_cur_tick(0);
        const auto epoch = GlobalVar::serverTime();
        const auto day = std::chrono::floor<std::chrono::days>(epoch) + std::chrono::days(20000);
        const auto want = day + std::chrono::hours(h) + std::chrono::minutes(m) + std::chrono::seconds(s);
        GlobalVar::set_cur_tick((want - epoch).count());
    }
    static void setFlags(const std::string& json) { PlayerData::phpData()->updatePhpConfigInfo("phpClientInfo", json); }

    /// A lightmap bundle: one 2 x 2 texture per name and the description text.
    void lightmapBundle(const std::string& path, const std::vector<std::string>& textures, const std::string& desc) {
        static const std::vector<uint8_t> png = [] {
            std::vector<uint8_t> rgba(16, 200);
            return engine::ImageEncoding::encodeToPNG(rgba.data(), 2, 2);
        }();
        BundleBuilder::Entries files{{"desc.json", std::vector<uint8_t>(desc.begin(), desc.end())}};
        std::string entries = R"({"name":"desc","kind":"TextAsset","file":"desc.json"})";
        for (auto& t : textures) {
            files.push_back({t + ".png", png});
            entries += R"(,{"name":")" + t + R"(","kind":"Texture2D","file":")" + t + R"(.png"})";
        }
        putBundle(path, "lm" + std::to_string(++bundles), entries, files);
    }
    /// Loads a lightmap bundle with the real loader and answers its result.
    std::shared_ptr<LightMapLoadParam> loadLp(const std::string& path) {
        auto* lm = LoadManager::getInstance();
        bool done = false;
        lm->LoadLightMap(path, DownCompleteDelegate([&](LoadRequest*, const std::any&) { done = true; }), std::any(),
                         ErrorDelegate([&](LoadRequest*, const std::any&) { done = true; }), nullptr, 1, 60, false,
                         false);
        EXPECT_TRUE(run([&] { return done; })) << path;
        auto lp = std::dynamic_pointer_cast<LightMapLoadParam>(lm->getResource(path, "test"));
        EXPECT_TRUE(lp) << path;
        return lp;
    }

    /// A building whose model has one mesh renderer per name; its record (a plain one, so
    /// the building names no lightmap of its own) carries the object id.
    std::shared_ptr<ConstructionPlayer> building(const std::vector<std::string>& renderers, int64_t objId = 0) {
        auto b = ThingPlayer::create<ConstructionPlayer>();
        b->_data = std::make_shared<ThingData>();
        b->_data->objId = objId;
        b->_avatar = engine::SceneObject::create("model");
        for (auto& n : renderers) {
            auto o = engine::SceneObject::create(n);
            o->transform().setParent(&b->_avatar->transform(), false);
            o->addComponent<engine::MeshRenderer>();
        }
        keep.push_back(b);
        return b;
    }
    static std::shared_ptr<engine::MeshRenderer> rendererOf(const std::shared_ptr<ConstructionPlayer>& b,
                                                            const std::string& name) {
        for (auto& c : b->_avatar->children())
            if (c->name() == name) return c->getComponent<engine::MeshRenderer>();
        return nullptr;
    }
    /// Colour texture names of the slot list.
    static std::vector<std::string> slotNames() {
        std::vector<std::string> out;
        for (auto& s : engine::LightmapSettings::lightmaps())
            out.push_back(s && s->lightmapColor ? s->lightmapColor->name() : "-");
        return out;
    }

    std::vector<std::pair<std::string, int32_t>> events;
    std::vector<std::shared_ptr<ThingPlayer>> keep;
    int bundles = 0;
};
