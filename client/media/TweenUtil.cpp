#include "media/TweenUtil.h"

#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "ui/widgets/PoolConnect.h"

TweenUtil* TweenUtil::getInstance() { return &engine::Singletons::get<TweenUtil>(); }

int& TweenUtil::frames() { return getInstance()->frames_; }

void TweenUtil::onEnterFrame(float /*deltaTime*/) { ++frames(); }

void TweenUtil::stop(engine::SceneObject* object, bool resetAlpha) {
    if (!object) return;
    Call c;
    c.kind = "stop";
    c.object = object;
    c.resetAlpha = resetAlpha;
    calls_.push_back(c);
    if (auto link = object->getComponent<PoolConnect>())
        if (link->isPool && link->poolTarget) link->poolTarget->setTweenState(false);
}

void TweenUtil::addTweenTargetAlpha(IPoolable* component, engine::SceneObject* object, float time, float delay,
                                    float alphaChangeValue, bool bChangeStart, float offect) {
    if (!component) return;
    calls_.push_back({"alpha", object, time, delay, alphaChangeValue, offect, bChangeStart, false});
    component->setTweenState(true);
}
