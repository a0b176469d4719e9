// The bundles the client shares process-wide, loaded from the loopback CDN: the resource
// catalogue read from its real "resourcesConfig" text (with script loads that first load
// dependency bundles), the shader bundle and its shared materials, and the render-pipeline
// asset switch.
#include <string>
#include <vector>

#include "BundleFixture.h"
#include "core/MsgUtil.h"
#include "engine/AssetType.h"
#include "engine/Debug.h"
#include "engine/Material.h"
#include "engine/Prefab.h"
#include "engine/QualitySettings.h"
#include "engine/RenderPipelineAsset.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "luabind/LuaError.h"
#include "luabind/LuaRef.h"
#include "resources/BundleAssetLoadParam.h"
#include "resources/KRPLoadParam.h"
#include "resources/KRPResManager.h"
#include "resources/ShaderLoadParam.h"
#include "resources/ShaderMananger.h"

namespace {

/// A script value: calls are written to a shared log as "<name>(<url>)".
class ScriptRef : public luabind::LuaRef {
public:
    // log is kept as a bare pointer, so the vector must outlive the last call made through this
    // reference.
    ScriptRef(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    bool isReleased() const override { return released_; }
    // Just sets the flag: a call made after the release would still be logged, and so would show
    // up in a test's exact comparison.
    void release() override { released_ = true; }
    // Identity, not name: two references both called "tab" are different values, like two separate
    // Lua tables.
    bool sameValue(const LuaRef& o) const override { return &o == this; }
    // The pointer form of any_cast yields null for another type instead of throwing, so an
    // argument that is not a string is logged as "ok()". This tells a catalogue completion,
    // "ok()", from the loader's own, "ok(/b/generic.ab)".
    void call(const LuaRef* /*self*/, const std::any& arg) override {
        const auto* url = std::any_cast<std::string>(&arg);
        log_->push_back(name_ + "(" + (url ? *url : "") + ")");
        // Thrown after the entry is written, so a raising call can still be counted in the log.
        if (raises) throw luabind::LuaError("test:1: " + name_ + " failed", "");
    }
    bool raises = false;

private:
    std::string name_;
    std::vector<std::string>* log_;
    bool released_ = false;
};

// Adds a record of process-wide events to BundleFixture. Tests serve bundles on the CDN, start
// loads and pump frames until a log, a state or an error count changes. They then compare whole
// lists, so that a call or event too many fails as surely as one too few.
class SharedBundleTest : public BundleFixture {
protected:
    // Appends "<event>" or, if the event carries a string, "<event> <string>". Call it before the
    // action under test, because earlier events are not recorded.
    void listen(const std::string& event) {
        MsgUtil::addEventListener(event, funcDelegate([this, event](const std::any& a) {
                                      const auto* s = std::any_cast<std::string>(&a);
                                      events.push_back(event + (s ? " " + *s : ""));
                                  }));
    }
    std::vector<std::string> events;
};

TEST_F(SharedBundleTest, CatalogueIsBuiltFromTheResourcesConfigTextOfItsBundle) {
    // Registered before the boot, during which the event is sent.
    listen("Resource_Config_Init");
    bootCatalogue();
    EXPECT_EQ(events, std::vector<std::string>{"Resource_Config_Init"});
    auto* rm = ResourcesManager::instance();
    // The common shader bundle is held for good; the catalogue bundle is given back and gone.
    ASSERT_TRUE(rm->shaderRes);
    EXPECT_TRUE(rm->shaderRes->getObject("Common"));
    EXPECT_FLOAT_EQ(loader->getReferenceByUrl("/shader/common_shader.ab"), 1);
    EXPECT_FALSE(loader->hasResource("/shader/resources_config.ab"));

    // Asks by type and gives no extension; the form further down takes the type's name as text and
    // an extension.
    EXPECT_EQ(rm->getBundleByResName("hero", &engine::AssetType::of<engine::Prefab>(), "")->url(), kModels);
    auto* skin = rm->getResInfoByPath("Assets/muresources/dep/skin.mat");
    ASSERT_TRUE(skin);
    // Two bundles contain this material, which makes it common: its own belongBundleName leads to
    // kSkin, a bundle apart from the general question of who lists it. A load of either bundle can
    // then share one copy.
    EXPECT_EQ(skin->belongBundleNamesList(), (std::vector<std::string>{"models", "town_depend"}));
    EXPECT_TRUE(skin->isCommonRes);
    EXPECT_EQ(rm->getBundleByName(skin->belongBundleName)->url(), kSkin);
    EXPECT_EQ(rm->getBundleByResNameStr("skin", "Material", ".mat")->url(), kSkin);
    auto* light = rm->getResInfoByPath("Assets/muresources/town/light.json");
    ASSERT_TRUE(light);
    // What the town scene needs belongs to "town_depend", which the "town" bundle reaches through
    // sceneDependBundle.
    EXPECT_EQ(light->belongBundleName, "town_depend");
    EXPECT_EQ(light->resTypeName, "TextAsset");
    EXPECT_EQ(rm->getBundleByName("town")->sceneDependBundle->url(), "/town/town_depend.ab");
    ASSERT_TRUE(rm->getResInfoByPath("Assets/muresources/town/ground.prefab")->lightingMapTexturesList);
}

TEST_F(SharedBundleTest, CatalogueLoadFetchesDependencyBundlesFirstAndCallsTheScriptOnce) {
    bootCatalogue();
    auto* rm = ResourcesManager::instance();
    std::vector<std::string> log;
    // Each script call hands over references of its own, as the binding does.
    auto load = [&](int32_t type, const std::string& url) {
        return rm->Load(type, url, std::make_shared<ScriptRef>("tab", &log), std::make_shared<ScriptRef>("ok", &log),
                        std::make_shared<ScriptRef>("err", &log), 50, 30);
    };
    // Three loads: the models bundle itself and the two it depends on, kSkin and kSpark.
    EXPECT_EQ(load(LoadFileType::NEXA3D, kModels), 3);
    ASSERT_TRUE(pump([&] { return !log.empty(); }));
    // One more frame after the first call, so that a second call of the script would show up in
    // the log.
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"ok()"});
    for (const char* u : {kModels, kSkin, kSpark}) EXPECT_TRUE(loader->hasResource(u)) << u;
    // The record that tracked this load has been put back for reuse; the next load can take it
    // instead of making a new one.
    EXPECT_EQ(rm->idleCount(), 1u);
    // Everything cached: answered before Load returns.
    log.clear();
    // 0 means there was nothing to wait for. The log is read without pumping, so the script must
    // have run inside the call.
    EXPECT_EQ(load(LoadFileType::NEXA3D, kModels), 0);
    EXPECT_EQ(log, std::vector<std::string>{"ok()"});
    // A bundle the catalogue does not know goes straight to the loader.
    log.clear();
    serve("/b/generic.ab", "generic");
    EXPECT_EQ(load(LoadFileType::BUNDLE_ASSET, "/b/generic.ab"), 1);
    ASSERT_TRUE(pump([&] { return !log.empty(); }));
    EXPECT_EQ(log, std::vector<std::string>{"ok(/b/generic.ab)"});
}

