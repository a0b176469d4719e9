#pragma once
// The process-wide store of server, channel, package, login and device values. Plain
// fields only; `ServerConfig` is the facade the rest of the client and the scripts use.
// A null optional is a value never set, which readers treat like an empty text.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

class SceneData {
public:
    struct Store {
        /// Web (center) server and CDN addresses; "{1}" stands for the channel id until
        /// ServerConfig::resetServer.
        std::string center_server;
        std::string cdn_server;
        /// CDN root folder of the current resources: "" or "/name"; null until known.
        std::optional<std::string> serverRootPath;
        std::optional<std::string> baseClientConfig;
        std::optional<std::string> single_server;
        std::optional<std::string> single_chatServer;
        int32_t single_port = 0;
        int32_t single_chatPort = 0;
        std::string userID;
        std::string sId;
        std::string key;
        std::string time;
        std::string flag;
        /// The client's address as the web server sees it; null when the server gave none.
        std::optional<std::string> ip = std::string();
        int32_t isp = 0;
        std::string shEndTStamp;
        std::string sign;
        std::string paltform;
        std::string sdkPaltform;
        std::string channel;
        int32_t market = 0;
        std::optional<std::string> _channelID;
        std::optional<std::string> sdkConfigVersion;
        bool isPackageAll = false;
        bool isMiniPackage = false;
        bool isLuaUnPack = false;
        bool isConfigUnPack = false;
        std::string subPackageSign;
        std::string inlayFileListStr;
        std::string localFileListStr;
        /// Network kind, lower case ("wifi" counts as Wi-Fi).
        std::string netState = "wifi";
        std::optional<std::string> macAddress, systemVersion, phoneModel, custom_device, openGL, imei, idfa;
        int32_t availMem = 0;
        int32_t totalMem = 0;
        // Registries of the client core, made with the store.
        std::unique_ptr<std::vector<std::shared_ptr<void>>> textureList =
            std::make_unique<std::vector<std::shared_ptr<void>>>();
        std::unique_ptr<std::vector<std::weak_ptr<engine::SceneObject>>> screenShotShowObjs =
            std::make_unique<std::vector<std::weak_ptr<engine::SceneObject>>>();
        std::unique_ptr<std::map<int64_t, std::weak_ptr<engine::SceneObject>>> planarShadowAvatarsDic =
            std::make_unique<std::map<int64_t, std::weak_ptr<engine::SceneObject>>>();
        /// Open key-value store; writers that find it missing make it again.
        std::unique_ptr<std::map<std::string, std::any>> extend = std::make_unique<std::map<std::string, std::any>>();
    };
    static Store& get();
};
