#pragma once
// The one registry of actors, grouped per scene instance under the key "<scene>_<fight>",
// and the facade through which scripts and other subsystems find, move, hide, pick and
// remove them. In every operation that takes a scene id and a fight id, a scene id below 1
// means the shown scene and a fight id below 0 the shown fight record (the id defaulting);
// `add(scene, fight, actor)` and `add(actor)` take the ids as given.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

class AnData;
class AnimalPlayer;
class CamEffectItem;
namespace engine {
class SceneObject;
}
class NpcPlayer;
class ConstructionPlayer;
class RoleData;
class RolePlayer;
class UsData;
class UserPlayer;
namespace luabind {
class LuaValueRef;
}
class HexagonMapGrid;
class HexagonMapGridData;
class SceneEffect;
class SceneEffectData;
class SceneLevelNode;
class SceneLevelNodeData;
class StructureData;
class ThingData;
class TimeSpaceRacePlayer;
class TimeSpaceRaceData;
class ThingMap;
class ThingPlayer;

class ThingUtil {
public:
    static ThingUtil* instance();

    /// The group key: decimal scene id, "_", decimal fight id.
    static std::string key(int32_t sceneId, int64_t fightId);

    // ---- registration
    /// Writes both ids into the record and registers the actor in that group.
    void add(int32_t sceneId, int64_t fightId, const std::shared_ptr<ThingPlayer>& actor);
    /// Registers under the ids the record holds.
    void add(const std::shared_ptr<ThingPlayer>& actor);
    // Each of these makes the kind's actor, binds the record, defaults the record's ids
    // (shown scene, shown fight record) and registers the actor under them.
    /// A `UserPlayer` for a record of kind PLAYER, else an `AnimalPlayer`; then shown or hidden.
    std::shared_ptr<AnimalPlayer> addAnimal(const std::shared_ptr<AnData>& data, bool show);
    /// The same built under `parent`, grayed before it registers; its activity is left.
    std::shared_ptr<AnimalPlayer> addAnimal(const std::shared_ptr<AnData>& data,
                                            const std::shared_ptr<engine::SceneObject>& parent, bool gray);
    /// The arrival action calls the script function (table may be null) every time it arrives.
    std::shared_ptr<AnimalPlayer> addAnimalAndMoveFun(const std::shared_ptr<AnData>& data,
                                                      const std::shared_ptr<luabind::LuaValueRef>& table,
                                                      const std::shared_ptr<luabind::LuaValueRef>& fn);
    std::shared_ptr<NpcPlayer> addNpc(const std::shared_ptr<AnData>& data);
    /// An NPC whose record's kind is first set to NPC.
    std::shared_ptr<NpcPlayer> addTownAI(const std::shared_ptr<AnData>& data);
    /// Makes no actor: the effect scheduler plays the effect at the position for the role id
    /// (speed and speed rate -1, no targets).
    void addSceneEffect(int32_t sceneId, int64_t fightId, const std::string& effId, int32_t x, int32_t y, int32_t z,
                        int64_t roleId);
    std::shared_ptr<HexagonMapGrid> addHexagonMapGrid(const std::shared_ptr<HexagonMapGridData>& data);
    std::shared_ptr<ConstructionPlayer> addConstruction(const std::shared_ptr<StructureData>& data, bool gray);
    /// Then shows or hides the effect.
    std::shared_ptr<SceneEffect> addSceneEffect(const std::shared_ptr<SceneEffectData>& data, bool bShow);
    std::shared_ptr<SceneLevelNode> addSceneLevelNode(const std::shared_ptr<SceneLevelNodeData>& data);
    std::shared_ptr<TimeSpaceRacePlayer> addTimeSpaceRacePlayer(const std::shared_ptr<TimeSpaceRaceData>& data);
    std::shared_ptr<UserPlayer> addUser(const std::shared_ptr<UsData>& data);
    std::shared_ptr<RolePlayer> addRole(const std::shared_ptr<RoleData>& data);
    /// The arrival action calls the script function (table may be null) every time it arrives.
    std::shared_ptr<UserPlayer> addUserAndMoveFun(const std::shared_ptr<UsData>& data,
                                                  const std::shared_ptr<luabind::LuaValueRef>& table,
                                                  const std::shared_ptr<luabind::LuaValueRef>& fn);
    std::shared_ptr<RolePlayer> addRoleAndMoveFun(const std::shared_ptr<RoleData>& data,
                                                  const std::shared_ptr<luabind::LuaValueRef>& table,
                                                  const std::shared_ptr<luabind::LuaValueRef>& fn);

