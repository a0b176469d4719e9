#pragma once
// A Callable made from any C++ callable with a fixed signature: a function pointer, a
// lambda, a std::function, or a member function (then the object is argument 1). Trailing
// std::optional parameters may be left out by the script; a last Varargs<T> parameter takes
// every remaining argument.
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Callable.h"
#include "OverloadSet.h"
#include "Stack.h"

namespace luabind {

template <class F, class R, class... A>
class FunctionCallable final : public Callable {
public:
    explicit FunctionCallable(F f) : f_(std::move(f)) {}

    int check(lua_State* L) const override {
        int n = lua_gettop(L);
        if (!countFits(n)) return -1;
        return checkArgs(L, n, 0, std::index_sequence_for<A...>{});
    }
    bool fitsBesides(lua_State* L, int i) const override {
        int n = lua_gettop(L);
        return countFits(n) && checkArgs(L, n, i, std::index_sequence_for<A...>{}) == 0;
    }

    int call(lua_State* L) override {
        int n = lua_gettop(L);
        if (!countFits(n)) return kMismatch;
        return callWith(L, std::index_sequence_for<A...>{});
    }
    int arity() const override { return static_cast<int>(sizeof...(A)); }
    int required() const override { return kRequired; }
    bool variadic() const override { return kVariadic; }
    std::string expected(int i) const override {
        std::string names[] = {Arg<A>::name()..., std::string()};
        const int p = parameterAt(i);
        return p > 0 ? names[p - 1] : std::string("nothing");
    }
    bool refusesAsNotFinite(lua_State* L, int i) const override {
        using Test = bool (*)(lua_State*, int);
        constexpr Test tests[] = {&Arg<A>::notFinite..., nullptr};
        const int p = parameterAt(i);
        return p > 0 && tests[p - 1](L, i);  // the parameter's test, on the argument at i
    }
    bool takesAnyValue(int i) const override {
        constexpr bool any[] = {Arg<A>::kAnyValue..., false};
        const int p = parameterAt(i);
        return p > 0 && any[p - 1];
    }
    lua_CFunction thunk() const override { return &entry; }

private:
    // The closure of a bound name with this callable alone: the error raised (if any) once
    // every C++ local of the call is gone.
    static int entry(lua_State* L) {
        int n = runAlone(L);
        if (n < 0) return raisePendingError(L);
        return n;
    }
    static int runAlone(lua_State* L) noexcept {
        OverloadSet* set = OverloadSet::fromUpvalue(L);
        try {
            int n = static_cast<FunctionCallable*>(set->first())->call(L);
            if (n != kMismatch) return n;
            return set->failMismatch(L);
        } catch (const std::exception& e) {
            setPendingError(e.what());
        } catch (...) {
            return set->failUnknown();
        }
        return -1;
    }

    static constexpr int computeRequired() {
        constexpr bool opt[] = {Arg<A>::kOptional..., false};
        int n = static_cast<int>(sizeof...(A));
        while (n > 0 && opt[n - 1]) --n;
        return n;
    }
    static constexpr int kRequired = computeRequired();
    static constexpr bool computeVariadic() {
        constexpr bool var[] = {false, requires { Stack<std::remove_cvref_t<A>>::kVariadic; }...};
        return var[sizeof...(A)];
    }
    // The last parameter takes every argument from its place on (Varargs).
    static constexpr bool kVariadic = computeVariadic();
    // The parameter (1-based) that takes argument i: the variadic last one takes every argument
    // from its place on; 0 for an argument past the last parameter.
    static constexpr int parameterAt(int i) {
        constexpr int n = static_cast<int>(sizeof...(A));
        if (kVariadic && i > n) return n;
        return i >= 1 && i <= n ? i : 0;
    }
    static constexpr bool countFits(int n) {
        return n >= kRequired && (kVariadic || n <= static_cast<int>(sizeof...(A)));
    }

    // 0 when the argument at `idx` fits P or is the one at `skip`; else its index (for
    // Varargs, the first one after `idx` that does not fit).
    template <class P>
    static int firstBad(lua_State* L, int idx, int n, int skip) {
        if constexpr (requires { Stack<std::remove_cvref_t<P>>::kVariadic; }) {
            using E = typename decltype(std::remove_cvref_t<P>::values)::value_type;
            for (int i = idx; i <= n; ++i)
                if (i != skip && !Stack<E>::is(L, i)) return i;
            return 0;
        } else {
            return idx == skip || Arg<P>::is(L, idx) ? 0 : idx;
        }
    }

    // The first argument that does not fit, leaving out the one at `skip` (0: none left out).
    template <size_t... I>
    static int checkArgs([[maybe_unused]] lua_State* L, [[maybe_unused]] int n, [[maybe_unused]] int skip,
                         std::index_sequence<I...>) {
        int bad = 0;
        ((bad == 0 && static_cast<int>(I) < n ? (bad = firstBad<A>(L, static_cast<int>(I) + 1, n, skip)) : 0), ...);
        return bad;
    }

