#pragma once
// Marks a clicked map point with a small red cube under the actor root and reports the
// point, in hundredths, as "MAPCLICK_SET_POINT".
#include <memory>

#include "engine/Math.h"
#include "engine/SceneObject.h"

class CalDistanceMananger {
public:
    static CalDistanceMananger* getInstance();
    ~CalDistanceMananger();

    /// false destroys the marker cube; true does nothing.
    void startDis(bool on);
    void setPos(const engine::Vector3& point);

    std::shared_ptr<engine::SceneObject> startObj() const { return engine::alive(_startObj) ? _startObj : nullptr; }

private:
    std::shared_ptr<engine::SceneObject> _startObj;
};
