// The hostile walk: every static function, method and property setter that the full client
// binding offers scripts is called from Lua with hostile values (nil, booleans, zeros, NaN,
// infinities, huge numbers, integers at the ends of their ranges, empty and 1 MB texts,
// tables, functions, a destroyed object), at every argument count up to one past its longest
// form. Each call must return or raise a Lua error within a second of computing (and 30 s
// of waiting): a watchdog thread names the member that did not and ends the process. Then
// frames run, so stored values reach the frame passes, timers and tweens. The list of members
// comes from the binding layer's own record (BoundTables) and the forms of each from the
// OverloadSet behind it (or the walk's list, for functions that keep no record).
//
// The hostile values only test something when the rest of a call gets past the argument
// checks, so the walk gives every class an object (through its constructor or singleton,
// a property of another object, a script fixture or a native one: a navigation mesh, a scene
// on its loader, engine assets, a packet, configuration rows), makes it again the same way
// when a member destroyed it, and gives members whose types alone make no acceptable value a
// baseline of their own. Every member not skipped must return at least once.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/FrameTimerManager.h"
#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/EventSystem.h"
#include "engine/Material.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/VideoClip.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "luabind/BoundTables.h"
#include "luabind/ClassInfo.h"
#include "luabind/LuaError.h"
#include "luabind/LuaState.h"
#include "luabind/ObjectBox.h"
#include "luabind/OverloadSet.h"
#include "luabind/Stack.h"
#include "net/ByteCode.h"
#include "actors/AnimatorControl.h"
#include "battle/EffectData.h"
#include "battle/EffectManager.h"
#include "media/TweenUtil.h"
#include "protocol/runtime/ProtoClassInfo.h"
#include "protocol/runtime/ProtoRegistry.h"
#include "resources/LoadManager.h"
#include "resources/MptLoadParam.h"
#include "scene/FirstScene.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneBaseCreater.h"
#include "scene/SceneController.h"
#include "scene/navmesh/SceneMptData.h"
#include "script/ConfigManager.h"
#include "script/LuaManager.h"
#include "support/ClientLua.h"
#include "support/TempDir.h"
#include "support/Watchdog.h"
#include "tools/mkmpt/MptBuilder.h"
#include "ui/guide/GameFindObjMananger.h"
#include "ui/widgets/PoolManager.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define HOSTILE_SANITIZED 1
#else
#define HOSTILE_SANITIZED 0
#endif

