// The big fight on a shown, loaded scene with effect and hero bundles from a loopback CDN:
// 60 loaded fighters, 300 queued plays, 100 showing effects (a third of them flying), 10
// running attacks and 40 floating texts (a move, a scale and a fade tween each).
// - One fixed step: the timer list (the attacks' ticks) and the effect scheduler's step, with
//   the after-frame tween pass, printed against the 16.7 ms frame (goal under 2 ms).
// - The scheduler's step alone beside a flat countdown over the same 300 records held in a
//   plain array (peer), printed as a ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "support/ClientLua.h"
#include "RatioReporter.h"
#include "actors/AnData.h"
#include "actors/AnimalPlayer.h"
#include "actors/ThingUtil.h"
#include "battle/AttackVO.h"
#include "battle/EffectData.h"
#include "battle/BaseEffect.h"
#include "battle/EffectManager.h"
#include "core/ContainerUtil.h"
#include "core/FrameTimerManager.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "engine/WebRequests.h"
#include "luabind/BindingRegistry.h"
#include "luabind/LuaState.h"
#include "media/TweenUtil.h"
#include "resources/LoadManager.h"
#include "scene/FirstScene.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneBaseCreater.h"
#include "script/ConfigManager.h"
#include "script/LuaBinder.h"
#include "script/LuaManager.h"
#include "support/CdnServer.h"
#include "tools/mkbundle/BundleBuilder.h"
#include "update/AutoUpdateManager.h"
#include "update/SceneData.h"
#include "update/UrlManager.h"

namespace {

// Fighters take role ids 1 to 60 and split into halves of 30, and the effect and attack loops
// derive their ids from that split. kQueued also serves as the argument of the scheduler pair, so
// it shows up in the benchmark names and the ratio label.
constexpr int kFighters = 60, kQueued = 300, kShowing = 100, kAttacks = 10, kTexts = 40;
constexpr float kStep = 0.02f;

// Frames at 30 per second; every time long enough to outlast the run.
constexpr const char* kTables = R"lua(
package.preload["tb_scene"] = function() return { [1001] = { sceneResId = "town" } } end
package.preload["tb_scene_res"] = function() return { town = { srcName = "town", sceneModel = "Town01", keepTime = 30 } } end
package.preload["tb_effect"] = function() return {
  stay = { floder = "effect", path = "fx", time = 0 },
  fly = { floder = "effect", path = "fx", moveType = 1, moveTime = 3000000, startType = 1, endType = 2 },
  later = { floder = "effect", path = "fx", delayTime = 3000000 },
} end
package.preload["tb_skill"] = function() return { [1] = { skillEffID = 101 } } end
package.preload["tb_skill_effect"] = function() return {
  [101] = { countTime = 3000000, hurtTime = { { 1500000, 3000000 } } },
} end
)lua";

// Both strings match the bundle the constructor serves as model/hero1.ab and the prefab "Hero1"
// inside it, so rename them together.
class HeroRecord : public AnData {
public:
    std::string srcCid() override { return "hero1"; }
    std::string modelSrc() override { return "Hero1"; }
};

// Builds a zip in memory that holds manifest.json alone. Both arguments are pasted in unescaped,
// so entries must already be valid JSON array contents: name "fx" and entries X give
// {"name":"fx","assets":[X]}.
std::string bundle(const std::string& name, const std::string& entries) {
    const std::string manifest = R"({"name":")" + name + R"(","assets":[)" + entries + "]}";
    std::vector<uint8_t> bytes;
    std::string error;
    BundleBuilder::zip({{"manifest.json", std::vector<uint8_t>(manifest.begin(), manifest.end())}}, bytes, error);
    return std::string(bytes.begin(), bytes.end());
}

