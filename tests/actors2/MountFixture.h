#pragma once
// Attachments on the fighter fixture: a mount "/mounts/horse.ab" (prefab "Horse" with an
// animator, the night light "Dummy001", a skinned body and the saddle bone "Bip/saddle"), a
// wing "/mounts/wing1.ab", a weapon "/model/sword.ab", an extra effect "/mounts/fx1.ab",
// a swim outfit "/model/swim1.ab", their rows of "tb_playerHanger", the constant "spoor_interval" (500 ms), twins that also log
// "playActionEffect", and a wearer's record over the actor model "hero1".
#include <memory>
#include <string>

#include "actors2/FighterFixture.h"
#include "actors/MountPlayer.h"
#include "actors/MpData.h"
#include "actors/ZhanQiHanger.h"

class RiderRecord : public MpData {
public:
    std::string src = "hero1", model = "Hero1";
    /// The swim outfit while swimming.
    std::string srcCid() override { return curState->getState(3) ? "swim1" : src; }
    std::string modelSrc() override { return model; }
};

/// A worn item of that attachment row, of a put-on type.
inline std::shared_ptr<ZhanQiHanger> item(const std::string& id, int32_t putOnType = 0) {
    auto z = std::make_shared<ZhanQiHanger>(id, 1);
    z->setPutOnType(putOnType);
    return z;
}

class MountFixture : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        putBundle("/mounts/horse.ab", "horse", R"({"name":"Horse","kind":"Prefab","properties":{
          "animator":{},"children":[
            {"name":"Dummy001"},
            {"name":"body","renderer":{"kind":"skinned","materials":["stone"]}},
            {"name":"Bip","position":[0,1,0],"children":[{"name":"saddle","position":[0,0.5,0]}]}]}})");
        putBundle("/model/swim1.ab", "swim1", R"({"name":"Hero1","kind":"Prefab","properties":{
          "animator":{},"children":[{"name":"Bip","children":[{"name":"head"}]}]}})");
        putBundle("/mounts/wing1.ab", "wing1", R"({"name":"Wing1","kind":"Prefab","properties":{"animator":{}}})");
        putBundle("/mounts/fx1.ab", "fx1", R"({"name":"Fx1","kind":"Prefab","properties":{}})");
        putBundle("/model/sword.ab", "sword", R"({"name":"Sword","kind":"Prefab","properties":{"animator":{}}})");
        lua(R"lua(
          local base = package.preload["const"]
          package.preload["const"] = function()
            local t = base()
            t.spoor_interval = { value = 500 }
            return t
          end
          local gen = Lua_ThingTableGen.genPlayerTable
          Lua_ThingTableGen.genPlayerTable = function(cls)
            local t = gen(cls)
            t.playActionEffect = function(self, a) twinLog[#twinLog + 1] = "playActionEffect(" .. tostring(a) .. ")" end
            return t
          end
          package.preload["tb_playerHanger"] = function() return {
            horse = { fileName = "horse", modelName = "Horse", hang = "saddle", nameOffset = 1.5,
                      act_add = 30000, offset_pos = { 0, 0.25, 0 }, effects = { "fx1" } },
            pony = { fileName = "horse", modelName = "Horse", hang = "saddle" },
            fx1 = { fileName = "fx1", modelName = "Fx1" },
            wing1 = { fileName = "wing1", modelName = "Wing1", hang = "base", offset_pos = { 0, 2, 0 } },
            fairy1 = { fileName = "wing1", modelName = "Wing1", hang = "head" },
            spoor1 = { fileName = "wing1", modelName = "Wing1" },
            nobone = { fileName = "wing1", modelName = "Wing1", hang = "tail" },
            sword = { floder = "/model", fileName = "sword", modelName = "Sword", hang = "head" },
            nomodel = { fileName = "wing1", modelName = "Missing" },
            nobundle = { fileName = "gone", modelName = "Gone" },
            outside = { floder = "/../etc", fileName = "x", modelName = "X" },
          } end
        )lua");
    }

    /// A mounted actor of role `id` on the shown scene 1001, not yet loaded.
    std::shared_ptr<MountPlayer> rider(int64_t id, const std::shared_ptr<RiderRecord>& r = nullptr) {
        auto rec = r ? r : std::make_shared<RiderRecord>();
        rec->roleId = id;
        rec->setSceneId(1001);
        rec->setHp(100);
        rec->spd = 100;
        rec->toLand = false;
        auto p = ThingPlayer::create<MountPlayer>();
        p->setData(rec);
        ThingUtil::instance()->add(p);
        return p;
    }
    /// `rider` with its model loaded on the shown scene.
    std::shared_ptr<MountPlayer> loadedRider(int64_t id, const std::shared_ptr<RiderRecord>& r = nullptr) {
        if (Scene3DManager::instance()->curShowSceneId() != 1001) openLoaded(1001, 0);
        auto p = rider(id, r);
        EXPECT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
        return p;
    }
    static std::shared_ptr<RiderRecord> rec(const std::shared_ptr<MountPlayer>& p) {
        return std::dynamic_pointer_cast<RiderRecord>(p->data());
    }
    /// The name of the parent of `obj`, or "" for a root or a missing object.
    static std::string parentName(const std::shared_ptr<engine::SceneObject>& obj) {
        if (!engine::alive(obj) || !obj->transform().parent()) return "";
        return obj->transform().parent()->sceneObject()->name();
    }
};
