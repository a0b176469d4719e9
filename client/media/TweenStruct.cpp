/*
 * Keeps a tween record's transform usable and reaches the pooled widget behind it through the
 * hooks in TweenUtil::widgetLink(). The widget is looked up from the transform on each use, and an
 * unset hook or unpooled object makes the alpha and flag calls do nothing.
 */
#include "media/TweenStruct.h"

#include <cstring>

#include "engine/RectTransform.h"
#include "media/TweenUtil.h"

engine::Transform* TweenStruct::replacementTf() {
    if (engine::alive(content)) {
        setTf(&content->transform());
        return tf_.get();
    }
    return nullptr;
}

void TweenStruct::setTf(engine::Transform* t) {
    tf_ = t ? std::static_pointer_cast<engine::Transform>(t->shared_from_this()) : nullptr;
    // Compares the exact type name, so a subclass with another name is not counted.
    isRectTf = t && std::strcmp(t->typeName(), engine::RectTransform::kTypeName) == 0;
}

namespace {
/// The pooled widget of the transform's object, when the pool manages it.
UIComponent* pooledWidget(engine::Transform* t) {
    auto& link = TweenUtil::widgetLink();
    if (!engine::alive(t) || !engine::alive(t->sceneObject()) || !link.poolLink) return nullptr;
    auto pool = link.poolLink(*t->sceneObject());
    return pool.isPool ? pool.target : nullptr;
}
}  // namespace

void TweenStruct::resetAlpha() {
    const TweenStateStruct* last = nullptr;
    // Steps ending at 2 and 1.5 pick the first; on a tie the earlier added step stays.
    for (const auto* s : states)
        if (s->targetAlpha && (!last || s->delay + s->time > last->delay + last->time)) last = s;
    if (!last) return;
    auto& link = TweenUtil::widgetLink();
    if (auto* w = pooledWidget(tf_.get()); w && link.setAlpha) link.setAlpha(*w, *last->targetAlpha);
}

void TweenStruct::setNull() {
    auto& link = TweenUtil::widgetLink();
    // Must precede tf_.reset(), since the widget is found through the transform.
    if (auto* w = pooledWidget(tf_.get()); w && link.setTweenState) link.setTweenState(*w, false);
    tf_.reset();
    content.reset();
    component = nullptr;
    states.clear();
    isRectTf = false;
}
