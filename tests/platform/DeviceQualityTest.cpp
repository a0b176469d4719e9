// Graphics quality switches over the pipeline asset, the cameras, the global volume and the
// engine's quality, skinning, mip streaming and upload settings.
#include "PlatformFixture.h"
#include "actors/ThingPlayer.h"
#include "actors/ThingUtil.h"
#include "core/CoreBindings.h"
#include "engine/Camera.h"
#include "engine/QualitySettings.h"
#include "engine/RenderPipeline.h"
#include "engine/SceneObject.h"
#include "engine/Volume.h"
#include "platform/DeviceQuality.h"
#include "platform/PlatformBindings.h"
#include "scene/ModelCameraManager.h"
#include "support/BoundLua.h"

using engine::QualitySettings;

namespace {
/// A record that counts how often its actor asks whether it shows a shadow.
class ShadowCountingRecord : public ThingData {
public:
    // Mutable because showShadow() is const and still has to count its calls.
    mutable int checks = 0;
    // Returns false, so the actor shows no shadow by its data; the tests look at how often this is
    // asked, not at the answer.
    bool showShadow() const override {
        ++checks;
        return false;
    }
};

// Puts one counting actor into ThingUtil, so a switch that walks the actors to refresh their
// shadows leaves a number the tests can read. No test passes the actor to DeviceQuality; it has to
// be found through ThingUtil.
class DeviceQualityTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        actor = ThingPlayer::create<ThingPlayer>();
        // The data goes in before the actor is registered, so ThingUtil holds no actor without a
        // record.
        actor->setData(record);
        ThingUtil::instance()->add(0, 0, actor);
        // Reset last: binding the record and adding the actor may already ask about the shadow,
        // and those questions must not count for the test.
        record->checks = 0;
    }
    void TearDown() override {
        // The actor is disposed while the base fixture still stands, hence before its TearDown().
        actor->dispose();
        PlatformTest::TearDown();
    }
    /// Shadow re-checks of an actor of the shown scene instance.
    int shadowChecks() const { return record->checks; }
    // Built together with the fixture, so it already exists when SetUp() hands it to the actor.
    std::shared_ptr<ShadowCountingRecord> record = std::make_shared<ShadowCountingRecord>();
    std::shared_ptr<ThingPlayer> actor;

    DeviceQuality& dq() { return *DeviceQuality::instance(); }
    // Builds an asset that DeviceQuality accepts, which depends on the PIPELINE name, and makes it
    // the engine's current one. Tests that skip this call work on the instance's own fields.
    std::shared_ptr<engine::RenderPipelineAsset> withAsset(bool highQualityShadow = true) {
        auto a = std::make_shared<engine::RenderPipelineAsset>(DeviceQuality::PIPELINE);
        a->scriptableRendererData = std::make_shared<engine::ScriptableRendererData>();
        // The argument decides whether the property exists, not what it holds. With true the
        // optional gets the value false; with false it stays empty, which init() takes as a
        // renderer without the property.
        if (highQualityShadow) a->scriptableRendererData->highQualityShadow = false;
        // The declared types matter: this field holds a bool and the next one a float, and
        // setKrpProperty() refuses values that don't fit them.
        a->declarePrivateField("m_UseSRPBatcher", true);
        a->declarePrivateField("m_LocalShadowsAtlasResolution", 1.0f);
        engine::GraphicsSettings::setRenderPipelineAsset(a);
        return a;
    }
    // Creates a scene object with this name and returns its render data. Nothing hands the result
    // to DeviceQuality, so a switch that changes it has found it through the scene.
    std::shared_ptr<engine::CameraRenderData> camera(const std::string& name) {
        auto obj = engine::SceneObject::create(name);
        obj->addComponent<engine::Camera>();
        return obj->addComponent<engine::CameraRenderData>();
    }
};
}  // namespace

