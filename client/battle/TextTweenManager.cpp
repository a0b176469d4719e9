#include "battle/TextTweenManager.h"

#include "engine/SceneObject.h"
#include "engine/Singletons.h"

TextTweenManager* TextTweenManager::getInstance() { return &engine::Singletons::get<TextTweenManager>(); }

float TextTweenManager::addTextTween(int64_t, int64_t roleId, float, engine::SceneObject* parent,
                                     const engine::Vector3&, int32_t number, const std::string&, const std::string&,
                                     const std::string&, int32_t, int32_t) {
    added.emplace_back(roleId, number, parent ? parent->name() : std::string());
    return 0;
}

void TextTweenManager::clearFightTextTween(int64_t fightId, int64_t roleId) { cleared.emplace_back(fightId, roleId); }
