// The headless client runner: builds the first scene, adds the start-up component and
// runs the frame loop on the engine stand-in until asked to stop. It plays the phone's app
// shell too: a scripted activity whose channel sign is empty, which sends the device
// handshake "phoneinfo" and the network state once the start-up component has started.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "android/ScriptedDevice.h"
#include "core/GameEnter.h"
#include "core/MsgUtil.h"
#include "engine/Application.h"
#include "engine/InputScript.h"
#include "engine/Player.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Singletons.h"
#include "platform/SDKInterface.h"
#include "update/AESClass.h"
#include "scene/FirstScene.h"
#include "script/LuaManager.h"
#include "ui/windows/TipsData.h"
#include "ui/windows/WinParam.h"
#include "ui/windows/WindowMananger.h"
#include "update/UpdateResManager.h"
#include "update/CodeUpdate.h"
#include "update/SceneData.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void onSignal(int) { g_interrupted = 1; }

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: client [options]\n"
                 "Runs the client's start-up and frame loop headless.\n\n"
                 "  --app-package DIR  the app package's assets folder (default: demo/app-package)\n"
                 "  --data DIR         the persistent data folder (default: ./client-data)\n"
                 "  --frames N         stop after N frames\n"
                 "  --until EVENT      stop once the bus event EVENT has been posted (repeatable: the first of them)\n"
                 "  --fixed-step       advance the clock one frame per frame without sleeping\n"
                 "  --input FILE       touches, mouse actions and keys by frame number, one a line:\n"
                 "                     <frame> touch down|move|up <finger> <x> <y>, <frame> touch cancel <finger>,\n"
                 "                     <frame> mouse down|up <button> <x> <y>, <frame> mouse move <x> <y>,\n"
                 "                     <frame> key escape|home (pixels from the bottom-left corner)\n"
                 "  --screen WxH       the screen size in pixels (default 1280x720)\n"
                 "  --safe-area X,Y,W,H  the safe area in pixels from the bottom-left corner\n"
                 "  --help             show this text\n");
}

struct Options {
    std::string appPackage = "demo/app-package";
    std::string data = "client-data";
    long long frames = -1;
    std::vector<std::string> until;
    bool fixedStep = false;
    std::string input;
    std::vector<float> screen;
    std::vector<float> safeArea;
};

/// The wall clock, noting when each pacing sleep ended (the start of a frame's work).
class PacedClock : public engine::SteadyClock {
public:
    void sleepUntil(double t) override {
        engine::SteadyClock::sleepUntil(t);
        wokeAt = now();
    }
    double wokeAt = 0;
};

/// The start-up's bus events the runner prints as they are posted, with the frame and the
/// seconds since the runner started.
const char* const kStartupEvents[] = {"FIEL_VERSION_LOADED", "UPDATE_END",           "Resource_Config_Init",
                                      "FIRST_CONFIG_LOADED", "CHECK_LIUHAI",         "CONFIG_LOADED",
                                      "SOCKET_CONNECTFAIL_TIPS", "BACKGROUND_DOWNLOAD_END", "SCENE_OPEN"};

/// A platform message as the app shell sends it: the wrapped {"func", "param"} text.
std::string shellMessage(const std::string& func, const std::string& param) {
    return AESClass::randomKeyAndEncryContent(nlohmann::json{{"func", func}, {"param", param}}.dump());
}

/// The app shell's messages after start-up began: the device handshake, then the network state.
void sendShellMessages() {
    auto* sdk = SDKInterface::Instance();
    if (!sdk) return;
    nlohmann::json phone = {{"game_tag", "demo_game"},     {"sys_model", "DemoPhone 1"},
                            {"device_model", "DemoPhone"}, {"brand", "Demo"},           {"sys_version", "Android 13"},
                            {"os_version", "13"},          {"network_type", "wifi"},    {"app_version", "1.0.0"},
                            {"platform_tag", "android"},   {"timezone_offset", 0}};
    sdk->OnMessage(shellMessage(SDKInterface::PHONEINFO, phone.dump()));
    sdk->OnMessage(shellMessage(SDKInterface::NETSTATE, "wifi"));
    std::printf("client: phone shell sent \"%s\" and \"%s\"\n", SDKInterface::PHONEINFO, SDKInterface::NETSTATE);
}

/// Reads `count` numbers separated by any of `seps`, each above `min`; false when the text is not that.
bool readNumbers(const std::string& text, const char* seps, size_t count, float min, std::vector<float>& out) {
    out.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(seps, start);
        std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        char* stop = nullptr;
        float v = std::strtof(part.c_str(), &stop);
        if (part.empty() || !stop || *stop || !std::isfinite(v) || v < min) return false;
        out.push_back(v);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out.size() == count;
}

