#pragma once
// The plain data record behind every actor of a scene: where it stands, how it faces, which
// model it shows, what kind of thing it is and how it is displayed. The scripts make and
// fill records; the actor keeps its record for its whole life and reads it when it places,
// loads, turns or shows itself. Kinds override the virtual properties.
//
// Units: `px`, `py`, `pz` are logic units (100 to an engine unit); `pos` and `rot` are
// engine units and degrees; `dir` is degrees about the vertical axis.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"

class SceneBaseCreater;

class ThingData {
public:
    ThingData() = default;
    virtual ~ThingData() = default;

    int64_t roleId = 0;
    int64_t objId = 0;
    int32_t colorId = 0;
    float px = 0, py = 0, pz = 0;
    int32_t space_id = 0;
    int32_t fight_state = 0;
    bool talkFaceTarget = true;
    int32_t spd = -1;
    int32_t _cid = 0;
    int32_t camp_id = 0;
    int64_t online_time = 0;
    int64_t sub_id = 0;
    bool mustShow = false;
    bool canDrag = false;
    bool toLand = true;
    bool isSummoned = false;
    float lysisCountTime = 0;
    float aniSpeed = 1;
    float aniSpdRate = 1;
    bool IsUI = false;
    float rotX = 0, rotY = 0, rotZ = 0;
    float posOffsetX = 0, posOffsetY = 0, posOffsetZ = 0;
    int32_t layer = 1;
    int32_t arriveStop = 1;
    bool hasSetDir = false;
    bool isUIHeadInfo = false;
    int64_t shenbingId = 0;
    bool _isShowName = true;
    bool _isShowHpBar = false;
    bool _isShowBuffIcon = false;
    float _dir = 0;
    bool _canBeClick = false;
    int32_t _kind = 0;
    std::optional<std::string> _nickname;
    int32_t _sceneId = 0;
    int64_t _fightRecordId = 0;
    bool _showShadow = false;
    bool _bPlanarShadow = false;
    bool _bShadowCasting = false;
    bool _bShadowSprite = false;

    virtual bool showShadow() const { return _showShadow; }
    virtual void setShowShadow(bool v) { _showShadow = v; }
    virtual bool bPlanarShadow() const { return _bPlanarShadow; }
    virtual void setBPlanarShadow(bool v) { _bPlanarShadow = v; }
    virtual bool bShadowCasting() const { return _bShadowCasting; }
    virtual void setBShadowCasting(bool v) { _bShadowCasting = v; }
    virtual bool bShadowSprite() const { return _bShadowSprite; }
    virtual void setBShadowSprite(bool v) { _bShadowSprite = v; }
    /// Facing in degrees; setting marks `hasSetDir`.
    virtual float dir() const { return _dir; }
    virtual void setDir(float v) {
        _dir = v;
        hasSetDir = true;
    }
    virtual bool canBeClick() const { return _canBeClick; }
    virtual void setCanBeClick(bool v) { _canBeClick = v; }
    /// The stored flag, and only while the interface show state is 1.
    virtual bool isShowName() const;
    virtual void setIsShowName(bool v) { _isShowName = v; }
    virtual std::string buffIdListStr() const { return {}; }
    virtual int32_t formationType() const { return 0; }
    virtual void setFormationType(int32_t) {}
    virtual int32_t formationPos() const { return 0; }
    virtual void setFormationPos(int32_t) {}
    virtual int32_t campPosId() const { return 0; }
    virtual void setCampPosId(int32_t) {}
    virtual int32_t standType() const { return 0; }
    virtual void setStandType(int32_t) {}
    virtual bool isShowHpBar() const { return _isShowHpBar; }
    virtual void setIsShowHpBar(bool v) { _isShowHpBar = v; }
    virtual bool isShowBuffIcon() const { return _isShowBuffIcon; }
    virtual void setIsShowBuffIcon(bool v) { _isShowBuffIcon = v; }
    virtual int32_t kind() const { return _kind; }
    virtual void setKind(int32_t v) { _kind = v; }
    virtual int32_t uiWaitAct() { return 0; }
    virtual bool canBeAttacked() { return true; }
    /// The stored name; never null (a missing name reads as the empty text).
    virtual std::string nickname() { return _nickname.value_or(std::string()); }
    virtual void setNickname(const std::optional<std::string>& v) { _nickname = v; }
    /// Model file name (in `floder`).
    virtual std::string srcCid() { return {}; }
    /// Model name inside the file.
    virtual std::string modelSrc() { return {}; }
    virtual std::string defaultSrcCid() { return {}; }
    virtual std::string defaultModelSrc() { return {}; }
    /// Offset added to the positions of effects hung on the actor.
    virtual engine::Vector3 hangerPosOffset() { return {0, 0, 0}; }
    /// The model's local offset under the actor root (engine units).
    virtual engine::Vector3 pos() { return {posOffsetX, posOffsetY, posOffsetZ}; }
    virtual engine::Vector3 scale() { return {1, 1, 1}; }
    virtual engine::Vector3 rot() { return {rotX, rotY, rotZ}; }
    virtual bool isDead() { return false; }
    virtual int32_t volume() { return 1; }
    virtual std::string nameColor() { return "[FFFFFF]"; }
    virtual std::optional<std::string> deadSound() { return std::nullopt; }
    /// Actors in fight records keep their facing when told to face a target.
    virtual bool canChangeDir() { return _fightRecordId == 0; }
    virtual std::string floder() { return "/model/"; }

    int32_t cid() const { return _cid; }
    void setCid(int32_t v) { _cid = v; }
    int32_t sceneId() const { return _sceneId; }
    void setSceneId(int32_t v) { _sceneId = v; }
    int64_t fightRecordId() const { return _fightRecordId; }
    void setFightRecordId(int64_t v) { _fightRecordId = v; }
    /// The loader (with its navigation mesh) of the opened scene of (`sceneId`,
    /// `fightRecordId`); null while no such scene is open.
    std::shared_ptr<SceneBaseCreater> sceneCreater() const;

    /// Turns the record to look from (px, py, pz) towards the point (logic units): the
    /// rotation along the direction with the world up axis, as Euler degrees in rotX/Y/Z.
    void setLookAt(float lx, float ly, float lz);
};
