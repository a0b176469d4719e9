#pragma once
// One shown toast: a plate and a label that rise into place while fading in, climb as newer
// toasts arrive, and rise a little further while fading out. Times are real seconds since
// start-up.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/widgets/DisplayObject.h"

class AtlasImage;
class TextField;

class OperateAlerItem : public DisplayObject {
public:
    static constexpr float DELAY = 1.5f;         // total life
    static constexpr float SHOW_TIME = 0.2f;     // fade-in
    static constexpr float SHOWING_TIME = 1.3f;  // end of the full-opacity phase
    static constexpr float HIDE_TIME = 0.2f;     // fade-out

    OperateAlerItem(engine::SceneObject* parent, int32_t size);

    void buildShowItem() override;
    void dispose() override;
    void setData(const std::string& text, int32_t x, int32_t y, float showTime, const std::optional<std::string>& bg,
                 int32_t fontSize, int32_t applyGradient, const std::optional<std::string>& topColor,
                 const std::optional<std::string>& bottomColor, int32_t effectStyle,
                 const std::optional<std::string>& effectColor, int32_t space, int32_t pivot);
    /// One animation step as the `index`-th newest shown toast.
    void update(int32_t index);
    void updateAlpha(float a);
    /// More than the total life has passed since the item was shown.
    bool isEnd() const;

    int32_t space = 50;
    int32_t startPosX = 0;
    std::shared_ptr<TextField> txt;
    std::shared_ptr<AtlasImage> bgSp;
    int32_t _size = 18;
    float _showTime = 0;
    int32_t _startPos = 0;
    int32_t _targetPos = 0;
    int32_t _curPos = 0;
};
