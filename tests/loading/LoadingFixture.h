#pragma once
// The loading windows over the real stack: the interface rows, a loopback CDN, the window
// manager with its native windows, the language texts of the skip button, and a Lua state
// with the bus, the script utilities and the widget classes bound. Lua listeners record the
// loading events the windows post for the scripts in the global `seen`.
#include <memory>
#include <string>
#include <vector>

#include "../ui_widgets/AtlasFixture.h"
#include "core/CoreBindings.h"
#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "engine/ImageEncoding.h"
#include "luabind/DelegateFactory.h"
#include "script/ConfigManager.h"
#include "script/LangConfigData.h"
#include "script/ScriptBindings.h"
#include "script/engine/EngineBindings.h"
#include "support/BoundLua.h"
#include "ui/widgets/WidgetBindings.h"
#include "ui/windows/WinParam.h"
#include "ui/windows/WindowMananger.h"

class LoadingFixture : public AtlasFixture {
protected:
    void SetUp() override {
        AtlasFixture::SetUp();
        auto lang = std::make_shared<LangConfigData>();
        lang->lanDic = {{123730, "skip ({1})"}, {123732, "skip"}};
        ConfigManager::getInstance()->configs["lang"] = lang;
        WindowMananger::init();
        mgr = WindowMananger::getInstance();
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
            lua = std::make_unique<BoundLua>(std::vector<BoundLua::Queue>{
                CoreBindings::queue, EngineBindings::queue, ScriptBindings::queue, WidgetBindings::queue});
            luabind::DelegateFactory::getInstance()->init(*lua->st);
            lua->run(R"(
                seen = {}
                local function note(name) return function(_, arg) seen[#seen + 1] = name .. (arg and (" " .. tostring(arg)) or "") end end
                for _, e in ipairs({"LOADINGSCREEN_BLACKGROUND_SHOW", "LOADINGSCREEN_WINDOW_HIDE", "VIDEOLODING_PLAYFRAME_EVENT",
                                    "VIDEOLODING_RES_ERR"}) do
                    MsgUtil.addEventListener(e, nil, note(e))
                end
            )");
        }
        return *lua;
    }
    /// The events Lua saw since the last call, in order.
    std::vector<std::string> seen() {
        std::vector<std::string> out;
        const int n = std::stoi(L().text("#seen"));
        for (int i = 1; i <= n; ++i) out.push_back(L().text("seen[" + std::to_string(i) + "]"));
        L().run("seen = {}");
        return out;
    }
    void request(const std::string& name, int32_t action, std::any data = {}) {
        MsgUtil::callFunc("WIN_SHOW_HIDE", WinParam::createWinParam(name, action, std::move(data)));
    }
    /// The shown window of that name and type, after a frame has started it.
    template <class T>
    std::shared_ptr<T> shown(const std::string& name) {
        return std::dynamic_pointer_cast<T>(mgr->getShowWindow(name));
    }
    /// A picture file of that size on the CDN.
    void servePicture(const std::string& path, int w = 8, int h = 8) {
        std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 255);
        const auto png = engine::ImageEncoding::encodeToPNG(rgba.data(), w, h);
        cdn.put(path, std::string(png.begin(), png.end()));
    }
    bool logged(const std::string& part) const {
        for (auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    WindowMananger* mgr = nullptr;
    std::unique_ptr<BoundLua> lua;
    std::vector<std::string> logs;
};
