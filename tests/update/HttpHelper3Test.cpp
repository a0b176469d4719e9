// The app package download: resume from a partial file of the same version, a fresh start
// for another version or an ignored range, progress figures, and the failure texts with the
// progress they had reached.
#include <atomic>
#include <chrono>
#include <thread>

#include "WebFixture.h"
#include "update/HttpHelper3.h"
#include "update/WebReqState.h"

namespace fs = std::filesystem;

namespace {

class HttpHelper3Test : public WebTest {
protected:
    struct Outcome {
        bool completed = false;
        std::string error;
        int calls = 0;
    };
    std::string pkg() const { return (root / "data" / "muResources" / "app.apk").string(); }
    /// The transfer alone, on the calling thread, which may be a worker.
    Outcome transfer(HttpHelper3& h, const std::string& path, const std::string& version) {
        Outcome o;
        h.AsyDownLoad(
            server.url(path), pkg(), version, [&] { o.completed = true, ++o.calls; },
            [&](const std::string& e) { o.error = e, ++o.calls; });
        return o;
    }
    /// The transfer, then its log lines (on the main thread).
    Outcome download(HttpHelper3& h, const std::string& path, const std::string& version) {
        Outcome o = transfer(h, path, version);
        h.flushLog();
        return o;
    }
};

TEST_F(HttpHelper3Test, ResumesAPartialFileOfTheSameVersionAndReportsItsFigures) {
    const std::string apk = bytes(10000);
    server.setFile("/app.apk", apk);
    writeData("muResources/app.apk_", apk.substr(0, 3000));
    writeData("muResources/app.apk_m", "17");
    HttpHelper3 h;
    EXPECT_EQ(h.total(), 9999);
    EXPECT_EQ(h.getProgress(), 0.0);
    EXPECT_FALSE(h.isTotalInit());
    Outcome o = download(h, "/app.apk", "17");
    EXPECT_TRUE(o.completed) << o.error;
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(server.lastRequest("/app.apk").header("Range"), "bytes=3000-");
    EXPECT_EQ(readFile(pkg()), apk);
    EXPECT_FALSE(fs::exists(pkg() + "_"));
    EXPECT_FALSE(fs::exists(pkg() + "_m"));
    EXPECT_TRUE(h.isTotalInit());
    EXPECT_EQ(h.length(), 10000);
    EXPECT_EQ(h.total(), 10000);
    EXPECT_DOUBLE_EQ(h.getProgress(), 1.0);
}

TEST_F(HttpHelper3Test, AnotherVersionOrAnIgnoredRangeStartsFromByteZero) {
    const std::string apk = bytes(5000);
    server.setFile("/app.apk", apk);
    server.setFile("/whole.apk", apk);
    server.setFault("/whole.apk", CdnServer::Fault::IgnoreRange);
    struct Case {
        std::string path, marker, range;
    };
    const Case cases[] = {
        {"/app.apk", "16", "bytes=0-"},      // the leftover belongs to another version
        {"/whole.apk", "17", "bytes=800-"},  // the server sends the whole body again
    };
    for (const auto& c : cases) {
        fs::remove(pkg());
        writeData("muResources/app.apk_", std::string(800, 'x'));
        writeData("muResources/app.apk_m", c.marker);
        HttpHelper3 h;
        Outcome o = download(h, c.path, "17");
        EXPECT_TRUE(o.completed) << c.path << ": " << o.error;
        EXPECT_EQ(server.lastRequest(c.path).header("Range"), c.range) << c.path;
        EXPECT_EQ(readFile(pkg()), apk) << c.path;
        EXPECT_EQ(h.length(), 5000) << c.path;
        EXPECT_EQ(h.total(), 5000) << c.path;
    }
}

TEST_F(HttpHelper3Test, ARedirectedPackageIsResumedWithItsRange) {
    const std::string apk = bytes(10000);
    server.setFile("/pkg/app.apk", apk);
    server.setRedirect("/app.apk", server.url("/pkg/app.apk"));
    writeData("muResources/app.apk_", apk.substr(0, 3000));
    writeData("muResources/app.apk_m", "17");
    HttpHelper3 h;
    Outcome o = download(h, "/app.apk", "17");
    EXPECT_TRUE(o.completed) << o.error;
    EXPECT_EQ(server.lastRequest("/pkg/app.apk").header("Range"), "bytes=3000-");
    EXPECT_EQ(server.lastRequest("/pkg/app.apk").header("Accept-Encoding"), "identity");
    EXPECT_EQ(readFile(pkg()), apk);
    EXPECT_EQ(h.length(), 10000);
    EXPECT_EQ(h.total(), 10000);
}

TEST_F(HttpHelper3Test, FailuresCarryTheUrlAndTheProgressAndLeaveNoPartialFiles) {
    server.setFile("/short.apk", bytes(5000));
    server.setFault("/short.apk", CdnServer::Fault::ShortBody);
    server.setFile("/gzip.apk", bytes(5000));
    server.setEncoding("/gzip.apk", "gzip");
    server.setFile("/unlabelled.apk", bytes(5000));
    server.setFault("/unlabelled.apk", CdnServer::Fault::UnlabelledRange);
    struct Case {
        std::string path, tail;
    };
    const Case cases[] = {
        {"/missing.apk", " , download progress 0%  , error  HttpStatusCode Error 404"},
        {"/short.apk", " , download progress 50%  , error  interrupt load"},
        {"/gzip.apk", " , download progress 0%  , error  Content-Encoding gzip"},
        {"/unlabelled.apk", " , download progress 0%  , error  Content-Range none for a range from 0"},
    };
    for (const auto& c : cases) {
        HttpHelper3 h;
        Outcome o = download(h, c.path, "17");
        EXPECT_FALSE(o.completed) << c.path;
        EXPECT_EQ(o.calls, 1) << c.path;
        EXPECT_EQ(o.error, " ===httpHelper3========error file:" + server.url(c.path) + c.tail);
        EXPECT_TRUE(logged(o.error)) << c.path;
        EXPECT_FALSE(fs::exists(pkg() + "_")) << c.path;
        EXPECT_FALSE(fs::exists(pkg() + "_m")) << c.path;
        EXPECT_FALSE(fs::exists(pkg())) << c.path;
    }
}

TEST_F(HttpHelper3Test, StoppedTransferFailsAsInterruptedByTheQuit) {
    server.setFile("/app.apk", bytes(5000));
    server.setFault("/app.apk", CdnServer::Fault::Stall, 5);
    HttpHelper3 h;
    Outcome o;
    const auto began = std::chrono::steady_clock::now();
    std::thread worker([&] { o = transfer(h, "/app.apk", "17"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    h.closeStream();
    worker.join();
    h.flushLog();
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(4)) << "a stop does not wait for data";
    EXPECT_FALSE(o.completed);
    EXPECT_NE(o.error.find("error   game quit , interrupt load "), std::string::npos) << o.error;
}

}  // namespace
