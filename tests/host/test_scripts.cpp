// What the scripts reach through the binding: the handler registry, typed configuration
// reads, the constant table, protocol messages and the bus; plus the callback records.
#include "HostFixture.h"
#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "protocol/runtime/ProtoFactory.h"
#include "protocol/runtime/ProtoListBase.h"
#include "protocol/runtime/ProtoMemoryStream.h"
#include "protocol/runtime/ProtoMessage.h"
#include "protocol/runtime/ProtoRefBase.h"
#include "script/CommonConfig.h"
#include "script/ConfigManager.h"
#include "script/HostsideCallBack.h"
#include "script/LuaCallBack.h"
#include "script/LuaConfigUtil.h"
#include "script/LuaUtil.h"

namespace {

// Lua code registers handlers, serves configuration values and fills protocol messages, while C++
// plays the other end and checks what arrives. ScriptFacingTest loads the chunk below and delivers
// messages itself, and ProtoScriptTest is the same fixture under a second name. ConfigReadTest
// loads its own configuration functions, which count how often they are called. What one run call
// defines stays in the Lua state for the rest of the test, so the order of the steps matters. The
// last test uses no script at all and looks only at the pools of callback records.
constexpr const char* kBoot = R"(
function addLuaWindow() end
Bag = { classname = "Bag" }
Shop = { classname = "Shop" }
Base = { classname = "Panel" }
Derived = setmetatable({}, { __index = Base })
log = {}
function Bag.onMsg(self, mp) log[#log + 1] = self.classname .. ".onMsg" end
function Bag.other(self, mp) log[#log + 1] = self.classname .. ".other" end
function Shop.onMsg(self, mp) log[#log + 1] = self.classname .. ".onMsg" end
function logText() return table.concat(log, ",") end
)";

// The handlers of the boot chunk log self.classname, so the log names the table a record was
// delivered with and not the one its function was taken from. The registration tests rely on that
// difference.
class ScriptFacingTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        buildAndBind(kBoot);
        defineResultGetter();
    }
    // Delivers the id's list the way the connection's dispatch does.
    std::string deliver(int32_t id) {
        // Emptied first, so the returned text covers this delivery alone.
        run("log = {}");
        auto* list = LuaUtil::getLusMsgOperate(id);
        // Tells an id without a list apart from a list whose handlers logged nothing, which gives
        // an empty text.
        if (!list) return "none";
        // Walks by index and reads the size again on each round, so no iterator is held while a
        // handler runs.
        for (size_t i = 0; i < list->size(); ++i) {
            auto rec = (*list)[i];
            // A record made from a function carries it in luaFun; one made from a name has only
            // funName and is resolved below.
            if (rec->luaFun) {
                rec->luaFun->call(rec->ltable.get(), std::any());
            } else {
                // The name is looked up now and not at registration, which lets a function that
                // was redefined in between take effect.
                std::any f = LuaUtil::scriptLinks().tableField(*rec->ltable, rec->funName);
                // The cast throws when the field holds something other than a function, so the
                // name must exist in the table.
                auto fn = std::any_cast<std::shared_ptr<luabind::LuaRef>>(f);
                fn->call(rec->ltable.get(), std::any());
                // This reference was fetched for one call and is given back here; luaFun above
                // belongs to its record and stays.
                fn->release();
            }
        }
        return host->lua->callGlobal<std::string>("logText");
    }
};

TEST_F(ScriptFacingTest, SameFunctionTwiceKeepsTheFirstTableAndFlag) {
    run("LuaUtil.addLuaMsg(7, Bag, Bag.onMsg, true)");
    // The function is already registered for id 7, so neither Shop nor the false flag is taken
    // over. Had Shop replaced Bag, the same function would log "Shop.onMsg".
    run("LuaUtil.addLuaMsg(7, Shop, Bag.onMsg, false)");
    auto* list = LuaUtil::getLusMsgOperate(7);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_TRUE((*list)[0]->disHs);
    EXPECT_EQ(deliver(7), "Bag.onMsg");
}

TEST_F(ScriptFacingTest, NewFunctionOfTheSameClassReplacesAndGoesToTheEnd) {
    run("LuaUtil.addLuaMsg(8, Bag, Bag.onMsg)");
    run("LuaUtil.addLuaMsg(8, Shop, Shop.onMsg)");
    // Bag already has a record with another function, so that one goes and the new one is
    // appended: [Bag.onMsg, Shop.onMsg] becomes [Shop.onMsg, Bag.other].
    run("LuaUtil.addLuaMsg(8, Bag, Bag.other)");
    EXPECT_EQ(deliver(8), "Shop.onMsg,Bag.other");
}

// Derived has no classname of its own and reads "Panel" from Base through __index. Both
// registrations therefore count as the same class, and the second replaces the first although the
// tables differ.
TEST_F(ScriptFacingTest, ClassInheritedThroughTheMetatableCounts) {
    run("function Derived.a(self) log[#log + 1] = 'a' end function Derived.b(self) log[#log + 1] = 'b' end");
    run("LuaUtil.addLuaMsg(9, Derived, Derived.a)");
    run("LuaUtil.addLuaMsg(9, Base, Derived.b)");
    EXPECT_EQ(deliver(9), "b");
}

TEST_F(ScriptFacingTest, ByNameKeepsTheFirstAndLooksTheFunctionUpOnEachDelivery) {
    run("LuaUtil.addLuaMsg(10, Bag, 'onMsg')");
    // The name alone decides here: 'onMsg' is already taken for id 10, so Shop is turned away even
    // though its class is another one.
    run("LuaUtil.addLuaMsg(10, Shop, 'onMsg', true)");
    ASSERT_EQ(LuaUtil::getLusMsgOperate(10)->size(), 1u);
    EXPECT_EQ(deliver(10), "Bag.onMsg");
    // Nothing is registered again; the record still holds only the name, and the next delivery
    // finds the new function.
    run("function Bag.onMsg(self) log[#log + 1] = 'replaced' end");
    EXPECT_EQ(deliver(10), "replaced");
}

// A record that holds a function does not stop a later one by name, so id 11 runs the handler
// twice. The other way round a single record is left for id 12. Both kinds log the same text, so
// the log does not tell which of the two stayed.
TEST_F(ScriptFacingTest, ByFunctionThenByNameCallsTwiceTheOtherOrderOnce) {
    run("LuaUtil.addLuaMsg(11, Bag, Bag.onMsg)");
    run("LuaUtil.addLuaMsg(11, Bag, 'onMsg')");
    EXPECT_EQ(deliver(11), "Bag.onMsg,Bag.onMsg");
    run("LuaUtil.addLuaMsg(12, Bag, 'onMsg')");
    run("LuaUtil.addLuaMsg(12, Bag, Bag.onMsg)");
    EXPECT_EQ(deliver(12), "Bag.onMsg");
    EXPECT_EQ(deliver(13), "none");
}

// Stands in for the configuration scripts. Each of the four read functions counts its calls under
// a short name, so a test can tell which one a C++ read went through and whether a cache answered
// instead.
class ConfigReadTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The helper at ignores the table name, takes row and column, and follows further keys
        // inward: ("const", "never_remove_win", "jsonvalue", 3) ends at "ChatWindow". With a nil
        // column it returns the row itself. A missing step gives nil, which the int and len
        // functions turn into 0 and the contain function into false.
        buildAndBind(R"(
            function addLuaWindow() end
            calls = {}
            local const = {
              spoor_interval = { value = 1500 },
              cameraDragRate = { floatvalue = 0 },
              monster_show_interval_android = { floatvalue = 0.25 },
              never_remove_win = { jsonvalue = { "MainWindow", "", "ChatWindow", "MainWindow" } },
              wing_bone = { strvalue = "Bip01" },
            }
            local function count(name) calls[name] = (calls[name] or 0) + 1 end
            local function at(t, row, col, ...)
              local v = const[row]
              if col ~= nil and v then v = v[col] end
              for _, k in ipairs({...}) do if v then v = v[k] end end
              return v
            end
            function getConfigInLua(...) count("value") return at(...) end
            function getConfigInLuaInt(...) count("int") return at(...) or 0 end
            function getConfigInLuaLen(...) count("len") local v = at(...) return v and #v or 0 end
            function getConfigInLuaContain(...) count("contain") return at(...) ~= nil end
            function callCount(name) return calls[name] or 0 end
            function setConst(row, col, v) const[row] = const[row] or {} const[row][col] = v end
        )");
    }
    // Counts from SetUp on; asking for the count does not change it.
    int calls(const char* name) { return host->lua->callGlobal<int>("callCount", std::string(name)); }
};

