// The media hot paths against plain peers: one tween pass over 500 records of 3 steps each
// against a flat loop doing the same arithmetic (rotations normalised as a transform
// normalises them) on an array (goal: at most 3 times, and its
// share of a 16.7 ms frame); a 30 s voice at 8000 samples per second encoded and gzipped, and
// gunzipped and decoded, each against the frame; the mu-law tables against the formulas.
//
// The tween pass does more than the flat loop because a tween drives real objects: it
// finds each record's transform alive (or its replacement) and writes through the
// transform's setters, which keep its world matrices marked stale and its rectangle form
// apart. That extra part is measured apart: the same flat loop writing its results into
// 500 transforms through those setters (BM_FlatTransformPass), beside the flat loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "RatioReporter.h"
#include "engine/AudioClip.h"
#include "engine/Clock.h"
#include "engine/Player.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "media/AudioClipCompressor.h"
#include "media/MuLawDecoder.h"
#include "media/MuLawEncoder.h"
#include "media/TweenUtil.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr int kRecords = 500;

void BM_TweenPass(benchmark::State& state) {
    engine::Singletons::destroyAll();
    engine::ManualClock clock;
    engine::Player player(clock);
    std::vector<std::shared_ptr<engine::SceneObject>> objs;
    auto* tw = TweenUtil::getInstance();
    for (int i = 0; i < kRecords; ++i) {
        objs.push_back(engine::SceneObject::create("o"));
        auto* tf = &objs.back()->transform();
        tw->addTfTween(tf, 1e6f, 0, Vector3{1, 2, 3}, std::nullopt, std::nullopt, nullptr);
        tw->addTfTween(tf, 1e6f, 0, std::nullopt, Quaternion::euler(0, 90, 0), std::nullopt, nullptr);
        tw->addTfTween(tf, 1e6f, 0, std::nullopt, std::nullopt, Vector3{2, 2, 2}, nullptr);
    }
    for (auto _ : state) {
        clock.advance(1e-3);
        TweenUtil::onEnterFrame(0);
    }
    objs.clear();
    engine::SceneObject::destroyAllRoots();
    engine::Singletons::destroyAll();
}

struct FlatStep {
    float delay, time;
    Vector3 target;
    Quaternion rot;
    int kind;  // 0 position, 1 rotation, 2 scale
};
struct FlatRecord {
    float start;
    Vector3 pos, scale{1, 1, 1};
    Quaternion rot;
    FlatStep steps[3];
};

// The records of the flat loops: a move, a turn and a scale, each taking 1e6 s.
std::vector<FlatRecord> flatRecords() {
    std::vector<FlatRecord> recs(kRecords);
    for (auto& r : recs) {
        r.start = 0;
        r.steps[0] = {0, 1e6f, {1, 2, 3}, {}, 0};
        r.steps[1] = {0, 1e6f, {}, Quaternion::euler(0, 90, 0), 1};
        r.steps[2] = {0, 1e6f, {2, 2, 2}, {}, 2};
    }
    return recs;
}

void BM_FlatPass(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Player player(clock);
    std::vector<FlatRecord> recs = flatRecords();
    for (auto _ : state) {
        clock.advance(1e-3);
        const float now = engine::Time::realtimeSinceStartup();
        for (auto& r : recs) {
            const float e = now - r.start;
            for (int j = 2; j >= 0; --j) {
                const FlatStep& s = r.steps[j];
                const float b = (e - s.delay) / s.time;
                if (s.kind == 0) r.pos = r.pos + (s.target - r.pos) * b;
                if (s.kind == 2) r.scale = r.scale + (s.target - r.scale) * b;
                // A rotation written to a transform is normalised, here as there.
                if (s.kind == 1)
                    r.rot = Quaternion::normalize({r.rot.x + (s.rot.x - r.rot.x) * b, r.rot.y + (s.rot.y - r.rot.y) * b,
                                                   r.rot.z + (s.rot.z - r.rot.z) * b, r.rot.w + (s.rot.w - r.rot.w) * b});
            }
        }
        benchmark::DoNotOptimize(recs.data());
    }
}

// The flat loop above writing each result into a transform through its setters, as a tween
// pass must: the share of the pass that is the transforms' own work.
void BM_FlatTransformPass(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Player player(clock);
    std::vector<FlatRecord> recs = flatRecords();
    std::vector<std::shared_ptr<engine::SceneObject>> objs;
    for (size_t k = 0; k < recs.size(); ++k) objs.push_back(engine::SceneObject::create("o"));
    for (auto _ : state) {
        clock.advance(1e-3);
        const float now = engine::Time::realtimeSinceStartup();
        for (size_t k = recs.size(); k-- > 0;) {
            const FlatRecord& r = recs[k];
            engine::Transform& tf = objs[k]->transform();
            const float e = now - r.start;
            for (int j = 2; j >= 0; --j) {
                const FlatStep& s = r.steps[j];
                const float b = (e - s.delay) / s.time;
                if (s.kind == 0) {
                    const Vector3 p = tf.localPosition();
                    tf.setLocalPosition(p + (s.target - p) * b);
                }
                if (s.kind == 2) {
                    const Vector3 p = tf.localScale();
                    tf.setLocalScale(p + (s.target - p) * b);
                }
                if (s.kind == 1) {
                    const Quaternion q = tf.localRotation();
                    tf.setLocalRotation({q.x + (s.rot.x - q.x) * b, q.y + (s.rot.y - q.y) * b,
                                         q.z + (s.rot.z - q.z) * b, q.w + (s.rot.w - q.w) * b});
                }
            }
        }
        benchmark::DoNotOptimize(objs.data());
    }
    objs.clear();
    engine::SceneObject::destroyAllRoots();
}

