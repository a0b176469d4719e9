/*
 * Binds small native classes and functions into a Lua state, runs short scripts against them and
 * compares the results, or the exact error text, with what is expected. The fixture registers the
 * shared bindings before every test, and single tests add their own on top. Values travel from
 * script to native parameter and back, so a check sees both conversions as well as the choice of
 * overload. Native state that scripts reach through captureless lambdas lives in file-level
 * globals, which the fixture fills or clears around each test. Error texts start with "test:1:",
 * the chunk name and line of the script that made the call.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "LuaTestFixture.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "luabind/AnyConverter.h"
#include "luabind/ClassBinder.h"
#include "luabind/DelegateFactory.h"
#include "luabind/LuaValueRef.h"
#include "luabind/ModuleBinder.h"
#include "luabind/ObjectBox.h"
#include "luabind/OverloadSet.h"

using luabind::ClassBinder;
using luabind::LuaError;
using luabind::LuaState;
using luabind::ModuleBinder;

namespace {

// Counts constructions and live instances so that a test can tell whether a native local was
// destroyed when an exception left its function. Only the default constructor counts, while every
// destructor subtracts, so a copy would push alive below the true number; instances are therefore
// used as plain locals only.
struct Tracker {
    static inline int alive = 0;
    static inline int made = 0;
    Tracker() {
        ++alive;
        ++made;
    }
    ~Tracker() { --alive; }
};

// Carries one example of each member form: a writable field, a getter with a setter, a getter
// alone, an overloaded method and a static function. It has no virtual function, so nothing at run
// time tells a Hero pointer from a Boss pointer.
class Hero {
public:
    Hero(std::string name, int hp) : hp(hp), name_(std::move(name)) {}
    int hp;
    float rest = 0;  // seconds; 0 or less is none
    const std::string& name() const { return name_; }
    void setName(const std::string& n) { name_ = n; }
    // With no setter beside it, this getter becomes a read-only property, and assigning to it from
    // a script must fail.
    int level() const { return 3; }
    // Changes the target through a reference, so a script sees the damage only if the binding
    // passes the object itself and not a copy: a target with 20 hp hit for 5 must read 15
    // afterwards.
    void attack(Hero& target, int damage) { target.hp -= damage; }
    std::string describe() const { return name_ + ":" + std::to_string(hp); }
    // The second overload makes &Hero::describe ambiguous, which is why the binding below picks
    // each form with a static_cast.
    std::string describe(const std::string& prefix) const { return prefix + describe(); }
    static int count() { return 12; }

private:
    std::string name_;
};

class Boss : public Hero {
public:
    Boss() : Hero("boss", 100) {}
    std::string roar() const { return "ROAR " + name(); }
};

// The shared base lets a weak handle be made from the raw pointer that getUnit returns, provided a
// shared_ptr already owns the object, as g_unit does. A script can thus hold a Unit without
// keeping it alive.
class Unit : public engine::Object, public std::enable_shared_from_this<Unit> {
public:
    explicit Unit(std::string n) { setName(n); }
    const std::string& getName() const { return name(); }
    // Marks the object destroyed while g_unit still owns its memory. This is a different state
    // from being freed, and the two have a test each.
    void kill() { markDestroyed(); }
};

class Manager {
public:
    // Asks the singleton store on every call and keeps no pointer of its own, so after the store
    // is emptied the next call yields a new instance with value back at 0.
    static Manager* getInstance() { return &engine::Singletons::get<Manager>(); }
    int value = 0;
};

// Starts out unknown to the any converter. One test relies on that to see the failure first and
// registers the type afterwards.
struct Custom {
    int a = 0;
};

// A script-owned class with methods only (its objects read members through a plain table).
class Tally {
public:
    // Returns the running total, which lets a script check the native state although total itself
    // is not bound.
    int add(int d) { return total += d; }
    int total = 0;
};

// A polymorphic family: Beast is bound, Wolf derives from it and is bound, Cub derives from
// Wolf but is not bound, Bird is bound in no state of these tests.
class Beast : public std::enable_shared_from_this<Beast> {
public:
    // The virtual destructor makes the family polymorphic, so the dynamic type of an object can be
    // found from a Beast pointer.
    virtual ~Beast() = default;
    virtual std::string sound() const { return "..."; }
};
class Wolf : public Beast {
public:
    std::string sound() const override { return "howl"; }
    // Bound only on Wolf, so reading it shows that an object that came out as a Beast pointer was
    // pushed as a Wolf.
    int pack = 4;
};
class Cub : public Wolf {
public:
    std::string sound() const override { return "yip"; }
};
class Bird : public Beast {};
// The second base moves the Beast part away from the object's start, so a pushed pointer
// needs its adjustment.
struct Padding {
    virtual ~Padding() = default;
    long pad = 7;
};
class Griffin : public Padding, public Wolf {};

// These two are globals because the getters bound in SetUp capture nothing. A test replaces or
// resets them to change what a getter returns or to end an object's life.
std::shared_ptr<Unit> g_unit;
std::shared_ptr<Beast> g_beast;

}  // namespace

// Holds the bindings that the tests have in common. A test that needs more registers it in its own
// body, often with lambdas that capture its locals by reference; such functions may be called only
// while that body runs.
class BinderTest : public LuaTestFixture {
protected:
    // The base SetUp has to run first, since everything after it dereferences st.
    void SetUp() override {
        LuaTestFixture::SetUp();
        // The counters are static and would otherwise carry over from an earlier test, breaking
        // the checks for exactly one made instance.
        Tracker::alive = Tracker::made = 0;
        // Names registered more than once, such as pick, form one overload set. An optional last
        // parameter may be left out of the call, so greet takes one or two arguments.
        ModuleBinder(*st)
            .function("add", [](int a, int b) { return a + b; })
            .function("greet", [](const std::string& who, std::optional<std::string> how) {
                return how.value_or("hello") + " " + who;
            })
            .function("pick", [](int) { return std::string("int"); })
            .function("pick", [](double) { return std::string("number"); })
            .function("pick", [](const std::string&) { return std::string("string"); })
            .function("pick", [](int, int) { return std::string("two"); })
            .function("takesInt", [](int v) { return v; })
            .function("identity64", [](int64_t v) { return v; })
            .function("sum", [](const std::vector<int>& v) {
                int s = 0;
                for (int x : v) s += x;
                return s;
            })
            .function("words", [] { return std::vector<std::string>{"a", "b"}; })
            .function("maybe", [](bool give) { return give ? std::optional<int>(5) : std::nullopt; })
            .function("bytes", [](const std::vector<uint8_t>& b) { return b; })
            .function("scale", [](const engine::Vector3& v, float k) { return v * k; })
            .function("echoAny", [](const std::any& v) { return v; })
            .function("apply", [](const std::function<int(int)>& f, int x) { return f(x); })
            .function("explode", [] {
                // Built before the throw, so alive returns to 0 only if the stack is unwound
                // properly on the way to the Lua error.
                Tracker t;
                throw std::runtime_error("kaboom");
            })
            .function("explodeOdd", [] {
                Tracker t;
                // An int is no std::exception and has no what() text, so the binding must fall
                // back on a general message that names the function.
                throw 42;
            })
            .function("callBack", [](const std::function<void()>& f) {
                // Stays alive while the script callback runs, so an error raised inside the
                // callback has to pass through this frame and destroy it.
                Tracker t;
                f();
            })
            .function("getUnit", []() -> Unit* { return g_unit.get(); })
            .function("unitName", [](Unit* u) { return u ? u->getName() : std::string("null"); })
            .function("makeCustom", [] { return std::any(Custom{9}); })
            .function("joinAll", [](const std::string& sep, const luabind::Varargs<std::optional<std::string>>& rest) {
                std::string out;
                // The separator goes in only once out holds text, and a nil argument arrives as an
                // empty optional and is written as "nil". With "," and 'a', nil, 'c' the text
                // grows from "a" to "a,nil" to "a,nil,c", and the count then makes it "a,nil,c#3".
                for (const auto& v : rest.values) out += (out.empty() ? "" : sep) + v.value_or("nil");
                return out + "#" + std::to_string(rest.values.size());
            })
            .constant("VERSION", 3)
            .constant("TITLE", "rpg");
        // The level property gets a getter only and so is read-only. The rest property is a plain
        // float field written through FloatOrNegInf, so a script may store negative infinity there
        // but neither NaN nor positive infinity.
        ClassBinder<Hero>(*st, "Hero")
            .constructor<std::string, int>()
            .property("hp", &Hero::hp)
            .property("name", &Hero::name, &Hero::setName)
            .property("level", &Hero::level)
            .propertyAs<luabind::FloatOrNegInf>("rest", &Hero::rest)
            .method("attack", &Hero::attack)
            .method("describe", static_cast<std::string (Hero::*)() const>(&Hero::describe))
            .method("describe", static_cast<std::string (Hero::*)(const std::string&) const>(&Hero::describe))
            .function("count", &Hero::count)
            .constant("MAX_LEVEL", 99);
        // Naming Hero as the base is what gives a Boss the members of Hero and lets it pass where
        // a Hero is expected; only the constructor and roar are registered here.
        ClassBinder<Boss, Hero>(*st, "Boss").constructor<>().method("roar", &Boss::roar);
        // No constructor is bound, so scripts get a Unit only through getUnit.
        ClassBinder<Unit>(*st, "Unit").method("getName", &Unit::getName).property("name", &Unit::getName);
        ClassBinder<Manager>(*st, "Manager").singleton(&Manager::getInstance).property("value", &Manager::value);
        // Has no property on purpose: total stays unbound and is read through keepTally instead.
        // The static function is borrowed from Hero, as a class table can hold any free function.
        ClassBinder<Tally>(*st, "Tally").constructor<>().method("add", &Tally::add).function("count", &Hero::count);
        // Takes shared ownership of an object a script made and answers -1 for null, a value the
        // tests never reach by adding.
        ModuleBinder(*st).function("keepTally", [](std::shared_ptr<Tally> t) { return t ? t->total : -1; });
        ClassBinder<Beast>(*st, "Beast").method("sound", &Beast::sound);
        // Does not bind sound again: a Wolf inherits the entry of Beast, and the virtual call
        // still reaches the override. Cub, Bird and Griffin stay unbound so that their objects
        // have to be pushed as a bound ancestor.
        ClassBinder<Wolf, Beast>(*st, "Wolf").property("pack", &Wolf::pack);
        // The four getters hand out the same g_beast as a raw pointer, a shared_ptr, a weak_ptr
        // and a std::any, all typed as Beast, so each path has to find the dynamic type by itself.
        ModuleBinder(*st)
            .function("beastPtr", []() -> Beast* { return g_beast.get(); })
            .function("beastShared", [] { return g_beast; })
            .function("beastWeak", [] { return std::weak_ptr<Beast>(g_beast); })
            .function("beastAny", [] { return std::any(g_beast); })
            .function("ownedBeast", [](int kind) -> std::shared_ptr<Beast> {
                // No native variable keeps this object, so once the call returns, the script side
                // is its only owner.
                if (kind == 1) return std::make_shared<Wolf>();
                return std::make_shared<Beast>();
            })
            .function("packOf", [](std::shared_ptr<Wolf> w) { return w ? w->pack : -1; });
        // Only g_unit is filled here; g_beast stays null until a test assigns it.
        g_unit = std::make_shared<Unit>("scout");
    }
    // Drops the global objects before the base teardown, so none of them reaches the next test.
    void TearDown() override {
        g_unit.reset();
        g_beast.reset();
        LuaTestFixture::TearDown();
    }

};

TEST_F(BinderTest, FreeFunctionsAndConstants) {
    EXPECT_EQ(eval<int>("add(2, 3)"), 5);
    EXPECT_EQ(eval<std::string>("greet('bob')"), "hello bob");
    EXPECT_EQ(eval<std::string>("greet('bob', 'hi')"), "hi bob");
    EXPECT_EQ(eval<int>("VERSION"), 3);
    EXPECT_EQ(eval<std::string>("TITLE"), "rpg");
}

// An integral float such as 2.0 goes to the int form, because its value converts exactly, while
// 1.5 can only go to the double form. The two-argument call is settled by count alone.
TEST_F(BinderTest, OverloadsAreChosenByArgumentCountAndTypes) {
    struct Case {
        const char* call;
        const char* picked;
    };
    const Case cases[] = {{"pick(1)", "int"}, {"pick(2.0)", "int"},   {"pick(1.5)", "number"},
                          {"pick('a')", "string"}, {"pick(1, 2)", "two"}};
    for (const auto& c : cases) EXPECT_EQ(eval<std::string>(c.call), c.picked) << c.call;
    EXPECT_EQ(errorOf("pick(true)"), "test:1: no overload of 'pick' takes (boolean)");
}

// Refusal depends on the value as well as the type. Both 2^40 and 1 << 40 are whole numbers but
// too large for a 32-bit int; the first is a Lua float and the second a Lua integer, which is why
// one text says "got number" and the other "got integer".
TEST_F(BinderTest, ArgumentsAreCheckedExactly) {
    struct Case {
        const char* code;
        const char* message;
    };
    const Case cases[] = {
        {"add('x', 1)", "test:1: bad argument #1 to 'add' (integer expected, got string)"},
        {"add(1)", "test:1: wrong number of arguments to 'add' (2 expected, got 1)"},
        {"add(1, 2, 3)", "test:1: wrong number of arguments to 'add' (2 expected, got 3)"},
        {"greet()", "test:1: wrong number of arguments to 'greet' (1 to 2 expected, got 0)"},
        {"takesInt(2^40)", "test:1: bad argument #1 to 'takesInt' (integer expected, got number)"},
        {"takesInt(1 << 40)", "test:1: bad argument #1 to 'takesInt' (integer expected, got integer)"},
        {"takesInt(3.5)", "test:1: bad argument #1 to 'takesInt' (integer expected, got number)"},
        {"sum({1, 'x'})", "test:1: bad argument #1 to 'sum' (table of integer expected, got table)"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.code), c.message) << c.code;
    // A float with no fraction is accepted, in contrast to 3.5 above.
    EXPECT_EQ(eval<int>("takesInt(3.0)"), 3);
    // The two ends of the 64-bit range must come back unchanged, which a detour through a double
    // would not manage for maxinteger.
    EXPECT_TRUE(eval<bool>("identity64(math.maxinteger) == math.maxinteger and identity64(math.mininteger) == math.mininteger"));
}

// A script's number reaches a floating-point parameter only when it is finite (and, for a
// float, within float's range): what would become NaN or infinity natively is refused at the
// call, naming the member, and the native side never runs.
TEST_F(BinderTest, FloatingPointArgumentsMustBeFinite) {
    // Counts the calls that reach native code. It must still be 0 after all the refused cases and
    // 3 after the three accepted ones.
    int calls = 0;
    ModuleBinder(*st)
        .function("halfF", [&calls](float v) { ++calls; return v / 2; })
        .function("halfD", [&calls](double v) { ++calls; return v / 2; });
    struct Case {
        const char* code;
        const char* message;
    };
    // 1e39 is finite as a double but lies above the largest float, about 3.4e38, so only the float
    // form refuses it. A bad component inside a table is reported for the whole vector, as
    // "Vector3 expected, got table".
    const Case cases[] = {
        {"halfF(0/0)", "test:1: bad argument #1 to 'halfF' (finite number expected, got nan)"},
        {"halfF(math.huge)", "test:1: bad argument #1 to 'halfF' (finite number expected, got inf)"},
        {"halfD(-math.huge)", "test:1: bad argument #1 to 'halfD' (finite number expected, got -inf)"},
        {"halfF(1e39)",
         "test:1: bad argument #1 to 'halfF' (finite number expected, got 1e+39 beyond the float range)"},
        {"scale({x = 0/0, y = 2, z = 3}, 2)", "test:1: bad argument #1 to 'scale' (Vector3 expected, got table)"},
        {"scale({x = 1, y = 2, z = 3}, 1/0)", "test:1: bad argument #2 to 'scale' (finite number expected, got inf)"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.code), c.message) << c.code;
    EXPECT_EQ(calls, 0);
    // 1e300 fits a double, so halfD takes it where a float parameter could not.
    EXPECT_EQ(eval<double>("halfD(1e300)"), 5e299);
    // The expected value is rounded to float first and widened afterwards, as the bound function
    // does; comparing with the double 1.5e38 would fail on the rounding difference.
    EXPECT_EQ(eval<double>("halfF(3e38)"), static_cast<double>(1.5e38f));
    // Negative zero is finite and accepted. The result is -0.0, which compares equal to 0.0.
    EXPECT_EQ(eval<double>("halfF(-0.0)"), 0.0);
    EXPECT_EQ(calls, 3);
}

// Every number that narrows to a finite float is a float: the float maximum as it is printed
// (3.4028235e38) lies a little above FLT_MAX and becomes FLT_MAX; from half a float step past
// FLT_MAX on, a number would become infinity.
TEST_F(BinderTest, EveryNumberThatNarrowsToAFiniteFloatIsTaken) {
    // Returns the parameter widened to double, so the script gets exactly the float that the
    // conversion produced.
    ModuleBinder(*st).function("asFloat", [](float v) { return static_cast<double>(v); });
    const double max = std::numeric_limits<float>::max();
    struct Case {
        const char* number;
        double narrowed;      // 0: refused
        const char* printed;  // as a refused number is named
    };
    // FLT_MAX is 0x1.fffffep+127 and half a float step above it is 0x1.ffffffp+127. Doubles below
    // that midpoint round down to FLT_MAX, and from the midpoint on they would round to infinity.
    const Case cases[] = {
        {"3.4028235e38", max, ""},
        {"-3.4028235e38", -max, ""},
        {"0x1.fffffefffffffp+127", max, ""},               // the last double below the midpoint
        {"0x1.ffffffp+127", 0, "3.4028235677973366e+38"},  // the midpoint rounds to even: infinity
        {"-0x1.ffffffp+127", 0, "-3.4028235677973366e+38"},
        {"3.4028236e38", 0, "3.4028236e+38"},
    };
    for (const auto& c : cases) {
        // Zero can stand for "refused" because no number in the table narrows to zero. Accepted
        // numbers are also sent through the x field of a vector, which must narrow by the same
        // rule.
        if (c.narrowed != 0) {
            EXPECT_EQ(eval<double>(std::string("asFloat(") + c.number + ")"), c.narrowed) << c.number;
            EXPECT_EQ(eval<double>(std::string("scale({x = ") + c.number + ", y = 0, z = 0}, 1).x"), c.narrowed)
                << c.number;
        } else {
            EXPECT_EQ(errorOf(std::string("asFloat(") + c.number + ")"),
                      "test:1: bad argument #1 to 'asFloat' (finite number expected, got " + std::string(c.printed) +
                          " beyond the float range)")
                << c.number;
        }
    }
}

// Meaningful parameters take the non-finite values their member gives a meaning, and only
// those: NaN as unset, the infinities (and numbers past float's range) as the ends a clamp
// reaches, or one infinity alone (and numbers past float's range on its side) as every value
// beyond a bound on that side, with or without NaN. Plain float parameters beside them still
// refuse all three.
TEST_F(BinderTest, MeaningfulParametersTakeOnlyTheNonFiniteValuesTheyName) {
    using luabind::Meaningful;
    using luabind::NonFinite;
    // Each function returns what it received as a double, so the script can compare it exactly.
    // The exceptions are keepAt, which puts a plain float in front of a meaningful one, and
    // ceilMax, which returns nearestFinite() and so turns infinity into FLT_MAX.
    ModuleBinder(*st)
        .function("keep", [](Meaningful<float, NonFinite::NaN> v) { return static_cast<double>(v); })
        .function("level", [](Meaningful<float, NonFinite::Infinity> v) { return static_cast<double>(v); })
        .function("levelD", [](Meaningful<double, NonFinite::Infinity> v) { return v.value; })
        .function("keepAt", [](float at, Meaningful<float, NonFinite::NaN> v) { return at + v; })
        .function("floor", [](Meaningful<float, NonFinite::NegativeInfinity> v) { return static_cast<double>(v); })
        .function("floorD", [](Meaningful<double, NonFinite::NegativeInfinity> v) { return v.value; })
        .function("ceil", [](luabind::FloatOrPosInf v) { return static_cast<double>(v); })
        .function("ceilMax", [](luabind::FloatOrPosInf v) { return static_cast<double>(v.nearestFinite()); })
        .function(
            "keepFloor",
            [](Meaningful<float, NonFinite::NaN | NonFinite::NegativeInfinity> v) { return static_cast<double>(v); })
        .function(
            "keepCeil",
            [](Meaningful<float, NonFinite::NaN | NonFinite::PositiveInfinity> v) { return static_cast<double>(v); })
        .function("any", [](Meaningful<double, NonFinite::NaN | NonFinite::Infinity> v) { return v.value; });
    struct Case {
        const char* code;
        const char* result;  // the result as text, or the error
    };
    // NaN differs from itself, so "keep(0/0) ~= keep(0/0)" is true only if NaN came through. A
    // number past the float range counts as the infinity on its side: level(1e300) gives infinity,
    // and floor takes -1e39 but refuses 1e39. The double forms have no such limit, so
    // levelD(1e300) stays 1e+300.
    const Case cases[] = {
        {"keep(0/0) ~= keep(0/0)", "true"},
        {"keep(1.5)", "1.5"},
        {"keep(3.4028235e38) == 0x1.fffffep+127", "true"},
        {"keep(1/0)", "test:1: bad argument #1 to 'keep' (finite number or nan expected, got inf)"},
        {"keep(1e39)",
         "test:1: bad argument #1 to 'keep' (finite number or nan expected, got 1e+39 beyond the float range)"},
        {"keep('1')", "test:1: bad argument #1 to 'keep' (finite number or nan expected, got string)"},
        {"level(1/0) == math.huge", "true"},
        {"level(-1/0) == -math.huge", "true"},
        {"level(1e300) == math.huge", "true"},
        {"level(-1e39) == -math.huge", "true"},
        {"level(0.25)", "0.25"},
        {"level(0/0)", "test:1: bad argument #1 to 'level' (number other than nan expected, got nan)"},
        {"levelD(1e300)", "1e+300"},
        {"levelD(-1/0) == -math.huge", "true"},
        {"keepAt(1, 0/0) ~= keepAt(1, 0/0)", "true"},
        {"keepAt(0/0, 1)", "test:1: bad argument #1 to 'keepAt' (finite number expected, got nan)"},
        {"floor(-1/0) == -math.huge", "true"},
        {"floor(-1e39) == -math.huge", "true"},
        {"floor(-3.4028235e38) == -0x1.fffffep+127", "true"},
        {"floor(0.5)", "0.5"},
        {"floor(1/0)", "test:1: bad argument #1 to 'floor' (finite number or -inf expected, got inf)"},
        {"floor(1e39)",
         "test:1: bad argument #1 to 'floor' (finite number or -inf expected, got 1e+39 beyond the float range)"},
        {"floor(0/0)", "test:1: bad argument #1 to 'floor' (finite number or -inf expected, got nan)"},
        {"floorD(-1e300)", "-1e+300"},
        {"floorD(1e300)", "1e+300"},
        {"floorD(1/0)", "test:1: bad argument #1 to 'floorD' (finite number or -inf expected, got inf)"},
        {"ceil(1/0) == math.huge", "true"},
        {"ceil(1e39) == math.huge", "true"},
        {"ceilMax(1/0) == 0x1.fffffep+127", "true"},
        {"ceil(-2.5)", "-2.5"},
        {"ceil(-1/0)", "test:1: bad argument #1 to 'ceil' (finite number or inf expected, got -inf)"},
        {"ceil(-1e39)",
         "test:1: bad argument #1 to 'ceil' (finite number or inf expected, got -1e+39 beyond the float range)"},
        {"ceil(0/0)", "test:1: bad argument #1 to 'ceil' (finite number or inf expected, got nan)"},
        {"keepFloor(0/0) ~= keepFloor(0/0)", "true"},
        {"keepFloor(-1e39) == -math.huge", "true"},
        {"keepFloor(4)", "4.0"},
        {"keepFloor(1/0)", "test:1: bad argument #1 to 'keepFloor' (finite number, nan or -inf expected, got inf)"},
        {"keepCeil(1/0) == math.huge", "true"},
        {"keepCeil(-1/0)", "test:1: bad argument #1 to 'keepCeil' (finite number, nan or inf expected, got -inf)"},
        {"any(0/0) ~= any(0/0)", "true"},
        {"any(-1/0) == -math.huge and any(1/0) == math.huge", "true"},
        {"any('x')", "test:1: bad argument #1 to 'any' (number expected, got string)"},
    };
    for (const auto& c : cases) {
        // The call is wrapped in an assignment so that one run serves both kinds of case: on
        // success the text is read back from the global __r, otherwise the error message itself is
        // compared.
        const std::string r = errorOf("__r = tostring(" + std::string(c.code) + ")");
        EXPECT_EQ(r == "no error" ? eval<std::string>("__r") : r, c.result) << c.code;
    }
}

// A number that one form refuses as not finite never runs another form silently that takes
// any value in its place: the finite-number error of the refusing form is raised. A form that
// refuses the value for another reason, or another argument beside it, or one that takes the
// value with a meaning, is no such case.
TEST_F(BinderTest, ANumberRefusedAsNotFiniteNeverPicksAFormThatTakesAnyValue) {
    using Ref = std::shared_ptr<luabind::LuaRef>;
    using luabind::Meaningful;
    using luabind::NonFinite;
    // Each name pairs a form that can refuse a number as not finite with one that takes any value.
    // The order of registration is swapped between form and anyFirst, to show that the outcome
    // does not depend on which came first.
    ModuleBinder(*st)
        .function("form", [](float, bool) { return std::string("number"); })
        .function("form", [](Ref, Ref) { return std::string("any"); })
        .function("anyFirst", [](Ref, Ref) { return std::string("any"); })
        .function("anyFirst", [](float, bool) { return std::string("number"); })
        .function("at", [](const engine::Vector3&) { return std::string("vector"); })
        .function("at", [](std::any) { return std::string("any"); })
        .function("late", [](int, float) { return std::string("number"); })
        .function("late", [](Ref, Ref) { return std::string("any"); })
        .function("unset", [](Meaningful<float, NonFinite::NaN>) { return std::string("keep"); })
        .function("unset", [](Ref) { return std::string("any"); })
        .function("tail", [](float, float) { return std::string("numbers"); })
        .function("tail", [](float, luabind::Varargs<Ref>) { return std::string("any"); })
        .function("floor", [](Meaningful<float, NonFinite::NegativeInfinity>, bool) { return std::string("floor"); })
        .function("floor", [](Ref, Ref) { return std::string("any"); })
        .function("many", [](float, luabind::Varargs<bool>) { return std::string("numbers"); })
        .function("many", [](Ref, Ref, Ref) { return std::string("any"); })
        .function("spread", [](float, luabind::Varargs<float>) { return std::string("numbers"); })
        .function("spread", [](Ref, Ref, Ref) { return std::string("any"); });
    struct Case {
        const char* code;
        const char* result;
    };
    // The error is raised only when the bad number is the sole obstacle. form(0/0, true) fails
    // because the number form fits in everything else, while form(0/0, print) runs the other form,
    // since a function is no bool. tail(1, 2, 3) has too many arguments for the two-number form,
    // so nothing is refused there.
    const Case cases[] = {
        {"form(1, true)", "number"},
        {"form({}, print)", "any"},
        {"form(0/0, true)", "test:1: bad argument #1 to 'form' (finite number expected, got nan)"},
        {"form(-1/0, true)", "test:1: bad argument #1 to 'form' (finite number expected, got -inf)"},
        {"form(1e39, true)",
         "test:1: bad argument #1 to 'form' (finite number expected, got 1e+39 beyond the float range)"},
        {"anyFirst(0/0, true)", "test:1: bad argument #1 to 'anyFirst' (finite number expected, got nan)"},
        {"at({x = 1, y = 2, z = 3})", "vector"},
        {"at({x = 0/0, y = 2, z = 3})", "test:1: bad argument #1 to 'at' (Vector3 expected, got table)"},
        {"at({x = 1, y = 2})", "any"},  // not a vector: nothing refused it as not finite
        {"at(0/0)", "any"},             // no form refuses a number as not finite there
        {"late('x', 0/0)", "any"},      // refused at #1 for its type first
        {"late(1, 0/0)", "test:1: bad argument #2 to 'late' (finite number expected, got nan)"},
        {"unset(0/0)", "keep"},
        {"unset(1/0)", "test:1: bad argument #1 to 'unset' (finite number or nan expected, got inf)"},
        {"tail(1, 2)", "numbers"},
        {"tail(1, 1/0)", "test:1: bad argument #2 to 'tail' (finite number expected, got inf)"},
        {"tail(1, 2, 3)", "any"},
        {"form(0/0, print)", "any"},  // the number form takes no function at #2
        {"floor(-1/0, true)", "floor"},
        {"floor(1/0, true)", "test:1: bad argument #1 to 'floor' (finite number or -inf expected, got inf)"},
        {"floor(0/0, true)", "test:1: bad argument #1 to 'floor' (finite number or -inf expected, got nan)"},
        {"floor(1/0, {})", "any"},
        {"many(1/0, true, false)", "test:1: bad argument #1 to 'many' (finite number expected, got inf)"},
        {"many(1/0, true, 2)", "any"},  // a later argument of the varargs fits no bool
        {"spread(1, 2, 0/0)", "test:1: bad argument #3 to 'spread' (finite number expected, got nan)"},
        {"spread(1, 2, 'x')", "any"},
    };
    for (const auto& c : cases) {
        const std::string r = errorOf("__r = " + std::string(c.code));
        EXPECT_EQ(r == "no error" ? eval<std::string>("__r") : r, c.result) << c.code;
    }
}

// Arguments that fit no form: a number refused only as not finite by the one form that takes
// every other argument gets that form's own text, as with that form alone. Where several forms
// refuse it so, or none takes the rest, or the rest fits none but for a type, no form is named.
TEST_F(BinderTest, ANumberRefusedByTheOneFormThatTakesTheRestNamesItsArgument) {
    using luabind::Meaningful;
    using luabind::NonFinite;
    // No form here takes any value, so a refused number always ends in an error unless another
    // form gives it a meaning, as both does for negative infinity. What varies is whether the text
    // names one argument or lists them all.
    ModuleBinder(*st)
        .function("pair", [](float) { return std::string("one"); })
        .function("pair", [](float, float) { return std::string("two"); })
        .function("kind", [](float, int) { return std::string("int"); })
        .function("kind", [](float, bool) { return std::string("bool"); })
        .function("both", [](float, bool) { return std::string("finite"); })
        .function("both", [](Meaningful<float, NonFinite::NegativeInfinity>, bool) { return std::string("floor"); })
        .function("none", [](float, bool) { return std::string("bool"); })
        .function("none", [](float, const std::string&) { return std::string("string"); });
    struct Case {
        const char* code;
        const char* result;
    };
    // For pair(0/0) and kind(0/0, 1) exactly one form fits apart from the number, so its own error
    // appears. For both(1/0, true) two forms refuse the infinity, and in pair(0/0, 'x') the string
    // fits no form, so both get the general text. The list shows 1e39 as beyond the float range
    // only where a float parameter stood at its place.
    const Case cases[] = {
        {"pair(0/0)", "test:1: bad argument #1 to 'pair' (finite number expected, got nan)"},
        {"pair(1, 1/0)", "test:1: bad argument #2 to 'pair' (finite number expected, got inf)"},
        {"pair(1e39, 2)",
         "test:1: bad argument #1 to 'pair' (finite number expected, got 1e+39 beyond the float range)"},
        {"pair(1e39, 'x')", "test:1: no overload of 'pair' takes (1e+39 beyond the float range, string)"},
        {"none(5, 1e39)", "test:1: no overload of 'none' takes (integer, number)"},  // no float refuses it there
        {"kind(0/0, 1)", "test:1: bad argument #1 to 'kind' (finite number expected, got nan)"},
        {"kind(-1/0, false)", "test:1: bad argument #1 to 'kind' (finite number expected, got -inf)"},
        {"both(-1/0, true)", "floor"},
        {"both(1/0, true)", "test:1: no overload of 'both' takes (inf, boolean)"},
        {"none(0/0, 5)", "test:1: no overload of 'none' takes (nan, integer)"},
        {"pair(0/0, 'x')", "test:1: no overload of 'pair' takes (nan, string)"},
        {"pair(0/0, 0/0)", "test:1: no overload of 'pair' takes (nan, nan)"},
        {"pair(1, 2, 1/0)", "test:1: no overload of 'pair' takes (integer, integer, inf)"},
        {"pair('x')", "test:1: no overload of 'pair' takes (string)"},  // a type, not a number
    };
    for (const auto& c : cases) {
        const std::string r = errorOf("__r = " + std::string(c.code));
        EXPECT_EQ(r == "no error" ? eval<std::string>("__r") : r, c.result) << c.code;
    }
}

// A variadic last parameter refuses a number at each argument it takes, not only at its own
// place: the text names the argument that holds the number, beside a form that takes a
// boolean (the only form that takes the rest names it) and beside one that takes any value
// (which never runs with it).
template <class K>
void bindVariadicForms(luabind::LuaState& st, const std::string& kind, int& anyRuns) {
    using Ref = std::shared_ptr<luabind::LuaRef>;
    // Registers two overload sets whose names end in the kind, for example vb_float and
    // vany_float. The last form captures anyRuns by reference, so the caller's counter must
    // outlive every call to it.
    ModuleBinder(st)
        .function("vb_" + kind, [](K, luabind::Varargs<K>) { return std::string("numbers"); })
        .function("vb_" + kind, [](bool) { return std::string("bool"); })
        .function("vany_" + kind, [](K, luabind::Varargs<K>) { return std::string("numbers"); })
        .function("vany_" + kind, [&anyRuns](Ref, luabind::Varargs<Ref>) {
            ++anyRuns;
            return std::string("any");
        });
}

// Goes through every kind of number, each value it refuses, each place from 2 to 4 and two
// argument counts, and expects the position in the error to follow the place of the bad number.
TEST_F(BinderTest, AVariadicFormNamesTheArgumentItRefusesAtEveryPlace) {
    using luabind::FloatOrNegInf;
    using luabind::FloatOrPosInf;
    int anyRuns = 0;
    bindVariadicForms<float>(*st, "float", anyRuns);
    bindVariadicForms<double>(*st, "double", anyRuns);
    bindVariadicForms<FloatOrNegInf>(*st, "neg", anyRuns);
    bindVariadicForms<FloatOrPosInf>(*st, "pos", anyRuns);
    struct Kind {
        const char* name;
        const char* expected;
        std::vector<std::pair<const char*, const char*>> refused;  // the number and how it is named
    };
    const Kind kinds[] = {
        {"float", "finite number", {{"0/0", "nan"}, {"1/0", "inf"}, {"1e39", "1e+39 beyond the float range"}}},
        {"double", "finite number", {{"0/0", "nan"}, {"-1/0", "-inf"}}},
        {"neg", "finite number or -inf", {{"1/0", "inf"}, {"0/0", "nan"}, {"1e39", "1e+39 beyond the float range"}}},
        {"pos",
         "finite number or inf",
         {{"-1/0", "-inf"}, {"0/0", "nan"}, {"-3.5e38", "-3.5e+38 beyond the float range"}}},
    };
    for (const Kind& k : kinds) {
        for (const auto& [number, named] : k.refused) {
            // Place 1 belongs to the plain first parameter; 2 to 4 are the ones the variadic
            // parameter takes.
            for (int place = 2; place <= 4; ++place) {
                // For place 2 and NaN this gives (1.5, 0/0) and then (1.5, 0/0, 1.5, 1.5). For
                // place 4 both counts are equal and the same call is simply made twice.
                for (int count : {place, 4}) {  // the refused number last, and before another
                    std::string args;
                    for (int i = 1; i <= count; ++i)
                        args += (i > 1 ? ", " : "") + std::string(i == place ? number : "1.5");
                    for (const char* form : {"vb_", "vany_"}) {
                        const std::string name = form + std::string(k.name);
                        const std::string code = name + "(" + args + ")";
                        // The boolean form cannot take several numbers and the other form must not
                        // run, so both names are expected to give the same text apart from the
                        // function name.
                        EXPECT_EQ(errorOf("__r = " + code), "test:1: bad argument #" + std::to_string(place) + " to '" +
                                                                name + "' (" + k.expected + " expected, got " + named +
                                                                ")")
                            << code;
                    }
                }
            }
        }
        EXPECT_EQ(eval<std::string>("vb_" + std::string(k.name) + "(1, 2, 3, 4.5)"), "numbers");
        // The string at the third place fits no number form for its type, not for its value, so
        // the form taking any value may run. This is its one permitted run for each kind.
        EXPECT_EQ(eval<std::string>("vany_" + std::string(k.name) + "(1, 2, 'x', 4.5)"), "any");
    }
    // One run for each of the four kinds; a higher count would mean that a refused number had
    // slipped through to that form.
    EXPECT_EQ(anyRuns, 4) << "the form taking any value ran only where no number was refused";
}

TEST_F(BinderTest, ValuesConvertBothWays) {
    EXPECT_EQ(eval<int>("sum({1, 2, 3})"), 6);
    EXPECT_TRUE(evalBody<bool>("local w = words() return #w == 2 and w[1] == 'a' and w[2] == 'b'"));
    EXPECT_TRUE(eval<bool>("maybe(false) == nil and maybe(true) == 5"));
    // The doubled backslashes leave the escapes to Lua, so the string holds the bytes 0, 1 and
    // 255. The zero byte shows that the length is carried along and the text is not cut at a
    // terminator.
    EXPECT_TRUE(eval<bool>("bytes('\\0\\1\\255') == '\\0\\1\\255'"));
    EXPECT_TRUE(evalBody<bool>("local v = scale({x = 1, y = 2, z = 3}, 2) return v.x == 2 and v.y == 4 and v.z == 6"));
    EXPECT_EQ(eval<int>("apply(function(x) return x * 10 end, 4)"), 40);
}

TEST_F(BinderTest, AnyCarriesPlainValuesReferencesAndRegisteredTypes) {
    // Comparing math.type as well as the value tells an integer from an equal float: 42 and 42.0
    // are equal in Lua but differ in subtype. For values that are not numbers both sides give nil.
    const char* same[] = {"nil", "true", "false", "42", "1.5", "'text'", "math.maxinteger"};
    for (const char* v : same) {
        std::string code = "local v = " + std::string(v) + " local r = echoAny(v) return r == v and math.type(r) == math.type(v)";
        EXPECT_TRUE(evalBody<bool>(code)) << v;
    }
    // Tables and functions have to come back as the very same object, which rawequal checks
    // without calling any metamethod.
    EXPECT_TRUE(evalBody<bool>("local t = {} return rawequal(echoAny(t), t)"));
    EXPECT_TRUE(evalBody<bool>("local f = function() end return rawequal(echoAny(f), f)"));
    // This check has to come before the registration below, which makes the same call succeed.
    EXPECT_THROW(st->doString("makeCustom()"), LuaError);
    luabind::AnyConverter::getInstance()->add<Custom>([](lua_State* L, const Custom& c) { lua_pushinteger(L, c.a); });
    EXPECT_EQ(eval<int>("makeCustom()"), 9);
}

// Both ways of construction, calling the class table and calling new, must give working objects.
// The script leaves b with 20 - 5 = 15 hp and a with 10 + 1 = 11.
TEST_F(BinderTest, ClassesOfferConstructorsMethodsPropertiesAndStatics) {
    run(R"(
        a = Hero('ann', 10)
        b = Hero.new('bob', 20)
        a:attack(b, 5)
        a.hp = a.hp + 1
        b.name = 'bert'
    )");
    EXPECT_EQ(eval<int>("b.hp"), 15);
    EXPECT_EQ(eval<int>("a.hp"), 11);
    EXPECT_EQ(eval<std::string>("b.name"), "bert");
    EXPECT_EQ(eval<int>("a.level"), 3);
    EXPECT_EQ(eval<std::string>("a:describe()"), "ann:11");
    EXPECT_EQ(eval<std::string>("a:describe('> ')"), "> ann:11");
    EXPECT_EQ(eval<int>("Hero.count()"), 12);
    EXPECT_EQ(eval<int>("Hero.MAX_LEVEL"), 99);
    EXPECT_TRUE(eval<bool>("a == a and a ~= b and tostring(a):find('^Hero: ') ~= nil"));
    EXPECT_EQ(errorOf("a.level = 4"), "test:1: property 'level' of Hero is read-only");
    EXPECT_EQ(errorOf("a.nothing = 4"), "test:1: Hero has no property 'nothing'");
    // The value is argument 2 because a property setter takes the object as its first argument.
    EXPECT_EQ(errorOf("a.hp = 'x'"), "test:1: bad argument #2 to 'hp' (integer expected, got string)");
    // A data member written through a parameter kind: what the kind takes, read back as stored.
    run("a.rest = -1/0 b.rest = 2.5");
    EXPECT_EQ(eval<std::string>("tostring(a.rest) .. ',' .. tostring(b.rest)"), "-inf,2.5");
    EXPECT_EQ(errorOf("b.rest = 1/0"), "test:1: bad argument #2 to 'rest' (finite number or -inf expected, got inf)");
    EXPECT_EQ(errorOf("b.rest = 0/0"), "test:1: bad argument #2 to 'rest' (finite number or -inf expected, got nan)");
    // The two refused writes must leave the field at the 2.5 stored earlier.
    EXPECT_EQ(eval<double>("b.rest"), 2.5);
    // Called with a dot, so a is argument 1 and the integer 1 stands where the target belongs. The
    // count of three is right, which lets the type check be the one that fails.
    EXPECT_EQ(errorOf("Hero.attack(a, 1, 2)"), "test:1: bad argument #2 to 'attack' (Hero expected, got integer)");
}

// A Boss passes as the Hero that attack expects, taking the target from 10 to 6 hp. The reverse is
// refused: a plain Hero is no valid self for roar.
TEST_F(BinderTest, DerivedClassesInheritBaseMembers) {
    run("boss = Boss() hero = Hero('h', 10) boss:attack(hero, 4)");
    EXPECT_EQ(eval<int>("hero.hp"), 6);
    EXPECT_EQ(eval<int>("boss.hp"), 100);
    EXPECT_EQ(eval<std::string>("boss:roar()"), "ROAR boss");
    EXPECT_EQ(eval<std::string>("boss.name"), "boss");
    EXPECT_EQ(errorOf("Boss.roar(hero)"), "test:1: bad argument #1 to 'roar' (Boss expected, got Hero)");
}

TEST_F(BinderTest, ScriptsMayAddFunctionsToAClass) {
    run("function Hero:shout() return self.name .. '!' end h = Hero('x', 1)");
    EXPECT_EQ(eval<std::string>("h:shout()"), "x!");
}

TEST_F(BinderTest, DestroyedNativeObjectsReadAsNil) {
    // The function is saved from the class table while the object is alive, because u.getName
    // reads as nil after the destruction and the later call needs the function itself.
    run("u = getUnit() keep = Unit.getName");
    EXPECT_EQ(eval<std::string>("u.name"), "scout");
    EXPECT_FALSE(eval<bool>("luabind.isNull(u)"));
    // From here on the object is marked destroyed but not freed. Reads give nil, writes raise an
    // error, a pointer argument arrives as null, and a method called with it as self is refused.
    g_unit->kill();
    EXPECT_TRUE(eval<bool>("u.name == nil and u.getName == nil"));
    EXPECT_TRUE(eval<bool>("luabind.isNull(u) and luabind.isNull(nil)"));
    EXPECT_EQ(eval<std::string>("unitName(u)"), "null") << "a destroyed object passes as null";
    EXPECT_EQ(errorOf("keep(u)"), "test:1: bad argument #1 to 'getName' (Unit object is destroyed)");
    EXPECT_EQ(errorOf("u.name = 'x'"), "test:1: cannot set 'name' on a destroyed Unit");
    EXPECT_TRUE(eval<bool>("tostring(u) == 'Unit (destroyed)'"));
}

// The total goes from 2 to 5 to 8: add(2) first, then twice(3) adds 3 two times. The function
// twice is defined after t was made, so lookups must reach the class table itself and not a copy
// taken at construction.
TEST_F(BinderTest, ScriptOwnedObjectsWithoutPropertiesReadTheClassTable) {
    run("t = Tally() t:add(2) function Tally:twice(d) self:add(d) return self:add(d) end");
    EXPECT_EQ(eval<int>("t:twice(3)"), 8) << "functions added to the class after the object was made";
    EXPECT_EQ(eval<int>("t.count()"), 12);
    EXPECT_TRUE(eval<bool>("t.nothing == nil and Tally.add == t.add and not luabind.isNull(t)"));
    EXPECT_EQ(eval<int>("keepTally(t)"), 8);
    // A field that was never bound cannot be set, although the native class has a public member of
    // that name.
    EXPECT_EQ(errorOf("t.total = 1"), "test:1: Tally has no property 'total'");
    EXPECT_EQ(errorOf("Tally.add(Hero('h', 1), 1)"), "test:1: bad argument #1 to 'add' (Tally expected, got Hero)");
    EXPECT_TRUE(eval<bool>("tostring(t):find('^Tally: ') ~= nil and t == t and t ~= Tally()"));
}

// Builds a userdata with the same size and bytes as a real object but without its metatable. It
// must be refused as an object, which shows that the content alone is not enough to be taken for
// one.
TEST_F(BinderTest, AUserdataCopiedFromAnObjectIsNoObject) {
    run("t = Tally() t:add(5)");
    lua_State* L = st->L();
    lua_getglobal(L, "t");
    void* fake = lua_newuserdatauv(L, sizeof(luabind::ObjectBox), 0);
    // At this point t lies at index -2 and the new userdata on top. The copy has no metatable and
    // so no finalizer, which leaves the real object as the only one to release what the box refers
    // to.
    std::memcpy(fake, lua_touserdata(L, -2), sizeof(luabind::ObjectBox));
    lua_setglobal(L, "fake");
    lua_pop(L, 1);
    EXPECT_EQ(errorOf("Tally.add(fake, 1)"), "test:1: bad argument #1 to 'add' (Tally expected, got userdata)");
    EXPECT_EQ(errorOf("keepTally(fake)"), "test:1: bad argument #1 to 'keepTally' (Tally expected, got userdata)");
    EXPECT_FALSE(eval<bool>("luabind.isNull(fake)"));
    // Adding 0 reads the total without changing it and shows that the real object came through the
    // refused calls intact.
    EXPECT_EQ(eval<int>("t:add(0)"), 5);
}

TEST_F(BinderTest, FreedNativeObjectsReadAsNil) {
    run("u = getUnit()");
    // Drops the only strong owner, so the Unit is really gone and not just marked. The script's
    // handle must notice this without touching the freed memory.
    g_unit.reset();
    EXPECT_TRUE(eval<bool>("u.name == nil and luabind.isNull(u)"));
}

// The handle m has to go through the getter at each access. After destroyAll the next access
// creates a new Manager, so value reads 0 and no longer the 7 written before.
TEST_F(BinderTest, SingletonsAreReadThroughTheirGetter) {
    run("m = Manager.getInstance() m.value = 7");
    EXPECT_EQ(Manager::getInstance()->value, 7);
    engine::Singletons::destroyAll();
    EXPECT_EQ(eval<int>("m.value"), 0) << "the script reaches the new instance, not the freed one";
}

// Lua commonly raises errors with a long jump, which skips C++ destructors, so the binding has to
// finish unwinding the native frame before it raises the error. One instance made and none alive
// shows that it did.
TEST_F(BinderTest, NativeExceptionBecomesACatchableLuaErrorWithoutLeaks) {
    run("ok, err = pcall(function() explode() end)");
    EXPECT_FALSE(eval<bool>("ok"));
    EXPECT_EQ(eval<std::string>("err"), "test:1: kaboom");
    EXPECT_EQ(Tracker::made, 1);
    EXPECT_EQ(Tracker::alive, 0) << "the native locals were destroyed before the Lua error";
    run("ok2, err2 = pcall(function() explodeOdd() end)");
    EXPECT_EQ(eval<std::string>("err2"), "test:1: unknown native exception in 'explodeOdd'");
    EXPECT_EQ(Tracker::alive, 0);
}

// The error starts in Lua, crosses the native callBack frame as a C++ exception and becomes a Lua
// error again for pcall. The text is searched and not compared whole, because a stack traceback is
// attached on the way.
TEST_F(BinderTest, LuaErrorInsideANativeCallbackCrossesBothWays) {
    run("ok, err = pcall(callBack, function() error('inner') end)");
    EXPECT_FALSE(eval<bool>("ok"));
    EXPECT_NE(eval<std::string>("err").find("test:1: inner"), std::string::npos);
    EXPECT_NE(eval<std::string>("err").find("stack traceback:"), std::string::npos);
    EXPECT_EQ(Tracker::made, 1);
    EXPECT_EQ(Tracker::alive, 0);
}

// The second argument names a table that receives the members, in place of the globals used by the
// other module bindings.
TEST_F(BinderTest, StaticClassesAreTablesOfFunctions) {
    ModuleBinder(*st, "MathUtil").function("square", [](double x) { return x * x; }).constant("PI", 3.5);
    EXPECT_DOUBLE_EQ(eval<double>("MathUtil.square(3)"), 9.0);
    EXPECT_DOUBLE_EQ(eval<double>("MathUtil.PI"), 3.5);
}

TEST_F(BinderTest, ScriptFunctionsBecomeDelegatesEqualForTheSameFunction) {
    using Callback = engine::Delegate<int(int)>;
    // Bound functions fill this list by reference. As a local it is destroyed before TearDown
    // runs, so the delegates let go of their script functions in good time.
    std::vector<Callback> kept;
    ModuleBinder(*st)
        .function("keep", [&kept](Callback cb) { kept.push_back(cb); })
        .function("runKept", [&kept](int i, int x) { return kept.at(static_cast<size_t>(i))(x); });
    // The same function is passed twice and a different one once, so entries 0 and 1 must compare
    // equal and entry 2 must not.
    run("local f = function(x) return x + 1 end keep(f) keep(f) keep(function(x) return x * 3 end)");
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_TRUE(kept[0] == kept[1]);
    EXPECT_FALSE(kept[0] == kept[2]);
    EXPECT_EQ(eval<int>("runKept(0, 4)"), 5);
    EXPECT_EQ(eval<int>("runKept(2, 4)"), 12);
    // Calling init again empties the cache. The delegates in kept must not depend on it, and
    // kept[0](1) still gives 1 + 1 = 2.
    luabind::DelegateFactory::getInstance()->init(*st);
    EXPECT_EQ(luabind::DelegateFactory::getInstance()->size(), 0u);
    EXPECT_EQ(kept[0](1), 2) << "a delegate handed out keeps working after the cache is dropped";
}

// A nil in the middle counts as an argument, hence "#3" for 'a', nil, 'c'. Positions in errors
// count from the start of the call: in joinAll(',', 'a', 5) the separator is 1 and the number is
// 3, and it is not turned into a string.
TEST_F(BinderTest, VarargsTakeEveryArgumentFromTheirPlaceOn) {
    EXPECT_EQ(eval<std::string>("joinAll(',')"), "#0");
    EXPECT_EQ(eval<std::string>("joinAll(',', 'a', nil, 'c')"), "a,nil,c#3");
    EXPECT_EQ(errorOf("joinAll(',', 'a', 5)"),
              "test:1: bad argument #3 to 'joinAll' (string or nil expected, got integer)");
    EXPECT_EQ(errorOf("joinAll()"), "test:1: wrong number of arguments to 'joinAll' (1 or more expected, got 0)");
}

// The list for Boss must include what it inherits from Hero, such as hp and describe, as well as
// its own roar and the constructor under the name new.
TEST_F(BinderTest, BoundTablesListLiveMembersWithTheirKinds) {
    std::map<std::string, std::string> kinds;
    auto tables = st->bound().list(st->L());
    for (auto& m : tables["Boss"]) kinds[m.name] = luabind::kindName(m.kind);
    EXPECT_EQ(kinds, (std::map<std::string, std::string>{{"MAX_LEVEL", "constant"},
                                                         {"attack", "method"},
                                                         {"count", "function"},
                                                         {"describe", "method"},
                                                         {"hp", "property"},
                                                         {"level", "property"},
                                                         {"name", "property"},
                                                         {"new", "function"},
                                                         {"rest", "property"},
                                                         {"roar", "method"}}));
    // A plain value a script puts into a class table is a field; the global table lists
    // only what was bound into it.
    run("Hero.extra = 5");
    // Listed again because the first result was taken before the script added the field.
    tables = st->bound().list(st->L());
    bool extraIsField = false;
    for (auto& m : tables["Hero"]) extraIsField |= m.name == "extra" && m.kind == luabind::MemberKind::Field;
    EXPECT_TRUE(extraIsField);
    std::vector<std::string> globals;
    // The empty name stands for the global table. VERSION was bound there and must appear, while
    // print comes from Lua itself and must not.
    for (auto& m : tables[""]) globals.push_back(m.name);
    EXPECT_NE(std::find(globals.begin(), globals.end(), "VERSION"), globals.end());
    EXPECT_EQ(std::find(globals.begin(), globals.end(), "print"), globals.end());
}

// Pushes each object through all four getters and checks the class name in its metatable, the
// virtual method and, for those that come out as Wolf, a write through the bound property.
TEST_F(BinderTest, PointersToAPolymorphicClassPushTheMostDerivedBoundClass) {
    struct Case {
        std::shared_ptr<Beast> beast;
        const char* cls;
        const char* sound;
    };
    const Case cases[] = {
        {std::make_shared<Beast>(), "Beast", "..."},
        {std::make_shared<Wolf>(), "Wolf", "howl"},
        {std::make_shared<Cub>(), "Wolf", "yip"},  // its nearest bound class
        {std::make_shared<Bird>(), "Beast", "..."},  // not bound: stays its base
        {std::make_shared<Griffin>(), "Wolf", "howl"},
    };
    for (const Case& c : cases) {
        g_beast = c.beast;
        for (const char* getter : {"beastPtr", "beastShared", "beastWeak", "beastAny"}) {
            const std::string b = std::string(getter) + "()";
            SCOPED_TRACE(std::string(c.cls) + " through " + getter);
            EXPECT_EQ(evalBody<std::string>("return getmetatable(" + b + ").__name"), c.cls);
            EXPECT_EQ(evalBody<std::string>("return " + b + ":sound()"), c.sound);
            if (std::string(c.cls) == "Wolf") {
                // Writes the property from the script and reads it back through a native function
                // that takes a shared_ptr to Wolf. For Griffin this works only if the pointer was
                // adjusted to its Wolf part.
                EXPECT_EQ(evalBody<int>("local w = " + b + " w.pack = 9 return packOf(w)"), 9);
                EXPECT_EQ(dynamic_cast<Wolf*>(c.beast.get())->pack, 9);
                // Restores the value so that the next getter starts from 4; if 9 were left behind,
                // a write that went astray could pass unnoticed.
                dynamic_cast<Wolf*>(c.beast.get())->pack = 4;
            }
        }
    }
}

TEST_F(BinderTest, ADynamicallyPushedObjectKeepsItsOwnership) {
    g_beast = std::make_shared<Wolf>();
    // Watches the object without owning it, so it can tell whether the script's handle kept the
    // object alive after g_beast let go.
    std::weak_ptr<Beast> seen = g_beast;
    run("w = beastPtr()");
    g_beast.reset();
    EXPECT_TRUE(seen.expired()) << "a native-owned object is held weakly";
    EXPECT_TRUE(evalBody<bool>("return luabind.isNull(w) and w.pack == nil"));
    // These come from make_shared with no native owner left, so here the script's handles must own
    // the objects, unlike w above.
    run("owned = ownedBeast(1) plain = ownedBeast(0)");
    EXPECT_EQ(evalBody<std::string>("return getmetatable(owned).__name .. getmetatable(plain).__name"), "WolfBeast");
    // A full collection frees whatever is no longer reachable. Both objects are still held by
    // globals, so pack must read its initial 4 afterwards.
    run("collectgarbage() collectgarbage()");
    EXPECT_EQ(evalBody<int>("return owned.pack"), 4) << "a script-owned object stays while scripts hold it";
}

// The forms behind a bound value, as a walk over the bound surface reads them: per
// candidate "required-arity" with "+" for a variadic one; "-" for a value no binder made.
TEST_F(BinderTest, TheFormsOfABoundValueAreReadFromItsOverloadSet) {
    // Prepares values that are no bound functions for the negative cases: an object, an iterator
    // that is a C function from Lua's own library, and a plain Lua function. The setters table is
    // taken from the metatable because setters cannot be reached by a class member's name.
    run(R"(
        hero = Hero("h", 1)
        setters = getmetatable(hero).__setters
        iter = ("ab"):gmatch(".")
        plainLua = function() end
    )");
    struct Case {
        const char* expr;
        const char* forms;
    };
    // Arities count the object itself, so describe reads "1-1 2-2" and a setter "2-2" for object
    // and value. greet is "1-2" because of its optional argument, and joinAll is "1-2+" because
    // the variadic part counts as one parameter that is not required. The forms appear in the
    // order they were registered.
    const std::vector<Case> cases = {
        {"add", "2-2"},
        {"greet", "1-2"},
        {"pick", "1-1 1-1 1-1 2-2"},
        {"joinAll", "1-2+"},
        {"Hero.new", "2-2"},
        {"Hero.describe", "1-1 2-2"},
        {"setters.name", "2-2"},
        {"print", "-"},
        {"iter", "-"},
        {"plainLua", "-"},
        {"hero", "-"},
        {"Hero", "-"},
        {"nil", "-"},
    };
    lua_State* L = st->L();
    for (const auto& c : cases) {
        st->doString("__probe = " + std::string(c.expr), "=test");
        lua_getglobal(L, "__probe");
        // Remembers the stack height with the probed value on top, since find must neither pop
        // that value nor leave anything behind.
        const int top = lua_gettop(L);
        const luabind::OverloadSet* set = luabind::OverloadSet::find(L, -1);
        EXPECT_EQ(lua_gettop(L), top) << c.expr << ": the stack is left as it was";
        std::string forms;
        if (!set) forms = "-";
        // The null test in the condition skips the loop for a value with no overload set, whose
        // text is already "-".
        for (size_t i = 0; set && i < set->size(); ++i) {
            const luabind::Callable& k = set->candidate(i);
            forms += (i ? " " : "") + std::to_string(k.required()) + "-" + std::to_string(k.arity()) +
                     (k.variadic() ? "+" : "");
        }
        EXPECT_EQ(forms, c.forms) << c.expr;
        // Removes the probed value so that the stack does not grow from case to case.
        lua_pop(L, 1);
    }
}
