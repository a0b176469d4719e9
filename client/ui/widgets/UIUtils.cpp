#include "ui/widgets/UIUtils.h"

engine::Vector2 UIUtils::pointOf(int32_t code) {
    static const engine::Vector2 points[9] = {{0, 1},   {0.5f, 1}, {1, 1},   {0, 0.5f}, {0.5f, 0.5f},
                                              {1, 0.5f}, {0, 0},   {0.5f, 0}, {1, 0}};
    return code >= 0 && code < 9 ? points[code] : engine::Vector2{0.5f, 0.5f};
}
