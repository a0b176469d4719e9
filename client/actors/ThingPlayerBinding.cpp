// The actor base and the actor registry for the scripts. An actor made by a script is
// finished at once (twin, tick); a disposed actor reads as destroyed. Ids are 64-bit
// integers; vectors are engine vectors.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ActorsBindings.h"
#include "actors/CamEffectItem.h"
#include "actors/IntKeyMapStack.h"
#include "actors/AnimatorControl.h"
#include "actors/ConstructionPlayer.h"
#include "actors/HexagonMapGrid.h"
#include "actors/HexagonMapGridData.h"
#include "actors/RoleData.h"
#include "actors/RolePlayer.h"
#include "actors/SceneEffect.h"
#include "actors/SceneEffectData.h"
#include "actors/SceneLevelNode.h"
#include "actors/SceneLevelNodeData.h"
#include "actors/StructureData.h"
#include "actors/TimeSpaceRaceData.h"
#include "actors/TimeSpaceRacePlayer.h"
#include "actors/UsData.h"
#include "actors/UserPlayer.h"
#include "actors/ThingMap.h"
#include "actors/ThingPlayer.h"
#include "actors/ThingUtil.h"
#include "actors/AnimalPlayer.h"
#include "actors/NpcPlayer.h"
#include "actors/AnData.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "luabind/EngineValues.h"
#include "luabind/LuaValueRef.h"
#include "script/LuaUtil.h"
#include "script/ScriptStatics.h"
#include "script/engine/EngineBindings.h"