TEST_F(SharedBundleTest, ARaisingScriptCompletionIsLoggedAndTheLoadRecordIsStillReused) {
    bootCatalogue();
    auto* rm = ResourcesManager::instance();
    std::vector<std::string> log, errors;
    // The sink writes into the local errors vector, so it is taken off again at the end of the
    // test, before that vector goes.
    engine::Debug::setSink([&](engine::LogType type, const std::string& text) {
        if (type == engine::LogType::Error) errors.push_back(text);
    });
    auto load = [&](bool raise) {
        auto ok = std::make_shared<ScriptRef>("ok", &log);
        ok->raises = raise;
        return rm->Load(LoadFileType::NEXA3D, kModels, std::make_shared<ScriptRef>("tab", &log), ok,
                        std::make_shared<ScriptRef>("err", &log), 50, 30);
    };
    // The completion throws from inside a frame. The error has to stop at the caller of the
    // script, or the step that cleans the load record afterwards would be skipped.
    EXPECT_EQ(load(true), 3);
    ASSERT_TRUE(pump([&] { return !log.empty(); }));
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"ok()"});
    EXPECT_EQ(rm->idleCount(), 1u) << "the record was cleaned and kept for reuse";
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("ok failed"), std::string::npos);
    // Answered from the cache inside the call: the error stays inside as well.
    log.clear();
    errors.clear();
    EXPECT_EQ(load(true), 0);
    EXPECT_EQ(log, std::vector<std::string>{"ok()"});
    EXPECT_EQ(rm->idleCount(), 1u);
    EXPECT_FALSE(errors.empty());
    // So does a plain url the loader answers from its cache.
    serve("/b/generic.ab", "generic");
    EXPECT_EQ(rm->Load(LoadFileType::BUNDLE_ASSET, "/b/generic.ab", std::make_shared<ScriptRef>("tab", &log),
                       std::make_shared<ScriptRef>("ok", &log), nullptr, 50, 30),
              1);
    // Two entries because the log was not cleared: "ok()" from the cached load above and the one
    // for this url. errors is cleared next so that what follows is judged alone.
    ASSERT_TRUE(pump([&] { return log.size() == 2; }));
    errors.clear();
    auto raising = std::make_shared<ScriptRef>("ok", &log);
    raising->raises = true;
    // Asks the loader directly. false shows that the cache answered, so the raising function ran
    // within this call and its error was logged rather than thrown at the caller.
    EXPECT_FALSE(loader->Load(LoadFileType::BUNDLE_ASSET, "/b/generic.ab", std::make_shared<ScriptRef>("tab", &log),
                              raising, nullptr, nullptr, 50, 30, false, false, 3, false));
    EXPECT_FALSE(errors.empty());
    engine::Debug::setSink(nullptr);
}

