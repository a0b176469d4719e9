#pragma once
// The result of configuration files (code 13). Client-decoded tables (a file name
// ConfigRelevance registers) and packages that ship configuration unpacked keep the raw
// bytes and decode a record on first request; other files are bundles whose first text
// asset is the configuration text.
#include <memory>
#include <optional>
#include <string>

#include "resources/LoadParam.h"

class IConfigDataBase;
namespace engine {
class AssetBundle;
class Object;
}  // namespace engine

class ConfigLoadParam : public LoadParam {
public:
    ConfigLoadParam();
    ~ConfigLoadParam() override;
    bool isDone() override;
    bool checkRes() override;
    void decodeFromWww(engine::WebRequest& www) override;
    void initByBytes(const std::vector<uint8_t>& bytes) override;
    void Destroy(bool removeAll) override;

    /// The record of the configuration `name` ("first", "lang", ...) decoded from the bytes
    /// on the first call, the same record later; null (with a logged failure) when the name
    /// is not registered or the bytes do not decode, and null again on later calls.
    std::shared_ptr<IConfigDataBase> getConfig(const std::string& name);
    /// The configuration text of the bundle form.
    std::optional<std::string> getStr();
    const std::optional<std::string>& configStr() const { return _configStr; }
    bool isAb() const { return _isAb; }

private:
    void takeBundle(std::shared_ptr<engine::AssetBundle> ab);
    void readFirstText(const std::vector<std::shared_ptr<engine::Object>>& assets);

    std::shared_ptr<engine::AssetBundle> _ab;
    std::shared_ptr<IConfigDataBase> _config;
    std::optional<std::string> _configStr;
    std::vector<uint8_t> _bytes;
    bool hasBytes_ = false;
    bool decoded_ = false;
    bool _isAb = false;
};
