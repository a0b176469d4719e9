/*
 * Gives static access to application-wide settings and requests kept in one shared EngineState,
 * with network reachability in a singleton of its own. Setters only store a value, and requests
 * such as quitting or opening a URL are only recorded, for other code to read and act on. A change
 * made through one caller is therefore seen by all the others.
 */
#include "Application.h"

#include "EngineState.h"
#include "Singletons.h"

namespace engine {

namespace {
struct ReachabilityState {
    // Counts as connected by local network until setInternetReachability says otherwise.
    NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork;
};
}  // namespace

int Application::targetFrameRate() { return EngineState::get().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { EngineState::get().targetFrameRate = fps; }
bool Application::runInBackground() { return EngineState::get().runInBackground; }
void Application::setRunInBackground(bool on) { EngineState::get().runInBackground = on; }
// The reference points into the shared state, so a later setPersistentDataPath changes what a
// holder sees; copy the string to keep the old path.
const std::string& Application::persistentDataPath() { return EngineState::get().persistentDataPath; }
void Application::setPersistentDataPath(const std::string& p) { EngineState::get().persistentDataPath = p; }
const std::string& Application::streamingAssetsPath() { return EngineState::get().streamingAssetsPath; }
void Application::setStreamingAssetsPath(const std::string& p) { EngineState::get().streamingAssetsPath = p; }
bool Application::isPlaying() { return EngineState::get().playing; }
void Application::setPlaying(bool on) { EngineState::get().playing = on; }
const std::string& Application::platform() { return EngineState::get().platform; }
const std::string& Application::graphicsDeviceName() { return EngineState::get().graphicsDeviceName; }
// Raises a flag and returns, so the caller goes on running; the flag stays up until
// clearQuitRequest.
void Application::quit() { EngineState::get().quitRequested = true; }
bool Application::quitRequested() { return EngineState::get().quitRequested; }
void Application::openURL(const std::string& url) { EngineState::get().openedUrls.push_back(url); }
const std::vector<std::string>& Application::openedURLs() { return EngineState::get().openedUrls; }
void Application::clearQuitRequest() { EngineState::get().quitRequested = false; }
// Handed out by reference so that listeners attach to the very signal raiseLowMemory emits.
Signal<>& Application::lowMemory() { return EngineState::get().lowMemory; }
Signal<const std::string&, const std::string&, LogType>& Application::logMessageReceived() {
    return EngineState::get().logMessage;
}
NetworkReachability Application::internetReachability() { return Singletons::get<ReachabilityState>().value; }
void Application::setInternetReachability(NetworkReachability r) { Singletons::get<ReachabilityState>().value = r; }
void Application::raiseLowMemory() { EngineState::get().lowMemory.emit(); }

}  // namespace engine
