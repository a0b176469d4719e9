// Actors against hostile numbers from scripts and configuration: every kind brings a
// direction far beyond a turn into range at once (records added through the registry
// included), buff stack counts and health sums stay at their type's ends, shown changes too
// large for a text's number show at its end, and so do configured cell coordinates; a
// configured time that is no number reads as unset.
#include <cmath>
#include <limits>

#include "support/Watchdog.h"
#include "actors2/FighterFixture.h"
#include "actors/HexagonMapGridData.h"
#include "actors/NpcPlayer.h"
#include "actors/UserPlayer.h"
#include "battle/TextTweenManager.h"

namespace {

using HostileValuesTest = FighterFixture;

// Three records enter through Lua, then their actors take six scripted turns apiece. The range
// must hold after the record alone and after each turn, on the actor and on its record alike.
TEST_F(HostileValuesTest, EveryKindBringsHugeDirectionsIntoRangeFromScriptsAndRecords) {
    openLoaded(1001);
    {
        // The inner braces end the watchdog with the script, so it covers this step alone.
        // Subtracting 360 over and over would never finish here: at 1e30 a float minus 360 is the
        // same float.
        Watchdog dog("records with dir 1e30 added through the registry");
        lua(R"(
          local u = ThingUtil.instance
          local function rec(id, kind)
            local d = AnData(); d.roleId = id; d.sceneId = 1001; d.hp = 100; d.dir = 1e30
            if kind then d.kind = kind end
            return d
          end
          actors = {
            animal = u:addAnimal(rec(81), false),
            user = u:addAnimal(rec(82, 2), nil, false),
            npc = u:addNpc(rec(83)),
          }
        )");
    }
    struct Kind {
        const char* name;
        int64_t id;
        const char* cls;
    } kinds[] = {{"animal", 81, "AnimalPlayer"}, {"user", 82, "UserPlayer"}, {"npc", 83, "NpcPlayer"}};
    const char* calls[] = {
        "a.direction = 1e30",
        "a.direction = -3.0e38",
        "ThingUtil.instance:setThingDir(0, 0, id, 1e30)",
        "ThingUtil.instance:setThingDir(0, 0, id, -1e30)",
        "a:setDir(1e30, false)",
        "a:setDir(-1e30, true)",
    };
    for (const auto& k : kinds) {
        EXPECT_EQ(luaValue<std::string>(std::string("getmetatable(actors.") + k.name + ").__name"), k.cls);
        auto p = ThingUtil::instance()->getThingById(1001, 0, k.id);
        ASSERT_TRUE(p) << k.name;
        // Both ends of the range are allowed. The record's copy must equal the actor's exactly, so
        // a turn that updates one and not the other fails too.
        auto sane = [&](const std::string& what) {
            const float d = p->direction();
            EXPECT_TRUE(std::isfinite(d) && d >= -180 && d <= 180) << k.name << " " << what << ": " << d;
            EXPECT_EQ(p->data()->dir(), d) << k.name << " " << what;
        };
        sane("record");
        for (const char* c : calls) {
            {
                Watchdog dog(std::string(k.name) + ": " + c);
                lua(std::string("local a, id = actors.") + k.name + ", " + std::to_string(k.id) + "\n" + c);
                // A turn may take several frames, and _doFacing stays set while it runs. 200
                // frames of 0.02 s give it 4 s; a turn still unfinished then fails the check below
                // instead of looping on.
                for (int i = 0; i < 200 && p->_doFacing; ++i) p->frameScript(0.02f);
            }
            EXPECT_FALSE(p->_doFacing) << k.name << " " << c;
            sane(c);
        }
        // -1090 + 3 * 360 = -10, so a value several turns out keeps its heading and is not merely
        // cut to -180.
        lua(std::string("actors.") + k.name + ".direction = -1090");
        EXPECT_FLOAT_EQ(p->direction(), -10) << k.name;
    }
}

TEST_F(HostileValuesTest, BuffStackCountsStayAtTheEndsOfTheirRange) {
    auto p = fighter(84);
    expose(p);
    // A second full stack would make 4294967294, which a signed 32-bit count cannot hold, so it
    // stays at 2147483647. Then -2147483647 minus 2147483647 falls below the lower end: the buff
    // is removed, and reading index 0 of the empty list answers 0.
    lua(R"(
      local r = actor.data
      r:addTemporaryBuffId(5, 2147483647, 1, true, false)
      r:addTemporaryBuffId(5, 2147483647, 1, true, false)
      top = r:getBuffOverlayNumByIdx(0)
      r:findBuffVo(5).overlayNum = -2147483647
      r:removeOneBuff(5, 2147483647)
      bottom = r:getBuffOverlayNumByIdx(0)
      left = r.buffCount
    )");
    EXPECT_EQ(luaValue<int64_t>("top"), 2147483647) << "two full stacks stay full";
    EXPECT_EQ(luaValue<int64_t>("bottom"), 0) << "no count is left: the buff went";
    EXPECT_EQ(luaValue<int>("left"), 0);
}

TEST_F(HostileValuesTest, HealthAndShieldSumsStayAtTheEndsOfTheirRange) {
    const int64_t top = std::numeric_limits<int64_t>::max(), bottom = std::numeric_limits<int64_t>::min();
    auto p = fighter(85);
    auto r = rec(p);
    // In the rows with hurt 2 the change is taken from the shield, and health stays 100 although
    // the given health is 0. A result below zero leaves the shield at -1, the value the first two
    // rows start with.
    struct Case {
        int32_t hurt;
        int64_t hp, max, shield, change, given, hpAfter, shieldAfter;
    } cases[] = {
        {6, top - 5, top, -1, 100, 0, top, -1},           // healed past the end: the maximum
        {0, 10, 100, -1, bottom, 3, 3, -1},               // hurt past the end: the given health
        {2, 100, 100, 50, bottom, 0, 100, top},           // shield minus the lowest change
        {2, 100, 100, bottom + 1, top, 0, 100, -1},       // shield minus the highest change
    };
    // Two sides' health added up stays at the end too.
    auto other = fighter(88);
    rec(other)->_hp = top;
    rec(p)->_hp = top;
    // Two maxima added in plain 64-bit arithmetic would wrap to -2.
    EXPECT_EQ(ThingUtil::instance()->getSurviveHp(1001, 0, 1), top);
    for (const auto& c : cases) {
        // One actor serves all the rows, so health, maximum and shield are written afresh;
        // otherwise a row would start from the last one's result.
        r->_hp = c.hp;
        r->maxHp = c.max;
        r->hudun = c.shield;
        p->updateHealthChange(c.hurt, c.change, c.given, false, false);
        EXPECT_EQ(r->hp(), c.hpAfter) << c.hurt << " " << c.change;
        EXPECT_EQ(r->hudun, c.shieldAfter) << c.hurt << " " << c.change;
    }
}

TEST_F(HostileValuesTest, AShownChangeBeyondTheTextsNumberShowsAtItsEnd) {
    auto p = fighter(86);
    auto* text = TextTweenManager::getInstance();
    // The ends are those of a signed 32-bit integer. A double holds both exactly, so the
    // comparison needs no tolerance.
    struct Case {
        int64_t change;
        double shown;
    } cases[] = {{-5000000000, -2147483648.0}, {3000000000, 2147483647.0}, {-40, -40}};
    for (const auto& c : cases) {
        const size_t queued = text->delayList.size();
        p->updateHealthChange(6, c.change, 0);
        ASSERT_EQ(text->delayList.size(), queued + 1) << c.change;
        EXPECT_EQ(text->delayList.back()->num, c.shown) << c.change;
    }
}

TEST_F(HostileValuesTest, ConfiguredCellCoordinatesAtTheIntegerEndsReadBackAtThem) {
    lua(R"lua(
      package.preload["tb_hexagonMapCell"] = function() return {
        [7002] = { map_id = 3, resName = "cellB", cube = { 2147483647, -2147483648, 0 } },
      } end
    )lua");
    auto cell = HexagonMapGridData::createHexagonMapGridData(7002);
    EXPECT_EQ(cell->cubeX(), 2147483647);
    // Written as a subtraction because 2147483648 alone does not fit an int, and the plain literal
    // would have a wider type.
    EXPECT_EQ(cell->cubeY(), -2147483647 - 1);
    EXPECT_EQ(cell->cubeZ(), 0);
}

TEST_F(HostileValuesTest, AConfiguredDeathTimeThatIsNoNumberReadsAsUnset) {
    // The wrapper calls the earlier const table and replaces two entries, leaving the others as
    // they were. It has to be in place before const is first required, since Lua consults
    // package.preload just for modules not yet loaded. 0/0 is NaN in Lua.
    lua(R"lua(
      local base = package.preload["const"]
      package.preload["const"] = function()
        local t = base()
        t.fight_lysis_usetime = { floatvalue = 0/0 }
        t.fight_lysis_pretime = { floatvalue = 0/0 }
        return t
      end
    )lua");
    auto p = fighter(87, 9);
    p->updateHealthChange(0, -500, 0);
    // A frame of zero length lets the death start without using up its time, so the full second is
    // still there to read.
    p->frameScript(0);
    EXPECT_FLOAT_EQ(p->removeDeadTime(), 1) << "no rest, the default dissolve of a second";
    p->frameScript(1.0f);
    EXPECT_FLOAT_EQ(p->removeDeadTime(), 0);
    EXPECT_FALSE(p->_bActive) << "the death ran to its end";
    EXPECT_TRUE(errorLogged("fight_lysis_pretime: floatvalue is no number"));
}

}  // namespace
