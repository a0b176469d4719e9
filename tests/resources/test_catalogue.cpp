// The resource catalogue: records, scene companions and common bundles from a catalogue
// text, and the start-up guarantee that "Resource_Config_Init" is posted on every outcome.
#include <string>

#include "LoaderFixture.h"
#include "core/MsgUtil.h"
#include "resources/PreLoadData.h"
#include "resources/ResourcesManager.h"

namespace {

// These tests bring a catalogue in by one of two routes: text handed straight to buildFromText, or
// ResourcesManager::init, which loads it as a bundle through the frame loop. They then look
// records up by path, bundle name or resource name, and check that init ends and posts its event
// once even when loading fails or is refused. JSON results are held to the same depth and size
// behaviour as the catalogue.
class CatalogueTest : public LoaderFixture {};

// The tree is shared by scene bundle "s" and ordinary bundle "ui". leaf.mat and bark.mat depend on
// each other and are listed in no bundle, so they are reached only through the tree. btn.png sits
// in two ordinary bundles. bundleType appears both as a number and as a string, and both forms are
// read.
const char* kCatalogue = R"({
  "resources": {
    "Assets/a/Tree_01.Model": {"resTypeName": "Mesh", "resTypeFullName": "engine.Prefab",
                               "dependResPathsList": ["Assets/a/leaf.mat"]},
    "Assets/a/leaf.mat": {"resTypeName": "Material", "resTypeFullName": "engine.Material",
                          "dependResPathsList": ["Assets/a/bark.mat"]},
    "Assets/a/bark.mat": {"resTypeName": "Material", "resTypeFullName": "engine.Material",
                          "dependResPathsList": ["Assets/a/leaf.mat"]},
    "Assets/a/btn.png": {"resTypeName": "Texture2D", "resTypeFullName": "engine.Texture2D"}
  },
  "bundles": {
    "s": {"outPath": "Assets/muresources/scene", "bundleType": 4, "resPathsList": ["Assets/a/Tree_01.Model"]},
    "ui": {"outPath": "Assets/muresources/ui", "bundleType": "1",
           "resPathsList": ["Assets/a/Tree_01.Model", "Assets/a/btn.png"]},
    "ui2": {"outPath": "/ui2", "bundleType": 1, "resPathsList": ["Assets/a/btn.png"]},
    "bad": {"outPath": "/../../etc", "bundleType": 1, "resPathsList": []}
  }
})";

TEST_F(CatalogueTest, SharedSceneResourceMovesToACommonBundleAndDependenciesGetTheCompanion) {
    auto* rm = ResourcesManager::instance();
    std::string text = kCatalogue;
    rm->buildFromText(&text);
    auto* tree = rm->getResInfoByPath("Assets/a/Tree_01.Model");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->belongBundleNamesList(), (std::vector<std::string>{"s", "ui"}));
    EXPECT_TRUE(tree->isCommonRes);
    // The common name is the lower-cased file name with type and extension in brackets:
    // "Tree_01.Model" of type "Mesh" gives "tree_01(mesh.model)".
    EXPECT_EQ(tree->belongBundleName, "tree_01(mesh.model)");
    auto* common = rm->getBundleByName("tree_01(mesh.model)");
    ASSERT_TRUE(common);
    EXPECT_EQ(common->url(), "/common/tree_01(mesh.model).ab");
    // Lookup by resource name still answers with "ui", the last bundle that listed the tree, and
    // not with the common bundle it was moved to.
    EXPECT_EQ(rm->getBundleByResNameStr("Tree_01", "", "")->name, "ui");
    // The url drops the "Assets/muresources" root and adds the bundle name: folder "/scene" and
    // bundle "s" give "/scene/s.ab".
    EXPECT_EQ(rm->getBundleByName("s")->url(), "/scene/s.ab");
    ASSERT_TRUE(rm->getBundleByName("s")->sceneDependBundle);
    EXPECT_EQ(rm->getBundleByName("s")->sceneDependBundle->name, "s_depend");
    // Reached only through dependencies (a cycle): the companion name, once each.
    for (const char* p : {"Assets/a/leaf.mat", "Assets/a/bark.mat"}) {
        auto* r = rm->getResInfoByPath(p);
        ASSERT_TRUE(r) << p;
        // The tree passes its bundles on to its dependencies, with scene bundle "s" replaced by
        // its companion "s_depend". Walking leaf to bark and back to leaf must end without adding
        // a name twice.
        EXPECT_EQ(r->belongBundleNamesList(), (std::vector<std::string>{"s_depend", "ui"})) << p;
        EXPECT_TRUE(r->isCommonRes) << p;
    }
    // Two ordinary bundles: no settled bundle, the later one answers by name.
    auto* btn = rm->getResInfoByPath("Assets/a/btn.png");
    EXPECT_TRUE(btn->belongBundleName.empty());
    EXPECT_EQ(rm->getBundleByResNameStr("btn", "", "")->name, "ui2");
    // A bundle whose folder leaves the resource roots is refused.
    EXPECT_FALSE(rm->getBundleByName("bad"));
}

