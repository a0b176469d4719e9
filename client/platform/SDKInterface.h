#pragma once
// The single bridge to the phone's platform layer, a component on the scene object
// "SDKInterface" that survives scene loads. It reads the packaging configuration, calls the
// activity's methods, receives the platform's messages (handling the "phoneinfo" handshake
// itself and holding the others until the scripts are bound), forwards engine errors to the
// crash-report SDK and turns Escape or Home into "ESC_EIXT".
//
// Platform texts carry device identifiers: logs name a message's "func" and length only.
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Debug.h"

class SDKInterface : public engine::Behaviour {
    ENGINE_COMPONENT(SDKInterface)
public:
    static constexpr const char* OBJECT_NAME = "SDKInterface";
    static constexpr const char* NETSTATE = "netState";
    static constexpr const char* PHONEINFO = "phoneinfo";
    static constexpr const char* LOGIN = "login";
    static constexpr const char* CHANGEUSER = "changeuser";
    static constexpr const char* LOGOUT = "loginout";
    static constexpr const char* OPENALBUM = "OpenAlbum";
    static constexpr const char* SCREENHEIGHT = "ScreenHeight";
    static constexpr const char* RUNBACKGROUND = "RunBackGround";
    static constexpr const char* ORDERPEFIXEXT = "OrderPefixExt";
    static constexpr const char* BUGLY_INIT = "Init";
    static constexpr const char* BUGLY_TESTJAVACRASH = "testJavaCrash";
    static constexpr const char* BUGLY_SETUSERID = "setUserId";
    static constexpr const char* BUGLY_SETDEVICEID = "setDeviceId";
    static constexpr const char* BUGLY_SETALLTHREADSTACKENABLE = "setAllThreadStackEnable";
    static constexpr const char* BUGLY_PUTUSERDATA = "putUserData";
    static constexpr const char* BUGLY_SETISDEVELOPMENTDEVICE = "setIsDevelopmentDevice";
    static constexpr const char* BUGLY_SETBUGLYLOGCACHE = "setbuglylogCache";
    static constexpr const char* BUGLY_BUGLYLOG = "buglylog";
    static constexpr const char* BUGLY_POSTEXCEPTION = "postException";
    /// The crash-report methods a caller may name.
    static bool isBuglyMethod(const std::string& name);
    /// Fixed steps of the key watcher's cool-down.
    static constexpr int32_t KEY_COOL_DOWN = 10;

    /// Makes the object with this component once; later calls do nothing.
    static void Create();
    /// The component, or null before Create.
    static SDKInterface* Instance();
    static bool exists() { return Instance() != nullptr; }

    /// Reads the packaging configuration (the built-in "loading/sdkConfig" when empty) into
    /// SceneData and returns its "sign".
    std::string parseSkdConfigInfo(const std::optional<std::string>& sdkConfigStr);
    /// The activity's channel sign; a failure of the call throws android::JavaException.
    static std::optional<std::string> getGameChannelSign();
    /// Calls the activity's AddMethob(name, json); every failure is swallowed.
    static void CallSDKInterface(const std::string& methobName, const std::optional<std::string>& paramJsonStr);
    void OnMessage(const std::string& msg);
    /// Posts the queued messages in arrival order and drops the queue.
    void operateWaitSdkMessages();
    /// Initialises the crash-report SDK and hooks the engine log (once per process).
    static void InitBugly();
    /// Calls a crash-report method with the arguments up to the last non-null one.
    static void CallBuglyInterface(const std::string& methobName, const std::any& param1 = {},
                                   const std::any& param2 = {}, const std::any& param3 = {},
                                   const std::any& param4 = {});
    void onLogCallBack(const std::string& condition, const std::string& stackTrace, engine::LogType logType);
    void uploadChannelActivationPost();

    void fixedUpdate() override;
    void onDestroy() override;

    int32_t count = 0;
    /// Messages received before the scripts were bound, raw, in arrival order.
    std::optional<std::vector<std::string>> _waitSdkMessagesList;

private:
    void queueMessage(const std::string& msg);
};
