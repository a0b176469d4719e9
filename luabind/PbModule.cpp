/*
 * Builds a Lua library table that turns Lua tables into protobuf bytes and back, using message
 * types loaded at run time from serialized descriptor sets. The library's closures share one
 * userdata in upvalue 1, which points to the current schema. Loading merges new files with those
 * kept from earlier loads, builds a complete new schema and swaps it in only if that worked.
 * Encoding and decoding look up a descriptor by name, create a dynamic message from the schema's
 * factory and walk its fields by reflection, recursing into submessages. Misuse of encode and
 * decode raises a Lua error, while damaged input to load or decode comes back as false or nil plus
 * a text.
 */
#include "PbModule.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/descriptor_database.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "Callable.h"
#include "engine/SafeMath.h"

// Each Lua entry point is a thin wrapper that raises the pending error after its
// implementation (which owns every C++ object) has returned; the implementations read
// tables raw and never raise Lua errors themselves.

namespace luabind {

namespace {

namespace gp = google::protobuf;

// The outermost message has depth 0 and the checks use `>`, so depths 0 to 100 pass and 101 is
// refused, which bounds the native recursion in both directions.
constexpr int kMaxDepth = 100;

// Gathers what the pool reports while it builds files, joined with "; ", so that one load can
// return several problems in a single text.
class CollectErrors : public gp::DescriptorPool::ErrorCollector {
public:
    void AddError(const std::string& filename, const std::string& element, const gp::Message*, ErrorLocation,
                  const std::string& message) override {
        if (!text.empty()) text += "; ";
        text += filename + ": " + element + ": " + message;
    }
    std::string text;
};

// One complete generation of loaded types. The pool holds raw pointers to `db` and `errors`, and
// the factory one to the pool, so all of them live and die together. `files` keeps the source
// descriptors, from which the next load builds its merged schema.
struct Schema {
    std::unique_ptr<gp::SimpleDescriptorDatabase> db;
    std::unique_ptr<CollectErrors> errors;
    std::unique_ptr<gp::DescriptorPool> pool;
    std::unique_ptr<gp::DynamicMessageFactory> factory;
    std::vector<gp::FileDescriptorProto> files;