namespace {

// ---- what the walk leaves out -------------------------------------------------------

struct Skip {
    const char* member;  // "Table.member"; "*.member": that member of every table; "Table.prefix*"
    const char* reason;
};

// Members the walk must not call at all.
const Skip kSkipped[] = {
    {"LuaManager.dispose", "closes the Lua state the walk runs in"},
};

// The members whose function keeps no record of its forms (plain C functions, and Lua
// functions wrapped around a bound one): the parameter types of each, as the baselines
// take them (a method's first is its object).
struct PlainForm {
    const char* member;
    std::vector<const char*> types;
};
const PlainForm kPlainForms[] = {
    {"EffectUitl.setShader", {"Transform or nil", "table", "Shader", "integer", "function or nil", "boolean", "Shader"}},
    {"MathUtil.getLineCrossPlane", {"Vector3", "Vector3", "Vector3", "Vector3", "Vector3 or nil", "boolean"}},
    {"UIUtils.getRect", {"RectTransform or nil", "Vector2", "Vector2"}},
    {"LuaUtil.isNull", {"value"}},
    {"LuaUtil.containProperty", {"SceneObject", "string"}},
    {"PhpDefineData.updatePhpConfigInfo", {"PhpDefineData", "string", "table"}},  // a Lua wrapper
};

bool matches(std::string_view pattern, std::string_view member) {
    if (pattern.substr(0, 2) == "*.") {
        const size_t dot = member.rfind('.');
        return dot != std::string_view::npos && member.substr(dot + 1) == pattern.substr(2);
    }
    if (!pattern.empty() && pattern.back() == '*') return member.substr(0, pattern.size() - 1) == pattern.substr(0, pattern.size() - 1);
    return pattern == member;
}

bool skipped(const std::string& member) {
    for (const auto& s : kSkipped)
        if (matches(s.member, member)) return true;
    return false;
}

// ---- the watchdog and the crash note ---------------------------------------------------

// The walk's watchdog, readable from a signal handler (null outside the walk).
Watchdog* g_watchdog = nullptr;

// With HOSTILE_TRACE naming a file, each call's name is written into it before the call,
// so a sanitizer's report (which ends the process without a hook) can be placed.
int traceFd() {
    static const int fd = [] {
        const char* path = getenv("HOSTILE_TRACE");
        return path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    }();
    return fd;
}

// A call named `what` (read after the call `after`, when given) starts.
void startCall(std::string_view what, std::string_view after = {}) {
    if (!g_watchdog) return;
    g_watchdog->begin(what, after);
    if (traceFd() >= 0) {
        char line[1025];
        const char* name = g_watchdog->current();
        const size_t n = strnlen(name, sizeof line - 1);
        std::memcpy(line, name, n);
        std::memset(line + n, ' ', sizeof line - n - 1);
        line[sizeof line - 1] = '\n';
        ssize_t r = pwrite(traceFd(), line, sizeof line, 0);
        (void)r;
    }
}
void endCall() {
    if (g_watchdog) g_watchdog->end();
}
const char* currentCall() { return g_watchdog ? g_watchdog->current() : "(setting up)"; }

int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

extern "C" void noteCrash(int sig) {
    if (g_watchdog) g_watchdog->writeNote("hostile walk: crashed in ");
    signal(sig, SIG_DFL);
    raise(sig);
}
#if HOSTILE_SANITIZED
extern "C" void noteSanitizerDeath() {
    if (g_watchdog) g_watchdog->writeNote("hostile walk: the sanitizer stopped in ");
}
#endif

// A second of computing per call (the sanitizers' checks slow every call several times);
// waits get longer, for disks and networks on a busy machine.
constexpr double kCpuLimit = HOSTILE_SANITIZED ? 5.0 : 1.0;
constexpr double kWallLimit = 30.0;

// ---- the values ----------------------------------------------------------------------

struct Hostile {
    const char* name;
    const char* expr;  // Lua expression
};
const Hostile kHostile[] = {
    {"nil", "nil"},
    {"true", "true"},
    {"0", "0"},
    {"-1", "-1"},
    {"NaN", "0/0"},
    {"inf", "math.huge"},
    {"-inf", "-math.huge"},
    {"1e30", "1e30"},
    {"-0.0", "-0.0"},
    {"2^31", "math.tointeger(2^31)"},
    {"2^31-1", "math.tointeger(2^31 - 1)"},  // the ends of a 32-bit integer parameter
    {"-2^31", "math.tointeger(-2^31)"},
    {"2^53", "math.tointeger(2^53)"},
    {"-2^63", "math.mininteger"},
    {"\"\"", "''"},
    {"1 MB text", "string.rep('x', 1 << 20)"},
    {"{}", "{}"},
    {"a function", "function() end"},
    {"a raising function", "function() error('raised by the hostile walk') end"},
    {"a destroyed object", "(function() local o = SceneObject('gone') SceneObject.destroyImmediate(o) return o end)()"},
};
constexpr int kHostileCount = static_cast<int>(std::size(kHostile));
constexpr int kFunctionValue = kHostileCount - 3;  // "a function"

constexpr const char* kHelpers = R"lua(
__hostile = {}
function __hw_set(t, k, v) t[k] = v end
function __hw_get(t, k) return t[k] end
-- Writes back what a property reads; a read-only property returns when its read does.
function __hw_rewrite(t, k)
  local v = t[k]
  local ok, e = pcall(function() t[k] = v end)
  if not ok and not tostring(e):find('read-only', 1, true) then error(e, 0) end
end
-- Sets a field of a protocol message and encodes the message with it.
function __hw_protoSet(m, k, v) m[k] = v return ProtoFactory.encode(m) end
-- The configuration rows of scene 1 and its resource, and of building 1.
package.preload["tb_scene"] = function() return { [1] = { sceneResId = "hw" } } end
package.preload["tb_scene_res"] = function() return {
  hw = { srcName = "hw", sceneModel = "Hw", mptSrc = "hw", sceneEffectIds = { "1" } },
} end
-- The other configuration tables the client reads are empty (a missing one is searched
-- for on disk at every read).
package.preload["structure"] = function() return { [1] = { jid = "1", modelSrc = "hw" } } end
for _, name in ipairs({ "artifact", "cloakInfo", "const", "fashion", "hero", "hero_clothes", "tb_buff",
    "tb_camera_action", "tb_effect", "tb_fashion_skill", "tb_hexagonMapCell", "tb_number_fly", "tb_playerHanger",
    "tb_skill", "ui_modelEff", "wing" }) do
  package.preload[name] = package.preload[name] or function() return {} end
end
-- Objects that no constructor or singleton getter makes; __hw_native holds those only native
-- code makes (engine assets, a received packet, a navigation mesh, a scene and its loader).
__hw_fixtures = {
  function() return UIEventListener.Get(SceneObject('listener')) end,
  function() SDKInterface.Create() return SDKInterface.Instance end,
  function() return ProtoFactory.create('ProtoItem') end,
  function() return WindowMananger.getInstance():addLuaWindow('HwWindow', 'HwWindow') end,
  function() local d = StructureData.new() d.objId = 1 return d.configData end,
  function() return Scene3DManager.instance:getSceneCfgDataBySceneId(1) end,
  function() return Scene3DManager.instance:getSceneResCfgDataBySceneId(1).sceneEffects[1] end,
  function() return __hw_native.mpt, __hw_native.mpt.nav, __hw_native.mpt.cellList[1] end,
  function() return __hw_native.mpt.nav:findClosestCell({ x = 20, y = 500, z = 20 }, -1) end,
  function() return __hw_native.mpt.cellList[1].sides[1] end,
  function() return __hw_native.mpt.nav:rayPointList({ x = 20, y = 0, z = 20 }, { x = 1, y = 0, z = 0 }, 150)[1] end,
  function()
    local n = __hw_native
    return n.packet, n.material, n.shader, n.texture, n.clip, n.video, n.pointer, n.scene, n.animator, n.effect
  end,
}
-- Baseline arguments for members whose parameter types alone make no value they take
-- (after the object for a method); a missing one takes the type's baseline.
__hw_args = {
  ['LuaUtil.createDirectory'] = { __hw_data .. '/made' },
  ['LuaUtil.deleteFile'] = { __hw_data .. '/gone.txt' },
  ['LuaUtil.readLocalFile'] = { __hw_data .. '/kept.txt' },
  ['LuaUtil.transColor'] = { '4294901760' },
  ['MiscUtils.CopyDirectory'] = { __hw_data .. '/from', __hw_data .. '/to', true, true, '*' },
  ['TimeTransform.getFormatNormalTime'] = { '1700000000' },
  ['TimeTransform.getFormatNormalTime2'] = { '1700000000' },
  ['RoleData.readFromServerLoginInfo'] = { ProtoFactory.create('Proto80101001') },
  ['RoleData.setRoleShowData'] = { ProtoFactory.create('ProtoShowRole') },
  ['UsData.setRoleShowData'] = { ProtoFactory.create('ProtoShowRole') },
  ['IEquation.getRsValue'] = { { a = 1 } },
  ['LanUtil.stringAppend'] = { ',', { 'x', 'y' } },
}
-- A table that reads as any engine value: vectors, quaternions, colours, rectangles, rays, bounds.
function __hw_valueTable()
  local v3 = { x = 0, y = 0, z = 1 }
  return { x = 0, y = 0, z = 0, w = 1, r = 1, g = 1, b = 1, a = 1, width = 1, height = 1,
           origin = { x = 0, y = 0, z = 0 }, direction = v3, center = { x = 0, y = 0, z = 0 }, size = v3 }
end
)lua";

