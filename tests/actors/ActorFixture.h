#pragma once
// Actors on a shown scene: the scene fixture (loopback CDN, bound Lua, scene tables), a
// model bundle "/model/hero1.ab" with the prefab "Hero1" (an animator, a skinned body and a
// bone "Bip/head"), twins from a script `Lua_ThingTableGen` that log every call as
// "name(arg)", and a tick that runs the timer list after each frame.
#include <memory>
#include <string>

#include "actors/ThingData.h"
#include "actors/ThingPlayer.h"
#include "actors/ThingUtil.h"
#include "core/FrameTimerManager.h"
#include "scene/SceneFixture.h"

/// A record with a model, and a death switch.
class ModelRecord : public ThingData {
public:
    std::string src = "hero1", model = "Hero1";
    bool dead = false;
    std::string srcCid() override { return src; }
    std::string modelSrc() override { return model; }
    bool isDead() override { return dead; }
};

class ActorFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        putBundle("/model/hero1.ab", "hero1", R"({"name":"Hero1","kind":"Prefab","properties":{
          "animator":{},"children":[
            {"name":"body","renderer":{"kind":"skinned","materials":["stone"]}},
            {"name":"Bip","position":[0,1,0],"children":[{"name":"head","position":[0,0.5,0]}]}]}})");
        lua(R"lua(
          twinLog, allTwins = {}, {}
          local names = { "initData", "loadBodyComplete", "hideName", "clearRes", "dispose", "showName",
                          "refreshHeadPos", "refreshActive", "updateSceneMaskState", "showClickInfo" }
          Lua_ThingTableGen = { genPlayerTable = function(cls)
            local t = { cls = cls }
            allTwins[#allTwins + 1] = t
            t.setPlayer = function(self, p) self.player = p; twinLog[#twinLog + 1] = "setPlayer" end
            for _, n in ipairs(names) do
              t[n] = function(self, a) twinLog[#twinLog + 1] = n .. "(" .. tostring(a) .. ")" end
            end
            return t
          end }
          function twinCalls() local s = table.concat(twinLog, ","); twinLog = {}; return s end
        )lua");
    }
    void TearDown() override {
        ThingUtil::instance()->removeAll(0, -1, 0);
        SceneFixture::TearDown();
    }

    /// An actor bound to a record of role `id` in scene instance (scene, fight).
    std::shared_ptr<ThingPlayer> actor(int64_t id, int32_t scene = 1001, int64_t fight = 0,
                                       std::shared_ptr<ThingData> record = nullptr) {
        if (!record) record = std::make_shared<ModelRecord>();
        record->roleId = id;
        record->setSceneId(scene);
        record->setFightRecordId(fight);
        auto p = ThingPlayer::create<ThingPlayer>();
        p->setData(record);
        return p;
    }
    /// One frame, then the timer list.
    void tick() {
        sceneFrame();
        FrameTimerManager::getInstance()->frameHandle();
    }
    bool tickUntil(const std::function<bool()>& done, int max = 600) {
        for (int i = 0; i < max && !done(); ++i) {
            engine::WebRequests::waitForActivity(5);
            tick();
        }
        return done();
    }
    std::string twinCalls() { return luaValue<std::string>("twinCalls()"); }
};