    // The factory's prototypes refer to descriptors in the pool, so it goes first; the pool goes
    // before `db` and `errors`, which are destroyed after this body. Explicit resets keep this
    // order even if the members are rearranged.
    ~Schema() {
        factory.reset();
        pool.reset();
    }
};

// The box that the closures share. It stays in place while load and clear replace its content; a
// null `schema` means nothing is loaded.
struct PbState {
    std::unique_ptr<Schema> schema;
};

// Works only inside a closure whose upvalue 1 is the userdata made in open(), including the
// iterator that fieldsFn creates.
PbState* stateOf(lua_State* L) { return *static_cast<PbState**>(lua_touserdata(L, lua_upvalueindex(1))); }

// Finalizer of the state userdata. The slot is null if the allocation in open() did not succeed,
// and deleting null does nothing.
int gcState(lua_State* L) {
    auto** p = static_cast<PbState**>(lua_touserdata(L, 1));
    delete *p;
    *p = nullptr;
    return 0;
}

// Drops one leading dot, the fully qualified form used in descriptors: ".game.Item" becomes
// "game.Item". A value with no string form gives an empty name. Since lua_tolstring rewrites a
// number in place, the implementations check with isString before they pass an argument here.
std::string typeNameArg(lua_State* L, int idx) {
    size_t n = 0;
    const char* s = lua_tolstring(L, idx, &n);
    std::string name(s ? s : "", s ? n : 0);
    if (!name.empty() && name[0] == '.') name.erase(0, 1);
    return name;
}

// Unlike lua_isstring, this refuses numbers. That matters for map keys: lua_tolstring would turn a
// numeric key into a string on the stack and confuse the following lua_next.
bool isString(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TSTRING; }

// Returns null with `err` set on failure; the half-built schema is then freed and the caller's
// current one is untouched.
std::unique_ptr<Schema> buildSchema(const std::vector<gp::FileDescriptorProto>& files, std::string& err) {
    auto s = std::make_unique<Schema>();
    s->db = std::make_unique<gp::SimpleDescriptorDatabase>();
    s->errors = std::make_unique<CollectErrors>();
    for (const auto& f : files) {
        if (!s->db->Add(f)) {
            err = "cannot add " + f.name();
            return nullptr;
        }
    }
    s->pool = std::make_unique<gp::DescriptorPool>(s->db.get(), s->errors.get());
    // The pool builds files lazily from the database, so each is requested here to bring errors
    // out at load time. Imports are resolved through the database as well, so the order of `files`
    // does not matter.
    for (const auto& f : files) {
        if (!s->pool->FindFileByName(f.name())) {
            err = s->errors->text.empty() ? "cannot build " + f.name() : s->errors->text;
            return nullptr;
        }
    }
    s->factory = std::make_unique<gp::DynamicMessageFactory>(s->pool.get());
    s->files = files;
    return s;
}

// Null when nothing is loaded or the name is unknown. The descriptor belongs to the current
// schema's pool, so it must not be kept past a load or clear.
const gp::Descriptor* findMessage(PbState* st, const std::string& name) {
    if (!st->schema) return nullptr;
    return st->schema->pool->FindMessageTypeByName(name);
}

const gp::EnumDescriptor* findEnum(PbState* st, const std::string& name) {
    if (!st->schema) return nullptr;
    return st->schema->pool->FindEnumTypeByName(name);
}

// ---- Lua -> message ----------------------------------------------------------------

bool fillMessage(lua_State* L, int idx, gp::Message* msg, gp::MessageFactory* factory, int depth, std::string& err);

bool integerIn(lua_State* L, int idx, lua_Integer lo, lua_Integer hi, lua_Integer& out) {
    if (lua_type(L, idx) != LUA_TNUMBER) return false;
    int ok = 0;
    out = lua_tointegerx(L, idx, &ok);
    return ok && out >= lo && out <= hi;
}

// Sets (or, for repeated fields, adds) the value at `idx` to field `fd`.
bool setValue(lua_State* L, int idx, gp::Message* msg, const gp::FieldDescriptor* fd, gp::MessageFactory* factory,
              int depth, std::string& err) {
    const gp::Reflection* r = msg->GetReflection();
    // Selects Add or Set in each case below. The key and value fields of a map entry are not
    // repeated, so fillMap gets Set on the entry it has just added.
    const bool rep = fd->is_repeated();
    lua_Integer i = 0;
    auto bad = [&](const char* want) {
        err = "field '" + fd->full_name() + "': " + want + " expected, got " + luaL_typename(L, idx);
        return false;
    };
    switch (fd->cpp_type()) {
        case gp::FieldDescriptor::CPPTYPE_INT32:
            if (!integerIn(L, idx, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), i))
                return bad("int32");
            rep ? r->AddInt32(msg, fd, static_cast<int32_t>(i)) : r->SetInt32(msg, fd, static_cast<int32_t>(i));
            return true;
        case gp::FieldDescriptor::CPPTYPE_UINT32:
            if (!integerIn(L, idx, 0, std::numeric_limits<uint32_t>::max(), i)) return bad("uint32");
            rep ? r->AddUInt32(msg, fd, static_cast<uint32_t>(i)) : r->SetUInt32(msg, fd, static_cast<uint32_t>(i));
            return true;
        case gp::FieldDescriptor::CPPTYPE_INT64:
            if (!integerIn(L, idx, std::numeric_limits<lua_Integer>::min(), std::numeric_limits<lua_Integer>::max(), i))
                return bad("int64");
            rep ? r->AddInt64(msg, fd, i) : r->SetInt64(msg, fd, i);
            return true;
        case gp::FieldDescriptor::CPPTYPE_UINT64:
            // Lua integers are signed, so the 64 bits are carried over unchanged: -1 is stored as
            // 18446744073709551615, and pushValue turns that back into -1.
            if (!integerIn(L, idx, std::numeric_limits<lua_Integer>::min(), std::numeric_limits<lua_Integer>::max(), i))
                return bad("uint64");
            rep ? r->AddUInt64(msg, fd, static_cast<uint64_t>(i)) : r->SetUInt64(msg, fd, static_cast<uint64_t>(i));
            return true;
        case gp::FieldDescriptor::CPPTYPE_DOUBLE:
            if (lua_type(L, idx) != LUA_TNUMBER) return bad("number");
            rep ? r->AddDouble(msg, fd, lua_tonumber(L, idx)) : r->SetDouble(msg, fd, lua_tonumber(L, idx));
            return true;
        case gp::FieldDescriptor::CPPTYPE_FLOAT: {
            if (lua_type(L, idx) != LUA_TNUMBER) return bad("number");
            const lua_Number d = lua_tonumber(L, idx);
            // NaN and infinity have float forms; a finite number beyond float's range has none.
            if (engine::safe::finite(d) && !engine::safe::finiteFloat(d)) return bad("float in range");
            float f = static_cast<float>(d);
            rep ? r->AddFloat(msg, fd, f) : r->SetFloat(msg, fd, f);
            return true;
        }
        case gp::FieldDescriptor::CPPTYPE_BOOL:
            if (lua_type(L, idx) != LUA_TBOOLEAN) return bad("boolean");
            rep ? r->AddBool(msg, fd, lua_toboolean(L, idx)) : r->SetBool(msg, fd, lua_toboolean(L, idx));
            return true;
        case gp::FieldDescriptor::CPPTYPE_STRING: {
            if (!isString(L, idx)) return bad("string");
            size_t n = 0;
            const char* s = lua_tolstring(L, idx, &n);
            // The length is taken from Lua, so zero bytes survive; `bytes` fields come through
            // this case too.
            std::string v(s, n);
            rep ? r->AddString(msg, fd, std::move(v)) : r->SetString(msg, fd, std::move(v));
            return true;
        }
        case gp::FieldDescriptor::CPPTYPE_ENUM: {
            const gp::EnumDescriptor* ed = fd->enum_type();
            int number = 0;
            if (isString(L, idx)) {
                const gp::EnumValueDescriptor* v = ed->FindValueByName(lua_tostring(L, idx));
                if (!v) {
                    err = "field '" + fd->full_name() + "': no value '" + lua_tostring(L, idx) + "' in " + ed->full_name();
                    return false;
                }
                number = v->number();
            } else if (integerIn(L, idx, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), i)) {
                number = static_cast<int>(i);
                // Whether an unlisted number is accepted depends on the syntax of the file that
                // declares the field. With no value numbered 7 in the enum, 7 is stored for a
                // proto3 field and refused otherwise. An unknown name is refused in both.
                bool open = fd->file()->syntax() == gp::FileDescriptor::SYNTAX_PROTO3;
                if (!open && !ed->FindValueByNumber(number)) {
                    err = "field '" + fd->full_name() + "': no value " + std::to_string(number) + " in " + ed->full_name();
                    return false;
                }
            } else {
                return bad("enum name or number");
            }
            rep ? r->AddEnumValue(msg, fd, number) : r->SetEnumValue(msg, fd, number);
            return true;
        }
        case gp::FieldDescriptor::CPPTYPE_MESSAGE: {
            if (lua_type(L, idx) != LUA_TTABLE) return bad("table");
            // Obtaining the mutable submessage marks the field as present, so an empty table still
            // encodes as an empty submessage rather than as nothing.
            gp::Message* sub = rep ? r->AddMessage(msg, fd, factory) : r->MutableMessage(msg, fd, factory);
            return fillMessage(L, idx, sub, factory, depth + 1, err);
        }
    }
    return bad("value");
}

