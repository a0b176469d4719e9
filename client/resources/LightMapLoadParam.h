#pragma once
// The result of lightmap bundles (code 19): the asset list is kept; the texture map, the
// description text and the skybox are sorted out on the first request of any of them.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "resources/AssetBundleLoadParam.h"

namespace engine {
class Texture;
class Material;
}  // namespace engine
class LightingMapInfoData;

class LightMapLoadParam : public AssetBundleLoadParam {
public:
    LightMapLoadParam();
    ~LightMapLoadParam() override;
    bool checkRes() override { return _ab != nullptr; }
    void Destroy(bool removeAll) override;

    const std::vector<std::shared_ptr<engine::Object>>* objects();
    const std::vector<std::string>* lightmapDataNameList();
    const std::map<std::string, std::shared_ptr<engine::Texture>>* lightmapDataDic();
    const std::optional<std::string>& configStr();
    const std::shared_ptr<engine::Material>& skybox();
    LightingMapInfoData* lightingMapInfoData();

protected:
    void collect(const std::vector<std::shared_ptr<engine::Object>>& assets) override;

private:
    void build();

    std::unique_ptr<std::vector<std::string>> _textureNameList;
    std::unique_ptr<std::map<std::string, std::shared_ptr<engine::Texture>>> _lightmapDataDic;
    std::unique_ptr<LightingMapInfoData> _lightingMapInfoData;
    std::unique_ptr<std::vector<std::shared_ptr<engine::Object>>> _objects;
    std::optional<std::string> _configStr;
    bool _bInit = false;
    std::shared_ptr<engine::Material> _skybox;
};
