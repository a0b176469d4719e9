#include "media/TweenUtil.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/MsgUtil.h"
#include "engine/Debug.h"
#include "engine/RectTransform.h"
#include "engine/SafeMath.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "luabind/Contained.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

struct LinkState {
    TweenUtil::WidgetLink link;
    int frames = 0;
};
LinkState& linkState() { return engine::Singletons::get<LinkState>(); }

float now() { return engine::Time::realtimeSinceStartup(); }

Vector3 readPos(engine::Transform* tf, bool rect) {
    if (!rect) return tf->localPosition();
    auto* rt = static_cast<engine::RectTransform*>(tf);
    auto ap = rt->anchoredPosition();
    return {ap.x, ap.y, rt->localPosition().z};
}

// Inlined into the pass, where a plain transform's write is one call.
[[gnu::always_inline]] inline void writePos(engine::Transform* tf, bool rect, const Vector3& p) {
    if (!rect) {
        tf->setLocalPosition(p);
        return;
    }
    auto* rt = static_cast<engine::RectTransform*>(tf);
    rt->setAnchoredPosition({p.x, p.y});
    auto lp = rt->localPosition();
    if (lp.z != p.z) {
        lp.z = p.z;
        rt->setLocalPosition(lp);
    }
}

TweenUtil::WidgetLink::Pool poolOf(engine::Transform* tf) {
    auto& link = TweenUtil::widgetLink();
    if (!engine::alive(tf) || !engine::alive(tf->sceneObject()) || !link.poolLink) return {};
    return link.poolLink(*tf->sceneObject());
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

bool finiteVec(const TweenUtil::V3& v) {
    using engine::safe::finite;
    return !v || (finite(v->x) && finite(v->y) && finite(v->z));
}
bool finiteRot(const TweenUtil::Q& q) {
    using engine::safe::finite;
    return !q || (finite(q->x) && finite(q->y) && finite(q->z) && finite(q->w));
}

/// A step's numbers come from scripts (the binding refuses what is not finite there), from
/// native callers and from what those computed (a time divided by a rate of 0). A step with
/// a time, delay, overshoot, alpha change or target that is not finite would never finish
/// and would write NaN into its object, so it is refused here, where it enters, with one
/// log line; the caller then treats it as a request that queues nothing.
bool acceptStep(float time, float delay, float offect) {
    using engine::safe::finite;
    if (finite(time) && finite(delay) && finite(offect)) return true;
    engine::Debug::logError("tween refused: time " + std::to_string(time) + ", delay " + std::to_string(delay) +
                            ", offect " + std::to_string(offect) + " (finite numbers expected)");
    return false;
}
bool acceptTargets(const TweenUtil::V3& a, const TweenUtil::V3& b, const TweenUtil::Q& r, const TweenUtil::V3& c,
                   const TweenUtil::V3& d) {
    if (finiteVec(a) && finiteVec(b) && finiteRot(r) && finiteVec(c) && finiteVec(d)) return true;
    engine::Debug::logError("tween refused: a start or target value is not a finite number");
    return false;
}
// The change is limited to 0..1 with the widget's alpha, so an infinity reaches an end; NaN
// reaches none.
bool acceptAlpha(float change) {
    if (change == change) return true;
    engine::Debug::logError("tween refused: alpha change " + std::to_string(change) + " (a number expected)");
    return false;
}

}  // namespace

TweenUtil::WidgetLink& TweenUtil::widgetLink() { return linkState().link; }

TweenUtil* TweenUtil::getInstance() { return &engine::Singletons::get<TweenUtil>(); }

int& TweenUtil::frames() { return linkState().frames; }

TweenUtil::~TweenUtil() = default;

float TweenUtil::backOut(float b, float offect) {
    const float u = b - 1;
    return u * u * ((offect + 1) * u + offect) + 1;
}

void TweenUtil::callScript(const Ref& table, const Ref& fun, float callParam) {
    if (!table || !fun || fun->isReleased()) return;
    luabind::contained("tween completion callback",
                       [&] { fun->call(table.get(), std::any(static_cast<double>(callParam))); });
}

// ---- pools ------------------------------------------------------------------------------

TweenStruct* TweenUtil::getIdleTweenStruct() {
    if (!idleTweenStructList_.empty()) {
        auto* r = idleTweenStructList_.back();
        idleTweenStructList_.pop_back();
        r->idle = false;
        return r;
    }
    if (recordsMade_ % kBlock == 0) recordBlocks_.push_back(std::make_unique<TweenStruct[]>(kBlock));
    return &recordBlocks_.back()[recordsMade_++ % kBlock];
}

