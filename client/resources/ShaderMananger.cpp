#include "resources/ShaderMananger.h"

#include "engine/Singletons.h"

ShaderMananger* ShaderMananger::getInstance() { return &engine::Singletons::get<ShaderMananger>(); }

void ShaderMananger::init() { getInstance()->initRequested = true; }
