/*
 * Runs web requests against a loopback server, local files and malformed URLs, and checks what the
 * request and its download handler hold at the end. A test sets up files or faults on the server,
 * creates a request, calls send() and then runs player frames until the request is done, because
 * send() alone finishes nothing. Handler, headers and timeout are set before send(). The fixture
 * gives each test its own server and scratch directory and removes both afterwards.
 */
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "EngineWebTest.h"
#include "engine/Application.h"
#include "engine/DownloadHandlerAssetBundle.h"
#include "engine/DownloadHandlerFile.h"
#include "engine/DownloadHandlerScript.h"
#include "engine/DownloadHandlerTexture.h"
#include "engine/ImageEncoding.h"
#include "support/CdnServer.h"

using engine::WebRequest;
using engine::WebRequestResult;

namespace {

// Letters step by 7 through the alphabet and repeat after 26 bytes: a, h, o, v, c and so on. Byte
// 300 is 'u' (2100 % 26 = 20), so a tail from there cannot pass for the start of the body.
std::string pattern(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7) % 26);
    return s;
}

// Two opaque pixels side by side, red then green, so a test can tell the columns apart.
std::vector<uint8_t> tinyPng() {
    const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255};
    return engine::ImageEncoding::encodeToPNG(px, 2, 1);
}

// A scripted handler that counts what it is given.
class CountingHandler : public engine::DownloadHandlerScript {
public:
    std::string received;
    int pieces = 0;
    uint64_t announced = 0;
    bool completed = false;

protected:
    // Joins the pieces in order, so a test can compare the whole body without depending on where
    // the transfer was split.
    bool receiveData(const uint8_t* d, size_t n) override {
        received.append(reinterpret_cast<const char*>(d), n);
        ++pieces;
        return true;
    }
    void receiveContentLength(uint64_t n) override { announced = n; }
    void completeContent() override { completed = true; }
};

}  // namespace

// Adds a running server and a scratch directory to the base fixture, whose clock and player drive
// the requests.
class WebRequestTest : public EngineWebTest {
protected:
    void SetUp() override {
        EngineWebTest::SetUp();
        ASSERT_TRUE(server.start());
        // Process id and test name together keep test processes running side by side out of each
        // other's files.
        dir = std::filesystem::temp_directory_path() /
              ("engine_web_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        server.stop();
        EngineWebTest::TearDown();
        std::error_code ec;
        // With the error_code overload a failed removal does not throw out of the teardown.
        std::filesystem::remove_all(dir, ec);
    }
    void writeFile(const std::filesystem::path& p, const std::string& bytes) {
        // An ofstream does not create missing directories, so they must exist before the file is
        // opened.
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are on hand
        // before a request reads the file.
        std::ofstream(p, std::ios::binary) << bytes;
    }

    CdnServer server;
    std::filesystem::path dir;
};

TEST_F(WebRequestTest, GetKeepsBodyAsBytesAndTextWithByteCount) {
    server.setFile("/res/a.txt", "hello world");
    auto r = WebRequest::get(server.url("/res/a.txt"));
    r->send();
    // No frame has run yet, so even a small body from a local server must not count as done.
    EXPECT_FALSE(r->isDone());
    ASSERT_TRUE(pump(r));
    EXPECT_EQ(r->result(), WebRequestResult::Success);
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->downloadHandler()->text(), "hello world");
    EXPECT_EQ(r->downloadHandler()->data().size(), 11u);
    EXPECT_EQ(r->downloadedBytes(), 11u);
    EXPECT_FLOAT_EQ(r->downloadProgress(), 1.0f);
}

