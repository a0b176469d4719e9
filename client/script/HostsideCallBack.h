#pragma once
// Native callbacks kept by an owner for the same uses as LuaCallBack: up to three
// callbacks and three owner values. Records are pooled (at most 5 idle, last in first out).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class HostsideCallBack {
public:
    static constexpr size_t MAX_IDLE = 5;

    int32_t value1 = 0, value2 = 0, value3 = 0;
    std::function<void()> fun1;
    std::function<void(int32_t)> fun2;
    std::function<void(const std::string&)> fun3;

    static std::shared_ptr<HostsideCallBack> getObject();
    static void returnObject(const std::shared_ptr<HostsideCallBack>& record);
    static void returnObjects(std::vector<std::shared_ptr<HostsideCallBack>>* records);
    static std::vector<std::shared_ptr<HostsideCallBack>>& idleObjects();
    /// Values to 0 and the callbacks to null.
    void clean();
};