// Reflection presents a map as repeated entry messages, so each Lua pair becomes one added entry
// whose key and value go through setValue. `idx` must be absolute, because the key and value are
// pushed while it is in use.
bool fillMap(lua_State* L, int idx, gp::Message* msg, const gp::FieldDescriptor* fd, gp::MessageFactory* factory,
             int depth, std::string& err) {
    const gp::Descriptor* entry = fd->message_type();
    const gp::FieldDescriptor* kf = entry->map_key();
    const gp::FieldDescriptor* vf = entry->map_value();
    lua_pushnil(L);
    while (lua_next(L, idx)) {
        gp::Message* e = msg->GetReflection()->AddMessage(msg, fd, factory);
        int v = lua_gettop(L);
        bool ok = setValue(L, v - 1, e, kf, factory, depth, err) && setValue(L, v, e, vf, factory, depth, err);
        // Drops the value and keeps the key, which lua_next needs to find the next pair.
        lua_pop(L, 1);
        if (!ok) {
            // When the loop stops early the key is still on the stack; at a normal end lua_next
            // has already popped it.
            lua_pop(L, 1);
            return false;
        }
    }
    return true;
}

// Copies the table at `idx` into `msg` and leaves the stack height as it was. On false, `msg` may
// be partly filled and is to be discarded.
bool fillMessage(lua_State* L, int idx, gp::Message* msg, gp::MessageFactory* factory, int depth, std::string& err) {
    if (depth > kMaxDepth) {
        err = "message nesting deeper than " + std::to_string(kMaxDepth);
        return false;
    }
    // Reserved anew at each nesting level. One level needs a few slots at most: the field's value,
    // then a map's key and value or one list element.
    if (!lua_checkstack(L, 8)) {
        err = "Lua stack overflow";
        return false;
    }
    // A relative index would point elsewhere as soon as the field name is pushed.
    idx = lua_absindex(L, idx);
    const gp::Descriptor* d = msg->GetDescriptor();
    // The descriptor drives the loop, not the table, so table keys that name no field are ignored
    // without an error. If a table sets two members of one oneof, the one later in this order
    // wins, since setting a member clears the others.
    for (int f = 0; f < d->field_count(); ++f) {
        const gp::FieldDescriptor* fd = d->field(f);
        lua_pushlstring(L, fd->name().data(), fd->name().size());
        if (lua_rawget(L, idx) == LUA_TNIL) {
            lua_pop(L, 1);
            continue;
        }
        int v = lua_gettop(L);
        bool ok = true;
        if (fd->is_map()) {
            if (lua_type(L, v) != LUA_TTABLE) {
                err = "field '" + fd->full_name() + "': table expected, got " + luaL_typename(L, v);
                ok = false;
            } else {
                // The extra level adds to the one setValue adds, so a message held as a map value
                // is two levels deeper than the map's owner, while a plain submessage is one.
                ok = fillMap(L, v, msg, fd, factory, depth + 1, err);
            }
        } else if (fd->is_repeated()) {
            if (lua_type(L, v) != LUA_TTABLE) {
                err = "field '" + fd->full_name() + "': table expected, got " + luaL_typename(L, v);
                ok = false;
            } else {
                // The raw length fixes how many elements are read. A nil inside that range is not
                // skipped: it reaches setValue and fails as a wrong type.
                lua_Unsigned n = lua_rawlen(L, v);
                for (lua_Unsigned k = 1; ok && k <= n; ++k) {
                    lua_rawgeti(L, v, static_cast<lua_Integer>(k));
                    ok = setValue(L, lua_gettop(L), msg, fd, factory, depth, err);
                    lua_pop(L, 1);
                }
            }
        } else {
            ok = setValue(L, v, msg, fd, factory, depth, err);
        }
        lua_pop(L, 1);
        if (!ok) return false;
    }
    return true;
}

