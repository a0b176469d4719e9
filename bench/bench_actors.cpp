// The grey look of an actor model: a shader swap and restore over a 300-renderer tree through
// EffectUitl (keyed dictionary, tree walk), beside a plain loop over the same materials that
// keeps their shaders in a vector (peer).
// Idle actors: one fixed step of the timer list ticking 500 actors whose models are loaded,
// beside a flat loop running the same per-tick tests over an array of plain records (peer);
// the step is also printed against the 0.5 ms goal.
// Fighting actors: one fixed step of 60 fighters walking 10-point paths with 4 buffs and 3 hung
// effects each, and their walking step alone, beside a flat loop advancing points along the
// same polylines (peer); the fixed step is also printed against the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "support/ClientLua.h"
#include "actors/AnData.h"
#include "actors/AnimalPlayer.h"
#include "actors/PlayerEffect.h"
#include "battle/EffectUitl.h"
#include "core/FrameTimerManager.h"
#include "engine/Clock.h"
#include "engine/Player.h"
#include "engine/Time.h"
#include "engine/Renderer.h"
#include "engine/Singletons.h"
#include "engine/Transform.h"
#include "script/LuaManager.h"

namespace {

constexpr int kRenderers = 300;

/// A root with 30 branches of 10 renderers each (one material, its own shader each).
struct Tree {
    std::shared_ptr<engine::SceneObject> root = engine::SceneObject::create("model");
    std::vector<std::shared_ptr<engine::Material>> materials;

    Tree() {
        for (int b = 0; b < kRenderers / 10; ++b) {
            auto branch = engine::SceneObject::create("branch" + std::to_string(b), root.get());
            for (int i = 0; i < 10; ++i) {
                auto o = engine::SceneObject::create("part" + std::to_string(i), branch.get());
                auto r = o->addComponent<engine::MeshRenderer>();
                r->setSharedMaterial(std::make_shared<engine::Material>(std::make_shared<engine::Shader>("s")));
                materials.push_back(r->materials().front());
            }
        }
    }
    ~Tree() { engine::SceneObject::destroyImmediate(root.get()); }
};

void BM_EffectUitlGreySwapRestore(benchmark::State& state) {
    Tree tree;
    auto grey = std::make_shared<engine::Shader>("grey");
    for (auto _ : state) {
        EffectUitl::ShaderDic dic;
        EffectUitl::setShader(&tree.root->transform(), dic, grey, 0, nullptr, true, nullptr);
        EffectUitl::setShader(&tree.root->transform(), dic, nullptr, 0, nullptr, true, nullptr);
        benchmark::DoNotOptimize(dic.size());
    }
    engine::Singletons::destroyAll();
}

void BM_PlainLoopGreySwapRestore(benchmark::State& state) {
    Tree tree;
    auto grey = std::make_shared<engine::Shader>("grey");
    for (auto _ : state) {
        std::vector<std::shared_ptr<engine::Shader>> kept;
        kept.reserve(tree.materials.size());
        for (auto& m : tree.materials) {
            kept.push_back(m->shader());
            m->setShader(grey);
        }
        for (size_t i = 0; i < tree.materials.size(); ++i) tree.materials[i]->setShader(kept[i]);
        benchmark::DoNotOptimize(kept.data());
    }
    engine::Singletons::destroyAll();
}

constexpr int kIdle = 500;

/// 500 actors shown anywhere ("mustShow") with a model tree in place, ticked by their timers.
struct IdleActors {
    engine::ManualClock clock;
    engine::Player player{clock};
    std::vector<std::shared_ptr<ThingPlayer>> all;
    IdleActors() {
        for (int i = 0; i < kIdle; ++i) {
            auto r = std::make_shared<ThingData>();
            r->roleId = i + 1;
            r->mustShow = true;
            r->toLand = false;
            auto p = ThingPlayer::create<ThingPlayer>();
            p->setData(r);
            p->_avatar = engine::SceneObject::create("model", p->_root.get());
            engine::SceneObject::create("body", p->_avatar.get())->addComponent<engine::SkinnedMeshRenderer>();
            p->_bodyUrl = "/model/idle.ab";
            p->_loadState = 3;
            all.push_back(p);
        }
    }
    ~IdleActors() {
        for (auto& p : all) p->dispose();
    }
    /// One fixed step of the timer list.
    void step() {
        clock.advance(engine::Time::fixedDeltaTime());
        FrameTimerManager::getInstance()->frameHandle();
    }
};

void BM_IdleActorsTimerStep(benchmark::State& state) {
    {
        IdleActors a;
        for (auto _ : state) a.step();
    }
    engine::Singletons::destroyAll();
}

/// The peer: the idle tick's tests (flash end and cool-down, camera re-facing, the load
/// check of a model shown anywhere, the timed turn) over a flat array.
void BM_FlatIdleStep(benchmark::State& state) {
    struct Idle {
        float flashEnd = -1, flashCool = -1, reDir = 0;
        int loadState = 3;
        bool mustShow = true, view = false, facing = false, dead = false;
    };
    std::vector<Idle> all(kIdle);
    float now = 0;
    for (auto _ : state) {
        now += 0.02f;
        for (auto& a : all) {
            if (a.flashCool != -1 && now >= a.flashCool) a.flashCool = -1;
            if (a.flashEnd != -1 && now >= a.flashEnd) a.flashEnd = -1;
            if (now < a.reDir) a.reDir = 0;
            if (!a.dead && a.loadState != 0 && a.mustShow) a.view = true;
            if (a.facing) a.facing = false;
        }
        benchmark::DoNotOptimize(all.data());
    }
}

/// Milliseconds of one fixed step of the 500 idle actors, averaged over 500 steps.
double idleStepMs() {
    double ms = 0;
    {
        IdleActors a;
        // An expired flash that each actor's tick clears shows that every actor ticked.
        for (auto& p : a.all) p->flashCoolTime = 0;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 500; ++i) a.step();
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / 500;
        int ticked = 0;
        for (auto& p : a.all) ticked += p->flashCoolTime == -1 && p->_loadState == 3;
        if (ticked != kIdle) std::printf("only %d of %d idle actors ticked with their model\n", ticked, kIdle);
    }
    engine::Singletons::destroyAll();
    return ms;
}

