/*
 * Builds and opens asset bundles, which are zip archives described by a manifest.json, and checks
 * which objects, properties and errors come out. Tests of well-formed content mostly open one
 * prepared bundle through openFixture, while special or damaged manifests are written inline and
 * packed in memory by bundleOf, which passes its entries on to zipOf. Failures are observed twice:
 * in the error string that loadFromMemory fills and in the inherited list of captured error lines,
 * which has to be cleared before a call whose lines are counted. Async operations advance only as
 * the player runs frames, and their duration is a static setting, so each test that depends on it
 * sets it first.
 */
#include "EngineWebTest.h"

#include <limits>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/AssetBundle.h"
#include "engine/BoundedJson.h"
#include "engine/AudioClip.h"
#include "engine/Cubemap.h"
#include "engine/Font.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Prefab.h"
#include "engine/RenderPipelineAsset.h"
#include "engine/SceneObject.h"
#include "engine/Shader.h"
#include "engine/SignalAsset.h"
#include "engine/SpriteAtlas.h"
#include "engine/TextAsset.h"
#include "engine/TimelineAsset.h"
#include "engine/VideoClip.h"
#include "engine/VolumeProfile.h"
#include "tools/mkbundle/BundleBuilder.h"

using namespace engine;

namespace {

// The text arrives as a std::string, so a literal passed here ends at its first zero byte. Binary
// samples can hold other escapes, such as a PNG signature, but no embedded zero.
std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A failed zip is reported with EXPECT, because ASSERT cannot be used in a function that returns a
// value. The caller therefore still receives whatever was written to the buffer, and the builder's
// message appears in the test output.
std::vector<uint8_t> zipOf(const BundleBuilder::Entries& entries) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(BundleBuilder::zip(entries, out, error)) << error;
    return out;
}

// Takes the files by value, so putting the manifest in front leaves the caller's entries untouched
// and the same list can serve several bundles. With no files given, the archive holds the manifest
// alone, which is enough for kinds described wholly by their properties.
std::vector<uint8_t> bundleOf(const std::string& manifest, BundleBuilder::Entries files = {}) {
    files.insert(files.begin(), {"manifest.json", bytesOf(manifest)});
    return zipOf(files);
}

}  // namespace

class AssetBundleTest : public EngineWebTest {
protected:
    // Returns null after a non-fatal failure if the bundle cannot be opened, so each caller
    // asserts on the result before it uses the pointer.
    std::shared_ptr<AssetBundle> openFixture() {
        auto b = AssetBundle::loadFromFile(RPG_FIXTURE_BUNDLE_BASIC);
        EXPECT_TRUE(b) << "fixture bundle missing";
        return b;
    }
};

// The name UIGray stands for both a shader and a material, so the table shows that the kind takes
// part in the lookup and not just the name. The kinds are held by reference because a type is
// identified by its address.
TEST_F(AssetBundleTest, LoadsEachKindByNameAndKind) {
    auto b = openFixture();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->bundleName(), "basic");
    EXPECT_EQ(b->dependencies(), std::vector<std::string>{"shader/shader.ab"});
    struct Case {
        const char* name;
        const AssetType& kind;
    } cases[] = {
        {"hello", TextAsset::staticType()},          {"icon", Texture2D::staticType()},
        {"ui", SpriteAtlas::staticType()},           {"a", AudioClip::staticType()},
        {"intro", VideoClip::staticType()},          {"post", VolumeProfile::staticType()},
        {"t1", TimelineAsset::staticType()},         {"sig", SignalAsset::staticType()},
        {"UIGray", Shader::staticType()},            {"UIGray", Material::staticType()},
        {"heroCtrl", AnimatorController::staticType()}, {"hero", Prefab::staticType()},
        {"main", Font::staticType()},                {"high", RenderPipelineAsset::staticType()},
    };
    for (auto& c : cases) {
        auto o = b->loadAsset(c.name, &c.kind);
        ASSERT_TRUE(o) << c.name;
        EXPECT_EQ(o->name(), c.name);
        EXPECT_TRUE(c.kind.isExactly(o.get())) << c.name;
        // Compares pointers, not contents. The first object is still held here, so this proves
        // sharing while someone keeps the asset, and says nothing about how long the bundle itself
        // would keep it.
        EXPECT_EQ(b->loadAsset(c.name, &c.kind), o) << "same object on a second load";
    }
    // A name that exists under another kind answers null just as an unknown name does; the object
    // is not converted or returned as the wrong type.
    EXPECT_EQ(b->loadAsset("hello", &Texture2D::staticType()), nullptr);
    EXPECT_EQ(b->loadAsset("nothing"), nullptr);
}

