#pragma once
// The fighting actor that carries equipment: weapons hung on bones of its model, a mount it
// rides and up to seven put-on attachments (wing, fairy, magic weapon, footprint trail,
// fashion head, dragon vein, cloak). It applies the ride state its record keeps (riding,
// swimming, fighting) and is the base of the players' actors.
//
// The attachments are rebuilt from the record after every model placement and after a body
// request that loads nothing new, and all go when the actor dies, releases its model or is
// disposed. While it rides its own mount (ride state 2) its model may hang on a bone of the
// mount's model; it is always moved back under the actor root before the mount goes, so
// the mount's model never takes the actor's model with it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/AnimalPlayer.h"
#include "actors/MpData.h"

class Mount;
class Weapon;
class Wing;

class MountPlayer : public AnimalPlayer {
public:
    using AnimalPlayer::AnimalPlayer;
    using AnimalPlayer::PlayDeadEffect;

    /// The record seen as a wearer's record; null for another record.
    std::shared_ptr<MpData> mpData() const { return std::dynamic_pointer_cast<MpData>(_data); }

    // ---- overrides, in the base's slot order
    /// The base's load; when it starts no new load the attachments are checked and the answer is false.
    bool loadBody() override;
    void loadBodyComplete(const std::shared_ptr<N3dLoadParam>& res, const std::any& param) override;
    void onDelayInitBody(float dt) override;
    float direction() const override { return _currDir; }
    /// Stores the value in [-180, 180] (turned only when outside) and turns the model, or the
    /// ridden mount, to (0, 90 - value, 0).
    void setDirection(float v) override;
    void clearRes() override;
    void dispose() override;
    void forceUpdate(int32_t action, bool forced, int32_t count, int32_t endAction, bool reset, int32_t hash,
                     float time, bool stop) override;
    void frameScript(float deltaTime) override;
    /// 3 swimming, 4 riding with another player, 2 riding its own mount, else 0.
    int32_t getRideState() override;
    void PlayDeadEffect(bool showRelive) override;
    bool isMountLoaded() override;
    void setWeaponState(bool val) override;

    // ---- new virtual operations, in slot order
    virtual void checkHangers();
    /// Applies a ride state; the same state again does nothing unless forced.
    virtual void setState(const std::shared_ptr<ActionState>& curState, bool force);

    void initWeapons();
    void initMount();
    void initPutOn(int32_t pt);
    void checkDaytimeOrLight();
    void updateMountState();
    /// The record's data of a put-on type 1 to 7; null for any other type.
    std::shared_ptr<IPlayerEqu> putOnData(int32_t pt);

    // ---- fields
    bool stateCanChange = true;
    std::shared_ptr<Mount> mount;
    std::map<int32_t, std::shared_ptr<Wing>> putOnDic;
    std::shared_ptr<std::vector<std::shared_ptr<Weapon>>> weapons;
    float norNamePos = -100;
    float rideNamePos = -100;
    float lastSpoorTime = 0;
    bool isHangerMount = false;

protected:
    void disposeHangers();
    void disposeWeapons();
    void disposeMount();
    void disposePutOn(int32_t pt);
    /// Each loaded weapon under its bone of the model, placed for the fight or normal state.
    void hangWeapons();
    /// The model back under the root at its own placement.
    void resetModelPlace();
    /// The footprint trail shows only while the actor stands.
    void checkSpoorShow();
    void hangersFollowModel();
    bool swimming() const;
    int32_t career() const;
    void onWeaponLoaded(int32_t ptype);
    void onMountLoaded(int32_t ptype);
    void onPutOnLoaded(int32_t pt);
};
