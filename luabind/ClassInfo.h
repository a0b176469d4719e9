#pragma once
// What the binding layer knows of a native class: its script name, its bound base and how
// to reach it, how to tell a dead engine object, and the singleton getter when it has one.
// One record per C++ type, made on first use; a state keeps the class's metatable in its
// registry under the record's address.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Object.h"

namespace luabind {

struct ClassInfo {
    std::string name;
    const ClassInfo* parent = nullptr;
    /// Converts a pointer to this class into a pointer to `parent`.
    void* (*toParent)(void*) = nullptr;
    /// True when the engine object behind the pointer has been destroyed.
    bool (*isDestroyed)(const void*) = nullptr;
    /// Wraps a live object as std::any holding std::shared_ptr<T>.
    std::any (*toAny)(const std::shared_ptr<void>&) = nullptr;
    /// For singleton classes: the current instance (objects read through it every time).
    std::function<void*()> instance;
    /// Its address keys a state's metatable for objects of this class that cannot die
    /// (see ObjectBox::push).
    char liveKey = 0;
    /// Bound classes that name this one as their base, with the checked down-cast from a
    /// pointer to this class (null when the object is not of that class). Only polymorphic
    /// classes have them; pushing a pointer walks them to the most derived bound class.
    struct Derived {
        const ClassInfo* info;
        void* (*fromParent)(void*);
    };
    std::vector<Derived> derived;

    template <class T>
    static ClassInfo& of() {
        static ClassInfo info = make<T>();
        return info;
    }

    /// True when this class is `other` or derives from it through bound bases.
    bool isA(const ClassInfo* other) const {
        for (const ClassInfo* c = this; c; c = c->parent)
            if (c == other) return true;
        return false;
    }

private:
    template <class T>
    static ClassInfo make() {
        ClassInfo info;
        info.name = typeid(T).name();
        if constexpr (std::is_base_of_v<engine::Object, T>)
            info.isDestroyed = [](const void* p) { return static_cast<const T*>(p)->isDestroyed(); };
        info.toAny = [](const std::shared_ptr<void>& p) {
            return std::any(std::static_pointer_cast<T>(p));
        };
        return info;
    }
};

/// Records that T's bound base is B (done once by the class binder).
template <class T, class B>
void setBoundBase() {
    static_assert(std::is_base_of_v<B, T>, "the bound base must be a base class");
    ClassInfo& info = ClassInfo::of<T>();
    info.parent = &ClassInfo::of<B>();
    info.toParent = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
    if constexpr (std::is_polymorphic_v<B>) {
        ClassInfo& base = ClassInfo::of<B>();
        for (const auto& d : base.derived)
            if (d.info == &info) return;
        base.derived.push_back({&info, [](void* p) -> void* { return dynamic_cast<T*>(static_cast<B*>(p)); }});
    }
}

}  // namespace luabind
