#pragma once
// One sound of the sound table: how and where it plays, and its audio file.
#include <cstdint>
#include <optional>
#include <string>

class SoundStruct {
public:
    const std::string& fileName() const { return fileName_; }
    /// Sets the audio file and forgets the cached audio path.
    void setFileName(std::string name) {
        fileName_ = std::move(name);
        audioPath.reset();
    }

    std::string id;
    int32_t play_rate = 0;
    int32_t kind = 0;
    int32_t loop = 0;
    int32_t player_id = 0;
    int32_t unique = 0;
    int32_t px = 0;
    int32_t py = 0;
    int32_t delay_time = 0;
    int32_t maxDistance = 0;
    int32_t minDistance = 0;
    int32_t volume = 0;
    /// The audio path built from the file name, once asked for.
    std::optional<std::string> audioPath;

private:
    std::string fileName_;
};
