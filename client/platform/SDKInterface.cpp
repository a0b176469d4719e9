#include "platform/SDKInterface.h"

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "android/JavaObject.h"
#include "android/ObjectMessages.h"
#include "core/LocalTime.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "platform/GameReported.h"
#include "platform/SDKInfo.h"
#include "script/LuaManager.h"
#include "update/AESClass.h"
#include "update/SceneData.h"
#include "update/ServerConfig.h"
#include "update/UrlManager.h"

using Json = nlohmann::ordered_json;

namespace {

struct BridgeState {
    std::weak_ptr<engine::SceneObject> object;
    SDKInterface* component = nullptr;
};
BridgeState& st() { return engine::Singletons::get<BridgeState>(); }

constexpr const char* BUGLY_CLASS = "com.orvane.common.BuglyUtils";
constexpr const char* SDK_MESSAGE_UPDATE = "SDK_MESSAGE_UPDATE";

// The text of a JSON value as the platform's JSON reader gives it; null has none.
std::string textOf(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    if (v.is_null()) throw std::invalid_argument("the value is null");
    return v.dump();
}

bool truth(const Json& v) { return SDKInfo::parseBool(textOf(v)); }
int32_t int32(const Json& v) { return SDKInfo::parseInt32(textOf(v)); }

// One JSON value from the platform (nothing on any parse failure).
Json parse(const std::string& text) {
    std::string why;
    Json j = engine::parseJsonBounded<Json>(text, &why);
    // Text that is simply no JSON is a plain message; only text past the limits is damaged.
    if (j.is_discarded() && !engine::jsonWithinLimits(text))
        LogManager::LogError("platform message is damaged (" + why + ")", false);
    return j;
}

android::JavaValue javaOf(const std::any& v) {
    if (!v.has_value()) return std::monostate{};
    if (auto* s = std::any_cast<std::string>(&v)) return *s;
    if (auto* b = std::any_cast<bool>(&v)) return *b;
    if (auto* i = std::any_cast<int32_t>(&v)) return *i;
    if (auto* l = std::any_cast<int64_t>(&v)) return *l;
    if (auto* d = std::any_cast<double>(&v)) return *d;
    if (auto* f = std::any_cast<float>(&v)) return static_cast<double>(*f);
    return SDKInfo::textOf(v);
}

bool handshake(SDKInterface& self, const Json& j);

void onEngineLog(const std::string& condition, const std::string& stackTrace, engine::LogType logType) {
    if (auto* sdk = SDKInterface::Instance()) sdk->onLogCallBack(condition, stackTrace, logType);
}

}  // namespace

bool SDKInterface::isBuglyMethod(const std::string& name) {
    for (const char* m : {BUGLY_INIT, BUGLY_TESTJAVACRASH, BUGLY_SETUSERID, BUGLY_SETDEVICEID,
                          BUGLY_SETALLTHREADSTACKENABLE, BUGLY_PUTUSERDATA, BUGLY_SETISDEVELOPMENTDEVICE,
                          BUGLY_SETBUGLYLOGCACHE, BUGLY_BUGLYLOG, BUGLY_POSTEXCEPTION})
        if (name == m) return true;
    return false;
}

// ---- Life ------------------------------------------------------------------------------------------------

void SDKInterface::Create() {
    if (Instance()) return;
    auto obj = engine::SceneObject::create(OBJECT_NAME);
    obj->setDontDestroyOnLoad();
    auto comp = obj->addComponent<SDKInterface>();
    st().object = obj;
    st().component = comp.get();
    android::ObjectMessages::setReceiver(OBJECT_NAME, "OnMessage",
                                         android::ObjectMessages::Receiver::bind<&SDKInterface::OnMessage>(comp.get()));
}

SDKInterface* SDKInterface::Instance() {
    auto& s = st();
    return engine::alive(s.object) ? s.component : nullptr;
}

