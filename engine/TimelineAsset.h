#pragma once
// Stands for the engine's timeline: a playable with root tracks of clips and output bindings.
//
// A clip carries its type name (the playable clip kind that makes its behaviour), its place
// on the track and the fields its asset was saved with; readers take each field with their
// own default when it is absent. Each output binding names a source track and its stream
// name; a bundle that gives none gets one binding per root track, named after the track.
#include <map>
#include <string>
#include <vector>

#include "PlayableAsset.h"

namespace engine {

/// The saved fields of a clip asset: numbers (flags as 0 or 1), texts and number lists.
struct ClipFields {
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> texts;
    std::map<std::string, std::vector<float>> lists;

    double number(const std::string& k, double fallback) const;
    bool flag(const std::string& k, bool fallback) const { return number(k, fallback ? 1 : 0) != 0; }
    int integer(const std::string& k, int fallback) const;
    /// The number as a float; one that is not finite as a float is damaged: logged, and the
    /// fallback is taken.
    float real(const std::string& k, float fallback) const;
    std::string text(const std::string& k, const std::string& fallback) const;
    /// The list padded from `fallback` when shorter; a list holding a number that is not
    /// finite is damaged: logged, and the fallback is taken whole.
    std::vector<float> list(const std::string& k, const std::vector<float>& fallback) const;
};

struct TimelineClip {
    std::string type;
    std::string displayName;
    /// Seconds on the timeline.
    double start = 0;
    double duration = 0;
    ClipFields fields;
    double end() const { return start + duration; }
};

struct TimelineTrack {
    std::string name;
    std::vector<TimelineClip> clips;
};

struct TimelineBinding {
    std::string streamName;
    /// Index into the root tracks; -1 for a binding whose source is no track.
    int track = -1;
};

class TimelineAsset : public PlayableAsset {
    ENGINE_ASSET(TimelineAsset)
public:
    /// Track names in order.
    std::vector<std::string> tracks;
    std::vector<TimelineTrack> rootTracks;
    std::vector<TimelineBinding> outputs;
};

}  // namespace engine
