#pragma once
// Stands for the engine runtime's delegate type: a callable with identity.
//
// Two delegates made for the same method of the same object compare equal, so a
// registry (event bus, timer list, engine signals) can find "the same callback" again,
// which std::function cannot do. Free functions compare by function; a delegate made
// from a lambda or functor compares equal only to its own copies.
//
// A method delegate never outlives its object: bind() takes only objects that carry a
// Lifetime (every engine::Object does; other classes derive from LifetimeOwner), and the
// delegate shares the lifetime's flag. Once the owner is destroyed (an engine object when
// it is destroyed, any owner at the latest in its destructor) the delegate reads as empty,
// calling it does nothing, and registries skip it and drop it when they next compact.
// The flag is part of a delegate's identity, so a new object that happens to get a dead
// one's address never matches the dead one's registrations.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

/// The record a delegate reads to know whether its owner still lives.
struct LifeFlag {
    bool alive = true;
};

namespace detail {
// The flags of delegates without an owner's flag: free functions always live, empty
// delegates never do. Delegates point at them without sharing a count.
inline LifeFlag alwaysAlive{true};
inline LifeFlag neverAlive{false};
}  // namespace detail

/// An owner's life as its callbacks see it. A copy is a new life, not a share of this one.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) noexcept {}
    Lifetime& operator=(const Lifetime&) noexcept { return *this; }
    ~Lifetime() { end(); }

    /// Ends the life: every delegate bound to the owner reads as empty from now on.
    void end() {
        ended_ = true;
        if (flag_) flag_->alive = false;
    }
    bool ended() const { return ended_; }
    /// The flag the owner's delegates share (made on first use; dead when already ended).
    const std::shared_ptr<LifeFlag>& flag() const {
        if (!flag_) {
            flag_ = std::make_shared<LifeFlag>();
            flag_->alive = !ended_;
        }
        return flag_;
    }

private:
    mutable std::shared_ptr<LifeFlag> flag_;
    bool ended_ = false;
};

/// A base for classes that bind their methods into callbacks without being engine objects;
/// the callbacks end with the object.
class LifetimeOwner {
public:
    const Lifetime& lifetime() const { return lifetime_; }

protected:
    /// Ends the callbacks early (a dispose before the destructor).
    void endLifetime() { lifetime_.end(); }

private:
    Lifetime lifetime_;
};

/// A class whose objects can own method delegates.
template <class C>
concept HasLifetime = requires(const C& c) {
    { c.lifetime() } -> std::same_as<const Lifetime&>;
};

template <class Sig>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}
    Delegate(const Delegate&) = default;
    Delegate& operator=(const Delegate&) = default;
    /// A moved-from delegate is empty.
    Delegate(Delegate&& o) noexcept
        : obj_(std::exchange(o.obj_, nullptr)),
          tag_(std::exchange(o.tag_, nullptr)),
          thunk_(std::exchange(o.thunk_, nullptr)),
          life_(std::exchange(o.life_, unowned(detail::neverAlive))) {}
    Delegate& operator=(Delegate&& o) noexcept {
        if (this != &o) {
            obj_ = std::exchange(o.obj_, nullptr);
            tag_ = std::exchange(o.tag_, nullptr);
            thunk_ = std::exchange(o.thunk_, nullptr);
            life_ = std::exchange(o.life_, unowned(detail::neverAlive));
        }
        return *this;
    }

    /// A delegate from any callable; equal only to its own copies.
    template <class F,
              class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                       std::is_invocable_r_v<R, F&, Args...>>>
    Delegate(F&& f) {
        auto holder = std::make_shared<Holder>(std::forward<F>(f));
        obj_ = holder.get();
        tag_ = holder.get();
        thunk_ = [](void* o, Args... a) -> R { return static_cast<Holder*>(o)->fn(std::forward<Args>(a)...); };
        life_ = std::move(holder);
    }

    /// A delegate calling `Method` on `obj` while `obj` lives; equal to every delegate made
    /// for the same pair. Empty for a null object.
    template <auto Method, class C>
    static Delegate bind(C* obj) {
        static_assert(HasLifetime<C>,
                      "bind a method only on an object with a lifetime (an engine::Object, or a class "
                      "deriving from engine::LifetimeOwner), so the callback ends with it");
        Delegate d;
        if (!obj) return d;
        d.obj_ = const_cast<std::remove_const_t<C>*>(obj);
        d.tag_ = &methodTag<Method>;
        d.thunk_ = [](void* o, Args... a) -> R {
            return (static_cast<C*>(o)->*Method)(std::forward<Args>(a)...);
        };
        d.life_ = obj->lifetime().flag();
        return d;
    }

    /// A delegate calling the free function `Fn`; equal to every delegate of `Fn`.
    template <auto Fn>
    static Delegate function() {
        Delegate d;
        d.obj_ = nullptr;
        d.tag_ = &methodTag<Fn>;
        d.thunk_ = [](void*, Args... a) -> R { return Fn(std::forward<Args>(a)...); };
        d.life_ = unowned(detail::alwaysAlive);
        return d;
    }

    /// Calls the target; does nothing (a default result) once the owner is gone or when empty.
    R operator()(Args... a) const {
        if (!*this) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return thunk_(obj_, std::forward<Args>(a)...);
    }

    /// Whether there is a target to call: not empty, and its owner (if any) still lives.
    explicit operator bool() const { return life_->alive; }
    /// Made for an owner that is gone now (a method delegate whose object was destroyed).
    bool expired() const { return thunk_ != nullptr && !life_->alive; }
    bool operator==(const Delegate& o) const { return tag_ == o.tag_ && obj_ == o.obj_ && life_ == o.life_; }
    bool operator==(std::nullptr_t) const { return thunk_ == nullptr; }

    /// The object a method delegate calls (null for functions and callables).
    const void* target() const { return tag_ == obj_ ? nullptr : obj_; }

private:
    struct Holder : LifeFlag {
        template <class F>
        explicit Holder(F&& f) : fn(std::forward<F>(f)) {}
        std::function<R(Args...)> fn;
    };

    template <auto M>
    static inline const char methodTag = 0;

    void* obj_ = nullptr;
    const void* tag_ = nullptr;
    R (*thunk_)(void*, Args...) = nullptr;
    // Never null, so a call reads one flag: the owner's flag for a method, the callable
    // itself (always alive) for a callable, detail::alwaysAlive for a free function and
    // detail::neverAlive while empty (no target: thunk_ is null exactly then).
    std::shared_ptr<LifeFlag> life_ = unowned(detail::neverAlive);

    // A pointer to a flag that lives as long as the program, held without a count.
    static std::shared_ptr<LifeFlag> unowned(LifeFlag& f) noexcept { return {std::shared_ptr<LifeFlag>(), &f}; }
};

}  // namespace engine