void SDKInterface::onDestroy() {
    if (st().component == this) st().component = nullptr;
}

// ---- Packaging configuration -------------------------------------------------------------------------

std::string SDKInterface::parseSkdConfigInfo(const std::optional<std::string>& sdkConfigStr) {
    std::string text = sdkConfigStr.value_or(std::string());
    if (text.empty())
        if (auto builtIn = engine::Resources::loadText("loading/sdkConfig")) text = builtIn->text();
    if (text.empty()) {
        LogManager::showLog("未读取到sdkConfig配置文件 ---");
        return "";
    }
    LogManager::showLog("parseSkdConfigInfo: " + std::to_string(text.size()) + " characters");
    auto& sd = SceneData::get();
    try {
        SDKInfo::addSceneDataExtend("sdkConfig", text);
        std::string why;
        Json j = engine::parseJsonBounded<Json>(AESClass::getDecryptPhpContent(text), &why);
        if (j.is_discarded()) throw std::invalid_argument("damaged: " + why);
        if (!j.is_object()) throw std::invalid_argument("not a JSON object");
        auto has = [&](const char* k) { return j.contains(k); };
        if (has("isPackageAll")) sd.isPackageAll = truth(j["isPackageAll"]);
        if (has("sdkPaltform")) sd.sdkPaltform = textOf(j["sdkPaltform"]);
        if (has("channel")) sd.channel = textOf(j["channel"]);
        if (has("market")) sd.market = int32(j["market"]);
        if (has("sdkConfigVersion")) sd.sdkConfigVersion = textOf(j["sdkConfigVersion"]);
        if (has("isMiniPackage")) sd.isMiniPackage = truth(j["isMiniPackage"]);
        if (has("isLuaUnPack")) sd.isLuaUnPack = truth(j["isLuaUnPack"]);
        if (has("isConfigUnPack")) sd.isConfigUnPack = truth(j["isConfigUnPack"]);
        if (has("cdn_server")) sd.cdn_server = textOf(j["cdn_server"]);
        if (has("center_server")) sd.center_server = textOf(j["center_server"]);
        if (has("sign")) sd.sign = textOf(j["sign"]);
        if (has("isStopGuide")) SDKInfo::addSceneDataExtend("isStopGuide", truth(j["isStopGuide"]));
        if (has("buglyAppId")) ServerConfig::buglyAppId() = textOf(j["buglyAppId"]);
        if (has("http"))
            if (std::string http = textOf(j["http"]); !http.empty()) UrlManager::FIX_HTTP() = http;
    } catch (const std::exception& e) {
        engine::Debug::log(std::string("sdkConfig parse err:") + e.what());
    }
    // A failing channel-sign call is logged; the sub-package sign keeps its value and the
    // boot goes on with the configuration's sign.
    try {
        if (auto sign = getGameChannelSign()) sd.subPackageSign = *sign;
        else sd.subPackageSign.clear();
    } catch (const std::exception& e) {
        engine::Debug::logError(std::string("getChannelSign failed: ") + e.what());
    }
    return sd.sign;
}

std::optional<std::string> SDKInterface::getGameChannelSign() {
    auto activity = android::currentActivity();
    if (!activity) throw android::JavaException("no current activity");
    android::JavaValue v = activity->call("getChannelSign");
    activity->dispose();
    std::optional<std::string> sign;
    if (auto* s = std::get_if<std::string>(&v)) sign = *s;
    engine::Debug::log("获取gameChannelId = " + sign.value_or(""));
    return sign;
}

void SDKInterface::CallSDKInterface(const std::string& methobName, const std::optional<std::string>& paramJsonStr) {
    LogManager::Log("CallSDKInterface:", methobName, paramJsonStr.value_or(""));
    try {
        auto activity = android::currentActivity();
        if (!activity) return;
        activity->call("AddMethob", {methobName, paramJsonStr.value_or(std::string())});
        activity->dispose();
    } catch (const std::exception&) {
    }
}

