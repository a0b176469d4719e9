// The members of the core and the script host called from real Lua: per class a table of
// calls with their results, the errors a wrong argument raises, and the worked examples
// that go through the script forms.
#include <vector>

#include "HostFixture.h"
#include "core/CommonUtil.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "core/NoServerUtil.h"
#include "core/PragramVersion.h"
#include "engine/Debug.h"
#include "script/ConfigManager.h"
#include "script/LangConfigData.h"
#include "script/LanUtil.h"
#include "script/LuaUtil.h"

namespace {

// Lua expressions are run against the bound classes, and the text of each result is compared with
// a written expectation. SetUp loads the chunk below, then a test prepares script or native state
// and passes a table of expressions to expectCalls, which sends them one by one through __eval.
// The entries of a table run in order in one Lua state and on shared native statics, so a later
// entry sees what an earlier one set. Where an effect must also reach C++, the test reads the
// native member after the table has run.
constexpr const char* kBoot = R"(
function addLuaWindow() end
-- The result of an expression as text: texts quoted, errors as "error: <message>".
function __eval(src)
  local f, err = load("return " .. src, "=case")
  if not f then return "compile: " .. err end
  local ok, v = pcall(f)
  if not ok then return "error: " .. tostring(v) end
  if type(v) == "string" then return '"' .. v .. '"' end
  return tostring(v)
end
)";

// The expression is compiled behind "return ", so statements have to sit in a function that is
// called on the spot. Text results keep their quotes, which tells the number 5 from the text "5".
// A call that returns nothing reads as "nil", because __eval keeps one value and fills it with
// nil.
struct Call {
    const char* expr;
    const char* result;  // the text __eval gives; for errors "error: " and a part of the message
};

class ScriptMembersTest : public HostFixture {
protected:
    // The base set-up has to come first, since the binding works on the host it provides. The sink
    // is in place before the boot chunk is bound, so a Log message written while binding would
    // land in debugLines and break the test that compares the whole vector.
    void SetUp() override {
        HostFixture::SetUp();
        // Messages of other types than Log are dropped here; a test that wants the errors installs
        // its own sink.
        engine::Debug::setSink([this](engine::LogType t, const std::string& s) {
            if (t == engine::LogType::Log) debugLines.push_back(s);
        });
        buildAndBind(kBoot);
    }
    // The sink holds a pointer to this fixture, so it is taken out before the object goes away; a
    // later message would otherwise write into a destroyed vector.
    void TearDown() override {
        engine::Debug::setSink(nullptr);
        HostFixture::TearDown();
    }
    // A raised error comes back as text and not as a C++ exception, because __eval runs the
    // expression under pcall. One failing case therefore does not end the table.
    std::string evalText(const std::string& expr) { return host->lua->callGlobal<std::string>("__eval", expr); }
    // Expected errors are matched loosely and everything else exactly. EXPECT is used and not
    // ASSERT, so a wrong case is reported with its expression and the following ones still run.
    void expectCalls(const std::vector<Call>& calls) {
        for (const auto& c : calls) {
            const std::string got = evalText(c.expr);
            const std::string want = c.result;
            // The 7 used below is the length of "error: ". What follows it may stand anywhere in
            // the message, so a result of just "error: " accepts whatever error is raised, while a
            // "compile: " text fails such a case.
            if (want.rfind("error: ", 0) == 0)
                EXPECT_TRUE(got.rfind("error: ", 0) == 0 && got.find(want.substr(7)) != std::string::npos)
                    << c.expr << "\n  got: " << got << "\n  want an error with: " << want.substr(7);
            else
                EXPECT_EQ(got, want) << c.expr;
        }
    }
    // Puts a language table straight under the "lang" key of the configuration singleton. An
    // earlier table is replaced as a whole and not merged, so a test has to pass all the ids it
    // reads.
    static void loadLang(std::map<int32_t, std::string> texts) {
        auto lang = std::make_shared<LangConfigData>();
        lang->lanDic = std::move(texts);
        ConfigManager::getInstance()->configs["lang"] = lang;
    }

