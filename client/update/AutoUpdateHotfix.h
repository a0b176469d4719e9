#pragma once
// Pre-download of the files that must be present before the game is entered.
#include <cstdint>

class AutoUpdateHotfix {
public:
    /// The pre-download size in bytes from which the user is asked on mobile data.
    static constexpr int32_t AUTOLOAD_MAX_SIZE = 10485760;
    /// Finished files between two saves of the receiving list (20; below 1 acts as 20).
    static int32_t& SAVE_INTERVAL();
    /// Downloads running at the same time (50; below 1 acts as 50).
    static int32_t& MAX_DOWNLOAD_NUM();
};