/// Reads the options; false with the exit code set when the runner should stop at once.
bool parse(int argc, char** argv, Options& o, int& exitCode) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = nullptr;
        bool needsValue = a == "--app-package" || a == "--data" || a == "--frames" || a == "--until" ||
                          a == "--input" || a == "--screen" || a == "--safe-area";
        if (needsValue) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "client: %s needs a value\n", a.c_str());
                exitCode = 2;
                return false;
            }
            v = argv[++i];
        }
        if (a == "--help" || a == "-h") {
            usage(stdout);
            exitCode = 0;
            return false;
        } else if (a == "--app-package") {
            o.appPackage = v;
        } else if (a == "--data") {
            o.data = v;
        } else if (a == "--frames") {
            char* end = nullptr;
            o.frames = std::strtoll(v, &end, 10);
            if (!end || *end || o.frames < 0) {
                std::fprintf(stderr, "client: --frames takes a whole number of frames\n");
                exitCode = 2;
                return false;
            }
        } else if (a == "--until") {
            o.until.push_back(v);
        } else if (a == "--fixed-step") {
            o.fixedStep = true;
        } else if (a == "--input") {
            o.input = v;
        } else if (a == "--screen") {
            if (!readNumbers(v, "x", 2, 1, o.screen) || o.screen[0] > 16384 || o.screen[1] > 16384) {
                std::fprintf(stderr, "client: --screen takes WIDTHxHEIGHT in whole pixels, e.g. 1280x720\n");
                exitCode = 2;
                return false;
            }
        } else if (a == "--safe-area") {
            if (!readNumbers(v, ",", 4, 0, o.safeArea)) {
                std::fprintf(stderr, "client: --safe-area takes X,Y,WIDTH,HEIGHT in pixels\n");
                exitCode = 2;
                return false;
            }
        } else {
            std::fprintf(stderr, "client: unknown option %s\n", a.c_str());
            usage(stderr);
            exitCode = 2;
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    int exitCode = 0;
    if (!parse(argc, argv, opt, exitCode)) return exitCode;

    std::error_code ec;
    std::filesystem::create_directories(opt.data, ec);
    if (ec) {
        std::fprintf(stderr, "client: cannot create the data folder %s: %s\n", opt.data.c_str(), ec.message().c_str());
        return 2;
    }
    engine::InputScript input;
    if (!opt.input.empty()) {
        std::ifstream in(opt.input, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error = in ? "" : "cannot be read";
        if (error.empty() && !input.parse(text, error)) error = error.empty() ? "is not readable" : error;
        if (!error.empty()) {
            std::fprintf(stderr, "client: input file %s: %s\n", opt.input.c_str(), error.c_str());
            return 2;
        }
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    auto device = std::make_shared<android::ScriptedDevice>();
    device->channelSign = std::string();
    android::ScriptedDevice::install(device);

    engine::Application::setPersistentDataPath(std::filesystem::absolute(opt.data).string());
    engine::Application::setStreamingAssetsPath(std::filesystem::absolute(opt.appPackage).string());

    // The clock: the real one unless --fixed-step, which steps one frame per frame without
    // waiting and so runs ahead of the wall clock (time-outs pass in milliseconds); runs
    // that talk to servers use the real clock.
    std::unique_ptr<engine::Clock> clock;
    PacedClock* paced = nullptr;
    if (opt.fixedStep) {
        // Frames step the time by hand; the calendar starts at the wall's date and steps with it.
        auto manual = std::make_unique<engine::ManualClock>();
        manual->setUnixTime(static_cast<double>(engine::Clock::wallUnixNanos()) / 1e9);
        clock = std::move(manual);
    } else {
        auto real = std::make_unique<PacedClock>();
        paced = real.get();
        clock = std::move(real);
    }
    engine::Player player(*clock);
    player.setAdvanceClockPerFrame(opt.fixedStep);
    player.setPaced(!opt.fixedStep);

    const auto wallStart = std::chrono::steady_clock::now();
    auto wall = [&wallStart] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    };
    int64_t frame = 1;
    for (const char* name : kStartupEvents)
        MsgUtil::addEventListener(name, funcDelegate([name, &frame, &wall](const std::any& a) {
            std::string arg;
            if (auto* s = std::any_cast<std::string>(&a)) arg = " " + *s;
            if (auto* i = std::any_cast<int32_t>(&a)) arg = " " + std::to_string(*i);
            std::printf("client: [frame %lld, %.3f s] %s%s\n", static_cast<long long>(frame), wall(), name,
                        arg.c_str());
        }));
    bool posted = false;
    std::string untilText;
    for (const std::string& name : opt.until) {
        untilText += (untilText.empty() ? "\"" : " or \"") + name + "\"";
        const bool printed = std::find(std::begin(kStartupEvents), std::end(kStartupEvents), name) != std::end(kStartupEvents);
        MsgUtil::addEventListener(name, funcDelegate([&posted, &frame, &wall, name, printed](const std::any&) {
            if (!posted && !printed)
                std::printf("client: [frame %lld, %.3f s] %s\n", static_cast<long long>(frame), wall(), name.c_str());
            posted = true;
        }));
    }
    // Each window that was asked to open, once, in the order of its first request, with how
    // many open requests it had (a request for a window already open counts too: the line
    // reports what was asked, not how often a window appeared).
    std::vector<std::pair<std::string, int64_t>> opened;
    MsgUtil::addEventListener("WIN_SHOW_HIDE", funcDelegate([&opened](const std::any& a) {
        auto* p = std::any_cast<std::shared_ptr<WinParam>>(&a);
        if (!p || !*p) return;
        if ((*p)->action == WinParam::ACTION_OPEN) {
            auto it = std::find_if(opened.begin(), opened.end(), [&](const auto& w) { return w.first == (*p)->winName; });
            if (it == opened.end())
                opened.emplace_back((*p)->winName, 1);
            else
                ++it->second;
        }
        std::string text;
        if (auto* t = std::any_cast<std::shared_ptr<TipsData>>(&(*p)->data); t && *t && (*t)->des)
            text = ", dialog \"" + *(*t)->des + "\"";
        std::printf("client: window %s action %d%s\n", (*p)->winName.c_str(), (*p)->action, text.c_str());
    }));

    if (!opt.screen.empty()) engine::Screen::setSize(int(opt.screen[0]), int(opt.screen[1]));
    if (!opt.safeArea.empty())
        engine::Screen::setSafeArea({opt.safeArea[0], opt.safeArea[1], opt.safeArea[2], opt.safeArea[3]});

    // The boot step marks the platform, reads the packaging configuration and the lists, then
    // adds the start-up component to the boot object.
    auto boot = FirstScene::build();
    boot->addComponent<CodeUpdate>();
    // Each frame's actions are injected before it runs (frame 1 now, the next after each frame).
    input.injectFor(frame);
    // The shell's messages go out on the frame after the one that started GameEnter.
    int64_t enterSeen = -1;
    bool shellSent = false;
    // Figures: the frames the binding took, and the longest frame's work while the
    // background download runs.
    int64_t bindingFrames = 0;
    bool bound = false;
    double frameEnd = wall(), longestBackground = 0;
    int64_t backgroundFrames = 0;
    int64_t ran = player.runUntil(
        [&] {
            input.injectFor(++frame);
            if (!shellSent && enterSeen < 0 && boot->getComponent<GameEnter>()) enterSeen = frame;
            if (!shellSent && enterSeen >= 0 && frame > enterSeen + 1) {
                sendShellMessages();
                shellSent = true;
            }
            const double end = wall();
            if (paced && bound) {
                // The frame's work began when its pacing sleep ended (or when the last one ended).
                const double wokeAt = end - (clock->now() - paced->wokeAt);
                const double work = end - std::max(frameEnd, wokeAt);
                // Peeked, never made: the runner creates no manager of its own.
                auto* background = engine::Singletons::peek<UpdateResManager>();
                if (background && background->isLoading()) {
                    longestBackground = std::max(longestBackground, work);
                    ++backgroundFrames;
                }
            }
            frameEnd = end;
            auto* lua = engine::Singletons::peek<LuaManager>();
            if (!bound && lua && lua->lua) ++bindingFrames;
            if (!bound && lua && lua->isBind) {
                bound = true;
                std::printf("client: [frame %lld, %.3f s] bound in %lld frames\n", static_cast<long long>(frame),
                            end, static_cast<long long>(bindingFrames));
            }
            return posted || g_interrupted;
        },
        opt.frames);
    std::string openedText;
    for (const auto& [name, times] : opened)
        openedText += (openedText.empty() ? " " : ", ") + name +
                      (times > 1 ? " (" + std::to_string(times) + " requests)" : "");
    std::printf("client: windows asked to open:%s\n", openedText.c_str());
    player.quit();

    if (!opt.until.empty() && !posted && opt.frames >= 0)
        std::printf("client: stopped after %lld frames; %s was not posted\n", static_cast<long long>(ran),
                    untilText.c_str());
    else
        std::printf("client: stopped after %lld frames\n", static_cast<long long>(ran));
    std::printf("client: figures: %lld frames, %.3f s wall", static_cast<long long>(ran), wall());
    if (backgroundFrames > 0)
        std::printf(", longest frame while the background download ran %.1f ms over %lld frames",
                    longestBackground * 1000, static_cast<long long>(backgroundFrames));
    std::printf("\n");
    engine::SceneObject::destroyAllRoots();
    engine::Singletons::destroyAll();
    android::ScriptedDevice::install(nullptr);
    return 0;
}
