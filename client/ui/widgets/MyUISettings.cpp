/*
 * Keeps one shared map from names to fonts. setFontStyle fills it, getFontByName reads it with the
 * default font as fallback, and dispose destroys fonts and removes their entries, after which
 * those names can be registered again.
 */
#include "ui/widgets/MyUISettings.h"

#include "core/LogManager.h"
#include "engine/Font.h"
#include "engine/Singletons.h"

MyUISettings* MyUISettings::instance() { return &engine::Singletons::get<MyUISettings>(); }

void MyUISettings::setFontStyle(const std::string& fontName, const std::shared_ptr<engine::Font>& font) {
    if (!font) return;
    std::string name = fontName.empty() ? font->name() : fontName;
    if (name.empty()) return;
    // Tested first because the assignment below would silently replace the font already there.
    if (_fontStyleDic.count(name)) {
        LogManager::LogError("font " + name + " is registered already", false);
        return;
    }
    _fontStyleDic[name] = font;
}

std::shared_ptr<engine::Font> MyUISettings::getFontByName(const std::string& fontName) const {
    if (!fontName.empty()) {
        auto it = _fontStyleDic.find(fontName);
        if (it != _fontStyleDic.end()) return it->second;
    }
    // Reached for an empty or unknown name; the result stays null until the default font is
    // registered.
    auto it = _fontStyleDic.find(defaultFontName);
    return it == _fontStyleDic.end() ? nullptr : it->second;
}

void MyUISettings::dispose(const std::vector<std::string>* list) {
    if (!list) {
        for (auto& [n, f] : _fontStyleDic) f->destroy();
        _fontStyleDic.clear();
        return;
    }
    for (const auto& n : *list) {
        auto it = _fontStyleDic.find(n);
        // Names that are not registered are skipped.
        if (it == _fontStyleDic.end()) continue;
        it->second->destroy();
        _fontStyleDic.erase(it);
    }
}
