// Typed results of asset bundles, loaded from the loopback CDN through the frame loop: what
// each collects, its cache test, its lookups and what its destruction releases; fonts and
// their registry.
#include <functional>
#include <string>
#include <vector>

#include "BundleFixture.h"
#include "engine/AudioClip.h"
#include "engine/Font.h"
#include "engine/Material.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/SignalAsset.h"
#include "engine/SpriteAtlas.h"
#include "engine/TextAsset.h"
#include "engine/Texture.h"
#include "engine/TimelineAsset.h"
#include "engine/VideoClip.h"
#include "engine/VolumeProfile.h"
#include "resources/AtlasLoadParam.h"
#include "resources/AudioLoadParam.h"
#include "resources/BundleAssetLoadParam.h"
#include "resources/FontLoadParam.h"
#include "resources/LightMapLoadParam.h"
#include "resources/MaterialLoadParam.h"
#include "resources/PlayableLoadParam.h"
#include "resources/ProfileLoadParam.h"
#include "resources/VideoLoadParam.h"
#include "scene/lighting/LightingMapInfoData.h"
#include "ui/widgets/MyUISettings.h"

namespace {

// Apart from the font registry test, which builds its fonts by hand, these tests put a bundle on
// the loopback CDN, run frames until the load has ended and inspect what the loader then holds. A
// result is taken under a holder name and given back with returnResource, with or without
// immediate removal, after which the tests look at the cache entry and at the engine objects it
// had collected. The singletons are rebuilt in SetUp, so cached urls, registered fonts and request
// counts don't carry over between tests.
class BundleResultTest : public BundleFixture {};

// One row per kind, each at a url of its own, so the request count read at the end of a pass
// belongs to that row alone.
TEST_F(BundleResultTest, EachBundleKindCollectsItsAssetsAndPassesItsCacheTest) {
    struct Case {
        int32_t type;
        const char* fixture;
        // Runs on a result that has already passed checkRes. An ASSERT inside it leaves only the
        // lambda, so the cache checks after the call still run for that row.
        std::function<void(LoadParam&)> check;
    };
    const Case cases[] = {
        {LoadFileType::ATLAS, "atlas",
         [](LoadParam& lp) {
             // The cast is to a reference: a result of the wrong class throws bad_cast and fails
             // the test instead of giving a null to dereference.
             auto& a = dynamic_cast<AtlasLoadParam&>(lp);
             ASSERT_TRUE(a.uiatlas());
             EXPECT_EQ(a.uiatlas()->name(), "ui");
             EXPECT_EQ(a.uiatlas()->spriteCount(), 2);
         }},
        {LoadFileType::AUDIO, "audio",
         [](LoadParam& lp) {
             auto& a = dynamic_cast<AudioLoadParam&>(lp);
             ASSERT_TRUE(a.audioClip());
             EXPECT_EQ(a.audioClip()->name(), "a");
             // audioClip() answers with clip "a"; the other clip of the bundle is reached by name,
             // and a name it lacks gives null.
             ASSERT_TRUE(a.getAudioClipByName("b"));
             EXPECT_FLOAT_EQ(a.getAudioClipByName("b")->length, 0.25f);
             EXPECT_FALSE(a.getAudioClipByName("c"));
         }},
        {LoadFileType::VIDEO, "video",
         [](LoadParam& lp) {
             auto& v = dynamic_cast<VideoLoadParam&>(lp);
             ASSERT_TRUE(v.videoClip());
             EXPECT_EQ(v.videoClip()->name(), "intro");
             EXPECT_EQ(v.videoClip()->width, 640);
         }},
        {LoadFileType::PROFILE, "profile",
         [](LoadParam& lp) {
             auto& p = dynamic_cast<ProfileLoadParam&>(lp);
             ASSERT_TRUE(p.volumeProfile());
             EXPECT_TRUE(p.volumeProfile()->has("Bloom"));
         }},
        {LoadFileType::PLAYABLE, "playable",
         [](LoadParam& lp) {
             auto& p = dynamic_cast<PlayableLoadParam&>(lp);
             ASSERT_TRUE(p.playableFile());
             // The bundle holds two timelines, "t1" and "t2". The single-file accessor gives "t2",
             // while the lookups by name below find both.
             EXPECT_EQ(p.playableFile()->name(), "t2");
             EXPECT_TRUE(p.getPlayableByName("t1"));
             EXPECT_TRUE(p.getPlayableByName("t2"));
             ASSERT_TRUE(p.signalAsset());
             EXPECT_EQ(p.getSignalAssetByName("sig"), p.signalAsset());
             // "t1" exists in this bundle, but as a timeline: the signal lookup doesn't cross over
             // to other kinds.
             EXPECT_FALSE(p.getSignalAssetByName("t1"));
         }},
        {LoadFileType::BUNDLE_ASSET, "generic",
         [](LoadParam& lp) {
             auto& g = dynamic_cast<BundleAssetLoadParam&>(lp);
             // getObject is not tied to one asset kind, so the result has to be cast before its
             // text can be read.
             auto note = std::dynamic_pointer_cast<engine::TextAsset>(g.getObject("note"));
             ASSERT_TRUE(note);
             EXPECT_EQ(note->text(), "generic note\n");
             EXPECT_FALSE(g.getObject("nothing"));
             // With false the prefab itself comes back; with true, as in the pooling test further
             // down, it is a scene instance made from it.
             EXPECT_TRUE(std::dynamic_pointer_cast<engine::Prefab>(g.getGameObject("hero", false)));
             // "note" is in the bundle, as getObject showed, but it is a text asset, so the game
             // object lookup gives null.
             EXPECT_FALSE(g.getGameObject("note", false));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string url = std::string("/b/") + c.fixture + ".ab";
        serve(url, c.fixture);
        auto lp = loadAndTake<LoadParam>(c.type, url);
        ASSERT_TRUE(lp);
        EXPECT_TRUE(lp->checkRes());
        c.check(*lp);
        // The second load is answered from the cache inside the call.
        int answered = 0;
        // Load returns false when the cache answers. No frame runs before the count is read, so
        // the delegate must have been called within Load itself.
        EXPECT_FALSE(loader->Load(c.type, url, DownCompleteDelegate([&](LoadRequest*, const std::any&) { ++answered; }),
                                  std::any(), 50, nullptr, nullptr, 30, false, false, 3));
        EXPECT_EQ(answered, 1);
        // One request over both loads: the first fetched the bundle in a single request and the
        // second sent none.
        EXPECT_EQ(cdn.hits(url), 1);
    }
}

// Loads one bundle as five different kinds from the same url, which works only because each pass
// clears the cache entry before the next begins.
TEST_F(BundleResultTest, BundleWithoutAnAssetOfItsKindIsNotServedFromTheCache) {
    // The atlas, video and profile results keep nothing from a bundle of text assets; the
    // audio result keeps an empty list and passes; the font result keeps no list.
    struct Case {
        int32_t type;
        // The expected answer of checkRes, the test a cached result must pass to be used again.
        bool passes;
    };
    serve("/b/mats.ab", "material");
    for (const Case& c : {Case{LoadFileType::ATLAS, false}, Case{LoadFileType::VIDEO, false},
                          Case{LoadFileType::PROFILE, false}, Case{LoadFileType::AUDIO, true},
                          Case{LoadFileType::FONT, false}}) {
        SCOPED_TRACE(c.type);
        auto lp = loadAndTake<LoadParam>(c.type, "/b/mats.ab");
        // The load itself succeeds even when nothing of the wanted kind was found: a result
        // exists, and only checkRes tells the cases apart.
        ASSERT_TRUE(lp);
        EXPECT_EQ(lp->checkRes(), c.passes);
        // The holder has to let go first, since a forced release leaves a held result in place.
        // Without both steps the next kind would meet this result still cached under its url.
        loader->returnResource(lp, "test", false);
        loader->forceReleaseAssetByUrl("/b/mats.ab");
    }
}

// The CDN delivers these bytes normally, so the failure comes from opening them as a bundle and
// not from the download.
TEST_F(BundleResultTest, BytesThatAreNoBundleGiveAFailedLoad) {
    cdn.put("/b/junk.ab", "this is not a zip archive");
    bool failed = false;
    // No completion delegate is passed, so only the error delegate can set the flag; a load that
    // succeeded would run the pump to its frame limit and fail the assertion.
    loader->LoadAudio("/b/junk.ab", nullptr, std::any(),
                      ErrorDelegate([&](LoadRequest*, const std::any&) { failed = true; }), nullptr, 50, false, 20);
    ASSERT_TRUE(pump([&] { return failed; }));
    EXPECT_FALSE(loader->hasResource("/b/junk.ab"));
}

TEST_F(BundleResultTest, MaterialsLoadByNameAndAMissIsTriedAgain) {
    serve("/b/mats.ab", "material");
    auto mats = loadAndTake<MaterialLoadParam>(LoadFileType::MATS, "/b/mats.ab");
    ASSERT_TRUE(mats);
    auto glow = mats->getMaterial("glow");
    ASSERT_TRUE(glow);
    // The second request gives the same object, not a fresh copy.
    EXPECT_EQ(mats->getMaterial("glow"), glow);
    // Asked twice so that the call following a miss is covered too; it gives null again.
    EXPECT_FALSE(mats->getMaterial("notmat"));
    EXPECT_FALSE(mats->getMaterial("notmat"));
    // Never expires, and a holder's return with immediate removal keeps it.
    loader->returnResource(mats, "test", true);
    clock.advance(3600);
    // Moving the manual clock does nothing by itself. The loader looks at expiry in its own step,
    // which frame() runs.
    frame();
    EXPECT_TRUE(loader->hasResource("/b/mats.ab"));
}

TEST_F(BundleResultTest, LightmapContentIsSortedOutOnFirstRequestKeepingTheFirstTextureOfAName) {
    serve("/b/lm.ab", "lightmap");
    auto lm = loadAndTake<LightMapLoadParam>(LoadFileType::LIGHTMAP, "/b/lm.ab");
    ASSERT_TRUE(lm);
    ASSERT_TRUE(lm->lightmapDataNameList());
    // Names come in bundle order and each appears once, although the bundle repeats one of them.
    EXPECT_EQ(*lm->lightmapDataNameList(), (std::vector<std::string>{"lm0", "lm1"}));
    ASSERT_EQ(lm->lightmapDataDic()->size(), 2u);
    // The test keeps its own pointer, so it can still ask the texture whether it was destroyed
    // after the result is gone.
    auto first = lm->lightmapDataDic()->at("lm0");
    // The entry for "lm0" is the very first object of the bundle, which shows that a later texture
    // of the same name did not replace it.
    EXPECT_EQ(first, lm->objects()->front());
    ASSERT_TRUE(lm->configStr());
    EXPECT_NE(lm->configStr()->find("RenderSettings"), std::string::npos);
    ASSERT_TRUE(lm->skybox());
    EXPECT_EQ(lm->skybox()->name(), "sky");
    ASSERT_TRUE(lm->lightingMapInfoData());
    EXPECT_TRUE(lm->lightingMapInfoData()->setting());
    // The lighting data may be partly filled: here it has a setting but no baked probes, and the
    // missing part reads as null.
    EXPECT_FALSE(lm->lightingMapInfoData()->bakedProbes());
    loader->returnResource(lm, "test", true);
    EXPECT_FALSE(loader->hasResource("/b/lm.ab"));
    EXPECT_TRUE(first->isDestroyed());
}

TEST_F(BundleResultTest, DestroyingAResultReleasesWhatItCollected) {
    struct Case {
        int32_t type;
        const char* fixture;
        // Picks one collected object out of the result, widened to the common base class so that
        // one loop serves all five kinds.
        std::function<std::shared_ptr<engine::Object>(LoadParam&)> held;
    };
    const Case cases[] = {
        {LoadFileType::ATLAS, "atlas", [](LoadParam& lp) { return dynamic_cast<AtlasLoadParam&>(lp).uiatlas(); }},
        {LoadFileType::AUDIO, "audio", [](LoadParam& lp) { return dynamic_cast<AudioLoadParam&>(lp).audioClip(); }},
        {LoadFileType::VIDEO, "video", [](LoadParam& lp) { return dynamic_cast<VideoLoadParam&>(lp).videoClip(); }},
        {LoadFileType::PROFILE, "profile",
         [](LoadParam& lp) { return dynamic_cast<ProfileLoadParam&>(lp).volumeProfile(); }},
        {LoadFileType::PLAYABLE, "playable",
         [](LoadParam& lp) { return dynamic_cast<PlayableLoadParam&>(lp).playableFile(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string url = std::string("/d/") + c.fixture + ".ab";
        serve(url, c.fixture);
        auto lp = loadAndTake<LoadParam>(c.type, url);
        ASSERT_TRUE(lp);
        // This extra reference keeps only the C++ object alive. The engine object can still be
        // destroyed, and isDestroyed reports it.
        auto obj = c.held(*lp);
        ASSERT_TRUE(obj);
        // Held: not released by a forced release; given back with removal: destroyed.
        EXPECT_EQ(loader->forceReleaseAssetByUrl(url), 1);
        loader->returnResource(lp, "test", true);
        EXPECT_FALSE(loader->hasResource(url));
        EXPECT_TRUE(obj->isDestroyed());
        // The test still owns lp, but its contents are gone, so it fails the cache test. That
        // includes the audio result, which passes with an empty list before destruction.
        EXPECT_FALSE(lp->checkRes());
    }
}

TEST_F(BundleResultTest, FontBundleRegistersItsFontsUntilItIsDestroyed) {
    serve("/font/fonts.ab", "font");
    bool done = false;
    loader->LoadFont("/font/fonts.ab", DownCompleteDelegate([&](LoadRequest*, const std::any&) { done = true; }),
                     std::any(), nullptr, nullptr, 50, false, false);
    ASSERT_TRUE(pump([&] { return done; }));
    auto fonts = std::dynamic_pointer_cast<FontLoadParam>(loader->getResource("/font/fonts.ab", "label"));
    ASSERT_TRUE(fonts);
    EXPECT_TRUE(fonts->checkRes());
    // Names are listed in the order the fonts were registered from the bundle.
    EXPECT_EQ(*fonts->fontNames(), (std::vector<std::string>{"yahei_font", "huakang_font"}));
    auto* ui = MyUISettings::instance();
    auto yahei = ui->getFontByName("yahei_font");
    ASSERT_TRUE(yahei);
    EXPECT_EQ(yahei->fontSize, 20);
    EXPECT_EQ(ui->getFontByName("huakang_font")->name(), "huakang_font");
    // An unknown name, like an empty one, falls back to "yahei_font" instead of giving null.
    EXPECT_EQ(ui->getFontByName("never_registered"), yahei);
    EXPECT_EQ(ui->getFontByName(""), yahei);

    // Font keep time is 0: given back, it goes at the next sweep, and its fonts with it.
    loader->returnResource(fonts, "label", false);
    // The return above asked for no immediate removal, so the result stays until the clock has
    // moved on and a frame runs the sweep.
    clock.advance(1.5);
    frame();
    EXPECT_FALSE(loader->hasResource("/font/fonts.ab"));
    EXPECT_TRUE(yahei->isDestroyed());
    // "yahei_font" went with the same bundle, so the fallback has nothing to offer either and the
    // lookup gives null.
    EXPECT_FALSE(ui->getFontByName("huakang_font"));
}

// Load order matters here: the bundle loaded first owns "yahei_font", and the second one brings
// the same name again plus "fangzheng_font".
TEST_F(BundleResultTest, SecondBundleWithAnAlreadyRegisteredFontLeavesTheFirstOneAlive) {
    serve("/font/a.ab", "font");
    serve("/font/b.ab", "font_dup");
    auto first = loadAndTake<FontLoadParam>(LoadFileType::FONT, "/font/a.ab");
    auto second = loadAndTake<FontLoadParam>(LoadFileType::FONT, "/font/b.ab");
    ASSERT_TRUE(first && second);
    auto* ui = MyUISettings::instance();
    auto yahei = ui->getFontByName("yahei_font");
    ASSERT_TRUE(yahei);
    ASSERT_TRUE(ui->getFontByName("fangzheng_font"));
    // The refused duplicate is not the second result's to release.
    EXPECT_EQ(*second->fontNames(), std::vector<std::string>{"fangzheng_font"});
    loader->returnResource(second, "test", true);
    EXPECT_FALSE(yahei->isDestroyed());
    // The registry still gives the first bundle's font, while "fangzheng_font" left with the
    // second bundle and now falls back to it.
    EXPECT_EQ(ui->getFontByName("yahei_font"), yahei);
    EXPECT_EQ(ui->getFontByName("fangzheng_font"), yahei);
}

TEST_F(BundleResultTest, FontRegistryDisposesOnlyTheNamesListed) {
    auto* ui = MyUISettings::instance();
    std::vector<std::shared_ptr<engine::Font>> fonts;
    for (const char* n : {"yahei_font", "huakang_font", "fangzheng_font"}) {
        auto f = std::make_shared<engine::Font>();
        // The name is set before registering, as it is the only place where the later lookup names
        // are given.
        f->setName(n);
        fonts.push_back(f);
        ui->setFontStyle("", f);
    }
    const std::vector<std::string> two{"huakang_font", "fangzheng_font"};
    ui->dispose(&two);
    // Only the two listed fonts are destroyed. The third stays registered and answers for
    // "huakang_font" below.
    EXPECT_FALSE(fonts[0]->isDestroyed());
    EXPECT_TRUE(fonts[1]->isDestroyed());
    EXPECT_TRUE(fonts[2]->isDestroyed());
    EXPECT_EQ(ui->getFontByName("huakang_font"), fonts[0]);
    // A null list means all fonts, in contrast to a list that names some.
    ui->dispose(nullptr);
    EXPECT_TRUE(fonts[0]->isDestroyed());
    EXPECT_FALSE(ui->getFontByName("yahei_font"));
}

TEST_F(BundleResultTest, GenericBundleKeepsAtMostSixIdleInstancesPerModel) {
    serve("/b/generic.ab", "generic");
    auto g = loadAndTake<BundleAssetLoadParam>(LoadFileType::BUNDLE_ASSET, "/b/generic.ab");
    ASSERT_TRUE(g);
    std::vector<std::shared_ptr<engine::SceneObject>> out;
    // Seven is one more than the idle limit. Nothing has been returned yet, so each call has to
    // make a new instance.
    for (int i = 0; i < 7; ++i) {
        auto go = std::dynamic_pointer_cast<engine::SceneObject>(g->getGameObject("hero", true));
        ASSERT_TRUE(go);
        EXPECT_EQ(go->name(), "hero");
        out.push_back(go);
    }
    for (auto& go : out) {
        // Each return is paired with a getOut under the same instance name, taken just before it.
        g->getOut("inst");
        g->returnTo("inst", "hero", go);
    }
    player->runFrame();
    // The first six returned are kept, switched off but not destroyed; the seventh found the idle
    // list full and was destroyed.
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(out[i]->isDestroyed()) << i;
        EXPECT_FALSE(out[i]->activeSelf()) << i;
    }
    EXPECT_TRUE(out[6]->isDestroyed());
    // Reuse hands back the oldest idle one, active again.
    auto again = std::dynamic_pointer_cast<engine::SceneObject>(g->getGameObject("hero", true));
    EXPECT_EQ(again, out[0]);
    EXPECT_TRUE(again->activeSelf());
}

}  // namespace
