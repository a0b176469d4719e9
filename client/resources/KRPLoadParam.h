#pragma once
// The result of the render-pipeline bundle (code 23): its render-pipeline assets of the
// client's pipeline, by name.
#include <map>
#include <memory>
#include <string>

#include "resources/AssetBundleLoadParam.h"

namespace engine {
class RenderPipelineAsset;
}

class KRPLoadParam : public AssetBundleLoadParam {
public:
    /// The pipeline the client renders with.
    static constexpr const char* PIPELINE = "universal";

    bool checkRes() override { return _ab != nullptr; }
    void Destroy(bool removeAll) override;
    /// The asset of that name; null when there is none.
    std::shared_ptr<engine::RenderPipelineAsset> getAssetByName(const std::string& name) const;

protected:
    void collect(const std::vector<std::shared_ptr<engine::Object>>& assets) override;

private:
    std::unique_ptr<std::map<std::string, std::shared_ptr<engine::RenderPipelineAsset>>> _dic;
};
