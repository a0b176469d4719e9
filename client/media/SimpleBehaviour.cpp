/*
 * Carries the steps that timeline clips with a widget share: finding the track and clip names,
 * sharing one widget through TimeLineUtil, and passing clicks on as a message. buildShowItem must
 * run before bindWidget, because the widget is looked up and stored under the names it finds.
 */
#include "media/SimpleBehaviour.h"

#include "core/MsgUtil.h"
#include "engine/PlayableDirector.h"
#include "engine/SafeMath.h"
#include "media/TimeLineData.h"
#include "media/TimeLineUtil.h"
#include "ui/widgets/SimpleComponent.h"

int32_t SimpleBehaviour::wholeUnits(float v) {
    return engine::safe::finite(v) ? engine::safe::toIntClamped<int32_t>(v) : 0;
}

void SimpleBehaviour::buildShowItem() {
    if (bEvent) TimeLineData::getInstance()->setEventDic(sign, eventType);
    if (!trackName.empty()) return;
    auto* d = TimeLineUtil::getInstance()->director();
    if (!d || !d->playableAsset()) return;
    // The loop runs on after a match, so with several root tracks of that name the last one
    // supplies both names.
    for (const auto& track : d->playableAsset()->rootTracks) {
        if (track.name != sign) continue;
        trackName = track.name;
        clipName = track.clips.empty() ? std::string() : track.clips.front().displayName;
    }
}

void SimpleBehaviour::onButtonClick(engine::PointerEventData*) {
    if (!bEvent) return;
    MsgUtil::callFunc("TIME_LINE_ON_BUTTON_CLICK", std::any(TimeLineData::getInstance()->getEventType(sign)));
}

std::shared_ptr<SimpleComponent> SimpleBehaviour::bindWidget(
    const std::function<std::shared_ptr<SimpleComponent>()>& make) {
    auto* util = TimeLineUtil::getInstance();
    if (auto w = util->getUiCompByName(trackName, clipName)) return w;
    // Nothing is bound under this clip name, so the track's other widgets are disposed before a
    // new one is made.
    util->ClenBindUICompDic(trackName);
    auto w = make();
    if (!w) return nullptr;
    w->clickScale = bClickScale;
    w->setName(sign);
    const auto handler = SimpleComponent::VoidDelegatData::bind<&SimpleBehaviour::onButtonClick>(this);
    if (bEvent)
        w->addClickFuntion(handler);
    else
        w->removeClickFuntion(handler);
    util->SetBindUICompDic(trackName, clipName, w);
    return w;
}

void SimpleBehaviour::destroyCommon() {
    TimeLineUtil::getInstance()->ClenBindUICompDic(trackName);
    TimeLineData::getInstance()->clean();
}

void SimpleBehaviour::destroyOwn(std::shared_ptr<SimpleComponent>& w) {
    if (!w) return;
    // The handler is bound to this object, so it comes off before the widget is let go; other
    // holders may keep the widget alive.
    w->removeClickFuntion(SimpleComponent::VoidDelegatData::bind<&SimpleBehaviour::onButtonClick>(this));
    w->dispose();
    w.reset();
}

void SimpleBehaviour::showWhenHidden(const std::shared_ptr<SimpleComponent>& w) {
    if (w && !w->isActive()) w->setEnable(true);
}