    // ---- look-ups
    std::shared_ptr<ThingMap> getThingMap(int32_t sceneId, int64_t fightId) const;
    std::optional<std::vector<int64_t>> getSceneThingIds(int32_t sceneId, int64_t fightId) const;
    std::optional<std::unordered_map<int64_t, std::shared_ptr<ThingPlayer>>> getAllSceneThings(int32_t sceneId,
                                                                                                int64_t fightId) const;
    std::shared_ptr<ThingPlayer> getThingById(int32_t sceneId, int64_t fightId, int64_t id) const;
    bool hasThingById(int32_t sceneId, int64_t fightId, int64_t id) const;
    std::shared_ptr<ThingPlayer> getThingByObjId(int32_t sceneId, int64_t fightId, int64_t objId) const;
    int32_t getSurviveNum(int32_t sceneId, int64_t fightId, int32_t side) const;
    int64_t getSurviveHp(int32_t sceneId, int64_t fightId, int32_t side) const;
    int32_t getFrontOrBackFormationPos(int32_t sceneId, int64_t fightId, int32_t side, bool back) const;
    float getThingDir(int32_t sceneId, int64_t fightId, int64_t id) const;
    int32_t getThingFaceAngle(int32_t sceneId, int64_t fightId, int64_t id, float x, float z) const;
    float getThingObjId(int32_t sceneId, int64_t fightId, int64_t id) const;
    /// A fighting actor's record's base skill id (0 for other actors or none).
    float getThingBaseSkillId(int32_t sceneId, int64_t fightId, int64_t id) const;
    bool isHidingItem(int32_t sceneId, int64_t fightId, int64_t id) const;
    /// A picking box: centre and size in engine units.
    struct BodilyBox {
        engine::Vector3 center;
        engine::Vector3 size;
    };
    /// The picking box of the source id's "bodily" record, else the default box. The table
    /// keeps what its file gives: a record whose centre or size is not finite gives the
    /// default box, with one log line per call.
    static BodilyBox getBodilyBox(const std::string& srcCid);
    static engine::Vector3 getBodilySize(const std::string& srcCid);
    static engine::Vector3 getBodilyCenter(const std::string& srcCid);

    // ---- commands on one actor
    void setThingPos(int32_t sceneId, int64_t fightId, int64_t id, float x, float y, float z, bool toLand);
    void setThingDir(int32_t sceneId, int64_t fightId, int64_t id, float dir);
    void resetTargetDir(int32_t sceneId, int64_t fightId, const std::string& id, float dir);
    float setThingFaceToTarget(int32_t sceneId, int64_t fightId, int64_t id, float x, float z);
    void setGrayById(int32_t sceneId, int64_t fightId, int64_t id, bool gray);
    void setThingSelectState(int32_t sceneId, int64_t fightId, int64_t id, bool flag);
    // Commands on one fighting actor (an `AnimalPlayer` or a subclass; others are skipped).
    /// Its moveTo with no arrival action; false when missing.
    bool setAnimalMoveTo(int32_t sceneId, int64_t fightId, int64_t id, float x, float y, float z);
    /// Its moveTo with a new arrival action calling the script function.
    bool setAnimalMoveTo(int32_t sceneId, int64_t fightId, int64_t id, float x, float y, float z,
                         const std::shared_ptr<luabind::LuaValueRef>& table,
                         const std::shared_ptr<luabind::LuaValueRef>& fn, bool single);
    /// Only with both table and function: its arrival action becomes a call of the function.
    void setAnimalAction(int32_t sceneId, int64_t fightId, int64_t id, const std::shared_ptr<luabind::LuaValueRef>& table,
                         const std::shared_ptr<luabind::LuaValueRef>& fn, bool single);
    void setAnimalStopMove(int32_t sceneId, int64_t fightId, int64_t id, bool now);
    void updateAniHealthChange(int32_t sceneId, int64_t fightId, int64_t id, int32_t hurtType, int64_t change,
                               int64_t health);
    void updateAniHealth(int32_t sceneId, int64_t fightId, int64_t id, int64_t health);
    void showAniInjury(int32_t sceneId, int64_t fightId, int64_t id);
    /// Removes and disposes the actor from the group its record names.
    void removeThing(const std::shared_ptr<ThingPlayer>& actor);
    void removeThing(int32_t sceneId, int64_t fightId, int64_t id);
    void hidePlayer(int32_t sceneId, int64_t fightId, int64_t id);
    void showPlayer(int32_t sceneId, int64_t fightId, int64_t id);