TEST_F(ConfigReadTest, EveryTypedReadIsOneScriptCall) {
    EXPECT_FLOAT_EQ(LuaConfigUtil::getConfigFloat("const", "monster_show_interval_android", "floatvalue"), 0.25f);
    // The repeated read is deliberate: two calls are counted, so nothing is cached at this level.
    // It also shows that float reads go through the function with Int in its name.
    EXPECT_FLOAT_EQ(LuaConfigUtil::getConfigFloat("const", "monster_show_interval_android", "floatvalue"), 0.25f);
    EXPECT_EQ(calls("int"), 2);
    // The length is the raw one, with the empty entry and the repeated "MainWindow" included.
    // Index 3 in the next read counts from 1, as Lua does.
    EXPECT_EQ(LuaConfigUtil::getConfigLen("const", "never_remove_win", "jsonvalue"), 4);
    EXPECT_EQ(LuaConfigUtil::getConfigString("const", "never_remove_win", "jsonvalue", 3), "ChatWindow");
    EXPECT_TRUE(LuaConfigUtil::hasConfig("const", "wing_bone"));
    EXPECT_FALSE(LuaConfigUtil::hasConfig("const", "nothing"));
    // A row that is not there reads as 0 and raises nothing; the int64_t picks the overload with a
    // numeric row.
    EXPECT_EQ(LuaConfigUtil::getConfigLong("const", int64_t{0}, "value"), 0);
    EXPECT_EQ(calls("len"), 1);
    EXPECT_EQ(calls("contain"), 2);
}

