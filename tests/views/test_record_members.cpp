// Members of the actor records, the fight bookkeeping, the global state and the resource
// records, called from the client's own bound scripts: the login push applied to the local
// player's record, the played-record check of fight record pushes, the building record's
// structure view, the actor record's scene loader, the lightmap description a catalogue
// record holds, the camera view handle and login music of the global state and both call
// forms of the loader's code check.
#include <lua.hpp>

#include <limits>
#include <memory>
#include <string>

#include "actors/PlayerData.h"
#include "actors/PlayerHangerItem.h"
#include "actors/RoleData.h"
#include "battle/FightPlayManager.h"
#include "core/GlobalVar.h"
#include "luabind/Stack.h"
#include "media/AudioItem.h"
#include "net/ByteCode.h"
#include "protocol/messages/m100_107/role_push_and_battle_messages.h"
#include "protocol/messages/shared/role_fight_structures.h"
#include "protocol/runtime/ProtoFactory.h"
#include "resources/ResourceInfo.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneBaseCreater.h"
#include "scene/camera/CameraViewHandle.h"
#include "scene/lighting/LightingMapInfoData.h"
#include "script/views/PlayerHangerConfig.h"
#include "views/ViewsFixture.h"

namespace {

// Runs the bound members from script code and checks them natively or as text. Native values go in
// through `give`, and results come back through `textGlobal` and `eval`. All of them use the one
// Lua state of LuaManager, so a global set by one chunk is still there for the next chunk or
// helper within a test.
class RecordMembersTest : public LoadedViewsFixture {
protected:
    lua_State* L() { return LuaManager::getInstance()->lua->L(); }
    /// Hands a native value to the scripts as the global `name`.
    template <class T>
    void give(const char* name, const T& v) {
        // The push leaves the value on top of the stack and lua_setglobal takes it off again, so
        // the stack ends at its old height.
        luabind::push(L(), v);
        lua_setglobal(L(), name);
    }
    /// The Lua global `name`, a text.
    std::string textGlobal(const char* name) {
        lua_getglobal(L(), name);
        size_t n = 0;
        // Gives null for a value that is neither text nor number, which becomes an empty string
        // below. The length is taken along because an encoded message body may hold zero bytes,
        // where a plain C string would end early.
        const char* s = lua_tolstring(L(), -1, &n);
        std::string out = s ? std::string(s, n) : std::string();
        // Popped only after the copy: the characters belong to Lua and may go away once the value
        // has left the stack.
        lua_pop(L(), 1);
        return out;
    }
    /// tostring of the Lua expression.
    std::string eval(const std::string& expr) {
        // The conversion happens in Lua, so expected texts need Lua's own number format: an
        // integer prints as "9000000001", a float 8 as "8.0". The result passes through the global
        // `__v`, which each call overwrites.
        lua("__v = tostring(" + expr + ")");
        return textGlobal("__v");
    }
};

// ---- The login push --------------------------------------------------------------------

TEST_F(RecordMembersTest, TheLoginPushSetsTheRoleIdTheExperienceAndTheShownData) {
    // The message is encoded and decoded again before it is applied, so the record is filled from
    // what the wire delivers and not from the object the script built. Values beyond 32 bits are
    // chosen for the id and the force, because the two are treated differently.
    lua(R"(
        local m = ProtoFactory.create("Proto80101001")
        m.exp = 12345.5
        m.open_days = 7
        local s = m.show
        s.id = 9000000001; s.name = "Ayla"; s.sex = 2; s.career = 3; s.level = 58; s.vip = 6
        s.force = 3000000000; s.area = "S12"; s.agent_code = 17; s.server_flag = "cn"
        s.server_name = "Dawn"; s.server_prev = "S12."; s.league_id = 44; s.league_position = 2
        s.league_name = "Owls"; s.market = 9; s.artifact_id = 5
        local pushed = MsgUtil.unSerialize(ProtoFactory.encode(m), "Proto80101001")
        PlayerData.instance.data:readFromServerLoginInfo(pushed)
    )");
    auto d = PlayerData::data();
    ASSERT_TRUE(d);
    // The role id lands in the global state and in the record. 9000000001 does not fit 32 bits, so
    // both must keep it in full, unlike the force, which is cut from 3000000000 to 2147483647.
    EXPECT_EQ(GlobalVar::v().roleId, 9000000001);
    EXPECT_EQ(d->roleId, 9000000001);
    EXPECT_DOUBLE_EQ(d->exp, 12345.5);
    EXPECT_EQ(d->nickname(), "Ayla");
    EXPECT_EQ(d->gender, 2);
    EXPECT_EQ(d->career, 3);
    EXPECT_EQ(d->lvl(), 58);
    EXPECT_EQ(d->vipLv, 6);
    EXPECT_EQ(d->force, 2147483647) << "a force beyond 32 bits is held at the end";
    EXPECT_EQ(d->area, "S12");
    EXPECT_EQ(d->agentCode, 17);
    EXPECT_EQ(d->serverFlag, "cn");
    EXPECT_EQ(d->serverName, "Dawn");
    EXPECT_EQ(d->serverPrev, "S12.");
    EXPECT_EQ(d->league_id, 44);
    EXPECT_EQ(d->league_pos, 2);
    EXPECT_EQ(d->league_name, "Owls");
    // The push carries artifact_id 5, so the 0 shows that the value was left out and not that none
    // was sent.
    EXPECT_EQ(d->_artifact_id, 0) << "fields outside the list stay the scripts'";
    // Read once more through the scripts, which must see the same state as the native side.
    EXPECT_EQ(eval("GlobalVar.roleId"), "9000000001");
    EXPECT_EQ(eval("PlayerData.instance.data.nickname"), "Ayla");
}

// Without `show` the id is overwritten, not kept: both the global id and the record start at 55
// and must end at 0. The experience lies outside `show`, so it is still applied.
TEST_F(RecordMembersTest, APushWithoutShowGivesRoleIdZero) {
    GlobalVar::v().roleId = 55;
    lua(R"(
        local m = ProtoFactory.create("Proto80101001")
        m.exp = 3
        local d = RoleData.new()
        d.roleId = 55
        d:readFromServerLoginInfo(MsgUtil.unSerialize(ProtoFactory.encode(m), "Proto80101001"))
        assert(d.roleId == 0 and d.exp == 3 and d.nickname == "" and d.lvl == 0)
    )");
    EXPECT_EQ(GlobalVar::v().roleId, 0);
}

// The message is handed over without passing the wire, and one setter must serve both record
// classes. The force -5000000000 lies below the 32-bit range and is held at its lower end,
// -2147483648.
TEST_F(RecordMembersTest, ShownDataCopiesOntoAnyUserRecord) {
    lua(R"(
        local s = ProtoFactory.create("ProtoShowRole")
        s.id = 12; s.name = "Bo"; s.level = 4; s.force = -5000000000; s.league_position = 3
        for _, d in ipairs({UsData.new(), RoleData.new()}) do
            d:setRoleShowData(s)
            assert(d.roleId == 12 and d.nickname == "Bo" and d.lvl == 4 and d.league_pos == 3)
            assert(d.force == -2147483648)
        end
    )");
    // Both records took id 12, yet the global one did not move. A script may therefore fill
    // records of other players without changing who the local player is.
    EXPECT_EQ(GlobalVar::v().roleId, 0) << "only the login push sets the process-wide role id";
}

// Only the experience is skipped when it is not finite; id, name and level of the same push must
// still arrive.
TEST_F(RecordMembersTest, ALoginPushWhoseExperienceIsNotFiniteIsAppliedAndKeepsTheOldExperience) {
    // Server doubles can carry NaN or the infinities; the codec carries them and so does a
    // script, so the push goes from Lua through the wire and back.
    size_t pushes = 0;
    // In Lua these divisions raise no error: they give NaN, infinity and negative infinity.
    for (const char* value : {"0/0", "1/0", "-1/0"}) {
        // Set back on every turn; otherwise the 77 left by the turn before would satisfy the last
        // check without a write.
        GlobalVar::v().roleId = 5;
        lua(std::string(R"(
            local m = ProtoFactory.create("Proto80101001")
            m.exp = )") + value + R"(
            m.show.id = 77
            m.show.name = "Cid"
            m.show.level = 12
            pushed = MsgUtil.unSerialize(ProtoFactory.encode(m), "Proto80101001")
            d = RoleData.new()
            d.exp = 8
            d:readFromServerLoginInfo(pushed)
            pushedExp = pushed.exp
        )");
        // The console keeps the lines of earlier turns, so the expected number grows with each
        // push: 1, 2, 3.
        EXPECT_EQ(consoleCount("experience is not a finite number"), ++pushes) << "one line per push";
        // Compared as text, because NaN is not equal to itself and a comparison of the numbers
        // would fail for the first value.
        EXPECT_EQ(eval("pushedExp"), eval(value)) << "the decoded push carries the value";
        // The 8 set before the push is kept. It prints as "8.0" because the record holds the
        // experience as a floating-point number.
        EXPECT_EQ(eval("d.exp"), "8.0") << value;
        EXPECT_EQ(eval("d.roleId"), "77") << value;
        EXPECT_EQ(eval("d.nickname"), "Cid") << value;
        EXPECT_EQ(eval("d.lvl"), "12") << value;
        EXPECT_EQ(GlobalVar::v().roleId, 77) << value;
    }
}

// Three kinds of wrong argument: another message class, nil, and the whole login push where only
// its `show` part is taken. Each must raise a Lua error that says what was expected, not be
// ignored.
TEST_F(RecordMembersTest, TheLoginMembersRefuseOtherValues) {
    for (const char* code : {"RoleData.new():readFromServerLoginInfo(ProtoFactory.create('Proto80102001'))",
                             "RoleData.new():readFromServerLoginInfo(nil)",
                             "UsData.new():setRoleShowData(ProtoFactory.create('Proto80101001'))"}) {
        std::string e = luaError(code);
        EXPECT_NE(e.find("expected"), std::string::npos) << code << ": " << e;
    }
}

// ---- Fight record pushes ----------------------------------------------------------------

TEST_F(RecordMembersTest, ARecordPushIsCheckedByTheRecordIdOfItsOwnClass) {
    // Only 77 counts as played, since 80 is added and then cleared. The first two checks carry 77
    // and answer true. Then 78 was never added, 80 was cleared, and push 80102003 answers false
    // even with record id 77. Push 80102004 has 77 only in team_id and template_id, which must not
    // be taken for a record id. A nil body gives false instead of an error.
    lua(R"(
        local function body(cls, rid, extra)
            local m = ProtoFactory.create(cls)
            if rid then m.record_id = rid end
            for k, v in pairs(extra or {}) do m[k] = v end
            return ProtoFactory.encode(m)
        end
        local f = FightPlayManager.instance
        f:addPlayedRecordId(77)
        f:addPlayedRecordId(80)
        f:clearPlayedRecordId(80)
        local mp = Connection.mp
        local function check(id, cls, rid, extra)
            mp.id = id
            mp.data = body(cls, rid, extra)
            return f:checkFightRecordMsg(id, mp)
        end
        results = {
            check(80102001, "Proto80102001", 77, {template_id = 5, is_complete = 1, fight_tick = 99}),
            check(80102002, "Proto80102002", 77, {is_complete = 1}),
            check(80102001, "Proto80102001", 78),
            check(80102001, "Proto80102001", 80),
            check(80102003, "Proto80102003", 77),
            check(80102004, "Proto80102004", nil, {team_id = 77, template_id = 77}),
            f:checkFightRecordMsg(80102001, nil),
        }
        resultText = ""
        for i = 1, 7 do resultText = resultText .. tostring(results[i]) .. " " end
    )");
    // The script joins the results with a fixed count of seven, so a nil answer would appear as
    // "nil" in the text instead of ending the list early.
    EXPECT_EQ(textGlobal("resultText"), "true true false false false false false ");
}

TEST_F(RecordMembersTest, TheBusByteCodeFormAndADamagedBody) {
    // The check must also take a push carried by a ByteCode object instead of Connection.mp. The
    // encoded body goes through a global, so that the native side can wrap it.
    lua(R"(
        local m = ProtoFactory.create("Proto80102002")
        m.record_id = 31
        pushBody = ProtoFactory.encode(m)
        FightPlayManager.instance:addPlayedRecordId(31)
    )");
    // Copies the bytes, because the text passed in is a temporary that ends with the statement
    // while the scripts read the object later. The head is left at its defaults, so the push id
    // comes from the argument of the check.
    auto byteCode = [](const std::string& body) {
        return std::make_shared<ByteCode>(
            ByteCode::Head{}, ByteSlice::copyOf(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
    };
    give("bc", byteCode(textGlobal("pushBody")));
    // A nested field 2 whose length runs past the body.
    give("bad", byteCode(std::string("\x12\x05\x01", 3)));
    EXPECT_EQ(eval("FightPlayManager.instance:checkFightRecordMsg(80102002, bc)"), "true");
    // A body that cannot be decoded counts as not played. The answer is false and no script error
    // is raised, so one broken push does not stop the calling script.
    EXPECT_EQ(eval("FightPlayManager.instance:checkFightRecordMsg(80102001, bad)"), "false");
    // The body is the one that gave true above with its played record id 31; only the push id
    // differs, and that is enough for false.
    EXPECT_EQ(eval("FightPlayManager.instance:checkFightRecordMsg(80105002, bc)"), "false");
}

// ---- Buildings, actor scenes and hangers ------------------------------------------------

TEST_F(RecordMembersTest, ABuildingRecordHandsOutItsStructureView) {
    // `configData` follows `objId`: the same record is moved from 3002 to 3001 and then to 4, and
    // must give the matching view each time, or nil where there is no structure. A missing path of
    // the structure itself stays nil even when a default exists, as nightLightMapSrc shows, so the
    // caller has to choose the default.
    lua(R"(
        local d = StructureData.new()
        d.objId = 3002
        local c = d.configData
        assert(c.structreId == 3002 and c.jid == "b01" and c.modelSrc == "b01")
        assert(c.daytimeLightMapSrc == "/model/structure/lm_b01.ab" and c.nightLightMapSrc == nil)
        assert(c.aniModelName == "B01" and c.hasHangerPosOffset == true and c.hangerPosOffset.x == 1.5)
        assert(c.defaultJid == "b00" and c.defaultModelSrc == "b00_m")
        assert(c.defaultDaytimeLightMapSrc == "/model/structure/lm_b00.ab")
        assert(c.defaultNightLightMapSrc == "/model/structure/lm_b00_n.ab")
        assert(c.defaultAniSrcPath == "/model/structure/b00_ani.ab" and c.defaultAniModelName == "B00")
        assert(c.defaultHangerPosOffset.y == 1 and c.scaleVec.z == 2 and c.playEffect == 0)
        d.objId = 3001
        assert(d.configData.jid == "3001" and d.configData.playEffect == 1)
        d.objId = 4
        assert(d.configData == nil)
    )");
    // Scripts may read the view but not write to it; the assignment must end in an error that
    // names the reason.
    EXPECT_NE(luaError("local d = StructureData.new(); d.objId = 3002; d.configData.jid = 'x'").find("read-only"),
              std::string::npos);
}

TEST_F(RecordMembersTest, AnActorRecordFindsTheLoaderOfItsSceneAndFight) {
    // The loader is found by scene id and fight record id together. Scene 1001 is opened for fight
    // 6 only, so the record with fight 7 finds nothing until its number is changed to 6. The
    // lookup happens at each access: the first record got nil before the scene was opened and the
    // loader afterwards.
    lua(R"(
        local d = ThingData.new()
        d.sceneId = 1001
        d.fightRecordId = 6
        assert(d.sceneCreater == nil, "no scene open yet")
        Scene3DManager.instance:createSceneRoot(1001, 6)
        local c = d.sceneCreater
        assert(c ~= nil and c.id == Scene3DManager.instance:getSceneCreater(1001, 6).id)
        local other = HeroData.new()
        other.sceneId = 1001
        other.fightRecordId = 7
        assert(other.sceneCreater == nil, "another fight of the scene is not open")
        other.fightRecordId = 6
        assert(other.sceneCreater ~= nil)
    )");
    // A record built natively must reach the very same loader object, not just one with an equal
    // id.
    ThingData d;
    d.setSceneId(1001);
    d.setFightRecordId(6);
    EXPECT_EQ(d.sceneCreater(), Scene3DManager::instance()->getSceneCreater(1001, 6));
}

TEST_F(RecordMembersTest, HangerRecordsReadTheirHangLimit) {
    auto fire = PlayerHangerConfig::instance()->getHangerItem("hg_fire");
    auto none = PlayerHangerConfig::instance()->getHangerItem("hg_none");
    // Both records must exist first, so the 0 of hg_none below is its own limit and not the result
    // of a failed lookup.
    ASSERT_TRUE(fire && none);
    EXPECT_EQ(fire->hangLimit(), 3);
    EXPECT_EQ(none->hangLimit(), 0);
}

// ---- Resources and the global state ----------------------------------------------------

TEST_F(RecordMembersTest, ACatalogueRecordsLightmapDescriptionPassesBetweenRecords) {
    // The description is shared between records, not duplicated: after a script assigns it from
    // one to the other, both point at the same object.
    auto info = std::make_shared<ResourceInfo>();
    info->lightingMapInfoData = std::make_shared<LightingMapInfoData>("{}");
    // Holds the address for the comparison only and does not own the object, so it adds nothing to
    // what keeps it alive.
    const LightingMapInfoData* kept = info->lightingMapInfoData.get();
    auto other = std::make_shared<ResourceInfo>();
    give("info", info);
    give("other", other);
    lua(R"(
        assert(other.lightingMapInfoData == nil)
        other.lightingMapInfoData = info.lightingMapInfoData
        assert(other.lightingMapInfoData ~= nil)
        info.lightingMapInfoData = nil
    )");
    // Clearing one record must leave the other untouched, and the script's change must show in the
    // native record that was handed over.
    EXPECT_FALSE(info->lightingMapInfoData);
    EXPECT_EQ(other->lightingMapInfoData.get(), kept);
}

TEST_F(RecordMembersTest, TheGlobalStateHoldsTheCameraViewHandleAndTheLoginMusic) {
    // The music is created by the script and kept in a global of its own as well, so the test can
    // compare it with what the global state holds.
    lua(R"(
        music = AudioItem.new()
        GlobalVar.loginAudio = music
        assert(GlobalVar.loginAudio ~= nil)
    )");
    lua_getglobal(L(), "music");
    // Index -1 is the value lua_getglobal has just pushed. It is taken as a shared pointer before
    // the pop, so it stays valid whatever Lua does with its own reference.
    auto music = luabind::Stack<std::shared_ptr<AudioItem>>::get(L(), -1);
    lua_pop(L(), 1);
    ASSERT_TRUE(music);
    EXPECT_EQ(GlobalVar::v().loginAudio, music);
    lua("GlobalVar.loginAudio = nil");
    // Assigning nil from a script clears the native pointer, which is how scripts give the object
    // up.
    EXPECT_FALSE(GlobalVar::v().loginAudio);

    // The handle the scripts read is the native one; its smooth time after a touch is the
    // one the orbit then uses for the distance (0.1 s from construction).
    auto handle = std::make_shared<CameraViewHandle>();
    GlobalVar::v().cameraViewHandle = handle;
    HoverController& orbit = handle->hc();
    // These two settings make distanceTime answer with the smooth time after a touch. With others,
    // the change made by the script below might not show in it.
    orbit.timeType = HoverController::TIME_TYPE_OPER;
    orbit.distanceAuto = false;
    EXPECT_FLOAT_EQ(orbit.distanceTime(), 0.1f);
    lua(R"(
        held = GlobalVar.cameraViewHandle
        held:updateDistanceTimeOper(0.25)
    )");
    lua_getglobal(L(), "held");
    EXPECT_EQ(luabind::Stack<std::shared_ptr<CameraViewHandle>>::get(L(), -1), handle);
    lua_pop(L(), 1);
    // Checked twice: the stored value shows that the script's call arrived, and distanceTime shows
    // that the orbit really uses it, going from 0.1 to 0.25 without a new handle.
    EXPECT_FLOAT_EQ(orbit.data()->distanceTimeOper, 0.25f);
    EXPECT_FLOAT_EQ(orbit.distanceTime(), 0.25f);
    // Clears the second script global too. The native `handle` still owns the object, so the check
    // only concerns what the global state holds.
    lua("GlobalVar.cameraViewHandle = nil held = nil");
    EXPECT_FALSE(GlobalVar::v().cameraViewHandle);
}

// With a colon the manager itself is the first argument, with a dot only the two codes are passed.
// The binding has to tell the forms apart, or the codes would be read one place off.
TEST_F(RecordMembersTest, TheLoaderCodeCheckTakesBothCallForms) {
    struct Case {
        const char* expr;
        const char* expected;
    };
    // The check is not symmetric, so the pairs are given in both orders: 3 then 5 is true, 5 then
    // 3 is false, and likewise for 1 and 11. Swapped arguments would show at once, which the equal
    // pair 7 and 7 alone could not reveal.
    const Case cases[] = {
        {"LoadManager.getInstance():isSameResourceParam(1, 11)", "true"},
        {"LoadManager.getInstance():isSameResourceParam(3, 5)", "true"},
        {"LoadManager.getInstance():isSameResourceParam(11, 1)", "false"},
        {"LoadManager.getInstance():isSameResourceParam(7, 7)", "true"},
        {"LoadManager.isSameResourceParam(3, 5)", "true"},
        {"LoadManager.isSameResourceParam(5, 3)", "false"},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(c.expr), c.expected) << c.expr;
}

}  // namespace
