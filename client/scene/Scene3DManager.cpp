#include "scene/Scene3DManager.h"

#include "engine/Singletons.h"

Scene3DManager* Scene3DManager::instance() { return &engine::Singletons::get<Scene3DManager>(); }

void Scene3DManager::onFrame() { ++frames; }
