// The configuration manager's two phases, driven through a fake file source that serves
// written table files per url (or fails them) when the test says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "core/MsgUtil.h"
#include "engine/WebRequests.h"
#include "resources/ConfigLoadParam.h"
#include "resources/LoadManager.h"
#include "script/ConfigManager.h"
#include "script/LanUtil.h"
#include "script/LuaManager.h"
#include "script/RoleConfigData.h"
#include "scriptdata/ScriptDataFixture.h"
#include "ui/filters/FilterText.h"
#include "ui/windows/WinParam.h"
#include "update/LoadingScreenData.h"
#include "update/SceneData.h"

namespace {

// Drives the configuration manager through whole loads without touching disk or network. The
// fixture swaps in a file source that queues each request with its completion callback, so a test
// decides when and how a load ends by serving, failing or taking a url. What the manager gives
// back is gathered in the chunk, progress and event lists, which the tests compare in order.
// Completing a request can queue further ones, so the queue shows at each moment what the manager
// is still waiting for.
struct Progress {
    int64_t max;
    int64_t cur;
    int32_t type;
    // Lets whole vectors of steps be compared in one EXPECT_EQ, so an extra, missing or reordered
    // step fails as well as a wrong number.
    bool operator==(const Progress&) const = default;
};

using Row = std::tuple<std::string, int16_t, int16_t>;  // name, sort, type

// The case lambdas take a ConfigManagerTest&, and a TEST_F body belongs to a derived class, which
// may not reach protected members through a reference to its base.
class ConfigManagerTest : public ScriptDataFixture {
public:  // the case tables call the helpers
    struct Request {
        int32_t fileType;
        std::string url;
        // Stays uncalled until a test completes the request. It is empty in the Request that take
        // returns for an unknown url.
        ConfigManager::FileDone done;
    };

    void SetUp() override {
        ScriptDataFixture::SetUp();
        // Some tests call SetUp again on the same object for each case, so what an earlier case
        // recorded has to be emptied here.
        refuse = false;
        requests.clear();
        chunks.clear();
        progress.clear();
        events.clear();
        errors.clear();
        cm = ConfigManager::getInstance();
        cm->fileSource = [this](int32_t fileType, const std::string& url, ConfigManager::FileDone done) {
            // A false return tells the manager that the request was not accepted and its callback
            // will not come.
            if (refuse) return false;
            // Only stored, not called: the load stays open until the test serves or fails it.
            requests.push_back({fileType, url, std::move(done)});
            return true;
        };
        cm->luaConfigSink = [this](const std::string& name, const std::shared_ptr<LoadParam>&) { chunks.push_back(name); };
        // The any_casts need exactly these shared_ptr types, otherwise std::bad_any_cast is
        // thrown. A failed ASSERT leaves only this lambda, so the step is then missing from
        // progress while the test itself runs on.
        MsgUtil::addEventListener("WIN_SHOW_HIDE", funcDelegate([this](const std::any& a) {
                                      auto p = std::any_cast<std::shared_ptr<WinParam>>(a);
                                      ASSERT_EQ(p->winName, "LoadingScreenWindow");
                                      ASSERT_EQ(p->action, 1);
                                      auto d = std::any_cast<std::shared_ptr<LoadingScreenData>>(p->data);
                                      progress.push_back({d->maxValue, d->curValue, d->type});
                                      lastText = d->str;
                                  }));
        // Capturing the pointer e by value is enough, as string literals live for the whole
        // program. One shared list shows the order across the three events.
        for (const char* e : {"FIRST_CONFIG_LOADED", "CONFIG_LOADED", "SINGLESER_UPDATE_END"})
            MsgUtil::addEventListener(e, funcDelegate([this, e](const std::any&) { events.push_back(e); }));
    }

    // Writes an int32 row count, then per row the name, the int16 sort and the int16 type. Sort is
    // the phase that loads the file; type 1 is a table decoded here, type 2 a script chunk handed
    // to luaConfigSink.
    static std::vector<uint8_t> list(const std::vector<Row>& rows) {
        return file([&](WriteByteArray& w) {
            w.writeInt32(static_cast<int32_t>(rows.size()));
            for (const auto& [name, sort, type] : rows) {
                w.writeString(name);
                w.writeInt16(sort);
                w.writeInt16(type);
            }
        });
    }
    // A language table with a single record: the count 1, then the id and its text.
    static std::vector<uint8_t> lang(int32_t id, const std::string& text) {
        return file([&](WriteByteArray& w) {
            w.writeInt32(1);
            w.writeInt32(id);
            w.writeString(text);
        });
    }