TweenStateStruct* TweenUtil::getIdleTweenStateStruct() {
    if (!idleTweenStateStructList_.empty()) {
        auto* s = idleTweenStateStructList_.back();
        idleTweenStateStructList_.pop_back();
        s->idle = false;
        return s;
    }
    if (stepsMade_ % kBlock == 0) stepBlocks_.push_back(std::make_unique<TweenStateStruct[]>(kBlock));
    return &stepBlocks_.back()[stepsMade_++ % kBlock];
}

void TweenUtil::returnTweenStateStruct(TweenStateStruct* s) {
    if (!s || s->idle) return;
    s->setNull();
    s->idle = true;
    idleTweenStateStructList_.push_back(s);
}

void TweenUtil::returnTweenStruct(TweenStruct* ttd, bool bResetAlpha) {
    if (!ttd || ttd->idle) return;
    if (bResetAlpha) ttd->resetAlpha();
    for (auto it = ttd->states.rbegin(); it != ttd->states.rend(); ++it) returnTweenStateStruct(*it);
    ttd->setNull();
    ttd->idle = true;
    idleTweenStructList_.push_back(ttd);
}

void TweenUtil::removeRecord(int index, bool bResetAlpha) {
    if (index < 0 || index >= static_cast<int>(list_.size())) return;
    TweenStruct* r = list_[static_cast<size_t>(index)];
    list_.erase(list_.begin() + index);
    returnTweenStruct(r, bResetAlpha);
}

int TweenUtil::getTweenStruct(engine::Transform* tf) {
    if (!tf) return -1;
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i]->tf() == tf) return static_cast<int>(i);
    return -1;
}

int TweenUtil::getTweenStruct(engine::SceneObject* go) {
    if (!engine::alive(go)) return -1;
    return getTweenStruct(&go->transform());
}

// ---- adding -------------------------------------------------------------------------------

TweenStruct* TweenUtil::recordFor(engine::Transform* tf, const std::shared_ptr<engine::SceneObject>& content,
                                  bool raiseFlag) {
    int i = getTweenStruct(tf);
    if (i >= 0) return list_[static_cast<size_t>(i)];
    auto* r = getIdleTweenStruct();
    r->setTf(tf);
    r->content = content;
    r->startTime = now();
    list_.push_back(r);
    if (raiseFlag) {
        auto pool = poolOf(tf);
        if (pool.isPool && pool.target && widgetLink().setTweenState) widgetLink().setTweenState(*pool.target, true);
    }
    return r;
}

void TweenUtil::queue(engine::Transform* tf, const std::shared_ptr<engine::SceneObject>& content, float time,
                      float delay, V3 startPos, V3 targetPos, Q targetRot, V3 startScale, V3 targetScale, Ref table,
                      Ref fun, const TweenCallback& callFun, float offect, bool delayShow, float callParam) {
    if ((!targetPos && !targetRot && !targetScale) || !engine::alive(tf) || !acceptStep(time, delay, offect) ||
        !acceptTargets(startPos, targetPos, targetRot, startScale, targetScale)) {
        callScript(table, fun, callParam);
        if (callFun) callFun();
        return;
    }
    TweenStruct* r = recordFor(tf, content, true);
    auto* s = getIdleTweenStateStruct();
    s->time = time;
    s->delay = delay;
    s->startPos = startPos;
    s->targetPos = targetPos;
    s->targetRot = targetRot;
    s->startScale = startScale;
    s->targetScale = targetScale;
    s->offect = offect;
    s->delayShow = delayShow;
    s->table = std::move(table);
    s->fun = std::move(fun);
    s->callParam = callParam;
    s->callFun = callFun;
    r->states.push_back(s);
}

void TweenUtil::addTween(engine::SceneObject* go, float time, float delay, V3 targetPos, Q targetRot,
                         V3 targetScale, Ref table, Ref fun, float offect, bool delayShow, float callParam) {
    if (!engine::alive(go)) {
        callScript(table, fun, callParam);
        return;
    }
    queue(&go->transform(), go->shared_from_this(), time, delay, std::nullopt, targetPos, targetRot, std::nullopt,
          targetScale, std::move(table), std::move(fun), nullptr, offect, delayShow, callParam);
}

