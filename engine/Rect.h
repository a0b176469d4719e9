#pragma once
// Stands for the engine's rectangle.
//
// Convention (every rectangle of the engine stand-in): (x, y) is the corner with the
// smallest coordinates and the rectangle extends by width along +x and by height along +y;
// xMax and yMax are excluded from contains(). Which way +y points is the space's: screen
// space (Screen, Camera, Input) and rectangle transforms have y up from the bottom-left
// corner, so (x, y) is the lower-left corner there; only the immediate-mode GUI (GUI.h)
// measures y downwards from the screen's top-left corner, so there (x, y) is the top-left
// corner.
#include "Vector.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;

    static Rect minMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    /// Inside: min corner included, max corner excluded.
    bool contains(const Vector2& p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    /// The two share some area.
    bool overlaps(const Rect& o) const { return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax(); }
};

}  // namespace engine
