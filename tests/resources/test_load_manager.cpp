// The load manager driven through the frame loop against a loopback CDN: cache answers,
// shared requests, handler order, priorities, limits, throttles, keep times, failure
// counts, fall-back to the CDN, faults and refused paths.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LoaderFixture.h"
#include "resources/BinrayLoadParam.h"
#include <nlohmann/json.hpp>

#include "luabind/AnyConverter.h"
#include "luabind/LuaState.h"
#include "luabind/Stack.h"
#include "resources/JsonLoadParam.h"
#include "resources/ResPathGuard.h"

namespace {

// Writes one line of text per handler call: outcome, url and tag, joined by blanks. A test can
// then compare results and their order in one vector comparison. It derives from LifetimeOwner
// because its delegates are bound to this object, and a test that destroys a Recorder with loads
// pending relies on those handlers being skipped.
struct Recorder : engine::LifetimeOwner {
    std::vector<std::string> events;
    void done(LoadRequest* r, const std::any& p) { events.push_back("done " + r->url() + " " + tag(p)); }
    void fail(LoadRequest* r, const std::any& p) { events.push_back("fail " + r->url() + " " + tag(p)); }
    // An empty std::any gives an empty tag, so the line then ends in a blank, as in "done
    // /cfg/a.json ". Other content must be a std::string, since any_cast throws for a different
    // type. A test that passes other parameter types must therefore not let its loads finish into
    // a Recorder.
    static std::string tag(const std::any& p) { return p.has_value() ? std::any_cast<std::string>(p) : ""; }
    // A new delegate is built per call, yet two from the same Recorder must compare equal:
    // joining, isLoading and removeLoad are tested with separately built ones.
    DownCompleteDelegate onDone() { return DownCompleteDelegate::bind<&Recorder::done>(this); }
    ErrorDelegate onFail() { return ErrorDelegate::bind<&Recorder::fail>(this); }
};

class LoadManagerTest : public LoaderFixture {
protected:
    // Returns what Load returns: true when the request was queued, false when the cache answered
    // or the request was refused. The tag is wrapped as a std::string even when empty, so repeated
    // calls with the default tag count as the same requester.
    bool loadText(int32_t type, const std::string& url, Recorder& rec, const std::string& tag = "", int32_t prio = 50,
                  float keep = 60, int32_t errMax = 3) {
        return loader->Load(type, url, rec.onDone(), std::any(tag), prio, rec.onFail(), nullptr, keep, false, false,
                            errMax);
    }
    // Keeps the list order from head to tail, because the sort tests compare positions and not
    // just membership.
    std::vector<std::string> waitingUrls() const {
        std::vector<std::string> out;
        for (const auto& r : loader->waitingRequests()) out.push_back(r->url());
        return out;
    }
    bool settled(const std::string& url) {
        return !loader->isLoading(url, DownCompleteDelegate()) && loader->waitingRequests().empty() &&
               loader->runningRequests().empty();
    }
};

TEST_F(LoadManagerTest, CdnFileIsCachedUnderTheCallersUrlAndALaterLoadIsAnsweredAtOnce) {
    useCdn();
    cdn.put("/cfg/a.json", R"({"k": 1})");
    Recorder rec;
    EXPECT_TRUE(loadText(LoadFileType::JSON, "/cfg/a.json", rec));
    ASSERT_TRUE(pump([&] { return !rec.events.empty(); }));
    EXPECT_EQ(rec.events, std::vector<std::string>{"done /cfg/a.json "});
    auto json = std::dynamic_pointer_cast<JsonLoadParam>(loader->getResource("/cfg/a.json", "t"));
    ASSERT_TRUE(json);
    EXPECT_EQ(json->text(), R"({"k": 1})");
    ASSERT_TRUE(json->jsonObj());
    EXPECT_EQ(json->jsonObj()->size(), 1u);
    // The hold "t" taken by getResource above is the one reference; finishing a load adds none of
    // its own.
    EXPECT_EQ(json->getReferenceNum(), 1);
    // The cache answers inside the call and nothing is fetched again.
    EXPECT_FALSE(loadText(LoadFileType::JSON, "/cfg/a.json", rec, "again"));
    EXPECT_EQ(rec.events.back(), "done /cfg/a.json again");
    EXPECT_EQ(cdn.hits("/cfg/a.json"), 1);
}

TEST_F(LoadManagerTest, RequesterWhoseOwnerIsGoneIsSkippedWhileTheLoadGoesOn) {
    useCdn();
    cdn.put("/cfg/owned.json", R"({"k": 2})");
    Recorder survivor;
    auto doomed = std::make_unique<Recorder>();
    // The doomed owner joins each request first, so a completion meets it before the survivor.
    // Skipping it must not end the walk over the remaining requesters.
    for (Recorder* r : {doomed.get(), &survivor}) {
        loadText(LoadFileType::JSON, "/cfg/owned.json", *r, "json");
        loadText(LoadFileType::BINARY, "/cfg/none.txt", *r, "none");
    }
    // Copied while the owner still exists, so that a delegate bound to a destroyed object can be
    // passed to Load further down.
    const DownCompleteDelegate doomedDone = doomed->onDone();
    doomed.reset();  // both loads still pending
    ASSERT_TRUE(pump([&] { return survivor.events.size() == 2; }));
    // The two loads may end in either order, so the lines are sorted; "done" sorts before "fail".
    std::sort(survivor.events.begin(), survivor.events.end());
    EXPECT_EQ(survivor.events, (std::vector<std::string>{"done /cfg/owned.json json", "fail /cfg/none.txt none"}));
    EXPECT_TRUE(loader->hasResource("/cfg/owned.json"));
    // A cache answer to the gone owner calls nothing either.
    EXPECT_FALSE(loader->Load(LoadFileType::JSON, "/cfg/owned.json", doomedDone, std::any(std::string("late")), 50,
                              nullptr, nullptr, 60, false, false, 3));
    // Still the two earlier lines: the cached answer ran no handler for the destroyed owner.
    EXPECT_EQ(survivor.events.size(), 2u);
}

// Leaves out the useCdn() call that most other tests here begin with, because the package has to
// be tried before the CDN.
TEST_F(LoadManagerTest, PackageCopyIsReadFirstAndAMissingOneFallsBackToTheCdnOnce) {
    putInPackage("/p/in.txt", "package");
    cdn.put("/p/out.txt", "cdn");
    Recorder rec;
    loadText(LoadFileType::BINARY, "/p/in.txt", rec);
    loadText(LoadFileType::BINARY, "/p/out.txt", rec);
    ASSERT_TRUE(pump([&] { return rec.events.size() == 2; }));
    auto in = std::dynamic_pointer_cast<BinrayLoadParam>(loader->getResource("/p/in.txt", "t"));
    auto out = std::dynamic_pointer_cast<BinrayLoadParam>(loader->getResource("/p/out.txt", "t"));
    ASSERT_TRUE(in && out);
    EXPECT_EQ(std::string(in->bytes().begin(), in->bytes().end()), "package");
    EXPECT_EQ(std::string(out->bytes().begin(), out->bytes().end()), "cdn");
    // No hit shows that the package copy answered by itself; the other file costs exactly one CDN
    // request.
    EXPECT_EQ(cdn.hits("/p/in.txt"), 0);
    EXPECT_EQ(cdn.hits("/p/out.txt"), 1);
    // A file in neither place fails after the one fall-back.
    loadText(LoadFileType::BINARY, "/p/none.txt", rec);
    ASSERT_TRUE(pump([&] { return rec.events.size() == 3; }));
    EXPECT_EQ(rec.events.back(), "fail /p/none.txt ");
    EXPECT_EQ(cdn.hits("/p/none.txt"), 1);
    // The package miss and the CDN miss together count as one failure, so a fall-back does not use
    // up two of the allowed errors.
    EXPECT_EQ(loader->errorCount("/p/none.txt"), 1);
}

TEST_F(LoadManagerTest, RequestersOfOneUrlShareOneRequestCompletionsInOrderErrorsLastToFirst) {
    useCdn();
    cdn.put("/s/ok.txt", "x");
    struct Case {
        std::string url;
        std::vector<std::string> expected;
    };
    // Both rows ask with the same tags in the same order. A success answers a, b, c and a failure
    // answers c, b, a.
    for (const Case& c : {Case{"/s/ok.txt", {"done /s/ok.txt a", "done /s/ok.txt b", "done /s/ok.txt c"}},
                          Case{"/s/missing.txt", {"fail /s/missing.txt c", "fail /s/missing.txt b", "fail /s/missing.txt a"}}}) {
        Recorder rec;
        // The fourth call repeats delegate and tag of the first, so it adds no requester: four
        // calls, three events.
        for (const char* t : {"a", "b", "c", "a"}) loadText(LoadFileType::BINARY, c.url, rec, t);
        EXPECT_EQ(loader->waitingRequests().size(), 1u);
        ASSERT_TRUE(pump([&] { return rec.events.size() == 3; }));
        EXPECT_EQ(rec.events, c.expected) << c.url;
        // The failing url is also fetched once, however many requesters wait for it.
        EXPECT_EQ(cdn.hits(c.url), 1) << c.url;
    }
}

// A native caller asking again with the same completion delegate and the same custom
// parameter object is one requester, whatever the parameter's type; another object is another.
TEST_F(LoadManagerTest, SameDelegateAndSameParameterObjectCountOnceWhateverItsType) {
    struct Shared {
        int v = 0;
    };
    // std::any has no equality of its own, so the pointer type is registered before any load
    // carries it. The two rows with shared objects depend on such pointers being told apart.
    luabind::AnyConverter::getInstance()->addIdentity<std::shared_ptr<Shared>>();
    auto one = std::make_shared<Shared>();
    auto two = std::make_shared<Shared>();
    luabind::LuaState lua;
    // Both tables are empty, so they differ in identity alone; comparing contents would wrongly
    // make them one requester.
    lua.doString("t1 = {} t2 = {}", "=test");
    // Pushes the global, makes a reference to the value on top and pops it again, which leaves the
    // Lua stack balanced. Each call makes a new reference, so the row using t1 twice compares two
    // references to one table.
    auto tableRef = [&](const char* name) {
        lua_getglobal(lua.L(), name);
        auto r = luabind::makeRef(lua.L(), -1);
        lua_pop(lua.L(), 1);
        return r;
    };
    struct Case {
        const char* what;
        std::any first, second;
        size_t requesters;
    };
    // The last row pairs the text "7" with the integer 7: values that print alike but differ in
    // type are two requesters.
    const Case cases[] = {
        {"none twice", std::any(), std::any(), 1},
        {"one text", std::string("a"), std::string("a"), 1},
        {"two texts", std::string("a"), std::string("b"), 2},
        {"one integer", int64_t{7}, int64_t{7}, 1},
        {"one number", 1.5, 1.5, 1},
        {"one shared object", one, one, 1},
        {"two shared objects", one, two, 2},
        {"one raw pointer", static_cast<void*>(one.get()), static_cast<void*>(one.get()), 1},
        {"one Lua table by two references", tableRef("t1"), tableRef("t1"), 1},
        {"two Lua tables", tableRef("t1"), tableRef("t2"), 2},
        {"other types", std::string("7"), int64_t{7}, 2},
    };
    Recorder rec;
    int n = 0;
    for (const auto& c : cases) {
        // A url per case keeps a load from joining the request of an earlier row.
        std::string url = "/same/" + std::to_string(n++);
        loader->Load(LoadFileType::BINARY, url, rec.onDone(), c.first, 50, rec.onFail(), nullptr, 60, false, false, 3);
        loader->Load(LoadFileType::BINARY, url, rec.onDone(), c.second, 50, rec.onFail(), nullptr, 60, false, false, 3);
        // back() on an empty list is undefined, so the test stops here if nothing was queued.
        ASSERT_FALSE(loader->waitingRequests().empty());
        // All requests have priority 50 and equal priorities are not exchanged, so the newest
        // stays last and back() is the one of this row.
        EXPECT_EQ(loader->waitingRequests().back()->requesters().size(), c.requesters) << c.what;
    }
}

TEST_F(LoadManagerTest, UrlThatFailedThreeTimesIsRefusedUntilTheCountsAreCleared) {
    useCdn();
    Recorder rec;
    for (int i = 1; i <= 3; ++i) {
        // Each round waits for its failure before asking again, as a second call during the load
        // would merely join it. The third call is still accepted because the count is then 2,
        // below the limit of 3.
        ASSERT_TRUE(loadText(LoadFileType::BINARY, "/f/x.bin", rec));
        ASSERT_TRUE(pump([&] { return rec.events.size() == static_cast<size_t>(i); }));
    }
    EXPECT_EQ(loader->errorCount("/f/x.bin"), 3);
    // The count has reached the default limit of 3, so the call returns false and queues nothing.
    // No fail handler runs either: the next real failure brings the events to 4, not 5.
    EXPECT_FALSE(loadText(LoadFileType::BINARY, "/f/x.bin", rec));
    EXPECT_TRUE(loader->waitingRequests().empty());
    // A limit of 0 never refuses; clearError forgets the counts.
    EXPECT_TRUE(loadText(LoadFileType::BINARY, "/f/x.bin", rec, "", 50, 60, 0));
    ASSERT_TRUE(pump([&] { return rec.events.size() == 4; }));
    // Without this the default limit would refuse the next call, as the url has failed four times
    // by now.
    loader->clearError();
    EXPECT_TRUE(loadText(LoadFileType::BINARY, "/f/x.bin", rec));
}

TEST_F(LoadManagerTest, CdnFaultsGiveAFailedLoadCountedOnce) {
    useCdn();
    struct Case {
        std::string path;
        LoopbackCdn::Fault fault;
        bool fails;
    };
    const Case cases[] = {{"/x/nf.bin", LoopbackCdn::Fault::NotFound, true},
                          {"/x/short.bin", LoopbackCdn::Fault::ShortBody, true},
                          {"/x/range.bin", LoopbackCdn::Fault::IgnoreRange, false}};
    for (const Case& c : cases) {
        // The file exists in all rows, so a failure comes from the fault set on the next line and
        // not from an absent file.
        cdn.put(c.path, std::string(4096, 'z'));
        cdn.fault(c.path, c.fault);
        Recorder rec;
        loadText(LoadFileType::BINARY, c.path, rec);
        ASSERT_TRUE(pump([&] { return !rec.events.empty(); })) << c.path;
        // rfind with position 0 can match at the start alone, so this is a "starts with" test: 0
        // for the expected word, npos otherwise.
        EXPECT_EQ(rec.events[0].rfind(c.fails ? "fail" : "done", 0), 0u) << c.path << " " << rec.events[0];
        EXPECT_EQ(loader->errorCount(c.path), c.fails ? 1 : 0) << c.path;
    }
}

TEST_F(LoadManagerTest, StalledCdnRequestTimesOutAfterTheGameTimeLimit) {
    useCdn();
    cdn.put("/x/stall.bin", "s");
    cdn.fault("/x/stall.bin", LoopbackCdn::Fault::Stall);
    bool timedOut = false;
    Recorder rec;
    // The handler is a lambda and not rec.onFail() because the timeout flag has to be read from
    // the request while the handler runs.
    ErrorDelegate onErr([&](LoadRequest* r, const std::any&) { timedOut = r->isTimeOut; });
    loader->Load(LoadFileType::BINARY, "/x/stall.bin", rec.onDone(), std::any(), 50, onErr, nullptr, 60, false, false, 3);
    // The loop below moves the clock itself, so the automatic step per frame is switched off.
    player->setAdvanceClockPerFrame(false);
    int frames = 0;
    // The cap of 2000 frames ends the test with a failure if the timeout does not come, instead of
    // looping forever.
    while (!timedOut && frames < 2000) {
        // Slightly more than the 1/3 s a frame may add to game time. Counting the full 0.34 s
        // would reach 240 s after about 706 frames, while the capped step needs 720, so the bound
        // below tells the two apart.
        clock.advance(0.34);
        frame();
        ++frames;
    }
    EXPECT_TRUE(timedOut);
    EXPECT_GE(frames, 720);  // 240 s of game time at most 1/3 s a frame
    EXPECT_TRUE(rec.events.empty());
}

TEST_F(LoadManagerTest, WaitingListIsOrderedByPriorityOnInsertAndJoiningDoesNotMoveARequest) {
    Recorder rec;
    loadText(LoadFileType::BINARY, "/q/a", rec, "", 10);
    loadText(LoadFileType::BINARY, "/q/b", rec, "", 50);
    loadText(LoadFileType::BINARY, "/q/c", rec, "", 30);
    loadText(LoadFileType::BINARY, "/q/d", rec, "", 50);
    loadText(LoadFileType::BINARY, "/q/a", rec, "x", 99);  // joining does not move it
    std::vector<std::string> order;
    for (const auto& r : loader->waitingRequests()) order.push_back(r->url());
    // Priorities 50, 50, 30 and 10. The two requests with 50 keep their arrival order here because
    // no higher one has passed them.
    EXPECT_EQ(order, (std::vector<std::string>{"/q/b", "/q/d", "/q/c", "/q/a"}));
    // With the first limit at 2, one frame starts the two requests at the head of the list and
    // leaves the others waiting.
    loader->SetLoadingLimit(2, 10, 1, 5, 3, 3);
    frame();
    ASSERT_EQ(loader->runningRequests().size(), 2u);
    EXPECT_EQ(loader->runningRequests()[0]->url(), "/q/b");
    EXPECT_EQ(loader->runningRequests()[1]->url(), "/q/d");
}

// The order among equal priorities is the one the exchange sort over the whole list gives
// after each new request, not the arrival order.
TEST_F(LoadManagerTest, EqualPrioritiesPassedByAHigherOneChangePlaces) {
    Recorder rec;
    for (auto [url, prio] : {std::pair{"/e/x", 50}, {"/e/y", 50}, {"/e/z", 10}, {"/e/w", 60}})
        loadText(LoadFileType::BINARY, url, rec, "", prio);
    // The list is x, y, z when w arrives at the end. Comparing position 0 swaps x with w, giving
    // w, y, z, x; then z (10) and x (50) change places, giving w, y, x, z. So y now stands before
    // x although x came first.
    EXPECT_EQ(waitingUrls(), (std::vector<std::string>{"/e/w", "/e/y", "/e/x", "/e/z"}));
}

TEST_F(LoadManagerTest, WaitingListMatchesTheWrittenOutExchangeSortOverManyRequests) {
    // The reference for the expected order. The comparison is strict and the positions are visited
    // in this exact sequence, since both decide how equal priorities end up; a stable sort would
    // give a different list. It works on a copy and returns it.
    auto exchangeSorted = [](std::vector<std::pair<std::string, int32_t>> list) {
        for (size_t i = 0; i + 1 < list.size(); ++i)
            for (size_t j = i + 1; j < list.size(); ++j)
                if (list[i].second < list[j].second) std::swap(list[i], list[j]);
        return list;
    };
    Recorder rec;
    // A fixed seed makes a failure repeat with the same requests.
    uint32_t seed = 12345;
    std::vector<std::pair<std::string, int32_t>> model;
    for (int n = 0; n < 200; ++n) {
        seed = seed * 1103515245u + 12345u;
        // The high half of the state is used because the low bits of such a generator repeat after
        // short periods. The result is one of 0, 10, 20, 30, 40, 50, so 200 requests share six
        // priorities and ties are frequent.
        int32_t prio = static_cast<int32_t>((seed >> 16) % 6) * 10;
        std::string url = "/r/" + std::to_string(n);
        loadText(LoadFileType::BINARY, url, rec, "", prio);
        model.emplace_back(url, prio);
        // Sorted again after each append, since the order among ties depends on the earlier sorts;
        // one sort at the end would not match.
        model = exchangeSorted(model);
        std::vector<std::string> expected;
        for (const auto& m : model) expected.push_back(m.first);
        // No frame is run, so nothing leaves the waiting list and the model need not shrink. The
        // assertion stops at the first difference, as later ones would follow from it.
        ASSERT_EQ(waitingUrls(), expected) << "after " << url << " with priority " << prio;
    }
}

TEST_F(LoadManagerTest, EndedTextureLoadFreesItsSlotOnlyAfterTheThrottle) {
    useCdn();
    // Bodies that fail to decode are enough here: a failed load has to hold back the next texture
    // just as a finished one would.
    cdn.put("/t/1.png", "not an image");
    cdn.put("/t/2.png", "not an image");
    // The second limit, 1, lets one texture run at a time, so the second image has to wait for the
    // first.
    loader->SetLoadingLimit(10, 1, 1, 5, 3, 3);
    Recorder rec;
    loader->LoadImg("/t/1.png", rec.onDone(), std::any(), rec.onFail(), nullptr, 50, 20, false, false);
    loader->LoadImg("/t/2.png", rec.onDone(), std::any(), rec.onFail(), nullptr, 50, 20, false, false);
    // Pumping must let no time pass, or the throttle could run out before it is checked.
    player->setAdvanceClockPerFrame(false);
    frame();
    ASSERT_EQ(loader->runningRequests().size(), 1u);
    ASSERT_TRUE(pump([&] { return !rec.events.empty(); }));
    EXPECT_EQ(rec.events[0], "fail /t/1.png ");  // bytes that do not decode are a failed load
    EXPECT_TRUE(loader->runningRequests().empty());
    frame();  // no real time has passed: the kind is still throttled
    EXPECT_TRUE(loader->runningRequests().empty());
    // After 0.06 s the throttle is over and the next frame starts the waiting image.
    clock.advance(0.06);
    frame();
    EXPECT_EQ(loader->runningRequests().size(), 1u);
}

TEST_F(LoadManagerTest, UnheldResultExpiresAtTheFirstSweepAfterItsKeepTime) {
    useCdn();
    cdn.put("/k/a.bin", "a");
    Recorder rec;
    loadText(LoadFileType::BINARY, "/k/a.bin", rec, "", 50, 20);
    ASSERT_TRUE(pump([&] { return !rec.events.empty(); }));
    auto lp = loader->getResource("/k/a.bin", "h");
    // The same holder takes the result a second time, so the single give-back below leaves one
    // reference.
    loader->getResource("/k/a.bin", "h");
    loader->returnResource(lp, "h", false);
    EXPECT_EQ(lp->getReferenceNum(), 1);
    player->setAdvanceClockPerFrame(false);
    // Past the keep time of 20 s, but the remaining hold has to protect the result.
    clock.advance(30);
    frame();
    EXPECT_TRUE(loader->hasResource("/k/a.bin"));  // still held
    // The last give-back restarts the keep time from now. After 19 s the result is still there,
    // and after 20.5 s the sweep removes it; without the restart it would be gone at the first of
    // the two checks.
    loader->returnResource(lp, "h", false);
    clock.advance(19);
    frame();
    EXPECT_TRUE(loader->hasResource("/k/a.bin"));
    clock.advance(1.5);
    frame();
    EXPECT_FALSE(loader->hasResource("/k/a.bin"));
}

TEST_F(LoadManagerTest, CacheHitRaisesTheKeepTimeButNeverANeverExpiringOne) {
    useCdn();
    cdn.put("/k/b.bin", "b");
    Recorder rec;
    loadText(LoadFileType::BINARY, "/k/b.bin", rec, "", 50, 30);
    ASSERT_TRUE(pump([&] { return !rec.events.empty(); }));
    // A shorter wish leaves the 30 s as they are, while the 90 s below replace them. No load is
    // pumped for either call, since the cache answers inside it.
    loadText(LoadFileType::BINARY, "/k/b.bin", rec, "", 50, 10);
    EXPECT_FLOAT_EQ(loader->getKeepTimeByUrl("/k/b.bin"), 30);
    loadText(LoadFileType::BINARY, "/k/b.bin", rec, "", 50, 90);
    EXPECT_FLOAT_EQ(loader->getKeepTimeByUrl("/k/b.bin"), 90);
    // A negative keep time means that the result does not expire. The 500 s asked for next is
    // numerically larger but must not turn it into an expiring one.
    loader->getResource("/k/b.bin", "h")->setKeepTime(-1);
    loadText(LoadFileType::BINARY, "/k/b.bin", rec, "", 50, 500);
    EXPECT_FLOAT_EQ(loader->getKeepTimeByUrl("/k/b.bin"), -1);
}

TEST_F(LoadManagerTest, JsonRequestIsServedFromATextResultButNotTheOtherWayRound) {
    useCdn();
    cdn.put("/j/a.txt", "{}");
    Recorder rec;
    loadText(LoadFileType::TXT, "/j/a.txt", rec);
    ASSERT_TRUE(pump([&] { return !rec.events.empty(); }));
    // False means answered from the cache: the text result serves the JSON request, so the hit
    // count stays at 1.
    EXPECT_FALSE(loadText(LoadFileType::JSON, "/j/a.txt", rec));
    EXPECT_EQ(cdn.hits("/j/a.txt"), 1);
    cdn.put("/j/b.json", "{}");
    loadText(LoadFileType::JSON, "/j/b.json", rec);
    // Three events: the text load, the JSON request answered from it, and this JSON load.
    ASSERT_TRUE(pump([&] { return rec.events.size() == 3; }));
    // True means that a new load was queued, although the url is already cached as JSON.
    EXPECT_TRUE(loadText(LoadFileType::TXT, "/j/b.json", rec));
}

TEST_F(LoadManagerTest, WithdrawnWaitingRequestIsDroppedAndOthersKeepTheirs) {
    Recorder a, b;
    loadText(LoadFileType::BINARY, "/w/x", a);
    loadText(LoadFileType::BINARY, "/w/x", b);
    // The question concerns one requester of the url. The delegates of a and b differ because they
    // are bound to different objects.
    EXPECT_TRUE(loader->isLoading("/w/x", a.onDone()));
    // Takes away a's share alone; the request stays in the list for b and goes when b withdraws
    // too. No frame runs in between, so it is still waiting both times.
    loader->removeLoad("/w/x", a.onDone());
    EXPECT_FALSE(loader->isLoading("/w/x", a.onDone()));
    EXPECT_EQ(loader->waitingRequests().size(), 1u);
    loader->removeLoad("/w/x", b.onDone());
    EXPECT_TRUE(loader->waitingRequests().empty());
}

TEST_F(LoadManagerTest, PathsLeavingTheResourceRootsAreRefused) {
    Recorder rec;
    // Covers parent steps inside a path and alone, a backslash, a drive letter, a doubled leading
    // slash and a colon within a name. A refusal returns false, queues nothing and calls no fail
    // handler.
    for (const char* bad : {"/../etc/passwd", "/a/../../b", "..", "/a\\b", "C:/x", "//host/x", "/a/b:c"}) {
        EXPECT_FALSE(ResPathGuard::isSafe(bad)) << bad;
        EXPECT_FALSE(loadText(LoadFileType::BINARY, bad, rec)) << bad;
    }
    // Two dots inside a name are no parent step, and a query suffix or a plain name without a
    // slash is allowed.
    for (const char* good : {"/a/b.ab", "/a..b/c", "/x.txt?123", "name"}) EXPECT_TRUE(ResPathGuard::isSafe(good)) << good;
    EXPECT_TRUE(loader->waitingRequests().empty());
    EXPECT_TRUE(rec.events.empty());
}

TEST_F(LoadManagerTest, DamagedFilesGiveLoggedFailedLoads) {
    useCdn();
    struct Case {
        int32_t type;
        std::string path;
    };
    const Case cases[] = {{LoadFileType::ZIP, "/d/broken.zip"},
                          {LoadFileType::IMG, "/d/broken.png"},
                          {LoadFileType::ATLAS, "/d/broken.ab"},
                          {LoadFileType::NEXA3D, "/d/broken2.ab"}};
    for (const Case& c : cases) {
        // Begins with the signature of a zip entry, so a look at the first four bytes would accept
        // it and the failure has to come from the actual unpacking. The blank after \x04 also ends
        // the hex escape, which would otherwise take in a following hex digit.
        cdn.put(c.path, "PK\x03\x04 this is not what it claims");
        Recorder rec;
        loadText(c.type, c.path, rec);
        ASSERT_TRUE(pump([&] { return !rec.events.empty(); })) << c.path;
        EXPECT_EQ(rec.events[0], "fail " + c.path + " ") << c.path;
        EXPECT_FALSE(loader->hasResource(c.path)) << c.path;
    }
}

TEST_F(LoadManagerTest, ScriptFormWithOnlyTypeAndUrlLeavesTheResultCached) {
    useCdn();
    cdn.put("/sc/a.txt", "a");
    EXPECT_TRUE(loader->Load(LoadFileType::TXT, "/sc/a.txt"));
    // The call passed no handlers, so the test watches the cache itself. The keep time checked
    // below is the default of 60.
    ASSERT_TRUE(pump([&] { return loader->hasResource("/sc/a.txt"); }));
    EXPECT_FLOAT_EQ(loader->getKeepTimeByUrl("/sc/a.txt"), 60);
}

}  // namespace

