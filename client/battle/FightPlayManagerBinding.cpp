// FightPlayManager for the scripts: `FightPlayManager.instance` (or a new store from the
// constructor), the lineup entry, the played marks, the played-record check of fight record
// pushes and the fight record logs. The grid reads stay native.
#include "battle/BattleBindings.h"
#include "battle/FightPlayManager.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "net/ByteCode.h"
#include "net/MsgPacket.h"
#include "script/ScriptStatics.h"

namespace {

using F = FightPlayManager;

void bind(luabind::LuaState& st) {
    luabind::ClassInfo::of<F>().instance = []() -> void* { return F::instance(); };
    {
        luabind::ClassBinder<F> b(st, "FightPlayManager");
        b.constructor<>();
        ScriptStatics::getter(b, "instance", [] { return F::instance(); });
        b.method("setFightCampPos", &F::setFightCampPos)
            .method("addPlayedRecordId", &F::addPlayedRecordId)
            .method("clearPlayedRecordId", &F::clearPlayedRecordId)
            // The shared packet of a message handler, or the ByteCode the bus hands on.
            .method("checkFightRecordMsg",
                    [](const F& f, int32_t id, const MsgPacket* p) { return f.checkFightRecordMsg(id, p); })
            .method("checkFightRecordMsg",
                    [](const F& f, int32_t id, const ByteCode* p) { return f.checkFightRecordMsg(id, p); })
            .method("addFightRecordWriteStr", &F::addFightRecordWriteStr)
            .method("writeFightRecord", &F::writeFightRecord)
            .end();
    }
    ScriptStatics::install(st, "FightPlayManager");
}

}  // namespace

void FightPlayManagerBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"FightPlayManager", {}, bind}); }