// No asset is set here, so the getters answer from the instance's fields. The -1 of the quality
// level differs from the levels the other tests set, so a first setQualityLevel() counts as a
// change.
TEST_F(DeviceQualityTest, AFreshInstanceReadsItsStartValuesWithoutAnAsset) {
    auto& d = dq();
    EXPECT_EQ(d.qualityLevel(), -1);
    EXPECT_TRUE(d.bRenderShadows());
    EXPECT_FALSE(d.bRenderHightShadows());
    EXPECT_TRUE(d.bEnablePostProcessing());
    EXPECT_EQ(d.particlesMaxNum(), 10);
    EXPECT_EQ(d.msaaSampleCount(), -1);
    EXPECT_FALSE(d.supportsCameraDepthTexture());
    EXPECT_TRUE(d.supportsCameraOpaqueTexture());
    EXPECT_FALSE(d.supportsHDR());
    EXPECT_FLOAT_EQ(d.shadowDepthBias(), 1.0f);
    EXPECT_EQ(d.curAUPTimeSlice(), 4);
    EXPECT_FLOAT_EQ(d.renderScale(), 1.0f);
    EXPECT_EQ(d.mainLightShadowmapResolution(), 0);
    EXPECT_FALSE(d.supportsSoftShadows());
    // Setters without an asset keep their fields only.
    d.setSupportsHDR(true);
    d.setMsaaSampleCount(4);
    EXPECT_TRUE(d.supportsHDR());
    EXPECT_EQ(d.msaaSampleCount(), 4);
    // An asset of another pipeline is no asset.
    engine::GraphicsSettings::setRenderPipelineAsset(std::make_shared<engine::RenderPipelineAsset>("other"));
    // Still the 4 kept in the field. If the asset with the other name were accepted, the getter
    // would answer with that asset's own sample count.
    EXPECT_EQ(d.msaaSampleCount(), 4);
}

// Runs init() against two assets, one with the high shadow property and one without, to show that
// hasHightShadowsPro() is learned from the renderer data.
TEST_F(DeviceQualityTest, InitAppliesLevelTwoTheDepthTextureAndLearnsTheHighShadowProperty) {
    auto a = withAsset();
    dq().init();
    EXPECT_EQ(QualitySettings::getQualityLevel(), 2);
    EXPECT_TRUE(dq().hasHightShadowsPro());
    EXPECT_TRUE(a->supportsCameraDepthTexture);
    EXPECT_TRUE(dq().supportsCameraDepthTexture());  // the asset's flag, while the field stays false
    // Taking the asset away makes the getter fall back to the field, which init() left false
    // although it set the asset's flag.
    engine::GraphicsSettings::setRenderPipelineAsset(nullptr);
    EXPECT_FALSE(dq().supportsCameraDepthTexture());
    // Drops the singleton, so the next dq() starts a new instance and the true learned from the
    // first asset can't carry over into the second half.
    DeviceQuality::Destroy();
    withAsset(false);
    dq().init();
    EXPECT_FALSE(dq().hasHightShadowsPro());
}

TEST_F(DeviceQualityTest, TheSameLevelTwiceSwitchesTheEngineOnce) {
    // The engine's counter is static and may already have moved, so the test compares the
    // difference instead of the total.
    const int before = QualitySettings::qualityLevelSwitches();
    // A fresh instance is at level -1, so the first call is a change from -1 to 2 and the second
    // one changes nothing.
    dq().setQualityLevel(2);
    dq().setQualityLevel(2);
    EXPECT_EQ(QualitySettings::qualityLevelSwitches() - before, 1);
    // A level change also makes the actors re-check their shadows: one check for the first call,
    // none for the repeated one.
    EXPECT_EQ(shadowChecks(), 1);
    EXPECT_TRUE(logged("setQualityLevel: 2"));
}

