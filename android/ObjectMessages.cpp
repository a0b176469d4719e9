#include "android/ObjectMessages.h"

#include <map>

#include "android/MainThreadQueue.h"
#include "engine/Debug.h"
#include "engine/Singletons.h"

namespace android {

namespace {
struct Receivers {
    std::map<std::string, ObjectMessages::Receiver> byName;
};
std::string id(const std::string& object, const std::string& method) { return object + "." + method; }
}  // namespace

void ObjectMessages::setReceiver(const std::string& object, const std::string& method, const Receiver& receiver) {
    engine::Singletons::get<Receivers>().byName[id(object, method)] = receiver;
    MainThreadQueue::ensurePumping();
}

void ObjectMessages::send(const std::string& object, const std::string& method, const std::string& text) {
    MainThreadQueue::post([name = id(object, method), text] {
        auto& r = engine::Singletons::get<Receivers>().byName;
        auto it = r.find(name);
        if (it == r.end() || !it->second) {
            engine::Debug::logWarning("platform message to " + name + " dropped: no receiver");
            return;
        }
        it->second(text);
    });
}

}  // namespace android