void TweenUtil::addTween(engine::SceneObject* go, engine::Transform* tf, float time, float delay, V3 targetPos,
                         Q targetRot, V3 targetScale, Ref table, Ref fun, float offect, bool delayShow,
                         float callParam) {
    if (!engine::alive(go)) {
        callScript(table, fun, callParam);
        return;
    }
    queue(tf, go->shared_from_this(), time, delay, std::nullopt, targetPos, targetRot, std::nullopt, targetScale,
          std::move(table), std::move(fun), nullptr, offect, delayShow, callParam);
}

void TweenUtil::addTfTween(engine::Transform* tf, float time, float delay, V3 targetPos, Q targetRot, V3 targetScale,
                           Ref table, Ref fun, float offect, bool delayShow, float callParam) {
    queue(tf, nullptr, time, delay, std::nullopt, targetPos, targetRot, std::nullopt, targetScale, std::move(table),
          std::move(fun), nullptr, offect, delayShow, callParam);
}

void TweenUtil::addTween(engine::SceneObject* go, float time, float delay, V3 targetPos, Q targetRot, V3 targetScale,
                         const TweenCallback& callFun, float offect, bool delayShow) {
    if (!engine::alive(go)) {
        if (callFun) callFun();
        return;
    }
    addTfTween(&go->transform(), time, delay, targetPos, targetRot, targetScale, callFun, offect, delayShow);
}

void TweenUtil::addTfTween(engine::Transform* tf, float time, float delay, V3 targetPos, Q targetRot, V3 targetScale,
                           const TweenCallback& callFun, float offect, bool delayShow) {
    addTfTween(tf, time, delay, std::nullopt, targetPos, targetRot, std::nullopt, targetScale, callFun, offect,
               delayShow);
}

void TweenUtil::addTfTween(engine::Transform* tf, float time, float delay, V3 startPos, V3 targetPos, Q targetRot,
                           V3 startScale, V3 targetScale, const TweenCallback& callFun, float offect,
                           bool delayShow) {
    queue(tf, nullptr, time, delay, startPos, targetPos, targetRot, startScale, targetScale, nullptr, nullptr,
          callFun, offect, delayShow, 0);
}

void TweenUtil::addTweenTargetAlpha(engine::SceneObject* go, float time, float delay, float alphaChangeValue,
                                    bool bChangeStart, Ref table, Ref fun, float offect, bool delayShow,
                                    float callParam) {
    if (!engine::alive(go)) {
        callScript(table, fun, callParam);
        return;
    }
    alphaOnTransform(&go->transform(), go->shared_from_this(), time, delay, alphaChangeValue, bChangeStart,
                     std::move(table), std::move(fun), offect, delayShow, callParam);
}

void TweenUtil::addTweenTargetAlpha(engine::Transform* tf, float time, float delay, float alphaChangeValue,
                                    bool bChangeStart, Ref table, Ref fun, float offect, bool delayShow,
                                    float callParam) {
    alphaOnTransform(tf, nullptr, time, delay, alphaChangeValue, bChangeStart, std::move(table), std::move(fun),
                     offect, delayShow, callParam);
}

void TweenUtil::alphaOnTransform(engine::Transform* tf, const std::shared_ptr<engine::SceneObject>& content,
                                 float time, float delay, float alphaChangeValue, bool bChangeStart, Ref table,
                                 Ref fun, float offect, bool delayShow, float callParam) {
    if (!engine::alive(tf) || alphaChangeValue == 0 || !acceptStep(time, delay, offect) ||
        !acceptAlpha(alphaChangeValue) ||
        addTfTweenAlpha(tf, time, delay, alphaChangeValue, bChangeStart, offect) == 0) {
        callScript(table, fun, callParam);
        return;
    }
    if ((delay > 0 && delayShow) || (table && fun)) {
        // The carrier: no targets, it ends with the alpha steps and brings their callback.
        TweenStruct* r = recordFor(tf, content, false);
        auto* s = getIdleTweenStateStruct();
        s->time = time;
        s->delay = delay;
        s->delayShow = delayShow;
        s->table = std::move(table);
        s->fun = std::move(fun);
        s->callParam = callParam;
        r->states.push_back(s);
    }
}