// ---- message -> Lua ----------------------------------------------------------------

bool pushMessage(lua_State* L, const gp::Message& msg, int depth, std::string& err);

// Pushes one value and returns true. `index` is the element of a repeated field, or -1 for a
// singular one. On false, which can only come from a nested message, unfinished tables may remain
// on the stack.
bool pushValue(lua_State* L, const gp::Message& msg, const gp::FieldDescriptor* fd, int index, int depth,
               std::string& err) {
    const gp::Reflection* r = msg.GetReflection();
    const bool rep = index >= 0;
    switch (fd->cpp_type()) {
        case gp::FieldDescriptor::CPPTYPE_INT32:
            lua_pushinteger(L, rep ? r->GetRepeatedInt32(msg, fd, index) : r->GetInt32(msg, fd));
            return true;
        case gp::FieldDescriptor::CPPTYPE_UINT32:
            lua_pushinteger(L, rep ? r->GetRepeatedUInt32(msg, fd, index) : r->GetUInt32(msg, fd));
            return true;
        case gp::FieldDescriptor::CPPTYPE_INT64:
            lua_pushinteger(L, rep ? r->GetRepeatedInt64(msg, fd, index) : r->GetInt64(msg, fd));
            return true;
        case gp::FieldDescriptor::CPPTYPE_UINT64:
            // Values above the signed maximum wrap to negative: 18446744073709551615 is pushed as
            // -1, the form that setValue accepts for the same field.
            lua_pushinteger(L, static_cast<lua_Integer>(rep ? r->GetRepeatedUInt64(msg, fd, index) : r->GetUInt64(msg, fd)));
            return true;
        case gp::FieldDescriptor::CPPTYPE_DOUBLE:
            lua_pushnumber(L, rep ? r->GetRepeatedDouble(msg, fd, index) : r->GetDouble(msg, fd));
            return true;
        case gp::FieldDescriptor::CPPTYPE_FLOAT:
            lua_pushnumber(L, rep ? r->GetRepeatedFloat(msg, fd, index) : r->GetFloat(msg, fd));
            return true;
        case gp::FieldDescriptor::CPPTYPE_BOOL:
            lua_pushboolean(L, rep ? r->GetRepeatedBool(msg, fd, index) : r->GetBool(msg, fd));
            return true;
        case gp::FieldDescriptor::CPPTYPE_STRING: {
            // The returned reference may point into `scratch`, so it has to stay alive until
            // lua_pushlstring has copied the bytes.
            std::string scratch;
            const std::string& s =
                rep ? r->GetRepeatedStringReference(msg, fd, index, &scratch) : r->GetStringReference(msg, fd, &scratch);
            lua_pushlstring(L, s.data(), s.size());
            return true;
        }
        case gp::FieldDescriptor::CPPTYPE_ENUM: {
            int number = rep ? r->GetRepeatedEnumValue(msg, fd, index) : r->GetEnumValue(msg, fd);
            // A number with no name in the enum is pushed as an integer, so the value is not lost.
            const gp::EnumValueDescriptor* v = fd->enum_type()->FindValueByNumber(number);
            if (v)
                lua_pushlstring(L, v->name().data(), v->name().size());
            else
                lua_pushinteger(L, number);
            return true;
        }
        case gp::FieldDescriptor::CPPTYPE_MESSAGE:
            return pushMessage(L, rep ? r->GetRepeatedMessage(msg, fd, index) : r->GetMessage(msg, fd), depth + 1, err);
    }
    lua_pushnil(L);
    return true;
}

