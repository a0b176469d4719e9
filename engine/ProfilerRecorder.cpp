/*
 * Keeps a process-wide table of named counters that recorders share by pointer. Publishing updates
 * the counter in place, so recorders already started see new values without another lookup.
 */
#include "engine/ProfilerRecorder.h"

#include <map>
#include <utility>

namespace engine {

struct ProfilerRecorder::Counter {
    int64_t value = 0;
    bool alive = true;
};

namespace {
std::map<std::pair<ProfilerCategory, std::string>, std::shared_ptr<ProfilerRecorder::Counter>>& counters() {
    static std::map<std::pair<ProfilerCategory, std::string>, std::shared_ptr<ProfilerRecorder::Counter>> c;
    return c;
}
}  // namespace

ProfilerRecorder ProfilerRecorder::StartNew(ProfilerCategory category, const std::string& statName, int /*capacity*/) {
    ProfilerRecorder r;
    auto it = counters().find({category, statName});
    // The lookup happens only here: a recorder started before its counter was first set stays
    // invalid even after that.
    if (it != counters().end()) r.counter_ = it->second;
    return r;
}

bool ProfilerRecorder::valid() const { return counter_ && counter_->alive; }

int64_t ProfilerRecorder::LastValue() const { return valid() ? counter_->value : 0; }

void ProfilerRecorder::Dispose() { counter_.reset(); }

void ProfilerRecorder::setCounter(ProfilerCategory category, const std::string& statName, int64_t value) {
    auto& c = counters()[{category, statName}];
    if (!c) c = std::make_shared<Counter>();
    c->value = value;
}

void ProfilerRecorder::clearCounters() {
    // Recorders may still hold these counters once the table is emptied, so the flag is what tells
    // them to read 0.
    for (auto& [key, c] : counters()) c->alive = false;
    counters().clear();
}

}  // namespace engine
