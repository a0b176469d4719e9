/*
 * Splits requested text into UTF-8 characters and keeps each with its size and style.
 */
#include "Font.h"

namespace engine {

void Font::RequestCharactersInTexture(const std::string& characters, int size, int style) {
    for (size_t i = 0; i < characters.size();) {
        const auto b = static_cast<unsigned char>(characters[i]);
        // The lead byte gives the length: 0xC3 means two bytes, 0xE2 three.
        const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        held_.emplace(characters.substr(i, n), size, style);
        i += n;
    }
}

bool Font::holdsCharacter(const std::string& character, int size, int style) const {
    return held_.count({character, size, style}) > 0;
}

}  // namespace engine
