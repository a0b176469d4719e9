#pragma once
// Process-wide registry of singletons and static-class state.
//
// Every manager made on first use registers a destroyer here; destroyAll() runs them in
// reverse order of creation. Quitting uses it, and every test fixture calls it in its
// tear-down, so no test sees another's state.
//
// The registry belongs to the main thread: a worker never makes or reads a singleton (it is
// handed what it needs when it starts). A singleton that runs workers offers endWorkers(),
// which stops and joins them; destroyAll() calls every one before it destroys anything, so
// no worker outlives the state that started it. Debug and sanitizer builds check the thread.
#include <functional>
#include <vector>

#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RPG_SINGLETONS_CHECK_THREAD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define RPG_SINGLETONS_CHECK_THREAD 1
#endif
#endif

namespace engine {

class Singletons {
public:
    /// Records a destroyer; destroyAll() calls it once, newest first.
    static void registerDestroyer(std::function<void()> destroyer);
    /// Ends every singleton's workers, then destroys every registered singleton, newest
    /// first; new ones may be made afterwards.
    static void destroyAll();
    /// Number of registered singletons.
    static size_t count();

    /// The one instance of T, made on first use and registered for destruction.
    template <class T>
    static T& get() {
        checkThread();
        if (!Slot<T>::ptr) {
            Slot<T>::ptr = new T();
            if constexpr (requires(T& t) { t.endWorkers(); })
                registerWorkerEnd([] {
                    if (T* p = Slot<T>::ptr) p->endWorkers();
                });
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
        checkThread();
        return Slot<T>::ptr;
    }

private:
    template <class T>
    struct Slot {
        static inline T* ptr = nullptr;
    };
    static void registerWorkerEnd(std::function<void()> end);
#ifdef RPG_SINGLETONS_CHECK_THREAD
    /// Ends the program when the registry is used on another thread than the one that made
    /// the first singleton since the last destroyAll().
    static void checkThread();
#else
    static void checkThread() {}
#endif
};

}  // namespace engine