namespace {

TEST_F(LoadManagerTest, CacheHitHandlersGetARequestOfTheirOwnUrlEvenWhenTheyLoadAgain) {
    useCdn();
    cdn.put("/hit/a.txt", "a");
    cdn.put("/hit/a-much-longer-name-than-the-small-string-buffer.txt", "b");
    // One url can fit inside a std::string object and the other needs the heap, so a handler left
    // with a stale url would show for either kind of storage.
    const std::string a = "/hit/a.txt", b = "/hit/a-much-longer-name-than-the-small-string-buffer.txt";
    Recorder rec;
    loadText(LoadFileType::TXT, a, rec);
    loadText(LoadFileType::TXT, b, rec);
    ASSERT_TRUE(pump([&] { return rec.events.size() == 2; }));
    std::vector<std::string> seen;
    // Records type and priority as well, which must come from the Load call and not from the
    // cached result: JSON and 7, though the file was loaded as text with priority 50.
    DownCompleteDelegate inner([&](LoadRequest* r, const std::any&) {
        seen.push_back(r->url() + " " + std::to_string(r->fileType) + " " + std::to_string(r->priority));
    });
    // Starts a second cached load inside its own handler and reads its request before and after.
    // The nested answer must leave the outer request untouched, so both readings have to give a.
    DownCompleteDelegate outer([&](LoadRequest* r, const std::any&) {
        seen.push_back(r->url());
        EXPECT_FALSE(loader->Load(LoadFileType::JSON, b, inner, std::any(), 7, nullptr, nullptr, 60, false, false, 3));
        // Just the last path segment is compared, because the part before it depends on where the
        // file was fetched.
        seen.push_back(r->url() + " " + r->requestURl().substr(r->requestURl().rfind('/')));
    });
    for (int round = 0; round < 2; ++round)
        EXPECT_FALSE(loader->Load(LoadFileType::TXT, a, outer, std::any(), 9, nullptr, nullptr, 60, false, false, 3));
    const std::string expectB = b + " " + std::to_string(LoadFileType::JSON) + " 7";
    // Each round gives three lines: outer before, inner, outer after. The inner one stands in the
    // middle because a cached answer runs within the call. The second round must repeat the first
    // exactly.
    EXPECT_EQ(seen, (std::vector<std::string>{a, expectB, a + " /a.txt", a, expectB, a + " /a.txt"}));
}

}  // namespace
