#pragma once
// One load of one url, shared by everyone who asked for it while it waited or ran.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Delegate.h"

class LoadRequest;
using DownCompleteDelegate = engine::Delegate<void(LoadRequest*, const std::any&)>;
using ErrorDelegate = engine::Delegate<void(LoadRequest*, const std::any&)>;
using ProcessDelegate = engine::Delegate<void(LoadRequest*, float)>;

class LoadRequest {
public:
    std::string url;
    int32_t fileType = 0;
    int32_t priority = 0;
    std::string errorText;
};
