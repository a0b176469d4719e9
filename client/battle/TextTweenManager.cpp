#include "battle/TextTweenManager.h"

#include "engine/Singletons.h"

TextTweenManager* TextTweenManager::instance() { return &engine::Singletons::get<TextTweenManager>(); }
