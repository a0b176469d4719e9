// The background download for the scripts: start, pause, speed and limits, and the run's
// figures as properties.
#include "luabind/ClassBinder.h"
#include "update/UpdateBindings.h"
#include "update/UpdateResManager.h"

void UpdateResManagerBinding::bind(luabind::LuaState& st) {
    using R = UpdateResManager;
    luabind::ClassBinder<R>(st, "UpdateResManager")
        .singleton(&R::getInstance)
        .method("initDefaultState", &R::initDefaultState)
        .method("startLoad", &R::startLoad)
        .method("stopLoad", &R::stopLoad)
        .method("getSpeed", &R::getSpeed)
        .method("setLimitSpeed", &R::setLimitSpeed)
        .method("setLimitSleepTime", &R::setLimitSleepTime)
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
