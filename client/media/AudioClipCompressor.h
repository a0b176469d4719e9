#pragma once
// Voice bodies: a clip as gzip of mu-law codes and back. Decompression stops at a size cap
// (a setting, 8 MiB by default), since the bytes come from other players.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/AudioClip.h"
#include "media/MuLawCodec.h"

enum class BandMode { Narrow = 0, Wide = 1 };

class AudioClipCompressor {
public:
    /// The shared codec.
    static MuLawCodec& Codec();
    /// 16-bit samples, every sample from -5 to 5 other than 0 made 1, mu-law, gzip.
    static std::vector<uint8_t> CompressAudioClip(const engine::AudioClip& clip, int mode, float gain);
    /// gunzip, mu-law decode, a clip at 8000 (Narrow), 16000 (Wide) or else 4000 samples per
    /// second; null for no data, a damaged stream or no samples.
    static std::shared_ptr<engine::AudioClip> DecompressAudioClip(const std::vector<uint8_t>* data, int samples,
                                                                  int channels, int mode, float gain);
    static int frequencyOf(int mode);
    static std::vector<uint8_t> zip(const std::vector<uint8_t>& data);
    /// The whole stream decompressed; empty (with one log line) when it is damaged, does not
    /// end, or would pass the cap.
    static std::optional<std::vector<uint8_t>> unzip(const std::vector<uint8_t>& data);
    /// Largest decompressed size, bytes.
    static size_t& maxUnzipBytes();
};