TEST_F(AssetBundleTest, KindTestsAcceptDerivedKindsOrOnlyTheExactKind) {
    auto b = openFixture();
    ASSERT_TRUE(b);
    // Asks by the base kind for an asset whose own kind is Texture2D. The load accepts derived
    // kinds, so isInstance holds for Texture while isExactly does not.
    auto icon = b->loadAsset("icon", &Texture::staticType());
    ASSERT_TRUE(icon) << "a texture load finds a 2D texture";
    EXPECT_TRUE(Texture::staticType().isInstance(icon.get()));
    EXPECT_FALSE(Texture::staticType().isExactly(icon.get()));
    auto t1 = b->loadAsset("t1", &PlayableAsset::staticType());
    EXPECT_TRUE(TimelineAsset::staticType().isExactly(t1.get()));
    // The lookup takes both the qualified and the bare spelling of a type name, and answers null
    // for a name that was not registered.
    EXPECT_EQ(AssetType::find("engine.Texture2D"), &Texture2D::staticType());
    EXPECT_EQ(AssetType::find("Prefab"), &Prefab::staticType());
    EXPECT_EQ(AssetType::find("GameThing"), nullptr);
    // A scene object is no asset, so it has no asset type. The temporary lives until the end of
    // the full expression, which keeps the raw pointer valid during the call.
    EXPECT_EQ(AssetType::typeOf(SceneObject::create("x").get()), nullptr);
    // Shader and material share this name, so the result depends on the manifest listing the
    // shader first. Reordering the two in the bundle would break this check.
    EXPECT_TRUE(Shader::staticType().isExactly(b->loadAsset("UIGray").get())) << "any kind: the first listed";
}