TEST_F(DeviceQualityTest, ShadowsReachTheModelCameraTheMainCameraTheActorsAndTheAsset) {
    auto a = withAsset();
    auto mainData = camera("Main Camera");
    // This render data belongs to no scene object. The model camera is reached through
    // ModelCameraManager, unlike the main camera, which is looked up in the scene.
    auto model = std::make_shared<engine::CameraRenderData>();
    ModelCameraManager::getInstance()->_uacd = model;
    dq().setLightShadow(false);
    EXPECT_FALSE(mainData->renderShadows);
    EXPECT_FALSE(model->renderShadows);
    EXPECT_FALSE(a->supportsMainLightShadows);
    EXPECT_FALSE(a->supportsAdditionalLightShadows);
    dq().setLightShadow(false);  // runs again although unchanged
    // One check for each of the two calls. setLightShadow() has no early exit for an unchanged
    // value, unlike setQualityLevel().
    EXPECT_EQ(shadowChecks(), 2);
    dq().setBRenderHightShadows(true);
    EXPECT_FALSE(a->scriptableRendererData->highQualityShadow.value());  // the property is not known yet
    // init() finds out that the renderer has the property. The earlier request was not stored for
    // later use on the asset, so the switch is set again afterwards.
    dq().init();
    dq().setBRenderHightShadows(true);
    EXPECT_TRUE(a->scriptableRendererData->highQualityShadow.value());
}

TEST_F(DeviceQualityTest, PostProcessingSwitchesTheVolumeAndTheCamerasAlsoWithoutAVolume) {
    auto mainData = camera("Main Camera");
    auto uiData = camera("UICamera");
    auto sceneData = camera("UISceneCamera");
    // Switched on by hand first, so the later false must come from the switch and not from a
    // default.
    for (auto& d : {mainData, uiData, sceneData}) d->renderPostProcessing = true;
    // No GlobalVolume exists yet; its absence must not keep the switch from reaching the three
    // cameras.
    dq().setBEnablePostProcessing(false);
    for (auto& d : {mainData, uiData, sceneData}) EXPECT_FALSE(d->renderPostProcessing);
    // Added after the first call, so the next call has to look the volume up afresh instead of
    // relying on an earlier failed search.
    auto volume = engine::SceneObject::create("GlobalVolume")->addComponent<engine::Volume>();
    // On and then off, so both values are seen on the volume whatever state it starts in.
    dq().setBEnablePostProcessing(true);
    EXPECT_TRUE(volume->enabled());
    dq().setBEnablePostProcessing(false);
    EXPECT_FALSE(volume->enabled());
    EXPECT_FALSE(mainData->renderPostProcessing);
}

TEST_F(DeviceQualityTest, AssetSettingsGoThroughTheAssetAndItsChecks) {
    auto a = withAsset();
    // The starting value for the table below: its first row expects this 2 to survive.
    a->msaaSampleCount = 2;
    struct Case {
        int32_t set;
        int32_t asset;
        bool logs;
    };
    // The rows build on one another. -1 leaves the 2 alone without a log line, 4 is taken, 3 is
    // refused with a log line and keeps 4, 8 is taken, and 16 is refused and keeps 8. Reordering
    // them changes the expected values.
    for (const Case& c : {Case{-1, 2, false}, Case{4, 4, false}, Case{3, 4, true}, Case{8, 8, false}, Case{16, 8, true}}) {
        // Without clearing, the message logged for 3 would still be found when the row for 8
        // expects none.
        lines.clear();
        dq().setMsaaSampleCount(c.set);
        EXPECT_EQ(a->msaaSampleCount, c.asset) << c.set;
        // The getter reads the asset, so after a refused count it returns the asset's value and
        // not the refused one.
        EXPECT_EQ(dq().msaaSampleCount(), c.asset) << c.set;
        EXPECT_EQ(logged("is not 1, 2, 4 or 8"), c.logs) << c.set;
    }
    dq().setRenderScale(5.0f);
    // The asset limits 5.0 to its maximum, and the getter returns the limited value.
    EXPECT_FLOAT_EQ(dq().renderScale(), engine::RenderPipelineAsset::MAX_RENDER_SCALE);
    dq().setShadowDepthBias(3.0f);
    EXPECT_FLOAT_EQ(a->shadowDepthBias(), 3.0f);
    dq().setMainLightShadowmapResolution(1024);
    dq().setSupportsHDR(false);
    dq().setSupportsSoftShadows(true);
    EXPECT_EQ(a->mainLightShadowmapResolution(), 1024);
    EXPECT_FALSE(a->supportsHDR);
    EXPECT_TRUE(dq().supportsSoftShadows());
}

