#pragma once
// The font registry: labels find their fonts by name once the font bundles have loaded.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Font;
}

class MyUISettings {
public:
    static constexpr const char* defaultFontName = "yahei_font";
    static constexpr const char* huakangFontName = "huakang_font";
    static constexpr const char* fangzhengFontName = "fangzheng_font";

    static MyUISettings* instance();

    /// Registers a font (an empty name means the font's own name); a name already
    /// registered is refused with an error and keeps its first font.
    void setFontStyle(const std::string& fontName, const std::shared_ptr<engine::Font>& font);
    /// The font of that name, else the "yahei_font" font, else none.
    std::shared_ptr<engine::Font> getFontByName(const std::string& fontName) const;
    /// Destroys and unregisters the fonts of the names listed (all when null).
    void dispose(const std::vector<std::string>* list);

private:
    std::map<std::string, std::shared_ptr<engine::Font>> _fontStyleDic;
};
