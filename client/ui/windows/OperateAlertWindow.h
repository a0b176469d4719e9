#pragma once
// The toast window: two queues of toast records (bottom and left-bottom), each releasing
// one toast at a fixed interval onto a stack of animated items. It opens during start-up
// and stays; every `OperateAlert.show` reaches it as the data of an open request. Records
// handed over before the window has started are all queued, not just the last.
#include <any>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "ui/windows/OperateAlert.h"
#include "ui/windows/Window.h"

class OperateAlerItem;

class OperateAlertWindow : public Window {
    ENGINE_COMPONENT(OperateAlertWindow)
public:
    using MsgStruct = OperateAlert::MsgStruct;
    static constexpr size_t kQueueCap = 10;
    static constexpr float kBottomInterval = 0.4f;
    static constexpr float kLeftBottomInterval = 0.1f;

    OperateAlertWindow();
    void setShowData(const std::any& data) override;
    void dispose() override;

    /// An idle item enabled again, or a new one in the content.
    std::shared_ptr<OperateAlerItem> getOneItem();
    void returnOneItem(const std::shared_ptr<OperateAlerItem>& item);
    /// The timer step: releases due records and animates the shown items.
    void onEnterFrame(float);

    static constexpr int32_t bottomstartX = 0;
    static constexpr int32_t leftBottomStartX = 200;
    int32_t bottomstartY = 0;
    int32_t leftBottomStartY = 0;

    std::vector<std::shared_ptr<OperateAlerItem>> pools;
    /// Newest first.
    std::vector<std::shared_ptr<OperateAlerItem>> bottomItemList;
    std::vector<std::shared_ptr<OperateAlerItem>> leftBottomItemList;
    /// Oldest first, at most `kQueueCap`.
    std::deque<MsgStruct> bottomStructList;
    std::deque<MsgStruct> leftBottomStructList;
    float lastTopTime = 0;
    float lastBottomTime = 0;

protected:
    void buildShowItem() override;
    void doShowData(const std::any& data) override;

private:
    /// Routes a record to its queue; anything else is ignored.
    void addRecord(const std::any& data);
    void releaseAndAnimate(std::deque<MsgStruct>& queue, std::vector<std::shared_ptr<OperateAlerItem>>& items,
                           float& lastTime, float interval, int32_t x, int32_t y, float now);
    bool timerAdded_ = false;
};