// ---- the walk ------------------------------------------------------------------------

class HostileWalk : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        dir = std::make_unique<testsupport::TempDir>("hostile");
        std::filesystem::create_directories(*dir / "app" / "muResources");
        std::filesystem::create_directories(*dir / "data" / "from");
        previousDir = std::filesystem::current_path();
        std::filesystem::current_path(dir->path());  // texts used as paths land here
        engine::Application::setStreamingAssetsPath((*dir / "app").string());
        engine::Application::setPersistentDataPath((*dir / "data").string());
        player = std::make_unique<engine::Player>(clock);
        player->setAdvanceClockPerFrame(true);
        const std::string reads = testsupport::bindClientLua();
        lua = LuaManager::getInstance()->lua.get();
        L = lua->L();
        lua->doString(reads, "=reads");
        lua->doString("__hw_data = '" + (*dir / "data").string() + "'", "=paths");
        lua->doString(kHelpers, "=helpers");
        makeNativeObjects();
        root = FirstScene::build();
        // An engine exception is an error that left native code uncontained (a script
        // function called bare from a frame pass, for one); the walk fails on any.
        engine::Debug::setSink([this](engine::LogType t, const std::string& m) {
            if (t == engine::LogType::Exception && escaped.size() < 10)
                escaped.push_back(std::string(currentCall()) + ": " + m.substr(0, 200));
        });
        for (int i = 0; i < kHostileCount; ++i) {
            lua->doString(std::string("__hostile[") + std::to_string(i + 1) + "] = " + kHostile[i].expr, "=values");
        }
        signal(SIGSEGV, noteCrash);
        signal(SIGBUS, noteCrash);
        signal(SIGFPE, noteCrash);
        signal(SIGILL, noteCrash);
        signal(SIGABRT, noteCrash);
#if HOSTILE_SANITIZED
        __sanitizer_set_death_callback(noteSanitizerDeath);
