#include "QualitySettings.h"

#include <array>

#include "Singletons.h"

namespace engine {
namespace {
struct QualityState {
    int level = QualitySettings::LEVELS - 1;
    std::array<std::shared_ptr<RenderPipelineAsset>, QualitySettings::LEVELS> assets;
};
QualityState& q() { return Singletons::get<QualityState>(); }
}  // namespace

int QualitySettings::getQualityLevel() { return q().level; }

void QualitySettings::setQualityLevel(int level) { q().level = level < 0 ? 0 : level >= LEVELS ? LEVELS - 1 : level; }

std::shared_ptr<RenderPipelineAsset> QualitySettings::getRenderPipelineAssetAt(int level) {
    return level >= 0 && level < LEVELS ? q().assets[static_cast<size_t>(level)] : nullptr;
}

void QualitySettings::setRenderPipelineAssetAt(int level, std::shared_ptr<RenderPipelineAsset> asset) {
    if (level >= 0 && level < LEVELS) q().assets[static_cast<size_t>(level)] = std::move(asset);
}

}  // namespace engine