    // ---- commands on a whole group
    void hideScenePlayer(int32_t sceneId, int64_t fightId);
    /// Activates the group's actors; true when it has any.
    bool showScenePlayer(int32_t sceneId, int64_t fightId);
    void updateFaceTitle(int32_t sceneId, int64_t fightId);
    void updateHeadBoard(int32_t sceneId, int64_t fightId);
    /// The actors refresh whether their names show (the local player's show state).
    static void updateNameState(int32_t sceneId, int64_t fightId);
    /// Every actor of the shown scene instance re-checks its shadow.
    static void checkThingShadowState();
    void removeAll(int32_t sceneId, int64_t fightId, int32_t removeType);
    void removeAll(int32_t removeType);
    void removeThingsByFormationType(int32_t sceneId, int64_t fightId, int32_t side);

    // ---- picking, scene and script operations
    /// The actor of the shown scene instance under the screen point, or none; `clickedName`
    /// gets the name of the hit object.
    std::shared_ptr<ThingPlayer> onMouseDown(const engine::Vector3& screenPos, std::optional<std::string>& clickedName);
    void setScenceShowHide(bool flag);
    void initSceneConfigObject(int32_t sceneId);
    void initSceneSound(int32_t sceneId);
    /// The scripts' "c_findTarget" answer as an id; 0 (logged) when it is no decimal integer.
    int64_t findTarget(bool autoFlag);
    bool isTargetSuit(int32_t sceneId, int64_t fightId, int64_t targetId, bool autoFlag);
    /// Files the camera effect under its id, disposing of the one it replaces.
    void addCamEffect(const std::shared_ptr<CamEffectItem>& item);
    /// Disposes of and forgets the camera effect of that id.
    void removeCamEffect(int32_t cid);

    std::map<std::string, std::vector<int64_t>> hideDic;
    std::map<std::string, std::shared_ptr<ThingMap>> thingMapDic;
    /// The object name of the last script pick (its second answer).
    std::optional<std::string> clickedName;
    /// Camera effects by their id.
    std::map<int32_t, std::shared_ptr<CamEffectItem>> camEffectDic;

private:
    static void defaultIds(int32_t& sceneId, int64_t& fightId);
    /// Binds the record to the new actor, defaults its ids and registers it.
    void registerMade(const std::shared_ptr<ThingPlayer>& actor, const std::shared_ptr<ThingData>& data);
    /// A new T for the record, with an every-time arrive action calling fn(table) when fn is set.
    template <class T>
    std::shared_ptr<T> addWithMoveFun(const std::shared_ptr<ThingData>& data,
                                      const std::shared_ptr<luabind::LuaValueRef>& table,
                                      const std::shared_ptr<luabind::LuaValueRef>& fn);
    std::shared_ptr<ThingMap> group(int32_t sceneId, int64_t fightId) const;
    std::shared_ptr<ThingPlayer> find(int32_t sceneId, int64_t fightId, int64_t id) const;
    std::shared_ptr<AnimalPlayer> findAnimal(int32_t sceneId, int64_t fightId, int64_t id) const;
    template <class T>
    std::shared_ptr<T> addFighter(const std::shared_ptr<AnData>& data, const std::shared_ptr<engine::SceneObject>& parent);
    void showHidePetAndSpirit(const std::shared_ptr<ThingPlayer>& p, int32_t sceneId, int64_t fightId, bool show);
};