    std::vector<std::string> debugLines;
};

TEST_F(ScriptMembersTest, LogJoinsManyValuesAndWritesOneValueAsItIs) {
    run(R"(
        LogManager.Log(1.5, "", " start")
        LogManager.Log("x")
        LogManager.Log(nil)
        LogManager.Log(true, nil, 3)
        LogManager.Log()
        LogManager.Log(2, false)
        LogManager.bOpenDebugLog = false
        LogManager.Log("hidden", 1)
        LogManager.Log("hidden")
        LogManager.bOpenDebugLog = true
        LogManager.LogError(false)
    )");
    // With several values, each one's text is followed by a space, nil gives only that space and
    // an empty text gives nothing: (true, nil, 3) is "True " + " " + "3 ", while (1.5, "", "
    // start") is "1.5 " + " start ". A single value has no trailing space. Log(nil) and the two
    // hidden calls leave no line, Log() leaves an empty one, and LogError(false) arrives as a Log
    // message too.
    EXPECT_EQ(debugLines, (std::vector<std::string>{"1.5  start ", "x", "True  3 ", "", "2 False ", "False"}));
}

TEST_F(ScriptMembersTest, LogManagerAndCoreValues) {
    // One line more than the list keeps: the 101st pushes out "line1", so the front is "line2".
    run(R"(
        for i = 1, 101 do LogManager.showLog("line" .. i) end
    )");
    ASSERT_EQ(LogManager::list().size(), 100u);
    // Only the start is compared, as the text after "Time: " depends on when the test runs. The
    // space after "line2" also keeps "line20" from matching.
    EXPECT_EQ(LogManager::list().front().rfind("line2 Time: ", 0), 0u);
    // Set by hand so that the first read in the table does not depend on the build; a later entry
    // turns it off from Lua and the last check sees that here.
    CommonUtil::isPlatform64() = true;
    // The version values agree digit by digit: 20240821001 without its leading 20 is 240821001,
    // the end of "1.0.0.240821001", and that text without its dots is 100240821001. This number is
    // past 32 bits, so it has to cross as a wide integer. Writing isLocalRes raises nothing, yet
    // the read after it still gives false. LogError takes a boolean as second value, so the text
    // 'yes' finds no overload.
    expectCalls({
        {"LogManager.bOpenDebugLog", "true"},
        {"LogManager.LogError('e', true)", "nil"},
        {"LogManager.LogError({}, 'yes')", "error: no overload of 'LogError'"},
        {"LogManager.showLog(5)", "error: bad argument #1 to 'showLog' (string expected, got integer)"},
        {"PragramVersion.PROGRAM_VERSION", "20240821001"},
        {"PragramVersion.SHOW_VERSION", "\"1.0.0.240821001\""},
        {"PragramVersion.SHOW_VERSION_NUM", "100240821001"},
        {"(function() PragramVersion.SHOW_VERSION = 'v2' return PragramVersion.SHOW_VERSION end)()", "\"v2\""},
        {"(function() PragramVersion.PROGRAM_VERSION = 'x' end)()", "error: bad argument #1"},
        {"NoServerUtil.noServer", "false"},
        {"(function() NoServerUtil.noServer = true return NoServerUtil.noServer end)()", "true"},
        {"(function() NoServerUtil.isLocalRes = true return NoServerUtil.isLocalRes end)()", "false"},
        {"CommonUtil.isPlatform64", "true"},
        {"(function() CommonUtil.isPlatform64 = false return CommonUtil.isPlatform64 end)()", "false"},
    });
    EXPECT_TRUE(NoServerUtil::noServer());
    EXPECT_FALSE(CommonUtil::isPlatform64());
}

