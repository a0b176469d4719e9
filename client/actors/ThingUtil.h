#pragma once
// The actor registry; actors arrive with the actor work. The scene calls are recorded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HexagonMapGridData;
class ThingPlayer;

class ThingUtil {
public:
    static ThingUtil* instance();

    /// Activates the actors of the scene and fight; true when there was any (none yet).
    bool showScenePlayer(int32_t sceneId, int64_t fightId);
    void hideScenePlayer(int32_t sceneId, int64_t fightId);
    void removeAll(int32_t sceneId, int64_t fightId, int32_t removeType);
    void initSceneSound(int32_t sceneId);
    void addHexagonMapGrid(const std::shared_ptr<HexagonMapGridData>& data);
    /// The actors of the scene and fight (the current ones for 0 and -1) refresh whether
    /// their names show.
    static void updateNameState(int32_t sceneId, int64_t fightId);
    /// Every actor of the scene and fight on show re-checks whether it shows its shadow.
    static void checkThingShadowState();
    /// checkThingShadowState calls so far.
    static int& shadowChecks();

    /// The registered actor of that id in the scene and fight, or null (none yet).
    std::shared_ptr<ThingPlayer> getThingById(int32_t sceneId, int64_t fightId, int64_t id);
    /// Re-position the head boards, or turn the face titles toward the camera, of the actors
    /// of the scene and fight (0 and -1: the shown ones).
    static void updateHeadBoard(int32_t sceneId, int64_t fightId);
    static void updateFaceTitle(int32_t sceneId, int64_t fightId);

    /// Every call, as "name(args)".
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<HexagonMapGridData>> grids;
};