std::shared_ptr<engine::AudioClip> voiceClip() {
    auto c = engine::AudioClip::create("voice", 30 * 8000, 1, 8000, false);
    std::vector<float> s(30 * 8000);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.4f * std::sin(static_cast<float>(i) * 0.03f);
    c->setData(s, 0);
    return c;
}

void BM_VoiceEncodeGzip(benchmark::State& state) {
    auto clip = voiceClip();
    for (auto _ : state) benchmark::DoNotOptimize(AudioClipCompressor::CompressAudioClip(*clip, 0, 1));
}

void BM_VoiceGunzipDecode(benchmark::State& state) {
    auto body = AudioClipCompressor::CompressAudioClip(*voiceClip(), 0, 1);
    for (auto _ : state) benchmark::DoNotOptimize(AudioClipCompressor::DecompressAudioClip(&body, 0, 1, 0, 1));
}

std::vector<int16_t> samples() {
    std::vector<int16_t> s(30 * 8000);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(i * 7919);
    return s;
}

void BM_MuLawTableEncode(benchmark::State& state) {
    auto s = samples();
    std::vector<uint8_t> out(s.size());
    const auto& map = MuLawEncoder::pcmToMuLawMap();
    for (auto _ : state) {
        for (size_t i = 0; i < s.size(); ++i) out[i] = map[static_cast<uint16_t>(s[i])];
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_MuLawFormulaEncode(benchmark::State& state) {
    auto s = samples();
    std::vector<uint8_t> out(s.size());
    for (auto _ : state) {
        for (size_t i = 0; i < s.size(); ++i) out[i] = MuLawEncoder::encode(s[i]);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_MuLawTableDecode(benchmark::State& state) {
    std::vector<uint8_t> c(30 * 8000);
    for (size_t i = 0; i < c.size(); ++i) c[i] = static_cast<uint8_t>(i * 31);
    std::vector<int16_t> out(c.size());
    const auto& map = MuLawDecoder::muLawToPcmMap();
    for (auto _ : state) {
        for (size_t i = 0; i < c.size(); ++i) out[i] = map[c[i]];
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_MuLawFormulaDecode(benchmark::State& state) {
    std::vector<uint8_t> c(30 * 8000);
    for (size_t i = 0; i < c.size(); ++i) c[i] = static_cast<uint8_t>(i * 31);
    std::vector<int16_t> out(c.size());
    for (auto _ : state) {
        for (size_t i = 0; i < c.size(); ++i) out[i] = MuLawDecoder::decode(c[i]);
        benchmark::DoNotOptimize(out.data());
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_TweenPass", BM_TweenPass);
    benchmark::RegisterBenchmark("BM_FlatPass", BM_FlatPass);
    benchmark::RegisterBenchmark("BM_FlatTransformPass", BM_FlatTransformPass);
    benchmark::RegisterBenchmark("BM_VoiceEncodeGzip", BM_VoiceEncodeGzip)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_VoiceGunzipDecode", BM_VoiceGunzipDecode)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MuLawTableEncode", BM_MuLawTableEncode);
    benchmark::RegisterBenchmark("BM_MuLawFormulaEncode", BM_MuLawFormulaEncode);
    benchmark::RegisterBenchmark("BM_MuLawTableDecode", BM_MuLawTableDecode);
    benchmark::RegisterBenchmark("BM_MuLawFormulaDecode", BM_MuLawFormulaDecode);
    RatioReporter reporter;
    if (const int rc = reporter.run(argc, argv)) return rc;
    reporter.printRatio("tween pass 500x3 (goal <= 3)", "BM_TweenPass", "BM_FlatPass");
    reporter.printRatio("flat loop writing transforms", "BM_FlatTransformPass", "BM_FlatPass");
    reporter.printShare("BM_TweenPass");
    reporter.printShare("BM_VoiceEncodeGzip");
    reporter.printShare("BM_VoiceGunzipDecode");
    reporter.printRatio("mu-law encode table", "BM_MuLawTableEncode", "BM_MuLawFormulaEncode");
    reporter.printRatio("mu-law decode table", "BM_MuLawTableDecode", "BM_MuLawFormulaDecode");
    benchmark::Shutdown();
    return 0;
}
