#include "update/SceneData.h"

#include "engine/Singletons.h"

SceneData::Store& SceneData::get() { return engine::Singletons::get<Store>(); }
