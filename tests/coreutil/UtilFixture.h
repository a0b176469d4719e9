#pragma once
// A bound script host on a manual clock with a pinned calendar time and zone, the console
// captured, and helpers to run Lua and read the error a snippet raises.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "script/ConfigManager.h"
#include "script/LangConfigData.h"
#include "host/HostFixture.h"
#include "luabind/LuaError.h"

class UtilFixture : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        pinZone("UTC");
        engine::Debug::setSink([this](engine::LogType t, const std::string& s) { console.push_back({t, s}); });
        buildAndBind("function addLuaWindow() end");
        defineResultGetter();
    }
    void TearDown() override {
        engine::Debug::setSink(nullptr);
        HostFixture::TearDown();
        pinZone("UTC");
    }

    static void pinZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

    /// Installs a language table in which each id reads "[id]", plus the given texts.
    static void installLang(const std::vector<int32_t>& ids, const std::map<int32_t, std::string>& texts = {}) {
        auto lang = std::make_shared<LangConfigData>();
        for (int32_t id : ids) lang->lanDic[id] = "[" + std::to_string(id) + "]";
        for (const auto& [id, text] : texts) lang->lanDic[id] = text;
        ConfigManager::getInstance()->configs["lang"] = lang;
    }

    /// The message of the Lua error the code raises, or "no error".
    std::string errorOf(const std::string& code) {
        try {
            host->lua->doString(code, "=test");
        } catch (const luabind::LuaError& e) {
            return e.message();
        }
        return "no error";
    }

    std::vector<std::string> lines(engine::LogType type) const {
        std::vector<std::string> out;
        for (auto& [t, s] : console)
            if (t == type) out.push_back(s);
        return out;
    }

    std::vector<std::pair<engine::LogType, std::string>> console;
};
