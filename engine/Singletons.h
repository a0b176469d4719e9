#pragma once
// Process-wide registry of singletons and static-class state.
//
// Every manager made on first use registers a destroyer here; destroyAll() runs them in
// reverse order of creation. Quitting uses it, and every test fixture calls it in its
// tear-down, so no test sees another's state.
#include <functional>
#include <vector>

namespace engine {

class Singletons {
public:
    /// Records a destroyer; destroyAll() calls it once, newest first.
    static void registerDestroyer(std::function<void()> destroyer);
    /// Destroys every registered singleton, newest first; new ones may be made afterwards.
    static void destroyAll();
    /// Number of registered singletons.
    static size_t count();

    /// The one instance of T, made on first use and registered for destruction.
    template <class T>
    static T& get() {
        if (!Slot<T>::ptr) {
            Slot<T>::ptr = new T();
            registerDestroyer([] {
                T* p = Slot<T>::ptr;
                Slot<T>::ptr = nullptr;
                delete p;
            });
        }
        return *Slot<T>::ptr;
    }

    /// The instance of T if it exists, else null; never creates it.
    template <class T>
    static T* peek() {
        return Slot<T>::ptr;
    }

private:
    template <class T>
    struct Slot {
        static inline T* ptr = nullptr;
    };
};

}  // namespace engine
