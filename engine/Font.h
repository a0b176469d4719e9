#pragma once
// Stands for the engine's font asset: the font file's bytes (TrueType/OpenType) that text
// measuring reads, the family names it answers to and its default size.
#include <cstdint>
#include <set>
#include <tuple>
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

    /// Asks the font to hold the characters at a size and style (a FontStyle code) in its
    /// glyph texture; the requests are kept.
    void RequestCharactersInTexture(const std::string& characters, int size = 0, int style = 0);
    /// Whether a request holds the character (one UTF-8 character) at that size and style.
    bool holdsCharacter(const std::string& character, int size, int style) const;

protected:
    void onDestroyed() override {
        data.clear();
        held_.clear();
    }

private:
    std::set<std::tuple<std::string, int, int>> held_;
};

}  // namespace engine