#endif
    }
    void TearDown() override {
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal(sig, SIG_DFL);
        for (auto& [name, ref] : instances) luaL_unref(L, LUA_REGISTRYINDEX, ref);
        instances.clear();
        lua_pushnil(L);
        lua_setglobal(L, "__hw_native");
        lua_gc(L, LUA_GCCOLLECT, 0);
        native = {};
        root.reset();
        engine::SceneObject::destroyAllRoots();
        player.reset();
        engine::Singletons::destroyAll();
        engine::Debug::setSink(nullptr);
        std::filesystem::current_path(previousDir);
        dir.reset();
    }

    // Objects only native code makes, held here and handed to the scripts as the table
    // __hw_native: engine assets, a received packet, a pointer event, a navigation mesh
    // file with the loader that owns it, and a scene controller on that loader.
    struct Native {
        std::shared_ptr<ByteCode> packet;
        std::shared_ptr<engine::Shader> shader;
        std::shared_ptr<engine::Material> material;
        std::shared_ptr<engine::Texture2D> texture;
        std::shared_ptr<engine::AudioClip> clip;
        std::shared_ptr<engine::VideoClip> video;
        std::shared_ptr<engine::PointerEventData> pointer;
        std::shared_ptr<AnimatorControl> animator;
        std::shared_ptr<EffectData> effect;
        std::shared_ptr<MptLoadParam> mesh;
        std::shared_ptr<SceneBaseCreater> loader;
        std::shared_ptr<SceneController> scene;
    };
    void makeNativeObjects() {
        const std::string body = "\x08\x01";
        ByteCode::Head head{};
        const int32_t messageId = 80101001;  // the head is little-endian, as this machine
        std::memcpy(head.data(), &messageId, sizeof messageId);
        native.packet = std::make_shared<ByteCode>(
            head, ByteSlice::copyOf(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
        native.shader = std::make_shared<engine::Shader>("Hostile/Walk");
        native.material = std::make_shared<engine::Material>(native.shader);
        native.texture = std::make_shared<engine::Texture2D>(4, 4);
        native.clip = engine::AudioClip::create("walk", 441, 1, 44100, false);
        native.video = std::make_shared<engine::VideoClip>();
        native.pointer = std::make_shared<engine::PointerEventData>();
        native.animator = std::make_shared<AnimatorControl>(nullptr, nullptr);
        native.effect = std::make_shared<EffectData>();
        // A square of two cells, 100 units a side.
        mkmpt::Source src;
        std::string error;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(mkmpt::parseText("version 2\nv 0 0 0\nv 100 0 0\nv 0 0 100\nv 100 0 100\nt 0 1 3 1\nt 0 3 2 1\n",
                                     src, error))
            << error;
        ASSERT_TRUE(mkmpt::build(src, bytes, error)) << error;
        native.mesh = std::make_shared<MptLoadParam>();
        native.mesh->initByBytes(bytes);
        ASSERT_TRUE(native.mesh->mapData()) << native.mesh->decodeError();
        native.mesh->mapData()->setSceneResId("hwnav");
        native.loader = std::make_shared<SceneBaseCreater>("hwnav");
        native.loader->mptRes = native.mesh;
        Scene3DManager::instance()->scenesDic["hwnav"] = native.loader;
        native.scene = std::make_shared<SceneController>(1, 0);
        native.scene->setCreater(native.loader);

        lua_newtable(L);
        luabind::push(L, native.packet);
        lua_setfield(L, -2, "packet");
        luabind::push(L, native.shader);
        lua_setfield(L, -2, "shader");
        luabind::push(L, native.material);
        lua_setfield(L, -2, "material");
        luabind::push(L, std::static_pointer_cast<engine::Texture>(native.texture));
        lua_setfield(L, -2, "texture");
        luabind::push(L, native.clip);
        lua_setfield(L, -2, "clip");
        luabind::push(L, native.video);
        lua_setfield(L, -2, "video");
        luabind::push(L, native.pointer);
        lua_setfield(L, -2, "pointer");
        luabind::push(L, native.animator);
        lua_setfield(L, -2, "animator");
        luabind::push(L, native.effect);
        lua_setfield(L, -2, "effect");
        luabind::pushPointer(L, native.mesh->mapData());
        lua_setfield(L, -2, "mpt");
        luabind::push(L, native.scene);
        lua_setfield(L, -2, "scene");
        lua_setglobal(L, "__hw_native");
    }

    // The forms of a bound function: per candidate its parameter types.
    struct Form {
        std::vector<std::string> types;
        int required = 0;
    };
    std::vector<Form> formsAt(int idx) const {
        std::vector<Form> out;
        const luabind::OverloadSet* set = luabind::OverloadSet::find(L, idx);
        if (!set) return out;
        for (size_t i = 0; i < set->size(); ++i) {
            const luabind::Callable& c = set->candidate(i);
            Form f;
            f.required = c.required();
            for (int p = 1; p <= c.arity(); ++p) f.types.push_back(c.expected(p));
            out.push_back(std::move(f));
        }
        return out;
    }

    void pushHostileRaw(int i) {
        lua_getglobal(L, "__hostile");
        lua_rawgeti(L, -1, i + 1);
        lua_remove(L, -2);
    }

    // A value that fits parameter type `type`, so a hostile value elsewhere reaches the code.
    void pushBaseline(const std::string& typeIn) {
        std::string type = typeIn;
        const std::string orNil = " or nil";
        if (type.size() > orNil.size() && type.compare(type.size() - orNil.size(), orNil.size(), orNil) == 0)
            type.resize(type.size() - orNil.size());
        // Every number kind: "integer", "finite number", "finite number or -inf", "number other
        // than nan" and the rest take 1.
        const bool number =
            type == "integer" || (type.find("number") != std::string::npos && type.rfind("table of", 0) != 0);
        if (number || type == "value") {
            lua_pushinteger(L, 1);
        } else if (type == "boolean") {
            lua_pushboolean(L, 0);
        } else if (type == "string") {
            lua_pushliteral(L, "a");
        } else if (type == "function") {
            pushHostileRaw(kFunctionValue);
        } else if (type == "table" || type == "array table" || type.rfind("table of", 0) == 0) {
            lua_newtable(L);
        } else if (auto it = instances.find(type); it != instances.end()) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, it->second);
        } else if (type == "Vector2" || type == "Vector3" || type == "Vector4" || type == "Quaternion" ||
                   type == "Color" || type == "Rect" || type == "Ray" || type == "Bounds") {
            lua_getglobal(L, "__hw_valueTable");
            lua_call(L, 0, 1);
        } else {
            lua_pushnil(L);
        }
    }

    // Keeps the first live object seen of each class (and of each of its bound bases).
    void harvest(int from, int to) {
        for (int i = from; i <= to; ++i) {
            luabind::ObjectBox* box = luabind::ObjectBox::at(L, i);
            if (!box || box->isGone()) continue;
            for (const luabind::ClassInfo* c = box->info(); c; c = c->parent) {
                if (auto it = instances.find(c->name); it != instances.end()) {
                    if (!gone(it->second)) continue;
                    luaL_unref(L, LUA_REGISTRYINDEX, it->second);
                }
                lua_pushvalue(L, i);
                instances[c->name] = luaL_ref(L, LUA_REGISTRYINDEX);
                if (source_.fixture > 0 || !source_.prop.empty()) sources.try_emplace(c->name, source_);
            }
        }
    }

    // Calls the function on top (popped) with the arguments `args` pushes; harvests results.
    template <class Args>
    void callOne(const std::string& what, int nargs, Args&& args) {
        const int base = lua_gettop(L) - 1;  // below the function
        args();
        ++calls;
        startCall(what);
        const int64_t t0 = nowNs();
        const int status = lua_pcall(L, nargs, LUA_MULTRET, 0);
        const int64_t took = nowNs() - t0;
        endCall();
        if (took > slowestNs) {
            slowestNs = took;
            slowest = what;
        }
        if (status == LUA_OK) {
            ++returned;
            if (!member_.empty()) returnedMembers.insert(member_);
        }
        if (status == LUA_OK)
            harvest(base + 1, lua_gettop(L));
        if (status != LUA_OK && status != LUA_ERRRUN)
            ADD_FAILURE() << what << ": the call ended with status " << status << " (not a plain Lua error)";
        lua_settop(L, base);
        if (status == LUA_OK && readBack.props && !readingBack) readBackAfter(what);
    }

    // What a call that returned is followed by: the reads of the properties it may have
    // changed (those of its object, or the static ones of its class), so a value it stored
    // meets the getters while it is there.
    struct ReadBack {
        int holder = 0;  // absolute stack index of the object or class table
        const std::vector<std::pair<std::string, std::string>>* props = nullptr;  // (name, call name)
    };
    void readBackAfter(const std::string& what) {
        readingBack = true;
        for (const auto& [prop, name] : *readBack.props) {
            lua_getglobal(L, "__hw_get");
            lua_pushvalue(L, readBack.holder);
            lua_pushlstring(L, prop.data(), prop.size());
            ++calls;
            startCall(name, what);
            const int status = lua_pcall(L, 2, 1, 0);
            endCall();
            if (status != LUA_OK && status != LUA_ERRRUN)
                ADD_FAILURE() << name << " after " << what << ": the read ended with status " << status;
            lua_pop(L, 1);
        }
        readingBack = false;
    }
    // The readable properties of the table at `path` (static ones when `statics`), with the
    // names their reads go by.
    std::vector<std::pair<std::string, std::string>> readable(const std::string& path, int cls,
                                                             const std::vector<luabind::BoundTables::Member>& members,
                                                             bool statics) {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& m : members) {
            if (m.kind != luabind::MemberKind::Property || skipped(path + "." + m.name)) continue;
            const std::string getter = std::string(luabind::BoundTables::GETTER_PREFIX) + m.name;
            const bool isStatic = lua_getfield(L, cls, getter.c_str()) == LUA_TFUNCTION;
            lua_pop(L, 1);
            if (isStatic == statics) out.emplace_back(m.name, path + (statics ? "." : ":") + m.name + " (read)");
        }
        return out;
    }

    // Every tuple of the walk for the function at `fn` (an absolute index), named `member`;
    // `self` >= 0 is the registry ref of the object that goes first (a method).
    void walkFunction(const std::string& member, int fn, int selfRef) {
        std::vector<Form> forms = formsAt(fn);
        member_ = member;
        const bool isMethod = member_.rfind(':') != std::string::npos;
        if (isMethod) member_[member_.rfind(':')] = '.';
        if (forms.empty()) {
            // A plain C function: its form comes from the walk's own list.
            auto plain = std::find_if(std::begin(kPlainForms), std::end(kPlainForms),
                                      [&](const PlainForm& p) { return member_ == p.member; });
            if (plain == std::end(kPlainForms)) {
                ADD_FAILURE() << member_ << " is a plain C function without its parameter types in kPlainForms";
            } else {
                Form f;
                for (const char* t : plain->types) f.types.emplace_back(t);
                f.required = static_cast<int>(f.types.size());
                forms.push_back(std::move(f));
            }
        }
        size_t longest = 0;
        for (auto& f : forms) longest = std::max(longest, f.types.size());
        // Baseline arguments the walk gives this member (after the object of a method).
        int args = LUA_NOREF;
        lua_getglobal(L, "__hw_args");
        if (lua_getfield(L, -1, member_.c_str()) == LUA_TTABLE)
            args = luaL_ref(L, LUA_REGISTRYINDEX);
        else
            lua_pop(L, 1);
        lua_pop(L, 1);
        for (size_t n = 0; n <= longest + 1; ++n) {
            // The baseline comes from the form that takes n arguments, else the longest.
            const Form* form = nullptr;
            for (auto& f : forms)
                if (static_cast<size_t>(f.required) <= n && n <= f.types.size()) {
                    form = &f;
                    break;
                }
            if (!form)
                for (auto& f : forms)
                    if (!form || f.types.size() > form->types.size()) form = &f;
            auto pushBase = [&](size_t pos) {
                const lua_Integer argAt = static_cast<lua_Integer>(pos) + (isMethod ? 0 : 1);
                if (pos == 0 && selfRef != LUA_NOREF) {
                    lua_rawgeti(L, LUA_REGISTRYINDEX, selfRef);
                } else if (!pushGiven(args, argAt)) {
                    if (form && pos < form->types.size())
                        pushBaseline(form->types[pos]);
                    else
                        lua_pushinteger(L, 1);
                }
            };
            auto tuple = [&](int hostileAt, int value, bool allSame) {
                std::string what = member + "(";
                for (size_t p = 0; p < n; ++p) {
                    if (p) what += ", ";
                    what += allSame || static_cast<int>(p) == hostileAt ? kHostile[value].name : "_";
                }
                what += ")";
                lua_pushvalue(L, fn);
                callOne(what, static_cast<int>(n), [&] {
                    for (size_t p = 0; p < n; ++p) {
                        if (allSame || static_cast<int>(p) == hostileAt)
                            pushHostileRaw(value);
                        else
                            pushBase(p);
                    }
                });
            };
            tuple(-1, 0, false);
            for (size_t p = 0; p < n; ++p)
                for (int v = 0; v < kHostileCount; ++v) tuple(static_cast<int>(p), v, false);
            if (n >= 2)
                for (int v = 0; v < kHostileCount; ++v) tuple(-1, v, true);
        }
        luaL_unref(L, LUA_REGISTRYINDEX, args);
    }

    // Pushes element `at` of the baseline list with registry ref `list`; false (nothing
    // pushed) when there is no list or it has no such element.
    bool pushGiven(int list, lua_Integer at) {
        if (list == LUA_NOREF || at < 1) return false;
        lua_rawgeti(L, LUA_REGISTRYINDEX, list);
        const bool there = lua_rawgeti(L, -1, at) != LUA_TNIL;
        lua_remove(L, -2);
        if (!there) lua_pop(L, 1);
        return there;
    }

    // The class table at `path` pushed, or false (nothing pushed).
    bool pushTable(const std::string& path) {
        lua->pushPath(path);
        if (lua_istable(L, -1)) return true;
        lua_pop(L, 1);
        return false;
    }
    static std::string shortName(const std::string& path) {
        const size_t dot = path.rfind('.');
        return dot == std::string::npos ? path : path.substr(dot + 1);
    }

    // Objects to call methods on: singletons, static properties, constructors with their
    // baseline arguments, then the properties of what was found, until nothing new comes.
    void findInstances(const std::map<std::string, std::vector<luabind::BoundTables::Member>>& tables) {
        for (auto& [path, members] : tables) {
            if (path.empty() || !pushTable(path)) continue;
            const int cls = lua_gettop(L);
            for (auto& m : members) {
                if (skipped(path + "." + m.name)) continue;
                if (m.kind == luabind::MemberKind::Property) {
                    source_ = {0, path, true, m.name};
                    member_ = path + "." + m.name;
                    lua_getglobal(L, "__hw_get");
                    callOne(path + "." + m.name + " (read)", 2, [&] {
                        lua_pushvalue(L, cls);
                        lua_pushstring(L, m.name.c_str());
                    });
                    source_ = {};
                    member_.clear();
                } else if (m.name == "getInstance" || m.name == "new") {
                    makers[shortName(path)] = {path, m.name};
                    remake(shortName(path));
                }
            }
            lua_settop(L, cls - 1);
        }
        // The fixtures' configuration views open once the configuration has loaded, as after
        // start-up; the walk itself runs before that, as it always has.
        ConfigManager::getInstance()->firstConfigLoaded = 1;
        ConfigManager::getInstance()->hasLoaded = true;
        for (int i = 1; runFixture(i); ++i) {
        }
        ConfigManager::getInstance()->firstConfigLoaded = 0;
        ConfigManager::getInstance()->hasLoaded = false;
        for (int round = 0; round < 4; ++round) {
            const size_t before = instances.size();
            for (auto& [path, members] : tables) {
                auto it = instances.find(shortName(path));
                if (path.empty() || it == instances.end()) continue;
                const int obj = it->second;
                for (auto& m : members) {
                    if (m.kind != luabind::MemberKind::Property || skipped(path + "." + m.name)) continue;
                    source_ = {0, shortName(path), false, m.name};
                    member_ = path + "." + m.name;
                    lua_getglobal(L, "__hw_get");
                    callOne(path + ":" + m.name + " (read)", 2, [&] {
                        lua_rawgeti(L, LUA_REGISTRYINDEX, obj);
                        lua_pushstring(L, m.name.c_str());
                    });
                    source_ = {};
                    member_.clear();
                }
            }
            if (instances.size() == before) break;
        }
    }

    // Runs fixture `i` of __hw_fixtures, harvesting what it returns; false past the last.
    bool runFixture(int i) {
        lua_getglobal(L, "__hw_fixtures");
        const bool there = lua_rawgeti(L, -1, i) == LUA_TFUNCTION;
        lua_remove(L, -2);
        if (!there) {
            lua_pop(L, 1);
            return false;
        }
        source_ = {i, "", false, ""};
        callOne("fixture " + std::to_string(i), 0, [] {});
        source_ = {};
        return true;
    }

    // Makes an object of the class again (after a member destroyed the last one) the way
    // findInstances found it: through its constructor or singleton getter, its fixture, or
    // the read of the property that gave it (its holder made again first).
    // With `fresh`, an object that has a maker is made anew even when it is still there (its
    // parts may be gone).
    void remake(const std::string& name, int depth = 0, bool fresh = false) {
        if (auto src = sources.find(name); src != sources.end() && !makers.count(name)) {
            if (depth > 8 || live(name)) return;
            const Source how = src->second;
            if (how.fixture > 0) {
                runFixture(how.fixture);
                return;
            }
            for (int attempt = 0; attempt < 2 && !live(name); ++attempt) {
                if (!how.isStatic) remake(how.table, depth + 1, attempt > 0);
                if (!how.isStatic && !live(how.table)) return;
                if (how.isStatic && !pushTable(how.table)) return;
                const int top = lua_gettop(L);  // the class table of a static read
                lua_getglobal(L, "__hw_get");
                source_ = how;
                callOne(how.table + (how.isStatic ? "." : ":") + how.prop + " (remake)", 2, [&] {
                    if (how.isStatic)
                        lua_pushvalue(L, top);
                    else
                        lua_rawgeti(L, LUA_REGISTRYINDEX, instances[how.table]);
                    lua_pushstring(L, how.prop.c_str());
                });
                source_ = {};
                lua_settop(L, how.isStatic ? top - 1 : top);
            }
            return;
        }
        auto mk = makers.find(name);
        if (mk == makers.end()) return;
        if (auto it = instances.find(name); fresh && it != instances.end()) {
            luaL_unref(L, LUA_REGISTRYINDEX, it->second);
            instances.erase(it);
        }
        if (!pushTable(mk->second.first)) return;
        const int cls = lua_gettop(L);
        lua_getfield(L, cls, mk->second.second.c_str());
        const int fn = lua_gettop(L);
        for (const Form& f : formsAt(fn)) {
            if (auto it = instances.find(name); it != instances.end() && !gone(it->second)) break;
            if (auto it = instances.find(name); it != instances.end()) {
                luaL_unref(L, LUA_REGISTRYINDEX, it->second);
                instances.erase(it);
            }
            lua_pushvalue(L, fn);
            callOne(mk->second.first + "." + mk->second.second + " (make)", static_cast<int>(f.types.size()), [&] {
                for (auto& t : f.types) pushBaseline(t);
            });
        }
        lua_settop(L, cls - 1);
    }
    bool live(const std::string& name) {
        auto it = instances.find(name);
        return it != instances.end() && !gone(it->second);
    }
    bool gone(int ref) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        luabind::ObjectBox* box = luabind::ObjectBox::at(L, -1);
        const bool out = !box || box->isGone();
        lua_pop(L, 1);
        return out;
    }
    // The members of a table in walk order: those that end the object last.
    static std::vector<luabind::BoundTables::Member> inWalkOrder(std::vector<luabind::BoundTables::Member> members) {
        static const std::set<std::string> enders = {"dispose", "Dispose", "destroy", "Destroy", "destroyImmediate",
                                                     "DestroyImmediate", "onDestroy", "OnDestroy"};
        std::stable_partition(members.begin(), members.end(), [](auto& m) { return !enders.count(m.name); });
        return members;
    }

    void walkCalls(const std::map<std::string, std::vector<luabind::BoundTables::Member>>& tables, bool methods) {
        for (auto& [path, members] : tables) {
            if (path.empty() || !pushTable(path)) continue;
            const int cls = lua_gettop(L);
            const std::string name = shortName(path);
            const auto staticProps = readable(path, cls, members, true);
            const auto objectProps = readable(path, cls, members, false);
            if (methods && !instances.count(name) &&
                std::any_of(members.begin(), members.end(), [](auto& m) { return m.kind == luabind::MemberKind::Method; }))
                withoutInstance.push_back(path);
            for (auto& m : inWalkOrder(members)) {
                const bool isMethod = m.kind == luabind::MemberKind::Method;
                if (isMethod != methods || (!isMethod && m.kind != luabind::MemberKind::Function)) continue;
                const std::string member = path + "." + m.name;
                if (skipped(member)) continue;
                remake(name);
                auto inst = instances.find(name);
                const int self = inst == instances.end() ? LUA_NOREF : inst->second;
                if (methods && self != LUA_NOREF)
                    lua_rawgeti(L, LUA_REGISTRYINDEX, self);
                else
                    lua_pushvalue(L, cls);
                readBack = {lua_gettop(L), methods ? &objectProps : &staticProps};
                if (lua_getfield(L, cls, m.name.c_str()) == LUA_TFUNCTION)
                    walkFunction(methods ? path + ":" + m.name : member, lua_gettop(L), methods ? self : LUA_NOREF);
                member_.clear();
                readBack = {};
                lua_settop(L, cls);
            }
            lua_settop(L, cls - 1);
            lua_gc(L, LUA_GCCOLLECT, 0);
        }
    }

    void walkSetters(const std::map<std::string, std::vector<luabind::BoundTables::Member>>& tables) {
        for (auto& [path, members] : tables) {
            if (path.empty() || !pushTable(path)) continue;
            const int cls = lua_gettop(L);
            for (auto& m : members) {
                if (m.kind != luabind::MemberKind::Property || skipped(path + "." + m.name)) continue;
                remake(shortName(path));
                auto inst = instances.find(shortName(path));
                // Static properties: a "__get_<name>" or "__set_<name>" function in the class table.
                bool isStatic = false;
                for (auto prefix : {luabind::BoundTables::GETTER_PREFIX, luabind::BoundTables::SETTER_PREFIX}) {
                    if (lua_getfield(L, cls, (std::string(prefix) + m.name).c_str()) == LUA_TFUNCTION) isStatic = true;
                    lua_pop(L, 1);
                }
                if (!isStatic && inst == instances.end()) continue;
                if (isStatic)
                    lua_pushvalue(L, cls);
                else
                    lua_rawgeti(L, LUA_REGISTRYINDEX, inst->second);
                const std::vector<std::pair<std::string, std::string>> self = {
                    {m.name, path + (isStatic ? "." : ":") + m.name + " (read)"}};
                readBack = {lua_gettop(L), &self};
                member_ = path + "." + m.name;
                // First a value it takes: the walk's baseline for it, else what it reads.
                lua_getglobal(L, "__hw_args");
                const bool given = lua_getfield(L, -1, member_.c_str()) == LUA_TTABLE;
                const int baseline = lua_gettop(L);
                lua_getglobal(L, given ? "__hw_set" : "__hw_rewrite");
                callOne(path + (isStatic ? "." : ":") + m.name + (given ? " = (its baseline)" : " = (what it reads)"),
                        given ? 3 : 2, [&] {
                            lua_pushvalue(L, readBack.holder);
                            lua_pushstring(L, m.name.c_str());
                            if (given) lua_rawgeti(L, baseline, 1);
                        });
                lua_settop(L, baseline - 2);
                for (int v = 0; v < kHostileCount; ++v) {
                    lua_getglobal(L, "__hw_set");
                    callOne(path + (isStatic ? "." : ":") + m.name + " = " + kHostile[v].name, 3, [&] {
                        if (isStatic)
                            lua_pushvalue(L, cls);
                        else
                            lua_rawgeti(L, LUA_REGISTRYINDEX, inst->second);
                        lua_pushstring(L, m.name.c_str());
                        pushHostileRaw(v);
                    });
                }
                readBack = {};
                member_.clear();
                lua_settop(L, cls);
            }
            lua_settop(L, cls - 1);
        }
    }

    // Every field of every protocol message class, each hostile value assigned and the
    // message encoded with it.
    void walkMessages() {
        for (size_t c = 0; c < ProtoRegistry::count(); ++c) {
            const ProtoClassInfo* info = ProtoRegistry::classes()[c];
            lua_getglobal(L, "ProtoFactory");
            lua_getfield(L, -1, "create");
            lua_remove(L, -2);
            lua_pushstring(L, info->name);
            startCall(std::string("ProtoFactory.create(") + info->name + ")");
            const int status = lua_pcall(L, 1, 1, 0);
            endCall();
            if (status != LUA_OK || lua_isnil(L, -1)) {
                ADD_FAILURE() << "no message of the registered class " << info->name;
                lua_pop(L, 1);
                continue;
            }
            const int msg = lua_gettop(L);
            for (uint32_t f = 0; f < info->field_count; ++f) {
                for (int v = 0; v < kHostileCount; ++v) {
                    lua_getglobal(L, "__hw_protoSet");
                    callOne(std::string(info->name) + "." + info->fields[f].name + " = " + kHostile[v].name, 3, [&] {
                        lua_pushvalue(L, msg);
                        lua_pushstring(L, info->fields[f].name);
                        pushHostileRaw(v);
                    });
                }
            }
            lua_settop(L, msg - 1);
            if (c % 64 == 0) lua_gc(L, LUA_GCCOLLECT, 0);
        }
    }

    // Frames as the start-up component runs them: the loop, the timers, the scene manager,
    // the loader, the tweens and the find timer.
    void runFrames(int n, double jump) {
        for (int i = 0; i < n; ++i) {
            if (jump > 0) clock.advance(jump);
            startCall("frame " + std::to_string(frames++));
            try {
                player->runFrame();
                FrameTimerManager::getInstance()->frameHandle();
                EffectManager::playCollectedEffect();
                PoolManager::pushObjectToPoolStack();
                Scene3DManager::instance()->onFrame();
                LoadManager::getInstance()->OnFrame(0);
                TweenUtil::onEnterFrame(0);
                GameFindObjMananger::instance()->onFindTimer();
            } catch (const std::exception& e) {
                ADD_FAILURE() << currentCall() << ": an exception escaped the frame: " << e.what();
            }
            endCall();
        }
    }

    engine::ManualClock clock;
    Native native;
    std::unique_ptr<engine::Player> player;
    std::unique_ptr<testsupport::TempDir> dir;
    std::filesystem::path previousDir;
    std::shared_ptr<engine::SceneObject> root;
    luabind::LuaState* lua = nullptr;
    lua_State* L = nullptr;
    std::map<std::string, int> instances;  // class name -> registry ref of an object
    std::vector<std::string> withoutInstance;
    std::vector<std::string> escaped;
    ReadBack readBack;
    bool readingBack = false;
    std::map<std::string, std::pair<std::string, std::string>> makers;  // class name -> (table, "new" or "getInstance")
    // How an object without a maker was found: fixture `fixture` (from 1), or the read of
    // property `prop` of class `table` (static) or of the object of class `table`.
    struct Source {
        int fixture = 0;
        std::string table;
        bool isStatic = false;
        std::string prop;
    };
    std::map<std::string, Source> sources;  // class name -> how its object was found
    Source source_;                         // how the call in progress finds objects
    long calls = 0;
    std::string member_;                  // the member the calls in progress are counted for ("Table.name")
    std::set<std::string> returnedMembers;
    long returned = 0;  // calls (not reads after them) that returned rather than raised
    int64_t slowestNs = 0;
    std::string slowest;
    int frames = 0;
};