TEST_F(ScriptMembersTest, MsgUtilListenersPostsAndDecoding) {
    // T.on reads self.name, so its entry shows that the table given at registration comes back as
    // the first argument; free gets nil there. reRegister uses a different event name for each
    // mode, so the two runs share no listeners, and it passes the same closure a both times, since
    // an equal key can only be expected for an equal function.
    run(R"(
        got = {}
        T = { name = "T" }
        function T.on(self, arg) got[#got + 1] = self.name .. ":" .. tostring(arg) end
        function free(self, arg) got[#got + 1] = tostring(self) .. ":" .. tostring(arg) end
        k1 = MsgUtil.addEventListener("E", T, T.on)
        k2 = MsgUtil.addEventListener("E", nil, free)
        again = MsgUtil.addEventListener("E", T, T.on)
        function reRegister(compact)
          local name = compact and "W2" or "W1"
          local a = function() got[#got + 1] = "A" end
          local b = function() got[#got + 1] = "B" end
          local ka = MsgUtil.addEventListener(name, nil, a)
          MsgUtil.addEventListener(name, nil, b)
          MsgUtil.removeEventListener(name, ka)
          if compact then MsgUtil.checkDispose() end
          local ka2 = MsgUtil.addEventListener(name, nil, a)
          got = {}
          MsgUtil.callFunc(name)
          return (ka == ka2 and "same key: " or "new key: ") .. table.concat(got)
        end
    )");
    // The entries build on each other. Removing k1 leaves only free, hence "nil:1"; after
    // checkDispose the same T.on gets a key above k2; removing by name alone then empties the
    // event, so the post reaches nobody. Removing free once more is accepted silently. A post
    // without a value hands nil to the listeners. The doubled backslashes are for C++: Lua sees
    // '\255\255', two bytes.
    expectCalls({
        {"k1 == again and k1 ~= k2", "true"},
        {"(function() got = {} MsgUtil.callFunc('E', 5) return table.concat(got, ',') end)()", "\"T:5,nil:5\""},
        {"(function() got = {} MsgUtil.callFunc('E') return table.concat(got, ',') end)()", "\"T:nil,nil:nil\""},
        {"(function() got = {} MsgUtil.removeEventListener('E', k1) MsgUtil.callFunc('E', 1) return table.concat(got, ',') end)()",
         "\"nil:1\""},
        {"(function() MsgUtil.checkDispose() return MsgUtil.addEventListener('E', T, T.on) > k2 end)()", "true"},
        {"(function() got = {} MsgUtil.removeEventListener('E') MsgUtil.callFunc('E', 1) return #got end)()", "0"},
        {"MsgUtil.removeEventListener('E', free)", "nil"},
        {"MsgUtil.serializer == ProtoFactory", "true"},
        {"MsgUtil.unSerialize('\\255\\255', 'NoSuchClass')", "nil"},
        {"MsgUtil.callFunc(5)", "error: no overload of 'callFunc' takes (integer)"},
        {"MsgUtil.addEventListener('E', T)", "error: wrong number of arguments to 'addEventListener' (3 expected, got 2)"},
        {"MsgUtil.removeEventListener('E', 'k')", "error: no overload of 'removeEventListener' takes (string, string)"},
        // Register A, register B, remove A, register A again: before a compaction A keeps its
        // key and its place; after one it comes back with a new key behind B.
        {"reRegister(false)", "\"same key: AB\""},
        {"reRegister(true)", "\"new key: BA\""},
        {"EventsDefine.UPDATE_END", "\"UPDATE_END\""},
        {"EventsDefine.SCROLLRECT_MOVING", "\"SCROLLRECT_MOVING\""},
    });
}

// A script listener that raises is logged with the event's name and its error; the other
// listeners of the post run and the script that posted goes on.
TEST_F(ScriptMembersTest, AScriptListenerThatRaisesIsLoggedAndThePostGoesOn) {
    std::vector<std::string> errors;
    // Replaces the fixture's sink, which drops errors. It holds a reference to the local vector,
    // so it has to be taken out before this function ends.
    engine::Debug::setSink([&](engine::LogType t, const std::string& s) {
        if (t == engine::LogType::Error) errors.push_back(s);
    });
    run(R"(
        got = {}
        MsgUtil.addEventListener("R", nil, function() got[#got + 1] = "a" end)
        MsgUtil.addEventListener("R", nil, function(_, arg) local x = nil return x.y end)
        MsgUtil.addEventListener("R", nil, function(_, arg) got[#got + 1] = "c" .. tostring(arg) end)
    )");
    expectCalls({
        {"(function() got = {} MsgUtil.callFunc('R', 3) return table.concat(got, ',') .. '!' end)()", "\"a,c3!\""},
    });
    // Asserted, because the next check reads errors[0] and an empty vector would be read out of
    // bounds.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("bus listener of \"R\": test:4: attempt to index a nil value", 0), 0u) << errors[0];
    // The same three listeners run again, so the raising one adds a second error, and the call
    // returns without an exception.
    MsgUtil::callFunc("R");
    EXPECT_EQ(errors.size(), 2u) << "a post from native code goes on the same way";
    // TearDown clears the sink as well, but by then the local vector would be gone.
    engine::Debug::setSink(nullptr);
}

TEST_F(ScriptMembersTest, StringCacheFormsShareTheirCaches) {
    // A hit returns the stored text and ignores the parts, which is why {'other'} still gives
    // "ab". The pairs (7, 3) and (0, 7003) reach one entry, as they do under first * 1000 +
    // second: 7 * 1000 + 3 = 7003 and 0 * 1000 + 7003 = 7003. resetString overwrites the stored
    // "first" with "new". Called with a colon, the object counts as argument 1, so the bad value
    // of getNumStr is reported as #2.
    expectCalls({
        {"StringCache.getInstance():getCacheString('k', StringCache.LINK_STR_Profile, {'a', '', 'b'})", "\"ab\""},
        {"StringCache.getInstance():getCacheString('k', 3, {'other'})", "\"ab\""},
        {"StringCache.getInstance():getCacheString(7, 3, StringCache.LINK_STR_Format, {'{1}!', 'x'})", "\"x!\""},
        {"StringCache.getInstance():getCacheString(0, 7003, 3, {'y'})", "\"x!\""},
        {"StringCache.getInstance():getCacheString('a', 'b', StringCache.LINK_STR_NONE, {'first'})", "\"first\""},
        {"StringCache.getInstance():checkInDstr('a', 'b')", "true"},
        {"(function() local c = StringCache.getInstance() c:resetString('a', 'b', 'new') return c:getCacheString('a', 'b', 3, {}) end)()",
         "\"new\""},
        {"StringCache.getInstance():getNumStr(-5)", "\"-5\""},
        {"StringCache.linkStr(1, {'p', 'q'})", "\"pq\""},
        {"StringCache.ADD_TO_NUM", "100"},
        {"StringCache.getInstance():getNumStr('x')", "error: bad argument #2 to 'getNumStr' (integer expected, got string)"},
        {"StringCache.linkStr(3, {})", "error: "},
    });
}

TEST_F(ScriptMembersTest, GlobalVarFieldsPropertiesAndTiming) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so roleId must travel as an
    // integer to read back the same. The year may be 1969 because the epoch's first hours fall in
    // that year west of UTC. Camera names that are not found give nil and raise nothing. 0.5 is
    // the socket time before anything was measured.
    expectCalls({
        {"GlobalVar.isInGame", "0"},
        {"(function() GlobalVar.isInGame = 2 return GlobalVar.isInGame end)()", "2"},
        {"(function() GlobalVar.roleId = 9007199254740993 return GlobalVar.roleId end)()", "9007199254740993"},
        {"(function() GlobalVar.scaleRatio = 0.5 return GlobalVar.scaleRatio end)()", "0.5"},
        {"GlobalVar.bHandleServerMsg", "true"},
        {"GlobalVar.platformVal", "1"},
        {"GlobalVar.getSocketTime()", "0.5"},
        {"type(GlobalVar.serverTime)", "\"table\""},
        {"GlobalVar.serverTime.year >= 1969", "true"},
        {"#GlobalVar.serverTimeStr", "8"},
        {"GlobalVar.updateCameraStack('NoSuchCamera', true)", "nil"},
        {"GlobalVar.addCamToStack('NoSuchCamera', 0, -1, true)", "nil"},
        {"(function() GlobalVar.platformVal = 2 end)()", "error: property 'platformVal' is read-only"},
        {"(function() GlobalVar.isInGame = 'yes' end)()", "error: bad argument #1"},
        {"GlobalVar.updateCameraStack('c')", "error: no overload of 'updateCameraStack' takes (string)"},
    });
    // The refused text 'yes' came after the 2 and has not changed the field.
    EXPECT_EQ(GlobalVar::v().isInGame, 2);
    run("GlobalVar.setSendTime()");
    clock.advance(0.125);
    // The second call without a new send leaves the measured span as it is. The step of 0.125 is
    // exact in binary, so its text can be compared without a tolerance.
    run("GlobalVar.setReciveTime() GlobalVar.setReciveTime()");
    EXPECT_EQ(evalText("GlobalVar.getSocketTime()"), "0.125");
}

TEST_F(ScriptMembersTest, ContainerUtilNameForms) {
    // A container name that is not found is answered with false and not with an error. The
    // coordinates have to be integers: 1.5 is refused as argument 2, the name being argument 1.
    expectCalls({
        {"ContainerUtil.remove('none')", "false"},
        {"ContainerUtil.clearAll()", "nil"},
        {"ContainerUtil.setContainerPos('none', 1, 2, 3, false)", "false"},
        {"ContainerUtil.setContainerRot('none', 1, 2, 3, true)", "false"},
        {"ContainerUtil.setContainerSca('none', 1, 2, 3, true)", "false"},
        {"ContainerUtil.getObjState('none', 'bone')", "false"},
        {"ContainerUtil.setContainerPos('none', 1.5, 2, 3, false)", "error: bad argument #2 to 'setContainerPos'"},
    });
}

TEST_F(ScriptMembersTest, LanUtilLookupAndFormatting) {
    // Asked before any table is loaded, where the answer is an empty text. Once a table is there,
    // the same absent id gives its own number, "777", so this line has to stay above loadLang.
    EXPECT_EQ(evalText("LanUtil.getValue(777)"), "\"\"");
    loadLang({{12, "twelve {1}"}, {5, "hp {1}/{2}"}});
    // Placeholders are filled one after the other over the growing text: '{1}' with '{2}' and 'x'
    // becomes '{2}' and then "x". '{1}{11}' gives "1" + "11", so {11} is not taken for {1}. A nil
    // value leaves its placeholder standing. A number as template is looked up as an id, so 5
    // becomes "hp {1}/{2}". A nil template gives nil with plain values but an empty text with a
    // dictionary. The count in the error leaves the template out, so 't' alone has 0 values.
    expectCalls({
        {"LanUtil.getValue(12)", "\"twelve {1}\""},
        {"LanUtil.getValue('12')", "\"twelve {1}\""},
        {"LanUtil.getValue(777)", "\"777\""},
        {"LanUtil.getValue('abc')", "error: not a decimal id"},
        {"LanUtil.getValue(1.5)", "error: no overload of 'getValue' takes (number)"},
        {"LangDefine.getValue(8) == LangDefine.getValue(2)", "true"},
        {"LangDefine.getValue(21)", "nil"},
        {"LanUtil.decodeUni('\\\\u4E2D!')", "\"中!\""},
        // numbered placeholders
        {"LanUtil.formateStr('{1}+{1}={2}', 'a', 'b')", "\"a+a=b\""},
        {"LanUtil.formateStr('{1}{2}', 'a')", "\"a{2}\""},
        {"LanUtil.formateStr('{1}', '{2}', 'x')", "\"x\""},
        {"LanUtil.formateStr('{1} {2} {3} {4}', true, 1.5, 3, nil)", "\"True 1.5 3 {4}\""},
        {"LanUtil.formateStr('{1}{11}', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)", "\"111\""},
        {"LanUtil.formateStr(5, 10, 20)", "\"hp 10/20\""},
        {"LanUtil.formateStr(nil, 'a')", "nil"},
        {"LanUtil.formateStr('', 'a')", "\"\""},
        // array tables
        {"LanUtil.formateStr({'{1}-{2}', 'a', nil})", "\"a-{2}\""},
        {"LanUtil.formateStr({nil, 'a'})", "\"\""},
        {"LanUtil.formateStr(5, {'a', 'b'})", "\"hp a/b\""},
        {"LanUtil.formateStr('{1}/{2}', {false, 7})", "\"False/7\""},
        // dictionary tables
        {"LanUtil.formateStr('hp {hp} {name}', {hp = 5, name = 'bob'})", "\"hp 5 bob\""},
        {"LanUtil.formateStr('{ok} {n}', {ok = true, n = 0.25})", "\"True 0.25\""},
        {"LanUtil.formateStr(nil, {a = 'x'})", "\"\""},
        {"LanUtil.formateJsonStr('hp {hp}', '{\"hp\":5}')", "\"hp 5\""},
        {"LanUtil.formateJsonStr('{a}', '{\"a\":false}')", "\"False\""},
        {"LanUtil.formateJsonStr('hp {hp}', '[1,2]')", "\"hp {hp}\""},
        {"LanUtil.formateJsonStr('hp {hp}', nil)", "\"hp {hp}\""},
        {"LanUtil.formateStr()", "error: formateStr takes 1 to 11 values, got 0"},
        {"LanUtil.formateStr('t')", "error: formateStr takes 1 to 11 values, got 0"},
        {"LanUtil.formateStr('t', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)", "error: formateStr takes 1 to 11 values, got 12"},
        {"LanUtil.formateJsonStr('t', 5)", "error: bad argument #2 to 'formateJsonStr' (string or nil expected, got integer)"},
    });
}

TEST_F(ScriptMembersTest, LanUtilTextUtilities) {
    // getStrLen counts each of the two Chinese characters as 2 and Latin letters as 1, so the
    // answer is 4 and not the 6 bytes of UTF-8. stringAppend keeps empty parts between separators
    // but raises for an empty list, while StringProfile skips nil and empty. An empty text passes
    // isNumber, whereas nil raises. A pattern that does not compile gives false. A nil replacement
    // deletes the matches, but an empty search text is an error.
    expectCalls({
        {"LanUtil.StringProfile('a', nil, '', 'b')", "\"ab\""},
        {"LanUtil.StringProfile(nil)", "\"\""},
        {"LanUtil.StringProfile({'x', 'y'})", "\"xy\""},
        {"LanUtil.StringProfile(1)", "error: no overload of 'StringProfile' takes (integer)"},
        {"LanUtil.StringProfile('1','2','3','4','5','6','7','8','9','10','11','12','13')",
         "error: StringProfile takes 1 to 12 values, got 13"},
        {"LanUtil.StringProfile3(12, 'x', nil)", "\"12x\""},
        {"LanUtil.StringProfile3({true, 2.5})", "\"True2.5\""},
        {"LanUtil.stringAppend(',', {'a', 'b', 'c'})", "\"a,b,c\""},
        {"LanUtil.stringAppend(',', {'a', '', 'b'})", "\"a,,b\""},
        {"LanUtil.stringAppend(',', {'x'})", "\"x\""},
        {"LanUtil.stringAppend(',', {})", "error: "},
        {"LanUtil.getStrLen('xyz')", "3"},
        {"LanUtil.getStrLen('中文')", "4"},
        {"LanUtil.getStrLen1(nil)", "0"},
        {"LanUtil.isNumber('')", "true"},
        {"LanUtil.isNumber('12a')", "false"},
        {"LanUtil.isNumber(nil)", "error: "},
        {"LanUtil.checkStrNumberCount('a1b22')", "3"},
        {"LanUtil.checkStrEngAlphabetCount('aB1')", "2"},
        {"LanUtil.isMatchRegex('(', 'abc')", "false"},
        {"LanUtil.isMatchRegex('b+', 'abbc')", "true"},
        {"LanUtil.IsNullOrEmpty(nil)", "true"},
        {"LanUtil.IsNullOrWhiteSpace(' \\t')", "true"},
        {"LanUtil.EndsWith('abc', '')", "false"},
        {"LanUtil.EndsWith('abc', 'bc')", "true"},
        {"LanUtil.replaceStr('a-b-c', '-', nil)", "\"abc\""},
        {"LanUtil.replaceStr('a-b', '', 'x')", "error: "},
        {"(function() LanUtil.copyToClipboard('clip') end)()", "nil"},
        {"LanUtil.isIncludeInvalidWord('')", "false"},
        {"LanUtil.isIncludeInvalidName(nil)", "false"},
        {"LanUtil.gcMaxGeneration", "0"},
        {"LanUtil.systemGcCollect(-1, 0)", "nil"},
        {"LanUtil.systemGcCollect(0, 1, true, false)", "nil"},
        {"LanUtil.systemGcCollect(0)", "error: no overload of 'systemGcCollect' takes (integer)"},
        {"LanUtil.luaGcCollect()", "nil"},
        {"LanUtil.BUFF_SIZE .. '/' .. LanUtil.BUFF_SIZE_LIMIT", "\"256/2048\""},
        {"LanUtil.getStrLen({})", "error: bad argument #1 to 'getStrLen' (string or nil expected, got table)"},
    });
    EXPECT_EQ(LanUtil::clipboard(), "clip");
}

TEST_F(ScriptMembersTest, LuaUtilExtensionValuesAndScriptHostMembers) {
    // A value set under the empty name is not kept, so its read gives nil. bLoadedFirstConfig is
    // derived: it turns true once firstConfigLoaded is 1, and assigning it directly is refused.
    // The message registered under 100 is read back natively below.
    expectCalls({
        {"LuaUtil.getSceneDataExtendVal('http')", "nil"},
        {"(function() LuaUtil.setSceneDataExtendVal('http', 'x://h') return LuaUtil.getSceneDataExtendVal('http') end)()",
         "\"x://h\""},
        {"(function() LuaUtil.setSceneDataExtendVal('', 5) return LuaUtil.getSceneDataExtendVal('') end)()", "nil"},
        {"(function() LuaUtil.setSceneDataExtendVal('n', 5) return LuaUtil.getSceneDataExtendVal('n') end)()", "5"},
        {"LuaUtil.addLuaMsg('x', {}, 'f')", "error: no overload of 'addLuaMsg' takes (string, table, string)"},
        {"LuaUtil.addLuaMsg(100, {}, 'onMsg', true)", "nil"},
        {"LuaManager.getInstance().isBind", "true"},
        {"LuaManager.getInstance():checkLoadCompleted('nothing')", "false"},
        {"LuaManager.getInstance():buildLua()", "nil"},
        {"ConfigManager.getInstance().bLoadedFirstConfig", "false"},
        {"ConfigManager.FIRSTHOSTSIDE_CONFIG_TYPE .. ',' .. ConfigManager.OTHERLUA_CONFIG_TYPE", "\"1,2\""},
        {"(function() local c = ConfigManager.getInstance() c.firstConfigLoaded = 1 return c.bLoadedFirstConfig end)()", "true"},
        {"(function() ConfigManager.getInstance().bLoadedFirstConfig = false end)()", "error: read-only"},
        {"LuaManager.getInstance():loadLuaModule(5, {}, print)", "error: no overload of 'loadLuaModule'"},
    });
    // The cast names the exact stored type and throws on another one, so this also shows that a
    // Lua text is held as std::string.
    EXPECT_EQ(std::any_cast<std::string>(LuaUtil::getSceneDataExtendVal("http")), "x://h");
    ASSERT_NE(LuaUtil::getLusMsgOperate(100), nullptr);
    // The fourth argument of addLuaMsg arrives as this flag; it reads the first record, so the id
    // must have no earlier registration.
    EXPECT_TRUE(LuaUtil::getLusMsgOperate(100)->front()->disHs);
}

}  // namespace
