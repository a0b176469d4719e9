#pragma once
// Stands for the engine's font asset: the font file's bytes (TrueType/OpenType) that text
// measuring reads, the family names it answers to and its default size.
#include <cstdint>
#include <string>
#include <vector>

#include "Asset.h"

namespace engine {

class Font : public Asset {
    ENGINE_ASSET(Font)
public:
    /// The font file (may be empty for a font without glyph data).
    std::vector<uint8_t> data;
    /// Family names the font answers to (the asset name when none were given).
    std::vector<std::string> fontNames;
    /// Default size in points.
    int fontSize = 16;

protected:
    void onDestroyed() override { data.clear(); }
};

}  // namespace engine