TEST_F(WebRequestTest, ErrorStatusFailsWithStatusCodeInErrorText) {
    auto r = WebRequest::get(server.url("/missing.bin"));
    r->send();
    ASSERT_TRUE(pump(r));
    EXPECT_EQ(r->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(r->responseCode(), 404);
    // Only the number is looked for, which leaves the rest of the wording free to change.
    EXPECT_NE(r->error().find("404"), std::string::npos) << r->error();
}

TEST_F(WebRequestTest, TransportFaultsFailWithConnectionError) {
    server.setFile("/short.bin", pattern(4000));
    server.setFault("/short.bin", CdnServer::Fault::ShortBody);
    // One body breaks off after the server has answered, the other request never gets a
    // connection; both must end as ConnectionError and not as ProtocolError.
    struct Case {
        std::string url;
    } cases[] = {{server.url("/short.bin")}, {"http://127.0.0.1:1/closed-port"}};
    for (auto& c : cases) {
        auto r = WebRequest::get(c.url);
        r->send();
        ASSERT_TRUE(pump(r)) << c.url;
        EXPECT_EQ(r->result(), WebRequestResult::ConnectionError) << c.url;
        EXPECT_FALSE(r->error().empty()) << c.url;
    }
}

TEST_F(WebRequestTest, RangeHeaderResumesWithTheTail) {
    const std::string body = pattern(1000);
    server.setFile("/big.bin", body);
    auto r = WebRequest::get(server.url("/big.bin"));
    // The range has no end, so it asks for bytes 300 to 999, which is 700 of the 1000.
    r->setRequestHeader("Range", "bytes=300-");
    r->send();
    ASSERT_TRUE(pump(r));
    EXPECT_EQ(r->responseCode(), 206);
    EXPECT_EQ(r->downloadHandler()->text(), body.substr(300));
    // The last position in Content-Range is inclusive, hence 999 for a body of 1000 bytes.
    EXPECT_EQ(r->getResponseHeader("content-range"), "bytes 300-999/1000");
    EXPECT_EQ(server.lastRequest("/big.bin").header("Range"), "bytes=300-");
}

TEST_F(WebRequestTest, ServerIgnoringRangeGivesTheWholeBody) {
    const std::string body = pattern(1000);
    server.setFile("/big.bin", body);
    server.setFault("/big.bin", CdnServer::Fault::IgnoreRange);
    auto r = WebRequest::get(server.url("/big.bin"));
    r->setRequestHeader("Range", "bytes=300-");
    r->send();
    ASSERT_TRUE(pump(r));
    // Status 200 instead of 206 is how a caller learns that the body starts at byte 0; appending
    // it to a partial file would duplicate the first 300 bytes.
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->downloadHandler()->text(), body);
}

TEST_F(WebRequestTest, StalledRequestTimesOutOnThePlayerClock) {
    server.setFile("/slow.bin", "late");
    server.setFault("/slow.bin", CdnServer::Fault::Stall, 8);
    auto r = WebRequest::get(server.url("/slow.bin"));
    r->setTimeout(1);
    r->send();
    // Three steps of 0.25 s make 0.75 s, still under the timeout of 1 s, so the request must be
    // running after them.
    for (int i = 0; i < 3; ++i) {
        clock.advance(0.25);
        player->runFrame();
    }
    EXPECT_FALSE(r->isDone());
    ASSERT_TRUE(pumpUntil([&] { return r->isDone(); }, 0.25));
    EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(r->error(), "Request timeout");
}

TEST_F(WebRequestTest, AbortEndsRunningRequestAndDroppedRequestsAreSafe) {
    server.setFile("/slow.bin", "late");
    server.setFault("/slow.bin", CdnServer::Fault::Stall, 8);
    auto r = WebRequest::get(server.url("/slow.bin"));
    r->send();
    // The frame lets the transfer get under way, so that abort() meets a running request and not
    // one that was merely sent.
    player->runFrame();
    r->abort();
    // Checked with no frame in between: abort() has to finish the request and take it off the
    // active list by itself.
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "Request aborted");
    EXPECT_EQ(engine::WebRequests::activeCount(), 0u);

    auto dropped = WebRequest::get(server.url("/slow.bin"));
    dropped->send();
    player->runFrame();
    // Gives up the test's only reference in mid-transfer; the frames that follow must cope with
    // that and leave no active request behind.
    dropped.reset();
    player->runFrames(3);
    EXPECT_EQ(engine::WebRequests::activeCount(), 0u);
}

TEST_F(WebRequestTest, PostFormSendsUrlEncodedFieldsInOrder) {
    // Space, & and = have a meaning of their own in this encoding and must come back unchanged, as
    // must the non-ASCII bytes. The field "a" stands after "z", so sorting the fields by name
    // would show.
    auto r = WebRequest::postForm(server.url("/api"), {{"tokenstr", "a b&c=d"}, {"z", "1"}, {"a", "\xE4\xB8\xAD"}});
    r->send();
    ASSERT_TRUE(pump(r));
    ASSERT_EQ(r->result(), WebRequestResult::Success);
    auto got = server.lastRequest("/api");
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.header("Content-Type"), "application/x-www-form-urlencoded");
    std::vector<std::pair<std::string, std::string>> want = {{"tokenstr", "a b&c=d"}, {"z", "1"}, {"a", "\xE4\xB8\xAD"}};
    EXPECT_EQ(got.fields, want);
}

