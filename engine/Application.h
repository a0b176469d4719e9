#pragma once
// Stands for the engine's application object: frame-rate target, background running,
// folders, play mode, platform and graphics device names and the low-memory and log-message signals.
#include <string>
#include <vector>

#include "Debug.h"
#include "Signal.h"

namespace engine {

/// How the device reaches the internet.
enum class NetworkReachability : int { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Application {
public:
    /// Frames per second the Player paces itself to; -1 means as fast as possible.
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static bool runInBackground();
    static void setRunInBackground(bool on);
    /// Writable per-install folder ("--data"); created by the runner.
    static const std::string& persistentDataPath();
    static void setPersistentDataPath(const std::string& p);
    /// The app package's assets folder ("--app-package").
    static const std::string& streamingAssetsPath();
    static void setStreamingAssetsPath(const std::string& p);
    /// True while the Player runs (log lines outside play mode are dropped by some logs).
    static bool isPlaying();
    static void setPlaying(bool on);
    /// "Android", "LinuxPlayer", ...
    static const std::string& platform();
    /// The name of the graphics device (this headless stand-in renders no pixels).
    static const std::string& graphicsDeviceName();

    /// Asks the Player to stop after the current frame (quit callbacks then run).
    static void quit();
    static bool quitRequested();
    /// Opens the url with the system's handler (recorded: nothing opens here).
    static void openURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();
    static void clearQuitRequest();

    /// Raised by the platform when memory runs low.
    static Signal<>& lowMemory();
    /// The device's internet reachability (tests and the runner set it; reachable by a local
    /// network by default).
    static NetworkReachability internetReachability();
    static void setInternetReachability(NetworkReachability r);

    /// Raised for every console message: text, stack text, type.
    static Signal<const std::string&, const std::string&, LogType>& logMessageReceived();

    /// Raises the low-memory signal (tests and the runner).
    static void raiseLowMemory();
};

/// Screen-sleep values.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

}  // namespace engine
