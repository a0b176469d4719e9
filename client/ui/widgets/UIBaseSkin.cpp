/*
 * Gives the base skin an empty build step that adds nothing.
 */
#include "ui/widgets/UIBaseSkin.h"

void UIBaseSkin::buildSkin(engine::SceneObject* /*root*/, Items& /*items*/) {}
