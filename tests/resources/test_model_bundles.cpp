// Model bundles through the loader and the catalogue: dependency bundles loaded and held
// before a model's first load, instances handed out through callbacks, idle instances kept
// per model, and failed or missing models answered with null and their dependencies given back.
#include <string>
#include <vector>

#include "BundleFixture.h"
#include "engine/Animator.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "resources/N3dLoadParam.h"

namespace {

// Collects what the callbacks hand out. objs and tags grow together, so the same index belongs to
// one answer; a null object is kept as an entry, since it is how a failure is reported.
struct Handed : engine::LifetimeOwner {
    std::vector<std::shared_ptr<engine::Object>> objs;
    std::vector<std::string> tags;
    void got(const std::shared_ptr<engine::Object>& o, const std::any& p) {
        objs.push_back(o);
        tags.push_back(p.has_value() ? std::any_cast<std::string>(p) : "");
    }
    AssetLoadAsyncCallBack cb() { return AssetLoadAsyncCallBack::bind<&Handed::got>(this); }
    // Gives null when the entry is a template or null itself, and throws if there is no answer
    // with that index.
    std::shared_ptr<engine::SceneObject> go(size_t i) const {
        return std::dynamic_pointer_cast<engine::SceneObject>(objs.at(i));
    }
};

// Loads the model bundle once per test and keeps it under the hold "actor", so that it cannot
// expire while models are asked for.
class ModelBundleTest : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        pool = engine::SceneObject::create("pool");
        bootCatalogue();
        bool done = false;
        loader->LoadSceneNexa3d(kModels, DownCompleteDelegate([&](LoadRequest*, const std::any&) { done = true; }),
                                std::any(), nullptr, nullptr, 50, 30, false, false);
        // The lambda above refers to the local done, so the load has to end before this function
        // returns.
        ASSERT_TRUE(pump([&] { return done; }));
        models = std::dynamic_pointer_cast<N3dLoadParam>(loader->getResource(kModels, "actor"));
        ASSERT_TRUE(models);
    }
    void TearDown() override {
        // The pointers to the result and the pool are dropped before the base fixture is taken
        // down.
        models.reset();
        pool.reset();
        BundleFixture::TearDown();
    }
    // With inst set the caller gets its own copy, otherwise the shared template. The limit of -1
    // sets no bound on the number handed out.
    void ask(const std::string& model, Handed& h, bool inst = true, const std::string& tag = "", int32_t limit = -1) {
        models->getGameObject(model, h.cb(), std::any(tag), limit, inst, nullptr, "");
    }
    // -1 says that the model has no entry at all, which differs from an entry with a count of 0.
    int32_t count(const std::string& model) const {
        const N3dLoadStruct* e = models->entry(model);
        return e ? e->instanceNum : -1;
    }
    // Takes a hold "inst" first because returnResource gives one back along with the object, so
    // the holds on the bundle stay balanced. go may be null for a template.
    void giveBack(const std::string& model, const std::shared_ptr<engine::SceneObject>& go) {
        models->getOut("inst");
        loader->returnResource(models, "inst", model, go, false);
    }

    std::shared_ptr<engine::SceneObject> pool;
    std::shared_ptr<N3dLoadParam> models;
};

TEST_F(ModelBundleTest, FirstModelLoadHoldsItsDependencyBundlesThenHandsOutAnInstance) {
    Handed h;
    ask("hero", h, true, "p");
    // Nothing can be handed out yet: the dependencies have to be loaded before the model.
    EXPECT_TRUE(h.objs.empty());
    // The dependency is requested with a handler of the model result itself, so an equal delegate
    // built here finds it.
    EXPECT_TRUE(loader->isLoading(kSkin, DownCompleteDelegate::bind<&N3dLoadParam::onLoadBundleComplete>(models.get())));
    ASSERT_TRUE(pump([&] { return !h.objs.empty(); }));
    auto go = h.go(0);
    ASSERT_TRUE(go);
    EXPECT_EQ(go->name(), "hero");
    EXPECT_EQ(h.tags, std::vector<std::string>{"p"});
    EXPECT_EQ(count("hero"), 1);
    // Both dependency bundles are cached and held once, under the model's name.
    for (const char* dep : {kSkin, kSpark}) {
        // One hold per dependency, however many instances of the model are handed out.
        EXPECT_FLOAT_EQ(loader->getReferenceByUrl(dep), 1) << dep;
        EXPECT_EQ(cdn.hits(dep), 1) << dep;
    }
    // A second request of the loaded model is answered at once with a fresh copy.
    ask("hero", h);
    ASSERT_EQ(h.objs.size(), 2u);
    EXPECT_NE(h.go(1), go);
    EXPECT_EQ(count("hero"), 2);
}

