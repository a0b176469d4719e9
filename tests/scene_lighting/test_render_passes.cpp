// The client's render passes through the pipeline's frame loop: which cameras run which
// pass, and what each records (fur shells, FXAA copies, the gamma conversion, planar shadows
// once a frame, the dual blur's levels and the images it fills).
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GlobalVar.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Image.h"
#include "engine/LayerMask.h"
#include "engine/RenderTexture.h"
#include "engine/RendererData.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Shader.h"
#include "engine/Singletons.h"
#include "platform/SDKInfo.h"
#include "scene/lighting/RenderFeatures.h"

namespace {

using engine::RenderCommand;
using Kind = RenderCommand::Kind;

// Runs features through whole frames and checks the commands recorded, without looking at pixels.
// A test adds features to data, makes cameras, calls frame() and then reads the record through
// of().
class RenderPasses : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::setSize(1080, 1920);
        // The sink captures the fixture and keeps everything but plain log lines. TearDown takes
        // it away first, so it cannot be called after the fixture is gone.
        engine::Debug::setSink([this](engine::LogType t, const std::string& s) {
            if (t != engine::LogType::Log) logs.push_back(s);
        });
    }
    void TearDown() override {
        engine::Debug::setSink(nullptr);
        engine::SceneObject::destroyAllRoots();
        engine::Singletons::destroyAll();
    }
    // The fixture keeps the shared pointer in cams, in order of creation, and the caller gets a
    // raw one. The default mask of -1 has every bit set, so it includes all layers.
    engine::Camera* camera(const std::string& name, int mask = -1) {
        auto o = engine::SceneObject::create(name);
        auto c = o->addComponent<engine::Camera>();
        c->cullingMask = mask;
        cams.push_back(c);
        return c.get();
    }
    // Turns a layer's name into a mask with a single bit, so masks can be joined with |.
    static int layer(const char* n) { return 1 << engine::LayerMask::nameToLayer(n); }
    template <class F>
    std::shared_ptr<F> add() {
        // The feature is returned after it has been registered, so a test can still change its
        // settings before the first frame.
        auto f = std::make_shared<F>();
        data.rendererFeatures.push_back(f);
        return f;
    }
    void frame(const std::vector<engine::Camera*>& c) { engine::RenderPipeline::renderFrame(data, c); }
    // An empty camera name matches every camera. The commands are copied out, so a result stays
    // valid after another frame, while the record itself covers only the latest one.
    static std::vector<RenderCommand> of(Kind k, const std::string& cam = "") {
        std::vector<RenderCommand> out;
        for (auto& e : engine::RenderPipeline::frameRecord())
            if (e.command.kind == k && (cam.empty() || e.camera == cam)) out.push_back(e.command);
        return out;
    }

    engine::ScriptableRendererData data;
    std::vector<std::shared_ptr<engine::Camera>> cams;
    std::vector<std::string> logs;
};

// The shells go to the camera called SceneCamera and to the one whose mask is UIModelPlayer alone.
// Adding the UI bit to that mask, or having the full mask under the name Main Camera, gives no
// draws.
TEST_F(RenderPasses, FurDrawsABaseAndNineteenShellsOnTheCamerasItServes) {
    add<krp::FurRenderFeature>();
    auto furry = engine::SceneObject::create("fur");
    furry->addComponent<engine::MeshRenderer>();
    frame({camera("SceneCamera"), camera("UIModel", layer("UIModelPlayer")), camera("Main Camera"),
           camera("Mixed", layer("UIModelPlayer") | layer("UI"))});
    auto offsets = of(Kind::SetGlobalFloat, "SceneCamera");
    ASSERT_EQ(offsets.size(), 20u);
    // The offset is set before every draw and grows by 0.05, from 0 for the base to 0.95 for the
    // last of the 19 shells.
    for (size_t i = 0; i < offsets.size(); ++i) {
        EXPECT_EQ(offsets[i].name, "_FUR_OFFSET");
        EXPECT_FLOAT_EQ(offsets[i].value, 0.05f * static_cast<float>(i));
    }
    auto draws = of(Kind::DrawFiltered, "SceneCamera");
    ASSERT_EQ(draws.size(), 20u);
    EXPECT_EQ(draws[0].name, "FurRendererBase");
    EXPECT_EQ(draws[1].name, "FurRendererLayer");
    EXPECT_EQ(draws[19].name, "FurRendererLayer");
    EXPECT_EQ(draws[0].drawn, 1);
    EXPECT_EQ(draws[0].queueMin, 2000);
    EXPECT_EQ(of(Kind::DrawFiltered, "UIModel").size(), 20u);
    EXPECT_TRUE(of(Kind::DrawFiltered, "Main Camera").empty());
    EXPECT_TRUE(of(Kind::DrawFiltered, "Mixed").empty());
    EXPECT_EQ(engine::CommandBufferPool::liveCount(), 0);

    // The switch is read again each frame and compared without regard to case. With no value set,
    // as in the frame above, the fur is drawn.
    for (auto [value, runs] : {std::pair<const char*, bool>{"False", false}, {"TRUE", true}}) {
        SDKInfo::addSceneDataExtend("FurEffShow", std::string(value));
        frame({cams[0].get()});
        EXPECT_EQ(!of(Kind::DrawFiltered).empty(), runs) << value;
    }
}