TEST_F(SharedBundleTest, CatalogueLoadWithAFailingDependencyCallsTheErrorFunction) {
    bootCatalogue();
    // Set before the load, so that one of its three bundles is answered with not found.
    cdn.fault(kSpark, LoopbackCdn::Fault::NotFound);
    std::vector<std::string> log;
    auto tab = std::make_shared<ScriptRef>("tab", &log);
    auto ok = std::make_shared<ScriptRef>("ok", &log);
    auto err = std::make_shared<ScriptRef>("err", &log);
    EXPECT_EQ(ResourcesManager::instance()->Load(LoadFileType::NEXA3D, kModels, tab, ok, err, 50, 30), 3);
    ASSERT_TRUE(pump([&] { return !log.empty(); }));
    frame();
    // Exactly one call, to the error function: the two bundles that do arrive lead to no "ok", and
    // the script is not called once per bundle.
    EXPECT_EQ(log, std::vector<std::string>{"err()"});
}

TEST_F(SharedBundleTest, ShaderBundleLoadsOnceAndAnswersByName) {
    serve("/shader/shader.ab", "shader");
    auto* sm = ShaderMananger::getInstance();
    // Before init these lookups give null instead of starting a load or failing.
    EXPECT_FALSE(sm->getShader("UIGray"));
    EXPECT_FALSE(sm->uiGrayMat());
    ShaderMananger::init();
    // The second call comes while the state is 1, loading, and must not cause another request; the
    // hit count below stays at 1. State 2 means loaded.
    ShaderMananger::init();
    EXPECT_EQ(sm->initState(), 1);
    ASSERT_TRUE(pump([&] { return sm->initState() == 2; }));
    EXPECT_EQ(cdn.hits("/shader/shader.ab"), 1);
    EXPECT_EQ(loader->runningRequests().size() + loader->waitingRequests().size(), 0u);

    auto gray = sm->getShader("UIGray");
    ASSERT_TRUE(gray);
    EXPECT_EQ(sm->getShader("UIGray"), gray);
    // "glass" is the name of a material, not of a shader, so the lookup by shader name finds
    // nothing. The material's own shader is called "GuideMask".
    EXPECT_FALSE(sm->getShader("glass"));
    ASSERT_TRUE(sm->getMaterial("glass"));
    EXPECT_EQ(sm->getMaterial("glass")->shader()->name(), "GuideMask");
    // "rock" is a sprite and a texture: the texture of exactly the 2D kind answers.
    auto rock = sm->getTexture("rock");
    ASSERT_TRUE(rock);
    EXPECT_TRUE(engine::Texture2D::staticType().isExactly(rock.get()));
    EXPECT_EQ(rock->width(), 2);
    EXPECT_FALSE(sm->getTexture("missing"));

    auto mat = sm->uiGrayMat();
    ASSERT_TRUE(mat);
    // The gray material is made with the same shader object that getShader returned. A second
    // request gives the same material, so a change made to it is seen by all its users.
    EXPECT_EQ(mat->shader(), gray);
    EXPECT_TRUE(mat->enableInstancing);
    EXPECT_EQ(sm->uiGrayMat(), mat);
    ASSERT_TRUE(sm->modelEffMat());
    EXPECT_EQ(sm->modelEffMat()->shader()->name(), "Default No-Alpha");

    // Never expires, even given back with removal by someone else.
    loader->returnResource("/shader/shader.ab", "Map", true);
    // Moves the clock far past the default keep time of 60 and runs a frame, giving the loader the
    // chance to drop the bundle if it could expire.
    clock.advance(3600);
    frame();
    EXPECT_TRUE(loader->hasResource("/shader/shader.ab"));
    ShaderMananger::init();
    EXPECT_EQ(cdn.hits("/shader/shader.ab"), 1);
}

