/*
 * Plays the part of a recording device: Start() opens a clip for a listed device, push() writes
 * the host's samples into it, and End() drops the recording. These calls share one state, which
 * holds the device list and the running recordings by device name. Samples pushed before Start()
 * or after End() are lost.
 */
#include "Microphone.h"

#include <algorithm>
#include <map>

#include "SafeMath.h"
#include "Singletons.h"

namespace engine {

namespace {
struct Recording {
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    int64_t position = 0;
};
struct MicState {
    std::vector<std::string> devices;
    std::map<std::string, Recording> recordings;
    int starts = 0;
};
MicState& state() { return Singletons::get<MicState>(); }
bool known(const std::string& device) {
    auto& d = state().devices;
    return std::find(d.begin(), d.end(), device) != d.end();
}
}  // namespace

std::vector<std::string>& Microphone::devices() { return state().devices; }

std::shared_ptr<AudioClip> Microphone::Start(const std::string& device, bool loop, int lengthSec, int frequency) {
    if (!known(device) || lengthSec <= 0 || frequency <= 0) return nullptr;
    auto clip = AudioClip::create("Microphone", safe::mulSaturated(lengthSec, frequency), 1, frequency, false);
    if (!clip) return nullptr;
    // Starting again on the same device replaces its entry, so later samples fill the new clip
    // from position 0.
    state().recordings[device] = Recording{clip, loop, 0};
    ++state().starts;
    return clip;
}

void Microphone::End(const std::string& device) { state().recordings.erase(device); }

bool Microphone::IsRecording(const std::string& device) { return state().recordings.count(device) != 0; }

int Microphone::GetPosition(const std::string& device) {
    auto it = state().recordings.find(device);
    return it == state().recordings.end() ? 0 : static_cast<int>(it->second.position);
}

void Microphone::push(const std::string& device, const std::vector<float>& samples) {
    auto it = state().recordings.find(device);
    if (it == state().recordings.end() || !alive(it->second.clip)) return;
    Recording& r = it->second;
    const int64_t len = r.clip->samples;
    for (float s : samples) {
        // The wrap waits for the next sample, so a just filled clip reports its full length as
        // position. With length 4, a fifth sample lands at 0 when looping; otherwise it and the
        // rest are dropped.
        if (r.position >= len) {
            if (!r.loop) return;
            r.position = 0;
        }
        r.clip->setData(&s, 1, r.position++);
    }
}

int Microphone::starts() { return state().starts; }

}  // namespace engine
