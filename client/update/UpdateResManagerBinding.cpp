// The background downloads for the scripts: start, pause, speed and limits, and the run's
// figures as properties. The loader-driven queue takes its list as native entries (the
// list the update controller made).
#include "luabind/ClassBinder.h"
#include "update/UpdateBindings.h"
#include "update/AutoUpdateVo.h"
#include "update/UpdateResManager.h"
#include "update/UpdateResourceBackground.h"

void UpdateResManagerBinding::bind(luabind::LuaState& st) {
    using R = UpdateResManager;
    luabind::ClassBinder<R>(st, "UpdateResManager")
        .singleton(&R::getInstance)
        .method("initDefaultState", &R::initDefaultState)
        .method("startLoad", &R::startLoad)
        .method("stopLoad", &R::stopLoad)
        .method("getSpeed", &R::getSpeed)
        .method("setLimitSpeed", &R::setLimitSpeed)
        // A sleep at or below 0 is none, so -inf is 0; +inf stays refused.
        .method("setLimitSleepTime", [](R& r, luabind::Meaningful<float, luabind::NonFinite::NegativeInfinity> s) {
            r.setLimitSleepTime(s);
        })
        .method("ShowCalcDownSchedule", &R::ShowCalcDownSchedule)
        .property("calcDownIntervalTime", &R::calcDownIntervalTime)
        .property("maxErrorDownNum", &R::maxErrorDownNum)
        .property("finishCheckMaxNum", &R::finishCheckMaxNum)
        .property("isUpdatingBgOver", &R::isUpdatingBgOver)
        .property("isLoading", [](const R& r) { return r.isLoading(); })
        .property("currentProgress", [](const R& r) { return r.currentProgress(); })
        .property("limitSpeed", [](R& r) { return r.limitSpeed(); })
        .property("limitSleepTime", [](R& r) { return r.limitSleepTime(); })
        .end();
}

void UpdateResourceBackgroundBinding::bind(luabind::LuaState& st) {
    using B = UpdateResourceBackground;
    luabind::ClassBinder<B>(st, "UpdateResourceBackground")
        .singleton(&B::getInstance)
        .method("init", [](B& b, std::vector<std::shared_ptr<AutoUpdateVo>> list, int32_t total) {
            b.init(std::move(list), total);
        })
        .method("initDefaultState", &B::initDefaultState)
        .method("startLoad", &B::startLoad)
        .method("stopLoad", &B::stopLoad)
        .method("getSpeed", &B::getSpeed)
        .property("isLoading", [](const B& b) { return b.isLoading(); })
        .property("currentProgress", [](const B& b) { return b.currentProgress(); })
        .end();
}