TEST_F(HostileWalk, EveryBoundMemberReturnsOrRaisesWithinASecondAndTheFramesGoOnAfter) {
    Watchdog watchdog{Watchdog::Seconds(kCpuLimit), Watchdog::Seconds(kWallLimit)};
    g_watchdog = &watchdog;
    struct Unwatch {
        ~Unwatch() { g_watchdog = nullptr; }
    } unwatch;
    const auto tables = lua->bound().list(L);
    ASSERT_GT(tables.size(), 100u) << "the full client surface is bound";

    findInstances(tables);
    walkCalls(tables, false);
    runFrames(3, 0);
    walkCalls(tables, true);
    runFrames(3, 0);
    walkSetters(tables);
    walkMessages();
    runFrames(10, 0);
    runFrames(5, 1.0);
    runFrames(2, 30.0);
    lua_gc(L, LUA_GCCOLLECT, 0);
    for (const auto& e : escaped) ADD_FAILURE() << "an error escaped to the engine during " << e;

    std::string none;
    for (auto& t : withoutInstance) none += " " + t;
    // Every member not skipped returned at least once: one that never did was never run
    // past its argument checks, so the walk needs an object, a form or a baseline for it.
    std::string never;
    int neverCount = 0;
    for (auto& [path, members] : tables)
        for (auto& m : members) {
            const std::string key = path + "." + m.name;
            if (path.empty() || skipped(key) || returnedMembers.count(key)) continue;
            if (m.kind != luabind::MemberKind::Function && m.kind != luabind::MemberKind::Method &&
                m.kind != luabind::MemberKind::Property)
                continue;
            never += " " + key;
            ++neverCount;
        }
    EXPECT_EQ(neverCount, 0) << "members that never returned:" << never;
    std::printf("hostile walk: %ld calls and reads over %zu tables (%ld calls returned), %zu classes with an"
                " object; the slowest call %s took %.3f s; methods without one:%s; members that never returned:%s\n",
                calls, tables.size(), returned, instances.size(), slowest.c_str(), slowestNs / 1e9, none.c_str(),
                neverCount ? never.c_str() : " none");
}

