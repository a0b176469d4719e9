// The timeline player and its blackboard for the scripts.
#include "engine/SceneObject.h"
#include "luabind/ClassBinder.h"
#include "media/MediaBindings.h"
#include "media/TimeLineData.h"
#include "media/TimeLineUtil.h"

// Binds the player and the blackboard to the script state, each with a constructor for a separate
// object and a getInstance for the shared one. TweenBehaviour finds its widget parent through
// TimeLineUtil::getInstance(), so InitDirector has to be called on that instance for tween clips
// to find their objects.
void TimeLineUtilBinding::bind(luabind::LuaState& st) {
    using U = TimeLineUtil;
    using D = TimeLineData;
    using S = const std::string&;
    // Play takes an optional asset name: when a script leaves it out, value_or passes an empty
    // string, which selects the default asset. The quoted names are what scripts use, so roleNmae
    // must keep its spelling.
    luabind::ClassBinder<U>(st, "TimeLineUtil")
        .constructorFunction([] { return std::make_shared<U>(); })
        .function("getInstance", [] { return U::getInstance(); })
        .method("InitDirector", [](U& u, std::shared_ptr<engine::SceneObject> obj) { u.InitDirector(obj); })
        .method("Play", [](U& u, S url, std::optional<std::string> name) { u.Play(url, name.value_or("")); })
        .method("PlayTimeLine", [](U& u) { u.PlayTimeLine(); })
        .method("PauseTimeLine", [](U& u) { u.PauseTimeLine(); })
        .method("ResumeTimeLine", [](U& u) { u.ResumeTimeLine(); })
        .method("StopTimeLine", [](U& u) { u.StopTimeLine(); })
        .method("ReplayTimeLine", [](U& u) { u.ReplayTimeLine(); })
        .method("SkipTimeLine", [](U& u) { u.SkipTimeLine(); })
        .method("GotoTimeLine", [](U& u, float times) { u.GotoTimeLine(times); })
        .method("dispose", [](U& u) { u.dispose(); })
        .property("roleNmae", &U::roleNmae)
        .end();
    // The properties point straight at the data members, with no TimeLineData setter in between,
    // so a change to a member's type also changes what scripts exchange.
    luabind::ClassBinder<D>(st, "TimeLineData")
        .constructorFunction([] { return std::make_shared<D>(); })
        .function("getInstance", [] { return D::getInstance(); })
        .method("getTextContent", [](const D& d, int32_t textType) { return d.getTextContent(textType); })
        .method("clean", [](D& d) { d.clean(); })
        .property("step", &D::step)
        .property("gameMode", &D::gameMode)
        .property("gotoStep", &D::gotoStep)
        .property("gotoTime", &D::gotoTime)
        .property("operateType", &D::operateType)
        .property("funcPathId", &D::funcPathId)
        .property("clickObj", &D::clickObj)
        .property("checkObj", &D::checkObj)
        .property("checkTime", &D::checkTime)
        .property("conditionId", &D::conditionId)
        .end();
}