// PassLayerNum counts the base as well, so 1 leaves no shells, only the base at offset 0.
TEST_F(RenderPasses, OneFurLayerIsTheBaseDrawOnly) {
    add<krp::FurRenderFeature>()->settings.PassLayerNum = 1;
    frame({camera("SceneCamera")});
    EXPECT_EQ(of(Kind::DrawFiltered).size(), 1u);
    EXPECT_FLOAT_EQ(of(Kind::SetGlobalFloat)[0].value, 0);
}

// A shader cannot reliably read the target it is writing, so the image is first copied to a
// temporary of full screen size and then drawn back through pass 0. Each camera gets and releases
// its own copy.
TEST_F(RenderPasses, FxaaCopiesTheTargetAndBlitsItBackOnEveryCamera) {
    auto f = add<krp::FxaaFeature>();
    f->setName("fxaa");
    frame({camera("A"), camera("B", layer("UI"))});
    for (const char* cam : {"A", "B"}) {
        auto temps = of(Kind::GetTemporary, cam);
        ASSERT_EQ(temps.size(), 1u) << cam;
        EXPECT_EQ(temps[0].name, "_TempCopy");
        EXPECT_EQ(temps[0].desc, (engine::RenderTextureDescriptor{1080, 1920, 0}));
        auto blits = of(Kind::Blit, cam);
        ASSERT_EQ(blits.size(), 2u);
        EXPECT_EQ(blits[0].target, "_TempCopy");
        EXPECT_EQ(blits[1].source, "_TempCopy");
        EXPECT_EQ(blits[1].pass, 0);
        EXPECT_EQ(of(Kind::ReleaseTemporary, cam).size(), 1u) << "released after the camera";
    }
}

TEST_F(RenderPasses, GammaAndBlurRunOnlyForACameraOfExactlyTheInterfaceLayer) {
    // The shaders are registered before the features are added, so that both can find their
    // materials.
    engine::Shader::addBuiltIn("Krp/GammaToLinear");
    engine::Shader::addBuiltIn("Krp/DualBlur");
    add<krp::GammaToLinearFeature>();
    add<krp::DualBlurFeature>();
    auto img = engine::SceneObject::create("shot");
    auto raw = img->addComponent<engine::RawImage>();
    raw->setTexture(std::make_shared<engine::RenderTexture>(1080, 1920, 0));
    raw->texture()->setName("shotTex");
    // The image starts disabled, so finding it enabled later proves that the blur filled it.
    raw->setEnabled(false);
    GlobalVar::addScreenShotComponent(img);
    // This frame must also leave the image in the list, since the next one still has to fill it.
    frame({camera("Mixed", layer("UI") | layer("Default"))});
    EXPECT_TRUE(of(Kind::Blit).empty()) << "UI plus one layer: no gamma, no blur";
    EXPECT_FALSE(raw->enabled());
    frame({camera("UICamera", layer("UI"))});
    auto gamma = of(Kind::GetTemporary);
    ASSERT_FALSE(gamma.empty());
    EXPECT_EQ(gamma[0].name, "_BlurMipDown0") << "the blur runs first (event 500 before 550)";
    std::vector<std::pair<int, int>> sizes;
    // Each level halves the one before: 1080 by 1920 gives 540 by 960 and then 270 by 480.
    for (auto& t : gamma)
        if (t.name.rfind("_BlurMipDown", 0) == 0) sizes.push_back({t.desc.width, t.desc.height});
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{540, 960}, {270, 480}}));
    // Blits 0 and 1 go down, blit 2 goes up from the smallest level, blit 3 writes the image with
    // pass 1, and blit 4 is the gamma conversion. The indexes below rely on this order.
    auto blits = of(Kind::Blit);
    ASSERT_EQ(blits.size(), 5u) << "two down, one up, one into the image, one gamma";
    EXPECT_EQ(blits[2].source, "_BlurMipDown1");
    EXPECT_EQ(blits[2].target, "_BlurMipUp0");
    EXPECT_EQ(blits[3].target, "shotTex");
    EXPECT_EQ(blits[3].pass, 1);
    EXPECT_EQ(blits[4].target, "GammaToLinearRender");
    EXPECT_TRUE(raw->enabled());
    EXPECT_EQ(of(Kind::BeginSample)[0].name, "GammaToLinearRender");
    // The last camera made is UICamera. The previous frame emptied the image list, so the blur has
    // nothing to fill and skips its levels too.
    frame({cams.back().get()});
    EXPECT_EQ(of(Kind::Blit).size(), 1u) << "the image left the list with UICamera: only gamma";
}

