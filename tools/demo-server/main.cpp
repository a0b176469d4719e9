// demo-server: the servers the demo client starts against, all on 127.0.0.1 at ephemeral
// ports, in one program:
//   - a CDN serving a copy of the tree mkdemo built (byte ranges included);
//   - a web server: "/connector/client" answers the base client configuration and takes the
//     start-up reports, "/single/servers" answers the server list, "/channel/activation" and
//     "/channel/report" take the channel events and check their signatures;
//   - a game server on the framed protocol that checks each frame's length, CRC and serial
//     number and answers the login and role choice.
// It writes a run folder: "app/" (the app package, with an "sdkConfig.txt" naming the
// servers), "cdn/" (the served tree), "ready.json" once serving, and on exit "record.json"
// with everything it saw. It stops on SIGTERM or SIGINT, or after --seconds.
//
//   demo-server --app-package DIR --cdn DIR --sdk-config FILE --settings FILE --run DIR
//               [--fault NAME] [--seconds N] [--cdn-address HOST:PORT] [--game-server-root DIR]
// With --cdn-address the written settings name that address as the CDN, and the program
// starts no CDN of its own: an outside web server there serves the run's "cdn/" folder (the
// tree with the fault applied), the program serves everything else.
// With --game-server-root the game server has a resource root of its own on the CDN: DIR (a
// tree mkdemo --game-server built, holding "muResources") is copied into the run's "cdn/"
// under its folder name, e.g. "gs1", and the server list names "/gs1" as the game server's
// "res_root". Without it no game server names a root.
// The settings file (demo/server.json) holds the servers' own values: "channelPostMd5Key",
// the key the channel events are signed with (never logged).
//
// Faults: cdn-down (the CDN's host is down: nothing answers at the CDN's and the web
// server's addresses, so no root path is known), no-version (the CDN lacks its
// version file), bad-md5 (the changed pack is listed with a wrong md5), refuse (nothing
// answers at the game server address), damaged-pack (the changed pack's bytes are damaged
// and listed with their own md5).
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/CommonUtil.h"
#include "engine/Singletons.h"
#include "net/CRC32.h"
#include "protocol/messages/m100_107/login_and_gate_messages.h"
#include "protocol/messages/m100_107/role_push_and_battle_messages.h"
#include "protocol/messages/shared/role_fight_structures.h"
#include "protocol/runtime/ProtobufNet.h"
#include "update/AESClass.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

constexpr int64_t kRoleId = 10001;
constexpr const char* kRoleName = "DemoHero";

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool writeText(const fs::path& p, const std::string& text) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

/// Everything the servers saw, guarded by one lock.
class Record {
public:
    void add(const char* list, Json entry) {
        std::lock_guard<std::mutex> g(m_);
        entry["at"] = seconds();
        j_[list].push_back(std::move(entry));
    }
    Json snapshot() const {
        std::lock_guard<std::mutex> g(m_);
        return j_;
    }
    double seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    mutable std::mutex m_;
    Json j_ = Json{{"cdn", Json::array()}, {"web", Json::array()}, {"reports", Json::array()},
                   {"channel", Json::array()}, {"frames", Json::array()}, {"game", Json::array()}};
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

/// A port that was free a moment ago and has nothing listening on it now.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    if (fd >= 0) ::close(fd);
    return port;
}

// ---- The game server ------------------------------------------------------------------

uint32_t get32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

/// A server-to-client packet: length, 4 unread bytes, id, error code, body.
std::vector<uint8_t> packet(int32_t id, const ProtoBytes& body) {
    std::vector<uint8_t> v;
    put32(v, static_cast<uint32_t>(12 + body.size()));
    put32(v, 0);
    put32(v, static_cast<uint32_t>(id));
    put32(v, 0);
    v.insert(v.end(), body.begin(), body.end());
    return v;
}

bool sendAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t off = 0;
    while (off < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
        if (n <= 0) return false;
        off += static_cast<size_t>(n);
    }
    return true;
}

class GameServer {
public:
    GameServer(Record& record, std::array<uint8_t, 3> preCrc) : record_(record), preCrc_(preCrc) {}
    ~GameServer() { stop(); }

    bool start() {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listenFd_ < 0) return false;
        int one = 1;
        ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listenFd_, 4) != 0 ||
            ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return false;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { run(); });
        return true;
    }
    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listenFd_ >= 0) ::close(listenFd_);
        listenFd_ = -1;
    }
    int port() const { return port_; }