// ---- Platform messages -----------------------------------------------------------------------------------

void SDKInterface::queueMessage(const std::string& msg) {
    if (!_waitSdkMessagesList) _waitSdkMessagesList.emplace();
    _waitSdkMessagesList->push_back(msg);
}

void SDKInterface::OnMessage(const std::string& msg) {
    LogManager::Log("OnMessage:", std::to_string(msg.size()) + " characters");
    if (msg.empty()) return;
    if (LuaManager::getInstance()->isBind) {
        MsgUtil::callFunc(SDK_MESSAGE_UPDATE, std::any(msg));
        return;
    }
    Json j = parse(AESClass::getDecryptPhpContent(msg));
    bool isHandshake = j.is_object() && j.contains("func") && j["func"].is_string() && j["func"] == PHONEINFO;
    if (j.is_object() && j.contains("func") && j["func"].is_string())
        LogManager::Log("OnMessage func:", j["func"].get<std::string>());
    if (isHandshake && handshake(*this, j)) return;
    queueMessage(msg);
}

namespace {
// The device-information handshake; false when it failed part-way (the message is then
// queued, and the values stored before the failure stay).
bool handshake(SDKInterface& self, const Json& j) {
    try {
        if (j.contains("param")) {
            std::string paramText = textOf(j["param"]);
            Json p = parse(paramText);
            if (!p.is_object()) {
                LogManager::Log("Deserialize phoneinfo Fail:", std::to_string(paramText.size()) + " characters");
                return false;
            }
            LogManager::Log("Deserialize phoneinfo success");
            auto text = [&](const char* k) { return SDKInfo::Text(textOf(p[k])); };
            auto has = [&](const char* k) { return p.contains(k); };
            if (has("mac")) SDKInfo::setMACAddress(text("mac"));
            if (has("sys_model")) SDKInfo::setPhoneModel(text("sys_model"));
            if (has("sys_version")) SDKInfo::setSystemVersion(text("sys_version"));
            if (has("avail_memory")) SDKInfo::setAvailMemory(int32(p["avail_memory"]));
            if (has("custom_device")) SDKInfo::setCustomDevice(text("custom_device"));
            if (has("openGl")) SDKInfo::setOpenGL(text("openGl"));
            if (has("group_id")) SDKInfo::setGroup_id(int32(p["group_id"]));
            if (has("platform_tag")) SDKInfo::setPaltform(text("platform_tag"));
            if (has("channel_id")) SDKInfo::setChannelID(text("channel_id"));
            if (has("sub_channel_id")) SDKInfo::setSub_channel_id(text("sub_channel_id"));
            if (has("brand")) SDKInfo::setBrand(text("brand"));
            if (has("device_model")) SDKInfo::setDevice_model(text("device_model"));
            if (has("os_version")) SDKInfo::setOs_version(text("os_version"));
            if (has("udid"))
                SDKInfo::setUdid(text("udid"));
            else if (SDKInfo::udid().empty())
                SDKInfo::setUdid(SDKInfo::CustomDevice());
            if (has("udid_random")) SDKInfo::setUdid_random(text("udid_random"));
            if (has("imei")) SDKInfo::setImei(text("imei"));
            if (has("idfa")) SDKInfo::setIdfa(text("idfa"));
            if (has("oaid")) SDKInfo::setOaid(text("oaid"));
            if (has("caid")) SDKInfo::setCaid(text("caid"));
            if (has("android_id")) SDKInfo::setAndroid_id(text("android_id"));
            if (has("app_channel")) SDKInfo::setApp_channel(text("app_channel"));
            if (has("network_type")) SDKInfo::setNetState(text("network_type"));
            if (has("app_version")) SDKInfo::setApp_version(text("app_version"));
            if (has("is_emulator")) SDKInfo::setIs_emulator(truth(p["is_emulator"]));
            if (has("appkey")) SDKInfo::setAppkey(text("appkey"));
            if (has("game_tag")) SDKInfo::setGame_tag(text("game_tag"));
            if (has("timezone_offset")) SDKInfo::setTimezone_offset(int32(p["timezone_offset"]));
            self.uploadChannelActivationPost();
        }
        GameReported::loginReportedData(GameReportedType::REPORT_PHONE_DEVICE_INFO);
        return true;
    } catch (const std::exception& e) {
        LogManager::Log("phoneinfo failed:", e.what());
        return false;
    }
}
}  // namespace

