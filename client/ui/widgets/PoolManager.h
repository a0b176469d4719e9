#pragma once
// The type-keyed pool of idle widgets. A widget given back is reset at once and waits; once
// per frame the waiting widgets move to the idle stacks of their types, so it can be handed
// out again from the next frame on. Each type caps its idle objects (the cap counts idle
// objects only, not those waiting); what does not fit is disposed.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/widgets/IPoolable.h"

class PoolManager {
public:
    static PoolManager* getInstance();

    /// Registers the type with an empty idle stack; a registered type keeps its first cap.
    static void registPoolableType(const std::string& type, int32_t poolSize);
    static bool hasPoolObject(const std::string& type);
    /// An idle object of the type, revived; null when none is usable.
    static std::shared_ptr<IPoolable> getPoolObject(const std::string& type);
    /// True when the object was reset and parked; false when refused or disposed.
    static bool returnPoolObject(const std::shared_ptr<IPoolable>& obj);
    /// The per-frame move of waiting objects to their idle stacks.
    static void pushObjectToPoolStack();
    /// One log line per registered type with its idle count.
    static void showInfo();
    /// Disposes every waiting and idle object and forgets the types.
    static void dispose();

    /// Idle objects of the type and objects waiting (diagnostics and tests).
    static size_t idleCount(const std::string& type);
    static size_t waitCount();

private:
    std::map<std::string, std::vector<std::shared_ptr<IPoolable>>> objectPoolDic;
    std::vector<std::shared_ptr<IPoolable>> waitObjectPoolList;
    std::map<std::string, int32_t> objectPoolSizeDic;
    /// Registration order, for showInfo.
    std::vector<std::string> order;
};