// A loop of 40 is cut to 16, which makes 16 down and 16 up textures, 32 in all. A downsample of 0
// is raised to 1, so the first level keeps the full width of 1080.
TEST_F(RenderPasses, BlurBoundsAreClampedAndANonImageEntryIsDroppedByTheMainCamera) {
    auto f = add<krp::DualBlurFeature>();
    // A material given in the settings lets the blur run although this test registers no shader.
    f->mysetting.passMat = std::make_shared<engine::Material>(nullptr);
    f->mysetting.loop = 40;
    f->mysetting.downsample = 0;
    GlobalVar::addScreenShotComponent(engine::SceneObject::create("plain"));
    auto other = engine::SceneObject::create("img");
    other->addComponent<engine::RawImage>();
    GlobalVar::addScreenShotComponent(other);
    frame({camera("UICamera", layer("UI"))});
    EXPECT_EQ(of(Kind::GetTemporary).size(), 32u) << "16 levels of down and up";
    EXPECT_EQ(of(Kind::GetTemporary)[0].desc.width, 1080) << "downsample at least 1";
    EXPECT_EQ(of(Kind::ReleaseTemporary).size(), 32u);
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(), [](auto& l) { return l.find("dual blur") != l.npos; }), 1);
    frame({cams.back().get()});
    EXPECT_TRUE(of(Kind::GetTemporary).empty()) << "list emptied, non-image entry included";
    // Cleanup needs a command buffer to release the temporaries with, so null is refused with an
    // exception.
    krp::DualBlurRenderPass p;
    EXPECT_THROW(p.FrameCleanup(nullptr), std::invalid_argument);
}

// With a single level there is nothing to go up from, so the output blit reads the down texture
// directly and only two blits remain.
TEST_F(RenderPasses, OneBlurLevelOutputsFromThatLevel) {
    auto f = add<krp::DualBlurFeature>();
    f->mysetting.passMat = std::make_shared<engine::Material>(nullptr);
    f->mysetting.loop = 1;
    auto img = engine::SceneObject::create("img");
    img->addComponent<engine::RawImage>();
    GlobalVar::addScreenShotComponent(img);
    frame({camera("UICamera", layer("UI"))});
    auto blits = of(Kind::Blit);
    ASSERT_EQ(blits.size(), 2u);
    EXPECT_EQ(blits[1].source, "_BlurMipDown0");
}

// One of the two renderers under hero is inactive, so a single draw means that one camera drew the
// body alone. UICamera comes first in the list but records nothing and leaves the turn to Main
// Camera.
TEST_F(RenderPasses, PlanarShadowsAreDrawnOnceAFrameByTheFirstSceneCamera) {
    add<krp::PlanarShadowFeature>()->mysetting.passMat = std::make_shared<engine::Material>(nullptr);
    auto hero = engine::SceneObject::create("hero");
    auto body = engine::SceneObject::create("body", hero.get());
    body->addComponent<engine::SkinnedMeshRenderer>();
    auto hidden = engine::SceneObject::create("cape", hero.get());
    hidden->addComponent<engine::SkinnedMeshRenderer>();
    hidden->setActive(false);
    GlobalVar::addPlanarShadowObj(7, hero);
    frame({camera("UICamera"), camera("Main Camera"), camera("Second")});
    auto draws = of(Kind::DrawRenderer);
    ASSERT_EQ(draws.size(), 1u) << "active skinned renderers, first camera only";
    EXPECT_EQ(draws[0].submesh, 0);
    EXPECT_EQ(draws[0].pass, -1);
    EXPECT_EQ(engine::RenderPipeline::frameRecord()[0].camera, "Main Camera");
    // Two draws mean that both cameras drew the body: SceneCamera draws for itself, and Main
    // Camera still gets its turn in the same frame.
    frame({camera("SceneCamera"), cams[1].get()});
    EXPECT_EQ(of(Kind::DrawRenderer).size(), 2u) << "the editor scene camera does not use up the frame";
}

// No passMat is set and no gamma shader is registered, so both features lack a material. The
// camera has exactly the UI layer, so its mask is not what keeps the gamma pass from blitting.
TEST_F(RenderPasses, MissingMaterialsAreLoggedAndDrawNothing) {
    add<krp::PlanarShadowFeature>();
    add<krp::GammaToLinearFeature>();
    GlobalVar::addPlanarShadowObj(7, engine::SceneObject::create("hero"));
    frame({camera("UICamera", layer("UI"))});
    EXPECT_TRUE(of(Kind::Blit).empty());
    // The whole log line is compared, so any change to the message's text breaks this count.
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "材质没有找到"), 2);
}

}  // namespace
