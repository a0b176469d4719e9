#pragma once
// Stands for the engine's asset release and the host's managed collector. Nothing is
// really released here; the requests are counted so tests can see them.
#include <memory>
#include <string>

#include "AsyncOperation.h"
#include "TextAsset.h"

namespace engine {

class Resources {
public:
    /// Starts releasing assets nothing references; done after a frame.
    static std::shared_ptr<AsyncOperation> unloadUnusedAssets();
    static int unloadRequests();
    /// Called by the Player every frame to advance pending operations.
    static void tick();
    /// A text resource built into the app ("loading/sdkConfig"); null when there is none.
    static std::shared_ptr<TextAsset> loadText(const std::string& path);
    /// Builds a text resource into the app (the runner and tests).
    static void setBuiltInText(const std::string& path, std::shared_ptr<TextAsset> asset);
};

class GC {
public:
    /// A full collection of the managed heap.
    static void collect();
    static int collections();
};

}  // namespace engine