TEST_F(ModelBundleTest, SixInstancesGivenBackPoolFiveAndDestroyTheSixth) {
    // Six callers (one callback each; equal callbacks would be answered once).
    std::vector<Handed> callers(6);
    // The callbacks are bound to the elements' addresses, so the vector must not grow after this.
    for (auto& c : callers) ask("hero", c);
    ASSERT_TRUE(pump([&] { return !callers.back().objs.empty(); }));
    Handed h;
    // at(0) throws if a caller was given nothing.
    for (auto& c : callers) h.objs.push_back(c.objs.at(0));
    EXPECT_EQ(count("hero"), 6);
    for (size_t i = 0; i < 6; ++i) giveBack("hero", h.go(i));
    player->runFrame();
    // Idle instances still count, so the number falls from 6 to 5 for the destroyed one alone.
    EXPECT_EQ(count("hero"), 5);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(h.go(i)->parent(), pool.get()) << i;
        EXPECT_FALSE(h.go(i)->activeSelf()) << i;
    }
    EXPECT_TRUE(h.go(5)->isDestroyed());
}

TEST_F(ModelBundleTest, ReusedInstanceSkipsOnesDestroyedElsewhereAndIsActiveWithItsAnimator) {
    Handed h, h2;
    ask("hero", h);
    // Asked through a second Handed because an equal callback would be answered just once.
    ask("hero", h2);
    ASSERT_TRUE(pump([&] { return !h.objs.empty() && !h2.objs.empty(); }));
    auto a = h.go(0), b = h2.go(0);
    giveBack("hero", a);
    giveBack("hero", b);
    // Destroyed while it lies idle in the pool, ahead of b, so the next request has to pass over
    // it.
    engine::SceneObject::destroyImmediate(a.get());
    Handed again;
    ask("hero", again);
    // Answered without pumping, as b is ready; taking it adds nothing to the count checked below.
    ASSERT_EQ(again.objs.size(), 1u);
    EXPECT_EQ(again.go(0), b);
    EXPECT_TRUE(b->activeSelf());
    auto anim = b->getComponent<engine::Animator>();
    ASSERT_TRUE(anim);
    EXPECT_TRUE(anim->enabled());
    EXPECT_EQ(count("hero"), 2);
}

TEST_F(ModelBundleTest, EqualCallbacksQueuedWhileLoadingCountOnceDifferentKindsBothLaterFirst) {
    Handed h;
    ask("tree", h, true, "first");
    // Same callback and kind as the line before, so it is dropped and the parameter "first" is the
    // one that stays.
    ask("tree", h, true, "dup");
    // Asking for the template makes it a separate request despite the equal callback.
    ask("tree", h, false, "template");
    ASSERT_TRUE(pump([&] { return h.objs.size() >= 2; }));
    // Leaves time for a wrongly queued third answer to arrive before the comparison.
    frame();
    ASSERT_EQ(h.tags, (std::vector<std::string>{"template", "first"}));
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::Prefab>(h.objs[0]));
    EXPECT_TRUE(h.go(1));
    // One template and one instance: both kinds of hand-out count.
    EXPECT_EQ(count("tree"), 2);
}

TEST_F(ModelBundleTest, TemplateHandOutsCountAndTheLimitAnswersNull) {
    Handed h;
    ask("tree", h, false);
    ASSERT_TRUE(pump([&] { return !h.objs.empty(); }));
    // The count is 1 here, below the limit of 2, so this one is granted and makes it 2. The next
    // call finds the limit reached: its callback gets null and the count does not move.
    ask("tree", h, false, "", 2);
    ask("tree", h, false, "", 2);
    ASSERT_EQ(h.objs.size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::Prefab>(h.objs[0]));
    EXPECT_EQ(h.objs[1], h.objs[0]);
    EXPECT_FALSE(h.objs[2]);
    EXPECT_EQ(count("tree"), 2);
    // A template hand-out given back (no instance) only drops the count.
    giveBack("tree", nullptr);
    EXPECT_EQ(count("tree"), 1);
}

