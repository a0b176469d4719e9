#pragma once
// The developer command component on the main camera's object, switched by
// GlobalVar::setBDevelopDebugGM. Commands arrive as JSON texts on the bus and are parsed
// into their fields, never carried out: operateGM, which receives them, is empty.
// The listeners are registered on the first frame and stay while the component lives,
// so a disabled component still hears the commands.
#include <any>
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"

class DevelopDebugGMMono : public engine::Behaviour {
    ENGINE_COMPONENT(DevelopDebugGMMono)
public:
    void start() override;

    /// "DEVELOP_DEBUG_OPERATE_SURE": parseOperateGM(o, false).
    void onOperateGM(const std::any& o);
    /// "DEVELOP_DEBUG_OPERATE_CANCLE": parseOperateGM(o, true).
    void onCancleOperateGM(const std::any& o);
    /// Reads "desc", "proity" (a decimal integer), "gm" and "param1".."param5" of a JSON
    /// object text and hands them to operateGM; nothing for a missing, empty or non-object text.
    void parseOperateGM(const std::any& o, bool cancelOperate);
    /// The hook that would carry a command out: empty.
    void operateGM(const std::string& desc, int32_t proity, const std::string& gm, const std::string& param1,
                   const std::string& param2, const std::string& param3, const std::string& param4,
                   const std::string& param5, bool cancelOperate);

    /// Commands parsed so far (each one reaching operateGM).
    int32_t parsedCount = 0;
};
