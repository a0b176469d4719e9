/*
 * Hangs effect models on an actor's bones and reuses the objects through a shared idle list.
 * createPlayerEff takes an idle effect or makes one and starts the load; when the model is there,
 * onDelayInitBody sets its render queue and layer, hangs it through updateState and marks it.
 * returnEff runs clean, which must leave no record or actor behind, because the next use starts
 * from that blank state.
 */
#include "actors/PlayerEffect.h"

#include "actors/PlayerHangerItem.h"
#include "battle/EffectUitl.h"
#include "core/ContainerUtil.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "resources/NeverChangeShader.h"

namespace {

constexpr const char* kSkipWord = "mount_point";
constexpr int32_t kUiLayer = 5;

float now() { return engine::Time::realtimeSinceStartup(); }

// Recurses through the whole tree: a disabled or inactive renderer keeps its own queue, yet the
// children below it are still visited.
void setActiveRenderQueue(engine::SceneObject& o, int queue) {
    for (auto& r : o.getComponents<engine::Renderer>())
        if (r->enabled && o.activeInHierarchy() && r->sharedMaterial()) r->material()->renderQueue = queue;
    for (auto& c : o.children())
        if (c) setActiveRenderQueue(*c, queue);
}

}  // namespace

namespace {
struct EffectPool {
    PlayerEffect::List idle;
};
}  // namespace

PlayerEffect::List& PlayerEffect::idleList() { return engine::Singletons::get<EffectPool>().idle; }

PlayerEffect::PlayerEffect(const PlayerEffectData::Ptr& data, std::shared_ptr<engine::SceneObject> owner,
                           std::shared_ptr<engine::SceneObject> avatar)
    : OtherBase(std::move(owner), std::move(avatar)), _generateTime(now()), _data(data) {
    if (_data && _data->phi) effectNameList = PlayerHangerItem::effectsOf(_data->phi);
}

PlayerEffect::Ptr PlayerEffect::createPlayerEff(const PlayerEffectData::Ptr& data,
                                                std::shared_ptr<engine::SceneObject> owner,
                                                std::shared_ptr<engine::SceneObject> avatar) {
    auto& idle = idleList();
    if (!idle.empty()) {
        auto eff = idle.back();
        idle.pop_back();
        eff->_owner = std::move(owner);
        eff->_avatar = std::move(avatar);
        // Owner and avatar are set first because setData starts the load. clean left _data null,
        // so a non-null record passes the identity test there.
        eff->setData(data);
        return eff;
    }
    auto eff = std::make_shared<PlayerEffect>(data, std::move(owner), std::move(avatar));
    eff->init();
    return eff;
}

void PlayerEffect::setData(const PlayerEffectData::Ptr& data) {
    // Compares pointers, not contents: the same record with a changed id starts no load.
    if (data == _data) return;
    _data = data;
    _generateTime = now();
    if (_data && _data->phi) effectNameList = PlayerHangerItem::effectsOf(_data->phi);
    init();
}

void PlayerEffect::returnEff(const Ptr& eff) {
    if (!eff) return;
    eff->clean();
    auto& idle = idleList();
    for (auto& e : idle)
        if (e == eff) return;  // already idle
    // With 9 idle this makes 10; with 10 the effect stays cleaned but is not kept.
    if (static_cast<int32_t>(idle.size()) <= effMaxIdleNum - 1) idle.push_back(eff);
}

void PlayerEffect::returnEff(List* list) {
    if (!list) return;
    auto& idle = idleList();
    auto count = static_cast<int32_t>(idle.size());
    while (!list->empty()) {
        auto eff = list->back();
        list->pop_back();
        if (!eff) continue;
        eff->clean();
        bool pooled = false;
        for (auto& e : idle) pooled = pooled || e == eff;
        // count follows idle.size(): with 8 idle and a list of 3, the last two are kept and the
        // first is only cleaned.
        if (!pooled && count <= effMaxIdleNum - 1) {
            idle.push_back(eff);
            ++count;
        }
    }
}

void PlayerEffect::setPosOffset(const engine::Vector3& vec) {
    _posOffset = vec;
    if (_isLoaded && engine::alive(_go) && _data) _go->transform().setLocalPosition(_data->pos() + _posOffset);
}

void PlayerEffect::updateState() {
    if (!engine::alive(_go)) return;
    const auto& phi = _data ? _data->phi : nullptr;
    const std::string hang = phi ? phi->hang() : std::string();
    std::shared_ptr<engine::SceneObject> point;
    if (hang.empty() || hang == "base") {
        point = _owner;
    } else {
        // The avatar's bones win over the owner's; the owner is searched only when the avatar is
        // gone or has no such bone.
        if (engine::alive(_avatar)) point = ContainerUtil::findBoneTransform(_avatar.get(), hang, std::string(kSkipWord));
        if (!engine::alive(point) && engine::alive(_owner))
            point = ContainerUtil::findBoneTransform(_owner.get(), hang, std::string(kSkipWord));
    }
    auto& t = _go->transform();
    // Without a bone the current parent stays, and the local values below apply relative to it.
    if (engine::alive(point)) t.setParent(&point->transform(), false);
    t.setLocalPosition((phi ? phi->offsetPos() : engine::Vector3{0, 0, 0}) + _posOffset);
    t.setLocalRotation(phi ? phi->offsetRotVec() : engine::Quaternion::identity());
    t.setLocalScale(phi ? phi->offsetScaVec() : engine::Vector3{1, 1, 1});
}

bool PlayerEffect::checkDispose() {
    const float life = _data ? _data->leftTime() : 0.0f;
    // Age counts from setting the record, load time included: a life of 2 set at second 10 ends at
    // 12. A life of 0 or less never runs out.
    return life > 0 && now() - _generateTime >= life;
}

void PlayerEffect::clean() {
    clearRes();
    initCallback = nullptr;
    ptype = 0;
    playerType = 0;
    _isLoaded = false;
    _isDispose = false;
    bodyPath.clear();
    _owner.reset();
    _avatar.reset();
    _data.reset();
    _generateTime = -1;
    _posOffset = {0, 0, 0};
    effectNameList.reset();
    setEnable(true);
}

std::string PlayerEffect::getModelName() {
    return _data ? PlayerHangerItem::modelNameOf(_data->phi) : std::string();
}

std::string PlayerEffect::getFilePath() {
    return _data ? PlayerHangerItem::bundleUrlOf(_data->phi, "PlayerEffect") : std::string();
}

void PlayerEffect::onDelayInitBody() {
    if (!engine::alive(_go)) return;
    if (_data && _data->phi && _data->phi->renderQueue() > 0) setActiveRenderQueue(*_go, _data->phi->renderQueue());
    if (_data && _data->isUI) EffectUitl::transLayer(_go.get(), kUiLayer);
    updateState();
    _ncs = _go->getComponent<NeverChangeShader>();
    if (!_ncs) _ncs = _go->addComponent<NeverChangeShader>();
}

void PlayerEffect::clearRes() {
    // The marker sits on the model, so it goes before the base releases its resources; the reset
    // keeps a second call from destroying it again.
    if (_ncs) {
        engine::SceneObject::destroy(_ncs.get());
        _ncs.reset();
    }
    OtherBase::clearRes();
}