    // Lists the requests still open, oldest first, since a completed one has left the queue.
    std::vector<std::string> urls() const {
        std::vector<std::string> out;
        for (const auto& r : requests) out.push_back(r.url);
        return out;
    }
    Request take(const std::string& url) {
        auto it = std::find_if(requests.begin(), requests.end(), [&](const Request& r) { return r.url == url; });
        EXPECT_NE(it, requests.end()) << url;
        // An unknown url fails the test above and yields a Request without a callback, which serve
        // and fail check for before calling.
        if (it == requests.end()) return {};
        // Moved out and erased before the callback runs, because completing one file can push new
        // requests into the same vector and invalidate the iterator.
        Request r = std::move(*it);
        requests.erase(it);
        return r;
    }
    /// Completes the request of that url with a result holding the bytes.
    void serve(const std::string& url, std::vector<uint8_t> bytes = {}) {
        Request r = take(url);
        if (!r.done) return;
        auto result = std::make_shared<ConfigLoadParam>();
        result->url = url;
        // Without a bytes argument the file is empty, which is enough for script chunks here
        // because the sink records just their names.
        result->initByBytes(std::move(bytes));
        r.done(result);
    }
    // Completes the request with a null result, the way a loader that gave up reports it.
    void fail(const std::string& url) {
        Request r = take(url);
        if (r.done) r.done(nullptr);
    }

    /// Phase 1 of a list naming role, roleName and lang (client-decoded) and the script chunk
    /// skill in phase 1, hero and pet in phase 2, and "late" in phase 3.
    void startStandardList() {
        cm->loadFirstFileList();
        // Of the eight rows, role, skill, roleName and lang are requested at once. The row "first"
        // names the list itself and is skipped, hero and pet wait for phase 2, and late belongs to
        // neither phase.
        serve("/configs/first.ab", list({{"role", 1, 1}, {"first", 1, 1}, {"skill", 1, 2}, {"hero", 2, 2},
                                         {"roleName", 1, 1}, {"late", 3, 1}, {"pet", 2, 1}, {"lang", 1, 1}}));
    }
    // Serves the four files in the reverse of their request order, so the phase cannot depend on
    // arrival order. The text in the language table later shows up as lastText.
    void finishStandardPhaseOne() {
        serve("/configs/lang.ab", lang(105030, "loading"));
        serve("/configs/skill.ab");
        serve("/configs/roleName.ab", textList({"badname"}));
        serve("/configs/role.ab", textList({"badword"}));
    }