TEST_F(ConfigReadTest, IntReadOfTextTextTextIntIntAsksTheValueFunction) {
    run("setConst('grid', 'jsonvalue', { { 5, 6 } })");
    // Three texts with two indexes go to the value function and not to the int one. The path is
    // [1][2] in { { 5, 6 } }, hence 6.
    EXPECT_EQ(LuaConfigUtil::getConfigInt("const", "grid", "jsonvalue", 1, 2), 6);
    EXPECT_EQ(calls("value"), 1);
    EXPECT_EQ(calls("int"), 0);
    // Without the indexes the same C++ name uses the int function, whose count goes from 0 to 1.
    LuaConfigUtil::getConfigInt("const", "spoor_interval", "value");
    EXPECT_EQ(calls("int"), 1);
}

TEST_F(ConfigReadTest, ReadBeforeTheBindingCachesNothingUseful) {
    // The fixture has already bound its host, so everything is torn down and set up again to get a
    // host that is not bound yet. The host pointer has to be fetched anew afterwards.
    engine::Singletons::destroyAll();
    player = std::make_unique<engine::Player>(clock);
    host = LuaManager::getInstance();
    // Loads the chunk without binding it. The global function that returns 9 already exists, yet
    // the two reads below still answer 0.
    build("function addLuaWindow() end function getConfigInLuaInt() return 9 end");
    EXPECT_EQ(LuaConfigUtil::getConfigInt("const", "x", "value"), 0);
    EXPECT_EQ(CommonConfig::getCommonInt("x"), 0);
    // The first update performs the binding. The same reads then give 9, so the 0 from before was
    // not kept, which matters for CommonConfig because it caches what it reads.
    host->onLuaUpdate(0);
    EXPECT_EQ(LuaConfigUtil::getConfigInt("const", "x", "value"), 9);
    EXPECT_EQ(CommonConfig::getCommonInt("x"), 9);
}

TEST_F(ConfigReadTest, ConstantsAreCachedAndDragRateZeroReadsOne) {
    // The table holds 1500 and the result is 1.5, a division by 1000. The next read leaves the
    // call count unchanged, so it came from the cache.
    EXPECT_FLOAT_EQ(CommonConfig::getSpoorTime(), 1.5f);
    int before = calls("int");
    EXPECT_FLOAT_EQ(CommonConfig::getSpoorTime(), 1.5f);
    EXPECT_EQ(calls("int"), before);
    // A stored rate of 0 reads as 1 and is not cached as such: once the script sets 0.5, the next
    // read returns it.
    EXPECT_FLOAT_EQ(CommonConfig::getCameraDragRate(), 1.0f);
    run("setConst('cameraDragRate', 'floatvalue', 0.5)");
    EXPECT_FLOAT_EQ(CommonConfig::getCameraDragRate(), 0.5f);
    EXPECT_EQ(CommonConfig::getWingBone(), std::optional<std::string>("Bip01"));
    // The constant is not in the table, and the answer is the zero vector and not an error.
    EXPECT_EQ(CommonConfig::getShadowCamPos(), (engine::Vector3{0, 0, 0}));
}

