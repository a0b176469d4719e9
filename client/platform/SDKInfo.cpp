#include "platform/SDKInfo.h"

#include "engine/Singletons.h"
#include "update/SceneData.h"

SDKInfo::Values& SDKInfo::values() { return engine::Singletons::get<Values>(); }

bool SDKInfo::IsNoSdk() {
    auto& p = values().sdkPaltform;
    return p.empty() || p == "nosdk";
}

std::string SDKInfo::ChannelID() {
    auto& sd = SceneData::get();
    if (sd._channelID && !sd._channelID->empty()) return *sd._channelID;
    return std::to_string(sd.market);
}

std::string SDKInfo::Imei() { return SceneData::get().imei.value_or(std::string()); }
std::string SDKInfo::PhoneModel() { return SceneData::get().phoneModel.value_or(std::string()); }
std::string SDKInfo::SystemVersion() { return SceneData::get().systemVersion.value_or(std::string()); }
std::string SDKInfo::MACAddress() { return SceneData::get().macAddress.value_or(std::string()); }
std::string SDKInfo::GetPackageName() { return values().packageName; }

void SDKInfo::addSceneDataExtend(const std::string& key, const std::any& value) {
    auto& store = SceneData::get().extend;
    if (!store) store = std::make_unique<std::map<std::string, std::any>>();
    (*store)[key] = value;
}
