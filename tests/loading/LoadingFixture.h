#pragma once
// The loading windows over the real stack (the video fixture's interface rows, loopback CDN
// and window manager), the language texts of the skip button, and a Lua state
// with the bus, the script utilities and the widget classes bound. Lua listeners record the
// loading events the windows post for the scripts in the global `seen`.
#include <memory>
#include <string>
#include <vector>

#include "../media_video/VideoFixture.h"
#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "script/ConfigManager.h"
#include "script/LangConfigData.h"
#include "ui/windows/WinParam.h"

class LoadingFixture : public VideoFixture {
protected:
    void SetUp() override {
        VideoFixture::SetUp();
        auto lang = std::make_shared<LangConfigData>();
        lang->lanDic = {{123730, "skip ({1})"}, {123732, "skip"}};
        ConfigManager::getInstance()->configs["lang"] = lang;
        mgr = WindowMananger::getInstance();
    }
    /// The state with the bus bound too (hides the video fixture's).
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

    WindowMananger* mgr = nullptr;
};