/// The fight, built once the bundles have arrived.
struct BigFight {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "bench-battle";
    CdnServer cdn;
    engine::ManualClock clock;
    // Held by pointer because it is created midway through the constructor, and the destructor
    // must drop it before the singletons go.
    std::unique_ptr<engine::Player> player;
    std::vector<std::shared_ptr<AnimalPlayer>> fighters;
    std::vector<AttackVO::Ptr> attacks;
    std::vector<std::shared_ptr<engine::SceneObject>> texts;
    // Stays false on each early return of the constructor; the benchmarks and main test it before
    // they step the fight.
    bool ready = false;

    // Builds in stages: folders and server, Lua tables, scene, fighters and effects, then queued
    // plays, attacks and texts. A stage that times out prints its state and returns normally, so
    // the object still exists and its destructor cleans up whatever was made.
    BigFight() {
        engine::Singletons::destroyAll();
        engine::Debug::silence();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "app" / "muResources");
        std::filesystem::create_directories(root / "data");
        engine::Application::setStreamingAssetsPath((root / "app").string());
        engine::Application::setPersistentDataPath((root / "data").string());
        cdn.start();
        cdn.setFile("/muResources/effect/fx.ab",
                    bundle("fx", R"({"name":"fx","kind":"Prefab","properties":{"animator":{},
                      "children":[{"name":"spark"},{"name":"trail"}]}})"));
        cdn.setFile("/muResources/model/hero1.ab",
                    bundle("hero1", R"({"name":"Hero1","kind":"Prefab","properties":{"animator":{},
                      "children":[{"name":"body"},{"name":"Bip","children":[{"name":"head"}]}]}})"));
        cdn.setFile("/muResources/maps/town.ab", bundle("town", R"({"name":"Town01","kind":"Scene","properties":{
                      "roots":[{"name":"Root","children":[{"name":"Scene"}]}]}})"));
        player = std::make_unique<engine::Player>(clock);
        player->setAdvanceClockPerFrame(true);
        // The port is read from the running server, so cdn.start() has to come first.
        SceneData::get().cdn_server = "127.0.0.1:" + std::to_string(cdn.port());
        UrlManager::FIX_HTTP() = "http://";
        AutoUpdateManager::getInstance()->bInitInlayAndLocalFileList = true;
        // The returned text is Lua source that still has to be run. The tables that follow only
        // register package.preload loaders, which Lua calls when a table is first required.
        const std::string reads = testsupport::bindClientLua();  // (it makes the state first)
        auto* lm = LuaManager::getInstance();
        lm->lua->doString(reads, "=reads");
        lm->lua->doString(kTables, "=tables");
        ConfigManager::getInstance()->firstConfigLoaded = 1;
        ConfigManager::getInstance()->hasLoaded = true;
        FirstScene::build();
        engine::SceneManager::setLoadFrames(2);
        auto* scenes = Scene3DManager::instance();
        scenes->OpenSceneBySceneId(1001, 0);
        auto loader = scenes->getSceneCreater(1001, 0);
        // The null test must stay first, because the condition given to pump dereferences loader.
        if (!loader || !pump([&] { return loader->loadState() >= 7; })) {
            std::printf("the scene did not load (state %d)\n", loader ? loader->loadState() : -1);
            return;
        }
        for (int i = 0; i < kFighters; ++i) {
            auto r = std::make_shared<HeroRecord>();
            r->roleId = i + 1;
            r->setFormationType(i < kFighters / 2 ? 1 : 2);
            r->setHp(1000);
            auto p = ThingPlayer::create<AnimalPlayer>();
            p->setData(r);
            ThingUtil::instance()->add(1001, 0, p);
            // Two rows face each other at z 0 and z 600, with six columns 150 apart, so five
            // fighters share each spot. For example, i = 31 stands at x = 150, z = 600.
            p->setPosPoint(static_cast<float>(i % 6) * 150, 0, i < kFighters / 2 ? 0.0f : 600.0f, false);
            fighters.push_back(p);
        }
        auto* fx = EffectManager::getInstance();
        // Every third play flies, which makes 34 "fly" and 66 "stay". The second id lies 30 places
        // on, wrapping at 60, so it falls in the other half: i = 0 pairs 1 with 31, and i = 45
        // pairs 46 with 16.
        for (int i = 0; i < kShowing; ++i)
            fx->playActionEffect(1001, 0, i % 3 == 0 ? "fly" : "stay", 0, 0, 0, nullptr, 1 + i % kFighters,
                                 1 + (i + 30) % kFighters, -1, -1, -1, nullptr, 0, 0, 0, nullptr, -1, -1);
        // A step of no duration, made before the wait below because that wait checks just the
        // plays in the showing list, and an empty list would pass at once.
        fx->step(0);
        if (!pump([&] {
                for (auto& f : fighters)
                    if (f->_loadState != 3) return false;
                for (auto& e : fx->showingList())
                    if (!engine::alive(e->avatar())) return false;
                return true;
            })) {
            std::printf("the models did not arrive (%zu effects showing)\n", fx->showingList().size());
            return;
        }
        // Queued once the fighters hold their models (an actor loading anew drops its plays).
        for (int i = 0; i < kQueued; ++i)
            fx->playActionEffect(1001, 0, "later", 0, 0, 0, nullptr, 1 + i % kFighters, 0, -1, -1, -1, nullptr, 0, 0,
                                 0, nullptr, -1, -1);
        // Attackers 1 to 10 each hit one of the targets 31 to 40 in the other half. Skill 1 leads
        // to row 101 of tb_skill_effect, whose 3000000 frames at 30 per second come to 100000
        // seconds.
        for (int i = 0; i < kAttacks; ++i) {
            auto vo = AttackVO::geAttackVo();
            vo->setSceneId(1001);
            vo->setSkillId(1);
            vo->setAttackerId(1 + i);
            vo->addTargetId(0, 31 + i, 1);
            vo->start();
            attacks.push_back(vo);
        }
        auto* thing = ContainerUtil::getContainer("Thing", true).get();
        for (int i = 0; i < kTexts; ++i) {
            auto t = engine::SceneObject::create("text" + std::to_string(i), thing);
            // This call carries the move and the scale; the fade needs the separate alpha call
            // after it.
            TweenUtil::getInstance()->addTween(t.get(), 1e6f, 0, engine::Vector3{0, 120, 0}, std::nullopt,
                                               engine::Vector3{1.2f, 1.2f, 1.2f}, nullptr);
            TweenUtil::getInstance()->addTweenTargetAlpha(t.get(), 1e6f, 0, -1, true);
            texts.push_back(t);
        }
        // Exact counts are required, since a play that ended or started early would change the
        // load being measured and make the printed figures misleading.
        ready = fx->showingList().size() == kShowing && fx->collectDataList().size() == kQueued;
        if (!ready)
            std::printf("%zu effects showing and %zu plays queued\n", fx->showingList().size(),
                        fx->collectDataList().size());
    }
    // Attacks and fighters are let go while the managers they belong to still exist, then the
    // scene objects and the player, and the singletons after them. After a failed build the lists
    // may be empty and the same order still holds.
    ~BigFight() {
        for (auto& a : attacks) a->dispose();
        attacks.clear();
        ThingUtil::instance()->removeAll(0, -1, 0);
        fighters.clear();
        engine::SceneObject::destroyAllRoots();
        player.reset();
        engine::Singletons::destroyAll();
        cdn.stop();
        std::error_code ec;
        // The error_code form reports a failed delete without throwing, which matters inside a
        // destructor.
        std::filesystem::remove_all(root, ec);
    }
    // Drives frames by hand until done() holds or 2000 rounds have passed. The condition is tested
    // before each round, so one already met costs no frame, and once more at the end, so the last
    // round's work still counts.
    bool pump(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            engine::WebRequests::waitForActivity(5);
            player->runFrame();
            LoadManager::getInstance()->OnFrame(0);
            Scene3DManager::instance()->onFrame();
            FrameTimerManager::getInstance()->frameHandle();
        }
        return done();
    }
    /// One fixed step and the tween pass after the frame.
    void fixedStep() {
        // The manual clock moves first, so that whatever reads it during this step sees the new
        // time.
        clock.advance(kStep);
        FrameTimerManager::getInstance()->frameHandle();
        EffectManager::playCollectedEffect();
        TweenUtil::onEnterFrame(kStep);
    }
};