TEST_F(ModelBundleTest, ModelMissingAfterItsLoadIsCleanedAndGivesItsDependencyBack) {
    Handed h;
    ask("ghost", h, true, "g");
    ASSERT_TRUE(pump([&] { return !h.objs.empty(); }));
    EXPECT_EQ(h.objs, std::vector<std::shared_ptr<engine::Object>>{nullptr});
    // The entry is removed with the failure, so the model is not remembered as broken.
    EXPECT_FALSE(models->entry("ghost"));
    // The dependency was loaded for the model and released with it.
    EXPECT_EQ(cdn.hits(kSkin), 1);
    EXPECT_FALSE(loader->hasResource(kSkin));
    // The next request starts over.
    ask("ghost", h, true, "again");
    EXPECT_TRUE(models->entry("ghost"));
    ASSERT_TRUE(pump([&] { return h.objs.size() == 2; }));
    // The released bundle was no longer cached, so the second attempt had to fetch it again.
    EXPECT_EQ(cdn.hits(kSkin), 2);
}

TEST_F(ModelBundleTest, ModelUnknownToTheCatalogueAndMissingFromTheBundleAnswersNull) {
    Handed h;
    ask("nothing", h, true, "n");
    ASSERT_TRUE(pump([&] { return !h.objs.empty(); }));
    EXPECT_EQ(h.objs, std::vector<std::shared_ptr<engine::Object>>{nullptr});
    // With no dependency to wait for, the load still ends in null and leaves no entry behind.
    EXPECT_FALSE(models->entry("nothing"));
}

TEST_F(ModelBundleTest, FailingDependencyAnswersNullAndGivesTheOtherOneBack) {
    // One of hero's two dependencies fails and the other loads, so the good one has to be given
    // back.
    cdn.fault(kSpark, LoopbackCdn::Fault::NotFound);
    Handed h;
    ask("hero", h, true, "h");
    ASSERT_TRUE(pump([&] { return !h.objs.empty(); }));
    EXPECT_EQ(h.objs, std::vector<std::shared_ptr<engine::Object>>{nullptr});
    EXPECT_FALSE(models->entry("hero"));
    EXPECT_FALSE(loader->hasResource(kSkin));
    EXPECT_EQ(loader->errorCount(kSpark), 1);
}

TEST_F(ModelBundleTest, ResultDoesNotExpireWhileAModelLoadsAndItsDestructionReleasesEverything) {
    Handed h;
    ask("hero", h);
    // Gives back the fixture's hold, so that the running model load is the one thing left to
    // protect the result.
    loader->returnResource(models, "actor", false);
    ASSERT_TRUE(pump([&] { return loader->hasLoadParamAsyn(models.get()); }));
    // Both flags are set, which would dispose of an unheld result at once; the load in progress
    // has to prevent it.
    EXPECT_FALSE(models->checkDispose(true, true));
    ASSERT_TRUE(pump([&] { return !h.objs.empty(); }));
    EXPECT_FALSE(loader->hasLoadParamAsyn(models.get()));
    auto go = h.go(0);
    // The instance now lies idle in the pool, so destroying the bundle has to destroy it as well.
    giveBack("hero", go);
    EXPECT_EQ(loader->forceReleaseAssetByUrl(kModels), 0);
    player->runFrame();
    EXPECT_TRUE(go->isDestroyed());
    EXPECT_FALSE(models->checkRes());
    for (const char* dep : {kSkin, kSpark}) EXPECT_FALSE(loader->hasResource(dep)) << dep;
}

TEST_F(ModelBundleTest, WithdrawnCallbackIsNotCalled) {
    Handed h, other;
    ask("tree", h, true, "withdrawn");
    ask("tree", other, true, "kept");
    // The callback passed here is newly built; it has to match the queued one by equality and
    // leave the other caller's request alone.
    models->removeLoadAssetCallFun("tree", h.cb());
    ASSERT_TRUE(pump([&] { return !other.objs.empty(); }));
    // One more frame, so that a late call of the withdrawn callback would be noticed.
    frame();
    EXPECT_TRUE(h.objs.empty());
}

}  // namespace
