#pragma once
// Stands for the shell's package information before start-up, for an app package folder
// built by mkdemo: the engine's package and data folders, the unpacking flags of its
// packaging configuration "sdkConfig.txt" (or, without one, "packaging.json") and the text
// of its file list "update.data".
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "core/CommonUtil.h"
#include "engine/Application.h"
#include "update/AESClass.h"
#include "update/SceneData.h"

/// False when the folder has no file list (the package was not built).
inline bool useAppPackage(const std::string& dir, const std::string& dataDir) {
    CommonUtil::isPlatform64() = true;
    engine::Application::setStreamingAssetsPath(dir);
    engine::Application::setPersistentDataPath(dataDir);
    auto& sd = SceneData::get();
    std::ifstream config(dir + "/sdkConfig.txt", std::ios::binary);
    std::ifstream flags(dir + "/packaging.json");
    if (config || flags) {
        auto j = config ? nlohmann::json::parse(AESClass::getDecryptPhpContent(std::string(
                                                    std::istreambuf_iterator<char>(config), std::istreambuf_iterator<char>())),
                                                nullptr, false)
                        : nlohmann::json::parse(flags, nullptr, false);
        if (j.is_object()) {
            sd.isLuaUnPack = j.value("isLuaUnPack", false);
            sd.isConfigUnPack = j.value("isConfigUnPack", false);
        }
    }
    std::ifstream in(dir + "/update.data", std::ios::binary);
    sd.inlayFileListStr.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !sd.inlayFileListStr.empty();
}
