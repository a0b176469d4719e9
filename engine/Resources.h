#pragma once
// Stands for the engine's asset release, the host's managed collector and the built-in
// text resources. Nothing is really released here; the requests are counted so tests can
// see them.
#include <memory>
#include <string>

#include "AsyncOperation.h"

namespace engine {

class TextAsset;

class Resources {
public:
    /// Starts releasing assets nothing references; done after a frame.
    static std::shared_ptr<AsyncOperation> unloadUnusedAssets();
    static int unloadRequests();
    /// Called by the Player every frame to advance pending operations.
    static void tick();
    /// A built-in text resource by name ("loading/sdkConfig"): the file of that name plus
    /// ".txt" in the built-in folder; null when there is none (or no folder is set).
    static std::shared_ptr<TextAsset> loadText(const std::string& name);
    /// Where the built-in resources lie (tests and the runner set it; empty: none).
    static void setBuiltInFolder(const std::string& folder);
};

class GC {
public:
    /// A full collection of the managed heap.
    static void collect();
    static int collections();
};

}  // namespace engine
