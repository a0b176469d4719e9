#pragma once
// One floating combat text as a row of pieces laid out left to right and centred on the
// object's origin: sprites of the atlas "number" (signs, prefix words, digits) or of other
// atlases (icons), and labels, with a stretched background behind word labels. Main thread.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/widgets/DisplayObject.h"

class AtlasImage;
class SimpleComponent;

class NumberSprite : public DisplayObject {
public:
    /// One piece: a sprite when atlas and sprite name are set, a label when content is set
    /// (both: sprite first). Width and height 0 take the sprite's own size.
    struct NumStruct {
        int32_t style = 0;
        std::string atlas;
        std::string spiteName;
        int32_t width = 0, height = 0;
        std::string content;
        int32_t offsetX = 0;
        int32_t offsetY = 0;
    };

    /// The fourteen place values 10^13 .. 10^0.
    static const std::array<int64_t, 14>& NumList();

    explicit NumberSprite(engine::SceneObject* parent);

    void addSkillImg(const std::string& altas, const std::string& spriteName, int32_t width, int32_t height);
    void addSkillContent(const std::string& str, int32_t style);
    void addActType(int32_t attSource, int32_t type);
    void addPreType(int32_t attSource, int32_t type);
    void addAdd(int32_t attSource, int32_t type);
    void addCut(int32_t attSource, int32_t type);
    /// One digit sprite per decimal place of |n|: nothing below 1, nor for NaN or infinities;
    /// values of 10^14 and more write their own digits (up to the 64-bit maximum).
    void addNum(int32_t attSource, int32_t type, double n);
    /// Creates the pieces, lays them out and empties `contents`.
    void buildNums();
    void faceCam();
    void setAlpha(float alpha);
    void dispose() override;

    const std::vector<NumStruct>& pieces() const { return contents; }
    const std::vector<std::shared_ptr<SimpleComponent>>& built() const { return list; }
    AtlasImage* background() const { return bg.get(); }
    engine::SceneObject* row() const { return obj.get(); }

    static constexpr const char* kAtlas = "number";

private:
    /// The sprite names of a source and number type; empty where none is added.
    struct Family {
        const char* pre = "";
        const char* plus = "";
        const char* minus = "";
        const char* digit = "";
    };
    static Family familyOf(int32_t attSource, int32_t type);
    void addNumberSprite(const std::string& name);

    std::vector<NumStruct> contents;
    std::vector<std::shared_ptr<SimpleComponent>> list;
    std::shared_ptr<AtlasImage> bg;
    std::shared_ptr<engine::SceneObject> obj;
};
