/*
 * Switches the render pipeline to an asset chosen by name. setKrpAsset notes the name and starts
 * one bundle load, onKrpLoadedComplete takes the result, and apply sets the asset and posts the
 * message. Once the bundle is held, later names are applied from it without loading.
 * updateKRPSetting works on the asset in use and doesn't need the bundle.
 */
#include "resources/KRPResManager.h"

#include <cmath>

#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/QualitySettings.h"
#include "engine/RenderPipeline.h"
#include "engine/Singletons.h"
#include "resources/KRPLoadParam.h"
#include "resources/LoadManager.h"

KRPResManager* KRPResManager::instance() { return &engine::Singletons::get<KRPResManager>(); }

void KRPResManager::setKrpAsset(const std::string& assetName) {
    if (assetName.empty() || assetName == _curAssetName) return;
    _curAssetName = assetName;
    if (_res) {
        apply();
        return;
    }
    // A set _url means the load was already asked for. The new name is stored by now, so the
    // completion applies the latest one asked for.
    if (!_url.empty()) return;
    _url = std::string(KRP_RES) + ".ab";
    LoadManager::getInstance()->LoadKrpRenderer(
        _url, DownCompleteDelegate::bind<&KRPResManager::onKrpLoadedComplete>(this), std::any(),
        ErrorDelegate::bind<&KRPResManager::onKrpLoadErr>(this), nullptr, 404, false, false,
        static_cast<float>(LoadFileType::KEEPTIME_BUNDLEDEFAULT()));
}

void KRPResManager::onKrpLoadedComplete(LoadRequest* request, const std::any& /*param*/) {
    LogManager::Log("onKrpLoadedComplete");
    // Taken out under KRPRES_NAME, the same name dispose returns it with. A result of another type
    // leaves _res null, and apply then does nothing.
    _res = std::dynamic_pointer_cast<KRPLoadParam>(LoadManager::getInstance()->getResource(request, KRPRES_NAME));
    apply();
}

void KRPResManager::onKrpLoadErr(LoadRequest* /*request*/, const std::any& /*param*/) { LogManager::Log("onKrpLoadErr"); }

void KRPResManager::apply() {
    if (!_res || _curAssetName.empty()) return;
    auto asset = _res->getAssetByName(_curAssetName);
    if (!asset) return;
    engine::QualitySettings::setRenderPipeline(asset);
    MsgUtil::callFunc("KRP_UPDATE_COMPLETE", std::any(_curAssetName));
}

std::optional<std::string> KRPResManager::getRenderPipelineNameByQualityLv(int qualityLv) const {
    int lv = qualityLv == -1 ? engine::QualitySettings::getQualityLevel() : qualityLv;
    auto a = engine::QualitySettings::getRenderPipelineAssetAt(lv);
    if (!a) return std::nullopt;
    return a->name();
}

std::optional<std::string> KRPResManager::renderPipelineName() const { return getRenderPipelineNameByQualityLv(-1); }

void KRPResManager::updateKRPSetting(const std::string& key, float val) {
    auto a = engine::QualitySettings::renderPipeline();
    if (!a) a = engine::GraphicsSettings::renderPipelineAsset();
    if (!a || a->pipeline() != KRPLoadParam::PIPELINE) return;
    enum Kind { Switch, Count, Value };
    struct Row {
        const char* key;
        Kind kind;
    };
    static const Row rows[] = {
        {"supportsCameraDepthTexture", Switch}, {"supportsCameraOpaqueTexture", Switch}, {"supportsHDR", Switch},
        {"msaaSampleCount", Count},            {"renderScale", Value},                  {"maxAdditionalLightsCount", Count},
        {"shadowDistance", Value},             {"shadowCascadeCount", Count},           {"shadowDepthBias", Value},
        {"shadowNormalBias", Value},           {"colorGradingMode", Count},             {"colorGradingLutSize", Count},
        {"useSRPBatcher", Switch},             {"supportsDynamicBatching", Switch},     {"shaderVariantLogLevel", Count},
    };
    // A count of 4.7 is declared as 4, and a switch given 0.5 is declared off. A key that isn't in
    // the table changes nothing.
    for (const Row& r : rows) {
        if (key != r.key) continue;
        if (r.kind == Switch)
            a->declareSetting(key, val == 1.0f);
        else if (r.kind == Count)
            a->declareNumber(key, std::trunc(static_cast<double>(val)));
        else
            a->declareNumber(key, static_cast<double>(val));
        return;
    }
}

void KRPResManager::dispose() {
    if (!_url.empty()) {
        // The delegate has to equal the one given to the load, because it tells which requester to
        // withdraw.
        LoadManager::getInstance()->removeLoad(_url, DownCompleteDelegate::bind<&KRPResManager::onKrpLoadedComplete>(this));
        _url.clear();
    }
    if (_res) {
        LoadManager::getInstance()->returnResource(_res, KRPRES_NAME, true);
        _res.reset();
    }
}
