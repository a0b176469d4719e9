#include "scene/camera/CameraControl.h"

#include "engine/Singletons.h"

CameraControl* CameraControl::Instance() { return &engine::Singletons::get<CameraControl>(); }

CameraControl* CameraControl::existing() { return engine::Singletons::peek<CameraControl>(); }

void CameraControl::updateToDefault(int32_t sceneId, bool bForce) { defaults.emplace_back(sceneId, bForce); }
