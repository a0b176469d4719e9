#pragma once
// Stands for the engine runtime's delegate type: a callable with identity.
//
// Two delegates made for the same method of the same object compare equal, so a
// registry (event bus, timer list, engine signals) can find "the same callback" again,
// which std::function cannot do. Free functions compare by function; a delegate made
// from a lambda or functor compares equal only to its own copies.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

template <class Sig>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    /// A delegate from any callable; equal only to its own copies.
    template <class F,
              class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                       std::is_invocable_r_v<R, F&, Args...>>>
    Delegate(F&& f) {
        auto holder = std::make_shared<std::function<R(Args...)>>(std::forward<F>(f));
        obj_ = holder.get();
        tag_ = holder.get();
        keep_ = holder;
        thunk_ = [](void* o, Args... a) -> R {
            return (*static_cast<std::function<R(Args...)>*>(o))(std::forward<Args>(a)...);
        };
    }

    /// A delegate calling `Method` on `obj`; equal to every delegate made for the same pair.
    template <auto Method, class C>
    static Delegate bind(C* obj) {
        Delegate d;
        d.obj_ = obj;
        d.tag_ = &methodTag<Method>;
        d.thunk_ = [](void* o, Args... a) -> R {
            return (static_cast<C*>(o)->*Method)(std::forward<Args>(a)...);
        };
        return d;
    }

    /// A delegate calling the free function `Fn`; equal to every delegate of `Fn`.
    template <auto Fn>
    static Delegate function() {
        Delegate d;
        d.obj_ = nullptr;
        d.tag_ = &methodTag<Fn>;
        d.thunk_ = [](void*, Args... a) -> R { return Fn(std::forward<Args>(a)...); };
        return d;
    }

    R operator()(Args... a) const { return thunk_(obj_, std::forward<Args>(a)...); }

    explicit operator bool() const { return thunk_ != nullptr; }
    bool operator==(const Delegate& o) const { return tag_ == o.tag_ && obj_ == o.obj_; }
    bool operator==(std::nullptr_t) const { return thunk_ == nullptr; }

    /// The object a method delegate calls (null for functions and callables).
    const void* target() const { return keep_ ? nullptr : obj_; }

private:
    template <auto M>
    static inline const char methodTag = 0;

    void* obj_ = nullptr;
    const void* tag_ = nullptr;
    R (*thunk_)(void*, Args...) = nullptr;
    std::shared_ptr<void> keep_;
};

}  // namespace engine
