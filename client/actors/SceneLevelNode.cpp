/*
 * Gives level nodes their bundle path, visibility and hung effects. The path and visibility
 * helpers are static so that SceneEffect can use them too, and hung effects join after the delayed
 * body step, are pruned each frame and go before the base clears its resources.
 */
#include "actors/SceneLevelNode.h"

#include "actors/PlayerHangerItem.h"
#include "actors/SceneLevelNodeData.h"
#include "core/GlobalVar.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "scene/camera/CameraControl.h"
#include "script/views/PlayerHangerConfig.h"

std::string SceneLevelNode::bodyUrlIn(ThingData* data, const std::string& folder) {
    if (!data) return {};
    const std::string src = data->srcCid();
    if (src.empty()) return {};
    // A configured folder wins and gets its slash here; the caller's folder must already end in
    // one.
    if (auto h = PlayerHangerConfig::instance()->getHangerItem(src); h && h->floder())
        return *h->floder() + "/" + src + ".ab";
    return folder + src + ".ab";
}

bool SceneLevelNode::onScreen(ThingPlayer& actor, float margin) {
    if (auto* cc = CameraControl::existing(); cc && !cc->camState()) return actor._viewState;
    auto cam = GlobalVar::mainCamera();
    if (!engine::alive(cam)) return actor._viewState;
    // Without a live root the show point stands in for the transform.
    const engine::Vector3 world =
        engine::alive(actor._root) ? actor._root->transform().position() : actor.currentShowPoint();
    const engine::Vector3 s = cam->worldToScreenPoint(world);
    // The margin widens every edge: with 75 on a screen 1000 wide, x from -75 to 1075 passes.
    actor._viewState = s.x >= -margin && s.y >= -margin && s.x <= static_cast<float>(engine::Screen::width()) + margin &&
                       s.y <= static_cast<float>(engine::Screen::height()) + margin;
    return actor._viewState;
}

void SceneLevelNode::setPosPoint(float px, float py, float pz, bool) { ThingPlayer::setPosPoint(px, py, pz, false); }

std::string SceneLevelNode::getBodyUrl() { return bodyUrlIn(_data.get(), "/effects/scsEffects/"); }

void SceneLevelNode::onDelayInitBody(float dt) {
    ThingPlayer::onDelayInitBody(dt);
    // The base step may leave the actor disposed, and nothing must be hung on it then.
    if (isDisposed()) return;
    if (auto d = levelData(); d && !d->hangerEffId.empty()) hangerEffList.add(*this, PlayerEffect::PLAYER_EFFECT, d->hangerEffId);
}

void SceneLevelNode::clearRes() {
    hangerEffList.clear();
    ThingPlayer::clearRes();
}

void SceneLevelNode::frameScript(float deltaTime) {
    hangerEffList.dropExpired();
    ThingPlayer::frameScript(deltaTime);
}

std::shared_ptr<SceneLevelNodeData> SceneLevelNode::levelData() const {
    return std::dynamic_pointer_cast<SceneLevelNodeData>(_data);
}