// Pushes a new table for `msg`. On failure it returns without unwinding the stack; decodeImpl
// restores the height once for the whole recursion.
bool pushMessage(lua_State* L, const gp::Message& msg, int depth, std::string& err) {
    if (depth > kMaxDepth || !lua_checkstack(L, 8)) {
        err = "message nesting too deep";
        return false;
    }
    const gp::Descriptor* d = msg.GetDescriptor();
    const gp::Reflection* r = msg.GetReflection();
    lua_createtable(L, 0, d->field_count());
    int t = lua_gettop(L);
    for (int f = 0; f < d->field_count(); ++f) {
        const gp::FieldDescriptor* fd = d->field(f);
        lua_pushlstring(L, fd->name().data(), fd->name().size());
        if (fd->is_map()) {
            int n = r->FieldSize(msg, fd);
            lua_createtable(L, 0, n);
            const gp::FieldDescriptor* kf = fd->message_type()->map_key();
            const gp::FieldDescriptor* vf = fd->message_type()->map_value();
            for (int k = 0; k < n; ++k) {
                const gp::Message& e = r->GetRepeatedMessage(msg, fd, k);
                // Entry fields are singular, hence index -1. The key ends up below the value, as
                // the raw set on the map table expects.
                if (!pushValue(L, e, kf, -1, depth, err) || !pushValue(L, e, vf, -1, depth, err)) return false;
                lua_rawset(L, -3);
            }
        } else if (fd->is_repeated()) {
            int n = r->FieldSize(msg, fd);
            lua_createtable(L, n, 0);
            for (int k = 0; k < n; ++k) {
                if (!pushValue(L, msg, fd, k, depth, err)) return false;
                // Protobuf counts elements from 0 and Lua lists from 1.
                lua_rawseti(L, -2, k + 1);
            }
        } else if ((fd->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE || fd->real_containing_oneof()) &&
                   !r->HasField(msg, fd)) {
            // Unset submessages and unset members of a real oneof stay out of the table, so the
            // field name is popped again. Other unset scalars are pushed with their default: an
            // absent proto3 `optional int32` reads as 0, because its oneof is synthetic and
            // real_containing_oneof() is null.
            lua_pop(L, 1);
            continue;
        } else if (!pushValue(L, msg, fd, -1, depth, err)) {
            return false;
        }
        lua_rawset(L, t);
    }
    return true;
}

// ---- reflection helpers ------------------------------------------------------------

const char* labelOf(const gp::FieldDescriptor* fd) {
    if (fd->is_repeated()) return "repeated";
    if (fd->is_required()) return "required";
    return "optional";
}

// Pushes exactly five values, the count that fieldImpl and fieldsStep return: name, number, type,
// default and label. Message and enum fields give the full type name, others the protobuf keyword
// such as "int32".
void pushFieldInfo(lua_State* L, const gp::FieldDescriptor* fd) {
    lua_pushstring(L, fd->name().c_str());
    lua_pushinteger(L, fd->number());
    if (fd->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE)
        lua_pushstring(L, fd->message_type()->full_name().c_str());
    else if (fd->cpp_type() == gp::FieldDescriptor::CPPTYPE_ENUM)
        lua_pushstring(L, fd->enum_type()->full_name().c_str());
    else
        lua_pushstring(L, fd->type_name());
    // True only for a default written in the schema, so an implicit zero or empty default is
    // reported as nil.
    if (!fd->has_default_value()) {
        lua_pushnil(L);
    } else {
        switch (fd->cpp_type()) {
            case gp::FieldDescriptor::CPPTYPE_INT32: lua_pushinteger(L, fd->default_value_int32()); break;
            case gp::FieldDescriptor::CPPTYPE_UINT32: lua_pushinteger(L, fd->default_value_uint32()); break;
            case gp::FieldDescriptor::CPPTYPE_INT64: lua_pushinteger(L, fd->default_value_int64()); break;
            case gp::FieldDescriptor::CPPTYPE_UINT64:
                lua_pushinteger(L, static_cast<lua_Integer>(fd->default_value_uint64()));
                break;
            case gp::FieldDescriptor::CPPTYPE_DOUBLE: lua_pushnumber(L, fd->default_value_double()); break;
            case gp::FieldDescriptor::CPPTYPE_FLOAT: lua_pushnumber(L, fd->default_value_float()); break;
            case gp::FieldDescriptor::CPPTYPE_BOOL: lua_pushboolean(L, fd->default_value_bool()); break;
            case gp::FieldDescriptor::CPPTYPE_STRING:
                lua_pushlstring(L, fd->default_value_string().data(), fd->default_value_string().size());
                break;
            case gp::FieldDescriptor::CPPTYPE_ENUM: lua_pushstring(L, fd->default_value_enum()->name().c_str()); break;
            default: lua_pushnil(L);
        }
    }
    lua_pushstring(L, labelOf(fd));
}