// Nothing is put on the CDN, so the requests made by init fail, yet start-up code waiting for the
// event must still be released.
TEST_F(CatalogueTest, CatalogueThatCannotLoadStillEndsAndPostsTheEvent) {
    int posts = 0;
    MsgUtil::addEventListener("Resource_Config_Init", funcDelegate([&posts](const std::any&) { ++posts; }));
    useCdn();
    ResourcesManager::init();
    ASSERT_TRUE(pump([&] { return ResourcesManager::bInit(); }));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(ResourcesManager::instance()->resourceCount(), 0u);
    ResourcesManager::init();
    // With bInit() already true, a second init posts nothing more; no frame is run here, so this
    // covers the call itself.
    EXPECT_EQ(posts, 1);
}

TEST_F(CatalogueTest, CatalogueUrlTheLoaderRefusesStillPostsTheEvent) {
    useCdn();
    // Three failures of both bundles make the loader refuse them.
    for (const char* u : {"/shader/common_shader.ab", "/shader/resources_config.ab"}) {
        for (int i = 0; i < 3; ++i) {
            loader->Load(LoadFileType::BUNDLE_ASSET, u, nullptr, std::any(), 50, nullptr, nullptr, 30, false, false, 0);
            // Each failure must be counted before the next load starts, so the count is awaited as
            // 1, 2 and then 3.
            ASSERT_TRUE(pump([&] { return loader->errorCount(u) == i + 1; }));
        }
    }
    int posts = 0;
    // The listener has to be in place before init, because in this case the event is posted inside
    // that call.
    MsgUtil::addEventListener("Resource_Config_Init", funcDelegate([&posts](const std::any&) { ++posts; }));
    ResourcesManager::init();
    // No frames are pumped: with the loader refusing the url, init must finish before it returns.
    EXPECT_TRUE(ResourcesManager::bInit());
    EXPECT_EQ(posts, 1);
}

TEST_F(CatalogueTest, PreloadEntriesMakeTheirUrlsByCode) {
    struct Case {
        int32_t type;
        std::string name;
        // An empty optional means that the code has no url, which is different from an empty
        // string.
        std::optional<std::string> url;
    };
    // Code 6 adds both folder and extension, so "common" becomes "/uiatlas/common.ab". Code 1
    // keeps the name unchanged, codes 2 and 16 only append ".ab", and code 9 gives no url.
    for (const Case& c : {Case{6, "common", "/uiatlas/common.ab"}, Case{1, "/images/a.png", "/images/a.png"},
                          Case{2, "/m/x", "/m/x.ab"}, Case{16, "/m/y", "/m/y.ab"}, Case{9, "z", std::nullopt}}) {
        PreLoadData d;
        d.resType = c.type;
        d.resName = c.name;
        EXPECT_EQ(d.url(), c.url) << c.type;
    }
}

}  // namespace

