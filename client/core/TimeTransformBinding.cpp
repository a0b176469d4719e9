/*
 * Exposes the TimeTransform singleton to scripts under its C++ member names. queue gives the
 * registry bindTimeTransform, which needs a LuaState and describes the class in one ClassBinder
 * chain. Members with a single form are bound by pointer, so a changed signature in TimeTransform
 * changes what scripts must pass.
 */
#include "core/TimeTransformBinding.h"

#include "core/TimeTransform.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"

namespace {

using T = TimeTransform;

void bindTimeTransform(luabind::LuaState& st) {
    luabind::ClassBinder<T>(st, "TimeTransform")
        .singleton(&T::getInstance)
        .method("secondFill", [](T& t, const std::string& s, int32_t len, const std::string& fill) {
            // secondFill is overloaded, so two lambdas pick the form: this one takes a text, the
            // next a whole number that TimeTransform writes in decimal before padding.
            return t.secondFill(s, len, fill);
        })
        .method("secondFill",
                [](T& t, int64_t n, int32_t len, const std::string& fill) { return t.secondFill(n, len, fill); })
        .method("transSeconds6", &T::transSeconds6)
        .method("transSeconds9", &T::transSeconds9)
        .method("transSeconds16", &T::transSeconds16)
        .method("transSeconds11", &T::transSeconds11)
        .method("transSeconds1", &T::transSeconds1)
        .method("transSeconds15", &T::transSeconds15)
        .method("transSeconds3", &T::transSeconds3)
        .method("transSeconds12", &T::transSeconds12)
        .method("transTimeLeft", &T::transTimeLeft)
        .method("transSeconds2", &T::transSeconds2)
        .method("transSeconds4", &T::transSeconds4)
        .method("transSeconds14", &T::transSeconds14)
        .method("getFormatNormalTime", &T::getFormatNormalTime)
        .method("getFormatNormalTime2", &T::getFormatNormalTime2)
        .method("transSeconds8", &T::transSeconds8)
        .method("transSeconds13", &T::transSeconds13)
        .method("abortSeconds", &T::abortSeconds)
        .method("GetUnix", &T::GetUnix)
        // A tick at or below 0 reads the current hour: -inf too.
        .method("getCurHour", [](const T& t, luabind::Meaningful<double, luabind::NonFinite::NegativeInfinity> tick) {
            // The wrapper converts to a plain double here. getCurHour makes its own checks as
            // well, so C++ callers get the same refusal of NaN and +inf.
            return t.getCurHour(tick);
        })
        .method("getTimeTicks", &T::getTimeTicks)
        .property("curTotalSeconds", &T::curTotalSeconds)
        .end();
}

}  // namespace

void TimeTransformBinding::queue(luabind::BindingRegistry& reg) {
    reg.enqueue({"TimeTransform", {}, bindTimeTransform});
}