constexpr int kFighters = 60;
constexpr int kPoints = 10;
constexpr float kStep = 0.02f;

/// The 10-point zigzag polyline of fighter `i` (logic units).
AnimalPlayer::Path polyline(int i) {
    AnimalPlayer::Path p;
    for (int k = 1; k <= kPoints; ++k)
        p.push_back({static_cast<float>(i * 10 + k * 40), 0, static_cast<float>((k % 2) * 60)});
    return p;
}

/// A bound Lua state with the configuration reads and three hanger rows (lasting effects),
/// made once per run of a benchmark (the singletons go between runs).
void hangerRows() {
    auto* lm = LuaManager::getInstance();
    if (lm->isBind) return;
    const std::string reads = testsupport::bindClientLua();  // (it makes the state first)
    lm->lua->doString(reads, "=reads");
    lm->lua->doString(R"lua(
      package.preload["tb_playerHanger"] = function() return {
        h1 = { floder = "/effects/a", fileName = "a", modelName = "A" },
        h2 = { floder = "/effects/b", fileName = "b", modelName = "B" },
        h3 = { floder = "/effects/c", fileName = "c", modelName = "C" },
      } end
    )lua",
                      "=rows");
}

/// 60 walking fighters, each with 4 buffs on its record and 3 hung effects.
struct Fighters {
    std::vector<std::shared_ptr<AnimalPlayer>> all;
    Fighters() {
        hangerRows();
        for (int i = 0; i < kFighters; ++i) {
            auto r = std::make_shared<AnData>();
            r->roleId = i + 1;
            r->setHp(100);
            r->spd = 300;
            r->toLand = false;
            auto p = ThingPlayer::create<AnimalPlayer>();
            p->setData(r);
            for (int b = 0; b < 4; ++b) p->addTemporaryBuff(900 + b, 3);
            for (const char* h : {"h1", "h2", "h3"}) p->addHangerEffect(PlayerEffect::PLAYER_EFFECT, h);
            if (p->hangerEffList.size() != 3) {
                std::fprintf(stderr, "a fighter hangs %zu effects, not 3\n", p->hangerEffList.size());
                std::exit(1);
            }
            all.push_back(p);
        }
    }
    ~Fighters() {
        for (auto& p : all) p->dispose();
    }
    /// A path ended: back to the start and walk it again.
    void rewalk() {
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->walkingPath->empty()) {
                all[i]->setPosPoint(static_cast<float>(i * 10), 0, 0, false);
                all[i]->walking(std::make_shared<AnimalPlayer::Path>(polyline(static_cast<int>(i))), nullptr);
            }
    }
};

