#pragma once
// The result of model bundles (code 2). Users ask for a model by name and get it in a
// callback, at once or once its asset has loaded asynchronously; before the first load of a
// model, the bundles its catalogue record depends on are loaded and held under the model's
// name. Each model keeps a count of what it handed out and up to five idle instances.
#include <any>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "resources/LoadParam.h"
#include "resources/LoadRequest.h"

namespace engine {
class AssetBundle;
class AssetType;
class Object;
class SceneObject;
}  // namespace engine

/// Receives the model (an instance or the template) or null, and the caller's parameter.
using AssetLoadAsyncCallBack = engine::Delegate<void(const std::shared_ptr<engine::Object>&, const std::any&)>;

struct LoadAssetCallBackStruct {
    bool bInstantiate = false;
    AssetLoadAsyncCallBack fun;
    std::any param;
};

struct N3dLoadStruct {
    std::string modelName;
    std::shared_ptr<engine::AssetLoadRequest> abr;
    /// Idle instances, oldest first.
    std::list<std::shared_ptr<engine::SceneObject>> list;
    int32_t instanceNum = 0;
    std::string resInfoPath;
    const engine::AssetType* resType = nullptr;
    std::shared_ptr<engine::Object> _modelTemplate;
    std::unique_ptr<std::map<std::string, std::shared_ptr<LoadParam>>> _bundleLoadParamsDic;
    std::unique_ptr<std::map<std::string, std::string>> _bundleLoadUrlDic;
};

class N3dLoadParam : public LoadParam, public std::enable_shared_from_this<N3dLoadParam>, public engine::LifetimeOwner {
public:
    /// Idle instances kept per model.
    static constexpr size_t MAX_POOLED = 5;

    N3dLoadParam();
    ~N3dLoadParam() override;

    /// Hands the model to callFun (below); limitNum -1: no limit; t null: any asset kind.
    void getGameObject(const std::string& modelName, const AssetLoadAsyncCallBack& callFun, const std::any& param,
                       int32_t limitNum, bool bInstantiate, const engine::AssetType* t, const std::string& extend);
    void removeLoadAssetCallFun(const std::string& modelName, const AssetLoadAsyncCallBack& fun);
    /// The named asset loaded at once on first request and remembered; null without a bundle.
    virtual std::shared_ptr<engine::Object> getObject(const std::string& name);
    /// Gives back one reference of `str` and the instance `go` of the model.
    virtual void returnTo(const std::string& str, const std::string& modelName,
                          const std::shared_ptr<engine::SceneObject>& go);
    using LoadParam::returnTo;

    bool isDone() override;
    bool checkLoadAssetComplete() override;
    bool checkRes() override { return ab != nullptr; }
    void _decodeRes(engine::WebRequest& www) override;
    void initByBytes(const std::vector<uint8_t>& bytes) override;
    void Destroy(bool removeAll) override;
    bool checkDispose(bool checkNoUse, bool removeAll) override;

    void onLoadBundleComplete(LoadRequest* param, const std::any& paramObj);
    void onLoadBundleErr(LoadRequest* param, const std::any& paramObj);

    std::shared_ptr<engine::AssetBundle> ab;
    const N3dLoadStruct* entry(const std::string& modelName) const;

protected:
    using Entry = std::shared_ptr<N3dLoadStruct>;
    void checkBundleLoadAsset(const Entry& uls);
    void loadAssetComplete(const Entry& uls, bool isSuccess);
    void cleanEntry(N3dLoadStruct& uls);
    void holdDependency(const Entry& uls, const std::string& bundleName, const std::shared_ptr<LoadParam>& lp);
    std::shared_ptr<engine::SceneObject> copyOf(const std::shared_ptr<engine::Object>& tpl, const std::string& name);
    bool startAssetLoad(const Entry& uls, const engine::AssetType* kind);
    void eraseEntry(const Entry& uls);

    std::unique_ptr<std::map<std::string, std::shared_ptr<engine::Object>>> listObj;
    std::unique_ptr<std::map<std::string, Entry>> list;
    std::vector<Entry> loadAssetList;
    std::map<std::string, std::vector<LoadAssetCallBackStruct>> loadAssetCallBackList;
};