private:
    // One client at a time; every wait is a 100 ms poll so stop() is quick.
    void run() {
        while (!stop_) {
            pollfd p{listenFd_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd < 0) continue;
            record_.add("game", Json{{"event", "accepted"}});
            serve(fd);
            ::close(fd);
            record_.add("game", Json{{"event", "closed"}});
        }
    }

    void serve(int fd) {
        std::vector<uint8_t> rx;
        int32_t expectSerial = 1;
        uint8_t buf[4096];
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return;
            rx.insert(rx.end(), buf, buf + n);
            while (rx.size() >= 4) {
                const uint32_t length = get32(rx.data());
                if (length < 16 || length > (1u << 20)) {
                    record_.add("frames", Json{{"bad", "length"}, {"length", length}});
                    return;
                }
                if (rx.size() < 4 + size_t(length)) break;
                std::vector<uint8_t> frame(rx.begin(), rx.begin() + 4 + length);
                rx.erase(rx.begin(), rx.begin() + 4 + length);
                if (!onFrame(fd, frame, expectSerial)) return;
            }
        }
    }

    bool onFrame(int fd, const std::vector<uint8_t>& f, int32_t& expectSerial) {
        const uint32_t crc = get32(f.data() + 4);
        uint32_t want = CRC32::update(0, preCrc_.data(), preCrc_.size());
        want = CRC32::update(want, f.data() + 8, f.size() - 8);
        const auto serial = static_cast<int32_t>(get32(f.data() + 8));
        const auto id = static_cast<int32_t>(get32(f.data() + 12));
        const bool crcOk = crc == want, serialOk = serial == expectSerial;
        record_.add("frames", Json{{"msgId", id},
                                   {"serial", serial},
                                   {"length", get32(f.data())},
                                   {"crcOk", crcOk},
                                   {"serialOk", serialOk}});
        std::printf("demo-server: game frame %d serial %d crc %s\n", id, serial, crcOk ? "ok" : "BAD");
        std::fflush(stdout);
        if (!crcOk || !serialOk) return false;
        ++expectSerial;
        if (id == 10100001) {
            Proto50100001 answer;
            auto& role = answer.role_list.add();
            role.role_id = kRoleId;
            role.name = kRoleName;
            role.level = 1;
            return sendAll(fd, packet(50100001, ProtobufNet::Serialize(answer)));
        }
        if (id == 10100004) {
            Proto80101001 push;
            auto show = std::make_shared<ProtoShowRole>();
            show->id = kRoleId;
            show->name = kRoleName;
            show->level = 1;
            push.show = show;
            return sendAll(fd, packet(50100004, {})) && sendAll(fd, packet(80101001, ProtobufNet::Serialize(push)));
        }
        return true;
    }

    Record& record_;
    std::array<uint8_t, 3> preCrc_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// ---- The web servers ------------------------------------------------------------------

/// The unwrapped "tokenstr" form field of a post as JSON (null when there is none).
Json tokenJson(const httplib::Request& req) {
    std::string token;
    if (req.has_file("tokenstr"))
        token = req.get_file_value("tokenstr").content;
    else if (req.has_param("tokenstr"))
        token = req.get_param_value("tokenstr");
    if (token.empty()) return Json();
    return Json::parse(AESClass::getDecryptPhpContent(token), nullptr, false);
}

/// Records each CDN request (path and range) after it was answered.
void logCdn(httplib::Server& s, Record& record) {
    s.set_logger([&record](const httplib::Request& req, const httplib::Response& res) {
        record.add("cdn", Json{{"method", req.method},
                               {"path", req.path},
                               {"range", req.get_header_value("Range")},
                               {"status", res.status}});
    });
}

struct Addresses {
    std::string cdn, web;
    int game = 0;
    /// The game server's resource root on the CDN ("/gs1"), empty for none.
    std::string gameServerRoot;
    /// The channel events' signing key.
    std::string channelKey;
};

