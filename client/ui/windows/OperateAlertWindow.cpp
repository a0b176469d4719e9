/*
 * Holds toast records back and releases them at a steady pace onto two independent stacks. Records
 * enter through setShowData or doShowData and wait in the queue chosen by their position; the
 * timer step moves them into items, animates those and returns ended ones to a pool that both
 * stacks share.
 */
#include "ui/windows/OperateAlertWindow.h"

#include "core/FrameTimerManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "ui/windows/MainWinDefine.h"
#include "ui/windows/OperateAlerItem.h"

OperateAlertWindow::OperateAlertWindow() {
    _layer = MainWinDefine::MAX_TOP_LAYER;
    bottomstartY = MainWinDefine::V_height / 2 - 280;
    // The left stack starts 165 units above the bottom one.
    leftBottomStartY = MainWinDefine::V_height / 2 - 115;
}

void OperateAlertWindow::setShowData(const std::any& data) {
    if (!_isStart) {
        // Not started yet: every record waits in its queue (the base would keep only the last).
        addRecord(data);
        // The base gets an empty value instead of the record; should it reach doShowData,
        // addRecord ignores it, so the toast is not queued twice.
        Window::setShowData(std::any());
        return;
    }
    Window::setShowData(data);
}

void OperateAlertWindow::doShowData(const std::any& data) {
    Window::doShowData(data);
    addRecord(data);
}

void OperateAlertWindow::addRecord(const std::any& data) {
    const auto* r = std::any_cast<MsgStruct>(&data);
    if (!r) return;
    std::deque<MsgStruct>* queue = r->showpos == 2 ? &bottomStructList : r->showpos == 1 ? &leftBottomStructList : nullptr;
    if (!queue) return;
    // An eleventh waiting record pushes out the oldest, so a burst loses its earliest unshown
    // toasts.
    queue->push_back(*r);
    while (queue->size() > kQueueCap) queue->pop_front();
}

void OperateAlertWindow::buildShowItem() {
    Window::buildShowItem();
    sceneObject()->setName("OperateAlertWindow");
    FrameTimerManager::getInstance()->add("onEnterFrame", 0.01f, OnTick0::bind<&OperateAlertWindow::onEnterFrame>(this),
                                          -1, nullptr, 10);
    timerAdded_ = true;
}

void OperateAlertWindow::dispose() {
    if (_isDispose) return;
    // The base gives the items' pooled widgets back with the rest of the window's tree.
    Window::dispose();
    bottomItemList.clear();
    leftBottomItemList.clear();
    pools.clear();
    // The timer was given this object's address, so it must be removed with the same method and
    // object before the window goes away.
    if (timerAdded_) FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&OperateAlertWindow::onEnterFrame>(this));
    timerAdded_ = false;
}

std::shared_ptr<OperateAlerItem> OperateAlertWindow::getOneItem() {
    if (!pools.empty()) {
        auto item = pools.front();
        pools.erase(pools.begin());
        item->setEnable(true);
        return item;
    }
    return std::make_shared<OperateAlerItem>(content.get(), 18);
}

void OperateAlertWindow::returnOneItem(const std::shared_ptr<OperateAlerItem>& item) {
    // The item is only disabled; the caller must also take it out of its stack, or the next toast
    // would reuse an item still being animated.
    item->setEnable(false);
    pools.push_back(item);
}

void OperateAlertWindow::releaseAndAnimate(std::deque<MsgStruct>& queue,
                                           std::vector<std::shared_ptr<OperateAlerItem>>& items, float& lastTime,
                                           float interval, int32_t x, int32_t y, float now) {
    // At most one record leaves per call. The time is noted only on a release, so after a pause
    // longer than the interval the next toast appears on the first step.
    if (!queue.empty() && now - lastTime > interval) {
        lastTime = now;
        // Copied, because pop_front would leave a reference to the front element dangling.
        const MsgStruct r = queue.front();
        queue.pop_front();
        auto item = getOneItem();
        item->setData(r.msg, x, y, now, r.bgStyle, r.fontSize, r.applyGradient, r.topColor, r.bottomColor,
                      r.effectStyle, r.effectColor, r.space, r.pivot);
        items.insert(items.begin(), item);
    }
    // Counts only live items, so the stack closes up when one ends. In the left stack a fifth
    // toast can come about 0.4 s after the first and push it to index 4, which hurries it out; at
    // the bottom's 0.4 s interval the first has already ended by then.
    int32_t index = 0;
    for (size_t i = 0; i < items.size();) {
        if (items[i]->isEnd()) {
            returnOneItem(items[i]);
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        items[i]->update(index++);
        ++i;
    }
}

void OperateAlertWindow::onEnterFrame(float) {
    if (_isDispose || !content) return;
    const float now = engine::Time::realtimeSinceStartup();
    releaseAndAnimate(bottomStructList, bottomItemList, lastBottomTime, kBottomInterval, bottomstartX, bottomstartY, now);
    releaseAndAnimate(leftBottomStructList, leftBottomItemList, lastTopTime, kLeftBottomInterval, leftBottomStartX,
                      leftBottomStartY, now);
}