TEST_F(ConfigReadTest, WindowSetsWaitForPhaseOneAndAreBuiltOnce) {
    // A null pointer means "not loaded yet", which callers have to tell apart from an empty set.
    // It turns into a set when firstConfigLoaded becomes 1.
    EXPECT_EQ(CommonConfig::getNeverRemoveWindow(), nullptr);
    ConfigManager::getInstance()->firstConfigLoaded = 1;
    const auto* set = CommonConfig::getNeverRemoveWindow();
    ASSERT_NE(set, nullptr);
    // Of the four entries the empty one is dropped and the repeated "MainWindow" counts once,
    // which leaves two, each mapped to itself.
    EXPECT_EQ(*set, (CommonConfig::WindowSet{{"ChatWindow", "ChatWindow"}, {"MainWindow", "MainWindow"}}));
    run("setConst('never_remove_win', 'jsonvalue', { 'Other' })");
    // The script now lists one window, yet the size stays 2: the set was built on the first read
    // and is not refreshed.
    EXPECT_EQ(CommonConfig::getNeverRemoveWindow()->size(), 2u);
    // After phase one, a missing row gives an empty set and not null.
    EXPECT_TRUE(CommonConfig::getSkipRemoveWindow()->empty());
}

using ProtoScriptTest = ScriptFacingTest;

TEST_F(ProtoScriptTest, UnSerializeGivesMembersBySchemaName) {
    auto item = ProtoFactory::Instance()->create_instance("ProtoItem");
    ASSERT_TRUE(item);
    const ProtoClassInfo* info = item->classInfo();
    // Turns a schema name into the index fieldAs expects by subtracting the start of the field
    // array. The name has to exist in the schema, since the result is used without a check.
    auto idx = [&](const char* n) { return static_cast<size_t>(info->findField(n) - info->fields); };
    *item->fieldAs<int32_t>(idx("id")) = 7;
    *item->fieldAs<int64_t>(idx("unique_id")) = 1234567890123LL;
    // Nested messages and lists are reached through their untyped bases, so the test needs no
    // generated message headers.
    auto* equipRef = item->fieldAs<ProtoRefBase>(idx("equip_info"));
    auto equip = ProtoFactory::Instance()->create_instance("ProtoEquip");
    const ProtoClassInfo* ei = equip->classInfo();
    *equip->fieldAs<int32_t>(static_cast<size_t>(ei->findField("level") - ei->fields)) = 3;
    auto* props = equip->fieldAs<ProtoListBase>(static_cast<size_t>(ei->findField("prop") - ei->fields));
    // Here the fields are addressed by position: 0 is the name and 1 the value, the ones the
    // script reads back by these names.
    for (const char* name : {"atk", "def"}) {
        auto p = ProtoFactory::Instance()->create_instance("ProtoProp");
        *p->fieldAs<std::string>(0) = name;
        *p->fieldAs<double>(1) = 1.5;
        props->push_back_base(p);
    }
    equipRef->setBase(equip);
    ProtoMemoryStream stream;
    ProtoFactory::Instance()->Serialize(stream, *item);
    // Built from pointer and length, because encoded data may contain zero bytes that would end a
    // C string.
    std::string bytes(reinterpret_cast<const char*>(stream.data()), stream.length());

    // Lua counts list elements from 1, so e.prop[2] is the second one pushed, "def". The id
    // 1234567890123 does not fit in 32 bits and has to arrive whole.
    host->lua->doString("function readItem(b) local m = MsgUtil.unSerialize(b, 'ProtoItem')"
                        " local e = m.equip_info"
                        " return string.format('%d %d %d %d %s %.1f %s', m.id, m.unique_id, e.level, #e.prop,"
                        " e.prop[2].name, e.prop[1].value, m:className()) end");
    EXPECT_EQ(host->lua->callGlobal<std::string>("readItem", bytes), "7 1234567890123 3 2 def 1.5 ProtoItem");
    // A damaged body still decodes (a stray key reads nothing); an unknown class gives nil.
    run("damaged = MsgUtil.unSerialize('\\255\\255', 'ProtoItem')");
    EXPECT_TRUE(eval<bool>("damaged ~= nil and damaged.id == 0"));
    run("bad = MsgUtil.unSerialize('\\8\\1', 'ProtoNoSuchClass')");
    EXPECT_TRUE(eval<bool>("bad == nil"));
}