    ConfigManager* cm = nullptr;
    bool refuse = false;
    std::vector<Request> requests;
    std::vector<std::string> chunks;
    std::vector<Progress> progress;
    std::vector<std::string> events;
    std::string lastText;
};

TEST_F(ConfigManagerTest, PhaseOneRequestsItsFilesAtOnceAndEndsWhenTheLastArrives) {
    startStandardList();
    EXPECT_EQ(urls(), (std::vector<std::string>{"/configs/role.ab", "/configs/skill.ab", "/configs/roleName.ab",
                                                "/configs/lang.ab"}));
    // The second request is the script chunk skill, and its file type differs from that of the
    // decoded tables such as role.
    EXPECT_EQ(requests[1].fileType, 4);
    EXPECT_EQ(requests[0].fileType, 13);
    // Hero and pet are set aside for phase 2 when the list arrives, before phase 1 has finished.
    EXPECT_EQ(cm->sencondListStructs.size(), 2u);
    finishStandardPhaseOne();
    EXPECT_EQ(events, (std::vector<std::string>{"FIRST_CONFIG_LOADED"}));
    EXPECT_TRUE(cm->bLoadedFirstConfig());
    // Phase 1 sets only its own flag; hasLoaded waits for the end of phase 2.
    EXPECT_FALSE(cm->hasLoaded);
    EXPECT_TRUE(std::dynamic_pointer_cast<RoleConfigData>(cm->getConfig("role")));
    EXPECT_TRUE(cm->getConfig("first"));
    // A script chunk goes to the sink and leaves no record behind, unlike the tables and the list
    // itself.
    EXPECT_FALSE(cm->getConfig("skill"));
    EXPECT_EQ(chunks, (std::vector<std::string>{"skill"}));
    EXPECT_EQ(lastText, "loading");
    // The word filter has its two lists from "role" and "roleName".
    EXPECT_TRUE(FilterText::GetInstance()->IsInvalid(std::string("a badword"), false, 0));
    // The last argument picks the word list: 1 checks names from roleName and 0 checks words from
    // role, so the same text is refused here and accepted below.
    EXPECT_TRUE(FilterText::GetInstance()->IsInvalid(std::string("badname!"), false, 1));
    EXPECT_FALSE(FilterText::GetInstance()->IsInvalid(std::string("badname!"), false, 0));
}

TEST_F(ConfigManagerTest, ProgressEndsAtFileCountPlusOneWhileTheBindingIsIncomplete) {
    for (bool bound : {false, true}) {
        // The framework has already run SetUp once, so each pass first closes that fixture. The
        // TearDown for the last pass is the framework's own.
        TearDown();
        SetUp();
        // Has to be set before the list is loaded, because the maximum already depends on it in
        // the first progress step.
        LuaManager::getInstance()->isBind = bound;
        startStandardList();
        finishStandardPhaseOne();
        // Four files give 4 when bound and 5 when not. The steps are then 0, 1, 2, 3, 4 of 4 when
        // bound, and 0, 2, 3, 4, 5 of 5 when not: the extra unit is counted with the first
        // finished file.
        const int64_t n = bound ? 4 : 5;
        std::vector<Progress> expected{{n, 0, 5}};
        for (int64_t cur = n - 3; cur <= n; ++cur) expected.push_back({n, cur, 5});
        EXPECT_EQ(progress, expected) << bound;
    }
}

TEST_F(ConfigManagerTest, FailedFilesAreLoggedAndCountAsDone) {
    struct Case {
        const char* what;
        std::function<void(ConfigManagerTest&)> failRole;
    };
    // Three ways for role to yield no table: a null result, three bytes that cannot even hold the
    // int32 count, and a plain LoadParam in place of a ConfigLoadParam.
    const Case cases[] = {
        {"loader gave up", [](ConfigManagerTest& t) { t.fail("/configs/role.ab"); }},
        {"damaged file", [](ConfigManagerTest& t) { t.serve("/configs/role.ab", {1, 2, 3}); }},
        {"no result", [](ConfigManagerTest& t) { t.take("/configs/role.ab").done(std::make_shared<LoadParam>()); }},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        cm->loadFirstFileList();
        serve("/configs/first.ab", list({{"role", 1, 1}, {"chunk", 1, 2}, {"lang", 1, 1}}));
        c.failRole(*this);
        fail("/configs/chunk.ab");
        // Two of the three files have failed, but lang is still open, so the phase must not have
        // ended.
        EXPECT_TRUE(events.empty()) << c.what;
        serve("/configs/lang.ab", lang(1, "x"));
        EXPECT_EQ(events, (std::vector<std::string>{"FIRST_CONFIG_LOADED"})) << c.what;
        EXPECT_FALSE(cm->getConfig("role")) << c.what;
        EXPECT_TRUE(cm->getConfig("lang")) << c.what;
        EXPECT_TRUE(chunks.empty()) << c.what;
        // Three files plus one for the incomplete binding make 4, and the count reaches it
        // although two files failed.
        EXPECT_EQ(progress.back(), (Progress{4, 4, 5})) << c.what;
        // Searched for rather than compared as a whole list, since a case may log further lines of
        // its own.
        EXPECT_NE(std::find(errors.begin(), errors.end(), "load config fail : role"), errors.end()) << c.what;
        EXPECT_NE(std::find(errors.begin(), errors.end(), "load config fail : chunk"), errors.end()) << c.what;
    }
}

TEST_F(ConfigManagerTest, RefusedRequestsCountAsDoneAtOnce) {
    // Set after SetUp, which resets it. The list request is then refused, and phase 1 ends inside
    // the same call.
    refuse = true;
    cm->loadFirstFileList();
    EXPECT_EQ(events, (std::vector<std::string>{"FIRST_CONFIG_LOADED"}));
    EXPECT_FALSE(cm->getConfig("first"));
}

TEST_F(ConfigManagerTest, ListWithoutPhaseOneFilesEndsPhaseOne) {
    struct Case {
        const char* what;
        std::function<void(ConfigManagerTest&)> arrive;
    };
    const Case cases[] = {
        {"list failed", [](ConfigManagerTest& t) { t.fail("/configs/first.ab"); }},
        {"list names only itself",
         [](ConfigManagerTest& t) { t.serve("/configs/first.ab", list({{"first", 1, 1}, {"hero", 2, 2}})); }},
        {"empty list", [](ConfigManagerTest& t) { t.serve("/configs/first.ab", list({})); }},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        cm->loadFirstFileList();
        c.arrive(*this);
        EXPECT_EQ(events, (std::vector<std::string>{"FIRST_CONFIG_LOADED"})) << c.what;
        // Phase 1 counts as finished even when the list itself never arrived.
        EXPECT_EQ(cm->firstConfigLoaded, 1) << c.what;
        EXPECT_TRUE(requests.empty()) << c.what;
        // No files plus one for the incomplete binding give a maximum of 1. Only the opening step
        // is posted, as no file finishes to move it on.
        EXPECT_EQ(progress, (std::vector<Progress>{{1, 0, 5}})) << c.what;
    }
}

TEST_F(ConfigManagerTest, LoadsCompletingInsideTheirRequestDoNotEndThePhaseEarly) {
    // Calls done before returning true, so role completes while roleName has not been requested
    // yet. A manager that took "nothing open" for "all done" would end the phase there and post
    // the event twice or too soon.
    cm->fileSource = [](int32_t, const std::string& url, ConfigManager::FileDone done) {
        auto result = std::make_shared<ConfigLoadParam>();
        result->initByBytes(url == "/configs/first.ab" ? list({{"role", 1, 1}, {"roleName", 1, 1}})
                                                       : textList({"w"}));
        done(result);
        return true;
    };
    cm->loadFirstFileList();
    EXPECT_EQ(events, (std::vector<std::string>{"FIRST_CONFIG_LOADED"}));
    // Two files plus one give 3, and each completion still posts its own step, at 2 and then 3.
    EXPECT_EQ(progress, (std::vector<Progress>{{3, 0, 5}, {3, 2, 5}, {3, 3, 5}}));
    EXPECT_TRUE(cm->getConfig("roleName"));
}

TEST_F(ConfigManagerTest, PhaseTwoLoadsOneFileAfterAnotherInListOrder) {
    startStandardList();
    finishStandardPhaseOne();
    progress.clear();
    events.clear();
    cm->loadOtherConfig();
    // Unlike phase 1, only one file is open at a time: pet is requested when hero is done.
    EXPECT_EQ(urls(), (std::vector<std::string>{"/configs/hero.ab"}));
    EXPECT_TRUE(events.empty());
    serve("/configs/hero.ab");
    EXPECT_EQ(urls(), (std::vector<std::string>{"/configs/pet.ab"}));
    EXPECT_EQ(requests[0].fileType, 13);
    // A failed file moves the sequence on like a served one, so the phase still ends.
    fail("/configs/pet.ab");
    EXPECT_EQ(events, (std::vector<std::string>{"CONFIG_LOADED"}));
    EXPECT_TRUE(cm->hasLoaded);
    EXPECT_EQ(chunks, (std::vector<std::string>{"skill", "hero"}));
    // The maximum is the plain file count 2, without the extra unit of phase 1, and the steps
    // carry their own type.
    EXPECT_EQ(progress, (std::vector<Progress>{{2, 0, 7}, {2, 1, 7}, {2, 2, 7}}));
    // Called again after the phase, it posts the end again and loads nothing.
    cm->loadOtherConfig();
    EXPECT_EQ(events, (std::vector<std::string>{"CONFIG_LOADED", "CONFIG_LOADED"}));
    EXPECT_TRUE(requests.empty());
}

TEST_F(ConfigManagerTest, EmptyPhaseTwoPostsConfigLoadedInTheSameCall) {
    cm->loadFirstFileList();
    serve("/configs/first.ab", list({{"role", 1, 1}}));
    serve("/configs/role.ab", textList({}));
    events.clear();
    progress.clear();
    // The list has no phase 2 row, so there is no file whose arrival could end the phase; the call
    // must post the event itself, without any progress.
    cm->loadOtherConfig();
    EXPECT_EQ(events, (std::vector<std::string>{"CONFIG_LOADED"}));
    EXPECT_TRUE(cm->hasLoaded);
    EXPECT_TRUE(progress.empty());
}

TEST_F(ConfigManagerTest, PhaseTwoAskedForWhilePhaseOneRunsLeavesItAlone) {
    startStandardList();
    // The phase 2 rows are already known here, so only the running phase 1 holds them back.
    cm->loadOtherConfig();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(cm->hasLoaded);
    // Still the phase 1 total, four files plus one for the incomplete binding.
    EXPECT_EQ(cm->fileNum, 5);
    finishStandardPhaseOne();
    EXPECT_EQ(events, (std::vector<std::string>{"FIRST_CONFIG_LOADED"}));
}

TEST_F(ConfigManagerTest, ReloadPostsSingleServerUpdateEndAndDropsEarlierCompletions) {
    startStandardList();
    finishStandardPhaseOne();
    cm->loadOtherConfig();
    serve("/configs/hero.ab");
    serve("/configs/pet.ab");
    ASSERT_TRUE(cm->hasLoaded);
    cm->loadFirstFileList();  // a request from before the reload, completed after it
    // Taken out of the queue so that the serve further down finds the request made by the reload,
    // which has the same url.
    Request stale = take("/configs/first.ab");
    events.clear();
    cm->checkFirstList();
    // The reload drops the records and resets both phase flags before the new list arrives.
    EXPECT_FALSE(cm->getConfig("role"));
    EXPECT_EQ(cm->firstConfigLoaded, 0);
    EXPECT_FALSE(cm->hasLoaded);
    auto staleResult = std::make_shared<ConfigLoadParam>();
    staleResult->initByBytes(list({}));
    // An empty list normally ends phase 1 at once. Coming from a request older than the reload, it
    // must change nothing.
    stale.done(staleResult);
    EXPECT_TRUE(events.empty());
    serve("/configs/first.ab", list({{"role", 1, 1}, {"hero", 2, 2}}));
    serve("/configs/role.ab", textList({"w"}));
    // A reload announces its end with this event in place of FIRST_CONFIG_LOADED.
    EXPECT_EQ(events, (std::vector<std::string>{"SINGLESER_UPDATE_END"}));
    EXPECT_EQ(cm->firstConfigLoaded, 1);
    EXPECT_FALSE(cm->hasLoaded);
    // Hero is in the new list but is not requested: phase 2 starts only when loadOtherConfig is
    // called.
    EXPECT_TRUE(requests.empty());
}

TEST_F(ConfigManagerTest, WithoutAFileSourceTheLoaderIsAskedAndItsFailureEndsPhaseOne) {
    for (bool unpacked : {false, true}) {
        TearDown();
        SetUp();
        cm->fileSource = nullptr;
        SceneData::get().isConfigUnPack = unpacked;
        cm->loadFirstFileList();
        auto* loader = LoadManager::getInstance();
        std::vector<std::string> requestedUrls;
        // Read before the first OnFrame, while the request is still waiting in the loader. The
        // unpacked flag changes only the extension.
        for (const auto& r : loader->waitingRequests()) requestedUrls.push_back(r->url());
        EXPECT_EQ(requestedUrls, (std::vector<std::string>{unpacked ? "/configs/first.lua" : "/configs/first.ab"}));
        EXPECT_TRUE(events.empty());
        // Nothing serves the file: the local read and the one CDN fallback fail within a few frames.
        for (int i = 0; i < 400 && events.empty(); ++i) {
            // Web activity is collected first and then handed to the loader's frame, so both must
            // run in each turn. The limit of 400 turns keeps a load that never ends from hanging
            // the test.
            engine::WebRequests::waitForActivity(5);
            engine::WebRequests::poll();
            loader->OnFrame(0);
        }
        EXPECT_EQ(events, (std::vector<std::string>{"FIRST_CONFIG_LOADED"}));
        // The failure ends the phase without asking for the list a second time.
        EXPECT_EQ(cm->firstListRequests, 1);
    }
}

}  // namespace
