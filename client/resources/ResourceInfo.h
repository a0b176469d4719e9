#pragma once
// One resource of the catalogue: its kind, the resources it depends on, its lighting data
// and the bundles that hold or need it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AssetType;
}
class LightingMapInfoData;

class ResourceInfo {
public:
    std::string name;
    std::string path;
    std::string resTypeName;
    std::string resTypeFullName;
    std::string belongBundleName;
    bool isCommonRes = false;
    std::shared_ptr<LightingMapInfoData> lightingMapInfoData;
    std::string lightingMapJsonPath;
    std::unique_ptr<std::vector<std::string>> lightingMapTexturesList;
    std::string lightProbesPath;
    std::string skyboxPath;

    /// The extension with its dot, lower case ("" when none).
    const std::string& extend() const { return _extend; }
    void setExtend(const std::optional<std::string>& e);
    /// The asset kind named by resTypeFullName, resolved once; null when empty or unknown.
    const engine::AssetType* resType();
    const std::string& resTypeLowName();
    const std::string& lowName();

    const std::vector<std::string>& dependResPathsList() const { return _dependResPathsList; }
    int dependResPathsListCount() const { return static_cast<int>(_dependResPathsList.size()); }
    /// Null outside 0..count-1.
    const std::string* getDependResPathByIdx(int idx) const;
    /// Ignores empty and known paths.
    void addDependResPath(const std::string& p);
    /// The records of the dependency paths (unknown paths skipped), resolved once.
    const std::vector<ResourceInfo*>& dependResInfosList();

    const std::vector<std::string>& belongBundleNamesList() const { return _belongBundleNamesList; }
    int belongBundleNamesListCount() const { return static_cast<int>(_belongBundleNamesList.size()); }
    const std::string* getBelongBundleNameByIdx(int idx) const;
    /// False for an empty or known name.
    bool addBelongBundleName(const std::string& n);

private:
    std::string _extend;
    const engine::AssetType* _resType = nullptr;
    bool _resTypeResolved = false;
    std::optional<std::string> _resTypeLowName;
    std::optional<std::string> _lowName;
    std::vector<std::string> _dependResPathsList;
    std::optional<std::vector<ResourceInfo*>> _dependResInfosList;
    std::vector<std::string> _belongBundleNamesList;
};
