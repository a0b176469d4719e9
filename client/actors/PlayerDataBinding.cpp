// PlayerData for the scripts: the static property `instance`, and on it the local record, the
// block store, the show state and the reads by key path. A read takes the block name and up
// to five path values (texts or numbers), or the block name and a list of them; an explicit
// nil list makes the existence read ask for the block and the other reads answer nothing.
#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/ActorsBindings.h"
#include "actors/PlayerData.h"
#include "actors/RoleData.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "script/ScriptStatics.h"

namespace {

using P = PlayerData;
using Args = luabind::Varargs<std::any>;
using List = std::vector<std::any>;

/// Most path values a read takes one by one.
constexpr size_t MAX_PATH_VALUES = 5;

struct Path {
    PhpDefineData::Path values;
    bool isNull = false;
};

Path fromList(const List& l) {
    Path p;
    for (const auto& v : l) p.values.push_back(TextValue::fromAny(v));
    return p;
}

Path fromArgs(const Args& a) {
    if (a.values.size() == 1 && !a.values[0].has_value()) return {{}, true};
    if (a.values.size() > MAX_PATH_VALUES)
        throw std::invalid_argument("at most " + std::to_string(MAX_PATH_VALUES) + " path values");
    return fromList(a.values);
}

bool has(const std::string& cfg, const Path& p) { return P::hasPhpConfigValue(cfg, p.values); }
int32_t len(const std::string& cfg, const Path& p) { return p.isNull ? 0 : P::getPhpConfigLenByName(cfg, p.values); }
std::any value(const std::string& cfg, const Path& p) {
    if (p.isNull) return {};
    PhpDefineData::Value v = P::getPhpConfigValue(cfg, p.values);
    return v ? std::any(v) : std::any();
}
std::optional<std::string> text(const std::string& cfg, const Path& p) {
    return p.isNull ? std::nullopt : P::getPhpConfigStringValue(cfg, p.values);
}
double number(const std::string& cfg, const Path& p) {
    return p.isNull ? -1.0 : P::getPhpConfigNumberValue(cfg, p.values);
}

/// Both forms of one read: a list of path values first, then the values one by one.
template <class F>
void read(luabind::ClassBinder<P>& b, const std::string& name, F f) {
    b.method(name, [f](P&, const std::string& cfg, const List& l) { return f(cfg, fromList(l)); });
    b.method(name, [f](P&, const std::string& cfg, Args a) { return f(cfg, fromArgs(a)); });
}

void bind(luabind::LuaState& st) {
    luabind::ClassInfo::of<P>().instance = []() -> void* { return P::instance(); };
    {
        luabind::ClassBinder<P> b(st, "PlayerData");
        ScriptStatics::getter(b, "instance", [] { return P::instance(); });
        b.constant("phpConfigKey", std::string(P::phpConfigKey))
            .property(
                "uiShowState", [](const P&) { return P::uiShowState(); }, [](P&, int32_t v) { P::uiShowState() = v; })
            .property("data", [](const P&) { return P::data(); })
            .property("phpData", [](const P&) { return P::phpData(); })
            .method("dispose", [](P&) { P::dispose(); })
            .method("isMyself", [](P&, int64_t id) { return P::isMyself(id); });
        read(b, "hasPhpConfigValue", has);
        read(b, "getPhpConfigLenByName", len);
        read(b, "getPhpConfigValue", value);
        read(b, "getPhpConfigStringValue", text);
        read(b, "getPhpConfigNumberValue", number);
    }
    ScriptStatics::install(st, "PlayerData");
}

}  // namespace

void PlayerDataBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"PlayerData", {}, bind}); }