TEST_F(AssetBundleTest, AssetsCarryTheirManifestProperties) {
    auto b = openFixture();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->loadAsset<TextAsset>("hello")->text(), "Hello, bundle!\n");
    auto icon = b->loadAsset<Texture2D>("icon");
    EXPECT_EQ(icon->getPixel32(0, 1), 0x0000FFFFu);
    auto mat = b->loadAsset<Material>("UIGray");
    // References between assets resolve to the shared object: the shader and texture held by the
    // material are the very pointers that loading them by name returns.
    EXPECT_EQ(mat->shader(), b->loadAsset<Shader>("UIGray"));
    EXPECT_FLOAT_EQ(mat->getFloat("_Amount"), 0.75f);
    EXPECT_EQ(mat->getColor("_Color"), Color::red());
    EXPECT_EQ(mat->getTexture("_MainTex"), icon);
    EXPECT_EQ(mat->renderQueue, 3000);
    auto atlas = b->loadAsset<SpriteAtlas>("ui");
    ASSERT_EQ(atlas->spriteCount(), 2);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // argument at the commas inside the braces.
    EXPECT_EQ(atlas->getSprite("blue")->rect, (Rect{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(atlas->getSprite("blue")->border[3], 4);
    EXPECT_EQ(atlas->getSprite("red")->texture, atlas->texture);
    auto clip = b->loadAsset<AudioClip>("a");
    EXPECT_FLOAT_EQ(clip->length, 1.5f);
    EXPECT_EQ(clip->channels, 2);
    // 33075 samples over 1.5 s comes to 22050 a second, so this value and the length above have to
    // change together in the bundle.
    EXPECT_EQ(clip->samples, 33075);
    EXPECT_EQ(b->loadAsset<VideoClip>("intro")->frameCount, 50u);
    EXPECT_TRUE(b->loadAsset<VolumeProfile>("post")->has("Bloom"));
    EXPECT_EQ(b->loadAsset<TimelineAsset>("t1")->tracks.size(), 2u);
    EXPECT_EQ(b->loadAsset<AnimatorController>("heroCtrl")->defaultState, "idle");
    EXPECT_EQ(b->loadAsset<Font>("main")->fontNames, std::vector<std::string>{"Main Sans"});
    auto rp = b->loadAsset<RenderPipelineAsset>("high");
    EXPECT_TRUE(rp->setting("supportsHDR"));
    EXPECT_EQ(rp->number("msaaSampleCount"), 4);
}

TEST_F(AssetBundleTest, PrefabInstantiatesItsTreeAnimatorAndCarriedAssets) {
    auto b = openFixture();
    ASSERT_TRUE(b);
    auto hero = b->loadAsset<Prefab>("hero");
    auto clip = b->loadAsset<AudioClip>("a");
    // Asked for a kind, exactOrCarried gives the object itself when it is exactly that kind, as
    // with the clip below. Otherwise it looks among the assets a prefab carries, so hero yields
    // its audio clip, and null when nothing carried fits, as with the font.
    EXPECT_EQ(Prefab::exactOrCarried(hero, AudioClip::staticType()), clip);
    EXPECT_EQ(Prefab::exactOrCarried(clip, AudioClip::staticType()), clip);
    EXPECT_EQ(Prefab::exactOrCarried(hero, Font::staticType()), nullptr);

    auto obj = hero->instantiate();
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->name(), "hero");
    EXPECT_EQ(obj->layer(), 5);
    // The path walks down by child names separated by slashes, and it reaches the weapon even
    // though that node is inactive.
    auto weapon = obj->findChild("body/weapon");
    ASSERT_TRUE(weapon);
    EXPECT_FALSE(weapon->activeSelf());
    auto anim = obj->getComponent<Animator>();
    ASSERT_TRUE(anim);
    EXPECT_FALSE(anim->enabled());
    EXPECT_EQ(anim->runtimeAnimatorController, b->loadAsset<AnimatorController>("heroCtrl"));
    // The first instance is still held by obj, so its address cannot be reused and unequal
    // pointers really mean two objects.
    EXPECT_NE(hero->instantiate(), obj) << "each instance is a new object";
}

// Effect models carry legacy animations and particle systems on their nodes; bad values fall
// back to the component's defaults (a negative cap to none, an unknown scaling mode to local).
TEST_F(AssetBundleTest, PrefabNodesCarryLegacyAnimationsAndParticleSystems) {
    // The properties of a prefab describe its root node, so the animation lands on the
    // instantiated object itself and the particle systems on its named children. The cap of -3 is
    // a bad value but still fits an int, so it is corrected to 0 at load; a cap such as -3e9 does
    // not fit and makes the whole manifest damaged.
    auto bytes = bundleOf(R"({"assets":[{"name":"fx","kind":"Prefab","properties":{
        "animation":{"clips":["open","loop"],"defaultClip":"open","playAutomatically":false},
        "children":[
          {"name":"spark","particleSystem":{"maxParticles":40,"simulationSpeed":0.5,"scalingMode":"hierarchy"}},
          {"name":"smoke","particleSystem":{"maxParticles":-3,"scalingMode":"sideways"}}]}}]})");
    auto b = AssetBundle::loadFromMemory(bytes);
    ASSERT_TRUE(b);
    auto obj = b->loadAsset<Prefab>("fx")->instantiate();
    ASSERT_TRUE(obj);
    auto legacy = obj->getComponent<Animation>();
    ASSERT_TRUE(legacy);
    EXPECT_EQ(legacy->clips, (std::vector<std::string>{"open", "loop"}));
    EXPECT_EQ(legacy->defaultClip, "open");
    EXPECT_FALSE(legacy->playAutomatically);
    auto spark = obj->findChild("spark")->getComponent<ParticleSystem>();
    ASSERT_TRUE(spark);
    EXPECT_EQ(spark->maxParticles, 40);
    EXPECT_FLOAT_EQ(spark->simulationSpeed, 0.5f);
    EXPECT_EQ(spark->scalingMode, ParticleSystem::ScalingMode::Hierarchy);
    auto smoke = obj->findChild("smoke")->getComponent<ParticleSystem>();
    ASSERT_TRUE(smoke);
    EXPECT_EQ(smoke->maxParticles, 0);
    EXPECT_EQ(smoke->scalingMode, ParticleSystem::ScalingMode::Local);
    // Components come only from the node that names them; the animation on the root is not passed
    // down to its children.
    EXPECT_FALSE(obj->findChild("smoke")->getComponent<Animation>());
}

TEST_F(AssetBundleTest, LoadAllKeepsManifestOrderAndFiltersByKind) {
    auto b = openFixture();
    ASSERT_TRUE(b);
    auto clips = b->loadAllAssets(&AudioClip::staticType());
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name(), "a");
    EXPECT_EQ(clips[1]->name(), "b");
    // loadAllAssets leaves out assets that fail to decode, so the equal counts also show that
    // everything listed in the bundle could be loaded.
    auto all = b->loadAllAssets();
    EXPECT_EQ(all.size(), b->getAllAssetNames().size());
    EXPECT_EQ(all.front()->name(), "hello");
}

