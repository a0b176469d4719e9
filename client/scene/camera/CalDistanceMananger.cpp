/*
 * Keeps one shared marker cube for the latest point: setPos sends the point out, then builds the
 * cube if none is alive and moves it. startDis(false) drops the cube, and the destructor takes the
 * same path; the next setPos builds a new one.
 */
#include "scene/camera/CalDistanceMananger.h"

#include <any>
#include <string>

#include "core/ContainerUtil.h"
#include "core/MsgUtil.h"
#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/Primitive.h"
#include "engine/Renderer.h"
#include "engine/SafeMath.h"
#include "engine/Singletons.h"

CalDistanceMananger* CalDistanceMananger::getInstance() { return &engine::Singletons::get<CalDistanceMananger>(); }

CalDistanceMananger::~CalDistanceMananger() { startDis(false); }

void CalDistanceMananger::startDis(bool on) {
    if (on) return;
    if (engine::alive(_startObj)) engine::SceneObject::destroy(_startObj.get());
    _startObj.reset();
}

void CalDistanceMananger::setPos(const engine::Vector3& point) {
    // Each axis becomes a whole number of hundredths, so 1.25 is sent as 125.
    auto hundredths = [](float v) { return std::to_string(engine::safe::toIntClamped<int64_t>(v * 100.0f)); };
    MsgUtil::callFunc("MAPCLICK_SET_POINT",
                      std::any(hundredths(point.x) + ", " + hundredths(point.y) + ", " + hundredths(point.z)));
    if (!engine::alive(_startObj)) {
        _startObj = engine::Primitive::create(engine::Primitive::Type::Cube);
        if (auto r = _startObj->getComponent<engine::MeshRenderer>())
            if (auto m = r->material()) m->setColor("_Color", engine::Color::red());
        if (auto thing = ContainerUtil::getContainer("Thing", true))
            _startObj->transform().setParent(&thing->transform(), false);
        // Shape and parent are set once at creation; a later call only moves the cube.
        _startObj->transform().setLocalScale({0.2f, 0.5f, 0.5f});
    }
    _startObj->transform().setLocalPosition(point);
}
