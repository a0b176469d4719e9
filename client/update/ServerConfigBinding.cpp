#include "luabind/ModuleBinder.h"
#include "script/ScriptStatics.h"
#include "update/ServerConfig.h"
#include "update/UpdateBindings.h"

namespace {

using S = ScriptStatics;
using C = ServerConfig;

// A field of the facade's own values, read and write.
template <class V>
void field(luabind::ModuleBinder& m, const std::string& name, V C::Values::*pm) {
    m.function(S::getterName(name), [pm] { return C::values().*pm; });
    m.function(S::setterName(name), [pm](const V& v) { C::values().*pm = v; });
}

template <class G, class Set>
void pair(luabind::ModuleBinder& m, const std::string& name, G g, Set s) {
    m.function(S::getterName(name), g);
    m.function(S::setterName(name), s);
}

}  // namespace

void ServerConfigBinding::bind(luabind::LuaState& st) {
    {
        luabind::ModuleBinder m(st, "ServerConfig");
        m.function("initLocalTest", &C::initLocalTest).function("resetServer", &C::resetServer);
        using V = C::Values;
        field(m, "isLuaPack", &V::isLuaPack);
        field(m, "serverId", &V::serverId);
        field(m, "serverName", &V::serverName);
        field(m, "real_server_name", &V::real_server_name);
        field(m, "bShowZhuzuoInfo", &V::bShowZhuzuoInfo);
        field(m, "isSecret", &V::isSecret);
        field(m, "protocolUrl", &V::protocolUrl);
        field(m, "privacyUrl", &V::privacyUrl);
        field(m, "gatewayIP", &V::gatewayIP);
        field(m, "gatewayPort", &V::gatewayPort);
        field(m, "serverProxyPort", &V::serverProxyPort);
        const std::pair<const char*, std::string& (*)()> texts[] = {
            {"shEndTStamp", &C::shEndTStamp}, {"sId", &C::sId},       {"key", &C::key},
            {"channel", &C::channel},         {"paltform", &C::paltform}, {"sdkPaltform", &C::sdkPaltform},
            {"sign", &C::sign},               {"flag", &C::flag},
            {"time", &C::time},               {"cdn_server", &C::cdn_server}, {"center_server", &C::center_server},
            {"userID", &C::userID},
        };
        for (const auto& [name, ref] : texts) S::refProperty(m, name, ref);
        const std::pair<const char*, int32_t& (*)()> numbers[] = {
            {"market", &C::market},
            {"isp", &C::isp},
            {"single_chatPort", &C::single_chatPort},
            {"single_port", &C::single_port},
        };
        for (const auto& [name, ref] : numbers) S::refProperty(m, name, ref);
        const std::pair<const char*, std::optional<std::string>& (*)()> maybeTexts[] = {
            {"buglyAppId", &C::buglyAppId},
            {"ip", &C::ip},
            {"single_chatServer", &C::single_chatServer},
            {"single_server", &C::single_server},
            {"serverResRoot", &C::serverResRoot},
        };
        for (const auto& [name, ref] : maybeTexts) S::refProperty(m, name, ref);
        pair(m, "ChannelID", &C::ChannelID, &C::setChannelID);
        pair(m, "sdkLiuhaiHight", &C::sdkLiuhaiHight, &C::setSdkLiuhaiHight);
        pair(m, "configLiuhaiHight", &C::configLiuhaiHight, &C::setConfigLiuhaiHight);
        pair(m, "configBottomHight", &C::configBottomHight, &C::setConfigBottomHight);
        pair(m, "subPackageSign", &C::subPackageSign, &C::setSubPackageSign);
        S::getter(m, "bOpenBugly", &C::bOpenBugly);
        S::getter(m, "device", &C::device);
        S::getter(m, "sysModel", &C::sysModel);
        S::getter(m, "sysVersion", &C::sysVersion);
        S::getter(m, "mac", &C::mac);
        S::getter(m, "graphicsDeviceName", &C::graphicsDeviceName);
    }
    S::install(st, "ServerConfig");
}
