#pragma once
// One bundle of the catalogue: its folder, type and the resources it holds.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AssetType;
}
class ResourceInfo;

class BundleAssetInfo {
public:
    /// bundleType of a scene bundle.
    static constexpr int SCENE_BUNDLE = 4;

    std::string name;
    std::string outputPath;
    int bundleType = 0;
    BundleAssetInfo* sceneDependBundle = nullptr;

    const std::vector<std::string>& resPathsList() const { return _resPathsList; }
    int resPathsListCount() const { return static_cast<int>(_resPathsList.size()); }
    const std::string* getResPathByIdx(int idx) const;
    /// Ignores empty and known paths.
    void addResPath(const std::string& p);
    /// outputPath + "/" + name + ".ab", made once.
    const std::string& url();
    /// The first record of the bundle of that kind (any when null); null for an empty name.
    ResourceInfo* getResInfo(const std::string& resName, const engine::AssetType* kind);
    /// The first record whose resTypeName equals resTypeName (any when empty).
    ResourceInfo* getResInfoStr(const std::string& resName, const std::string& resTypeName);

private:
    std::vector<std::string> _resPathsList;
    std::optional<std::string> _url;
};
