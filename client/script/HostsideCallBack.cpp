/*
 * Recycles callback records through one shared idle list: getObject takes the newest or makes one,
 * and returnObject cleans a record and keeps it while fewer than five are idle.
 */
#include "script/HostsideCallBack.h"

#include "engine/Singletons.h"

namespace {
struct Idle {
    std::vector<std::shared_ptr<HostsideCallBack>> list;
};
}  // namespace

std::vector<std::shared_ptr<HostsideCallBack>>& HostsideCallBack::idleObjects() {
    return engine::Singletons::get<Idle>().list;
}

std::shared_ptr<HostsideCallBack> HostsideCallBack::getObject() {
    auto& idle = idleObjects();
    if (idle.empty()) return std::make_shared<HostsideCallBack>();
    auto r = idle.back();
    idle.pop_back();
    r->clean();
    return r;
}

void HostsideCallBack::returnObject(const std::shared_ptr<HostsideCallBack>& record) {
    if (!record) return;
    // Cleaned before the size check, so the callbacks release what they captured even when the
    // record is not kept.
    record->clean();
    auto& idle = idleObjects();
    if (idle.size() < MAX_IDLE) idle.push_back(record);
}

void HostsideCallBack::returnObjects(std::vector<std::shared_ptr<HostsideCallBack>>* records) {
    if (!records || records->empty()) return;
    while (!records->empty()) {
        // The copy keeps the record alive once it leaves the caller's vector.
        auto r = records->back();
        records->pop_back();
        returnObject(r);
    }
}

void HostsideCallBack::clean() {
    value1 = value2 = value3 = 0;
    fun1 = nullptr;
    fun2 = nullptr;
    fun3 = nullptr;
}