TEST_F(ProtoScriptTest, FilledInstanceEncodesAndDecodesBack) {
    // The message is encoded before the two refused assignments, so the bytes hold 42 whatever
    // those do. The second one offers a ProtoProp where the field takes a ProtoEquip, and a nested
    // field checks the class.
    run(R"(
        local m = ProtoFactory.create("ProtoItem")
        m.id = 42
        local e = ProtoFactory.create("ProtoEquip")
        e.level = 9
        local p = ProtoFactory.create("ProtoProp")
        p.name = "hp"
        e.prop = { p }
        m.equip_info = e
        encoded = ProtoFactory.encode(m)
        ok, err = pcall(function() m.id = "text" end)
        ok2 = pcall(function() m.equip_info = p end)
    )");
    std::string bytes = eval<std::string>("encoded");
    // The view carries the length of the text, so zero bytes inside it do not cut the message
    // short.
    auto back = ProtoFactory::Instance()->Deserialize(std::string_view(bytes), std::string("ProtoItem"));
    ASSERT_TRUE(back);
    const ProtoClassInfo* info = back->classInfo();
    EXPECT_EQ(*back->fieldAs<int32_t>(static_cast<size_t>(info->findField("id") - info->fields)), 42);
    EXPECT_FALSE(eval<bool>("ok"));
    EXPECT_FALSE(eval<bool>("ok2"));
    EXPECT_NE(eval<std::string>("err").find("bad value for field 'id'"), std::string::npos);
}

// Numbers are shown with 17 digits, enough to tell any two doubles apart, and nan by name, as it
// is unequal to itself. For nested messages and lists only the type name is shown, so there the
// "reads as before" check compares no more than that.
TEST_F(ProtoScriptTest, FieldsTakeEveryValueTheirTypeHoldsAndNameTheTypeAndReasonOtherwise) {
    // Each case sets one field from Lua; the answer is the value read back from the message
    // and from its encoded and decoded copy, or the error, the field then reading as before.
    run(R"(
        local function show(x)
            if type(x) ~= "number" then return type(x) end
            if x ~= x then return "nan" end
            return string.format("%.17g", x)
        end
        function setField(cls, field, code)
            local m = ProtoFactory.create(cls)
            local before = show(m[field])
            local ok, err = pcall(function() m[field] = load("return " .. code)() end)
            if not ok then
                assert(show(m[field]) == before, "a refused value changed the field")
                return err
            end
            return show(m[field]) .. " " .. show(MsgUtil.unSerialize(ProtoFactory.encode(m), cls)[field])
        end
    )");
    // The value is Lua source, compiled inside setField, so that 0/0, hex floats and ProtoFactory
    // calls can be written as they are.
    struct Case {
        const char* cls;
        const char* field;
        const char* value;
        std::string expected;
    };
    // The shared front part of the messages; a case adds the reason and the closing bracket.
    const std::string oddsOf = "bad value for field 'odds' of ProtoClassicEventRole (float expected: ";
    const std::string rankOf = "bad value for field 'rank' of ProtoClassicEventRole (int32 expected: ";
    // An infinity that is given as such is accepted by float and double, but a finite number that
    // would only become infinite as a float is refused. The int32 field takes 3.0, which is whole,
    // and refuses 2^31 = 2147483648, one more than its largest value of 2147483647. Values that
    // fit print twice: once from the message, once from its decoded copy.
    const Case cases[] = {
        {"Proto80101001", "exp", "0/0", "nan nan"},
        {"Proto80101001", "exp", "1/0", "inf inf"},
        {"Proto80101001", "exp", "-1/0", "-inf -inf"},
        {"Proto80101001", "exp", "1e300", "1.0000000000000001e+300 1.0000000000000001e+300"},
        {"Proto80101001", "exp", "7", "7 7"},
        {"Proto80101001", "exp", "'7'",
         "bad value for field 'exp' of Proto80101001 (double expected: got string)"},
        {"ProtoClassicEventRole", "odds", "0/0", "nan nan"},
        {"ProtoClassicEventRole", "odds", "1/0", "inf inf"},
        {"ProtoClassicEventRole", "odds", "-1/0", "-inf -inf"},
        {"ProtoClassicEventRole", "odds", "1.5", "1.5 1.5"},
        // The largest float as printed lies just above it and rounds to it.
        {"ProtoClassicEventRole", "odds", "3.4028235e38", "3.4028234663852886e+38 3.4028234663852886e+38"},
        {"ProtoClassicEventRole", "odds", "-3.4028235e38", "-3.4028234663852886e+38 -3.4028234663852886e+38"},
        // Just under half a step past the largest float, and that half step (a tie: infinity).
        {"ProtoClassicEventRole", "odds", "0x1.fffffefffffffp127", "3.4028234663852886e+38 3.4028234663852886e+38"},
        {"ProtoClassicEventRole", "odds", "0x1.ffffffp127", oddsOf + "out of float's range)"},
        {"ProtoClassicEventRole", "odds", "1e300", oddsOf + "out of float's range)"},
        {"ProtoClassicEventRole", "odds", "-1e39", oddsOf + "out of float's range)"},
        {"ProtoClassicEventRole", "odds", "true", oddsOf + "got boolean)"},
        {"ProtoClassicEventRole", "rank", "0/0", rankOf + "not a finite number)"},
        {"ProtoClassicEventRole", "rank", "1.5", rankOf + "not a whole number)"},
        {"ProtoClassicEventRole", "rank", "2^31", rankOf + "out of int32's range)"},
        {"ProtoClassicEventRole", "rank", "3.0", "3 3"},
        {"ProtoClassicEventRole", "show_role", "ProtoFactory.create('ProtoProp')",
         "bad value for field 'show_role' of ProtoClassicEventRole (ProtoShowRole expected: got ProtoProp)"},
        {"ProtoClassicEventRole", "line_up_info", "{ ProtoFactory.create('ProtoHeroBaseInfo'), 1 }",
         "bad value for field 'line_up_info' of ProtoClassicEventRole (list of ProtoHeroBaseInfo expected: "
         "element 2: got number)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host->lua->callGlobal<std::string>("setField", std::string(c.cls), std::string(c.field),
                                                     std::string(c.value)),
                  c.expected)
            << c.cls << "." << c.field << " = " << c.value;
}

