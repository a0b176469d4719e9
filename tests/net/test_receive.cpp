/*
 * Follows received bytes on their way to the handlers. ByteArrayBuffer cuts the stream into
 * packets by their length fields, Connection queues them, and dispatch offers each to the script
 * fast path, then to the registered handlers, then to the event bus. The tests enter this path at
 * three depths: bytes pushed straight into the buffer, bytes handed to a connection without a
 * socket through pushReceived, and bytes sent by a loopback server and read by onBagTimer. In the
 * dispatch tests the fakes write to one shared log, so the order of calls is checked by comparing
 * strings.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <sys/socket.h>

#include "FakeLuaRef.h"
#include "LoopbackServer.h"
#include "NetFixture.h"
#include "core/GlobalVar.h"
#include "core/StringCache.h"
#include "core/OutLog.h"
#include "engine/Clock.h"
#include "engine/Player.h"
#include "luabind/LuaState.h"
#include "net/ByteArrayBuffer.h"
#include "net/Connection.h"
#include "platform/SDKInfo.h"
#include "script/ConfigManager.h"
#include "script/ErrorCodeConfigData.h"
#include "script/LuaManager.h"
#include "script/LuaUtil.h"
#include "support/WindowRequestLog.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes v;
    for (auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}
// The length field counts what follows it: a head of 12 bytes plus the body. A packet with four
// body bytes thus has the length 16 and takes 20 bytes on the wire.
Bytes pkt(int32_t id, int32_t err = 0, Bytes body = {}) { return LoopbackServer::packet(id, err, body); }
// Takes the bytes from `from` up to but not including `to`; both must lie within b.
Bytes slice(const Bytes& b, size_t from, size_t to) { return Bytes(b.begin() + from, b.begin() + to); }

// ---- Reassembly ----

class ReassemblyTest : public NetFixture {
protected:
    // Returns how many packets this one push completed. split appends to out, so packets of
    // earlier pushes stay there until a test clears it.
    size_t push(const Bytes& b) {
        buf.pushByteArray(b);
        return buf.split(out);
    }
    ByteArrayBuffer buf;
    std::vector<ByteSlice> out;
};

TEST_F(ReassemblyTest, PacketOverThreeReceivesIsCutOnceWhenItsLastByteArrives) {
    Bytes p = pkt(7, 0, {1, 2, 3, 4});  // 4 + 16 bytes
    // The first two receives each bring half of the length field, and the third brings only 8 of
    // the 16 bytes it announces, so none of them completes a packet.
    EXPECT_EQ(push(slice(p, 0, 2)), 0u);
    EXPECT_EQ(push(slice(p, 2, 4)), 0u);
    EXPECT_EQ(push(slice(p, 4, 12)), 0u);
    EXPECT_EQ(push(slice(p, 12, p.size())), 1u);
    ASSERT_EQ(out.size(), 1u);
    // The cut packet starts at the head; its length field is not part of it.
    EXPECT_EQ(out[0].toVector(), slice(p, 4, p.size()));
}

TEST_F(ReassemblyTest, ReceiveEndingAfterALengthFieldKeepsThePendingLength) {
    Bytes a = pkt(1), b = pkt(2, 0, {9});
    EXPECT_EQ(push(cat({a, slice(b, 0, 4)})), 1u);
    EXPECT_TRUE(buf.buffer.empty());
    // The length of b, 12 + 1, has moved from the buffer into this member. If it were lost, the
    // next receive would be read as if it began with a length field.
    EXPECT_EQ(buf.length, 13);
    EXPECT_EQ(push(slice(b, 4, b.size())), 1u);
    EXPECT_EQ(out[1].toVector(), slice(b, 4, b.size()));
}

TEST_F(ReassemblyTest, ShortTailWaitsWhilePacketsBeforeItAreCut) {
    Bytes a = pkt(1), b = pkt(2), c = pkt(3, 0, {1, 2, 3, 4});
    // c has four body bytes, so the tail lacks part of the body, or with shortBy 4 all of it,
    // while its length and head are complete.
    for (size_t shortBy = 1; shortBy <= 4; ++shortBy) {
        buf.clear();
        out.clear();
        EXPECT_EQ(push(cat({a, b, slice(c, 0, c.size() - shortBy)})), 2u) << shortBy;
        EXPECT_EQ(push(slice(c, c.size() - shortBy, c.size())), 1u) << shortBy;
    }
}

TEST_F(ReassemblyTest, ConsumedBytesAreDroppedAfterEverySplit) {
    Bytes p = pkt(5, 0, Bytes(100, 1));
    Bytes run;
    for (int i = 0; i < 50; ++i) run = cat({run, p});
    // A round pushes 50 whole packets and one that is split over two receives, which makes 51. An
    // empty buffer after each round shows that the storage does not grow with the traffic.
    for (int round = 0; round < 200; ++round) {
        push(cat({run, slice(p, 0, 10)}));
        push(slice(p, 10, p.size()));
        ASSERT_TRUE(buf.buffer.empty());
    }
    EXPECT_EQ(out.size(), 200u * 51u);
    buf.pushByteArray(cat({p, slice(p, 0, 30)}));
    buf.split(out);
    EXPECT_EQ(buf.buffer.size(), 26u);  // only the partial packet's bytes after its length
}

TEST_F(ReassemblyTest, ZeroLengthsAtTheStartAreConsumedAndInsideARunAreEmptyPackets) {
    Bytes zero{0, 0, 0, 0};
    EXPECT_EQ(push(zero), 0u);
    EXPECT_EQ(push(pkt(1)), 1u);
    out.clear();
    // Between two packets the same four zero bytes count as a packet of their own, so this run
    // gives three, while the lone zero above gave none.
    EXPECT_EQ(push(cat({pkt(1), zero, pkt(2)})), 3u);
    EXPECT_TRUE(out[1].empty());
}

// Zero length fields that open a receive are dropped and the packets behind them are cut by
// the same split, not held until some later receive arrives.
TEST_F(ReassemblyTest, PacketsBehindLeadingZeroLengthsAreCutInTheSameSplit) {
    Bytes zero{0, 0, 0, 0};
    Bytes a = pkt(1, 0, {7}), b = pkt(2);
    struct Case {
        const char* what;
        Bytes bytes;
        std::vector<Bytes> packets;
    } cases[] = {
        {"zero then a packet", cat({zero, a}), {slice(a, 4, a.size())}},
        {"three zeros then two packets", cat({zero, zero, zero, a, b}), {slice(a, 4, a.size()), slice(b, 4, b.size())}},
        {"zero then a partial packet", cat({zero, slice(a, 0, 6)}), {}},
        {"zero then half a length field", cat({zero, slice(a, 0, 2)}), {}},
    };
    for (auto& c : cases) {
        // The partial cases leave bytes behind that would otherwise run into the next case.
        buf.clear();
        out.clear();
        EXPECT_EQ(push(c.bytes), c.packets.size()) << c.what;
        std::vector<Bytes> got;
        for (auto& p : out) got.push_back(p.toVector());
        EXPECT_EQ(got, c.packets) << c.what;
    }
    // The partial packet behind a zero completes with the next receive.
    buf.clear();
    out.clear();
    push(cat({zero, slice(a, 0, 6)}));
    EXPECT_EQ(push(slice(a, 6, a.size())), 1u);
    EXPECT_EQ(out[0].toVector(), slice(a, 4, a.size()));
}

TEST_F(ReassemblyTest, DamagedLengthFieldsClearTheBufferAndMarkTheStream) {
    buf.maxLength = 1000;
    // The lengths 1 and 11 are too short for the 12-byte head, and 1001 is one past the limit set
    // above. Zero is missing because it is a valid length.
    for (int32_t bad : {-1, 1, 11, 1001}) {
        buf.clear();
        out.clear();
        Bytes field(4);
        std::memcpy(field.data(), &bad, 4);
        // The packet in front of the bad field is still cut; the 20 bytes behind it are thrown
        // away.
        EXPECT_EQ(push(cat({pkt(1), field, Bytes(20, 0)})), 1u) << bad;
        EXPECT_TRUE(buf.corrupt) << bad;
        EXPECT_TRUE(buf.buffer.empty()) << bad;
        // A marked stream accepts nothing more, not even a good packet. Only the clear() at the
        // top of the next round makes it usable again, or the count of 1 expected there would
        // fail.
        EXPECT_EQ(push(pkt(2)), 0u) << bad;
    }
}

// One run of packets for the kept-bytes test. The list must not start with -1, because a zero
// length at the start of a stream gives no packet and the expected count would be one too high.
struct KeptRunCase {
    const char* name;
    std::vector<int> bodies;  // body sizes; -1 is a zero length field (an empty packet)
};

// GoogleTest finds this overload by its argument type and prints the case name; without it a
// failing parameter would be shown as raw bytes.
void PrintTo(const KeptRunCase& c, std::ostream* os) { *os << c.name; }

class KeptPacketsTest : public ReassemblyTest, public ::testing::WithParamInterface<KeptRunCase> {};

// Packets cut together may share storage: each must still read as its own bytes after the
// buffer has taken in and cut other data.
TEST_P(KeptPacketsTest, PacketsCutTogetherKeepTheirOwnBytesAfterLaterReceives) {
    const auto& tc = GetParam();
    Bytes run;
    std::vector<Bytes> expected;
    for (size_t i = 0; i < tc.bodies.size(); ++i) {
        if (tc.bodies[i] < 0) {
            run = cat({run, Bytes{0, 0, 0, 0}});
            expected.emplace_back();
            continue;
        }
        // Each packet is filled with its own number, so bytes that leak in from a neighbour show
        // up in the comparison.
        Bytes p = pkt(static_cast<int32_t>(i + 1), 0, Bytes(static_cast<size_t>(tc.bodies[i]), static_cast<uint8_t>(i + 1)));
        run = cat({run, p});
        expected.push_back(slice(p, 4, p.size()));
    }
    ASSERT_EQ(push(run), expected.size()) << tc.name;
    // Copies the slices before out is cleared, so they outlive the split that produced them.
    const std::vector<ByteSlice> kept = out;
    out.clear();
    // The later packet is larger than the whole run and filled with 0xEE, so storage that was
    // wrongly reused would be overwritten and noticed below.
    push(pkt(99, 0, Bytes(run.size(), 0xEE)));
    ASSERT_EQ(kept.size(), expected.size()) << tc.name;
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].toVector(), expected[i]) << tc.name << " packet " << i;
}

constexpr int kOverShare = static_cast<int>(ByteArrayBuffer::SHARED_RUN_BYTES);

// In the last case the first two packets fill the limit exactly, counted from behind the first
// length field: 12 + 100, then 4 for the second length field, then 12 + (limit - 128), which adds
// up to the limit. The packet with 5 body bytes then falls just beyond it.
INSTANTIATE_TEST_SUITE_P(
    Runs, KeptPacketsTest,
    ::testing::Values(KeptRunCase{"small packets with empty ones between", {20, -1, 0, 40, -1, -1, 7}},
                      KeptRunCase{"a packet over the share limit among small ones", {30, kOverShare + 100, 30, -1, 30}},
                      KeptRunCase{"a run longer than the share limit", std::vector<int>(60, 300)},
                      KeptRunCase{"two packets spanning exactly the share limit, then one more",
                                  {100, kOverShare - 28 - 100, 5}}));

// ---- Dispatch ----

class DispatchTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        // The links that normally lead to the script host are replaced by lookups in globals and
        // fields, so a test sets up its scripts by filling these maps.
        auto& links = LuaUtil::scriptLinks();
        links.hasGlobalFunction = [this](const std::string& n) { return globals.count(n) > 0; };
        links.callGlobalBool = [this](const std::string& n, const std::any& arg) -> std::optional<bool> {
            auto it = globals.find(n);
            if (it == globals.end()) return std::nullopt;
            log.push_back(n);
            // Only checkMsgListener is known to get an id; casting the argument of another
            // function to int32_t would throw.
            if (n == "checkMsgListener") checkedIds.push_back(std::any_cast<int32_t>(arg));
            return it->second;
        };
        links.tableField = [this](const luabind::LuaRef& t, const std::string& key) -> std::any {
            auto& name = static_cast<const FakeLuaRef&>(t).name();
            // One map serves both kinds of lookup: "A.classname" gives a table's class and
            // "T.onMsg" a handler that was registered by name.
            auto it = fields.find(name + "." + key);
            return it == fields.end() ? std::any() : it->second;
        };
    }
    std::shared_ptr<FakeLuaRef> ref(const std::string& n) { return std::make_shared<FakeLuaRef>(n, &log); }
    void listenBus(int32_t id) {
        MsgUtil::addEventListener(StringCache::getInstance()->getNumStr(id), funcDelegate([this, id](const std::any& a) {
                                      log.push_back("bus" + std::to_string(id));
                                      // The event carries a pointer to the packet, so a copy is
                                      // stored for the checks that run after the dispatch.
                                      busCodes.push_back(*std::any_cast<ByteCode*>(a));
                                  }));
    }

    std::map<std::string, bool> globals;
    std::map<std::string, std::any> fields;
    std::vector<std::string> log;
    std::vector<int32_t> checkedIds;
    std::vector<ByteCode> busCodes;
    // As a member it is built before SetUp runs and destroyed after TearDown.
    Connection c{Connection::MAIN_SOCKET};
};

TEST_F(DispatchTest, OrderIsFastPathThenRegisteredHandlersThenTheBus) {
    globals = {{"checkMsgListener", true}, {"receiveMsg", false}};
    auto t = ref("T");
    // std::any matches exact types only, so the pointer is converted to the base reference type
    // before it is stored.
    fields["T.onMsg"] = std::shared_ptr<luabind::LuaRef>(ref("byName"));
    LuaUtil::addLuaMsg(42, t, ref("byFun"));
    LuaUtil::addLuaMsg(42, t, std::string("onMsg"));
    listenBus(42);
    c.pushReceived(pkt(42, 0, {5, 6}));
    c.dispatchQueued();
    // "byFun(T)" means that the function was called with the table T as its self. T has no class,
    // so its two records stand side by side.
    EXPECT_EQ(log, (std::vector<std::string>{"checkMsgListener", "receiveMsg", "byFun(T)", "byName(T)", "bus42"}));
    EXPECT_EQ(checkedIds, std::vector<int32_t>{42});
    EXPECT_EQ(Connection::mp().id, 42);
    EXPECT_EQ(Connection::mp().data.toVector(), (Bytes{5, 6}));
    ASSERT_EQ(busCodes.size(), 1u);
    EXPECT_EQ(busCodes[0].getBody().toVector(), (Bytes{5, 6}));
}

// A script handler that raises is logged; the handlers after it, the bus and the next
// message still run.
TEST_F(DispatchTest, AFailingHandlerIsLoggedAndTheRestGoOn) {
    struct Raising : FakeLuaRef {
        using FakeLuaRef::FakeLuaRef;
        // Logs through the base class before throwing, so the log proves that the handler was
        // reached.
        void call(const LuaRef* self, const std::any& arg) override {
            FakeLuaRef::call(self, arg);
            throw std::runtime_error("attempt to index a nil value");
        }
    };
    LuaUtil::addLuaMsg(42, ref("T"), std::make_shared<Raising>("raises", &log));
    LuaUtil::addLuaMsg(42, ref("T"), ref("after"));
    listenBus(42);
    c.pushReceived(pkt(42));
    // The second packet shows that a handler which raised stays registered and is called again.
    c.pushReceived(pkt(42));
    c.dispatchQueued();
    EXPECT_EQ(log, (std::vector<std::string>{"raises(T)", "after(T)", "bus42", "raises(T)", "after(T)", "bus42"}));
    int failures = 0;
    // Each find adds 0 or 1, so the sum counts the matching log lines: one for each of the two
    // messages.
    for (const auto& l : OutLog::mWriteTxt())
        failures += l.find("message 42 handler failed: attempt to index a nil value") != std::string::npos;
    EXPECT_EQ(failures, 2);
}

TEST_F(DispatchTest, AHandlerLookedUpByNameIsReleasedEvenWhenItRaises) {
    struct Raising : FakeLuaRef {
        using FakeLuaRef::FakeLuaRef;
        void call(const LuaRef* self, const std::any& arg) override {
            FakeLuaRef::call(self, arg);
            throw std::runtime_error("attempt to call a nil value");
        }
    };
    // The test holds its own pointer, so it can still ask after the dispatch whether the reference
    // was released.
    auto handler = std::make_shared<Raising>("byName", &log);
    fields["T.onMsg"] = std::shared_ptr<luabind::LuaRef>(handler);
    LuaUtil::addLuaMsg(42, ref("T"), std::string("onMsg"));
    LuaUtil::addLuaMsg(42, ref("T"), ref("after"));
    listenBus(42);
    c.pushReceived(pkt(42));
    c.dispatchQueued();
    EXPECT_EQ(log, (std::vector<std::string>{"byName(T)", "after(T)", "bus42"}));
    EXPECT_TRUE(handler->isReleased()) << "the looked-up reference is not kept";
}

TEST_F(DispatchTest, FastPathAnsweringTrueStopsThePacket) {
    globals = {{"checkMsgListener", true}, {"receiveMsg", true}};
    LuaUtil::addLuaMsg(42, ref("T"), ref("byFun"));
    listenBus(42);
    c.pushReceived(pkt(42));
    c.dispatchQueued();
    EXPECT_EQ(log, (std::vector<std::string>{"checkMsgListener", "receiveMsg"}));
}

TEST_F(DispatchTest, FastPathNeedsBothGlobals) {
    // receiveMsg is missing, so checkMsgListener is not called either; the log shows nothing but
    // the bus.
    globals = {{"checkMsgListener", true}};
    listenBus(42);
    c.pushReceived(pkt(42));
    c.dispatchQueued();
    EXPECT_EQ(log, (std::vector<std::string>{"bus42"}));
}

TEST_F(DispatchTest, StopFlagLetsEveryHandlerRunThenKeepsTheBusAway) {
    auto a = ref("A"), b = ref("B");
    // The classes must differ: with the same class, the second addLuaMsg would replace the first
    // record and fa would not run.
    fields["A.classname"] = std::string("ClsA");
    fields["B.classname"] = std::string("ClsB");
    LuaUtil::addLuaMsg(42, a, ref("fa"));
    // The last argument sets the stop flag. It holds back the bus but not the other handlers,
    // whose calls are still in the log.
    LuaUtil::addLuaMsg(42, b, ref("fb"), true);
    listenBus(42);
    c.pushReceived(pkt(42));
    c.dispatchQueued();
    EXPECT_EQ(log, (std::vector<std::string>{"fa(A)", "fb(B)"}));
}

TEST_F(DispatchTest, HandlerAddedDuringTheWalkIsCalledInTheSameDelivery) {
    auto a = ref("A");
    fields["A.classname"] = std::string("ClsA");
    fields["B.classname"] = std::string("ClsB");
    fields["B.late"] = std::shared_ptr<luabind::LuaRef>(ref("late"));
    struct Adder : FakeLuaRef {
        using FakeLuaRef::FakeLuaRef;
        std::shared_ptr<FakeLuaRef> table;
        void call(const LuaRef* self, const std::any& arg) override {
            FakeLuaRef::call(self, arg);
            // Adds to the list that is being walked at this moment. The walk has to notice the new
            // record, since late(B) is expected within the same delivery.
            LuaUtil::addLuaMsg(42, table, std::string("late"));
        }
    };
    auto adder = std::make_shared<Adder>("adder", &log);
    adder->table = ref("B");
    LuaUtil::addLuaMsg(42, a, adder);
    c.pushReceived(pkt(42));
    c.dispatchQueued();
    EXPECT_EQ(log, (std::vector<std::string>{"adder(A)", "late(B)"}));
}

TEST_F(DispatchTest, NegativeErrorCodeShowsItsTextAndIsHandedOnPositive) {
    auto table = std::make_shared<ErrorCodeConfigData>();
    table->configs[-5] = "Not enough gold";
    LuaUtil::addLuaMsg(42, ref("T"), ref("f"));
    listenBus(42);
    WindowRequestLog windows;
    c.pushReceived(pkt(42, -5));
    c.dispatchQueued();
    EXPECT_TRUE(windows.toasts().empty());
    // Without an error table there is no text to show, and the code stays negative.
    EXPECT_EQ(Connection::mp().errNo, -5);

    ConfigManager::getInstance()->configs["error"] = table;
    c.pushReceived(pkt(42, -5));
    c.dispatchQueued();
    EXPECT_EQ(windows.toasts(), std::vector<std::string>{"Not enough gold"});
    // Once the text has been found, the shared packet holds the positive code, while the ByteCode
    // given to the bus keeps -5. Listeners on the two paths therefore see different signs.
    EXPECT_EQ(Connection::mp().errNo, 5);
    ASSERT_EQ(busCodes.size(), 2u);
    EXPECT_EQ(busCodes[1].getErrorCode(), -5);
}

TEST_F(DispatchTest, BagMaxLimitsPacketsPerPollAndTheFlagHoldsThem) {
    listenBus(1);
    listenBus(2);
    c.bagMax = 1;
    // Both packets are cut and queued at once, but with bagMax at 1 a poll dispatches just one of
    // them.
    c.pushReceived(cat({pkt(1), pkt(2)}));
    c.onBagTimer();
    EXPECT_EQ(log, std::vector<std::string>{"bus1"});
    // While the flag is off, a poll dispatches nothing and loses nothing: packet 2 comes out once
    // the flag is back on.
    GlobalVar::v().bHandleServerMsg = false;
    c.onBagTimer();
    EXPECT_EQ(log.size(), 1u);
    GlobalVar::v().bHandleServerMsg = true;
    c.onBagTimer();
    EXPECT_EQ(log, (std::vector<std::string>{"bus1", "bus2"}));
}

TEST_F(DispatchTest, HeadOnlyPacketCarriesTheSharedZeroBody) {
    LuaUtil::addLuaMsg(3, ref("T"), ref("f"));
    c.pushReceived(pkt(3));
    c.dispatchQueued();
    // A missing body is not shown as empty data, so a handler cannot tell from the size that
    // nothing was sent.
    EXPECT_EQ(Connection::mp().data.size(), 1024u);
    EXPECT_EQ(Connection::mp().data.toVector(), Bytes(1024, 0));
}

TEST_F(DispatchTest, DamagedLengthPostsSendFailTextOnceAndKeepsThePacketsCutBeforeIt) {
    listenBus(1);
    // The length 5 cannot hold a 12-byte head. The failure is posted as soon as the bytes are
    // taken in, before any dispatch, yet the packet cut ahead of it still reaches the bus.
    c.pushReceived(cat({pkt(1), Bytes{5, 0, 0, 0}, Bytes(5, 0)}));
    EXPECT_EQ(count(EventsDefine::SOCKET_CONNECTFAIL_TIPS), 1u);
    EXPECT_EQ(c.lastFailTextId(), Connection::TEXT_SEND_FAIL);
    c.dispatchQueued();
    EXPECT_EQ(log, std::vector<std::string>{"bus1"});
    // The stream was dropped with a close: a new stream starts clean.
    c.pushReceived(pkt(1));
    c.dispatchQueued();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(count(EventsDefine::SOCKET_CONNECTFAIL_TIPS), 1u);
}

TEST_F(DispatchTest, CloseKeepsPacketsCutButNotDispatchedForLaterPolls) {
    listenBus(1);
    listenBus(2);
    listenBus(3);
    c.bagMax = 1;
    c.pushReceived(cat({pkt(1), pkt(2), pkt(3)}));
    c.onBagTimer();
    c.close();
    // One of the three packets went out in the poll before the close. The other two wait in the
    // queue, which later polls empty even though there is no socket.
    EXPECT_EQ(c.queuedPackets().size(), 2u);
    c.onBagTimer();
    c.onBagTimer();
    EXPECT_EQ(log, (std::vector<std::string>{"bus1", "bus2", "bus3"}));
    c.onBagTimer();
    EXPECT_EQ(log.size(), 3u);
}

// The default script links against the real script host.
class ScriptHostDispatchTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        player = std::make_unique<engine::Player>(clock);
    }
    // The base is torn down first, so the player still exists while that happens.
    void TearDown() override {
        NetFixture::TearDown();
        player.reset();
    }
    void receive(int32_t id) {
        c.pushReceived(pkt(id));
        c.dispatchQueued();
    }

    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
    Connection c{Connection::MAIN_SOCKET};
};

TEST_F(ScriptHostDispatchTest, ScriptsFastPathIsAskedOnceTheHostIsBound) {
    std::vector<int32_t> bus;
    for (int32_t id : {42, 43})
        MsgUtil::addEventListener(StringCache::getInstance()->getNumStr(id), funcDelegate([&bus](const std::any& a) {
                                      bus.push_back(std::any_cast<ByteCode*>(a)->getTypeId());
                                  }));
    // With no host the default links find no fast path, so the packet goes straight to the bus.
    receive(42);  // no script host yet
    auto* host = LuaManager::getInstance();
    host->onDecompress(luabind::LuaState::START_CHUNK_NAME, R"(
        asked = 0
        function checkMsgListener(id) asked = asked + 1 return id == 42 end
        function receiveMsg(mp) return true end
        function askedCount() return asked end
        function addLuaWindow() end
    )");
    host->buildLua();
    receive(42);  // built, binding not ended
    EXPECT_EQ(bus, (std::vector<int32_t>{42, 42}));
    // Building the host is not enough; the fast path opens only after this update has ended the
    // binding.
    host->onLuaUpdate(0);
    ASSERT_TRUE(host->isBind);
    receive(42);  // taken by the scripts
    receive(43);  // declined by checkMsgListener
    EXPECT_EQ(bus, (std::vector<int32_t>{42, 42, 43}));
    // The scripts were asked for the last two packets only; the two delivered before the binding
    // ended did not reach them.
    EXPECT_EQ(host->lua->callGlobal<int>("askedCount"), 2);
}

// ---- Over loopback ----

class LoopbackReceiveTest : public DispatchTest {
protected:
    // A failed ASSERT in here leaves only this helper, and the calling test goes on. For IPv6 the
    // platform flag must be cleared before the connect.
    void connect(int family) {
        if (family == AF_INET6) SDKInfo::isIPv4() = false;
        server = std::make_unique<LoopbackServer>(family, kPre);
        ASSERT_TRUE(c.connect(server->host(), server->port(), true));
        ASSERT_TRUE(server->waitAccepted());
    }
    // Sends bytes and polls once they all wait in the client's socket.
    void deliver(const Bytes& b) {
        // Bytes left unread by an earlier poll are still counted by available(), so the wait is
        // for the old amount plus the new one. Without the wait a poll could see only part of b,
        // and the tests that count polls would be unreliable.
        const int before = c.available();
        server->send(b);
        ASSERT_TRUE(waitAvailable(c, before + static_cast<int>(b.size())));
        c.onBagTimer();
    }
    std::unique_ptr<LoopbackServer> server;
};

class LoopbackFamilyTest : public LoopbackReceiveTest, public ::testing::WithParamInterface<int> {};

TEST_P(LoopbackFamilyTest, PacketsArriveWholeSplitAndSeveralPerReceive) {
    listenBus(1);
    listenBus(2);
    connect(GetParam());
    deliver(pkt(1, 0, {1}));
    EXPECT_EQ(log, std::vector<std::string>{"bus1"});
    // This packet has 4 + 12 + 6 = 22 bytes and arrives in pieces of 2, 2, 5 and 13; only the last
    // piece completes it.
    Bytes p = pkt(2, 0, {1, 2, 3, 4, 5, 6});
    deliver(slice(p, 0, 2));
    deliver(slice(p, 2, 4));
    deliver(slice(p, 4, 9));
    EXPECT_EQ(log.size(), 1u);
    deliver(slice(p, 9, p.size()));
    EXPECT_EQ(log, (std::vector<std::string>{"bus1", "bus2"}));
    deliver(cat({pkt(1), pkt(2), pkt(1)}));
    EXPECT_EQ(log, (std::vector<std::string>{"bus1", "bus2", "bus1", "bus2", "bus1"}));
}

// The lambda names the two instances "IPv4" and "IPv6" in place of the default index.
INSTANTIATE_TEST_SUITE_P(Families, LoopbackFamilyTest, ::testing::Values(AF_INET, AF_INET6),
                         [](const auto& i) { return std::string(i.param == AF_INET ? "IPv4" : "IPv6"); });

TEST_F(LoopbackReceiveTest, OneReceiveOfAtMost4096BytesPerPoll) {
    listenBus(1);
    connect(AF_INET);
    Bytes big = pkt(1, 0, Bytes(5000, 7));
    server->send(big);
    ASSERT_TRUE(waitAvailable(c, static_cast<int>(big.size())));
    c.onBagTimer();
    // The packet has 4 + 12 + 5000 = 5016 bytes. The first poll reads 4096 and leaves 920 in the
    // socket, so it takes a second poll to complete it.
    EXPECT_EQ(c.available(), static_cast<int>(big.size()) - 4096);
    EXPECT_TRUE(log.empty());
    c.onBagTimer();
    EXPECT_EQ(log, std::vector<std::string>{"bus1"});
    EXPECT_EQ(busCodes[0].getBody().size(), 5000u);
}

// A length that drops the stream (negative, 1 to 11, above the cap) closes the connection
// after its one report: no socket is left reporting "connected" while every later byte is
// discarded, and the packets cut before the bad length are still dispatched.
TEST_F(LoopbackReceiveTest, LengthThatDropsTheStreamClosesTheConnectionAfterOneReport) {
    listenBus(1);
    for (int32_t bad : {-7, 1, 11, 16777217}) {
        log.clear();
        events.clear();
        // The connection of the previous round was closed by its bad length, so the same object
        // connects again, this time to a new server.
        connect(AF_INET);
        Bytes field(4);
        std::memcpy(field.data(), &bad, 4);
        deliver(cat({pkt(1), field, Bytes(12, 0)}));
        EXPECT_EQ(log, std::vector<std::string>{"bus1"}) << bad;
        EXPECT_FALSE(c.isConnect()) << bad;
        EXPECT_EQ(c.getSocket(), nullptr) << bad;
        EXPECT_EQ(count(EventsDefine::SOCKET_CONNECTFAIL_TIPS), 1u) << bad;
        EXPECT_EQ(c.lastFailTextId(), Connection::TEXT_SEND_FAIL) << bad;
        // Later traffic and further polls must neither repeat the report nor dispatch anything.
        server->send(pkt(1));
        for (int i = 0; i < 5; ++i) c.onBagTimer();
        EXPECT_EQ(count(EventsDefine::SOCKET_CONNECTFAIL_TIPS), 1u) << bad;
        EXPECT_EQ(log.size(), 1u) << bad;
    }
}

TEST_F(LoopbackReceiveTest, ServerCloseIsReportedByTheNextPoll) {
    connect(AF_INET);
    server->closeClient();
    for (int i = 0; i < 1000 && c.isConnect(); ++i) {
        // A close by the peer makes the socket readable, which ends the wait early. With 1000
        // rounds of 10 ms the loop gives up after about ten seconds.
        c.getSocket()->waitReadable(10);
        c.onBagTimer();
    }
    EXPECT_FALSE(c.isConnect());
    // The poll that notices the close only drops the connection; the failure text is posted by the
    // poll after it.
    EXPECT_EQ(count(EventsDefine::SOCKET_CONNECTFAIL_TIPS), 0u);
    c.onBagTimer();
    EXPECT_EQ(count(EventsDefine::SOCKET_CONNECTFAIL_TIPS), 1u);
    EXPECT_EQ(c.lastFailTextId(), Connection::TEXT_SEND_FAIL);
}

}  // namespace