// Returns a reference so that main can assign the pointer. Benchmarks are plain functions without
// captures, and this is how they reach the one fight they share; it is null until main sets it.
BigFight*& fight() {
    static BigFight* f = nullptr;
    return f;
}

// The library may call this several times while it settles on an iteration count, so the fight is
// built outside and simply continues from where the previous call left it.
void BM_BigFightFixedStep(benchmark::State& state) {
    auto* f = fight();
    if (!f || !f->ready) {
        state.SkipWithError("the fight did not load");
        return;
    }
    for (auto _ : state) f->fixedStep();
}

// Steps the scheduler alone: the clock, timer list and tweens stand still. When skipped, the
// reporter keeps no sample for it, so no ratio line is printed.
void BM_SchedulerStep(benchmark::State& state) {
    auto* f = fight();
    if (!f || !f->ready) {
        state.SkipWithError("the fight did not load");
        return;
    }
    auto* fx = EffectManager::getInstance();
    for (auto _ : state) fx->step(kStep);
}

/// The peer: the same 300 countdowns and 100 lives in plain arrays.
void BM_FlatCountdown(benchmark::State& state) {
    struct Play {
        float time, rate;
    };
    // 1e5 seconds equals the "later" delay in the tables: 3000000 frames at 30 per second.
    std::vector<Play> queued(kQueued, Play{1e5f, 1});
    std::vector<float> lives(kShowing, 1e5f);
    int started = 0;
    for (auto _ : state) {
        for (auto& l : lives)
            if (l > 0) l -= kStep;
        // Walks from the last record to the first. The test compares before it decrements, so the
        // body sees 299 down to 0 and the unsigned index is not used after it wraps.
        for (size_t i = queued.size(); i-- > 0;) {
            queued[i].time -= kStep * queued[i].rate;
            if (queued[i].time <= 0) ++started;
        }
        benchmark::DoNotOptimize(queued.data());
        benchmark::DoNotOptimize(lives.data());
    }
    // Using the count after the loop keeps the compiler from dropping the expiry test.
    benchmark::DoNotOptimize(started);
}

}  // namespace