TEST_F(ProtoScriptTest, AValueReadFromADecodedMessageSetsOnAnother) {
    // Nan has to be tested as x ~= x, since it equals nothing. The values make the round trip
    // first, so what is set is what the decoder hands to Lua. oddsInExp also moves a nan read from
    // a float field into a double field.
    run(R"(
        local m = ProtoFactory.create("ProtoClassicEventRole")
        m.odds = 0/0
        local a = ProtoFactory.create("Proto80101001")
        a.exp = -1/0
        local odds = MsgUtil.unSerialize(ProtoFactory.encode(m), "ProtoClassicEventRole").odds
        local exp = MsgUtil.unSerialize(ProtoFactory.encode(a), "Proto80101001").exp
        local other = ProtoFactory.create("ProtoClassicEventRole")
        other.odds = odds
        local push = ProtoFactory.create("Proto80101001")
        push.exp = exp
        local oddsInExp = ProtoFactory.create("Proto80101001")
        oddsInExp.exp = odds
        copied = other.odds ~= other.odds and push.exp == -1/0 and oddsInExp.exp ~= oddsInExp.exp
    )");
    EXPECT_TRUE(eval<bool>("copied"));
}

TEST_F(ProtoScriptTest, NumberedRequestBuiltInLuaEncodesItsFields) {
    run(R"(
        local m = ProtoFactory.create("Proto10100003")
        m.name = "ab"
        m.sex = 1
        m.career = 2
        encoded = ProtoFactory.encode(m)
        cls = m:className()
        missing = ProtoFactory.create("Proto10100999")
    )");
    // A key is field number * 8 + wire type: 0x0a is field 1 with a length, then 2 bytes "ab";
    // 0x10 and 0x18 are fields 2 and 3 as varints. The literal is split before "ab" because a and
    // b are hex digits and would join the \x02 escape. The length of 8 is given so that the text
    // does not depend on a terminator.
    EXPECT_EQ(eval<std::string>("encoded"), std::string("\x0a\x02" "ab" "\x10\x01\x18\x02", 8));
    EXPECT_EQ(eval<std::string>("cls"), "Proto10100003");
    // A class name the factory does not have gives nil and raises nothing.
    EXPECT_TRUE(eval<bool>("missing == nil"));
}

