#pragma once
// Stands for the engine's delivery of platform texts to a scene object's method by name: the
// platform layer sends from any thread, the receiver runs on the main thread (next frame).
#include <string>

#include "engine/Delegate.h"

namespace android {

class ObjectMessages {
public:
    using Receiver = engine::Delegate<void(const std::string&)>;
    /// Names the receiver of (object, method) and starts the frame hand-over (main thread).
    static void setReceiver(const std::string& object, const std::string& method, const Receiver& receiver);
    /// Delivers a text; safe from any thread. A text for no live receiver is dropped (logged).
    static void send(const std::string& object, const std::string& method, const std::string& text);
};

}  // namespace android