TEST_F(SharedBundleTest, OutlineMaterialFallsBackToThePlatformShaderWhileTheBundleIsAbsent) {
    auto* sm = ShaderMananger::getInstance();
    // With neither the bundle nor a built-in shader there is no material. This miss is not
    // remembered: once the shader is added, the next call succeeds.
    EXPECT_FALSE(sm->outlineMat());
    auto builtIn = engine::Shader::addBuiltIn("UI/OutlineEx2");
    auto mat = sm->outlineMat();
    ASSERT_TRUE(mat);
    EXPECT_EQ(mat->shader(), builtIn);
    // The fallback belongs to the outline material; the gray one has to wait for the bundle.
    EXPECT_FALSE(sm->uiGrayMat());
    // The bundle lacks "OutlineEx2"; loaded, the gray material comes from it.
    serve("/shader/shader.ab", "shader");
    ShaderMananger::init();
    ASSERT_TRUE(pump([&] { return sm->initState() == 2; }));
    // The material made from the built-in shader is kept after the bundle arrives, so references
    // taken earlier stay the current ones.
    EXPECT_EQ(sm->outlineMat(), mat);
    EXPECT_TRUE(sm->uiGrayMat());
}

TEST_F(SharedBundleTest, FailedShaderLoadStaysLoadingAndALaterInitAsksAgain) {
    auto* sm = ShaderMananger::getInstance();
    ShaderMananger::init();
    // Nothing is served at this url yet, so the load fails. The wait is on the loader's error
    // count because a failure leaves initState at 1.
    ASSERT_TRUE(pump([&] { return loader->errorCount("/shader/shader.ab") == 1; }));
    EXPECT_EQ(sm->initState(), 1);
    EXPECT_FALSE(sm->getShader("UIGray"));
    serve("/shader/shader.ab", "shader");
    // State 1 does not stop init from asking again, so with the bundle now served a second call is
    // enough to recover.
    ShaderMananger::init();
    ASSERT_TRUE(pump([&] { return sm->initState() == 2; }));
    EXPECT_TRUE(sm->getShader("UIGray"));
}

