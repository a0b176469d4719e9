#pragma once
// The render-pipeline asset switch: loads the bundle "/shader/krp_asset" on the first
// request, makes the named asset the current quality level's render-pipeline asset (posting
// "KRP_UPDATE_COMPLETE" with the name) and changes single settings of the asset in use.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include "engine/Delegate.h"

class LoadRequest;
class KRPLoadParam;

class KRPResManager : public engine::LifetimeOwner {
public:
    static constexpr const char* KRP_RES = "/shader/krp_asset";
    static constexpr const char* KRPRES_NAME = "krpasset";

    static KRPResManager* instance();

    /// Asks for the asset of that name (nothing for an empty or the current name).
    void setKrpAsset(const std::string& assetName);
    const std::string& curAssetName() const { return _curAssetName; }
    void setCurAssetName(const std::string& n) { setKrpAsset(n); }
    /// The asset name of a quality level (-1: the current one); none when it has no asset.
    std::optional<std::string> getRenderPipelineNameByQualityLv(int qualityLv) const;
    std::optional<std::string> renderPipelineName() const;
    /// Changes one setting of the asset in use (switches: on exactly when val is 1; counts truncated).
    void updateKRPSetting(const std::string& key, float val);
    /// Withdraws the load and gives the bundle back; keeps the last name.
    void dispose();

    void onKrpLoadedComplete(LoadRequest* request, const std::any& param);
    void onKrpLoadErr(LoadRequest* request, const std::any& param);

    const std::shared_ptr<KRPLoadParam>& res() const { return _res; }

private:
    void apply();

    std::string _url;
    std::shared_ptr<KRPLoadParam> _res;
    std::string _curAssetName;
};
