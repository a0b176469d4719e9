/*
 * Starts a clip only when `clips` holds its name, recording it in `plays`; a refused name leaves
 * the current clip playing.
 */
#include "Animation.h"

#include <algorithm>

namespace engine {

bool Animation::hasClip(const std::string& name) const {
    return std::find(clips.begin(), clips.end(), name) != clips.end();
}

bool Animation::play() { return play(defaultClip); }

bool Animation::play(const std::string& name) {
    if (name.empty() || !hasClip(name)) return false;
    playing_ = name;
    plays.push_back(name);
    return true;
}

void Animation::stop() { playing_.clear(); }

}  // namespace engine
