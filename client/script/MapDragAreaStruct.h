#pragma once
// The map drag area posted with "CAM_DRAG_AREA_UPDATE" for the map touch overlay.
#include "engine/Vector.h"

struct MapDragAreaStruct {
    float dragRate = 0;
    engine::Vector3 lookAtPos;
    engine::Vector3 dragCenterPos;
    /// Width, height.
    engine::Vector2 dragRange;
};
