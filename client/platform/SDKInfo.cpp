#include "platform/SDKInfo.h"

#include "engine/Singletons.h"

SDKInfo::Values& SDKInfo::values() { return engine::Singletons::get<Values>(); }

bool SDKInfo::IsNoSdk() {
    auto& p = values().sdkPaltform;
    return p.empty() || p == "nosdk";
}
