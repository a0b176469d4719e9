#pragma once
// Fighting actors on the actor fixture: a fighting record with a model, the constant and
// buff rows the fighting actor reads, and an arrive action that records each run with the
// action playing at that moment.
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorFixture.h"
#include "actors/AnData.h"
#include "actors/AnimalPlayer.h"
#include "actors/ArriveActionVo.h"
#include "luabind/LuaState.h"
#include "luabind/Stack.h"
#include "scene/Scene3DManager.h"
#include "script/LuaManager.h"

class FighterRecord : public AnData {
public:
    std::string src = "hero1", model = "Hero1";
    std::string srcCid() override { return src; }
    std::string modelSrc() override { return model; }
};

/// Records the current action of each actor it runs for.
class RecordingArrive : public ArriveActionVo {
public:
    explicit RecordingArrive(bool single = true) { _bCallSingle = single; }
    void exce(AnimalPlayer* actor) override { runs.push_back(actor ? actor->_curAction : -1); }
    void clean() override { ++cleans; }
    std::vector<int> runs;
    int cleans = 0;
};

/// The fighting record of an actor.
inline std::shared_ptr<AnData> rec(const std::shared_ptr<AnimalPlayer>& p) {
    return std::dynamic_pointer_cast<AnData>(p->data());
}

class FighterFixture : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        lua(R"lua(
          package.preload["const"] = function() return {
            fight_hitback_distance = { value = 50 }, fight_hitback_speed = { value = 1000 },
            fight_lysis_usetime = { floatvalue = 0 }, fight_lysis_pretime = { floatvalue = 0.5 },
            zero_speed = { value = 0 },
          } end
          package.preload["tb_buff"] = function() return {
            [301] = { noShowHurt = 1 }, [302] = { bStopPlayAct = 1 }, [303] = { addAct = 40 },
            [304] = { bPetrified = 1 }, [305] = {}, [306] = { buffFlyStr = { "a", "b" }, flyStrType = 1 },
          } end
          -- One floating-text style per source kind, so every text an actor asks for is queued.
          package.preload["tb_number_fly"] = function()
            local t = {}
            for k = 1, 12 do t[k * 1000 + 1] = { countTime = 1, useTime = 0.5 } end
            return t
          end
        )lua");
    }
    /// A fighter of role `id` in (scene, fight), with health 100, at (0, 0, 0).
    std::shared_ptr<AnimalPlayer> fighter(int64_t id, int64_t fight = 0, int32_t side = 1, int32_t scene = 1001) {
        auto r = std::make_shared<FighterRecord>();
        r->roleId = id;
        r->setSceneId(scene);
        r->setFightRecordId(fight);
        r->_formationType = side;
        r->setHp(100);
        r->spd = 100;
        r->toLand = false;
        auto p = ThingPlayer::create<AnimalPlayer>();
        p->setData(r);
        ThingUtil::instance()->add(p);
        return p;
    }
    /// Makes the actor the Lua global `name`, seen as a fighting actor.
    template <class T>
    void expose(const std::shared_ptr<T>& p, const char* name = "actor") {
        lua_State* L = LuaManager::getInstance()->lua->L();
        luabind::Stack<std::shared_ptr<T>>::push(L, p);
        lua_setglobal(L, name);
    }
    /// An actor of kind T showing model `model` of bundle `src` (health 10), registered and
    /// loaded on the shown scene 1001.
    template <class T = AnimalPlayer>
    std::shared_ptr<T> modelFighter(int64_t id, const std::string& src, const std::string& model, int32_t kind = 0) {
        if (Scene3DManager::instance()->curShowSceneId() != 1001) openLoaded(1001);
        auto r = std::make_shared<FighterRecord>();
        r->src = src;
        r->model = model;
        r->roleId = id;
        r->setSceneId(1001);
        r->setHp(10);
        r->setKind(kind);
        auto p = ThingPlayer::create<T>();
        p->setData(r);
        ThingUtil::instance()->add(p);
        EXPECT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
        return p;
    }
    /// A fighter with its model loaded on the shown scene 1001.
    std::shared_ptr<AnimalPlayer> loaded(int64_t id, int64_t fight = 0, int32_t side = 1) {
        if (Scene3DManager::instance()->curShowSceneId() != 1001 ||
            Scene3DManager::instance()->curFightRecordId() != fight)
            openLoaded(1001, fight);
        auto p = fighter(id, fight, side);
        EXPECT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
        return p;
    }
};