// The asset limits its render scale to its range, so a script's infinities (and numbers past
// float's range) reach its ends, by the method and by the property; NaN raises.
TEST_F(DeviceQualityTest, ScriptRenderScalesTakeTheInfinitiesAtTheAssetsLimits) {
    using engine::RenderPipelineAsset;
    auto a = withAsset();
    BoundLua lua({PlatformBindings::queue});
    struct Case {
        const char* code;
        float scale;
    };
    // The -1e39 row is finite in Lua but past float's range of about 3.4e38, so it has to end at
    // the lower limit just as -1/0 does.
    const Case cases[] = {
        {"DeviceQuality.instance:setRenderScale(1/0)", RenderPipelineAsset::MAX_RENDER_SCALE},
        {"DeviceQuality.instance:setRenderScale(-1/0)", RenderPipelineAsset::MIN_RENDER_SCALE},
        {"DeviceQuality.instance.renderScale = 1/0", RenderPipelineAsset::MAX_RENDER_SCALE},
        {"DeviceQuality.instance.renderScale = -1e39", RenderPipelineAsset::MIN_RENDER_SCALE},
    };
    for (const auto& c : cases) {
        // Back to a value between the limits, so a script line that did nothing would fail instead
        // of passing on the previous row's result.
        dq().setRenderScale(1);
        lua.run(c.code);
        EXPECT_FLOAT_EQ(a->renderScale(), c.scale) << c.code;
    }
    dq().setRenderScale(1);
    lua.checkErrors({{"DeviceQuality.instance:setRenderScale(0/0)", "(number other than nan expected, got nan)"},
                     {"DeviceQuality.instance.renderScale = 0/0", "(number other than nan expected, got nan)"}});
    // The error is raised before the asset is touched, so the scale keeps the 1 set above.
    EXPECT_FLOAT_EQ(a->renderScale(), 1);
}

TEST_F(DeviceQualityTest, PrivateFieldsTakeValuesOfTheirTypeOnly) {
    auto a = withAsset();
    dq().setKrpProperty("m_UseSRPBatcher", std::any(false));
    EXPECT_EQ(std::get<bool>(a->privateField("m_UseSRPBatcher")), false);
    // An integer is accepted for a float field and converted: 2 becomes 2.0f.
    dq().setKrpProperty("m_LocalShadowsAtlasResolution", std::any(int64_t{2}));
    EXPECT_FLOAT_EQ(std::get<float>(a->privateField("m_LocalShadowsAtlasResolution")), 2.0f);
    // Cleared to show that a name the asset doesn't declare is ignored without a log line, while a
    // value that doesn't fit a declared field is logged.
    lines.clear();
    dq().setKrpProperty("m_NoSuchField", std::any(true));
    dq().setKrpProperty("", std::any(true));
    EXPECT_TRUE(lines.empty());
    // Numbers past the field types' range from a script: refused, the field keeps its value.
    BoundLua lua({PlatformBindings::queue});
    // The list covers integers past 32 bits, finite numbers past float's range, NaN and infinity.
    // The integer case is refused even though a float could hold 2^40.
    for (const char* number : {"1 << 40", "-(1 << 40)", "1e300", "-1e300", "0/0", "math.huge"}) {
        lines.clear();
        lua.run(std::string("DeviceQuality.instance:setKrpProperty('m_LocalShadowsAtlasResolution', ") + number + ")");
        EXPECT_FLOAT_EQ(std::get<float>(a->privateField("m_LocalShadowsAtlasResolution")), 2.0f) << number;
        EXPECT_TRUE(logged("setKrpProperty fail m_LocalShadowsAtlasResolution")) << number;
    }
    // A string doesn't fit a bool field. The log line names the field and the value, and the false
    // stored at the start of the test stays.
    dq().setKrpProperty("m_UseSRPBatcher", std::any(std::string("yes")));
    EXPECT_TRUE(logged("setKrpProperty fail m_UseSRPBatcher yes"));
    EXPECT_EQ(std::get<bool>(a->privateField("m_UseSRPBatcher")), false);
}