void TweenUtil::addTweenTargetAlpha(SimpleComponent* component, float time, float delay, float alphaChangeValue,
                                    bool bChangeStart, float offect) {
    auto& link = widgetLink();
    if (!component || !link.content || !acceptStep(time, delay, offect) || !acceptAlpha(alphaChangeValue)) return;
    engine::SceneObject* obj = link.content(*component);
    if (!engine::alive(obj)) return;
    engine::Transform* tf = &obj->transform();
    int i = getTweenStruct(tf);
    TweenStruct* r = nullptr;
    if (i < 0) {
        if (link.asComponent && link.setTweenState)
            if (auto* w = link.asComponent(*component)) link.setTweenState(*w, true);
        r = getIdleTweenStruct();
        r->component = component;
        r->setTf(tf);
        r->startTime = now();
        list_.push_back(r);
    } else {
        r = list_[static_cast<size_t>(i)];
        if (!r->component) r->component = component;
    }
    auto* s = getIdleTweenStateStruct();
    s->time = time;
    s->delay = delay;
    s->alphaChangeVal = alphaChangeValue;
    s->bAlphaChangeStart = bChangeStart;
    s->offect = offect;
    if (delay <= 0 && bChangeStart && link.alpha) {
        const float a = link.alpha(*component);
        const float v = clamp01(a + alphaChangeValue);
        s->startAlpha = v;
        s->targetAlpha = a;
        if (link.asComponent && link.setAlpha)
            if (auto* w = link.asComponent(*component)) link.setAlpha(*w, v);
    }
    r->states.push_back(s);
}

int TweenUtil::addTfTweenAlpha(engine::Transform* tf, float time, float delay, float alphaChangeValue,
                               bool bChangeStart, float offect) {
    if (!engine::alive(tf)) return 0;
    auto pool = poolOf(tf);
    if (pool.target) {
        if (pool.simple) {
            addTweenTargetAlpha(pool.simple, time, delay, alphaChangeValue, bChangeStart, offect);
            return 1;
        }
        auto& link = widgetLink();
        return link.addAlphaTween ? link.addAlphaTween(*pool.target, time, delay, alphaChangeValue, bChangeStart, offect)
                                  : 0;
    }
    int n = 0;
    for (int c = 0; c < tf->childCount(); ++c)
        n += addTfTweenAlpha(tf->getChild(c), time, delay, alphaChangeValue, bChangeStart, offect);
    return n;
}

// ---- stopping -----------------------------------------------------------------------------

void TweenUtil::stop(engine::Transform* tf, bool bResetAlpha) {
    if (bResetAlpha && engine::alive(tf)) stopAlphaTween(tf, true);
    removeRecord(getTweenStruct(tf), false);
}

void TweenUtil::stop(engine::SceneObject* go, bool bResetAlpha) {
    if (!engine::alive(go)) return;
    stop(&go->transform(), bResetAlpha);
}

void TweenUtil::stop(DisplayObject* obj, bool bResetAlpha) {
    auto& link = widgetLink();
    if (!obj || !link.displayContent) return;
    if (auto* go = link.displayContent(*obj); engine::alive(go)) stop(go, bResetAlpha);
}

void TweenUtil::stopAlphaTween(engine::Transform* tf, bool bResetAlpha) {
    if (!engine::alive(tf)) return;
    if (poolOf(tf).target) {
        removeRecord(getTweenStruct(tf), bResetAlpha);
        return;
    }
    for (int c = 0; c < tf->childCount(); ++c) stopAlphaTween(tf->getChild(c), bResetAlpha);
}

void TweenUtil::dispose() {
    while (!completeTweenStateList_.empty()) {
        auto* s = completeTweenStateList_.back();
        completeTweenStateList_.pop_back();
        returnTweenStateStruct(s);
    }
    auto records = std::move(list_);
    list_.clear();
    for (auto* r : records) returnTweenStruct(r, false);
}

// ---- the pass -----------------------------------------------------------------------------

void TweenUtil::onEnterFrame(float /*deltaTime*/) {
    ++frames();
    getInstance()->enterFrame();
}

