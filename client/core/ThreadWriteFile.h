#pragma once
// What the background downloader queues for its writer: the update record of a downloaded
// file and its content.
#include <cstdint>
#include <memory>
#include <vector>

#include "update/AutoUpdateVo.h"

class ThreadWriteFile {
public:
    std::shared_ptr<AutoUpdateVo> auv;
    std::vector<uint8_t> bytes;

    /// Drops the content.
    void dispose() { std::vector<uint8_t>().swap(bytes); }
};