TEST_F(DeviceQualityTest, SkinWeightsMipStreamingAndUploadSettings) {
    const int before = QualitySettings::skinWeights();
    // 3 is not an accepted number of weights, so the engine keeps its value; 2 is accepted, and
    // the script test below shows the same for 255.
    dq().setSkinWeights(3);
    EXPECT_EQ(dq().skinWeights(), before);
    dq().setSkinWeights(2);
    EXPECT_EQ(QualitySettings::skinWeights(), 2);
    dq().setAsyncUploadTimeSlice(8);
    EXPECT_EQ(QualitySettings::asyncUploadTimeSlice(), 8);
    // Applies the mip streaming and upload settings together. The time slice has to stay at the
    // chosen 8; writing the default here would undo setAsyncUploadTimeSlice().
    dq().changeSettingCallback();
    const auto& mips = QualitySettings::streamingMipmaps();
    EXPECT_FALSE(mips.active);
    EXPECT_TRUE(mips.addAllCameras);
    EXPECT_TRUE(mips.discardUnusedMips);
    EXPECT_EQ(mips.maxLevelReduction, 3);
    EXPECT_EQ(QualitySettings::asyncUploadBufferSize(), 32);
    EXPECT_EQ(QualitySettings::asyncUploadTimeSlice(), 8);
    EXPECT_TRUE(logged("supportsMipStreaming True"));
    // Gives up the chosen 8 and returns to 4, the value of AUPTIMESLICE_DEFAULTVALUE.
    dq().resetDefaultAsyncUploadTimeSlice();
    EXPECT_EQ(QualitySettings::asyncUploadTimeSlice(), 4);
}

TEST_F(DeviceQualityTest, ScriptsReachTheSwitches) {
    auto a = withAsset();
    BoundLua lua({CoreBindings::queue, PlatformBindings::queue});
    // init() comes first because it applies level 2; run later, it would replace the level 4 set
    // by the script.
    lua.run(R"(
        local q = DeviceQuality.instance
        q:init()
        q.qualityLevel = 4
        q.msaaSampleCount = 8
        q.particlesMaxNum = 20
        q.bEnablePostProcessing = false
        q.curVolumeProfileStr = "night"
        q.skinWeights = 255
        q:setKrpProperty("m_UseSRPBatcher", false)
        q:setAsyncUploadTimeSlice(6)
        q:setRenderScale(0.5)
        q.bRenderShadows = false
    )");
    lua.check({
        {"DeviceQuality.instance.qualityLevel", "4"},
        {"DeviceQuality.getInstance().msaaSampleCount", "8"},
        {"DeviceQuality.instance.particlesMaxNum", "20"},
        {"DeviceQuality.instance.bEnablePostProcessing", "false"},
        {"DeviceQuality.instance.curVolumeProfileStr", "night"},
        {"DeviceQuality.instance.skinWeights", "255"},
        {"DeviceQuality.instance.renderScale", "0.5"},
        {"DeviceQuality.instance.hasHightShadowsPro", "true"},
        {"DeviceQuality.instance.bRenderShadows", "false"},
        {"DeviceQuality.instance.supportsMainLightShadows", "false"},
        {"DeviceQuality.AUPTIMESLICE_DEFAULTVALUE", "4"},
    });
    EXPECT_EQ(QualitySettings::getQualityLevel(), 4);
    EXPECT_EQ(QualitySettings::asyncUploadTimeSlice(), 6);
    EXPECT_EQ(std::get<bool>(a->privateField("m_UseSRPBatcher")), false);
    // After the reset the callback writes the current slice again. The result 4 shows that the
    // script's earlier 6 is not remembered anywhere.
    lua.run("DeviceQuality.instance:resetDefaultAsyncUploadTimeSlice() DeviceQuality.instance:changeSettingCallback()");
    EXPECT_EQ(QualitySettings::asyncUploadTimeSlice(), 4);
    lua.run("DeviceQuality.instance:setQualityLevel(1) DeviceQuality.instance:setLightShadow(true)");
    EXPECT_TRUE(a->supportsMainLightShadows);
    // These come from the asset: without one, the first test reads false for HDR and 0 for the
    // shadow map resolution.
    lua.check({{"DeviceQuality.instance.supportsHDR", "true"},
               {"DeviceQuality.instance.shadowDepthBias", "1.0"},
               {"DeviceQuality.instance.mainLightShadowmapResolution", "2048"}});
}
