#pragma once
// Calls from native code into script functions (bus listeners, timers, delay entries, load
// callbacks, frame and scene callbacks, signals) are contained: an error the script raises,
// or a native exception under it, is logged with the call's place and the error, and the
// caller's pass goes on with its next entry. Nothing escapes into the frame loop.
#include <exception>
#include <string_view>
#include <type_traits>
#include <utility>

namespace luabind {

/// Logs one contained failure: "<place>: <error>" as an error line.
void logContained(std::string_view place, std::string_view error) noexcept;

/// Logs one contained failure at the place `place()` names.
template <class P>
[[gnu::cold, gnu::noinline]] void logContainedAt(P& place, const char* error) noexcept {
    try {
        logContained(place(), error);
    } catch (...) {
        logContained("(place unknown)", error);
    }
}

/// Runs `f`; true when it returned, false when it threw (logged, not rethrown). `place()`
/// makes the place's text, only when a failure is logged (for passes that run often).
template <class P, class F>
    requires std::is_invocable_v<P&>
bool contained(P&& place, F&& f) noexcept {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        logContainedAt(place, e.what());
    } catch (...) {
        logContainedAt(place, "unknown native exception");
    }
    return false;
}

/// As above, with the place's text given.
template <class F>
bool contained(std::string_view place, F&& f) noexcept {
    return contained([place] { return place; }, std::forward<F>(f));
}

}  // namespace luabind
