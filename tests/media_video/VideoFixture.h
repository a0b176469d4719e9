#pragma once
// Media widgets over the loader: the interface rows, a loopback CDN with the fixture
// bundles of tests/fixtures/bundles/media_video, the frame timer list and the loader's step
// after every frame, and a Lua state with the engine, widget and media classes bound.
#include <memory>
#include <string>
#include <vector>

#include "../ui_widgets/AtlasFixture.h"
#include "core/CoreBindings.h"
#include "engine/ImageEncoding.h"
#include "luabind/DelegateFactory.h"
#include "media/MediaBindings.h"
#include "script/ScriptBindings.h"
#include "script/engine/EngineBindings.h"
#include "support/BoundLua.h"
#include "ui/widgets/WidgetBindings.h"
#include "ui/windows/WindowMananger.h"

class VideoFixture : public AtlasFixture {
protected:
    void SetUp() override {
        AtlasFixture::SetUp();
        WindowMananger::init();
        engine::Debug::setSink([this](engine::LogType, const std::string& text) { logs.push_back(text); });
    }
    void TearDown() override {
        if (lua) luabind::DelegateFactory::getInstance()->clear();
        lua.reset();
        engine::Debug::setSink(nullptr);
        AtlasFixture::TearDown();
    }
    BoundLua& L() {
        if (!lua) {
            lua = std::make_unique<BoundLua>(std::vector<BoundLua::Queue>{EngineBindings::queue, LuaUtilBinding::queue,
                                                                          CommonUtilBinding::queue,
                                                                          WidgetBindings::queue, MediaBindings::queue,
                                                                          MediaBindings::queueWidgets});
            luabind::DelegateFactory::getInstance()->init(*lua->st);
            lua->run("root = SceneObject.find('UI Root/uiContainer')");
        }
        return *lua;
    }
    /// A picture file of that size on the CDN.
    void servePicture(const std::string& path, int w, int h) {
        std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 255);
        const auto png = engine::ImageEncoding::encodeToPNG(rgba.data(), w, h);
        cdn.put(path, std::string(png.begin(), png.end()));
    }
    /// A url-mode video descriptor on the CDN.
    void serveDescriptor(const std::string& path, double length, double rate, int w = 64, int h = 36) {
        cdn.put(path, "{\"length\":" + std::to_string(length) + ",\"frameRate\":" + std::to_string(rate) +
                          ",\"width\":" + std::to_string(w) + ",\"height\":" + std::to_string(h) + "}");
    }
    /// Frames of dt seconds until `seconds` have passed.
    void run(double seconds, double dt = 0.01) {
        for (double t = 0; t < seconds - 1e-9; t += dt) frame(dt);
    }
    bool logged(const std::string& part) const {
        for (auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<BoundLua> lua;
    std::vector<std::string> logs;
};
