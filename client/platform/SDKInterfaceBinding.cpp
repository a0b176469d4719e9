#include <any>
#include <memory>

#include "luabind/ClassBinder.h"
#include "platform/PlatformBindings.h"
#include "platform/SDKInterface.h"
#include "script/ScriptStatics.h"

void SDKInterfaceBinding::bind(luabind::LuaState& st) {
    using S = ScriptStatics;
    using M = SDKInterface;
    using A = const std::any&;
    using Text = const std::optional<std::string>&;
    luabind::ClassBinder<M> b(st, "SDKInterface");
    b.function("Create", &M::Create)
        .function("InitBugly", &M::InitBugly)
        .function("CallSDKInterface", [](const std::string& name, Text json) { M::CallSDKInterface(name, json); })
        .function("CallBuglyInterface", [](const std::string& n) { M::CallBuglyInterface(n); })
        .function("CallBuglyInterface", [](const std::string& n, A a) { M::CallBuglyInterface(n, a); })
        .function("CallBuglyInterface", [](const std::string& n, A a, A b) { M::CallBuglyInterface(n, a, b); })
        .function("CallBuglyInterface", [](const std::string& n, A a, A b, A c) { M::CallBuglyInterface(n, a, b, c); })
        .function("CallBuglyInterface",
                  [](const std::string& n, A a, A b, A c, A d) { M::CallBuglyInterface(n, a, b, c, d); })
        .method("uploadChannelActivationPost", &M::uploadChannelActivationPost);
    S::getter(b, "Instance", []() -> std::shared_ptr<M> {
        auto* sdk = M::Instance();
        return sdk ? std::static_pointer_cast<M>(sdk->shared_from_this()) : nullptr;
    });
    b.end();
    S::install(st, "SDKInterface");
}
