#pragma once
// The timeline clip kinds this game's timelines contain, each reading its saved fields with
// their defaults and making its behaviour: "TextClip", "ImageClip", "AtlasClip",
// "MaskClip", "EffectClip", "TweenClip" and "DataClip".
#include <memory>

#include "engine/TimelineAsset.h"

namespace engine {
class PlayableBehaviour;
}

class TimelineClipTypes {
public:
    /// Registers every kind with the timeline director (idempotent).
    static void registerAll();

    static std::shared_ptr<engine::PlayableBehaviour> makeText(const engine::TimelineClip& c);
    static std::shared_ptr<engine::PlayableBehaviour> makeImage(const engine::TimelineClip& c);
    static std::shared_ptr<engine::PlayableBehaviour> makeAtlas(const engine::TimelineClip& c);
    static std::shared_ptr<engine::PlayableBehaviour> makeMask(const engine::TimelineClip& c);
    static std::shared_ptr<engine::PlayableBehaviour> makeEffect(const engine::TimelineClip& c);
    static std::shared_ptr<engine::PlayableBehaviour> makeTween(const engine::TimelineClip& c);
    static std::shared_ptr<engine::PlayableBehaviour> makeData(const engine::TimelineClip& c);
};
