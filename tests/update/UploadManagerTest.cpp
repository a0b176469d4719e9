// The web-server request queue against a loopback web server: form, JSON and signed upload
// bodies, script and native callbacks, unwrapped answers, the 10 s time-out, the
// one-request rule of repeated uploads, clearing, collected fields, and a poll that
// survives callbacks changing the queue.
#include <nlohmann/json.hpp>

#include "WebFixture.h"
#include "actors/PlayerData.h"
#include "actors/RoleData.h"
#include "core/CommonUtil.h"
#include "core/GlobalVar.h"
#include "support/BoundLua.h"
#include "update/AESClass.h"
#include "update/SceneData.h"
#include "update/UpdateBindings.h"
#include "update/UploadManager.h"

namespace {

// Sends requests through the upload queue to a loopback web server and compares what arrived there
// with what the callbacks heard. A request goes into uploadList, a poll run by the frames watches
// it, and it leaves the list on an answer, a failure, a time-out or a clear. Tests therefore queue
// first and then pump frames until the list is empty. Native callbacks write into a Heard record,
// while callbacks from scripts fill Lua tables that are read back as text. Requests run side by
// side, so results are sorted or looked up by path where their order is not fixed.
class UploadManagerTest : public WebTest {
protected:
    // Keeps answers and errors apart, so a test can show that a request ended in one way and not
    // also in the other.
    struct Heard {
        std::vector<std::string> done, errors;
    };
    // The callback refers to h and does not copy it, so the record must outlive the request. A new
    // call makes a new callback object, which matters where a request is looked up by its
    // callback.
    PhpCallback doneInto(Heard& h) {
        return PhpCallback([&h](const std::string& t, const std::any&) { h.done.push_back(t); });
    }
    PhpCallback errorInto(Heard& h) {
        return PhpCallback([&h](const std::string& t, const std::any&) { h.errors.push_back(t); });
    }
    void SetUp() override {
        WebTest::SetUp();
        // Taken after the base set-up: a pointer fetched earlier would dangle if that set-up
        // rebuilds the singletons.
        up = UploadManager::getInstance();
    }
    // Also true before anything is queued, so pumping for it proves something only after a request
    // has been added.
    bool idle() { return up->uploadList.empty(); }
    UploadManager* up = nullptr;
};

TEST_F(UploadManagerTest, FormPostCarriesTheWrappedFormAndDeliversTheAnswer) {
    server.setPostAnswer("/connector/client", R"({"ok":1})");
    Heard h;
    std::any seen;
    up->uploadPhpPost(server.url("/connector/client"), UploadManager::Form{{"func", "baseClientConfig"}},
                      doneInto(h), errorInto(h), std::any(7));
    // The poll is started by the first request and not by a frame, so the flag is set as soon as
    // the call returns.
    EXPECT_TRUE(up->isRunning);
    ASSERT_TRUE(pump([&] { return idle(); }));
    EXPECT_FALSE(up->isRunning) << "the poll stops with the queue empty";
    ASSERT_EQ(h.done, std::vector<std::string>{R"({"ok":1})"});
    auto req = server.lastRequest("/connector/client");
    ASSERT_EQ(req.fields.size(), 1u);
    EXPECT_EQ(req.fields[0].first, "tokenstr");
    // The form travels as one field, its JSON text wrapped by AESClass. Unwrapping it here shows
    // that the server side could read it.
    EXPECT_EQ(AESClass::getDecryptPhpContent(req.fields[0].second), R"({"func":"baseClientConfig"})");
    EXPECT_TRUE(logged("uploadPhpPost = "));
    EXPECT_FALSE(logged("baseClientConfig")) << "the payload is never logged";
}

TEST_F(UploadManagerTest, ScriptCallbacksGetUnwrappedOrClearAnswersAndTheSign) {
    // The wrapped text is made by the same class that unwraps it in the queue; the second address
    // answers in clear text to cover the other path.
    server.setPostAnswer("/wrapped", AESClass::randomKeyAndEncryContent(std::string(R"({"a":1})")));
    server.setPostAnswer("/clear", "plain answer");
    BoundLua lua({UpdateBindings::queue});
    lua.run("URL_W = '" + server.url("/wrapped") + "'; URL_C = '" + server.url("/clear") + "'; URL_404 = '" +
            server.url("/missing") + "'");
    server.setPostAnswer("/missing", "nope", 404);
    lua.run(R"(
        heard = {}
        t = {name = "T"}
        function t.ok(self, text, sign) heard[#heard + 1] = self.name .. "|" .. text .. "|" .. sign end
        function t.bad(self, text, sign) heard[#heard + 1] = "error|" .. text .. "|" .. sign end
        local u = UploadManager.getInstance()
        u:uploadPhpPost(URL_W, "payload", "s1", t, t.ok, t.bad, true)
        u:uploadPhpPostByEncryTokenstr(URL_C, nil, t, t.ok, t.bad, true)
        u:uploadChannelPhpPostTokenstr(URL_404, '{"j":1}', "s3", t, t.ok, t.bad, false)
    )");
    ASSERT_TRUE(pump([&] { return idle(); }));
    std::vector<std::string> heard;
    for (int i = 1; i <= 3; ++i) heard.push_back(lua.text("heard[" + std::to_string(i) + "]"));
    // The three requests finish in no fixed order. Sorting puts the table callbacks first, as "T"
    // comes before "e", and "plain" before "{", so the indexes below are certain.
    std::sort(heard.begin(), heard.end());
    // This form of the call takes no sign, so the callback gets an empty one after the last bar.
    EXPECT_EQ(heard[0], "T|plain answer|") << "a clear answer reaches the callback unchanged";
    EXPECT_EQ(heard[1], "T|{\"a\":1}|s1") << "a wrapped answer arrives unwrapped";
    // rfind with position 0 tests for a prefix. The text in the middle is the transport's own
    // wording, so just the status code is looked for in it.
    EXPECT_EQ(heard[2].rfind("error|", 0), 0u);
    EXPECT_NE(heard[2].find("404"), std::string::npos);
    EXPECT_EQ(heard[2].substr(heard[2].size() - 3), "|s3");

    auto form = server.lastRequest("/wrapped");
    ASSERT_EQ(form.fields.size(), 1u);
    EXPECT_EQ(AESClass::getDecryptPhpContent(form.fields[0].second), "payload");
    EXPECT_TRUE(server.lastRequest("/clear").body.empty()) << "no token: an empty form";
    auto json = server.lastRequest("/missing");
    // The channel form sends the given text as the raw body and not in a form field.
    EXPECT_EQ(json.body, R"({"j":1})");
    EXPECT_EQ(json.header("Content-Type"), "application/json");
}

TEST_F(UploadManagerTest, FailureGivesBothCallbacksTheSameText) {
    server.setPostAnswer("/fail", "x", 500);
    BoundLua lua({UpdateBindings::queue});
    Heard h;
    lua.run("got = nil; t = {}; function t.bad(self, text) got = text end");
    lua.run("UploadManager.getInstance():uploadPhpPost('" + server.url("/fail") + "', 'x', t, nil, t.bad, false)");
    // The native side of the same request.
    up->uploadList.back()->errorCFun = errorInto(h);
    ASSERT_TRUE(pump([&] { return idle(); }));
    ASSERT_EQ(h.errors.size(), 1u);
    // Both sides must hear one text, and a non-empty one, so a script and native code can report a
    // failure alike.
    EXPECT_EQ(lua.text("got"), h.errors[0]);
    EXPECT_FALSE(h.errors[0].empty());
}

TEST_F(UploadManagerTest, AnswerJustBeforeTenSecondsIsDeliveredAndNoneByThenTimesOut) {
    // The delays of the server are real time, while the queue measures its 10 s on the test clock.
    // The first answer comes after 0.3 s; the second would take 30 s and does not arrive during
    // the test.
    server.setPostAnswer("/slow", "late", 200, 0.3);
    server.setPostAnswer("/stuck", "never", 200, 30);
    Heard a, b;
    up->uploadPhpPost(server.url("/slow"), std::string("t"), doneInto(a), errorInto(a), std::any(), false);
    // Real time lets the answer arrive while the clock stands at 9.9 s since the send.
    clock.advance(9.9);
    // Steps without advancing the clock, so the 9.9 s stay below the limit however long the answer
    // takes. The pointer is tested before isDone because a request can be without one.
    for (int i = 0; i < 200 && up->uploadList.back()->www && !up->uploadList.back()->www->isDone(); ++i) {
        engine::WebRequests::waitForActivity(10);
        player->runFrame();
    }
    frame();
    EXPECT_EQ(a.done, std::vector<std::string>{"late"});

    up->uploadPhpPost(server.url("/stuck"), std::string("t"), doneInto(b), errorInto(b), std::any(), false);
    // Keeps its own hold on the request, which is still examined after it has left the queue.
    auto stuck = up->uploadList.back();
    // 10.05 s since the send is past the limit of 10 s, so a single frame has to report the
    // time-out.
    clock.advance(10.05);
    frame();
    EXPECT_EQ(b.errors, std::vector<std::string>{"upload time out"});
    EXPECT_TRUE(stuck->isDispose);
    // The time-out takes two polls. The first calls the error callback and marks the request; the
    // next one drops the transfer and removes the entry.
    EXPECT_NE(stuck->www, nullptr) << "abandoned on the next poll";
    clock.advance(0.2);
    frame();
    EXPECT_TRUE(idle());
    EXPECT_EQ(stuck->www, nullptr);
    EXPECT_TRUE(logged("isDone out "));
}

TEST_F(UploadManagerTest, SignedUploadPartsInOrderAndOneRequestPerFileAndName) {
    SceneData::get().channel = "ch9";
    SceneData::get().sign = "srv";
    PlayerData::data()->setNickname(std::string("Hero"));
    GlobalVar::v().roleId = 42;
    writeData("shot.png", "PNGBYTES");
    const std::string path = (root / "data" / "shot.png").string();
    Heard first, second;
    // Nothing is pumped between the three calls, so the first request is still queued when the
    // second asks for the same file and name. That one joins it and replaces the callbacks; the
    // third has another name and gets its own request.
    up->uploadFileFromPath(server.url("/up"), path, "a.png", doneInto(first), errorInto(first), std::any());
    up->uploadFileFromPath(server.url("/up"), path, "a.png", doneInto(second), errorInto(second), std::any());
    EXPECT_EQ(up->uploadList.size(), 1u);
    up->uploadFileFromPath(server.url("/up"), path, "b.png", doneInto(second), errorInto(second), std::any());
    EXPECT_EQ(up->uploadList.size(), 2u);
    ASSERT_TRUE(pump([&] { return idle(); }));
    EXPECT_TRUE(first.done.empty()) << "the second caller's callbacks replace the first's";
    // One answer is for "a.png", whose callbacks were taken over, and one for "b.png".
    EXPECT_EQ(second.done.size(), 2u);

    // The two uploads run side by side: take the one of "b.png".
    CdnServer::Request req;
    int uploads = 0;
    for (const auto& r : server.requests()) {
        if (r.path != "/up") continue;
        ++uploads;
        if (!r.parts.empty() && r.parts[0].fileName == "b.png") req = r;
    }
    EXPECT_EQ(uploads, 2);
    ASSERT_EQ(req.parts.size(), 7u);
    const char* names[] = {"file", "channel", "server", "role_name", "role_id", "time", "sign"};
    // The receiving side may rely on the order of the parts, so it is checked and not just their
    // presence.
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(req.parts[i].name, names[i]);
    EXPECT_EQ(req.parts[0].content, "PNGBYTES");
    EXPECT_EQ(req.parts[0].contentType, "image/png");
    EXPECT_EQ(req.parts[0].fileName, "b.png");
    EXPECT_EQ(req.parts[1].content, "ch9");
    // The part named "server" carries the sign of SceneData.
    EXPECT_EQ(req.parts[2].content, "srv");
    EXPECT_EQ(req.parts[3].content, "Hero");
    EXPECT_EQ(req.parts[4].content, "42");
    // The sign is the md5 of role id, time and a fixed text, in that order. The time is read back
    // from the request, since it is set at sending and the test cannot know it beforehand.
    EXPECT_EQ(req.parts[6].content, CommonUtil::getMD5("42" + req.parts[5].content + "d8Kq2Lz7Pw4Rn9Vt3Xc6Hb"));
}

TEST_F(UploadManagerTest, UnreadableOrOutsideFilesFailAtOnceWithNoFile) {
    Heard h;
    up->uploadFileFromPath(server.url("/up"), (root / "data" / "missing.png").string(), "a.png", doneInto(h),
                           errorInto(h), std::any());
    // An absolute path outside the data folder gets the same error as a missing file, whether or
    // not it could be read.
    up->uploadFileFromPath(server.url("/up"), "/etc/hostname", "a.png", doneInto(h), errorInto(h), std::any());
    // No frame is run before this check: the error callback is called within uploadFileFromPath,
    // and nothing enters the queue.
    EXPECT_EQ(h.errors, (std::vector<std::string>{"no file", "no file"}));
    EXPECT_TRUE(idle());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(UploadManagerTest, ClearRequestRemovesOnlyMatchingUploadsWithoutCallbacks) {
    server.setPostAnswer("/slow", "x", 200, 0.5);
    writeData("shot.png", "P");
    Heard h;
    // One callback object for both requests. clearRequest compares it, so a second doneInto(h)
    // could not stand for the same one.
    const auto done = doneInto(h);
    up->uploadPhpPost(server.url("/slow"), std::string("t"), done, errorInto(h), std::any(), false);
    up->uploadFileFromPath(server.url("/slow"), (root / "data" / "shot.png").string(), "a.png", done, errorInto(h),
                           std::any());
    // The argument is compared with the upload file and not with the address, so neither the post
    // nor the upload to this address is removed.
    up->clearRequest(server.url("/slow"));
    EXPECT_EQ(up->uploadList.size(), 2u) << "posts carry no upload file";
    // File and callback both match the upload; the post shares the callback but has no file and
    // stays.
    up->clearRequest((root / "data" / "shot.png").string(), done);
    ASSERT_EQ(up->uploadList.size(), 1u);
    EXPECT_TRUE(up->uploadList[0]->uploadFileName.empty());
    up->dispose();
    EXPECT_TRUE(idle());
    EXPECT_FALSE(up->isRunning);
    // The condition is never met, so frames go on for a while after the clear and a late callback
    // would have a chance to show itself.
    pump([] { return false; }, 0.2, 10);
    EXPECT_TRUE(h.done.empty() && h.errors.empty());
}

TEST_F(UploadManagerTest, CollectedFieldsAreSentWrappedTwiceThenCleared) {
    BoundLua lua({UpdateBindings::queue});
    lua.run("u = UploadManager.getInstance(); t = {}; function t.ok() end");
    lua.run("u:uploadPhpPost('" + server.url("/f") + "', t, t.ok, nil, false)");
    EXPECT_TRUE(idle()) << "no field ever collected: nothing is sent";
    // An empty key and a nil value are skipped without an error, so "k" remains the single field.
    lua.run("u:addUpPHPDataInfo('k', 'v'); u:addUpPHPDataInfo('', 'x'); u:addUpPHPDataInfo('n', nil)");
    // A key given twice is an error and does not overwrite: the value sent below is still "v".
    EXPECT_NE(lua.errorOf("u:addUpPHPDataInfo('k', 'again')").find("already present"), std::string::npos);
    lua.run("u:uploadPhpPost('" + server.url("/f") + "', t, t.ok, nil, false)");
    ASSERT_TRUE(pump([&] { return idle(); }));
    auto req = server.lastRequest("/f");
    ASSERT_EQ(req.fields.size(), 1u);
    // The collected fields are wrapped once as their own text and again as the form's field, so it
    // takes two steps to get the JSON back.
    const std::string once = AESClass::getDecryptPhpContent(req.fields[0].second);
    EXPECT_EQ(AESClass::getDecryptPhpContent(once), R"({"k":"v"})");
    EXPECT_FALSE(up->upPHPDataInfo->data().has_value());
    lua.run("u:uploadPhpPost('" + server.url("/f") + "', t, t.ok, nil, false)");
    ASSERT_TRUE(pump([&] { return idle(); }));
    // Fields emptied by a send differ from fields that were never collected: the first send of
    // this test stayed out of the queue, while this one goes out with an empty body.
    EXPECT_TRUE(server.lastRequest("/f").body.empty()) << "emptied fields: the form goes without the field";
}

TEST_F(UploadManagerTest, PollSurvivesCallbacksThatAddAndDisposeRequests) {
    Heard h;
    int calls = 0;
    // The first answer changes the queue while the poll is working on it. It adds /b, disposes
    // everything, which takes /b and the two other /a requests away, and then adds /c. A poll that
    // kept its old position in the list would touch removed entries.
    PhpCallback reentrant([&](const std::string&, const std::any&) {
        ++calls;
        if (calls == 1) {
            up->uploadPhpPost(server.url("/b"), std::string("t"), doneInto(h), errorInto(h), std::any(), false);
            up->dispose();
            up->uploadPhpPost(server.url("/c"), std::string("t"), doneInto(h), errorInto(h), std::any(), false);
        }
    });
    for (int i = 0; i < 3; ++i)
        up->uploadPhpPost(server.url("/a"), std::string("t"), reentrant, reentrant, std::any(), false);
    ASSERT_TRUE(pump([&] { return idle(); }));
    EXPECT_EQ(calls, 1) << "the other two were disposed by the first callback";
    EXPECT_EQ(h.done.size(), 1u) << "only the request added after the dispose";
}

TEST_F(UploadManagerTest, EmptyUrlSendsNothing) {
    Heard h;
    // All three ways of queueing return without a callback, an entry or a running poll when there
    // is no address.
    up->uploadPhpPost("", std::string("t"), doneInto(h), errorInto(h), std::any(), false);
    up->uploadChannelPhpPostTokenstr("", std::string("t"));
    up->uploadFile("", std::vector<uint8_t>{1}, "a", doneInto(h), errorInto(h), std::any());
    EXPECT_TRUE(idle());
    EXPECT_FALSE(up->isRunning);
}

}  // namespace

namespace {

TEST_F(UploadManagerTest, ScriptFormsWithNativeCallbacksInfoOrImageBytes) {
    SceneData::get().channel = "ch1";
    writeData("shot.png", "FROMFILE");
    server.setPostAnswer("/no", "bad", 500);
    BoundLua lua({UpdateBindings::queue});
    lua.run("URL = '" + server.url("") + "'; SHOT = '" + (root / "data" / "shot.png").string() + "'");
    // ok and bad are plain functions that get the text and the extra value, while t.ok is called
    // with its table. uploadFile takes its second argument as image bytes or as a path: strings
    // that begin with the PNG signature are sent as they are, and SHOT is read from disk. In Lua
    // \137 and \26 are decimal, the bytes 0x89 and 0x1A.
    lua.run(R"(
        heard = {}
        local function ok(text, param) heard[#heard + 1] = "ok|" .. tostring(param) end
        local function bad(text, param) heard[#heard + 1] = "bad|" .. tostring(param) end
        t = {}
        function t.ok(self, text) heard[#heard + 1] = "t.ok" end
        local u = UploadManager.getInstance()
        local info = UpPHPDataInfo()
        info:add("k", "v")
        u:uploadPhpPost(URL .. "/form", {func = "f"}, ok, bad, 1)
        u:uploadPhpPost(URL .. "/info", info)
        u:uploadPhpPost(URL .. "/infocb", info, ok, bad, 2)
        u:uploadPhpPost(URL .. "/token", "as-given", ok, bad, 3, false)
        u:uploadPhpPost(URL .. "/no", "x", ok, bad, 4, false)
        u:uploadFile(URL .. "/bytes", "\137PNG\r\n\26\nIMG", "a.png", ok, bad, 5)
        u:uploadFile(URL .. "/path", SHOT, "b.png", ok, bad, 6)
        u:uploadFile(URL .. "/tbytes", "\137PNG\r\n\26\nT", "c.png", t, t.ok, nil)
    )");
    ASSERT_TRUE(pump([&] { return idle(); }));
    std::vector<std::string> heard;
    // Eight requests give seven entries, as the one to "/info" has no callback. The numbers 1 to 6
    // show which request an entry belongs to after sorting.
    for (int i = 1; i <= 7; ++i) heard.push_back(lua.text("heard[" + std::to_string(i) + "]"));
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"bad|4", "ok|1", "ok|2", "ok|3", "ok|5", "ok|6", "t.ok"}));

    struct Field {
        std::string path, expected;
        // How often the value has to be unwrapped. "/token" was sent with false as its last
        // argument, so its text arrives as given.
        int wraps;
    };
    const Field fields[] = {
        {"/form", R"({"func":"f"})", 1}, {"/info", R"({"k":"v"})", 1}, {"/infocb", R"({"k":"v"})", 1},
        {"/token", "as-given", 0},
    };
    for (const auto& f : fields) {
        auto req = server.lastRequest(f.path);
        ASSERT_EQ(req.fields.size(), 1u) << f.path;
        std::string value = req.fields[0].second;
        for (int i = 0; i < f.wraps; ++i) value = AESClass::getDecryptPhpContent(value);
        EXPECT_EQ(value, f.expected) << f.path;
    }
    struct Upload {
        std::string path, content, fileName;
    };
    const Upload uploads[] = {
        {"/bytes", "\x89PNG\r\n\x1a\nIMG", "a.png"},
        {"/path", "FROMFILE", "b.png"},
        {"/tbytes", "\x89PNG\r\n\x1a\nT", "c.png"},
    };
    for (const auto& u : uploads) {
        auto req = server.lastRequest(u.path);
        ASSERT_EQ(req.parts.size(), 7u) << u.path;
        // Comparing the whole content shows that the control bytes in the image strings came
        // through the script binding unchanged.
        EXPECT_EQ(req.parts[0].content, u.content) << u.path;
        EXPECT_EQ(req.parts[0].fileName, u.fileName) << u.path;
        EXPECT_EQ(req.parts[1].content, "ch1") << u.path;
    }
}

TEST_F(UploadManagerTest, CollectedFieldsObjectAndClearingByNativeCallbackFromScripts) {
    server.setPostAnswer("/slow", "x", 200, 0.5);
    writeData("shot.png", "P");
    BoundLua lua({UpdateBindings::queue});
    lua.run("SHOT = '" + (root / "data" / "shot.png").string() + "'; URL = '" + server.url("/slow") + "'");
    // keep and other are global functions because later pieces of script must name the very same
    // function again. The text taken before the first add shows that both properties start as nil.
    lua.run(R"(
        info = UpPHPDataInfo()
        before = tostring(info.data) .. "|" .. tostring(info.jsonStr)
        info:add("a", "1")
        info:add("b", "2")
        function keep(text) end
        function other(text) end
        local u = UploadManager.getInstance()
        u:uploadFile(URL, SHOT, "a.png", keep, nil, nil)
        u:uploadFile(URL, SHOT, "b.png", other, nil, nil)
    )");
    lua.check({{"before", "nil|nil"}, {"info.data.a .. info.data.b", "12"}, {"type(info.jsonStr)", "string"}});
    // jsonStr is already wrapped, so one step gives the JSON, with the fields in the order a, b.
    EXPECT_EQ(AESClass::getDecryptPhpContent(lua.text("info.jsonStr")), R"({"a":"1","b":"2"})");
    lua.checkErrors({{"info:add('a', 'again')", "already present"}});
    ASSERT_EQ(up->uploadList.size(), 2u);
    // Both uploads use the same file and address and differ in save name and callback. The
    // function passed here must be recognised as the one given to uploadFile, although it crosses
    // the binding a second time.
    lua.run("UploadManager.getInstance():clearRequest(SHOT, keep)");
    ASSERT_EQ(up->uploadList.size(), 1u) << "only the upload completing into that function goes";
    EXPECT_EQ(up->uploadList[0]->upSaveName, "b.png");
    lua.run("UploadManager.getInstance():clearRequest(SHOT, other)");
    EXPECT_TRUE(idle());
}

}  // namespace