TEST_F(AssetBundleTest, AsyncOpeningStaysPendingForTheConfiguredFrames) {
    auto bytes = readFile(RPG_FIXTURE_BUNDLE_BASIC);
    // With 0 frames the operation is finished on return and the loop body never runs. With 3 the
    // bundle is checked to be null on three passes and appears after the third frame. The bound of
    // 10 turns an operation that never finishes into a failed count instead of a hang.
    for (int frames : {0, 1, 3}) {
        AssetBundle::setOpenFrames(frames);
        auto op = AssetBundle::loadFromMemoryAsync(bytes);
        int ran = 0;
        while (!op->isDone() && ran < 10) {
            EXPECT_EQ(op->assetBundle(), nullptr);
            player->runFrame();
            ++ran;
        }
        EXPECT_EQ(ran, frames);
        ASSERT_TRUE(op->assetBundle()) << frames;
        // Closes the bundle with its objects so that the next pass does not start with this one
        // still open.
        op->assetBundle()->unload(true);
    }
}

TEST_F(AssetBundleTest, OpeningAndAssetLoadFinishInEitherOrderAsConfigured) {
    auto bytes = readFile(RPG_FIXTURE_BUNDLE_BASIC);
    auto b = AssetBundle::loadFromMemory(bytes);
    ASSERT_TRUE(b);
    // First pass: opening takes 1 frame and loading 3, so the order is open, load. Second pass:
    // the numbers are swapped and so is the order. The two operations are independent, since the
    // load comes from a bundle that was opened beforehand.
    for (bool openFirst : {true, false}) {
        AssetBundle::setOpenFrames(openFirst ? 1 : 3);
        AssetBundle::setLoadFrames(openFirst ? 3 : 1);
        auto open = AssetBundle::loadFromMemoryAsync(bytes);
        auto load = b->loadAssetAsync("hello", &TextAsset::staticType());
        std::vector<std::string> order;
        // Four frames cover the longer wait of three with one to spare. An operation stays done
        // once it is finished, so the search in the list records each one only on the first frame
        // it is seen done.
        for (int i = 0; i < 4; ++i) {
            player->runFrame();
            if (open->isDone() && std::find(order.begin(), order.end(), "open") == order.end()) order.push_back("open");
            if (load->isDone() && std::find(order.begin(), order.end(), "load") == order.end()) order.push_back("load");
        }
        std::vector<std::string> want = openFirst ? std::vector<std::string>{"open", "load"}
                                                  : std::vector<std::string>{"load", "open"};
        EXPECT_EQ(order, want);
        EXPECT_EQ(std::static_pointer_cast<TextAsset>(load->asset())->text(), "Hello, bundle!\n");
    }
}

TEST_F(AssetBundleTest, AsyncLoadsAnswerEmptyForUnknownNamesAndAreRefusedWhenUnloaded) {
    auto b = openFixture();
    ASSERT_TRUE(b);
    // With no frames to wait, the operations below are complete on return and can be read without
    // running the player.
    AssetBundle::setLoadFrames(0);
    auto unknown = b->loadAssetAsync("nothing");
    ASSERT_TRUE(unknown);
    // An unknown name is not an error of the call: there is an operation, it completes, and its
    // asset is null. Callers have to test the asset as well as the operation.
    EXPECT_TRUE(unknown->isDone());
    EXPECT_EQ(unknown->asset(), nullptr);
    EXPECT_EQ(b->loadAssetAsync(""), nullptr);
    auto all = b->loadAllAssetsAsync(&Texture::staticType());
    ASSERT_EQ(all->allAssets().size(), 1u);
    // Unloading closes the bundle to new loads even when its objects are kept. The async calls
    // then return no operation at all, so a caller must check the pointer before waiting on it.
    b->unload(false);
    EXPECT_EQ(b->loadAssetAsync("hello"), nullptr);
    EXPECT_EQ(b->loadAllAssetsAsync(), nullptr);
    EXPECT_EQ(b->loadAsset("hello"), nullptr);
}