TEST_F(WebRequestTest, PostJsonSendsBodyWithJsonContentType) {
    const std::string json = R"({"role":"x","n":[1,2]})";
    auto r = WebRequest::postJson(server.url("/json"), json);
    r->send();
    ASSERT_TRUE(pump(r));
    auto got = server.lastRequest("/json");
    EXPECT_EQ(got.header("Content-Type"), "application/json");
    EXPECT_EQ(got.body, json);
    // The server answers with the body it was sent, so this checks the way back as well.
    EXPECT_EQ(r->downloadHandler()->text(), json);
}

TEST_F(WebRequestTest, PostMultipartSendsPartsInTheGivenOrder) {
    auto png = tinyPng();
    // The file comes first and the fields are in no alphabetical order, so grouping or sorting the
    // parts would fail the comparison of names.
    std::vector<engine::MultipartSection> parts = {
        engine::MultipartSection::file("file", png, "shot.png", "image/png"),
        engine::MultipartSection::field("channel", "ch1"),
        engine::MultipartSection::field("server", "s9"),
        engine::MultipartSection::field("role_name", "Ann"),
        engine::MultipartSection::field("sign", "abc"),
    };
    auto r = WebRequest::postMultipart(server.url("/upload"), parts);
    r->send();
    ASSERT_TRUE(pump(r));
    auto got = server.lastRequest("/upload");
    ASSERT_EQ(got.parts.size(), 5u);
    std::vector<std::string> names;
    for (auto& p : got.parts) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"file", "channel", "server", "role_name", "sign"}));
    EXPECT_EQ(got.parts[0].fileName, "shot.png");
    EXPECT_EQ(got.parts[0].contentType, "image/png");
    EXPECT_EQ(got.parts[0].content, asText(png));
    EXPECT_EQ(got.parts[3].content, "Ann");
}

TEST_F(WebRequestTest, LocalUrlsAreReadOnTheFirstPollAfterSend) {
    writeFile(dir / "local" / "a.txt", "local bytes");
    writeFile(dir / "package" / "muResources" / "b.txt", "package bytes");
    // Stands in for the assets inside an application package: the part of a jar URL after
    // "!/assets/" is looked up under this directory, so muResources/b.txt is found in dir/package.
    engine::Application::setStreamingAssetsPath((dir / "package").string());
    // The URL with ".." names a file that does exist in dir/local, so its failure shows that a jar
    // URL cannot leave the package directory. The last two rows lack the assets marker or use a
    // scheme that is not supported.
    struct Case {
        std::string url;
        WebRequestResult result;
        std::string text;
    } cases[] = {
        {"file://" + (dir / "local" / "a.txt").string(), WebRequestResult::Success, "local bytes"},
        {"jar:file:///data/app/base.apk!/assets/muResources/b.txt", WebRequestResult::Success, "package bytes"},
        {"file://" + (dir / "local" / "none.txt").string(), WebRequestResult::ConnectionError, ""},
        {"jar:file:///data/app/base.apk!/assets/../local/a.txt", WebRequestResult::ConnectionError, ""},
        {"jar:file:///data/app/base.apk/no-assets-marker", WebRequestResult::ConnectionError, ""},
        {"ftp://127.0.0.1/a.txt", WebRequestResult::ConnectionError, ""},
    };
    for (auto& c : cases) {
        auto r = WebRequest::get(c.url);
        r->send();
        // Holds for the failing rows too: a bad URL is reported through the frame that follows,
        // not from inside send().
        EXPECT_FALSE(r->isDone()) << c.url;
        player->runFrame();
        ASSERT_TRUE(r->isDone()) << c.url;
        EXPECT_EQ(r->result(), c.result) << c.url << " " << r->error();
        EXPECT_EQ(r->downloadHandler()->text(), c.text) << c.url;
        if (c.result != WebRequestResult::Success) {
            EXPECT_FALSE(r->error().empty()) << c.url;
        }
    }
}

TEST_F(WebRequestTest, HttpUrlWithoutAHostFailsOnTheFirstPollWithoutALookup) {
    // Each URL has nothing between the two slashes and the next slash, the end or the query, so
    // there is no name to connect to.
    for (const char* url : {"http:///muResources/a.txt", "https:///a", "http://", "http://?x"}) {
        auto r = WebRequest::get(url);
        r->send();
        // A single frame has to be enough, which leaves no time for a name lookup to run its
        // course.
        player->runFrame();
        ASSERT_TRUE(r->isDone()) << url;
        EXPECT_EQ(r->result(), WebRequestResult::ConnectionError) << url;
        EXPECT_NE(r->error().find("no host"), std::string::npos) << url << " " << r->error();
    }
}

