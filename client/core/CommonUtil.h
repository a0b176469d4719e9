#pragma once
// Device and common utilities; only the start-up flag so far.
class CommonUtil {
public:
    /// Set by the boot component of this client; false when an older shell started it.
    static bool& isPlatform64();
};