void routeWeb(httplib::Server& s, Record& record, const Addresses& at) {
    s.set_logger([&record](const httplib::Request& req, const httplib::Response& res) {
        record.add("web", Json{{"method", req.method}, {"path", req.path}, {"status", res.status}});
    });
    s.Post("/connector/client", [&record, &at](const httplib::Request& req, httplib::Response& res) {
        Json form = tokenJson(req);
        const std::string func = form.is_object() ? form.value("func", "") : "";
        if (func == "device") {
            const Json loc = form.value("location", Json());
            record.add("reports", Json{{"location", loc}});
            std::printf("demo-server: report %s\n", loc.dump().c_str());
            res.set_content("{\"code\":0}", "application/json");
        } else if (func == "baseClientConfig") {
            Json data = {{"is_copyright", 0},
                         {"isSecret", 0},
                         {"client_ip", "127.0.0.1"},
                         {"channelPostP1Url", "http://" + at.web + "/channel/activation"},
                         {"channelPostP2Url", "http://" + at.web + "/channel/report"},
                         {"channelPostMd5Key", at.channelKey},
                         {"closeDebugLog", "0"},
                         {"is_ts", "0"},
                         {"httpVersionType", "0"}};
            record.add("reports", Json{{"func", func}});
            res.set_content(AESClass::randomKeyAndEncryContent(Json{{"data", data}}.dump()), "text/plain");
        } else {
            record.add("reports", Json{{"unknown", func}});
            res.status = 400;
        }
    });
    s.Post("/single/servers", [&record, &at](const httplib::Request& req, httplib::Response& res) {
        Json form = tokenJson(req);
        record.add("web", Json{{"servers", form.is_object()}});
        Json server = {{"domain", "127.0.0.1"}, {"port", at.game}, {"server_name", "Demo"}, {"server_flag", "demo1"}};
        if (!at.gameServerRoot.empty()) server["res_root"] = at.gameServerRoot;
        res.set_content(AESClass::randomKeyAndEncryContent(Json{{"data", {{"list", Json::array({server})}}}}.dump()),
                        "text/plain");
    });
    auto channel = [&record, &at](const httplib::Request& req, httplib::Response& res) {
        Json j = Json::parse(req.body, nullptr, false);
        if (!j.is_object()) {
            record.add("channel", Json{{"event", ""}, {"signatureOk", false}});
            res.status = 400;
            return;
        }
        const std::string event = j.value("event", ""), tag = j.value("game_tag", "");
        const int64_t ts = j.value("timestamp", int64_t(0));
        const bool ok = j.value("signature", "") == CommonUtil::getMD5(event + tag + std::to_string(ts) + at.channelKey);
        Json entry = {{"event", event}, {"gameTag", tag}, {"signatureOk", ok}, {"path", req.path}};
        if (j.contains("data") && j["data"].is_array() && !j["data"].empty() && j["data"][0].is_object())
            entry["startOrEnd"] = j["data"][0].value("start_or_end", Json());
        record.add("channel", entry);
        std::printf("demo-server: channel %s signature %s\n", event.c_str(), ok ? "ok" : "BAD");
        res.status = ok ? 200 : 403;
        res.set_content(ok ? "{\"code\":0}" : "{\"code\":1}", "application/json");
    };
    s.Post("/channel/activation", channel);
    s.Post("/channel/report", channel);
}

int bindServer(httplib::Server& s, std::thread& t) {
    int port = s.bind_to_any_port("127.0.0.1");
    if (port <= 0) return 0;
    t = std::thread([&s] { s.listen_after_bind(); });
    return port;
}

// ---- Faults on the served tree ----------------------------------------------------------

/// The served folder holding the version file and the list (the channel's root).
fs::path versionFolder(const fs::path& cdn) {
    for (const auto& e : fs::recursive_directory_iterator(cdn))
        if (e.is_regular_file() && e.path().filename() == "all_android.data") return e.path().parent_path();
    return {};
}

/// Rewrites the list line of `path` with the md5 and size given.
bool relist(const fs::path& list, const std::string& path, const std::string& md5, size_t size) {
    std::istringstream in(readText(list));
    std::string out;
    bool found = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(path + ",", 0) == 0) {
            std::vector<std::string> f;
            std::stringstream ss(line);
            for (std::string part; std::getline(ss, part, ',');) f.push_back(part);
            if (f.size() >= 3) {
                f[1] = md5;
                f[2] = std::to_string(size);
                line.clear();
                for (size_t i = 0; i < f.size(); ++i) line += (i ? "," : "") + f[i];
                found = true;
            }
        }
        out += line + "\n";
    }
    return found && writeText(list, out);
}

bool applyFault(const std::string& fault, const fs::path& cdn) {
    if (fault.empty() || fault == "cdn-down" || fault == "refuse") return true;
    const fs::path root = versionFolder(cdn);
    if (root.empty()) return false;
    if (fault == "no-version") return fs::remove(root / "version_android.txt");
    const std::string pack = "/lua/main.data";
    if (fault == "bad-md5") {
        const std::string bytes = readText(root / "lua" / "main.data");
        return relist(root / "all_android.data", pack, std::string(32, '0'), bytes.size());
    }
    if (fault == "damaged-pack") {
        const std::string damaged = "this is no zip archive: the pack was damaged on its way to the CDN\n";
        return writeText(root / "lua" / "main.data", damaged) &&
               relist(root / "all_android.data", pack, CommonUtil::getMD5(damaged), damaged.size());
    }
    return false;
}

