// The range download's stop wakes the transfer's client itself, so a transfer waiting on a
// quiet connection ends at the stop; a stop before the transfer or after its end has no
// client to touch. A 206 that is not the range asked for writes nothing.
#include <atomic>
#include <chrono>
#include <thread>

#include "WebFixture.h"
#include "support/Watchdog.h"
#include "update/RangeDownload.h"
#include "update/WebReqState.h"

namespace {

class RangeDownloadTest : public WebTest {
protected:
    std::string target() const { return (root / "data" / "r.bin").string(); }
};

// The CDN holds the body after its first half: the stop wakes the waiting client and the run
// ends with exactly that half written, the server having sent nothing more.
TEST_F(RangeDownloadTest, TheStopEndsTheWaitForAQuietConnection) {
    const std::string body = bytes(20000);
    server.setFile("/r.bin", body);
    server.setFault("/r.bin", CdnServer::Fault::Hold);
    WebReqState state(target(), "m", 2048);
    RangeDownload::Stop stop;
    std::atomic<size_t> written{0};
    RangeDownload::Hooks hooks;
    hooks.onBlock = [&](size_t n) { written += n; };
    RangeDownload::Result r;
    std::thread worker([&] { r = RangeDownload::run(state, server.url("/r.bin"), stop, hooks, {}); });
    // Every whole block of the held half (4 of 2048 bytes) has arrived: the rest of the half
    // waits in the buffer and the transfer waits for the connection.
    for (int i = 0; i < 20000 && written.load() < 4 * 2048; ++i)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    ASSERT_EQ(written.load(), 4u * 2048);
    {
        Watchdog dog("the stop of a transfer on a quiet connection", std::chrono::seconds(10));
        EXPECT_TRUE(stop.request()) << "the running transfer's client was woken";
        worker.join();
    }
    server.release("/r.bin");
    EXPECT_EQ(r.end, RangeDownload::End::Interrupted);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.received, 10000) << "the held half, its short block written at the end";
    state.fs.close();
    EXPECT_EQ(readFile(target() + "_"), body.substr(0, 10000));
}

TEST_F(RangeDownloadTest, AStopBeforeOrAfterTheTransferTouchesNoClient) {
    const std::string body = bytes(5000);
    server.setFile("/r.bin", body);
    RangeDownload::Stop early;
    EXPECT_FALSE(early.request()) << "no client yet";
    {
        WebReqState state(target(), "m", 2048);
        const RangeDownload::Result r = RangeDownload::run(state, server.url("/r.bin"), early, {}, {});
        EXPECT_EQ(r.end, RangeDownload::End::Interrupted);
        EXPECT_EQ(r.received, 0);
    }
    EXPECT_EQ(server.gets("/r.bin"), 0) << "no request after the stop";

    RangeDownload::Stop late;
    {
        WebReqState state(target(), "m", 2048);
        const RangeDownload::Result r = RangeDownload::run(state, server.url("/r.bin"), late, {}, {});
        EXPECT_EQ(r.end, RangeDownload::End::Done);
        EXPECT_EQ(r.received, 5000);
    }
    EXPECT_FALSE(late.request()) << "the client is gone";
    EXPECT_TRUE(late.requested());
    EXPECT_EQ(readFile(target() + "_"), body);
}

// A resume from byte 3000 answered with a 206 of another range, or of no stated range: the
// try fails naming what the answer said, and the partial file holds its 3000 bytes, nothing
// of the answer.
TEST_F(RangeDownloadTest, A206ThatIsNotTheRangeAskedForWritesNothing) {
    const std::string body = bytes(20000);
    struct Case {
        CdnServer::Fault fault;
        const char* message;
    };
    const Case cases[] = {
        {CdnServer::Fault::RangeFromStart, "Content-Range bytes 0-19999/20000 for a range from 3000"},
        {CdnServer::Fault::UnlabelledRange, "Content-Range none for a range from 3000"},
        {CdnServer::Fault::None, ""},
    };
    for (const auto& c : cases) {
        server.setFile("/r.bin", body);
        server.setFault("/r.bin", c.fault);
        writeData("r.bin_", body.substr(0, 3000));
        writeData("r.bin_m", "m");
        RangeDownload::Result r;
        {
            WebReqState state(target(), "m", 2048);
            RangeDownload::Stop stop;
            r = RangeDownload::run(state, server.url("/r.bin"), stop, {}, {});
        }
        EXPECT_EQ(server.lastRequest("/r.bin").header("Range"), "bytes=3000-") << c.message;
        EXPECT_EQ(r.status, 206) << c.message;
        if (*c.message) {
            EXPECT_EQ(r.end, RangeDownload::End::BadRange) << c.message;
            EXPECT_EQ(r.message, c.message);
            EXPECT_EQ(r.received, 0) << c.message;
            EXPECT_EQ(readFile(target() + "_"), body.substr(0, 3000)) << c.message;
        } else {
            EXPECT_EQ(r.end, RangeDownload::End::Done) << "the range asked for";
            EXPECT_EQ(readFile(target() + "_"), body);
        }
    }
}

}  // namespace
