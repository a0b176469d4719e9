/*
 * Turns a clip into a gzip body of mu-law codes and a body back into a clip. One shared state
 * holds the codec and the size cap, so a change made through Codec() or maxUnzipBytes() reaches
 * later calls. The band mode plays a part only when decoding, where it gives the sample rate.
 */
#include "media/AudioClipCompressor.h"

#include <zlib.h>

#include "engine/Debug.h"
#include "engine/Singletons.h"
#include "media/AudioClipConverter.h"

namespace {
struct CompressorState {
    MuLawCodec codec;
    size_t maxUnzip = 8u * 1024u * 1024u;
};
CompressorState& state() { return engine::Singletons::get<CompressorState>(); }
}  // namespace

MuLawCodec& AudioClipCompressor::Codec() { return state().codec; }

size_t& AudioClipCompressor::maxUnzipBytes() { return state().maxUnzip; }

int AudioClipCompressor::frequencyOf(int mode) {
    if (mode == static_cast<int>(BandMode::Narrow)) return 8000;
    if (mode == static_cast<int>(BandMode::Wide)) return 16000;
    return 4000;
}

std::vector<uint8_t> AudioClipCompressor::CompressAudioClip(const engine::AudioClip& clip, int /*mode*/, float gain) {
    auto shorts = AudioClipConverter::AudioClipToShorts(clip, gain);
    // Quiet samples fall together before encoding: -5, 3 and 5 all become 1, while 0 and 6 stay as
    // they are.
    for (auto& s : shorts)
        if (s != 0 && s >= -5 && s <= 5) s = 1;
    return zip(Codec().Encode(shorts));
}

std::shared_ptr<engine::AudioClip> AudioClipCompressor::DecompressAudioClip(const std::vector<uint8_t>* data,
                                                                            int /*samples*/, int channels, int mode,
                                                                            float gain) {
    if (!data) return nullptr;
    auto raw = unzip(*data);
    // A valid stream may hold no bytes at all, so the empty result is tested apart from the failed
    // one.
    if (!raw || raw->empty()) return nullptr;
    return AudioClipConverter::ShortsToAudioClip(Codec().Decode(*raw), channels, frequencyOf(mode), gain);
}

std::vector<uint8_t> AudioClipCompressor::zip(const std::vector<uint8_t>& data) {
    z_stream zs{};
    // 15 is the window size in bits, and the added 16 asks zlib for a gzip wrapper.
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // deflateBound gives room for the worst case, which lets one deflate call with Z_FINISH do the
    // whole job.
    std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.size())));
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) return {};
    return out;
}

std::optional<std::vector<uint8_t>> AudioClipCompressor::unzip(const std::vector<uint8_t>& data) {
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK) return std::nullopt;
    const size_t cap = maxUnzipBytes();
    std::vector<uint8_t> out;
    uint8_t buffer[32768];
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    int rc = Z_OK;
    const char* problem = nullptr;
    while (rc == Z_OK) {
        zs.next_out = buffer;
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            problem = "damaged gzip stream";
            break;
        }
        const size_t got = sizeof buffer - zs.avail_out;
        // Tested before the append, so out never grows past the cap; exactly cap bytes still pass.
        if (out.size() + got > cap) {
            problem = "gzip stream larger than the cap";
            break;
        }
        out.insert(out.end(), buffer, buffer + got);
        // Input used up with no output and no end mark means the stream was cut short.
        if (rc == Z_OK && got == 0 && zs.avail_in == 0) {
            problem = "truncated gzip stream";
            break;
        }
    }
    // Every way out of the loop comes through here, so the inflate state is freed on failure too.
    inflateEnd(&zs);
    if (problem) {
        engine::Debug::logWarning(std::string("voice body refused: ") + problem);
        return std::nullopt;
    }
    return out;
}