void BM_FightersFixedStep(benchmark::State& state) {
    {
        Fighters f;
        for (auto _ : state) {
            f.rewalk();
            for (auto& p : f.all) p->frameScript(kStep);
        }
    }
    engine::Singletons::destroyAll();
}

void BM_FightersWalkingStep(benchmark::State& state) {
    {
        Fighters f;
        for (auto _ : state) {
            f.rewalk();
            for (auto& p : f.all) p->animalMove(kStep);
        }
    }
    engine::Singletons::destroyAll();
}

/// The peer: points advanced along the same polylines in flat arrays.
void BM_FlatPolylineStep(benchmark::State& state) {
    struct Walker {
        AnimalPlayer::Path path;
        size_t next = 0;
        engine::Vector3 at{0, 0, 0};
    };
    std::vector<Walker> w(kFighters);
    const float speed = 300;
    for (auto _ : state) {
        for (size_t i = 0; i < w.size(); ++i) {
            auto& a = w[i];
            if (a.next >= a.path.size()) {
                a.path = polyline(static_cast<int>(i));
                a.next = 0;
                a.at = {static_cast<float>(i * 10), 0, 0};
            }
            float step = speed * kStep;
            while (step > 0 && a.next < a.path.size()) {
                const auto& p = a.path[a.next];
                const float dx = p.x - a.at.x, dz = p.z - a.at.z, d = std::sqrt(dx * dx + dz * dz);
                if (step <= d) {
                    a.at = {a.at.x + dx * step / d, a.at.y, a.at.z + dz * step / d};
                    break;
                }
                a.at = p;
                ++a.next;
                step -= d;
            }
        }
        benchmark::DoNotOptimize(w.data());
    }
}

/// Milliseconds of one fixed step of the 60 fighters, averaged over 500 steps.
double fixedStepMs() {
    double ms = 0;
    {
        Fighters f;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 500; ++i) {
            f.rewalk();
            for (auto& p : f.all) p->frameScript(kStep);
        }
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / 500;
    }
    engine::Singletons::destroyAll();
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    const int rc = runSideBySide(
        argc, argv,
        {{"grey swap and restore, renderers", "BM_EffectUitlGreySwapRestore", BM_EffectUitlGreySwapRestore,
          "BM_PlainLoopGreySwapRestore", BM_PlainLoopGreySwapRestore, {kRenderers}},
         {"idle actors timer step, actors", "BM_IdleActorsTimerStep", BM_IdleActorsTimerStep, "BM_FlatIdleStep",
          BM_FlatIdleStep, {kIdle}},
         {"fighters fixed step, fighters", "BM_FightersFixedStep", BM_FightersFixedStep, "BM_FlatPolylineStep",
          BM_FlatPolylineStep, {kFighters}},
         {"fighters walking step, fighters", "BM_FightersWalkingStep", BM_FightersWalkingStep, "BM_FlatPolylineStep",
          BM_FlatPolylineStep, {kFighters}}},
        benchmark::kMicrosecond);
    std::printf("grey swap and restore: goal ratio <= 3\n");
    const double idle = idleStepMs();
    std::printf("fixed step of %d idle actors through the timer list: %.3f ms (goal under 0.5 ms of the 16.7 ms frame)\n",
                kIdle, idle);
    const double ms = fixedStepMs();
    std::printf("fixed step of %d fighters: %.3f ms of the 16.7 ms frame (goal under 1 ms), share %.3f\n", kFighters,
                ms, ms / 16.7);
    return rc;
}
