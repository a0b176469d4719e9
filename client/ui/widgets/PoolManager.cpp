/*
 * Keeps idle widgets by type for reuse. returnPoolObject resets an object and puts it on a waiting
 * list; only pushObjectToPoolStack makes it available, by moving it to its type's stack, from
 * which getPoolObject takes the newest. A type has to be registered first, or its returned objects
 * are disposed at once. The static methods share the maps and lists of one instance.
 */
#include "ui/widgets/PoolManager.h"

#include "engine/Debug.h"
#include "engine/Singletons.h"

PoolManager* PoolManager::getInstance() { return &engine::Singletons::get<PoolManager>(); }

void PoolManager::registPoolableType(const std::string& type, int32_t poolSize) {
    auto* p = getInstance();
    // Registering a type again keeps its first size.
    if (p->objectPoolSizeDic.count(type) && p->objectPoolDic.count(type)) return;
    p->objectPoolDic[type];
    p->objectPoolSizeDic[type] = poolSize;
    p->order.push_back(type);
}

bool PoolManager::hasPoolObject(const std::string& type) {
    auto* p = getInstance();
    auto it = p->objectPoolDic.find(type);
    return it != p->objectPoolDic.end() && p->objectPoolSizeDic.count(type) && !it->second.empty();
}

std::shared_ptr<IPoolable> PoolManager::getPoolObject(const std::string& type) {
    auto* p = getInstance();
    auto it = p->objectPoolDic.find(type);
    if (it == p->objectPoolDic.end() || !p->objectPoolSizeDic.count(type)) return nullptr;
    auto& stack = it->second;
    std::shared_ptr<IPoolable> obj;
    while (!stack.empty()) {
        obj = std::move(stack.back());
        stack.pop_back();
        // Objects disposed while idle are dropped and the search goes on. If the stack runs out,
        // obj can still hold a disposed one, hence the second test below.
        if (!obj->isPoolDispose()) break;
    }
    if (!obj || obj->isPoolDispose()) return nullptr;
    obj->doWhenGetOutPool();
    return obj;
}

bool PoolManager::returnPoolObject(const std::shared_ptr<IPoolable>& obj) {
    // An object that is already returned is refused, so it cannot be listed twice.
    if (!obj || obj->isPoolDispose() || obj->isReturnToPool()) return false;
    auto* p = getInstance();
    const std::string type = obj->getPoolType();
    auto cap = p->objectPoolSizeDic.find(type);
    auto stack = p->objectPoolDic.find(type);
    // Counts the stack but not the waiting list. With a size of 5, 4 idle and 3 waiting, one more
    // is accepted; the later push then keeps one of the four and disposes three.
    if (!type.empty() && cap != p->objectPoolSizeDic.end() && stack != p->objectPoolDic.end() &&
        static_cast<int64_t>(stack->second.size()) < cap->second) {
        obj->doWhenReturnPool();
        obj->setReturnTime();
        p->waitObjectPoolList.push_back(obj);
        return true;
    }
    obj->dispose();
    return false;
}

void PoolManager::pushObjectToPoolStack() {
    auto* p = getInstance();
    // The count is fixed up front, so the loop stays bounded even if a dispose returns further
    // objects.
    const size_t n = p->waitObjectPoolList.size();
    for (size_t i = 0; i < n && !p->waitObjectPoolList.empty(); ++i) {
        auto obj = std::move(p->waitObjectPoolList.back());
        p->waitObjectPoolList.pop_back();
        if (!obj || obj->isPoolDispose()) continue;
        const std::string type = obj->getPoolType();
        auto cap = p->objectPoolSizeDic.find(type);
        auto stack = p->objectPoolDic.find(type);
        if (cap != p->objectPoolSizeDic.end() && stack != p->objectPoolDic.end() &&
            static_cast<int64_t>(stack->second.size()) < cap->second)
            stack->second.push_back(std::move(obj));
        else
            obj->dispose();
    }
}

void PoolManager::showInfo() {
    auto* p = getInstance();
    for (auto& type : p->order) {
        auto it = p->objectPoolDic.find(type);
        if (it == p->objectPoolDic.end()) continue;
        engine::Debug::log("pool:" + type + "   " + std::to_string(it->second.size()));
    }
}

void PoolManager::dispose() {
    auto* p = getInstance();
    // Moved out first, so that objects returned during these disposals do not change the list
    // being emptied. The clear follows because a moved-from container has no guaranteed content.
    auto waiting = std::move(p->waitObjectPoolList);
    p->waitObjectPoolList.clear();
    while (!waiting.empty()) {
        auto obj = std::move(waiting.back());
        waiting.pop_back();
        if (obj && !obj->isPoolDispose()) obj->dispose();
    }
    // With the map empty, an object returned from here on finds no stack and returnPoolObject
    // disposes it at once.
    auto stacks = std::move(p->objectPoolDic);
    p->objectPoolDic.clear();
    for (auto& [type, stack] : stacks)
        while (!stack.empty()) {
            auto obj = std::move(stack.back());
            stack.pop_back();
            if (obj && !obj->isPoolDispose()) obj->dispose();
        }
    p->objectPoolSizeDic.clear();
    p->order.clear();
}

// Objects on the waiting list are not included, while disposed ones still on the stack are.
size_t PoolManager::idleCount(const std::string& type) {
    auto* p = getInstance();
    auto it = p->objectPoolDic.find(type);
    return it == p->objectPoolDic.end() ? 0 : it->second.size();
}

size_t PoolManager::waitCount() { return getInstance()->waitObjectPoolList.size(); }
