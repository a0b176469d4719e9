#pragma once
// The skins of buttons and check boxes: a style number names an atlas, a caption colour
// (decimal text of 0xAARRGGBB) and sprite names ([0] normal or unselected, [1] pressed or
// selected).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct StyleStruct {
    std::string uiatlas;
    std::string colorStr;
    std::vector<std::string> spriteNames;
};

class Style {
public:
    static constexpr int32_t STYLE1 = 1;
    static constexpr int32_t STYLE2 = 2;
    static constexpr int32_t STYLE3 = 3;

    Style();
    static Style* getInstance();
    /// The style numbered t; style 1 for a number without a style.
    const StyleStruct& getStyleSkin(int32_t t) const;
    /// Adds a style on the atlas "common_altas_1"; a number already present is refused
    /// with an error (false) and keeps its style.
    bool addStyle(int32_t t, const std::string& colorStr, const std::vector<std::string>& arr);
    /// Replaces the atlas of an existing style.
    void setStyleUIAtlas(int32_t t, const std::string& str);

private:
    std::map<int32_t, StyleStruct> styles;
};