// Lists a type before the enums and messages nested in it. The entry types generated for maps are
// nested messages too, so a field `map<string, int32> tags` in `Item` adds "Item.TagsEntry".
void collectTypes(const gp::Descriptor* d, std::vector<std::string>& out) {
    out.push_back(d->full_name());
    for (int i = 0; i < d->enum_type_count(); ++i) out.push_back(d->enum_type(i)->full_name());
    for (int i = 0; i < d->nested_type_count(); ++i) collectTypes(d->nested_type(i), out);
}

// ---- implementations (never raise; -1 means the pending error is set) ---------------

template <class F>
int guarded(F&& f) noexcept {
    // Exceptions must not unwind through Lua's frames, so they become the pending error here. A
    // normal result passes through, whether a count of pushed values or the -1 of a failure
    // already recorded.
    try {
        return f();
    } catch (const std::exception& e) {
        setPendingError(std::string("pb: ") + e.what());
    } catch (...) {
        setPendingError("pb: unknown native exception");
    }
    return -1;
}

// Leaves true on success, or false and a text if the set cannot be parsed or built; a non-string
// argument raises instead.
int loadImpl(lua_State* L) noexcept {
    return guarded([L]() -> int {
        if (!isString(L, 1)) {
            setPendingError("bad argument #1 to 'load' (string expected)");
            return -1;
        }
        PbState* st = stateOf(L);
        size_t n = 0;
        const char* s = lua_tolstring(L, 1, &n);
        gp::FileDescriptorSet set;
        // ParseFromArray takes an int, so the size is checked before the cast could truncate it.
        if (n > static_cast<size_t>(std::numeric_limits<int>::max()) || !set.ParseFromArray(s, static_cast<int>(n))) {
            lua_pushboolean(L, 0);
            lua_pushliteral(L, "pb.load: damaged descriptor set");
            return 2;
        }
        // Works on a copy, so a failed build leaves the loaded schema usable. A file with a known
        // name replaces the old one in its position, others are appended: with a and b loaded, a
        // set of b and c gives a, the new b, c.
        std::vector<gp::FileDescriptorProto> files = st->schema ? st->schema->files : std::vector<gp::FileDescriptorProto>{};
        for (const auto& f : set.file()) {
            bool replaced = false;
            for (auto& old : files) {
                if (old.name() == f.name()) {
                    old = f;
                    replaced = true;
                }
            }
            if (!replaced) files.push_back(f);
        }
        std::string err;
        std::unique_ptr<Schema> built = buildSchema(files, err);
        if (!built) {
            std::string msg = "pb.load: " + err;
            lua_pushboolean(L, 0);
            lua_pushlstring(L, msg.data(), msg.size());
            return 2;
        }
        // The previous schema and its descriptors are freed here. No call keeps a descriptor or
        // message beyond its own return, so nothing is left pointing into it.
        st->schema = std::move(built);
        lua_pushboolean(L, 1);
        return 1;
    });
}

// Every failure here is raised, as the table comes from the calling script.
int encodeImpl(lua_State* L) noexcept {
    return guarded([L]() -> int {
        if (!isString(L, 1) || lua_type(L, 2) != LUA_TTABLE) {
            setPendingError("pb.encode expects (type name, table)");
            return -1;
        }
        std::string name = typeNameArg(L, 1);
        PbState* st = stateOf(L);
        const gp::Descriptor* d = findMessage(st, name);
        if (!d) {
            setPendingError("pb.encode: unknown message type '" + name + "'");
            return -1;
        }
        // The factory owns the prototype; the message made by New() belongs to this call and must
        // be gone before the factory is.
        std::unique_ptr<gp::Message> msg(st->schema->factory->GetPrototype(d)->New());
        std::string err;
        if (!fillMessage(L, 2, msg.get(), st->schema->factory.get(), 0, err)) {
            setPendingError("pb.encode " + name + ": " + err);
            return -1;
        }
        // Checked separately so that the error can name the missing required fields.
        if (!msg->IsInitialized()) {
            setPendingError("pb.encode " + name + ": missing required fields: " + msg->InitializationErrorString());
            return -1;
        }
        std::string out;
        if (!msg->SerializeToString(&out)) {
            setPendingError("pb.encode " + name + ": cannot serialize");
            return -1;
        }
        lua_pushlstring(L, out.data(), out.size());
        return 1;
    });
}