TEST_F(AssetBundleTest, UnloadDestroysLoadedObjectsOnlyWhenAsked) {
    // Each pass opens the bundle afresh. The single entry expected in the list of loaded bundles
    // relies on the previous pass having unloaded its own.
    for (bool withObjects : {true, false}) {
        auto b = openFixture();
        ASSERT_TRUE(b);
        auto text = b->loadAsset<TextAsset>("hello");
        auto icon = b->loadAsset<Texture2D>("icon");
        EXPECT_EQ(AssetBundle::getAllLoadedAssetBundles().size(), 1u);
        b->unload(withObjects);
        EXPECT_TRUE(b->isUnloaded());
        EXPECT_TRUE(AssetBundle::getAllLoadedAssetBundles().empty());
        // The local shared pointers keep the C++ objects in memory after unload, so reading them
        // stays valid. Destruction is a state of the object, seen through alive, and a destroyed
        // texture also gives up its pixels.
        EXPECT_EQ(alive(text), !withObjects);
        EXPECT_EQ(alive(icon), !withObjects);
        EXPECT_EQ(icon->pixels().empty(), withObjects);
    }
}

TEST_F(AssetBundleTest, BytesThatAreNoBundleOrADamagedArchiveGiveNoBundle) {
    auto good = readFile(RPG_FIXTURE_BUNDLE_BASIC);
    // A zip keeps its central directory at the end, so cutting the file in half loses the index of
    // entries while the opening bytes stay intact.
    auto truncated = std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    auto flipped = good;
    // XOR with a non-zero value changes each byte in the range, and the length stays as it was.
    // The range begins past the 30-byte fixed part of a leading local file header, and the size
    // check keeps it inside a short file.
    for (size_t i = 40; i < 120 && i < flipped.size(); ++i) flipped[i] ^= 0x5A;
    std::vector<uint8_t> headerOnly = bytesOf("PK\x03\x04 not really a zip");
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* errorHas;
    } cases[] = {
        {"empty", {}, "not a bundle"},
        {"text", bytesOf("hello"), "not a bundle"},
        {"signature only", headerOnly, ""},
        {"truncated", truncated, ""},
        {"damaged entry", flipped, ""},
    };
    for (auto& c : cases) {
        errors.clear();
        std::string error;
        EXPECT_EQ(AssetBundle::loadFromMemory(c.bytes, &error), nullptr) << c.what;
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(error.empty()) << c.what;
        // One log line per failed open. The count is taken before the async open below, so it
        // covers the blocking call alone.
        EXPECT_EQ(errors.size(), 1u) << c.what;
        AssetBundle::setOpenFrames(0);
        // A failed async open still returns an operation; the failure shows as a null bundle
        // together with an error text on the operation.
        auto op = AssetBundle::loadFromMemoryAsync(c.bytes);
        EXPECT_EQ(op->assetBundle(), nullptr) << c.what;
        EXPECT_FALSE(op->error().empty()) << c.what;
    }
}

TEST_F(AssetBundleTest, DamagedManifestsGiveNoBundle) {
    // A real file for the cases that need one. The nameless asset refers to a.txt, which is
    // present, so only the missing name can be at fault; another case asks for b.txt to get the
    // missing-entry error. The case without a manifest calls zipOf directly, because bundleOf
    // would add one.
    auto txt = BundleBuilder::Entries{{"a.txt", bytesOf("x")}};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* errorHas;
    } cases[] = {
        {"no manifest", zipOf(txt), "no manifest.json"},
        {"not json", bundleOf("{ nope"), "not valid JSON"},
        {"array", bundleOf("[1,2]"), "not a JSON object"},
        {"no assets", bundleOf(R"({"name":"x"})"), "\"assets\""},
        {"asset without name", bundleOf(R"({"assets":[{"kind":"TextAsset","file":"a.txt"}]})", txt), "no name"},
        {"unknown kind", bundleOf(R"({"assets":[{"name":"a","kind":"Teapot"}]})"), "unknown kind"},
        {"text without file", bundleOf(R"({"assets":[{"name":"a","kind":"TextAsset"}]})"), "needs a file"},
        {"file not in zip", bundleOf(R"({"assets":[{"name":"a","kind":"TextAsset","file":"b.txt"}]})", txt),
         "no entry \"b.txt\""},
        {"properties not object", bundleOf(R"({"assets":[{"name":"a","kind":"SignalAsset","properties":3}]})"),
         "properties"},
        {"dependencies not list", bundleOf(R"({"dependencies":"x","assets":[]})"), "dependencies"},
    };
    for (auto& c : cases) {
        errors.clear();
        std::string error;
        EXPECT_EQ(AssetBundle::loadFromMemory(c.bytes, &error), nullptr) << c.what;
        // The bundle is null in each case, so only the message tells whether the open failed for
        // the intended reason and not for some other defect in the sample.
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(errors.size(), 1u) << c.what;
    }
}

