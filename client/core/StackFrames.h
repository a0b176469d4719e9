#pragma once
// The native stack of the calling function, for the stack texts of the logs.
//
// glibc's backtrace starts at the function that calls it. A sanitizer build intercepts
// backtrace, and the interceptor's frame (in the sanitizer's runtime library) then comes
// first; frames of another module before the caller's own are dropped, so every build names
// the same frames.
#include <dlfcn.h>
#include <execinfo.h>

class StackFrames {
public:
    /// Fills `frames` with at most `max` return addresses, the caller's own frame first;
    /// returns how many. Inlined into the caller, so the caller is the frame that asks.
    [[gnu::always_inline]] static inline int capture(void** frames, int max) {
        int n = backtrace(frames, max);
        Dl_info own{};
        if (n <= 0 || dladdr(reinterpret_cast<void*>(&StackFrames::anchor), &own) == 0) return n;
        int first = 0;
        Dl_info info{};
        while (first < n && (dladdr(frames[first], &info) == 0 || info.dli_fbase != own.dli_fbase)) ++first;
        if (first == n || first == 0) return n;
        for (int i = first; i < n; ++i) frames[i - first] = frames[i];
        return n - first;
    }

private:
    // An address inside the module this code is linked into.
    static void anchor() {}
};