void TweenUtil::enterFrame() {
    auto& link = widgetLink();
    if (list_.empty()) {
        if (_bTweening) {
            _bTweening = false;
            MsgUtil::callFunc("GAME_TWEENING", std::any(false));
        }
        return;
    }
    // Real time is read once: every record of the pass sees the same moment.
    const float passTime = now();
    for (int i = static_cast<int>(list_.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(list_.size())) continue;  // an activation stopped tweens
        TweenStruct* r = list_[static_cast<size_t>(i)];
        // Records, steps and transforms lie apart in memory: the next record's are asked
        // for while this one is worked on.
        if (i >= 2) __builtin_prefetch(list_[static_cast<size_t>(i) - 2]);
        if (i >= 1) list_[static_cast<size_t>(i) - 1]->prefetch();
        engine::Transform* tf = r->tf();
        if (!tf) {
            removeRecord(i, false);
            continue;
        }
        const float e = passTime - r->startTime;
        UIComponent* widget = (r->component && link.asComponent) ? link.asComponent(*r->component) : nullptr;
        for (int j = static_cast<int>(r->states.size()) - 1; j >= 0; --j) {
            TweenStateStruct* s = r->states[static_cast<size_t>(j)];
            if (e >= s->delay + s->time) {
                if (s->targetPos) writePos(tf, r->isRectTf, *s->targetPos);
                if (s->targetAlpha && widget && link.setAlpha) link.setAlpha(*widget, *s->targetAlpha);
                if (s->targetRot) tf->setLocalRotation(*s->targetRot);
                if (s->targetScale) tf->setLocalScale(*s->targetScale);
                completeTweenStateList_.push_back(s);
                r->states.erase(r->states.begin() + j);
                continue;
            }
            if (e < s->delay) continue;
            if (s->delayShow) {
                s->delayShow = false;
                if (engine::alive(tf->sceneObject())) tf->sceneObject()->setActive(true);
                // Behaviours woken by the activation may have stopped this record.
                if (j >= static_cast<int>(r->states.size()) || r->states[static_cast<size_t>(j)] != s ||
                    !engine::alive(tf))
                    break;
            }
            const float b = (e - s->delay) / s->time;
            if (s->targetPos) {
                Vector3 p = readPos(tf, r->isRectTf);
                if (s->offect != 0) {
                    if (!s->startPos) s->startPos = p;
                    writePos(tf, r->isRectTf, *s->startPos + (*s->targetPos - *s->startPos) * backOut(b, s->offect));
                } else {
                    writePos(tf, r->isRectTf, p + (*s->targetPos - p) * b);
                }
            }
            if (s->targetRot) {
                Quaternion q = tf->localRotation();
                const Quaternion& t = *s->targetRot;
                tf->setLocalRotation({q.x + (t.x - q.x) * b, q.y + (t.y - q.y) * b, q.z + (t.z - q.z) * b,
                                      q.w + (t.w - q.w) * b});
            }
            if (s->targetScale) {
                Vector3 p = tf->localScale();
                if (s->offect != 0) {
                    if (!s->startScale) s->startScale = p;
                    tf->setLocalScale(*s->startScale + (*s->targetScale - *s->startScale) * backOut(b, s->offect));
                } else {
                    tf->setLocalScale(p + (*s->targetScale - p) * b);
                }
            }
            if (s->alphaChangeVal && r->component && widget && link.alpha && link.setAlpha) {
                if (!s->startAlpha) {
                    const float a = link.alpha(*r->component);
                    const float v = clamp01(a + *s->alphaChangeVal);
                    s->startAlpha = s->bAlphaChangeStart ? v : a;
                    s->targetAlpha = s->bAlphaChangeStart ? a : v;
                }
                const float a0 = *s->startAlpha, a1 = *s->targetAlpha;
                link.setAlpha(*widget, s->offect != 0 ? a0 + (a1 - a0) * backOut(b, s->offect)
                                                      : clamp01(a0 + (a1 - a0) * b));
            }
        }
        if (r->states.empty() && i < static_cast<int>(list_.size()) && list_[static_cast<size_t>(i)] == r)
            removeRecord(i, false);
    }
    // Callbacks after the pass. Each step leaves the list before its callbacks run, so a
    // callback may add, stop or dispose freely.
    while (!completeTweenStateList_.empty()) {
        TweenStateStruct* s = completeTweenStateList_.back();
        completeTweenStateList_.pop_back();
        Ref table = std::move(s->table), fun = std::move(s->fun);
        s->table.reset();
        s->fun.reset();
        const float param = s->callParam;
        TweenCallback callFun = std::move(s->callFun);
        s->callFun = nullptr;
        returnTweenStateStruct(s);
        if (table && fun) {
            callScript(table, fun, param);
            fun->release();
            table->release();
        }
        if (callFun) callFun();
    }
    if (!list_.empty() && !_bTweening) {
        _bTweening = true;
        MsgUtil::callFunc("GAME_TWEENING", std::any(true));
    } else if (list_.empty() && _bTweening) {
        _bTweening = false;
        MsgUtil::callFunc("GAME_TWEENING", std::any(false));
    }
}