namespace {

using P = ThingPlayer;
using Ptr = std::shared_ptr<ThingPlayer>;
using Obj = std::shared_ptr<engine::SceneObject>;
using engine::Vector3;

/// The transform of a bound scene object or transform argument.
engine::Transform* tfOf(engine::Transform* t) { return t; }

// Gives the scripts an optional point as a bool plus a stored vector. When
// calInverseTransformPoint yields a point, its coordinates go to LuaUtil's temporary vector and
// the answer is true. With no point the answer is false and nothing is stored, so a script has to
// check the bool before it reads the vector. Both script overloads of calInverseTransformPoint end
// here.
bool inverse(P& p, engine::Transform* t, const std::string& path, bool onAvatar, float ox, float oy, float oz) {
    auto v = p.calInverseTransformPoint(tfOf(t), path, onAvatar, ox, oy, oz);
    if (!v) return false;
    // The call carries no actor, so the stored point belongs to the latest successful call,
    // whichever actor it was made on.
    LuaUtil::setTemporaryVecVal(v->x, v->y, v->z);
    return true;
}

// Registers the actor base for the scripts. A property given one lambda can only be read; one
// given two can also be written, and the write goes through the actor's setter where there is one.
// Reading bActive returns the raw _bActive field, while writing it runs setActive, the same path
// as the method of that name. Writing parent only stores the field; nothing here moves an existing
// root under the new parent.
void bindThingPlayer(luabind::LuaState& st) {
    // The registry passes the object as an untyped pointer, so the cast is right only while this
    // hook stays on the ClassInfo of the same class P. It asks isDisposed because shared pointers
    // can keep the C++ object in memory long after the actor was disposed.
    luabind::ClassInfo::of<P>().isDestroyed = [](const void* p) { return static_cast<const P*>(p)->isDisposed(); };
    // A name registered twice is an overload: the constructor works with or without a parent, and
    // faceTarget takes an actor or a point. Members are wrapped in lambdas where a plain member
    // pointer would not say which overload is meant or would lose default arguments. The first
    // script argument of loadError is dropped and null is passed in its place. The X, Y and Z
    // forms of curScreenShowPoint each call curScreenShowPoint again, so a script that needs all
    // three coordinates does less work by reading the whole point once.
    luabind::ClassBinder<P>(st, "ThingPlayer")
        .constructorFunction([] { return P::create<P>(); })
        .constructorFunction([](Obj parent) { return P::create<P>(std::move(parent)); })
        .method("play", &P::play)
        .method("stop", &P::stop)
        .property(
            "data", [](const P& p) { return p.data(); }, [](P& p, std::shared_ptr<ThingData> d) { p.setData(d); })
        .property("loadState", [](const P& p) { return p._loadState; })
        .property("avatar", [](const P& p) { return p._avatar; })
        .property("root", [](const P& p) { return p._root; })
        .property("rootTf", [](const P& p) {
            // The root can be absent or already destroyed while the script still holds the actor,
            // so it is checked before its transform is touched. The script then gets an empty
            // value instead of a transform.
            return engine::alive(p._root) ? EngineBindings::boundComponent(&p._root->transform()) : std::any();
        })
        .property(
            "parent", [](const P& p) { return p._parent; }, [](P& p, Obj o) { p._parent = std::move(o); })
        .property("curAction", [](const P& p) { return p._curAction; })
        .property("viewState", [](const P& p) { return p._viewState; })
        .property(
            "IsUI", [](const P& p) { return p.IsUI(); }, [](P& p, bool v) { p.setIsUI(v); })
        .property("fightFlyContainer", [](P& p) { return p.fightFlyContainer(); })
        .property("currentPoint", [](P& p) { return p.currentPoint(); })
        .property("currentShowPoint", [](P& p) { return p.currentShowPoint(); })
        .property("curScreenShowPoint", [](P& p) { return p.curScreenShowPoint(); })
        .property("curScreenShowPointX", [](P& p) { return p.curScreenShowPoint().x; })
        .property("curScreenShowPointY", [](P& p) { return p.curScreenShowPoint().y; })
        .property("curScreenShowPointZ", [](P& p) { return p.curScreenShowPoint().z; })
        .method("setPosPoint", [](P& p, float x, float y, float z, bool toLand) { p.setPosPoint(x, y, z, toLand); })
        .method("resetRoot",
                [](P& p, engine::Transform* t, const Vector3& pos, const Vector3& rot, const Vector3& sca,
                   bool isRoot) { p.resetRoot(t, pos, rot, sca, isRoot); })
        .method("resetBodyUrl", &P::resetBodyUrl)
        .method("loadBody", [](P& p) { return p.loadBody(); })
        .method("doLoadComplete", &P::doLoadComplete)
        .method("hideName", &P::hideName)
        .method("loadError", [](P& p, std::any, std::any obj) { p.loadError(nullptr, obj); })
        .method("checkLoadRes", [](P& p) { p.checkLoadRes(); })
        .method("frameScript", [](P& p, float dt) { p.frameScript(dt); })
        .property("ghostGenerateIntervalTime", &P::ghostGenerateIntervalTime)
        .property(
            "showGhost", [](const P& p) { return p.showGhost(); }, [](P& p, bool v) { p.setShowGhost(v); })
        .method("createGhost", &P::createGhost)
        .method("clearGhost", &P::clearGhost)
        .property(
            "loadBodyCompleteCallBack", [](const P& p) { return p.loadBodyCompleteCallBack; },
            [](P& p, std::function<void()> f) { p.loadBodyCompleteCallBack = std::move(f); })
        .property("bRefreshHeadSprPos", &P::bRefreshHeadSprPos)
        .method("dispose", [](P& p) { p.dispose(); })
        // facing and display
        .property(
            "direction", [](const P& p) { return p.direction(); }, [](P& p, float v) { p.setDirection(v); })
        .method("faceTarget", [](P& p, Ptr target, bool timed) { p.faceTarget(target, timed); })
        .method("faceTarget", [](P& p, const Vector3& point, bool timed) { p.faceTarget(point, timed); })
        .method("setDir", [](P& p, float dir, bool timed) { p.setDir(dir, timed); })
        .method("faceToCam", [](P& p) { p.faceToCam(); })
        .property(
            "selected", [](const P& p) { return p.selected(); }, [](P& p, bool v) { p.setSelected(v); })
        .property(
            "canDrag", [](const P& p) { return p.canDrag(); }, [](P& p, bool v) { p.setCanDrag(v); })
        .method("doFlash", [](P& p, float t, float cool) { p.doFlash(t, cool); })
        .method("resetFlashCool", &P::resetFlashCool)
        .method("setShaderFloatParam", &P::setShaderFloatParam)
        .method("setGray", [](P& p, bool v) { p.setGray(v); })
        .method("updateSceneMaskState", [](P& p, bool v) { p.updateSceneMaskState(v); })
        .property("bMaskState", [](const P& p) { return p.bMaskState(); })
        .method("checkShowShadow", &P::checkShowShadow)
        .method("avatarShadowCastOn", &P::avatarShadowCastOn)
        .method("avatarShadowCastOff", &P::avatarShadowCastOff)
        .property("bShadowCasting", [](const P& p) { return p.bShadowCastingMode(); })
        .property("bPlanarShadow", [](const P& p) { return p.bPlanarShadowMode(); })
        .property("bShadowSprite", [](const P& p) { return p.bShadowSpriteMode(); })
        .method("refreshName", &P::refreshName)
        .method("revive", [](P& p) { p.revive(); })
        .method("refreshHeadPos", &P::refreshHeadPos)
        .property(
            "shenbingId", [](const P& p) { return p.shenbingId(); }, [](P& p, int64_t v) { p.setShenbingId(v); })
        // actions
        .method("setAction",
                [](P& p, int32_t action, std::optional<std::string> name, int32_t count, bool reset, int32_t endAction,
                   std::optional<std::string> endName, bool stop) {
                    // A name the script leaves out becomes an empty string, so an omitted name and
                    // an empty one reach setAction alike. The same holds for the name of the end
                    // action.
                    p.setAction(action, name.value_or(""), count, reset, endAction, endName.value_or(""), stop);
                })
        .method("forceUpdate",
                [](P& p, int32_t action, bool forced, int32_t count, int32_t endAction, bool reset, int32_t hash,
                   float time, bool stop) { p.forceUpdate(action, forced, count, endAction, reset, hash, time, stop); })
        .method("OnIntoAnimation", [](P& p) { p.OnIntoAnimation(); })
        .method("OnAttack", [](P& p) { p.OnAttack(); })
        .method("OnfukongAnimation", [](P& p) { p.OnfukongAnimation(); })
        .method("OnExitAnimation", [](P& p) { p.OnExitAnimation(); })
        .method("actionEnd", [](P& p) { p.actionEnd(); })
        .property("animationControl", [](const P& p) { return p.animationControl(); })
        // A speed of 0 or less changes nothing: -inf is one such speed.
        .method("setAniSpeed", [](P& p, luabind::FloatOrNegInf speed, float rate) { p.setAniSpeed(speed, rate); })
        // activity
        .method("setActive", [](P& p, bool v) { p.setActive(v); })
        .property(
            "bActive", [](const P& p) { return p._bActive; }, [](P& p, bool v) { p.setActive(v); })
        .property("activeSelf", [](const P& p) { return p.activeSelf(); })
        .method("checkIsShield", [](P& p) { return p.checkIsShield(); })
        // hang points
        .method("getHangTf",
                [](P& p, const std::string& path, bool onAvatar) {
                    // getHangTf returns a plain pointer that may be null. Null is turned into an
                    // empty value, the same answer rootTf gives for a missing root, so
                    // boundComponent is not called without a transform.
                    auto* t = p.getHangTf(path, onAvatar);
                    return t ? EngineBindings::boundComponent(t) : std::any();
                })
        .method("calInverseTransformPoint",
                [](P& p, engine::Transform* t, const std::string& path, bool onAvatar) {
                    // The short form is the long one with a zero offset, so both give the same
                    // point when the long form is called with 0, 0, 0.
                    return inverse(p, t, path, onAvatar, 0, 0, 0);
                })
        .method("calInverseTransformPoint",
                [](P& p, engine::Transform* t, const std::string& path, bool onAvatar, float ox, float oy, float oz) {
                    return inverse(p, t, path, onAvatar, ox, oy, oz);
                })
        .end();
}

// Exposes the animator state of an actor. Only addAct can be written, through setAddAct; curAction
// and speed are read-only here, and the speed is changed through setAniSpeed on the actor. No
// constructor is registered, so scripts obtain these objects from elsewhere, such as the
// animationControl property of an actor.
void bindAnimatorControl(luabind::LuaState& st) {
    using C = AnimatorControl;
    luabind::ClassBinder<C>(st, "AnimatorControl")
        .property("curAction", [](const C& c) { return c.curAction(); })
        .property("speed", [](const C& c) { return c.speed(); })
        .property(
            "addAct", [](const C& c) { return c.addAct(); }, [](C& c, int32_t v) { c.setAddAct(v); })
        .end();
}

using U = ThingUtil;
using OptId = std::optional<std::vector<int64_t>>;

// Registers the actor manager. Its methods take the scene id and fight id first, and on the
// look-up path a scene below 1 or a fight below 0 stands for the current one, so a script can pass
// 0 and -1 for what is on screen. No end() is called on this binder, unlike the other two; it is
// closed by leaving the inner block.
void bindThingUtil(luabind::LuaState& st) {
    // The singleton is fetched when the hook is called and not captured at registration, so no
    // pointer to it is stored here.
    luabind::ClassInfo::of<U>().instance = []() -> void* { return U::instance(); };
    {
        // The binder lives only inside this block. Keep ScriptStatics::install outside it, so that
        // the binder has been destroyed before the statics are installed.
        luabind::ClassBinder<U> b(st, "ThingUtil");
        ScriptStatics::getter(b, "instance", [] { return U::instance(); });
        // The two forms of add differ in where the ids come from: the long one writes the given
        // scene and fight into the actor's record, the short one uses those the record already
        // has. updateNameState and checkThingShadowState are static in C++ but are registered as
        // methods, so their lambdas accept the instance and ignore it. getBodilySize and
        // getBodilyCenter are registered with function instead and take no instance.
        b
            .method("add", [](U& u, int32_t s, int64_t f, Ptr p) { u.add(s, f, p); })
            .method("add", [](U& u, Ptr p) { u.add(p); })
            .method("addConstruction", &U::addConstruction)
            .method("addAnimal", [](U& u, std::shared_ptr<AnData> d, bool show) { return u.addAnimal(d, show); })
            .method("addAnimal", [](U& u, std::shared_ptr<AnData> d, std::shared_ptr<engine::SceneObject> parent,
                                    bool gray) { return u.addAnimal(d, parent, gray); })
            .method("addAnimalAndMoveFun", &U::addAnimalAndMoveFun)
            .method("addNpc", &U::addNpc)
            .method("addTownAI", &U::addTownAI)
            .method("addSceneEffect", [](U& u, std::shared_ptr<SceneEffectData> d, bool show) {
                // This form hands the new actor back to the script. The form that takes
                // coordinates returns nothing, because it passes the request on to EffectManager
                // and has no actor to give.
                return u.addSceneEffect(d, show);
            })
            .method("addSceneEffect", [](U& u, int32_t s, int64_t f, const std::string& effId, int32_t x, int32_t y,
                                         int32_t z, int64_t roleId) { u.addSceneEffect(s, f, effId, x, y, z, roleId); })
            .method("addSceneLevelNode", &U::addSceneLevelNode)
            .method("addHexagonMapGrid", &U::addHexagonMapGrid)
            .method("addTimeSpaceRacePlayer", &U::addTimeSpaceRacePlayer)
            .method("addUser", &U::addUser)
            .method("addUserAndMoveFun", &U::addUserAndMoveFun)
            .method("addRole", &U::addRole)
            .method("addRoleAndMoveFun", &U::addRoleAndMoveFun)
            .method("getSceneThingIds", [](U& u, int32_t s, int64_t f) { return u.getSceneThingIds(s, f); })
            .method("getAllSceneThings",
                    [](U& u, int32_t s, int64_t f) {
                        // Copies the group's hash map into an ordered one, so ids 30, 7 and 12 are
                        // held as 7, 12, 30. The result stays unset when there is no such group,
                        // which differs from an empty map for a group without actors. Since it is
                        // a copy, changing it does not change the group.
                        std::optional<std::map<int64_t, Ptr>> out;
                        if (auto all = u.getAllSceneThings(s, f)) out.emplace(all->begin(), all->end());
                        return out;
                    })
            .method("getThingById", &U::getThingById)
            .method("hasThingById", &U::hasThingById)
            .method("getThingByObjId", &U::getThingByObjId)
            .method("getSurviveNum", &U::getSurviveNum)
            .method("getSurviveHp", &U::getSurviveHp)
            .method("getFrontOrBackFormationPos",
                    [](U& u, int32_t s, int64_t f, int32_t side, bool back) {
                        // A result of 0 also covers the case where the group does not exist.
                        return u.getFrontOrBackFormationPos(s, f, side, back);
                    })
            .method("getThingDir", &U::getThingDir)
            .method("getThingFaceAngle", &U::getThingFaceAngle)
            .method("getThingObjId", &U::getThingObjId)
            .method("getThingBaseSkillId", &U::getThingBaseSkillId)
            .method("isHidingItem", &U::isHidingItem)
            .function("getBodilySize", &U::getBodilySize)
            .function("getBodilyCenter", &U::getBodilyCenter)
            .method("setThingPos", &U::setThingPos)
            .method("setThingDir", &U::setThingDir)
            .method("resetTargetDir", &U::resetTargetDir)
            .method("setThingFaceToTarget", &U::setThingFaceToTarget)
            .method("setGrayById", &U::setGrayById)
            .method("setThingSelectState", &U::setThingSelectState)
            .method("setAnimalMoveTo", [](U& u, int32_t s, int64_t f, int64_t id, float x, float y, float z) {
                // The short form moves without a callback. The long form wraps the table and
                // function into a callback action that goes with the move. Both answer false when
                // the id is not that of an animal actor.
                return u.setAnimalMoveTo(s, f, id, x, y, z);
            })
            .method("setAnimalMoveTo",
                    [](U& u, int32_t s, int64_t f, int64_t id, float x, float y, float z,
                       std::shared_ptr<luabind::LuaValueRef> t, std::shared_ptr<luabind::LuaValueRef> fn,
                       bool single) { return u.setAnimalMoveTo(s, f, id, x, y, z, t, fn, single); })
            .method("setAnimalAction", &U::setAnimalAction)
            .method("setAnimalStopMove", &U::setAnimalStopMove)
            .method("updateAniHealthChange", &U::updateAniHealthChange)
            .method("updateAniHealth", &U::updateAniHealth)
            .method("showAniInjury", &U::showAniInjury)
            .method("removeThing", [](U& u, Ptr p) { u.removeThing(p); })
            .method("removeThing", [](U& u, int32_t s, int64_t f, int64_t id) { u.removeThing(s, f, id); })
            .method("hidePlayer", &U::hidePlayer)
            .method("showPlayer", &U::showPlayer)
            .method("hideScenePlayer", &U::hideScenePlayer)
            .method("showScenePlayer", &U::showScenePlayer)
            .method("updateFaceTitle", &U::updateFaceTitle)
            .method("updateHeadBoard", &U::updateHeadBoard)
            .method("updateNameState", [](U&, int32_t s, int64_t f) { U::updateNameState(s, f); })
            .method("checkThingShadowState", [](U&) { U::checkThingShadowState(); })
            .method("removeAll", [](U& u, int32_t s, int64_t f, int32_t type) { u.removeAll(s, f, type); })
            .method("removeAll", [](U& u, int32_t type) { u.removeAll(type); })
            .method("removeThingsByFormationType", &U::removeThingsByFormationType)
            .method("onMouseDown",
                    [](U& u, const Vector3& pos) {
                        // The C++ method returns the name of the hit object through a reference
                        // argument, which a script cannot pass. The name is therefore kept in the
                        // clickedName field, which the script reads as a property after the call.
                        // Each click replaces it, and a click that hits nothing clears it, so it
                        // has to be read before the next one.
                        std::optional<std::string> name;
                        auto p = u.onMouseDown(pos, name);
                        u.clickedName = name;
                        return p;
                    })
            .property("clickedName", [](const U& u) { return u.clickedName; })
            .method("setScenceShowHide", &U::setScenceShowHide)
            .method("initSceneConfigObject", &U::initSceneConfigObject)
            .method("initSceneSound", &U::initSceneSound)
            .method("findTarget", &U::findTarget)
            .method("isTargetSuit", &U::isTargetSuit)
            .method("addCamEffect", [](U& u, std::shared_ptr<CamEffectItem> item) { u.addCamEffect(item); })
            .method("removeCamEffect", &U::removeCamEffect);
    }
    // Uses the name the class was bound under above, and runs once the binder is gone.
    ScriptStatics::install(st, "ThingUtil");
}

// Registers AnimatorControl before the actor whose animationControl property hands it out, and the
// actor before the manager whose methods take and return actors. Keep that order when adding a
// class: first the type, then the classes that mention it.
void bind(luabind::LuaState& st) {
    bindAnimatorControl(st);
    bindThingPlayer(st);
    bindThingUtil(st);
}

}  // namespace

// Only puts an entry in the registry's queue; no class is registered until the registry calls
// bind. The single entry named ThingPlayer covers all three classes, so AnimatorControl and
// ThingUtil have no entry of their own here.
void ThingPlayerBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"ThingPlayer", {}, bind}); }
