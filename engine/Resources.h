#pragma once
// Stands for the engine's asset release and the host's managed collector. Nothing is
// really released here; the requests are counted so tests can see them.
#include <memory>
#include <string>
#include <vector>

#include "AsyncOperation.h"

namespace engine {

class Resources {
public:
    /// Starts releasing assets nothing references; done after a frame.
    static std::shared_ptr<AsyncOperation> unloadUnusedAssets();
    static int unloadRequests();
    /// Releases one asset from memory (recorded by name; null is ignored).
    static void unloadAsset(const std::shared_ptr<class Object>& asset);
    /// The names of the assets released with unloadAsset, in order.
    static const std::vector<std::string>& unloadedAssets();
    /// Called by the Player every frame to advance pending operations.
    static void tick();
};

class GC {
public:
    /// A full collection of the managed heap.
    static void collect();
    static int collections();
};

}  // namespace engine
