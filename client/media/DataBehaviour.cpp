#include "media/DataBehaviour.h"

#include "core/MsgUtil.h"
#include "engine/PlayableDirector.h"
#include "media/TimeLineData.h"
#include "media/TimeLineUtil.h"

void DataBehaviour::OnBehaviourPlay(const engine::FrameData&) {
    auto* d = TimeLineData::getInstance();
    d->step = step;
    d->gameMode = gameMode;
    d->gotoStep = gotoStep;
    d->gotoTime = gotoTime;
    d->operateType = operateType;
    d->funcPathId = funcPathId;
    d->clickObj = clickObj;
    d->checkObj = checkObj;
    d->checkTime = checkTime;
    d->conditionId = conditionId;
    TimeLineUtil::getInstance()->setUiCompEnable(false);
    MsgUtil::callFunc("TIME_LINE_PLAY_STEP");
}

void DataBehaviour::OnBehaviourPause(const engine::FrameData&) {
    if (!bPause || !bFirstPlay) return;
    bFirstPlay = false;
    TimeLineUtil::getInstance()->PauseTimeLine();
}

void DataBehaviour::OnGraphStop() {
    auto* util = TimeLineUtil::getInstance();
    auto* dir = util->director();
    // Time 0 at the graph's stop means the asset played to its end; the teardown of a graph
    // whose asset is being replaced is not an end.
    if (dir && util->playState == 1 && dir->time() == 0 && !util->replacingAsset()) util->StopTimeLine();
}

void DataBehaviour::OnPlayableDestroy() { TimeLineData::getInstance()->clean(); }
