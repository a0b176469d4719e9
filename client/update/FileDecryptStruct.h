#pragma once
// One filler record of a packed resource: insertLen filler bytes were inserted at the
// 1-based position insertIdx of the decrypted file.
#include <cstdint>
#include <string>

struct FileDecryptStruct {
    std::string filePath;
    int32_t insertLen = 0;
    int32_t insertIdx = -1;
};
