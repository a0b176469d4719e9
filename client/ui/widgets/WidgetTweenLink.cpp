/*
 * Fills the tween engine's table of callbacks, through which tween code reaches widgets by way of
 * plain functions.
 */
#include "ui/widgets/WidgetTweenLink.h"

#include "media/TweenUtil.h"
#include "ui/widgets/PoolConnect.h"
#include "ui/widgets/SimpleComponent.h"

void WidgetTweenLink::ensureInstalled() {
    auto& link = TweenUtil::widgetLink();
    // poolLink stands for the whole table: once it is set, later calls return at once, so further
    // callbacks must be installed here with it.
    if (link.poolLink) return;
    link.poolLink = [](engine::SceneObject& o) {
        TweenUtil::WidgetLink::Pool p;
        if (auto pc = o.getComponent<PoolConnect>()) {
            // Each cast gives null when the pool target is not of that type. An object without a
            // PoolConnect gets the default Pool.
            p.target = dynamic_cast<UIComponent*>(pc->poolTarget);
            p.simple = dynamic_cast<SimpleComponent*>(pc->poolTarget);
            p.isPool = pc->isPool;
        }
        return p;
    };
    link.asComponent = [](SimpleComponent& s) -> UIComponent* { return &s; };
    link.content = [](SimpleComponent& s) { return s.mainContent(); };
    link.displayContent = [](DisplayObject& d) { return d.mainContent(); };
    link.alpha = [](SimpleComponent& s) { return s.alpha(); };
    link.setAlpha = [](UIComponent& u, float a) { u.setAlpha(a); };
    link.setTweenState = [](UIComponent& u, bool on) { u.setTweenState(on); };
    link.addAlphaTween = [](UIComponent& u, float time, float delay, float change, bool start, float offect) {
        return static_cast<int>(u.addAlphaTween(time, delay, change, start, offect));
    };
}