#include "engine/Debug.h"
#include "resources/JsonLoadParam.h"

namespace {

TEST_F(CatalogueTest, DeeplyNestedCatalogueAndJsonResultsAreDamagedAndKeepNothing) {
    std::vector<std::string> logs;
    // Replaces the silent logging chosen in SetUp, so the messages can be searched.
    engine::Debug::setSink([&](engine::LogType, const std::string& text) { logs.push_back(text); });
    auto logged = [&](const std::string& part) {
        return std::any_of(logs.begin(), logs.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    // The brackets balance, so the text is well-formed JSON and only its depth of 100000 can get
    // it rejected.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // A good record stands before the deep value. A count of 0 therefore shows that the whole text
    // is dropped, not just the part after the error.
    std::string text = R"({"resources":{"Assets/a/btn.png":{"resTypeName":"Texture2D"}},"x":)" + deep + "}";
    auto* rm = ResourcesManager::instance();
    rm->buildFromText(&text);
    EXPECT_EQ(rm->resourceCount(), 0u);
    EXPECT_TRUE(logged("nested deeper"));

    // Without this, the message left by the catalogue would satisfy the second search as well.
    logs.clear();
    JsonLoadParam result;
    result.setText(R"({"k":1,"x":)" + deep + "}");
    EXPECT_EQ(result.jsonObj(), nullptr);
    EXPECT_TRUE(logged("nested deeper"));
}

}  // namespace

#include "engine/BoundedJson.h"
#include "tools/mkbundle/BundleBuilder.h"

namespace {

TEST_F(CatalogueTest, ACatalogueAndAJsonResultPastTheDefaultJsonSizeCapAreRead) {
    // Files from the client's own lists grow with the game's content: read whatever their size.
    std::string catalogue = kCatalogue;
    // Trailing spaces are valid JSON, so this takes the text 16 bytes past the default cap without
    // changing its content.
    catalogue.resize(engine::JsonLimits{}.maxBytes + 16, ' ');
    const std::string manifest =
        R"({"name":"resources_config","assets":[{"name":"resourcesConfig","kind":"TextAsset","file":"c.json"}]})";
    std::vector<uint8_t> bundle;
    std::string error;
    // The catalogue is packed as a real bundle, a zip with a manifest naming the asset
    // "resourcesConfig", so the size is tested along the whole path from download to parsing.
    ASSERT_TRUE(BundleBuilder::zip({{"manifest.json", std::vector<uint8_t>(manifest.begin(), manifest.end())},
                                    {"c.json", std::vector<uint8_t>(catalogue.begin(), catalogue.end())}},
                                   bundle, error))
        << error;
    catalogue.clear();
    // clear() alone keeps the capacity; this asks for the large buffer to be given back before the
    // load makes further copies.
    catalogue.shrink_to_fit();
    useCdn();
    cdn.put("/shader/resources_config.ab", std::string(bundle.begin(), bundle.end()));
    ResourcesManager::init();
    ASSERT_TRUE(pump([] { return ResourcesManager::bInit(); }));
    auto* rm = ResourcesManager::instance();
    // bInit() also turns true after a failed load, so only finding the records proves that the
    // text was read.
    ASSERT_TRUE(rm->getResInfoByPath("Assets/a/btn.png"));
    EXPECT_EQ(rm->getBundleByName("s")->url(), "/scene/s.ab");

    std::string big = R"({"k":1})";
    big.resize(engine::JsonLimits{}.maxBytes + 16, ' ');
    JsonLoadParam result;
    result.setText(std::move(big));
    // A rejected text would give null here, as the deeply nested one does in the test above.
    ASSERT_NE(result.jsonObj(), nullptr);
    EXPECT_EQ(result.jsonObj()->at("k"), 1);
}

}  // namespace
