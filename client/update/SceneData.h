#pragma once
// The static store of server, channel, package and device values.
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
        std::optional<std::string> serverRootPath;
        std::optional<std::string> baseClientConfig;
        int32_t market = 0;
        std::string subPackageSign;
        std::string channel;
        std::string cdn_server;
        /// The chosen game server's own CDN root folder ("" or "/name").
        std::string serverResRoot;
        std::string center_server;
        bool isMiniPackage = false;
        bool isLuaUnPack = false;
        bool isConfigUnPack = false;
        std::string ip;
        // Registries read by the render passes, made on first use.
        std::unique_ptr<std::vector<std::shared_ptr<void>>> textureList;
        std::unique_ptr<std::vector<std::weak_ptr<engine::SceneObject>>> screenShotShowObjs;
        std::unique_ptr<std::map<int64_t, std::weak_ptr<engine::SceneObject>>> planarShadowAvatarsDic;
        /// Extension values by key; missing until the first store.
        std::unique_ptr<std::map<std::string, std::any>> extend;
    };
    static Store& get();
};
