#include "luabind/ModuleBinder.h"
#include "platform/PlatformBindings.h"
#include "platform/SDKInfo.h"
#include "script/ScriptStatics.h"

namespace {
using S = ScriptStatics;
using C = SDKInfo;

template <class G, class Set>
void pair(luabind::ModuleBinder& m, const std::string& name, G g, Set s) {
    m.function(S::getterName(name), g);
    m.function(S::setterName(name), s);
}
}  // namespace

void SDKInfoBinding::bind(luabind::LuaState& st) {
    {
        luabind::ModuleBinder m(st, "SDKInfo");
        m.constant("NO_NET", C::NO_NET)
            .constant("NET_WIFT", C::NET_WIFT)
            .constant("NET_2G", C::NET_2G)
            .constant("NET_3G", C::NET_3G)
            .constant("NET_4G", C::NET_4G);
        S::refProperty(m, "isIPv4", &C::isIPv4);
        m.function("getSceneDataExtend", &C::getSceneDataExtend)
            .function("addSceneDataExtend", &C::addSceneDataExtend)
            .function("removeSceneDataExtend", &C::removeSceneDataExtend)
            .function("isWifi", &C::isWifi)
            .function("GetPackageName", &C::GetPackageName);
        S::getter(m, "IsNoSdk", &C::IsNoSdk);
        S::getter(m, "parentMarket", &C::parentMarket);
        using T = std::string (*)();
        using SetT = void (*)(const C::Text&);
        const std::tuple<const char*, T, SetT> texts[] = {
            {"MACAddress", &C::MACAddress, &C::setMACAddress},
            {"PhoneModel", &C::PhoneModel, &C::setPhoneModel},
            {"SystemVersion", &C::SystemVersion, &C::setSystemVersion},
            {"CustomDevice", &C::CustomDevice, &C::setCustomDevice},
            {"OpenGL", &C::OpenGL, &C::setOpenGL},
            {"Paltform", &C::Paltform, &C::setPaltform},
            {"ChannelID", &C::ChannelID, &C::setChannelID},
            {"Imei", &C::Imei, &C::setImei},
            {"Idfa", &C::Idfa, &C::setIdfa},
            {"NetState", &C::NetState, &C::setNetState},
            {"ip", &C::ip, &C::setIp},
            {"SDKPaltform", &C::SDKPaltform, &C::setSDKPaltform},
            {"sdkUid", &C::sdkUid, &C::setSdkUid},
            {"sub_channel_id", &C::sub_channel_id, &C::setSub_channel_id},
            {"brand", &C::brand, &C::setBrand},
            {"device_model", &C::device_model, &C::setDevice_model},
            {"os_version", &C::os_version, &C::setOs_version},
            {"udid", &C::udid, &C::setUdid},
            {"udid_random", &C::udid_random, &C::setUdid_random},
            {"oaid", &C::oaid, &C::setOaid},
            {"caid", &C::caid, &C::setCaid},
            {"android_id", &C::android_id, &C::setAndroid_id},
            {"app_channel", &C::app_channel, &C::setApp_channel},
            {"app_version", &C::app_version, &C::setApp_version},
            {"appkey", &C::appkey, &C::setAppkey},
            {"game_tag", &C::game_tag, &C::setGame_tag},
        };
        for (const auto& [name, g, s] : texts) pair(m, name, g, s);
        using MaybeT = C::Text (*)();
        const std::tuple<const char*, MaybeT, SetT> maybeTexts[] = {
            {"sdkConfigVersion", &C::sdkConfigVersion, &C::setSdkConfigVersion},
            {"channelActivationPhpPostUrl", &C::channelActivationPhpPostUrl, &C::setChannelActivationPhpPostUrl},
            {"channelPhpPostUrl", &C::channelPhpPostUrl, &C::setChannelPhpPostUrl},
            {"channelPhpMd5Key", &C::channelPhpMd5Key, &C::setChannelPhpMd5Key},
        };
        for (const auto& [name, g, s] : maybeTexts) pair(m, name, g, s);
        using I = int32_t (*)();
        using SetI = void (*)(int32_t);
        const std::tuple<const char*, I, SetI> numbers[] = {
            {"AvailMemory", &C::AvailMemory, &C::setAvailMemory},
            {"TotalMemory", &C::TotalMemory, &C::setTotalMemory},
            {"group_id", &C::group_id, &C::setGroup_id},
            {"timezone_offset", &C::timezone_offset, &C::setTimezone_offset},
        };
        for (const auto& [name, g, s] : numbers) pair(m, name, g, s);
        pair(m, "IsPackageAll", &C::IsPackageAll, &C::setIsPackageAll);
        pair(m, "is_emulator", &C::is_emulator, &C::setIs_emulator);
    }
    S::install(st, "SDKInfo");
}