// A wrong argument or an unknown type raises, but bytes that do not decode return nil and a text,
// so a script can handle bad data without pcall.
int decodeImpl(lua_State* L) noexcept {
    return guarded([L]() -> int {
        if (!isString(L, 1) || !isString(L, 2)) {
            setPendingError("pb.decode expects (type name, string)");
            return -1;
        }
        std::string name = typeNameArg(L, 1);
        PbState* st = stateOf(L);
        const gp::Descriptor* d = findMessage(st, name);
        if (!d) {
            setPendingError("pb.decode: unknown message type '" + name + "'");
            return -1;
        }
        size_t n = 0;
        const char* s = lua_tolstring(L, 2, &n);
        std::unique_ptr<gp::Message> msg(st->schema->factory->GetPrototype(d)->New());
        std::string err;
        // The partial parse accepts absent required fields, which lets the next check report them
        // by name instead of calling the bytes damaged.
        if (n > static_cast<size_t>(std::numeric_limits<int>::max()) || !msg->ParsePartialFromArray(s, static_cast<int>(n)))
            err = "pb.decode " + name + ": damaged bytes";
        else if (!msg->IsInitialized())
            err = "pb.decode " + name + ": missing required fields: " + msg->InitializationErrorString();
        if (!err.empty()) {
            lua_pushnil(L);
            lua_pushlstring(L, err.data(), err.size());
            return 2;
        }
        // pushMessage may fail several tables deep; returning to this height discards them before
        // nil and the text are pushed.
        int top = lua_gettop(L);
        if (!pushMessage(L, *msg, 0, err)) {
            lua_settop(L, top);
            err = "pb.decode " + name + ": " + err;
            lua_pushnil(L);
            lua_pushlstring(L, err.data(), err.size());
            return 2;
        }
        return 1;
    });
}

// Returns the full name and its kind, or a single nil for an unknown name, a non-string argument
// or an empty schema.
int typeImpl(lua_State* L) noexcept {
    return guarded([L]() -> int {
        if (!isString(L, 1)) {
            lua_pushnil(L);
            return 1;
        }
        std::string name = typeNameArg(L, 1);
        PbState* st = stateOf(L);
        if (const gp::Descriptor* d = findMessage(st, name)) {
            lua_pushstring(L, d->full_name().c_str());
            // Map entry types can be looked up like messages but are reported as "map", so callers
            // can tell them from declared ones.
            lua_pushstring(L, d->options().map_entry() ? "map" : "message");
            return 2;
        }
        if (const gp::EnumDescriptor* e = findEnum(st, name)) {
            lua_pushstring(L, e->full_name().c_str());
            lua_pushliteral(L, "enum");
            return 2;
        }
        lua_pushnil(L);
        return 1;
    });
}

