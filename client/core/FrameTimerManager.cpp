/*
 * Keeps timers in a flat list and runs the due ones from frameHandle. Registration and removal
 * look a timer up by its callback and mark it through _setEnd, while erasing is left to the tick,
 * so a callback may add or remove timers during a tick. clear is the exception that empties the
 * list at once.
 */
#include "core/FrameTimerManager.h"

#include "engine/Singletons.h"
#include "engine/Time.h"

FrameTimerManager* FrameTimerManager::getInstance() { return &engine::Singletons::get<FrameTimerManager>(); }

void FrameTimerManager::add(const std::string& name, float delay, const OnTick0& callback, int32_t repeat,
                            const OnTick0& onOver, int32_t priority) {
    if (!callback) return;
    for (auto& item : list) {
        if (item->callback.expired()) item->_setEnd = true;
        if (item->callback == callback) {
            // Name, onOver, priority and lastTime stay as they were. A timer that last ran at 10 s
            // and gets a delay of 5 at 12 s comes due after 15 s, not 17 s.
            item->delay = delay;
            item->repeat = repeat;
            item->_setEnd = false;
            return;
        }
    }
    auto item = std::make_shared<TimeFrameItem>();
    item->name = name;
    item->delay = delay;
    item->repeat = repeat;
    item->callback = callback;
    item->onOver = onOver;
    item->lastTime = engine::Time::realtimeSinceStartup();
    item->priority = priority;
    list.push_back(std::move(item));
}

void FrameTimerManager::delayCall(float delay, const OnTick0& callback) {
    add("delayCall", delay, callback, 1, nullptr, 10);
}

void FrameTimerManager::removeCallback(const OnTick0& callback) {
    if (auto* item = getFrameItem(callback)) {
        // With its callback gone the item no longer matches in add, so adding the same callback
        // later creates a fresh timer.
        item->callback = nullptr;
        item->onOver = nullptr;
        item->_setEnd = true;
    }
}

TimeFrameItem* FrameTimerManager::getFrameItem(const OnTick0& callback) {
    const int32_t i = hasFunction(callback);
    return i < 0 ? nullptr : list[static_cast<size_t>(i)].get();
}

int32_t FrameTimerManager::hasFunction(const OnTick0& callback) {
    if (callback == nullptr) return -1;  // one whose owner is gone is still found, to be ended
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& item = *list[i];
        if (!item.isEnd() && item.callback == callback) return static_cast<int32_t>(i);
    }
    return -1;
}

void FrameTimerManager::frameHandle() {
    const float now = engine::Time::realtimeSinceStartup();
    // Callbacks may append timers (beyond the visited range) or clear the list, so the index is
    // checked against the live size on every step.
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        TimeFrameItem& item = *list[i];
        if (item.isEnd()) {
            // Walking backwards makes this erase harmless to the walk: only items already visited
            // move down.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!item.isDue(now)) continue;
        std::shared_ptr<TimeFrameItem> running = list[i];  // survives clear() from its callback
        running->exec(now);
    }
}

void FrameTimerManager::clear() { list.clear(); }
