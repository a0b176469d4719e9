#pragma once
// The result of font bundles (code 8): every font, registered by name with the UI settings
// while the result lives.
#include <memory>
#include <string>

#include "resources/AssetBundleLoadParam.h"

class FontLoadParam : public AssetBundleLoadParam {
public:
    bool checkRes() override { return _ab && _fontNamesList; }
    void initByBytes(const std::vector<uint8_t>& /*bytes*/) override {}
    void Destroy(bool removeAll) override;
    const std::vector<std::string>* fontNames() const { return _fontNamesList.get(); }

protected:
    void collect(const std::vector<std::shared_ptr<engine::Object>>& assets) override;

private:
    std::unique_ptr<std::vector<std::string>> _fontNamesList;
};
