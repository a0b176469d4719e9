/*
 * Decodes the sound table from a byte stream into a local map, which then replaces the old one.
 */
#include "script/SoundConfigData.h"

#include "net/ByteArray.h"

void SoundConfigData::decodeFromByteArray(ByteArray& by) {
    std::map<std::string, std::shared_ptr<SoundStruct>> sounds;
    by.readString();
    // A count of zero or below skips the loop and leaves an empty table.
    const int16_t n = by.readInt16();
    for (int16_t i = 0; i < n; ++i) {
        auto s = std::make_shared<SoundStruct>();
        s->id = by.readString();
        // The stream is positional, so this list must keep the order in which the fields are
        // written. Each value is read as 16 bits and widened.
        for (int32_t* field : {&s->play_rate, &s->kind, &s->loop, &s->player_id, &s->unique, &s->px, &s->py,
                               &s->delay_time, &s->maxDistance, &s->minDistance, &s->volume})
            *field = by.readInt16();
        s->setFileName(by.readString());
        sounds[s->id] = std::move(s);
    }
    // Assigned only after the last entry, so an exception while reading leaves the previous table
    // in place.
    configs = std::move(sounds);
}