// The watchdog itself: a call that does not come back, computing or waiting, is named and
// the process ends.
TEST(HostileWatchdog, NamesTheCallThatDoesNotReturnAndEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Watchdog::Seconds shortLimit(0.1), longLimit(60.0);
    EXPECT_DEATH(
        {
            Watchdog watchdog(shortLimit, longLimit);
            g_watchdog = &watchdog;
            startCall("Spinner.spin(inf)");
            // Spins on the call flag itself: an atomic no other code can reach might be
            // proven constant, and the loop with it.
            while (watchdog.inCall()) {
            }
        },
        "no return within the time limit from Spinner.spin\\(inf\\)");
    EXPECT_DEATH(
        {
            Watchdog watchdog(longLimit, shortLimit);
            g_watchdog = &watchdog;
            startCall("Sleeper.sleep(inf)");
            std::this_thread::sleep_for(std::chrono::seconds(5));
        },
        "no return within the time limit from Sleeper.sleep\\(inf\\)");
    // A guard over one scope names the scope.
    EXPECT_DEATH(
        {
            Watchdog dog("Scoped.wait(inf)", shortLimit);
            std::this_thread::sleep_for(std::chrono::seconds(5));
        },
        "no return within the time limit from Scoped.wait\\(inf\\)");
}

}  // namespace
