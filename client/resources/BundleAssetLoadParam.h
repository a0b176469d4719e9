#pragma once
// The generic bundle of assets (code 24), used by the catalogue: all assets of the bundle,
// looked up by name, and idle instances of its models (at most six per model).
#include <list>
#include <map>
#include <memory>
#include <string>

#include "resources/N3dLoadParam.h"

class BundleAssetLoadParam : public N3dLoadParam {
public:
    static constexpr size_t MAX_IDLE = 6;

    BundleAssetLoadParam();
    ~BundleAssetLoadParam() override;
    bool isDone() override;
    bool checkRes() override { return ab && allAssets; }
    void _decodeRes(engine::WebRequest& www) override;
    void initByBytes(const std::vector<uint8_t>& bytes) override;
    void Destroy(bool removeAll) override;
    bool checkDispose(bool checkNoUse, bool removeAll) override;

    /// The first asset of that name; null without assets.
    std::shared_ptr<engine::Object> getObject(const std::string& name) override;
    /// Without bInstantiate the named engine object itself; with it an idle or new instance.
    std::shared_ptr<engine::Object> getGameObject(const std::string& modelName, bool bInstantiate);
    using N3dLoadParam::getGameObject;
    void returnTo(const std::string& holder, const std::string& modelName,
                  const std::shared_ptr<engine::SceneObject>& go) override;
    using N3dLoadParam::returnTo;

private:
    std::shared_ptr<engine::AssetLoadRequest> abr;
    std::unique_ptr<std::vector<std::shared_ptr<engine::Object>>> allAssets;
    std::map<std::string, std::list<std::shared_ptr<engine::SceneObject>>> instantiateObjs;
    bool opened_ = false;
};
