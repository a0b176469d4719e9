/*
 * Adds player behaviour to the mounted actor: the body file path, the render queue of the scene,
 * collecting, the magic-weapon pose and the refresh after a revival. Most overrides run the base
 * step first and then check isDisposed before touching the actor again. The stand-pose flag
 * outlives a single load, so checkLoadBodyComplete can apply the pose again to a newly loaded
 * object.
 */
#include "actors/UserPlayer.h"

#include "actors/AnConst.h"
#include "actors/FashionVO.h"
#include "actors/PlayerHangerItem.h"
#include "actors/UsData.h"
#include "actors/Wing.h"
#include "core/GlobalVar.h"
#include "engine/Animator.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "scene/Scene3DManager.h"
#include "script/views/PlayerHangerConfig.h"
#include "script/views/SceneConfigData.h"
#include "update/UrlManager.h"

namespace {
// Walks the whole object tree depth first, because skinned meshes may sit at any level below the
// avatar. Renderers without a shared material are passed over, but their children are still
// visited.
void setSkinnedQueue(engine::SceneObject* obj, int32_t queue) {
    if (auto r = obj->getComponent<engine::SkinnedMeshRenderer>(); r && r->sharedMaterial())
        r->material()->renderQueue = queue;
    for (auto& c : obj->children()) setSkinnedQueue(c.get(), queue);
}
}  // namespace

std::shared_ptr<UsData> UserPlayer::usData() const { return std::dynamic_pointer_cast<UsData>(_data); }

std::string UserPlayer::getBodyUrl() {
    if (!_data) return {};
    const std::string src = _data->srcCid();
    if (src.empty()) return {};
    std::string folder = "/model/role/";
    // The folder of the attachment row replaces the whole default path, not just its last part: a
    // row folder "a/b" gives "a/b/" plus the file name.
    if (auto h = PlayerHangerConfig::instance()->getHangerItem(src); h && h->floder()) folder = *h->floder() + "/";
    return folder + UrlManager::fixFileSuffix(src);
}

void UserPlayer::onDelayInitBody(float dt) {
    MountPlayer::onDelayInitBody(dt);
    // The base step may leave the actor disposed or without an avatar, so all three are checked
    // again before use.
    if (isDisposed() || !engine::alive(_avatar) || !_data) return;
    if (!Scene3DManager::instance()->getSceneCreater(_data->sceneId(), _data->fightRecordId())) return;
    auto cfg = SceneConfigData::getConfigDataBySceneId(_data->sceneId());
    // A queue of 0 or less leaves the materials as they were loaded.
    if (cfg && cfg->roleRenderQueue() > 0) setSkinnedQueue(_avatar.get(), cfg->roleRenderQueue());
}

void UserPlayer::checkLoadBodyComplete() {
    MountPlayer::checkLoadBodyComplete();
    if (bStandStateByFaQiAction && !isDisposed()) setFaQiActionStandState();
}

void UserPlayer::dispose() {
    MountPlayer::dispose();
    bStandStateByFaQiAction = false;
}

void UserPlayer::frameScript(float deltaTime) {
    MountPlayer::frameScript(deltaTime);
    if (isDisposed()) return;
    if (GlobalVar::v().isActing || getRideState() == 2) faceToCam();
}

void UserPlayer::PlayDeadEffect(bool showRelive) {
    MountPlayer::PlayDeadEffect(showRelive);
    // The ride state is forced again after the death effect, except while the player is jumping to
    // another map.
    if (!jumpingToMap && !isDisposed()) applyRideState(true);
}

void UserPlayer::revive() {
    relive();
    // relive() may end with the actor disposed; rebuilding then would hang new models on a dead
    // actor.
    if (isDisposed()) return;
    rebuildAttachments();
    refreshName();
}

void UserPlayer::setFaQiActionStandState() {
    // The flag is set before the object is looked up, so a request made while the magic weapon is
    // still loading is not lost: checkLoadBodyComplete repeats it.
    bStandStateByFaQiAction = true;
    auto obj = faQiObject();
    if (!engine::alive(obj)) return;
    if (auto a = obj->getComponent<engine::Animator>()) {
        // With root motion on, the clip could move the hung object itself.
        a->applyRootMotion = false;
        a->setInteger("action", 1);
    }
}

bool UserPlayer::canAngry() {
    auto d = usData();
    auto cloth = d ? d->clothVo() : nullptr;
    // A missing record or cloth allows anger; only an outfit that forbids it returns false.
    return !(cloth && cloth->noAngry());
}

void UserPlayer::startCollectState() {
    ac()->setActionState(AnConst::STATE_COLLECT, false, false, false, false, false, false, false, -1);
    play(AnConst::COLLECT);
}

void UserPlayer::cancelCollectState() {
    ac()->disableActionState(AnConst::STATE_COLLECT);
    // Another action may have replaced COLLECT meanwhile; that one keeps playing.
    if (_curAction == AnConst::COLLECT) play(AnConst::STAND);
}

void UserPlayer::applyRideState(bool force) {
    if (auto d = usData()) setState(d->curState, force);
}

void UserPlayer::rebuildAttachments() {
    initWeapons();
    initMount();
    // Put-on types run from 1 to 7; faQiObject looks up type 3 of the same set.
    for (int32_t pt = 1; pt <= 7; ++pt) initPutOn(pt);
}

std::shared_ptr<engine::SceneObject> UserPlayer::faQiObject() {
    auto it = putOnDic.find(3);
    if (it == putOnDic.end() || !it->second || !it->second->isLoaded()) return nullptr;
    return it->second->gameObject();
}
