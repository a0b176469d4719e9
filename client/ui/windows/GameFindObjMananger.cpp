/*
 * Counts the calls of onFindTimer in the ticks of one shared instance.
 */
#include "ui/windows/GameFindObjMananger.h"

#include "engine/Singletons.h"

GameFindObjMananger* GameFindObjMananger::getInstance() { return &engine::Singletons::get<GameFindObjMananger>(); }

void GameFindObjMananger::onFindTimer() { ++getInstance()->ticks; }