TEST_F(ScriptFacingTest, BusListenersFromScriptsAndStaticProperties) {
    // The second post follows the removal by key, so only the 5 may show up in gotText. The
    // listener gets Bag as its first argument and so logs "Bag5".
    run(R"(
        got = {}
        key = MsgUtil.addEventListener("E", Bag, function(self, arg) got[#got + 1] = self.classname .. tostring(arg) end)
        MsgUtil.callFunc("E", 5)
        MsgUtil.removeEventListener("E", key)
        MsgUtil.callFunc("E", 6)
        gotText = table.concat(got, ",")
        LogManager.bOpenDebugLog = false
        debugOff = LogManager.bOpenDebugLog
        ev = EventsDefine.UPDATE_END
        GlobalVar.bHandleServerMsg = false
    )");
    EXPECT_EQ(eval<std::string>("gotText"), "Bag5");
    EXPECT_FALSE(eval<bool>("debugOff"));
    EXPECT_EQ(eval<std::string>("ev"), "UPDATE_END");
    EXPECT_FALSE(GlobalVar::v().bHandleServerMsg);
    // This property refuses the write with an error, unlike bHandleServerMsg above, whose new
    // value shows in C++.
    run("ok = pcall(function() GlobalVar.luaDecodeType = 3 end)");
    EXPECT_FALSE(eval<bool>("ok"));
}

TEST_F(ScriptFacingTest, FormateStrTakesEachValueByItsTextAndARaisingToStringIsAScriptError) {
    // The value with a raising __tostring stands between two good ones, so the error occurs in the
    // middle of the formatting. The last call shows that the state is still usable. In plain, nil
    // leaves {4} in place.
    run(R"(
        shown = setmetatable({}, { __tostring = function() return "T" end })
        bad = setmetatable({}, { __tostring = function() error("no text here") end })
        plain = LanUtil.formateStr("{1}-{2}-{3}-{4}", 12, shown, "x", nil)
        okBad, errBad = pcall(LanUtil.formateStr, "{1}{2}{3}", "a", bad, "c")
        after = LanUtil.formateStr("{1}{2}", "still", "fine")
    )");
    EXPECT_EQ(eval<std::string>("plain"), "12-T-x-{4}");
    EXPECT_FALSE(eval<bool>("okBad"));
    EXPECT_NE(eval<std::string>("errBad").find("no text here"), std::string::npos);
    EXPECT_EQ(eval<std::string>("after"), "stillfine");
}

TEST(CallBackRecordTest, PoolsAreLastInFirstOutCleanAndCapped) {
    // The counts below are exact, so the test has to start from empty pools.
    engine::Singletons::destroyAll();
    std::vector<std::shared_ptr<LuaCallBack>> records;
    // One record more than the pool keeps, so the last return meets a full pool.
    for (int i = 0; i < 21; ++i) records.push_back(std::make_shared<LuaCallBack>());
    for (auto& r : records) {
        // Dirties the record, so that the 0 read further down shows the reset.
        r->value1 = 3;
        LuaCallBack::returnObject(r);
    }
    EXPECT_EQ(LuaCallBack::idleObjects().size(), LuaCallBack::MAX_IDLE);
    auto again = LuaCallBack::getObject();
    // The last record taken in is the first handed out. That is number 19 and not 20, because the
    // pool was full at 20 and did not keep the 21st.
    EXPECT_EQ(again, records[19]);
    EXPECT_EQ(again->value1, 0);

    std::vector<std::shared_ptr<HostsideCallBack>> host(3);
    for (auto& h : host) {
        h = HostsideCallBack::getObject();
        h->fun1 = [] {};
    }
    // Takes the vector by pointer since it also empties it; the caller is left without references
    // to records that may be handed out again.
    HostsideCallBack::returnObjects(&host);
    EXPECT_TRUE(host.empty());
    EXPECT_EQ(HostsideCallBack::idleObjects().size(), 3u);
    // The function set above must be gone, or a reused record would still run the callback of its
    // former user.
    EXPECT_FALSE(HostsideCallBack::getObject()->fun1);
    engine::Singletons::destroyAll();
}

}  // namespace
