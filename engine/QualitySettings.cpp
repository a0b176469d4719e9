/*
 * Holds the quality level, the per-level pipeline overrides and the streaming and upload settings
 * in one singleton state. Apart from the level and the override index, values are stored as given,
 * without range checks.
 */
#include "QualitySettings.h"

#include <array>

#include "Singletons.h"

namespace engine {
namespace {
struct QualityState {
    // Starts at the highest level, 5 of 0 to 5.
    int level = QualitySettings::LEVELS - 1;
    std::array<std::shared_ptr<RenderPipelineAsset>, QualitySettings::LEVELS> assets;
    int switches = 0;
    int skinWeights = 4;
    QualitySettings::MipStreaming mips;
    int uploadBuffer = 4;
    int uploadSlice = 2;
};
QualityState& q() { return Singletons::get<QualityState>(); }
}  // namespace

int QualitySettings::getQualityLevel() { return q().level; }

void QualitySettings::setQualityLevel(int level) {
    // With six levels, -3 becomes 0 and 9 becomes 5, so the level is always a valid index into the
    // overrides.
    q().level = level < 0 ? 0 : level >= LEVELS ? LEVELS - 1 : level;
    // Counts calls, not changes: setting the current level again still adds one.
    ++q().switches;
}

int QualitySettings::qualityLevelSwitches() { return q().switches; }
int QualitySettings::skinWeights() { return q().skinWeights; }
void QualitySettings::setSkinWeights(int v) { q().skinWeights = v; }
QualitySettings::MipStreaming& QualitySettings::streamingMipmaps() { return q().mips; }
int QualitySettings::asyncUploadBufferSize() { return q().uploadBuffer; }
void QualitySettings::setAsyncUploadBufferSize(int mb) { q().uploadBuffer = mb; }
int QualitySettings::asyncUploadTimeSlice() { return q().uploadSlice; }
void QualitySettings::setAsyncUploadTimeSlice(int ms) { q().uploadSlice = ms; }

std::shared_ptr<RenderPipelineAsset> QualitySettings::getRenderPipelineAssetAt(int level) {
    return level >= 0 && level < LEVELS ? q().assets[static_cast<size_t>(level)] : nullptr;
}

void QualitySettings::setRenderPipelineAssetAt(int level, std::shared_ptr<RenderPipelineAsset> asset) {
    // An out-of-range level is ignored, leaving the overrides untouched.
    if (level >= 0 && level < LEVELS) q().assets[static_cast<size_t>(level)] = std::move(asset);
}

}  // namespace engine
