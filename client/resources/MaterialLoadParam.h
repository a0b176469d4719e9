#pragma once
// The result of material bundles (code 16): materials loaded by name on request and kept.
// It never expires; only the load manager's forced releases drop it.
#include <map>
#include <memory>
#include <string>

#include "resources/AssetBundleLoadParam.h"

namespace engine {
class Material;
}

class MaterialLoadParam : public AssetBundleLoadParam {
public:
    MaterialLoadParam();
    ~MaterialLoadParam() override;
    bool checkRes() override { return _ab != nullptr; }
    bool checkDispose(bool /*checkNoUse*/, bool /*removeAll*/) override { return false; }
    void Destroy(bool removeAll) override;
    /// The material of that name (kept once found); null when the bundle has none.
    std::shared_ptr<engine::Material> getMaterial(const std::string& name);

protected:
    bool loadsAssets() const override { return false; }
    void collect(const std::vector<std::shared_ptr<engine::Object>>& /*assets*/) override {}

private:
    std::unique_ptr<std::map<std::string, std::shared_ptr<engine::Material>>> mats;
};