// A number that does not fit the field it is read into damages the manifest, as any other
// damage does; numbers at the edges of their fields are kept.
TEST_F(AssetBundleTest, NumbersOutOfRangeForTheirFieldDamageTheManifest) {
    // Wraps one set of properties in a manifest with a single asset. For Cubemap and {"size":1e10}
    // it yields {"assets":[{"name":"a","kind":"Cubemap","properties":{"size":1e10}}]}.
    auto one = [](const char* kind, const char* props) {
        return bundleOf(std::string(R"({"assets":[{"name":"a","kind":")") + kind + R"(","properties":)" + props + "}]}");
    };
    // The field is the path of keys joined by dots, without list positions. Several numbers sit
    // just past a limit or would look harmless if truncated: 4294967336 is 2^32 + 40 and would
    // wrap to a cap of 40, and 3.4028236e38 rounds past the largest float. Products are checked as
    // well: 1e10 * 1000000000 is 1e19, above the signed 64-bit limit of about 9.22e18, though each
    // factor fits alone. Dimensions are stored as floats yet must fit an int, and 2147483647
    // becomes 2147483648 as a float, so it is refused.
    struct Case {
        const char* kind;
        const char* props;
        const char* field;
    } cases[] = {
        {"Material", R"({"renderQueue":1e10})", "renderQueue"},
        {"Material", R"({"renderQueue":10000000000000000000})", "renderQueue"},
        {"Material", R"({"renderQueue":-2147483649})", "renderQueue"},
        {"Material", R"({"floats":{"_A":1e39}})", "floats"},
        {"Material", R"({"colors":{"_C":[0,0,1e40,1]}})", "colors._C"},
        {"Prefab", R"({"layer":-3e9})", "layer"},
        {"Prefab", R"({"children":[{"name":"k","children":[{"name":"g","layer":4294967296}]}]})",
         "children.children.layer"},
        {"Font", R"({"fontSize":1e19})", "fontSize"},
        {"AudioClip", R"({"length":1e10,"frequency":1000000000})", "length * frequency"},
        {"AudioClip", R"({"length":1e39})", "length"},
        {"AudioClip", R"({"samples":1e19})", "samples"},
        {"VideoClip", R"({"length":1e30})", "length * frameRate"},
        {"VideoClip", R"({"frameCount":-1})", "frameCount"},
        {"VideoClip", R"({"width":3000000000})", "width"},
        {"Sprite", R"({"texture":"t","pixelsPerUnit":1e300})", "pixelsPerUnit"},
        {"SpriteAtlas", R"({"sprites":[{"name":"s","rect":[0,0,1e39,1]}]})", "sprites.rect"},
        {"Prefab", R"({"particleSystem":{"maxParticles":1e10}})", "particleSystem.maxParticles"},
        {"Prefab", R"({"particleSystem":{"maxParticles":-3e9}})", "particleSystem.maxParticles"},
        {"Prefab", R"({"particleSystem":{"maxParticles":4294967336}})", "particleSystem.maxParticles"},
        {"Prefab", R"({"particleSystem":{"simulationSpeed":1e39}})", "particleSystem.simulationSpeed"},
        {"Prefab", R"({"particleSystem":{"simulationSpeed":3.4028236e38}})", "particleSystem.simulationSpeed"},
        {"Prefab", R"({"ghostTrail":{"lifeTime":-1e39}})", "ghostTrail.lifeTime"},
        {"Prefab", R"({"camera":{"orthographicSize":1e300}})", "camera.orthographicSize"},
        {"Scene", R"({"roots":[{"name":"r","children":[{"particleSystem":{"maxParticles":1e10}}]}]})",
         "roots.children.particleSystem.maxParticles"},
        {"Cubemap", R"({"size":1e10})", "size"},
        {"Cubemap", R"({"size":-2147483649})", "size"},
        {"AnimatorController", R"({"states":[{"name":"run","length":1e39}]})", "states.length"},
        {"AnimatorController", R"({"states":[{"name":"run","events":[{"time":-1e39,"function":"f"}]}]})",
         "states.events.time"},
        {"TimelineAsset", R"({"tracks":[{"name":"t","clips":[{"type":"TextClip","fields":{"dimensions":[1e10,40]}}]}]})",
         "tracks.clips.fields.dimensions"},
        {"TimelineAsset", R"({"tracks":[{"name":"t","clips":[{"fields":{"dimensions":[-1e39,40]}}]}]})",
         "tracks.clips.fields.dimensions"},
        {"TimelineAsset", R"({"tracks":[{"name":"t","clips":[{"fields":{"dimensions":[2147483647,40]}}]}]})",
         "tracks.clips.fields.dimensions"},
        {"TimelineAsset", R"({"tracks":[{"name":"t","clips":[{"fields":{"scope":[1,1e39]}}]}]})",
         "tracks.clips.fields.scope"},
        {"TimelineAsset", R"({"tracks":["a",{"name":"t","clips":[{"fields":{"speed":1e300}}]}]})",
         "tracks.clips.fields.speed"},
    };
    for (auto& c : cases) {
        errors.clear();
        std::string error;
        // No asset is requested here: the range check happens while the bundle opens, so a bad
        // number cannot surface later at some load.
        EXPECT_EQ(AssetBundle::loadFromMemory(one(c.kind, c.props), &error), nullptr) << c.props;
        // The quotes are part of the searched text, so "length" matches neither "length *
        // frequency" nor "states.length".
        const std::string want = std::string("\"").append(c.field).append("\" is out of range");
        EXPECT_NE(error.find(want), std::string::npos) << c.props << ": " << error;
        EXPECT_EQ(errors.size(), 1u) << c.props;
    }

    // The accepted side of the same limits. The audio clip's sample count is not a number, so it
    // is derived as 1e9 * 1000000000 = 1e18, which fits 64 bits. For the dimensions, 2147483520 is
    // 2^31 - 128, the largest float below 2^31, and -2147483648 is exact as a float.
    auto edges = bundleOf(R"({"assets":[
        {"name":"m","kind":"Material","properties":{"renderQueue":2147483647}},
        {"name":"p","kind":"Prefab","properties":{"layer":-2147483648}},
        {"name":"c","kind":"AudioClip","properties":{"length":1e9,"frequency":1000000000,"samples":"x"}},
        {"name":"v","kind":"VideoClip","properties":{"length":-5,"frameCount":18446744073709551615}},
        {"name":"ps","kind":"Prefab","properties":{"particleSystem":{"maxParticles":2147483647}}},
        {"name":"fast","kind":"Prefab","properties":{"particleSystem":{"simulationSpeed":3.4028235e38}}},
        {"name":"cube","kind":"Cubemap","properties":{"size":2147483647}},
        {"name":"tl","kind":"TimelineAsset","properties":{"tracks":[{"name":"t","clips":[
            {"fields":{"dimensions":[2147483520,-2147483648],"speed":3.4e38,"sign":"s"}}]}]}}]})");
    auto b = AssetBundle::loadFromMemory(edges);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->loadAsset<Material>("m")->renderQueue, 2147483647);
    // Read from the prefab's node description, so the value is checked as it was parsed, without
    // instantiating anything.
    EXPECT_EQ(b->loadAsset<Prefab>("p")->root.layer, -2147483648);
    EXPECT_EQ(b->loadAsset<AudioClip>("c")->samples, 1000000000000000000LL);
    EXPECT_EQ(b->loadAsset<VideoClip>("v")->frameCount, 18446744073709551615ULL);
    EXPECT_EQ(b->loadAsset<Prefab>("ps")->root.particleSystem->maxParticles, 2147483647);
    // The largest float as it is printed narrows to the largest float.
    EXPECT_EQ(b->loadAsset<Prefab>("fast")->root.particleSystem->simulationSpeed, std::numeric_limits<float>::max());
    EXPECT_EQ(b->loadAsset<Cubemap>("cube")->width(), 2147483647);
    auto tl = b->loadAsset<TimelineAsset>("tl");
    ASSERT_TRUE(tl);
    EXPECT_EQ(tl->rootTracks.at(0).clips.at(0).fields.list("dimensions", {}), (std::vector<float>{2147483520.0f, -2147483648.0f}));
}

