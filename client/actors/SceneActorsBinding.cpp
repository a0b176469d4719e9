// The buildings, racers and scene actors for the scripts: their records with every field and
// property, and the actors with their hung effects and view tests. Hanger ids may be nil
// (read as empty); an ignore list is a list of hanger id texts.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ActorsBindings.h"
#include "actors/ConstructionPlayer.h"
#include "actors/HexagonMapGrid.h"
#include "actors/HexagonMapGridData.h"
#include "actors/SceneEffect.h"
#include "actors/SceneEffectData.h"
#include "actors/SceneLevelNode.h"
#include "actors/SceneLevelNodeData.h"
#include "actors/SceneOrnamentData.h"
#include "actors/StructureData.h"
#include "actors/TimeSpaceRaceData.h"
#include "actors/TimeSpaceRacePlayer.h"
#include "engine/SceneObject.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "luabind/EngineValues.h"
#include "script/views/StructureConfigData.h"
#include "script/views/StructureConfigDataBinding.h"

namespace {

using Obj = std::shared_ptr<engine::SceneObject>;
using OptText = std::optional<std::string>;
using OptList = std::optional<std::vector<std::string>>;

// Folds a nil id into the empty text, so the hanger list is handed a plain string in either case:
// nil and "" both arrive as "", while "a" stays "a".
std::string txt(const OptText& v) { return v.value_or(std::string()); }

// Needed once per actor class, since the test is stored on the class record of T and casts to
// exactly that type. T must offer isDisposed().
template <class T>
void markDisposable() {
    luabind::ClassInfo::of<T>().isDestroyed = [](const void* p) { return static_cast<const T*>(p)->isDisposed(); };
}

/// The hung-effect members shared by buildings, racers and level nodes.
template <class T, class B>
void bindHungEffects(luabind::ClassBinder<T, B>& b) {
    // Templated on the class and its base so that one chain serves each binder type; T only needs
    // a hangerEffList member. Adding passes the actor itself along with the type and id, while the
    // test, show/hide and remove calls work on the list alone.
    b.method("addHangerEffect", [](T& t, int32_t type, OptText str) { t.hangerEffList.add(t, type, txt(str)); })
        .method("hasHangerEffect",
                [](T& t, int32_t type, OptText id) { return t.hangerEffList.has(type, txt(id)); })
        .method("showHideEffect",
                [](T& t, int32_t type, OptText id, bool value) { t.hangerEffList.showHide(type, txt(id), value); })
        .method("removeEffect", [](T& t, int32_t type, OptText id) { t.hangerEffList.remove(type, txt(id)); })
        .method("removeEffect", [](T& t, int32_t type, OptText id, OptList ignore) {
            // The form with a fourth script argument spares the listed hanger ids. A nil list
            // becomes an empty one, so nothing is named as exempt and the call still reaches the
            // overload that takes a list.
            t.hangerEffList.remove(type, txt(id), ignore.value_or(std::vector<std::string>{}));
        });
}

// Each record sits in a block of its own so that the alias C can be reused. When adding a field,
// put it in the block of its class, as C means a different type in the next one.
void bindRecords(luabind::LuaState& st) {
    // Runs ahead of the StructureData block, whose configData property hands a configuration to
    // the scripts.
    StructureConfigDataBinding::bind(st);
    {
        using C = StructureData;
        // The clothes id is reachable in two ways. Writing clothesId goes through setClothesId,
        // while writing _clothesId stores the field directly and skips whatever the setter does,
        // so the two names are not interchangeable for scripts.
        luabind::ClassBinder<C, ThingData>(st, "StructureData")
            .constructor<>()
            .property("ownerId", &C::ownerId)
            .property("showState", &C::showState)
            .property("buildState", &C::buildState)
            .property("hangerEffId", &C::hangerEffId)
            .property("_clothesId", &C::_clothesId)
            .property("_modelSrc", &C::_modelSrc)
            .property("_srcId", &C::_srcId)
            .property("_defaultSrcId", &C::_defaultSrcId)
            .property("_defaultModelSrc", &C::_defaultModelSrc)
            .property("clothesId", &C::clothesId, &C::setClothesId)
            .property("daytimeLightMapSrc", &C::daytimeLightMapSrc)
            .property("nightLightMapSrc", &C::nightLightMapSrc)
            .property("lightMapShowType", &C::lightMapShowType)
            .property("aniSrcPath", &C::aniSrcPath)
            .property("aniModelName", &C::aniModelName)
            .property("playEffect", &C::playEffect)
            .property("configData", &C::configData)
            .end();
    }
    {
        using C = TimeSpaceRaceData;
        // scaleX, scaleY and scaleZ are views of the single _scale vector, not fields of their
        // own. Writing scaleX = 2 on (1, 1, 1) leaves _scale at (2, 1, 1), and assigning _scale
        // changes what all three return.
        luabind::ClassBinder<C, ThingData>(st, "TimeSpaceRaceData")
            .constructor<>()
            .property("modelFloder", &C::modelFloder)
            .property("modelFile", &C::modelFile)
            .property("modelName", &C::modelName)
            .property("_scale", &C::_scale)
            .property(
                "scaleX", [](const C& c) { return c._scale.x; }, [](C& c, float v) { c._scale.x = v; })
            .property(
                "scaleY", [](const C& c) { return c._scale.y; }, [](C& c, float v) { c._scale.y = v; })
            .property(
                "scaleZ", [](const C& c) { return c._scale.z; }, [](C& c, float v) { c._scale.z = v; })
            .method("reset", &C::reset)
            .end();
    }
    {
        using C = SceneLevelNodeData;
        // SceneLevelNode reads hangerEffId in its delayed body step and hangs that effect then, so
        // a script has to fill it in before that step. An empty id hangs nothing there.
        luabind::ClassBinder<C, ThingData>(st, "SceneLevelNodeData")
            .constructor<>()
            .property("effectFile", &C::effectFile)
            .property("effectName", &C::effectName)
            .property("scaX", &C::scaX)
            .property("scaY", &C::scaY)
            .property("scaZ", &C::scaZ)
            .property("hangerEffId", &C::hangerEffId)
            .end();
    }
    {
        using C = SceneEffectData;
        // Scripts see the raw scale fields, but the actor side reads scale(), which swaps in 1
        // only when all three are zero: (0, 0, 0) becomes (1, 1, 1), while (0, 2, 1) stays as it
        // is. The fields themselves keep their zeros.
        luabind::ClassBinder<C, ThingData>(st, "SceneEffectData")
            .constructor<>()
            .property("_formationType", &C::_formationType)
            .property("effectFile", &C::effectFile)
            .property("effectName", &C::effectName)
            .property("scaX", &C::scaX)
            .property("scaY", &C::scaY)
            .property("scaZ", &C::scaZ)
            .end();
    }
    {
        using C = SceneOrnamentData;
        // The base given here is AnData, whereas the other records bound in this function name
        // ThingData.
        luabind::ClassBinder<C, AnData>(st, "SceneOrnamentData")
            .constructor<>()
            .property("resUrl", &C::resUrl)
            .property("modelName", &C::modelName)
            .property("scaX", &C::scaX)
            .property("scaY", &C::scaY)
            .property("scaZ", &C::scaZ)
            .end();
    }
    {
        using C = HexagonMapGridData;
        // Creating and returning a record are bound with function, not method, because they belong
        // to the class and need no object. Of the names without an underscore, cellSize has a
        // setter, while mapId, neighbors, the cube values, position and fCost are read-only. The
        // getters of mapId, neighbors, cube and position are given a mutable record, so don't
        // assume that such a read leaves the underscored fields untouched.
        luabind::ClassBinder<C, ThingData>(st, "HexagonMapGridData")
            .constructor<>()
            .constant("_idleListMaxLen", C::_idleListMaxLen)
            .function("createHexagonMapGridData", &C::createHexagonMapGridData)
            .function("returnHexagonMapGridData", &C::returnHexagonMapGridData)
            .method("clean", &C::clean)
            .property("_cellSize", &C::_cellSize)
            .property("_mapId", &C::_mapId)
            .property("_resName", &C::_resName)
            .property("_neighbors", &C::_neighbors)
            .property("_bInitCube", &C::_bInitCube)
            .property("_cube", &C::_cube)
            .property("_bInitPos", &C::_bInitPos)
            .property("_position", &C::_position)
            .property("_configFileName", &C::_configFileName)
            .property("gCost", &C::gCost)
            .property("hCost", &C::hCost)
            .property(
                "cellSize", [](const C& c) { return c.cellSize(); }, [](C& c, float v) { c.setCellSize(v); })
            .property("mapId", [](C& c) { return c.mapId(); })
            .property("neighbors", [](C& c) { return c.neighbors(); })
            .property("cube", [](C& c) { return c.cube(); })
            .property("cubeX", [](C& c) { return c.cubeX(); })
            .property("cubeY", [](C& c) { return c.cubeY(); })
            .property("cubeZ", [](C& c) { return c.cubeZ(); })
            .property("position", [](C& c) { return c.position(); })
            .property("fCost", [](const C& c) { return c.fCost(); })
            .end();
    }
}

// Where an actor has hung effects its binder is kept in the variable b, so that bindHungEffects
// can add to it before end() closes the class. The scene effect and the hexagon grid have none and
// are bound in one chain.
void bindActors(luabind::LuaState& st) {
    {
        using C = ConstructionPlayer;
        markDisposable<C>();
        luabind::ClassBinder<C, ThingPlayer> b(st, "ConstructionPlayer");
        // Assigning selected calls setSelected, so it can do more than store a flag. sData,
        // canBeSelected and bShowLightAndEff can only be read.
        b.constructorFunction([] { return ThingPlayer::create<C>(); })
            .constructorFunction([](Obj parent) { return ThingPlayer::create<C>(std::move(parent)); })
            .method("initBody", [](C& c) { c.initBody(); })
            .method("loadBody", [](C& c) { return c.loadBody(); })
            .method("updateLightMap", &C::updateLightMap)
            .method("frameScript", [](C& c, float dt) { c.frameScript(dt); })
            .method("dispose", [](C& c) { c.dispose(); })
            .method("setShadowState", &C::setShadowState)
            .method("playFirework", &C::playFirework)
            .method("cancelFirework", &C::cancelFirework)
            .method("doFirework", &C::doFirework)
            .method("switchLightAndEff", &C::switchLightAndEff)
            .property("sData", [](const C& c) { return c.sData(); })
            .property(
                "selected", [](const C& c) { return c.selected(); }, [](C& c, bool v) { c.setSelected(v); })
            .property("canBeSelected", [](C& c) { return c.canBeSelected(); })
            .property("bShowLightAndEff", [](const C& c) { return c.bShowLightAndEff(); });
        // Has to stay between the class's own members and end(), as it adds to the same open
        // binder.
        bindHungEffects(b);
        b.end();
    }
    {
        using C = TimeSpaceRacePlayer;
        markDisposable<C>();
        luabind::ClassBinder<C, ThingPlayer> b(st, "TimeSpaceRacePlayer");
        // Assigning data from a script runs initData with the record, so it is the set-up step of
        // the racer and not a plain store; reading it returns raceData().
        b.constructorFunction([] { return ThingPlayer::create<C>(); })
            .constructorFunction([](Obj parent) { return ThingPlayer::create<C>(std::move(parent)); })
            .method("frameScript", [](C& c, float dt) { c.frameScript(dt); })
            .method("dispose", [](C& c) { c.dispose(); })
            .method("clearEffectList", &C::clearEffectList)
            .property(
                "data", [](const C& c) { return c.raceData(); },
                [](C& c, std::shared_ptr<TimeSpaceRaceData> d) { c.initData(d); })
            .property("viewState", [](C& c) { return c.viewState(); });
        bindHungEffects(b);
        b.end();
    }
    {
        using C = SceneLevelNode;
        markDisposable<C>();
        luabind::ClassBinder<C, ThingPlayer> b(st, "SceneLevelNode");
        // The toLand flag is accepted to keep the script signature, but
        // SceneLevelNode::setPosPoint passes false on whatever it is given, so a node keeps the
        // height the script names. Assigning data runs initData here too.
        b.constructorFunction([] { return ThingPlayer::create<C>(); })
            .constructorFunction([](Obj parent) { return ThingPlayer::create<C>(std::move(parent)); })
            .method("frameScript", [](C& c, float dt) { c.frameScript(dt); })
            .method("setPosPoint",
                    [](C& c, float x, float y, float z, bool toLand) { c.setPosPoint(x, y, z, toLand); })
            .property(
                "data", [](const C& c) { return c.levelData(); },
                [](C& c, std::shared_ptr<SceneLevelNodeData> d) { c.initData(d); })
            .property("viewState", [](C& c) { return c.viewState(); });
        bindHungEffects(b);
        b.end();
    }
    {
        using C = SceneEffect;
        markDisposable<C>();
        // As with level nodes, toLand has no effect: SceneEffect's override keeps the given
        // height.
        luabind::ClassBinder<C, ThingPlayer>(st, "SceneEffect")
            .constructorFunction([] { return ThingPlayer::create<C>(); })
            .constructorFunction([](Obj parent) { return ThingPlayer::create<C>(std::move(parent)); })
            .method("setPosPoint", [](C& c, float x, float y, float z, bool toLand) { c.setPosPoint(x, y, z, toLand); })
            .end();
    }
    {
        using C = HexagonMapGrid;
        markDisposable<C>();
        // Adds only the two constructors; what else a script can call on a grid comes from the
        // ThingPlayer base.
        luabind::ClassBinder<C, ThingPlayer>(st, "HexagonMapGrid")
            .constructorFunction([] { return ThingPlayer::create<C>(); })
            .constructorFunction([](Obj parent) { return ThingPlayer::create<C>(std::move(parent)); })
            .end();
    }
}

// Records come first because the actors' data properties take and return those record types.
void bind(luabind::LuaState& st) {
    bindRecords(st);
    bindActors(st);
}

}  // namespace

// Hands over bind as a callback, which is why no script state is needed at this point.
void SceneActorsBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"SceneActors", {}, bind}); }
