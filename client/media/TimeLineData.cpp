/*
 * Holds the values that timeline clips and scripts pass to one another, in one shared instance.
 * Clips write event types by name and texts by type, readers get 0 or an empty string for a
 * missing entry, and clean resets it all between timelines.
 */
#include "media/TimeLineData.h"

#include "engine/Singletons.h"

TimeLineData* TimeLineData::getInstance() { return &engine::Singletons::get<TimeLineData>(); }

void TimeLineData::setEventDic(const std::string& name, int32_t eventType) {
    if (name.empty()) return;
    // The map is made at the first write, since clean drops it.
    if (!eventDic) eventDic = std::make_unique<std::map<std::string, int32_t>>();
    (*eventDic)[name] = eventType;
}

int32_t TimeLineData::getEventType(const std::string& name) const {
    if (name.empty() || !eventDic) return 0;
    auto it = eventDic->find(name);
    return it == eventDic->end() ? 0 : it->second;
}

void TimeLineData::setTextContent(int32_t textType, const std::string& content) {
    // This depends on the current gameMode, so the mode must be set before the text arrives.
    if (textType <= 0 && gameMode == 2) return;
    if (!contentDic) contentDic = std::make_unique<std::map<int32_t, std::string>>();
    (*contentDic)[textType] = content;
}

std::string TimeLineData::getTextContent(int32_t textType) const {
    if (!contentDic) return "";
    auto it = contentDic->find(textType);
    return it == contentDic->end() ? "" : it->second;
}

void TimeLineData::clean() {
    step = gameMode = gotoStep = operateType = funcPathId = conditionId = 0;
    gotoTime = checkTime = 0;
    clickObj.clear();
    checkObj.clear();
    eventDic.reset();
    contentDic.reset();
}