// A manifest or properties object nested beyond the reader's depth is damaged before any
// walk or copy of it can exhaust the stack.
TEST_F(AssetBundleTest, DeeplyNestedManifestsAreDamaged) {
    // The brackets are balanced, so the text is valid JSON apart from its depth and the error can
    // only be about nesting. The two cases place it beside the asset list and inside an asset's
    // properties, because both places must be covered by the limit.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* what;
        std::string manifest;
    } cases[] = {
        {"manifest", R"({"assets":[],"x":)" + deep + "}"},
        {"properties", R"({"assets":[{"name":"a","kind":"SignalAsset","properties":{"x":)" + deep + "}}]}"},
    };
    for (auto& c : cases) {
        errors.clear();
        std::string error;
        EXPECT_EQ(AssetBundle::loadFromMemory(bundleOf(c.manifest), &error), nullptr) << c.what;
        EXPECT_NE(error.find("nested deeper than 512"), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(errors.size(), 1u) << c.what;
    }
}

TEST_F(AssetBundleTest, AManifestPastTheDefaultJsonSizeCapIsRead) {
    // Bundles come from the client's own file lists: their manifests are read whatever their size.
    std::string manifest = R"({"name":"large","assets":[{"name":"ok","kind":"TextAsset","file":"ok.txt"}]})";
    // Pads with spaces after the closing brace. JSON allows trailing whitespace, so the manifest
    // keeps its meaning and only its size changes, to 16 bytes over the default cap.
    manifest.resize(JsonLimits{}.maxBytes + 16, ' ');
    auto b = AssetBundle::loadFromMemory(bundleOf(manifest, {{"ok.txt", bytesOf("fine")}}));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->loadAsset<TextAsset>("ok")->text(), "fine");
}