/// The settings' 3-byte CRC prefix ("preCrcBytes", six hex digits).
bool preCrcOf(const fs::path& app, std::array<uint8_t, 3>& out) {
    Json s = Json::parse(readText(app / "settings.json"), nullptr, false);
    const std::string hex = s.is_object() ? s.value("preCrcBytes", "") : "";
    if (hex.size() != 6) return false;
    for (size_t i = 0; i < 3; ++i) {
        char* end = nullptr;
        const std::string byte = hex.substr(2 * i, 2);
        out[i] = static_cast<uint8_t>(std::strtoul(byte.c_str(), &end, 16));
        if (!end || *end) return false;
    }
    return true;
}

/// "HOST:PORT" with a host of letters, digits, dots, dashes (or a bracketed IPv6 address) and
/// a port from 1 to 65535: the address goes into the client's settings as it is.
bool validAddress(const std::string& a) {
    const size_t colon = a.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == a.size() || a.size() - colon - 1 > 5) return false;
    const std::string host = a.substr(0, colon), port = a.substr(colon + 1);
    for (char c : port)
        if (c < '0' || c > '9') return false;
    const long n = std::strtol(port.c_str(), nullptr, 10);
    if (n < 1 || n > 65535) return false;
    const bool bracketed = host.size() > 2 && host.front() == '[' && host.back() == ']';
    for (size_t i = bracketed ? 1 : 0; i < host.size() - (bracketed ? 1 : 0); ++i) {
        const char c = host[i];
        const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || (bracketed && c == ':');
        if (!ok) return false;
    }
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: demo-server --app-package DIR --cdn DIR --sdk-config FILE --settings FILE --run DIR"
                 " [--fault cdn-down|no-version|bad-md5|refuse|damaged-pack] [--seconds N]"
                 " [--cdn-address HOST:PORT] [--game-server-root DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string appArg, cdnArg, sdkArg, settingsArg, runArg, fault, cdnAddress, gameServerArg;
    double seconds = 300;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        std::string v = argv[++i];
        if (a == "--app-package")
            appArg = v;
        else if (a == "--cdn")
            cdnArg = v;
        else if (a == "--sdk-config")
            sdkArg = v;
        else if (a == "--settings")
            settingsArg = v;
        else if (a == "--run")
            runArg = v;
        else if (a == "--fault")
            fault = v;
        else if (a == "--seconds")
            seconds = std::atof(v.c_str());
        else if (a == "--cdn-address")
            cdnAddress = v;
        else if (a == "--game-server-root")
            gameServerArg = v;
        else
            return usage();
    }
    if (appArg.empty() || cdnArg.empty() || sdkArg.empty() || settingsArg.empty() || runArg.empty() || seconds <= 0)
        return usage();
    if (!cdnAddress.empty() && !validAddress(cdnAddress)) {
        std::fprintf(stderr, "demo-server: --cdn-address takes HOST:PORT, not \"%s\"\n", cdnAddress.c_str());
        return 2;
    }
    Json settings = Json::parse(readText(settingsArg), nullptr, false);
    const std::string channelKey = settings.is_object() ? settings.value("channelPostMd5Key", "") : "";
    if (channelKey.empty()) {
        std::fprintf(stderr, "demo-server: %s has no \"channelPostMd5Key\"\n", settingsArg.c_str());
        return 2;
    }

    const fs::path run = fs::absolute(runArg), app = run / "app", cdn = run / "cdn";
    std::error_code ec;
    fs::remove_all(run, ec);
    fs::create_directories(run, ec);
    fs::copy(appArg, app, fs::copy_options::recursive, ec);
    if (!ec) fs::copy(cdnArg, cdn, fs::copy_options::recursive, ec);
    if (ec) {
        std::fprintf(stderr, "demo-server: cannot copy the app package and the CDN tree: %s\n", ec.message().c_str());
        return 1;
    }
    if (!applyFault(fault, cdn)) {
        std::fprintf(stderr, "demo-server: cannot apply the fault \"%s\"\n", fault.c_str());
        return 2;
    }
    // The game server's root joins the served tree after the fault, which touches the main tree only.
    std::string gameServerRoot;
    if (!gameServerArg.empty()) {
        const fs::path from = fs::absolute(gameServerArg).lexically_normal();
        const std::string name = (from.has_filename() ? from : from.parent_path()).filename().string();
        if (name.empty() || name == "muResources" || fs::exists(cdn / name) ||
            !fs::is_regular_file(from / "muResources" / "all_android.data")) {
            std::fprintf(stderr, "demo-server: --game-server-root takes a built game server tree whose folder name "
                                 "the CDN tree does not use, not \"%s\"\n", gameServerArg.c_str());
            return 2;
        }
        fs::copy(from, cdn / name, fs::copy_options::recursive, ec);
        if (ec) {
            std::fprintf(stderr, "demo-server: cannot copy the game server's tree: %s\n", ec.message().c_str());
            return 1;
        }
        gameServerRoot = "/" + name;
    }
    std::array<uint8_t, 3> preCrc{};
    if (!preCrcOf(app, preCrc)) {
        std::fprintf(stderr, "demo-server: the app package's settings.json has no readable preCrcBytes\n");
        return 1;
    }
    Json sdk = Json::parse(readText(sdkArg), nullptr, false);
    if (!sdk.is_object()) {
        std::fprintf(stderr, "demo-server: %s is not a JSON object\n", sdkArg.c_str());
        return 1;
    }

    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    Record record;
    Addresses at;
    at.channelKey = channelKey;
    at.gameServerRoot = gameServerRoot;
    httplib::Server cdnServer, webServer;
    cdnServer.set_keep_alive_max_count(1);
    webServer.set_keep_alive_max_count(1);
    std::thread cdnThread, webThread;
    int cdnPort = 0;
    if (fault == "cdn-down") {
        cdnPort = closedPort();
    } else if (!cdnAddress.empty()) {
        cdnPort = -1;  // served outside
    } else {
        cdnServer.set_mount_point("/", cdn.string());
        logCdn(cdnServer, record);
        cdnPort = bindServer(cdnServer, cdnThread);
    }
    GameServer game(record, preCrc);
    bool gameOk = fault == "refuse" ? (at.game = closedPort()) > 0 : game.start();
    if (fault != "refuse") at.game = game.port();
    at.cdn = cdnPort < 0 ? cdnAddress : "127.0.0.1:" + std::to_string(cdnPort);
    int webPort = 0;
    if (fault == "cdn-down") {
        webPort = closedPort();
    } else {
        routeWeb(webServer, record, at);
        webPort = bindServer(webServer, webThread);
    }
    at.web = "127.0.0.1:" + std::to_string(webPort);
    if (cdnPort == 0 || webPort <= 0 || !gameOk) {
        std::fprintf(stderr, "demo-server: cannot bind on 127.0.0.1\n");
        cdnServer.stop();
        webServer.stop();
        if (cdnThread.joinable()) cdnThread.join();
        if (webThread.joinable()) webThread.join();
        return 1;
    }

    sdk["cdn_server"] = at.cdn;
    sdk["center_server"] = at.web;
    writeText(app / "sdkConfig.txt", AESClass::randomKeyAndEncryContent(sdk.dump()));
    Json ready = {{"cdn", at.cdn}, {"web", at.web}, {"game", "127.0.0.1:" + std::to_string(at.game)},
                  {"fault", fault}, {"app", app.string()}, {"cdnOutside", cdnPort < 0}};
    if (!gameServerRoot.empty()) ready["gameServerRoot"] = gameServerRoot;
    writeText(run / "ready.json", ready.dump(2) + "\n");
    std::printf("demo-server: serving cdn %s%s, web %s, game 127.0.0.1:%d%s%s%s%s\n", at.cdn.c_str(),
                cdnPort < 0 ? " (outside, serving cdn/ of the run folder)" : "", at.web.c_str(), at.game,
                gameServerRoot.empty() ? "" : " with its resource root ", gameServerRoot.c_str(),
                fault.empty() ? "" : ", fault ", fault.c_str());
    std::fflush(stdout);

    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!g_stop && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    cdnServer.stop();
    webServer.stop();
    game.stop();
    if (cdnThread.joinable()) cdnThread.join();
    if (webThread.joinable()) webThread.join();
    Json out = record.snapshot();
    out["addresses"] = ready;
    out["stoppedBy"] = g_stop ? "signal" : "time limit";
    writeText(run / "record.json", out.dump(2) + "\n");
    size_t reports = 0;
    for (const auto& r : out["reports"])
        if (r.contains("location")) ++reports;
    std::printf("demo-server: summary: %zu CDN requests, %zu web requests, %zu start-up reports, %zu channel events, "
                "%zu game frames; record %s\n",
                out["cdn"].size(), out["web"].size(), reports, out["channel"].size(), out["frames"].size(),
                (run / "record.json").c_str());
    engine::Singletons::destroyAll();
    return 0;
}
