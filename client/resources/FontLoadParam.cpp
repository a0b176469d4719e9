#include "resources/FontLoadParam.h"

#include "engine/Font.h"
#include "ui/widgets/MyUISettings.h"

void FontLoadParam::collect(const std::vector<std::shared_ptr<engine::Object>>& assets) {
    for (const auto& a : assets) {
        auto f = std::dynamic_pointer_cast<engine::Font>(exactOrCarried(a, engine::Font::staticType()));
        if (!f || f->name().empty()) continue;
        if (!_fontNamesList) _fontNamesList = std::make_unique<std::vector<std::string>>();
        auto* ui = MyUISettings::instance();
        ui->setFontStyle(f->name(), f);
        // A name another bundle registered first stays that bundle's: listing it here would
        // make this result's destruction destroy the other bundle's font.
        if (ui->getFontByName(f->name()) == f) _fontNamesList->push_back(f->name());
    }
}

void FontLoadParam::Destroy(bool removeAll) {
    if (_fontNamesList) {
        MyUISettings::instance()->dispose(_fontNamesList.get());
        _fontNamesList->clear();
    }
    _fontNamesList.reset();
    AssetBundleLoadParam::Destroy(removeAll);
}
