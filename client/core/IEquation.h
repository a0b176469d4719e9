#pragma once
// One node of a compiled formula: a constant, a variable or one operator over two nodes.
// A node evaluates against named values, from a native hash table or from a Lua table;
// both forms share one evaluation and differ only in where a variable's value is read.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct lua_State;

namespace luabind {
class LuaValueRef;
}

class IEquation;

/// The name dictionary of one compilation: text to node ("C_0", "C_1" ... name sub-expressions).
using EquationDic = std::unordered_map<std::string, std::shared_ptr<IEquation>>;

class IEquation {
public:
    /// Named values as native code holds them; each value is read through its text form.
    using Hashtable = std::unordered_map<std::string, std::any>;

    /// Where the variables of one evaluation are read.
    class Values {
    public:
        virtual ~Values() = default;
        /// The value of `name` as a 32-bit float; throws std::runtime_error when the name is
        /// missing or its value is not a number.
        virtual float valueOf(const std::string& name) const = 0;
    };

    virtual ~IEquation() = default;

    /// Evaluates against a hash table; throws std::runtime_error (missing variable, a value
    /// that is not a number, a round digit count outside 0 to 15).
    float getRsValue(const Hashtable& objs) const;
    /// The same against a referenced Lua table (raw reads, no metamethods).
    float getRsValue(const luabind::LuaValueRef& objs) const;
    /// The same against the Lua table at `tableIndex` of `L`'s stack.
    float getRsValue(lua_State* L, int tableIndex) const;
    /// Builds the node from its text within the compilation of `eqDic`.
    virtual void setText(const std::string& str, EquationDic* eqDic) = 0;

    /// The node's value over `values`.
    virtual float evaluate(const Values& values) const = 0;

    /// A value's text parsed as a 32-bit float (the decimal syntax of constants, a sign
    /// and surrounding white space allowed); false when it is not a number.
    static bool parseFloat(std::string_view text, float& out);
};
