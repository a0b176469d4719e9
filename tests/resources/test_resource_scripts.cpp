// The resource loader's members as scripts call them: loads on the loopback CDN with the
// script callbacks' arguments, the cache queries, the file types, the catalogue records and
// the render-pipeline switch, with their errors.
#include <limits>
#include <string>
#include <utility>

#include "LoaderFixture.h"
#include "resources/KRPResManager.h"
#include "resources/LoadFileType.h"
#include "resources/ResourcesBindings.h"
#include "resources/ResourcesManager.h"
#include "support/BoundLua.h"

namespace {

// Gives each test a Lua state bound through ResourcesBindings, on top of the loader and loopback
// CDN of LoaderFixture. Scripts start loads and note their callbacks in the global table T; C++
// then steps frames until a Lua expression about that table reads true, and compares further
// expressions as text. The requests can be seen from both sides: in scripts through lm, in C++
// through the loader's waiting and running lists.
class ResourceScriptTest : public LoaderFixture {
protected:
    // The base fixture comes up first, because the chunk below asks for the loader instance as
    // soon as it runs. The C++ checks on loader rely on lm being that same object.
    void SetUp() override {
        LoaderFixture::SetUp();
        lua = std::make_unique<BoundLua>(std::vector<BoundLua::Queue>{ResourcesBindings::queue});
        // The second word of each entry tells whether self was T, so a callback called with
        // another table reads "false" instead of passing unseen. T.got grows by one per
        // completion, which lets tests count calls; T.proArgs is overwritten and holds the latest
        // progress call. math.type separates "integer" from "float".
        lua->run(R"(
            T = { got = {} }
            function T.done(self, url) self.got[#self.got + 1] = "done " .. tostring(self == T) .. " " .. url end
            function T.err(self, url) self.got[#self.got + 1] = "err " .. tostring(self == T) .. " " .. url end
            function T.pro(self, url, p) T.proArgs = tostring(self == T) .. " " .. url .. " " .. math.type(p) end
            lm = LoadManager.getInstance()
        )");
    }
    // Reverse of SetUp: the Lua state goes while the fixture beneath it is still up.
    void TearDown() override {
        lua.reset();
        LoaderFixture::TearDown();
    }
    // Compares the text of the value, so expr must yield the boolean true; a number or table,
    // though true to Lua, would keep this waiting. Callers assert the result, since pump can end
    // without the condition being met.
    bool waitFor(const std::string& expr) {
        return pump([&] { return lua->text(expr) == "true"; });
    }
    std::unique_ptr<BoundLua> lua;
};

TEST_F(ResourceScriptTest, ScriptLoadCallsBackWithTableAndUrlAndTheCacheAnswersItsQueries) {
    useCdn();
    cdn.put("/sc/a.txt", "hello");
    // true means a request was queued and the callbacks come later; the repeated load below
    // returns false because the cache answered it.
    EXPECT_EQ(lua->text("lm:Load(LoadFileType.TXT, '/sc/a.txt', T, T.done, T.err, T.pro)"), "true");
    ASSERT_TRUE(waitFor("#T.got == 1"));
    // The rows share one state and depend on their order: the repeated load fills T.got[2], and
    // the second release gives -1 because the first one removed the entry. That repeated load asks
    // for JSON yet hits the entry loaded as TXT, so the type does not keep them apart.
    // onCheckDispose gives 0 because its filter names IMG and the entry is TXT.
    // isSameResourceParam depends on the order of its arguments: (1, 11) holds, (11, 1) does not.
    lua->check({
        {"T.got[1]", "done true /sc/a.txt"},
        {"lm:hasResource('/sc/a.txt')", "true"},
        {"lm:getAssetsList()[1]", "/sc/a.txt"},
        {"#lm:getAssetsList()", "1"},
        {"lm:getKeepTimeByUrl('/sc/a.txt')", "60.0"},
        {"lm:getReferenceByUrl('/sc/a.txt')", "0.0"},
        {"lm:getJsonParamStr('/sc/a.txt', 'me', false)", "hello"},
        {"lm:getJsonParamStr('/sc/none.txt', 'me', false)", "nil"},
        // A cache hit answers at once: false, and the completion has run again.
        {"lm:Load(LoadFileType.JSON, '/sc/a.txt', T, T.done, T.err)", "false"},
        {"T.got[2]", "done true /sc/a.txt"},
        {"lm:onCheckDispose(false, false, {LoadFileType.IMG})", "0"},
        {"lm:forceReleaseAssetByUrl('/sc/a.txt')", "0"},
        {"lm:forceReleaseAssetByUrl('/sc/a.txt')", "-1"},
        {"lm:hasResource('/sc/a.txt')", "false"},
        {"lm:forceReleaseAllAssets()", "0"},
        {"LoadManager.isSameResourceParam(1, 11)", "true"},
        {"LoadManager.isSameResourceParam(11, 1)", "false"},
    });
}

TEST_F(ResourceScriptTest, ProgressGetsTableUrlAndNumberAndAWithdrawnRequesterIsForgotten) {
    useCdn();
    cdn.put("/sc/slow.txt", "s");
    // A stalled answer keeps the request running, so progress and isLoading can be looked at
    // without a completion getting in between. It has to be set before the load asks for the url.
    cdn.fault("/sc/slow.txt", LoopbackCdn::Fault::Stall);
    lua->run("lm:Load(LoadFileType.TXT, '/sc/slow.txt', T, T.done, T.err, T.pro, 60, 30)");
    ASSERT_TRUE(waitFor("T.proArgs ~= nil"));
    // Requesters are told apart by identity: a new empty table is not T, and T.done is a callback
    // of the request, not its requester.
    lua->check({
        {"T.proArgs", "true /sc/slow.txt float"},
        {"lm:isLoading('/sc/slow.txt', T)", "true"},
        {"lm:isLoading('/sc/slow.txt', {})", "false"},
        {"lm:isLoading('/sc/slow.txt', T.done)", "false"},
    });
    // T was the sole requester, so withdrawing it also takes the request off the running list,
    // although the CDN has not finished answering.
    lua->run("lm:removeLoad('/sc/slow.txt', T)");
    EXPECT_EQ(lua->text("lm:isLoading('/sc/slow.txt', T)"), "false");
    EXPECT_TRUE(loader->runningRequests().empty());
}

TEST_F(ResourceScriptTest, FailedLoadCallsTheErrorFunctionAndEveryArgumentCountHasItsDefaults) {
    useCdn();
    cdn.fault("/sc/none.txt", LoopbackCdn::Fault::NotFound);
    // The longest form, with twelve arguments. nil is accepted in the place of the progress
    // function.
    lua->run("lm:Load(LoadFileType.TXT, '/sc/none.txt', T, T.done, T.err, nil, 50, 60, false, false, 0, false)");
    ASSERT_TRUE(waitFor("#T.got == 1"));
    EXPECT_EQ(lua->text("T.got[1]"), "err true /sc/none.txt");
    // Two and three arguments queue a request without requesters.
    lua->check({{"lm:Load(LoadFileType.BINARY, '/sc/b1.bin')", "true"},
                {"lm:Load(LoadFileType.BINARY, '/sc/b2.bin', true)", "true"}});
    // Both lists are added up because a request may be in either of them; the failed one has left
    // both, which leaves the two from the rows above.
    EXPECT_EQ(loader->waitingRequests().size() + loader->runningRequests().size(), 2u);
    // The sixth argument ends up both in Limit_S, the stored default, and in loadingLimit[5], the
    // limit in force.
    lua->run("lm:SetDefaultLoadingLimit(1, 2, 3, 4, 5, 6); lm:clearError()");
    EXPECT_EQ(loader->Limit_S, 6);
    EXPECT_EQ(loader->loadingLimit[5], 6);
    // Changes the limits in force and leaves the defaults alone. The call without arguments
    // further down therefore brings loadingLimit[0] back from 7 to 1.
    lua->run("lm:SetLoadingLimit(7, 7, 7, 7, 7, 7)");
    EXPECT_EQ(loader->loadingLimit[0], 7);
    lua->run("lm:SetDefaultLoadingLimit()");
    EXPECT_EQ(loader->loadingLimit[0], 1);
    // Four arguments lack the error function and seven stop just before the keep time, so neither
    // count has a form. In the last three rows just the member's name is looked for, which leaves
    // the rest of the message free to change.
    lua->checkErrors({
        {"lm:Load(LoadFileType.TXT, '/a', T, T.done)", "no overload of 'Load'"},
        {"lm:Load(LoadFileType.TXT, '/a', T, T.done, T.err, T.pro, 50)", "no overload of 'Load'"},
        {"lm:Load('x', '/a')", "Load"},
        {"LoadManager.isSameResourceParam('a', 1)", "isSameResourceParam"},
        {"lm:getKeepTimeByUrl()", "getKeepTimeByUrl"},
    });
}

// A NaN keep time is unset: the load entry gives it the default keep time, in every script form
// taking one. Every negative keep time never expires, -inf and a number below float's range
// among them (they read -inf). The float maximum as printed (3.4028235e38) is a keep time like
// any float; +inf or a number past float's range upward has no meaning and is refused.
TEST_F(ResourceScriptTest, ANaNKeepTimeIsTheDefaultInEveryScriptForm) {
    // The expected argument number counts self, since the calls use a colon. In the loader's forms
    // the keep time is the eighth value in the brackets and is reported as #9; the catalogue's
    // form has no progress function, so it is the seventh and #8.
    struct Case {
        const char* call;  // (url, keep time) filled in
        float keepTime;
        const char* refused;  // the text of a refused keep time, up to the type it got
    };
    // Each form of a member takes its own count of arguments: the one that fits names the number.
    const Case cases[] = {
        {"lm:Load(LoadFileType.TXT, '%s', T, T.done, T.err, T.pro, 50, %s)", 60,
         "bad argument #9 to 'Load' (finite number, nan or -inf expected, got "},
        {"lm:Load(LoadFileType.TXT, '%s', T, T.done, T.err, T.pro, 50, %s, false, false, 3, false)", 60,
         "bad argument #9 to 'Load' (finite number, nan or -inf expected, got "},
        {"ResourcesManager.instance:Load(LoadFileType.TXT, '%s', T, T.done, T.err, 50, %s)", 60,
         "bad argument #8 to 'Load' (finite number, nan or -inf expected, got "},
    };
    const float inf = std::numeric_limits<float>::infinity();
    int n = 0;
    // Looks in both lists, as a request may be in either. -12345 stands for "no such request" and
    // is not a keep time used by the cases, so a missing request cannot pass for a stored one.
    auto keepOf = [&](const std::string& url) {
        for (const auto* list : {&loader->waitingRequests(), &loader->runningRequests()})
            for (const auto& r : *list)
                if (r->url() == url) return r->keepTime();
        return -12345.0f;
    };
    // Fills the url in first and the keep time second. Each replace takes the first "%s" left, so
    // the url itself must not contain one.
    auto call = [](const char* form, const std::string& url, const char* keep) {
        std::string code = form;
        code.replace(code.find("%s"), 2, url);
        code.replace(code.find("%s"), 2, keep);
        return code;
    };
    for (const auto& c : cases) {
        // 0/0 is NaN in Lua and takes the default 60. 3.4028235e38 as a double lies slightly above
        // the exact float maximum (about 3.40282347e38) but rounds to it, so comparing it as a
        // double would wrongly refuse it. -1e39 is below float's range and is stored as -inf, the
        // same as -1/0.
        const std::pair<const char*, float> taken[] = {
            {"0/0", c.keepTime}, {"3.4028235e38", std::numeric_limits<float>::max()}, {"-1", -1},
            {"-1/0", -inf},      {"-1e39", -inf},
        };
        for (const auto& [keep, stored] : taken) {
            // n runs on across the forms, /k/0.txt to /k/14.txt for three forms of five values, so
            // keepOf cannot pick up a request left by an earlier row.
            const std::string url = "/k/" + std::to_string(n++) + ".txt";
            lua->run(call(c.call, url, keep));
            EXPECT_EQ(keepOf(url), stored) << c.call << " " << keep;
        }
        // The message must go on from the prefix with what it got: "inf" for 1/0, and for 1e39 the
        // number with the note that it is beyond the float range.
        for (const auto& [keep, got] : {std::pair{"1/0", "inf)"}, {"1e39", "1e+39 beyond the float range)"}})
            EXPECT_NE(lua->errorOf(call(c.call, "/k/bad.txt", keep)).find(std::string(c.refused) + got),
                      std::string::npos)
                << c.call << " " << keep;
    }
    // The refused calls all used this url, so one lookup shows that none of them left a request
    // behind.
    EXPECT_EQ(keepOf("/k/bad.txt"), -12345.0f);

    // The loaded result keeps it: a check that drops every unused result keeps the negative ones.
    // The loop's clock stands while the loads arrive, so the loader's own check (once a second
    // of that clock) does not drop the unused result first, however many frames they take.
    player->setAdvanceClockPerFrame(false);
    useCdn();
    // U.done serves as both completion and error function, so the count reaches three even if a
    // load fails; the rows after the wait then show which result is absent.
    lua->run("U = { got = 0 }; function U.done() U.got = U.got + 1 end");
    for (const auto& [url, keep] : {std::pair{"/kd/inf.txt", "-1/0"}, {"/kd/minus.txt", "-1"}, {"/kd/zero.txt", "0"}}) {
        cdn.put(url, "x");
        lua->run(call("lm:Load(LoadFileType.TXT, '%s', U, U.done, U.done, nil, 50, %s)", url, keep));
    }
    ASSERT_TRUE(waitFor("U.got == 3"));
    for (int i = 0; i < 120; ++i) frame();  // a slow machine's frames
    // onCheckDispose comes before the hasResource rows because they read what it left. It returns
    // 1: of the three unused results only the one with keep time 0 is dropped, while -1 and -inf
    // stay.
    lua->check({{"lm:getKeepTimeByUrl('/kd/inf.txt')", "-inf"},
                {"lm:getKeepTimeByUrl('/kd/minus.txt')", "-1.0"},
                {"lm:onCheckDispose(true, false, {LoadFileType.TXT})", "1"},
                {"lm:hasResource('/kd/inf.txt')", "true"},
                {"lm:hasResource('/kd/minus.txt')", "true"},
                {"lm:hasResource('/kd/zero.txt')", "false"}});
}

TEST_F(ResourceScriptTest, FileTypesAreConstantsAndKeepTimesAreWritable) {
    lua->check({{"LoadFileType.IMG", "1"}, {"LoadFileType.CONFIG_FILE", "13"}, {"LoadFileType.BUNDLE_ASSET", "24"},
                {"LoadFileType.KEEPTIME_DEFAULT", "60"}, {"LoadFileType.KEEPTIME_BUNDLEDEFAULT", "30"},
                {"LoadFileType.KEEPTIME_AUDIO", "20"}});
    // The write goes through to the value C++ reads from KEEPTIME_TEXTURE(), not to a copy on the
    // Lua side. A string is refused below with an error naming the member.
    lua->run("LoadFileType.KEEPTIME_TEXTURE = 45");
    EXPECT_EQ(LoadFileType::KEEPTIME_TEXTURE(), 45);
    lua->checkErrors({{"LoadFileType.KEEPTIME_ATLAS = 'long'", "KEEPTIME_ATLAS"}});
}

// One bundle holding two resources, the first depending on the second. The order of resPathsList
// matters to the index checks: btn.png is 0 and x.mat is 1. The bundle's url is put together from
// outPath and name, "/ui" and "ui" giving "/ui/ui.ab".
const char* kCatalogue = R"({
  "resources": {
    "Assets/a/btn.png": {"resTypeName": "Texture2D", "resTypeFullName": "engine.Texture2D",
                         "dependResPathsList": ["Assets/a/x.mat"]},
    "Assets/a/x.mat": {"resTypeName": "Material", "resTypeFullName": "engine.Material"}
  },
  "bundles": {
    "ui": {"outPath": "/ui", "bundleType": 1, "resPathsList": ["Assets/a/btn.png", "Assets/a/x.mat"]}
  }
})";

TEST_F(ResourceScriptTest, CatalogueRecordsReadAndWriteFromScripts) {
    std::string text = kCatalogue;
    // buildFromText takes a pointer to a changeable string, hence the local copy of the constant.
    // Building this way leaves ResourcesManager.bInit false, as a row below checks.
    ResourcesManager::instance()->buildFromText(&text);
    lua->run("rm = ResourcesManager.instance; ui = rm:getBundleByName('ui'); btn = rm:getResInfoByPath('Assets/a/btn.png')");
    // The ByIdx members count from 0, unlike Lua tables: with two paths, index 1 is the last and
    // index 2 gives nil rather than an error. Unknown bundle names give nil as well.
    // addBelongBundleName answers false because "ui" is already in the list.
    lua->check({
        {"rm == ResourcesManager.getInstance()", "true"},
        {"ResourcesManager.bInit", "false"},
        {"ResourcesManager.BundlesStr", "bundles"},
        {"ResourcesManager.resourcesCfgPath", "/shader/resources_config"},
        {"rm:isContain('Assets/a/x.mat')", "true"},
        {"rm:isContain('Assets/a/y.mat')", "false"},
        {"rm:getBundleByName('nope')", "nil"},
        {"rm:getBundleByUrl('/ui/ui.ab').name", "ui"},
        {"rm:getBundleByResNameStr('btn', nil, nil).name", "ui"},
        {"ui.url", "/ui/ui.ab"},
        {"ui.bundleType", "1"},
        {"ui.resPathsListCount", "2"},
        {"ui:getResPathByIdx(1)", "Assets/a/x.mat"},
        {"ui:getResPathByIdx(2)", "nil"},
        {"ui:getResInfoStr('btn', 'Texture2D').path", "Assets/a/btn.png"},
        {"btn.name", "btn"},
        {"btn.extend", ".png"},
        {"btn.resTypeLowName", "texture2d"},
        {"btn.dependResPathsListCount", "1"},
        {"btn:getDependResPathByIdx(0)", "Assets/a/x.mat"},
        {"btn:getDependResPathByIdx(1)", "nil"},
        {"btn:getBelongBundleNameByIdx(0)", "ui"},
        {"btn:addBelongBundleName('ui')", "false"},
        {"btn.lightingMapTexturesList", "nil"},
    });
    // Writes reach the records; new records and bundles come from their constructors.
    lua->run(R"(
        btn.skyboxPath = "/sky"; btn.extend = ".PNG"; btn.lightingMapTexturesList = {"/t1", "/t2"}
        r = ResourceInfo(); r.name = "n"; r:addDependResPath("/d"); r:addDependResPath("/d")
        b = BundleAssetInfo(); b.name = "mine"; b.outputPath = "/m"; b:addResPath("/p")
        ui.sceneDependBundle = rm:getBundleByName('ui')
    )");
    auto* rec = ResourcesManager::instance()->getResInfoByPath("Assets/a/btn.png");
    EXPECT_EQ(rec->skyboxPath, "/sky");
    // Scripts wrote ".PNG"; the extension is put into lower case on the way in or out.
    EXPECT_EQ(rec->extend(), ".png");
    ASSERT_TRUE(rec->lightingMapTexturesList);
    EXPECT_EQ(rec->lightingMapTexturesList->size(), 2u);
    // "/d" was added twice and counts once. The new bundle's url follows from the fields set on
    // it, "/m" and "mine" giving "/m/mine.ab". The texture list is a Lua table, so its index 2 is
    // the second entry, unlike the ByIdx members.
    lua->check({{"r.dependResPathsListCount", "1"}, {"b.url", "/m/mine.ab"}, {"ui.sceneDependBundle.name", "ui"},
                {"btn.lightingMapTexturesList[2]", "/t2"}});
    lua->run("ui.sceneDependBundle = nil");
    EXPECT_EQ(ResourcesManager::instance()->getBundleByName("ui")->sceneDependBundle, nullptr);
    // b is of the right type but was made by a script and is not in the catalogue, so it is
    // refused. url cannot be written; it changes through the name and output path it is built
    // from.
    lua->checkErrors({
        {"ui.sceneDependBundle = b", "sceneDependBundle takes a bundle of the catalogue or nil"},
        {"ui.bundleType = 'x'", "bundleType"},
        {"rm:getResInfoByPath(5)", "getResInfoByPath"},
        {"btn:getDependResPathByIdx('a')", "getDependResPathByIdx"},
        {"ui.url = 'x'", "read-only"},
    });
}

TEST_F(ResourceScriptTest, CatalogueLoadOfAPlainUrlGoesStraightToTheLoader) {
    useCdn();
    cdn.put("/cat/x.txt", "x");
    std::string text = kCatalogue;
    ResourcesManager::instance()->buildFromText(&text);
    // The catalogue does not know this url, so the answer is 1 for a single load without
    // dependencies, and the callback receives the url.
    EXPECT_EQ(lua->text("ResourcesManager.instance:Load(LoadFileType.TXT, '/cat/x.txt', T, T.done, T.err, 50, 60)"), "1");
    ASSERT_TRUE(waitFor("#T.got == 1"));
    EXPECT_EQ(lua->text("T.got[1]"), "done true /cat/x.txt");
}

TEST_F(ResourceScriptTest, RenderPipelineSwitchMembers) {
    lua->check({
        {"KRPResManager.KRP_RES", "/shader/krp_asset"},
        {"KRPResManager.instance == KRPResManager._instance", "true"},
        {"KRPResManager.instance.curAssetName", ""},
        {"type(KRPResManager.instance:getRenderPipelineNameByQualityLv(-1))", "nil"},
    });
    // Assigning the instance to itself shows that _instance accepts the right type; 5 is refused
    // further down.
    lua->run("KRPResManager._instance = KRPResManager.instance; KRPResManager.instance.curAssetName = 'hq'");
    EXPECT_EQ(KRPResManager::instance()->curAssetName(), "hq");
    // No pipeline asset has been loaded here, so both calls must get by without one and raise no
    // error.
    lua->run("KRPResManager.instance:updateKRPSetting('shadow', 1); KRPResManager.instance:dispose()");
    lua->checkErrors({{"KRPResManager._instance = 5", "_instance"},
                      {"KRPResManager.instance:setKrpAsset(3)", "setKrpAsset"}});
}

}  // namespace
