/*
 * Keeps the table of skins by number, filled with three built-in styles when it is made, to which
 * callers may add more or whose atlas they may change.
 */
#include "ui/widgets/Style.h"

#include "engine/Debug.h"
#include "engine/Singletons.h"

namespace {
constexpr const char* kCommonAtlas = "common_altas_1";
}

Style::Style() {
    styles[STYLE1] = {kCommonAtlas, "4287582499", {"xui_common_button_006_n", "xui_common_button_006_n"}};
    styles[STYLE2] = {kCommonAtlas, "4284504917", {"xui_common_toggle_001_b", "xui_common_toggle_001_f"}};
    styles[STYLE3] = {kCommonAtlas, "4285882704", {"xui_common_button_007_n", "xui_common_button_007_n"}};
}

Style* Style::getInstance() { return &engine::Singletons::get<Style>(); }

const StyleStruct& Style::getStyleSkin(int32_t t) const {
    auto it = styles.find(t);
    // The fallback is there for every lookup: the constructor adds style 1 and no method removes a
    // style, so at() does not throw.
    return it != styles.end() ? it->second : styles.at(STYLE1);
}

bool Style::addStyle(int32_t t, const std::string& colorStr, const std::vector<std::string>& arr) {
    if (styles.count(t)) {
        engine::Debug::logError("Style: style " + std::to_string(t) + " is already registered");
        return false;
    }
    styles[t] = {kCommonAtlas, colorStr, arr};
    return true;
}

void Style::setStyleUIAtlas(int32_t t, const std::string& str) {
    auto it = styles.find(t);
    // A number without a style is ignored, not added.
    if (it != styles.end()) it->second.uiatlas = str;
}
