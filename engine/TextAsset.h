#pragma once
// Stands for the engine's text asset: a file of a bundle kept as bytes and read as text.
#include <cstdint>
#include <string>
#include <vector>

#include "Asset.h"

namespace engine {

class TextAsset : public Asset {
    ENGINE_ASSET(TextAsset)
public:
    TextAsset() = default;
    explicit TextAsset(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    /// The bytes as UTF-8 text.
    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

protected:
    void onDestroyed() override { bytes_.clear(); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace engine