TEST_F(SharedBundleTest, PipelineSwitchLoadsTheBundleOnceAndAppliesTheNewestName) {
    serve("/shader/krp_asset.ab", "krp");
    listen("KRP_UPDATE_COMPLETE");
    auto* krp = KRPResManager::instance();
    krp->setKrpAsset("low");
    // The name changes while the bundle is still on its way. One load serves both calls, and on
    // arrival just "high" is applied, with a single event.
    krp->setKrpAsset("high");
    ASSERT_TRUE(pump([&] { return krp->res() != nullptr; }));
    EXPECT_EQ(cdn.hits("/shader/krp_asset.ab"), 1);
    EXPECT_EQ(events, std::vector<std::string>{"KRP_UPDATE_COMPLETE high"});
    EXPECT_EQ(krp->renderPipelineName(), std::optional<std::string>("high"));
    EXPECT_EQ(krp->getRenderPipelineNameByQualityLv(-1), std::optional<std::string>("high"));
    // Only assets of this pipeline are kept.
    EXPECT_FALSE(krp->res()->getAssetByName("legacy"));
    // "legacy" is not among the kept assets, so it sends no event, but it replaces the current
    // name. The first "high" therefore counts as a change and sends the second event; the repeated
    // "high" changes nothing, which keeps the total at 2.
    krp->setKrpAsset("legacy");
    krp->setKrpAsset("high");
    krp->setKrpAsset("high");
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(events.back(), "KRP_UPDATE_COMPLETE high");

    // The value is converted to the kind of the setting: 4.7 is cut to 4, not rounded to 5, and
    // 0.5 turns the switch off although it is not zero. An unknown key is ignored and not added.
    krp->updateKRPSetting("msaaSampleCount", 4.7f);
    krp->updateKRPSetting("supportsHDR", 0.5f);
    krp->updateKRPSetting("noSuchKey", 1);
    auto rp = engine::QualitySettings::renderPipeline();
    EXPECT_DOUBLE_EQ(rp->number("msaaSampleCount"), 4);
    EXPECT_FALSE(rp->setting("supportsHDR"));
    EXPECT_FALSE(rp->hasNumber("noSuchKey") || rp->hasSetting("noSuchKey"));

    // Disposed: the bundle is given back and released; the last name is still remembered.
    krp->dispose();
    EXPECT_FALSE(loader->hasResource("/shader/krp_asset.ab"));
    // "high" is still the remembered name, so asking for it again counts as no change and starts
    // no load, even though the bundle is gone. A different name, as below, loads it afresh.
    krp->setKrpAsset("high");
    EXPECT_TRUE(loader->waitingRequests().empty());
    krp->setKrpAsset("low");
    ASSERT_TRUE(pump([&] { return krp->res() != nullptr; }));
    EXPECT_EQ(events.back(), "KRP_UPDATE_COMPLETE low");
}

TEST_F(SharedBundleTest, FailedPipelineBundleIsNotLoadedAgainUntilDisposed) {
    auto* krp = KRPResManager::instance();
    krp->setKrpAsset("high");
    // The bundle is not served, so the load ends in an error, which is the state the next call
    // starts from.
    ASSERT_TRUE(pump([&] { return loader->errorCount("/shader/krp_asset.ab") == 1; }));
    // The new name is remembered but no request is queued: after a failure the bundle is not asked
    // for again until dispose.
    krp->setKrpAsset("low");
    EXPECT_TRUE(loader->waitingRequests().empty());
    EXPECT_EQ(krp->curAssetName(), "low");
    krp->dispose();
    serve("/shader/krp_asset.ab", "krp");
    // Must differ from "low", the last name, because a repeated name would be ignored even after
    // dispose.
    krp->setKrpAsset("high");
    ASSERT_TRUE(pump([&] { return krp->res() != nullptr; }));
    EXPECT_EQ(krp->renderPipelineName(), std::optional<std::string>("high"));
}

}  // namespace
