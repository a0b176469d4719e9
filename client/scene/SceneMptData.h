#pragma once
// The navigation-mesh record of a ".mpt" file. Its decoding belongs to the scene work; here
// it keeps the file so the loader's result has its content.
#include <cstddef>
#include <cstdint>
#include <vector>

class SceneMptData {
public:
    /// Decodes a whole file; false when there is nothing to decode.
    bool read(const std::vector<uint8_t>& bytes);
    void dispose();
    bool isDisposed() const { return disposed_; }
    size_t size() const { return bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
    bool disposed_ = false;
};
