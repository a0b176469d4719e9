#include "media/ShakeUtil.h"

#include "engine/Singletons.h"

ShakeUtil* ShakeUtil::instance() { return &engine::Singletons::get<ShakeUtil>(); }
