/*
 * Recycles callback records through an idle list shared by the whole program. A record is cleaned
 * both when returned and when taken out again, so script references are let go early and a new
 * owner starts from an empty record.
 */
#include "script/LuaCallBack.h"

#include "engine/Singletons.h"

namespace {
struct Idle {
    std::vector<std::shared_ptr<LuaCallBack>> list;
};
// Other holders may share the reference and have released it already, hence the check before
// release.
void drop(std::shared_ptr<luabind::LuaRef>& r) {
    if (r && !r->isReleased()) r->release();
    r.reset();
}
}  // namespace

std::vector<std::shared_ptr<LuaCallBack>>& LuaCallBack::idleObjects() { return engine::Singletons::get<Idle>().list; }

std::shared_ptr<LuaCallBack> LuaCallBack::getObject() {
    auto& idle = idleObjects();
    if (idle.empty()) return std::make_shared<LuaCallBack>();
    auto r = idle.back();
    idle.pop_back();
    r->clean();
    return r;
}

void LuaCallBack::returnObject(const std::shared_ptr<LuaCallBack>& record) {
    if (!record) return;
    record->clean();
    auto& idle = idleObjects();
    // Nothing here checks whether the record is already idle, so an owner must return it once
    // only; otherwise two later getObject calls could hand out the same record.
    if (idle.size() < MAX_IDLE) idle.push_back(record);
}

void LuaCallBack::returnObjects(std::vector<std::shared_ptr<LuaCallBack>>* records) {
    if (!records || records->empty()) return;
    while (!records->empty()) {
        auto r = records->back();
        records->pop_back();
        returnObject(r);
    }
}

void LuaCallBack::clean() {
    value1 = value2 = value3 = 0;
    drop(otherFun);
    drop(fun);
    drop(table);
}
