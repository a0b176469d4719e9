#pragma once
// The core's script-facing classes. Each is bound by the XxxBinding.cpp beside it; queue()
// hands their steps to the central binding queue (LuaBinder::Bind).
#include "core/FormulaUtilBinding.h"
#include "core/MiscUtilsBinding.h"
#include "core/TimeTransformBinding.h"

namespace luabind {
class BindingRegistry;
}

// One binding step per class: queue(reg) appends it.
struct MsgUtilBinding { static void queue(luabind::BindingRegistry& reg); };
struct EventsDefineBinding { static void queue(luabind::BindingRegistry& reg); };
struct StringCacheBinding { static void queue(luabind::BindingRegistry& reg); };
struct LogManagerBinding { static void queue(luabind::BindingRegistry& reg); };
struct PragramVersionBinding { static void queue(luabind::BindingRegistry& reg); };
struct NoServerUtilBinding { static void queue(luabind::BindingRegistry& reg); };
struct GlobalVarBinding { static void queue(luabind::BindingRegistry& reg); };
struct ContainerUtilBinding { static void queue(luabind::BindingRegistry& reg); };
struct CommonUtilBinding { static void queue(luabind::BindingRegistry& reg); };
struct MathUtilBinding { static void queue(luabind::BindingRegistry& reg); };

class CoreBindings {
public:
    /// Queues the core's binding steps.
    static void queue(luabind::BindingRegistry& reg) {
        MsgUtilBinding::queue(reg);
        EventsDefineBinding::queue(reg);
        StringCacheBinding::queue(reg);
        LogManagerBinding::queue(reg);
        PragramVersionBinding::queue(reg);
        NoServerUtilBinding::queue(reg);
        GlobalVarBinding::queue(reg);
        ContainerUtilBinding::queue(reg);
        CommonUtilBinding::queue(reg);
        FormulaUtilBinding::queue(reg);
        TimeTransformBinding::queue(reg);
        MiscUtilsBinding::queue(reg);
        MathUtilBinding::queue(reg);
    }
};