int main(int argc, char** argv) {
    // Built before the command line is read, so even a run that only lists the benchmarks pays for
    // loading the fight.
    fight() = new BigFight();
    if (!fight()->ready) std::printf("the big fight did not load; its figures are skipped\n");
    // It has no peer, so it is registered directly, and this must precede runSideBySide, which
    // runs everything registered so far.
    benchmark::RegisterBenchmark("BM_BigFightFixedStep", BM_BigFightFixedStep)->Unit(benchmark::kMicrosecond);
    const int rc = runSideBySide(
        argc, argv,
        {{"scheduler step, queued plays", "BM_SchedulerStep", BM_SchedulerStep, "BM_FlatCountdown", BM_FlatCountdown,
          {kQueued}}},
        benchmark::kMicrosecond);
    // Runs even when rc is nonzero. The average covers 500 steps, and the share divides it by the
    // frame: 1.67 ms would print 0.100.
    if (fight()->ready) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 500; ++i) fight()->fixedStep();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / 500;
        std::printf("big fight fixed step (%d fighters, %d queued, %d showing, %d attacks, %d texts): %.3f ms of the "
                    "16.7 ms frame (goal under 2 ms), share %.3f\n",
                    kFighters, kQueued, kShowing, kAttacks, kTexts, ms, ms / 16.7);
    }
    // A static raw pointer runs no destructor at exit, so the server and temporary folder are
    // released here, after the last measurement.
    delete fight();
    return rc;
}
