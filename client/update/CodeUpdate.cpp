/*
 * Drives the start-up reads as a state machine: start sends the first request, and each later step
 * is taken by update once the request in www_ is done. The order is configuration, package list,
 * local list, with the texts handed on through SceneData. A failed read does not stop the chain;
 * it leaves the list text as it was, or sends the configuration to its fallbacks. A mini package
 * ends after the configuration.
 */
#include "update/CodeUpdate.h"

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "core/CommonUtil.h"
#include "core/GameEnter.h"
#include "core/LocalTime.h"
#include "core/LogManager.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/WebRequest.h"
#include "platform/GameReported.h"
#include "platform/SDKInfo.h"
#include "platform/SDKInterface.h"
#include "scene/BuildSceneUtil.h"
#include "update/AESClass.h"
#include "update/SceneData.h"
#include "update/ServerConfig.h"
#include "update/UrlManager.h"

void CodeUpdate::start() {
    SDKInfo::addSceneDataExtend("Activation", std::any(LocalTime::now()));
    CommonUtil::isPlatform64() = true;
    BuildSceneUtil::buildScene();
    SDKInterface::Create();
    wait(1, UrlManager::GetInlayFilePath("sdkConfig.txt"));
}

// Sets step and request together, so that update matches an answer to the right step. The former
// request is not disposed here; update has done that before it calls this.
void CodeUpdate::wait(int32_t step, const std::string& url) {
    step_ = step;
    www_ = engine::WebRequest::get(url);
    www_->send();
}

// A successful but empty response is an empty text, not none; onConfig falls back to the built-in
// text only for none.
std::optional<std::string> CodeUpdate::answer() const {
    if (!www_ || !www_->isDone() || www_->result() != engine::WebRequestResult::Success) return std::nullopt;
    auto handler = www_->downloadHandler();
    return handler ? std::optional<std::string>(handler->text()) : std::nullopt;
}

void CodeUpdate::update() {
    // The step is 0 before start and -1 after finish, so update does nothing outside the waiting
    // steps.
    if (step_ <= 0 || !www_ || !www_->isDone()) return;
    const std::optional<std::string> text = answer();
    // The text is copied out before the request is disposed. The reset must come before the
    // switch, because wait stores the next request in the same field.
    www_->dispose();
    www_.reset();
    auto& sd = SceneData::get();
    switch (step_) {
        case 1:
            onConfig(text);
            if (sd.isMiniPackage) {
                finish();
                return;
            }
            {
                const std::string url = UrlManager::GetInlayFilePath("update.data");
                LogManager::Log("内置datapath: ", url);
                wait(2, url);
            }
            return;
        case 2: {
            // Without an answer the held text stays unchanged, and the local list is still read
            // next.
            if (text) sd.inlayFileListStr = *text;
            // The local list path is taken as it is.
            const std::string path = UrlManager::ResourcesRootPath() + "/update.data";
            LogManager::Log("外置datapath: ", path);
            wait(3, path);
            return;
        }
        case 3:
            if (text) sd.localFileListStr = *text;
            finish();
            return;
        default: return;
    }
}

void CodeUpdate::onConfig(const std::optional<std::string>& fetched) {
    std::optional<std::string> text = fetched;
    if (!text) {
        auto builtIn = engine::Resources::loadText("loading/sdkConfig");
        // An empty built-in text counts as absent, so the local-test defaults apply below.
        if (builtIn && !builtIn->text().empty()) text = builtIn->text();
    }
    // The text stays none after this, and the parser is still called with it.
    if (!text) ServerConfig::initLocalTest();
    SDKInterface::Create();
    const std::string sign = SDKInterface::Instance()->parseSkdConfigInfo(text);
    if (!sign.empty()) {
        const std::string plain = AESClass::getDecryptPhpContent(sign);
        std::string why;
        auto j = engine::parseJsonBounded(plain, &why);
        if (j.is_object()) {
            auto& sd = SceneData::get();
            // The type check matters because get<std::string> throws on another JSON type. A
            // missing or non-string key leaves the current server address in place.
            if (auto it = j.find("cdn_server"); it != j.end() && it->is_string()) sd.cdn_server = it->get<std::string>();
            if (auto it = j.find("center_server"); it != j.end() && it->is_string())
                sd.center_server = it->get<std::string>();
        } else {
            LogManager::LogError("CodeUpdate: the packaging sign is no JSON object" +
                                     (j.is_discarded() ? " (" + why + ")" : std::string()),
                                 false);
        }
    }
    // Runs on every path, and only after the sign has had its chance to replace the addresses.
    ServerConfig::resetServer();
}

void CodeUpdate::finish() {
    // From here on update returns at its first check, so GameEnter is added once.
    step_ = -1;
    GameReported::loginReportedData(REPORT_CODEUPDATE_START);
    sceneObject()->addComponent<GameEnter>();
}
