#include "update/ServerConfig.h"

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/Singletons.h"
#include "platform/PlayerPrefsUtil.h"
#include "platform/SDKInfo.h"
#include "script/LanUtil.h"
#include "ui/windows/WindowMananger.h"
#include "update/AppSettings.h"
#include "update/PhpDefineData.h"
#include "update/SceneData.h"
#include "update/UrlManager.h"

namespace {
SceneData::Store& sd() { return SceneData::get(); }

void refitScreen(int32_t value) {
    if (value == 0) return;
    auto* wm = WindowMananger::getInstance();
    wm->curScreenWidth = 0;
    wm->curScreenHeight = 0;
}

std::string channelIdOrMarket() {
    std::string id = SDKInfo::ChannelID();
    return id.empty() ? std::to_string(sd().market) : id;
}

std::string jsonValueText(const nlohmann::ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    if (v.is_null()) return std::string();
    return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string fillChannel(const std::string& address, const std::string& channelId) {
    if (address.empty()) return address;
    return LanUtil::formateStr(std::vector<std::string>{address, channelId});
}
}  // namespace

ServerConfig::Values::Values()
    : inlayFileListStr(SceneData::get().inlayFileListStr), localFileListStr(SceneData::get().localFileListStr) {}

ServerConfig::Values& ServerConfig::values() { return engine::Singletons::get<Values>(); }

std::string& ServerConfig::center_server() { return sd().center_server; }
std::string& ServerConfig::cdn_server() { return sd().cdn_server; }
std::optional<std::string>& ServerConfig::single_server() { return sd().single_server; }
int32_t& ServerConfig::single_port() { return sd().single_port; }
std::optional<std::string>& ServerConfig::single_chatServer() { return sd().single_chatServer; }
int32_t& ServerConfig::single_chatPort() { return sd().single_chatPort; }
std::string& ServerConfig::userID() { return sd().userID; }
std::string& ServerConfig::sId() { return sd().sId; }
std::string& ServerConfig::key() { return sd().key; }
std::string& ServerConfig::time() { return sd().time; }
std::string& ServerConfig::flag() { return sd().flag; }
std::optional<std::string>& ServerConfig::ip() { return sd().ip; }
int32_t& ServerConfig::isp() { return sd().isp; }
std::string& ServerConfig::shEndTStamp() { return sd().shEndTStamp; }
std::string& ServerConfig::sign() { return sd().sign; }
std::string& ServerConfig::paltform() { return sd().paltform; }
std::string& ServerConfig::sdkPaltform() { return sd().sdkPaltform; }
std::string& ServerConfig::channel() { return sd().channel; }
int32_t& ServerConfig::market() { return sd().market; }
std::string& ServerConfig::inlayFileListStr() { return sd().inlayFileListStr; }
std::string& ServerConfig::localFileListStr() { return sd().localFileListStr; }
std::optional<std::string>& ServerConfig::buglyAppId() { return values().buglyAppId; }
std::optional<std::string>& ServerConfig::serverResRoot() { return values()._serverResRoot; }

std::string ServerConfig::ChannelID() {
    auto& id = sd()._channelID;
    if (id && !id->empty()) return *id;
    return std::to_string(sd().market);
}

void ServerConfig::setChannelID(const std::optional<std::string>& value) { sd()._channelID = value; }

bool ServerConfig::bOpenBugly() {
    if (PhpDefineData::bTishenServer()) return false;
    auto& id = values().buglyAppId;
    return id && !id->empty();
}

int32_t ServerConfig::sdkLiuhaiHight() { return values()._sdkLiuhaiHight; }
int32_t ServerConfig::configLiuhaiHight() { return values().configLiuhaiHight; }
int32_t ServerConfig::configBottomHight() { return values().configBottomHight; }

void ServerConfig::setSdkLiuhaiHight(int32_t value) {
    values()._sdkLiuhaiHight = value;
    LogManager::Log(TextValue("ServerConfig.sdkLiuhaiHight = " + std::to_string(value)));
    refitScreen(value);
}

void ServerConfig::setConfigLiuhaiHight(int32_t value) {
    values().configLiuhaiHight = value;
    LogManager::Log(TextValue("ServerConfig.configLiuhaiHight = " + std::to_string(value)));
    refitScreen(value);
}

void ServerConfig::setConfigBottomHight(int32_t value) {
    values().configBottomHight = value;
    LogManager::Log(TextValue("ServerConfig.configBottomHight = " + std::to_string(value)));
    refitScreen(value);
}

std::string ServerConfig::subPackageSign() {
    auto& cached = values()._subPackageSign;
    if (cached && !cached->empty()) return *cached;
    if (!sd().subPackageSign.empty())
        cached = sd().subPackageSign;
    else
        cached = channelIdOrMarket();
    return *cached;
}

void ServerConfig::setSubPackageSign(const std::optional<std::string>& value) {
    std::string result = channelIdOrMarket();
    if (value && !value->empty() && *value != "0") {
        std::string why;
        auto doc = engine::parseJsonBounded<nlohmann::ordered_json>(*value, &why);
        if (doc.is_discarded()) LogManager::LogError("subPackageSign: the sign is damaged (" + why + ")", false);
        if (!doc.is_discarded() && doc.is_object()) {
            for (auto it = doc.begin(); it != doc.end(); ++it)
                result = LanUtil::StringProfile2(result, "_", it.key(), "_", jsonValueText(it.value()));
        }
    }
    values()._subPackageSign = result;
    LogManager::Log(TextValue("subPackageSign = " + result));
}

std::string ServerConfig::device() { return SDKInfo::Imei(); }
std::string ServerConfig::sysModel() { return SDKInfo::PhoneModel(); }
std::string ServerConfig::sysVersion() { return SDKInfo::SystemVersion(); }
std::string ServerConfig::mac() { return SDKInfo::MACAddress(); }
std::string ServerConfig::graphicsDeviceName() { return engine::Application::graphicsDeviceName(); }

void ServerConfig::initLocalTest() {
    auto& s = sd();
    s.userID = PlayerPrefsUtil::instance()->GetString("USERID", "");
    if (!s.center_server.empty() && !s.cdn_server.empty()) return;
    s.center_server = AppSettings::getStringOrEmpty(AppSettings::LOCALTEST_CENTER_SERVER);
    s.cdn_server = AppSettings::getStringOrEmpty(AppSettings::LOCALTEST_CDN_SERVER);
    s.single_port = 8080;
    s.time = "1234214";
    s.flag = "hi";
    s.ip = AppSettings::getStringOrEmpty(AppSettings::LOCALTEST_IP);
    s.isp = 0;
    s.sign = "test";
    s.key = AppSettings::getStringOrEmpty(AppSettings::LOCALTEST_KEY);
    s.sId.clear();
    s.paltform = "test";
    s.channel = "rozuzazid";
    s.market = 50001;
    s.sdkPaltform = "nosdk";
}

void ServerConfig::resetServer() {
    auto& s = sd();
    const std::string channelId = SDKInfo::ChannelID();
    s.cdn_server = fillChannel(s.cdn_server, channelId);
    s.center_server = fillChannel(s.center_server, channelId);
    auto& prefix = UrlManager::FIX_HTTP();
    if (prefix.empty()) return;
    if (s.cdn_server.rfind("http", 0) != 0) s.cdn_server = prefix + s.cdn_server;
    if (s.center_server.rfind("http", 0) != 0) s.center_server = prefix + s.center_server;
    prefix.clear();
}