    template <size_t... I>
    int callWith([[maybe_unused]] lua_State* L, std::index_sequence<I...>) {
        [[maybe_unused]] std::tuple<typename Arg<A>::Stored...> args;
        if (!(Arg<A>::tryGet(L, static_cast<int>(I) + 1, std::get<I>(args)) && ...)) return kMismatch;
        if constexpr (std::is_void_v<R>) {
            f_(Arg<A>::pass(std::get<I>(args))...);
            return 0;
        } else {
            return pushResult<R>(L, f_(Arg<A>::pass(std::get<I>(args))...));
        }
    }

    F f_;
};

namespace detail {

template <class Sig>
struct Signature;
template <class R, class... A>
struct Signature<R(A...)> {
    template <class F>
    static std::unique_ptr<Callable> make(F f) {
        return std::make_unique<FunctionCallable<F, R, A...>>(std::move(f));
    }
};

template <class T>
struct CallOperator;
template <class C, class R, class... A>
struct CallOperator<R (C::*)(A...)> { using Sig = R(A...); };
template <class C, class R, class... A>
struct CallOperator<R (C::*)(A...) const> { using Sig = R(A...); };
template <class C, class R, class... A>
struct CallOperator<R (C::*)(A...) noexcept> { using Sig = R(A...); };
template <class C, class R, class... A>
struct CallOperator<R (C::*)(A...) const noexcept> { using Sig = R(A...); };

template <class F>
struct Deduce {
    using Sig = typename CallOperator<decltype(&F::operator())>::Sig;
};
template <class R, class... A>
struct Deduce<R (*)(A...)> { using Sig = R(A...); };
template <class R, class... A>
struct Deduce<R (*)(A...) noexcept> { using Sig = R(A...); };

/// Member functions become callables taking the object first.
template <class M>
struct Method;
template <class C, class R, class... A>
struct Method<R (C::*)(A...)> {
    static std::unique_ptr<Callable> make(R (C::*m)(A...)) {
        auto f = [m](C& self, A... a) -> R { return (self.*m)(std::forward<A>(a)...); };
        return std::make_unique<FunctionCallable<decltype(f), R, C&, A...>>(std::move(f));
    }
};
template <class C, class R, class... A>
struct Method<R (C::*)(A...) const> {
    static std::unique_ptr<Callable> make(R (C::*m)(A...) const) {
        auto f = [m](const C& self, A... a) -> R { return (self.*m)(std::forward<A>(a)...); };
        return std::make_unique<FunctionCallable<decltype(f), R, const C&, A...>>(std::move(f));
    }
};
template <class C, class R, class... A>
struct Method<R (C::*)(A...) noexcept> : Method<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct Method<R (C::*)(A...) const noexcept> : Method<R (C::*)(A...) const> {};

/// Member functions of T or of a base of T, called on a T (argument 1).
template <class T, class M>
struct MethodOf;
template <class T, class C, class R, class... A>
struct MethodOf<T, R (C::*)(A...)> {
    static std::unique_ptr<Callable> make(R (C::*m)(A...)) {
        auto f = [m](T& self, A... a) -> R { return (self.*m)(std::forward<A>(a)...); };
        return std::make_unique<FunctionCallable<decltype(f), R, T&, A...>>(std::move(f));
    }
};
template <class T, class C, class R, class... A>
struct MethodOf<T, R (C::*)(A...) const> {
    static std::unique_ptr<Callable> make(R (C::*m)(A...) const) {
        auto f = [m](const T& self, A... a) -> R { return (self.*m)(std::forward<A>(a)...); };
        return std::make_unique<FunctionCallable<decltype(f), R, const T&, A...>>(std::move(f));
    }
};
template <class T, class C, class R, class... A>
struct MethodOf<T, R (C::*)(A...) noexcept> : MethodOf<T, R (C::*)(A...)> {};
template <class T, class C, class R, class... A>
struct MethodOf<T, R (C::*)(A...) const noexcept> : MethodOf<T, R (C::*)(A...) const> {};

}  // namespace detail

/// A Callable for any function pointer, lambda, functor or member function.
template <class F>
std::unique_ptr<Callable> makeCallable(F f) {
    if constexpr (std::is_member_function_pointer_v<F>)
        return detail::Method<F>::make(f);
    else
        return detail::Signature<typename detail::Deduce<F>::Sig>::make(std::move(f));
}

/// A Callable for a method of T: member functions (also inherited ones) take a T as
/// argument 1; other callables must take the object as their first parameter.
template <class T, class F>
std::unique_ptr<Callable> makeMethod(F f) {
    if constexpr (std::is_member_function_pointer_v<F>)
        return detail::MethodOf<T, F>::make(f);
    else
        return makeCallable(std::move(f));
}

/// A Callable for a callable whose signature is given explicitly (generic lambdas).
template <class Sig, class F>
std::unique_ptr<Callable> makeCallableAs(F f) {
    return detail::Signature<Sig>::make(std::move(f));
}

}  // namespace luabind