TEST_F(WebRequestTest, FileHandlerAppendsARangedTailToAPartialFile) {
    const std::string body = pattern(1000);
    server.setFile("/big.bin", body);
    auto path = dir / "dl" / "big.bin";
    writeFile(path, body.substr(0, 300));
    auto r = std::make_shared<WebRequest>(server.url("/big.bin"));
    // With true the handler keeps the 300 bytes already on disk and writes behind them.
    auto h = std::make_shared<engine::DownloadHandlerFile>(path.string(), true);
    r->setDownloadHandler(h);
    r->setRequestHeader("Range", "bytes=300-");
    r->send();
    ASSERT_TRUE(pump(r));
    EXPECT_EQ(r->result(), WebRequestResult::Success);
    // Counts what this transfer wrote, 1000 - 300 = 700, and not the size of the file.
    EXPECT_EQ(h->written(), 700u);
    // The file has to be closed by the end of the request, since its content is read back next.
    EXPECT_FALSE(h->isOpen());
    EXPECT_EQ(asText(readFile(path.string())), body);
}

// Requests ask for the identity coding; an answer that names another coding fails naming
// it, and none of its bytes reach the file.
TEST_F(WebRequestTest, AnAnswerInAContentCodingFailsAndStoresNothing) {
    const std::string body = pattern(1000);
    struct Case {
        std::string coding, error;
    };
    // The second row lists two codings: identity is passed over and br is the one the error names.
    // An empty error marks the row that must succeed.
    const Case cases[] = {
        {"gzip", "Content-Encoding gzip"},
        {"identity, br", "Content-Encoding br"},
        {"identity", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coding);
        server.setFile("/coded.bin", body);
        server.setEncoding("/coded.bin", c.coding);
        const auto path = dir / "dl" / "coded.bin";
        // Puts the file back to its first 300 bytes for each row, so a result cannot come from the
        // row before.
        writeFile(path, body.substr(0, 300));
        auto r = std::make_shared<WebRequest>(server.url("/coded.bin"));
        auto h = std::make_shared<engine::DownloadHandlerFile>(path.string(), true);
        r->setDownloadHandler(h);
        r->setRequestHeader("Range", "bytes=300-");
        r->send();
        ASSERT_TRUE(pump(r));
        EXPECT_EQ(server.lastRequest("/coded.bin").header("Accept-Encoding"), "identity");
        EXPECT_EQ(r->error(), c.error);
        if (c.error.empty()) {
            EXPECT_EQ(r->result(), WebRequestResult::Success);
            EXPECT_EQ(asText(readFile(path.string())), body);
        } else {
            EXPECT_EQ(r->result(), WebRequestResult::ProtocolError);
            EXPECT_EQ(h->written(), 0u);
            EXPECT_EQ(asText(readFile(path.string())), body.substr(0, 300));
        }
    }
}

TEST_F(WebRequestTest, ScriptHandlerGetsPiecesButNoErrorBodies) {
    const std::string body = pattern(200000);
    server.setFile("/big.bin", body);
    auto ok = std::make_shared<WebRequest>(server.url("/big.bin"));
    auto h = std::make_shared<CountingHandler>();
    ok->setDownloadHandler(h);
    ok->send();
    ASSERT_TRUE(pump(ok));
    EXPECT_EQ(h->received, body);
    // How many pieces 200000 bytes arrive in depends on the transfer, so only a lower bound is
    // checked.
    EXPECT_GE(h->pieces, 1);
    EXPECT_EQ(h->announced, body.size());
    EXPECT_TRUE(h->completed);
    // A script handler passes the bytes on and stores none itself, while the request still counts
    // them.
    EXPECT_TRUE(ok->downloadHandler()->data().empty());
    EXPECT_EQ(ok->downloadedBytes(), static_cast<uint64_t>(body.size()));

    auto missing = std::make_shared<WebRequest>(server.url("/none.bin"));
    auto h404 = std::make_shared<CountingHandler>();
    missing->setDownloadHandler(h404);
    missing->send();
    ASSERT_TRUE(pump(missing));
    EXPECT_EQ(missing->responseCode(), 404);
    // The body of a 404 answer must not reach the handler, which would otherwise take an error
    // page for content.
    EXPECT_EQ(h404->pieces, 0);
}

