/*
 * Owns the effects hung on an object, finds them by source id and disposes of them when they are
 * removed or run out. One timer callback serves the whole list and is registered only while some
 * effect has time left. The timer_ flag mirrors that registration, so methods that change the list
 * finish by bringing the two back in line.
 */
#include "media/HangerEffectList.h"

#include "actors/HangerEffect.h"
#include "actors/HangerEffectData.h"
#include "core/FrameTimerManager.h"

HangerEffectList::~HangerEffectList() {
    // The callback holds a raw pointer to this list and would be called on a dead object if it
    // stayed registered.
    if (timer_) FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&HangerEffectList::onCheck>(this));
}

bool HangerEffectList::timed(const HangerEffect& e) { return e.data() && e.data()->leftTime() > 0; }

bool HangerEffectList::replay(const std::string& name) {
    if (!list_) return false;
    // Searches from the newest and restarts only the first match; false tells the caller that
    // nothing by that name was there.
    for (auto it = list_->rbegin(); it != list_->rend(); ++it) {
        auto& e = *it;
        if (!e->data() || e->data()->srcId() != name) continue;
        e->resetGenerateTime();
        e->setEnable(false);
        e->setEnable(true);
        e->init();
        return true;
    }
    return false;
}

void HangerEffectList::create(const std::string& name, engine::SceneObject* owner, engine::SceneObject* avatar,
                              int32_t layer) {
    auto data = std::make_shared<HangerEffectData>(name);
    // A name without configuration adds nothing and reports nothing.
    if (!data->hasConfigData()) return;
    if (!list_) list_ = std::make_unique<std::vector<std::shared_ptr<HangerEffect>>>();
    data->layer = layer;
    auto e = std::make_shared<HangerEffect>(owner, avatar);
    e->setData(data);
    list_->push_back(e);
    if (data->leftTime() > 0) updateTimer();
}

void HangerEffectList::remove(const std::string& name) {
    if (!list_ || name.empty()) return;
    // Goes backwards because every match is removed: erasing index 3 of 5 moves index 4 down, and
    // that one was already visited. The local `e` keeps the effect alive past the erase.
    for (size_t i = list_->size(); i-- > 0;) {
        auto e = (*list_)[i];
        if (!e->data() || e->data()->srcId() != name) continue;
        e->dispose();
        list_->erase(list_->begin() + static_cast<std::ptrdiff_t>(i));
    }
    updateTimer();
}

void HangerEffectList::clear(bool clearLoads) {
    if (timer_) FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&HangerEffectList::onCheck>(this));
    timer_ = false;
    if (!list_) return;
    while (!list_->empty()) {
        auto e = list_->back();
        // Taken off the list before it is disposed, so code that runs during the dispose no longer
        // finds it.
        list_->pop_back();
        if (clearLoads) e->clearLoad();
        e->dispose();
    }
}

void HangerEffectList::clearLoad() {
    if (!list_) return;
    // Works on a copy, so a change to the list during clearLoad can't break the loop.
    const auto copy = *list_;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) (*it)->clearLoad();
}

void HangerEffectList::updateTimer() {
    bool any = false;
    if (list_)
        for (auto& e : *list_) any = any || timed(*e);
    auto* timers = FrameTimerManager::getInstance();
    const auto cb = OnTick0::bind<&HangerEffectList::onCheck>(this);
    // Acts only when the need and the flag differ, so repeated calls never register the callback
    // twice.
    if (any && !timer_) {
        timers->add(kTimer, 0.02f, cb, -1, nullptr, 10);
        timer_ = true;
    } else if (!any && timer_) {
        timers->removeCallback(cb);
        timer_ = false;
    }
}

void HangerEffectList::onCheck(float) {
    if (!list_) return;
    for (size_t i = list_->size(); i-- > 0;) {
        auto e = (*list_)[i];
        if (!e->checkDispose()) continue;
        e->dispose();
        list_->erase(list_->begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Once the last timed effect is gone, this takes the callback off from inside its own call.
    updateTimer();
}