void SDKInterface::operateWaitSdkMessages() {
    if (!_waitSdkMessagesList) return;
    auto list = std::move(*_waitSdkMessagesList);
    _waitSdkMessagesList.reset();
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) MsgUtil::callFunc(SDK_MESSAGE_UPDATE, std::any(list[i]));
}

void SDKInterface::uploadChannelActivationPost() { GameReported::uploadChannelActivationPost(); }

// ---- Crash reporting -------------------------------------------------------------------------------------

void SDKInterface::InitBugly() {
    if (!ServerConfig::bOpenBugly()) return;
    Json init;
    init["AppChannel"] = SDKInfo::SDKPaltform();
    init["EnableCatchAnrTrace"] = 0;
    init["EnableRecordAnrMainStack"] = 0;
    init["AppId"] = ServerConfig::buglyAppId().value_or("");
    init["isDebug"] = SDKInfo::IsNoSdk() ? 1 : 0;
    init["AppReportDelay"] = 0;
    CallBuglyInterface(BUGLY_INIT, init.dump());
    // The hook is one delegate of a free function, so a repeated init hooks nothing more.
    auto hook = engine::Delegate<void(const std::string&, const std::string&, engine::LogType)>::function<&onEngineLog>();
    auto& signal = engine::Application::logMessageReceived();
    if (!signal.contains(hook)) signal.add(hook);
}

void SDKInterface::CallBuglyInterface(const std::string& methobName, const std::any& param1, const std::any& param2,
                                      const std::any& param3, const std::any& param4) {
    if (!ServerConfig::bOpenBugly()) return;
    if (!isBuglyMethod(methobName)) {
        engine::Debug::logWarning("crash-report method refused: " + methobName);
        return;
    }
    const std::any* params[] = {&param1, &param2, &param3, &param4};
    size_t n = 4;
    while (n > 0 && !params[n - 1]->has_value()) --n;
    android::JavaArgs args;
    for (size_t i = 0; i < n; ++i) args.push_back(javaOf(*params[i]));
    try {
        android::JavaClass bugly(BUGLY_CLASS);
        bugly.callStatic(methobName, args);
        bugly.dispose();
    } catch (const std::exception&) {
    }
}

void SDKInterface::onLogCallBack(const std::string& condition, const std::string& stackTrace,
                                 engine::LogType logType) {
    if (!ServerConfig::bOpenBugly()) return;
    const char* type = logType == engine::LogType::Error       ? "LogType.Error"
                       : logType == engine::LogType::Exception ? "LogType.Exception"
                                                               : nullptr;
    if (!type) return;
    std::string when = LocalTime::format(LocalTime::now(), "yyyy-MM-dd HH:mm:ss ");
    CallBuglyInterface(BUGLY_POSTEXCEPTION, std::string(type), when + condition, stackTrace);
}

// ---- Key watcher -----------------------------------------------------------------------------------------

void SDKInterface::fixedUpdate() {
    if (count >= 1) {
        count = count + 1 > KEY_COOL_DOWN ? 0 : count + 1;
        return;
    }
    if (engine::Input::getKeyDown(engine::KeyCode::Escape) || engine::Input::getKeyDown(engine::KeyCode::Home)) {
        count = 1;
        MsgUtil::callFunc("ESC_EIXT");
    }
}