TEST_F(WebRequestTest, TextureRequestDecodesImagesAndFailsOnOtherBytes) {
    auto png = tinyPng();
    server.setFile("/img/ok.png", asText(png));
    // The name ends in .png but the bytes are text, so the outcome depends on the content and not
    // on the URL.
    server.setFile("/img/bad.png", "this is not an image");
    auto ok = WebRequest::getTexture(server.url("/img/ok.png"));
    auto bad = WebRequest::getTexture(server.url("/img/bad.png"));
    ok->send();
    bad->send();
    ASSERT_TRUE(pumpUntil([&] { return ok->isDone() && bad->isDone(); }));
    // The cast relies on getTexture() having installed a texture handler; the pointer is valid as
    // long as the request keeps that handler.
    auto* okh = static_cast<engine::DownloadHandlerTexture*>(ok->downloadHandler().get());
    ASSERT_TRUE(okh->texture());
    EXPECT_EQ(okh->texture()->width(), 2);
    EXPECT_EQ(okh->texture()->getPixel32(1, 0), 0x00FF00FFu);
    auto* badh = static_cast<engine::DownloadHandlerTexture*>(bad->downloadHandler().get());
    // The transfer itself went well, so the failure to decode has a result of its own, apart from
    // connection and protocol errors.
    EXPECT_EQ(bad->result(), WebRequestResult::DataProcessingError);
    EXPECT_FALSE(bad->error().empty());
    EXPECT_EQ(badh->texture(), nullptr);
}

TEST_F(WebRequestTest, BundleRequestOpensBundleAndRefusesOtherBytes) {
    server.setFile("/b/basic.ab", asText(readFile(RPG_FIXTURE_BUNDLE_BASIC)));
    server.setFile("/b/text.ab", "plain text, no archive");
    auto ok = WebRequest::getAssetBundle(server.url("/b/basic.ab"));
    auto bad = WebRequest::getAssetBundle(server.url("/b/text.ab"));
    ok->send();
    bad->send();
    ASSERT_TRUE(pumpUntil([&] { return ok->isDone() && bad->isDone(); }));
    auto* okh = static_cast<engine::DownloadHandlerAssetBundle*>(ok->downloadHandler().get());
    ASSERT_TRUE(okh->assetBundle());
    EXPECT_EQ(okh->assetBundle()->bundleName(), "basic");
    EXPECT_EQ(bad->result(), WebRequestResult::DataProcessingError);
    // The text must say what was wrong with the bytes, not just that something failed.
    EXPECT_NE(bad->error().find("not a bundle"), std::string::npos) << bad->error();
    EXPECT_EQ(static_cast<engine::DownloadHandlerAssetBundle*>(bad->downloadHandler().get())->assetBundle(), nullptr);
}

TEST_F(WebRequestTest, ProgressRisesToOneWithSixtyFourBitByteCount) {
    // 3 << 20 is 3145728 bytes, large enough to expect progress values between 0 and 1.
    const std::string body = pattern(3 << 20);
    server.setFile("/huge.bin", body);
    auto r = WebRequest::get(server.url("/huge.bin"));
    r->send();
    float last = 0;
    bool monotonic = true;
    // The condition is evaluated again at each poll, so it doubles as the place to sample
    // progress. Equal values in a row are fine; a drop or a value above 1 is recorded and checked
    // after the loop.
    ASSERT_TRUE(pumpUntil([&] {
        float p = r->downloadProgress();
        if (p < last || p > 1.0f) monotonic = false;
        last = p;
        return r->isDone();
    }));
    EXPECT_TRUE(monotonic);
    EXPECT_FLOAT_EQ(r->downloadProgress(), 1.0f);
    uint64_t n = r->downloadedBytes();
    EXPECT_EQ(n, uint64_t{3} << 20);
}

TEST_F(WebRequestTest, AbortFromInsideAHandlerEndsTheTransfer) {
    class AbortingHandler : public engine::DownloadHandlerScript {
    public:
        // Weak, so that the handler does not keep alive the request it is attached to.
        std::weak_ptr<WebRequest> request;
        int pieces = 0;

    protected:
        bool receiveData(const uint8_t*, size_t) override {
            ++pieces;
            // abort() is called here while the request is still delivering this piece, so the
            // request must stand being ended from within its own call.
            if (auto r = request.lock()) r->abort();
            // Accepts the piece, so that the end of the transfer is due to abort() and not to the
            // return value.
            return true;
        }
    };
    server.setFile("/big.bin", pattern(2 << 20));
    auto r = std::make_shared<WebRequest>(server.url("/big.bin"));
    auto h = std::make_shared<AbortingHandler>();
    h->request = r;
    r->setDownloadHandler(h);
    r->send();
    ASSERT_TRUE(pump(r));
    EXPECT_EQ(r->error(), "Request aborted");
    // The body has 2097152 bytes and only the first piece may arrive; data already waiting must
    // not be delivered after the abort.
    EXPECT_EQ(h->pieces, 1);
    player->runFrames(2);
    EXPECT_EQ(engine::WebRequests::activeCount(), 0u);
}