TEST_F(AssetBundleTest, AnAssetThatDoesNotDecodeFailsAloneAndIsLogged) {
    // The broken file starts with the PNG signature and continues with garbage. Its entry exists
    // in the archive, so the bundle opens, and the damage is found only when the image is decoded
    // at load.
    auto bytes = bundleOf(R"({"name":"mixed","assets":[
        {"name":"broken","kind":"Texture2D","file":"broken.png"},
        {"name":"ok","kind":"TextAsset","file":"ok.txt"}]})",
                          {{"broken.png", bytesOf("\x89PNG\r\n\x1a\n garbage")}, {"ok.txt", bytesOf("fine")}});
    auto b = AssetBundle::loadFromMemory(bytes);
    ASSERT_TRUE(b);
    // Drops anything logged during opening, so the count below belongs to the one failed load.
    // That count is asserted because the next line indexes the list.
    errors.clear();
    EXPECT_EQ(b->loadAsset("broken"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken"), std::string::npos) << errors[0];
    EXPECT_EQ(b->loadAsset<TextAsset>("ok")->text(), "fine");
    // The broken texture is skipped and not returned as a null entry, which leaves one object out
    // of the two listed.
    EXPECT_EQ(b->loadAllAssets().size(), 1u);
}

TEST_F(AssetBundleTest, AssetsThatReferToEachOtherLoadWithoutLooping) {
    // Loading p loads q, and q names p, which is still being loaded. That second link is dropped,
    // so p carries q and q carries nothing. Besides ending the recursion, this avoids two shared
    // pointers that would keep each other alive.
    auto bytes = bundleOf(R"({"assets":[
        {"name":"p","kind":"Prefab","properties":{"carries":["q"]}},
        {"name":"q","kind":"Prefab","properties":{"carries":["p"]}}]})");
    auto b = AssetBundle::loadFromMemory(bytes);
    ASSERT_TRUE(b);
    auto p = b->loadAsset<Prefab>("p");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->carried.size(), 1u);
    auto q = std::dynamic_pointer_cast<Prefab>(p->carried[0]);
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->carried.empty()) << "the loop back to p is cut";
}

TEST_F(AssetBundleTest, MaterialFindsShadersInOtherBundlesThenBuiltIns) {
    // Has to be open before the materials are loaded: their bundle declares no dependencies, and
    // the shader named Fancy is found among the bundles open at that time.
    auto shaders = AssetBundle::loadFromMemory(bundleOf(R"({"name":"shaders","assets":[{"name":"Fancy","kind":"Shader"}]})"));
    ASSERT_TRUE(shaders);
    Shader::addBuiltIn("UI/Default");
    auto mats = AssetBundle::loadFromMemory(bundleOf(R"({"assets":[
        {"name":"m1","kind":"Material","properties":{"shader":"Fancy"}},
        {"name":"m2","kind":"Material","properties":{"shader":"UI/Default"}},
        {"name":"m3","kind":"Material","properties":{"shader":"Missing"}}]})"));
    ASSERT_TRUE(mats);
    EXPECT_EQ(mats->loadAsset<Material>("m1")->shader(), shaders->loadAsset<Shader>("Fancy"));
    EXPECT_EQ(mats->loadAsset<Material>("m2")->shader(), Shader::find("UI/Default"));
    auto missing = mats->loadAsset<Material>("m3")->shader();
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->name(), "Missing");
    EXPECT_FALSE(missing->isSupported);
}