// Lists files in the order the schema keeps them, each with its top-level enums first and then its
// message trees. With nothing loaded the result is an empty table.
int typesImpl(lua_State* L) noexcept {
    return guarded([L]() -> int {
        PbState* st = stateOf(L);
        std::vector<std::string> names;
        if (st->schema) {
            for (const auto& f : st->schema->files) {
                const gp::FileDescriptor* fd = st->schema->pool->FindFileByName(f.name());
                if (!fd) continue;
                for (int i = 0; i < fd->enum_type_count(); ++i) names.push_back(fd->enum_type(i)->full_name());
                for (int i = 0; i < fd->message_type_count(); ++i) collectTypes(fd->message_type(i), names);
            }
        }
        lua_createtable(L, static_cast<int>(names.size()), 0);
        for (size_t i = 0; i < names.size(); ++i) {
            lua_pushlstring(L, names[i].data(), names[i].size());
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
        return 1;
    });
}

int fieldImpl(lua_State* L) noexcept {
    return guarded([L]() -> int {
        const gp::Descriptor* d = isString(L, 1) ? findMessage(stateOf(L), typeNameArg(L, 1)) : nullptr;
        const gp::FieldDescriptor* fd = nullptr;
        if (d && isString(L, 2)) fd = d->FindFieldByName(lua_tostring(L, 2));
        else if (d && lua_isinteger(L, 2)) {
            // Numbers outside int's range cannot be field numbers and would change in the cast, so
            // they end as nil. Only integer-subtype values reach this branch: 1 finds field 1,
            // while 1.0 gives nil.
            lua_Integer num = lua_tointeger(L, 2);
            if (num >= 0 && num <= std::numeric_limits<int>::max()) fd = d->FindFieldByNumber(static_cast<int>(num));
        }
        if (!fd) {
            lua_pushnil(L);
            return 1;
        }
        pushFieldInfo(L, fd);
        return 5;
    });
}

// One step of the iterator made by fieldsFn. Upvalue 2 is the type name and upvalue 3 the 0-based
// index of the next field; the closing nil ends a generic `for`.
int fieldsStep(lua_State* L) noexcept {
    return guarded([L]() -> int {
        lua_Integer i = lua_tointeger(L, lua_upvalueindex(3));
        std::string name = typeNameArg(L, lua_upvalueindex(2));
        // Looked up again at each step, because the loop body may call load or clear and free the
        // earlier descriptor. If the type has gone, the loop simply ends.
        const gp::Descriptor* d = findMessage(stateOf(L), name);
        if (!d || i < 0 || i >= d->field_count()) {
            lua_pushnil(L);
            return 1;
        }
        lua_pushinteger(L, i + 1);
        // Pops the new index into the upvalue, so the stack holds just the five results
        // afterwards.
        lua_replace(L, lua_upvalueindex(3));
        pushFieldInfo(L, d->field(static_cast<int>(i)));
        return 5;
    });
}

// Maps both ways: a value name gives its number, an integer gives the name. Whatever is not found
// gives nil. Where several names share a number, the first one declared is returned.
int enumImpl(lua_State* L) noexcept {
    return guarded([L]() -> int {
        const gp::EnumDescriptor* e = isString(L, 1) ? findEnum(stateOf(L), typeNameArg(L, 1)) : nullptr;
        const gp::EnumValueDescriptor* v = nullptr;
        if (e && isString(L, 2)) {
            v = e->FindValueByName(lua_tostring(L, 2));
            if (v) {
                lua_pushinteger(L, v->number());
                return 1;
            }
        } else if (e && lua_isinteger(L, 2)) {
            lua_Integer num = lua_tointeger(L, 2);
            if (num >= std::numeric_limits<int>::min() && num <= std::numeric_limits<int>::max())
                v = e->FindValueByNumber(static_cast<int>(num));
            if (v) {
                lua_pushstring(L, v->name().c_str());
                return 1;
            }
        }
        lua_pushnil(L);
        return 1;
    });
}

// ---- Lua entry points --------------------------------------------------------------

template <int (*Impl)(lua_State*) noexcept>
int entry(lua_State* L) {
    // No object with a destructor lives in this frame, so the raise below may leave it by longjmp.
    // The noexcept in the template parameter makes the compiler refuse an implementation that
    // lacks it.
    int n = Impl(L);
    if (n < 0) return raisePendingError(L);
    return n;
}

// Drops the kept source files along with the types, so the next load starts from nothing instead
// of merging.
int clearFn(lua_State* L) {
    stateOf(L)->schema.reset();
    return 0;
}

// Raising straight from luaL_checkstring is fine here, as no C++ object is alive. An unknown type
// is not an error: the first step returns nil and the loop body does not run.
int fieldsFn(lua_State* L) {
    luaL_checkstring(L, 1);
    // The push order must match the upvalue numbers read by stateOf and fieldsStep: state, type
    // name, next index.
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, entry<fieldsStep>, 3);
    return 1;
}

}  // namespace

// Leaves the library table on the stack. Each call creates its own state, so two opened copies do
// not share loaded types.
int PbModule::open(lua_State* L) {
    const luaL_Reg functions[] = {{"load", entry<loadImpl>},   {"encode", entry<encodeImpl>},
                                  {"decode", entry<decodeImpl>}, {"clear", clearFn},
                                  {"type", entry<typeImpl>},   {"types", entry<typesImpl>},
                                  {"field", entry<fieldImpl>}, {"fields", fieldsFn},
                                  {"enum", entry<enumImpl>},   {nullptr, nullptr}};
    luaL_newlibtable(L, functions);
    // The slot is set to null before any further Lua call, so the finalizer finds either null or a
    // valid pointer, whichever later step fails.
    auto** slot = static_cast<PbState**>(lua_newuserdatauv(L, sizeof(PbState*), 0));
    *slot = nullptr;
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, gcState);
    lua_setfield(L, -2, "__gc");
    // Lua marks an object for finalization when its metatable is set, so `__gc` must already be in
    // the table. The state is allocated only after this, when the finalizer is in place to free
    // it.
    lua_setmetatable(L, -2);
    *slot = new PbState();
    // Gives every function the userdata as upvalue 1 and pops it; from then on the closures keep
    // the state alive.
    luaL_setfuncs(L, functions, 1);
    return 1;
}

}  // namespace luabind
