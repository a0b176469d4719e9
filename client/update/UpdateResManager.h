#pragma once
// Downloaded-file bookkeeping. Only the store of a file the loader fetched from the CDN is
// here: its bytes are written into the local folder (source 3) or the local single-server
// folder (source 4) under the entry's path.
#include <cstdint>
#include <memory>
#include <vector>

class AutoUpdateVo;

class UpdateResManager {
public:
    /// Writes the bytes for the entry; false (logged) when the path is unsafe or the write fails.
    static bool SetVoLoadOver(const std::shared_ptr<AutoUpdateVo>& vo, const std::vector<uint8_t>& bytes,
                              int32_t type);
};
