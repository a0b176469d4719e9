#pragma once
// The resource catalogue, loaded once after the hot update from the bundle
// "/shader/resources_config": which bundle holds a resource, which records a bundle holds,
// and which other bundles a bundle needs first. Resources shared by a scene bundle and
// another bundle are moved into bundles of their own under "/common".
//
// "Resource_Config_Init" is posted when the load has ended in every case (loaded, failed,
// or refused by the loader), so start-up never waits for it forever.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "luabind/LuaRef.h"
#include "resources/BundleAssetInfo.h"
#include "resources/ResourceInfo.h"
#include "resources/ResourcePreLoadCallBack.h"
#include "engine/Delegate.h"

class LoadRequest;
class LoadParam;
class BundleAssetLoadParam;
namespace engine {
class AssetType;
}

class ResourcesManager : public engine::LifetimeOwner {
public:
    static constexpr const char* BundlesStr = "bundles";
    static constexpr const char* ResourcesStr = "resources";
    static constexpr const char* resourcesCfgPath = "/shader/resources_config";
    static constexpr const char* commonShaderPath = "/shader/common_shader";
    static constexpr int maxIdleNum = 10;

    static ResourcesManager* instance();
    static ResourcesManager* getInstance() { return instance(); }
    /// Starts the catalogue load unless it has ended (or is running).
    static void init();
    /// The catalogue load has ended (read or failed).
    static bool bInit();

    ResourceInfo* getResInfoByPath(const std::string& path);
    bool isContain(const std::string& resName) const;
    BundleAssetInfo* getBundleByName(const std::string& bundleName);
    BundleAssetInfo* getBundleByUrl(const std::string& url);
    BundleAssetInfo* getBundleByResNameStr(const std::string& resName, const std::string& resTypeName,
                                           const std::string& extend);
    BundleAssetInfo* getBundleByResName(const std::string& resName, const engine::AssetType* kind,
                                        const std::string& extend);
    /// A script load that first loads the bundles the bundle's resources depend on; answers
    /// the urls still pending, or 1 when the load went straight to the loader.
    int32_t Load(int32_t fileType, const std::string& url, const std::shared_ptr<luabind::LuaRef>& tab,
                 const std::shared_ptr<luabind::LuaRef>& completeFun, const std::shared_ptr<luabind::LuaRef>& errorFun,
                 int32_t priority, float keepTime);

    /// Builds the catalogue from the text of "resourcesConfig" (null: an empty catalogue).
    void buildFromText(const std::string* text);

    std::shared_ptr<BundleAssetLoadParam> shaderRes;
    size_t idleCount() const { return _idleList.size(); }
    size_t resourceCount() const { return resInfosDic.size(); }

private:
    void loadCatalogue();
    void onShaderLoaded(LoadRequest* req, const std::any& p);
    void onShaderErr(LoadRequest* req, const std::any& p);
    void onConfigLoaded(LoadRequest* req, const std::any& p);
    void onConfigErr(LoadRequest* req, const std::any& p);
    void finishInit(const std::shared_ptr<LoadParam>& res);
    void onPreLoadComplete(LoadRequest* req, const std::any& p);
    void onPreLoadErr(LoadRequest* req, const std::any& p);
    void preLoadDone(const std::shared_ptr<ResourcePreLoadCallBack>& rec, const std::string& url, bool ok);
    void requestPreLoad(const std::shared_ptr<ResourcePreLoadCallBack>& rec, int32_t fileType, const std::string& url,
                        int32_t priority, float keepTime);
    void addBundle(std::unique_ptr<BundleAssetInfo> b);
    void workOutCommon();

    bool _bInit = false;
    int stage_ = 0;
    std::map<std::string, std::unique_ptr<ResourceInfo>> resInfosDic;
    std::vector<ResourceInfo*> resOrder_;
    std::map<std::string, std::unique_ptr<BundleAssetInfo>> bundleInfosDic;
    std::unordered_map<std::string, BundleAssetInfo*> urlBundleInfosDic;
    std::unordered_map<std::string, std::string> res2bundleDic;
    std::vector<std::shared_ptr<ResourcePreLoadCallBack>> _idleList;
};
