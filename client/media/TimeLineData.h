#pragma once
// The timeline's blackboard: the values of the current data clip (read by the scripts when
// "TIME_LINE_PLAY_STEP" arrives), the event types of clickable clips and the texts that text
// clips show.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class TimeLineData {
public:
    static TimeLineData* getInstance();

    int32_t step = 0;
    /// Mode 2 refuses text contents of type 0 or less.
    int32_t gameMode = 0;
    int32_t gotoStep = 0;
    float gotoTime = 0;
    int32_t operateType = 0;
    int32_t funcPathId = 0;
    std::string clickObj;
    std::string checkObj;
    float checkTime = 0;
    int32_t conditionId = 0;

    /// Nothing for an empty name; a later write replaces the type.
    void setEventDic(const std::string& name, int32_t eventType);
    /// 0 for an empty or unknown name.
    int32_t getEventType(const std::string& name) const;
    void setTextContent(int32_t textType, const std::string& content);
    /// "" when none is stored.
    std::string getTextContent(int32_t textType) const;
    /// The plain fields back to their defaults; both maps dropped.
    void clean();

private:
    std::unique_ptr<std::map<std::string, int32_t>> eventDic;
    std::unique_ptr<std::map<int32_t, std::string>> contentDic;
};
