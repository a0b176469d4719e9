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

void Animation::setTime(const std::string& clip, float seconds) {
    if (hasClip(clip)) times_[clip] = seconds;
}

float Animation::getTime(const std::string& clip) const {
    auto it = times_.find(clip);
    return it == times_.end() ? 0.0f : it->second;
}

}  // namespace engine
