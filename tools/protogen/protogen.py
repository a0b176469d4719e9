#!/usr/bin/env python3
"""Message class generator.

Reads schema files (one class header line, then one line per field) and writes, for each
schema file, a C++ header and source with its message classes; optionally the sorted
class registry and equivalent .proto files (one per schema file, and one that imports them
all) for cross-checks against libprotobuf.

Schema format (blank lines and text after '#' are ignored):

    class ProtoItem struct          # kinds: struct, request, response, push
      1 index int32
      7 equip_info ProtoEquip       # a nested message
      5 prop repeated ProtoProp     # a list of nested messages
      3 hero_list repeated int32

Field types: int32 int64 uint32 uint64 float double string bytes bool, or a class name.
Numbered classes are named Proto + eight digits (kind x 10000000 + module x 1000 + number),
their first digit matching the kind (request 1, response 5, push 8); structures have
names without digits and no id.

Every fault is reported as "file:line: error: ..." and the generator exits with status 1
without writing anything.
"""

import argparse
import os
import re
import sys

SCALARS = {
    # word: (type code, C++ member type, default initialiser, .proto type)
    "int32": (1, "int32_t", " = 0", "int32"),
    "int64": (2, "int64_t", " = 0", "int64"),
    "uint32": (3, "uint32_t", " = 0", "uint32"),
    "uint64": (4, "uint64_t", " = 0", "uint64"),
    "float": (5, "float", " = 0", "float"),
    "double": (6, "double", " = 0", "double"),
    "string": (7, "std::string", "", "string"),
    "bytes": (9, "ProtoBytes", "", "bytes"),
    "bool": (10, "bool", " = false", "bool"),
}
MESSAGE_CODE = 8
REPEATED = 100
KIND_DIGIT = {"request": "1", "response": "5", "push": "8"}
KIND_CHAR = {"struct": "s", "request": "q", "response": "r", "push": "p"}

CPP_KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
co_return co_yield decltype default delete do double dynamic_cast else enum explicit export
extern false float for friend goto if inline int long mutable namespace new noexcept not not_eq
nullptr operator or or_eq private protected public register reinterpret_cast requires return
short signed sizeof static static_assert static_cast struct switch template this thread_local
throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t while
xor xor_eq final override import module
""".split())
# Names of the message base's own members, which a field must not hide.
BASE_MEMBERS = set("""
Serialize Deserialize Dispose reset classInfo className msgId field_size slot check_flag_index
serialize_stream unserialize_stream fieldAs init_fields pattern_construct pattern_reset
pattern_serialize pattern_deserialize m_field_list m_field_size m_slots kClassInfo kClassName
kMsgId member bindSlot m_info sync_slots refresh_slots reset_field reset_members decode_body decode_nested
recycle_list m_slot_phase SlotPhase holds_defaults release_held clean_spares
""".split())

IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
CLASS_NAME = re.compile(r"^Proto[A-Za-z0-9_]+$")
NUMBERED = re.compile(r"^Proto(\d{8})$")


class SchemaError(Exception):
    pass


class Field:
    def __init__(self, number, name, type_word, repeated, where):
        self.number = number
        self.name = name
        self.type_word = type_word
        self.repeated = repeated
        self.where = where
        self.cpp_name = name + "_" if (name in CPP_KEYWORDS or name in BASE_MEMBERS) else name

    @property
    def is_message(self):
        return self.type_word not in SCALARS

    @property
    def code(self):
        base = MESSAGE_CODE if self.is_message else SCALARS[self.type_word][0]
        return base + (REPEATED if self.repeated else 0)


class ProtoClass:
    def __init__(self, name, kind, where, schema):
        self.name = name
        self.kind = kind
        self.where = where
        self.schema = schema
        self.fields = []
        m = NUMBERED.match(name)
        self.msg_id = int(m.group(1)) if m else 0


def parse_schema(path, display):
    classes = []
    current = None
    with open(path, encoding="utf-8") as fh:
        for lineno, raw in enumerate(fh, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            where = "%s:%d" % (display, lineno)
            words = line.split()
            if words[0] == "class":
                if len(words) != 3:
                    raise SchemaError("%s: error: expected 'class <Name> <kind>'" % where)
                name, kind = words[1], words[2]
                if kind not in KIND_CHAR:
                    raise SchemaError("%s: error: unknown class kind '%s' (struct, request, response or push)" % (where, kind))
                if not CLASS_NAME.match(name):
                    raise SchemaError("%s: error: class name '%s' must be 'Proto' followed by letters, digits or '_'" % (where, name))
                m = NUMBERED.match(name)
                if kind == "struct":
                    if any(c.isdigit() for c in name):
                        raise SchemaError("%s: error: structure '%s' must have a name without digits" % (where, name))
                else:
                    if not m:
                        raise SchemaError("%s: error: %s '%s' must be named Proto followed by its eight-digit id" % (where, kind, name))
                    digits = m.group(1)
                    if digits[0] != KIND_DIGIT[kind]:
                        raise SchemaError("%s: error: id %s of '%s' starts with %s but a %s id starts with %s"
                                          % (where, digits, name, digits[0], kind, KIND_DIGIT[kind]))
                    module, number = int(digits[1:5]), int(digits[5:])
                    if not (100 <= module <= 999) or not (1 <= number <= 999):
                        raise SchemaError("%s: error: id %s of '%s' has module %d and number %d (module from 100, number 1 to 999)"
                                          % (where, digits, name, module, number))
                current = ProtoClass(name, kind, where, display)
                classes.append(current)
                continue
            if current is None:
                raise SchemaError("%s: error: field line before any 'class' line" % where)
            if len(words) == 3:
                num, name, type_word = words
                repeated = False
            elif len(words) == 4 and words[2] == "repeated":
                num, name, _, type_word = words
                repeated = True
            else:
                raise SchemaError("%s: error: expected '<number> <name> [repeated] <type>'" % where)
            if not num.isdigit():
                raise SchemaError("%s: error: field number '%s' is not a number" % (where, num))
            number = int(num)
            if not IDENT.match(name):
                raise SchemaError("%s: error: field name '%s' is not an identifier" % (where, name))
            if type_word not in SCALARS and not CLASS_NAME.match(type_word):
                raise SchemaError("%s: error: unknown field type '%s'" % (where, type_word))
            for f in current.fields:
                if f.name == name:
                    raise SchemaError("%s: error: duplicate field '%s' in class '%s' (first at %s)" % (where, name, current.name, f.where))
                if f.number == number:
                    raise SchemaError("%s: error: duplicate field number %d in class '%s' (first at %s)" % (where, number, current.name, f.where))
            expected = len(current.fields) + 1
            if number != expected:
                raise SchemaError("%s: error: field number %d in class '%s' leaves a gap or is out of order (expected %d)"
                                  % (where, number, current.name, expected))
            current.fields.append(Field(number, name, type_word, repeated, where))
    return classes


def check_all(classes):
    by_name = {}
    for c in classes:
        if c.name in by_name:
            raise SchemaError("%s: error: duplicate class '%s' (first at %s)" % (c.where, c.name, by_name[c.name].where))
        by_name[c.name] = c
        if not c.fields:
            raise SchemaError("%s: error: class '%s' has no fields" % (c.where, c.name))
    for c in classes:
        for f in c.fields:
            if f.is_message and f.type_word not in by_name:
                raise SchemaError("%s: error: unknown nested class '%s' in field '%s' of '%s'" % (f.where, f.type_word, f.name, c.name))
    # Single nested members are made at construction, so they must not form a cycle.
    state = {}

    def visit(c, chain):
        state[c.name] = 1
        for f in c.fields:
            if f.is_message and not f.repeated:
                n = by_name[f.type_word]
                if state.get(n.name) == 1:
                    raise SchemaError("%s: error: single nested fields form a cycle: %s" % (f.where, " -> ".join(chain + [c.name, n.name])))
                if n.name not in state:
                    visit(n, chain + [c.name])
        state[c.name] = 2

    for c in classes:
        if c.name not in state:
            visit(c, [])
    return by_name


def cpp_member(f):
    if f.is_message:
        return ("ProtoList<%s>" if f.repeated else "ProtoRef<%s>") % f.type_word, ""
    code, cpp, init, _ = SCALARS[f.type_word]
    if f.repeated:
        return "std::vector<%s>" % cpp, ""
    return cpp, init


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            if fh.read() == text:
                return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as fh:
        fh.write(text)
    os.replace(tmp, path)


def gen_header(stem, classes, ns, include_prefix):
    out = ["#pragma once", "// Generated from %s.schema by tools/protogen/protogen.py; do not edit." % stem,
           "#include <cstdint>", "#include <string>", "#include <vector>", "",
           '#include "protocol/runtime/ProtoMessage.h"', ""]
    if ns:
        out.append("namespace %s {" % ns)
        out.append("")
    refs = sorted({f.type_word for c in classes for f in c.fields if f.is_message})
    for r in refs:
        out.append("class %s;" % r)
    if refs:
        out.append("")
    for c in classes:
        out.append("class %s final : public ProtoMessage {" % c.name)
        out.append("public:")
        for f in c.fields:
            t, init = cpp_member(f)
            out.append("    %s %s%s;" % (t, f.cpp_name, init))
        out.append("")
        out.append("    static const ProtoClassInfo kClassInfo;")
        out.append('    static constexpr const char* kClassName = "%s";' % c.name)
        out.append("    static constexpr int32_t kMsgId = %d;" % c.msg_id)
        out.append("    %s();" % c.name)
        out.append("    void Serialize(ProtoWriterStream& writer) override;")
        out.append("    void Deserialize(ProtoReaderStream& reader) override;")
        out.append("    void reset() override;")
        out.append("};")
        out.append("")
    if ns:
        out.append("}  // namespace %s" % ns)
    return "\n".join(out) + "\n"


WIRE_OF_CODE = {1: 0, 2: 0, 3: 0, 4: 0, 10: 0, 5: 5, 6: 1, 7: 2, 8: 2, 9: 2}
NUMBER_CODES = (1, 2, 3, 4, 5, 6, 10)
VARINT_READ = {
    1: "static_cast<int32_t>(protowire::varint(p, end))",
    2: "static_cast<int64_t>(protowire::varint(p, end))",
    3: "static_cast<uint32_t>(protowire::varint(p, end))",
    4: "protowire::varint(p, end)",
    5: "protowire::fixed<float>(p, end)",
    6: "protowire::fixed<double>(p, end)",
    10: "static_cast<int32_t>(protowire::varint(p, end)) != 0",
}


def varint_len(v):
    n = 1
    while v >= 0x80:
        v >>= 7
        n += 1
    return n


def field_tag(f):
    return (f.number << 3) | WIRE_OF_CODE[f.code % 100]


def gen_decoder(c):
    """The class's decoder: numbers zeroed, a switch on the key with each field read inline,
    the table-driven step for any other key, then the fields the body did not carry reset."""
    n = c.name
    words = (len(c.fields) + 63) // 64
    has_nested = any(f.is_message for f in c.fields)
    out = ["void decode_%s(ProtoMessage& self, const uint8_t* p, const uint8_t* end, int depth, bool fresh) {" % n,
           "    auto& m = static_cast<%s&>(self);" % n]
    for f in c.fields:
        if f.code in NUMBER_CODES:
            out.append("    m.%s = %s;" % (f.cpp_name, "false" if f.code == 10 else "0"))
    out.append("    uint64_t seen[%d] = {};" % words)
    out.append("    ProtoCodec::decoding(m);")
    out.append("    while (p < end) {")
    out.append("        const uint64_t key = protowire::varint(p, end);")
    out.append("        switch (key) {")
    for i, f in enumerate(c.fields):
        w, bit = i // 64, "0x%xull" % (1 << (i % 64))
        mark = "seen[%d] |= %s;" % (w, bit)
        met = "(seen[%d] & %s)" % (w, bit)
        code, base = f.code, f.code % 100
        mem = "m." + f.cpp_name
        nested = "&%s::kClassInfo" % f.type_word if f.is_message else ""
        if code in NUMBER_CODES:
            body = "%s = %s;" % (mem, VARINT_READ[code])
        elif code == 7:
            body = "ProtoCodec::readString(%s, p, end); %s" % (mem, mark)
        elif code == 9:
            body = "ProtoCodec::readBytes(%s, p, end); %s" % (mem, mark)
        elif code == 8:
            body = "if (ProtoCodec::readNested(%s, %s, p, end, depth, fresh)) %s" % (mem, nested, mark)
        elif code == 108:
            body = "ProtoCodec::readElement(%s, %s, !%s, p, end, depth); %s" % (mem, nested, met, mark)
        else:
            if base == 7:
                read = "ProtoCodec::readString(%s.emplace_back(), p, end);" % mem
            elif base == 9:
                read = "ProtoCodec::appendBytes(%s, p, end);" % mem
            else:
                read = "%s.push_back(%s);" % (mem, VARINT_READ[base])
            body = "if (!%s) { ProtoCodec::startList(%s); %s } %s" % (met, mem, mark, read)
        out.append("            case %d: %s continue;" % (field_tag(f), body))
    out.append("            default: p = ProtoCodec::decodeField(m, key, p, end, depth, fresh, seen); continue;")
    out.append("        }")
    out.append("    }")
    for i, f in enumerate(c.fields):
        if f.code in NUMBER_CODES:
            continue
        met = "(seen[%d] & 0x%xull)" % (i // 64, 1 << (i % 64))
        mem = "m." + f.cpp_name
        if f.code == 108:
            out.append("    ProtoCodec::finishList(%s, &%s::kClassInfo, %s != 0);" % (mem, f.type_word, met))
        elif f.code == 8:
            out.append("    if (!%s) ProtoCodec::absentNested(%s, &%s::kClassInfo, fresh);" % (met, mem, f.type_word))
        else:
            out.append("    if (!%s) %s.clear();" % (met, mem))
    if not has_nested:
        out.append("    (void)depth;")
        out.append("    (void)fresh;")
    out.append("}")
    return out


def may_be_empty(c, by_name, memo={}):
    """False when the class always writes something: a single float or double field, directly
    or in a single nested member (those form no cycles)."""
    if c.name not in memo:
        memo[c.name] = not any(f.code in (5, 6) or (f.code == 8 and not may_be_empty(by_name[f.type_word], by_name))
                               for f in c.fields)
    return memo[c.name]


def gen_encoder(c, by_name):
    """The class's encoder: fields back to front, keys as constants, room for each run of
    adjacent number fields made once."""
    n = c.name
    out = ["uint8_t* encode_%s(const ProtoMessage& self, ProtoEncoder& e, uint8_t* cur, int depth) {" % n,
           "    const auto& m = static_cast<const %s&>(self);" % n]
    fields = list(reversed(c.fields))
    k = 0
    while k < len(fields):
        f = fields[k]
        if f.code in NUMBER_CODES:
            run = []
            while k < len(fields) and fields[k].code in NUMBER_CODES:
                run.append(fields[k])
                k += 1
            room = sum(varint_len(field_tag(x)) + {5: 4, 6: 8}.get(x.code, 10) for x in run)
            out.append("    cur = ProtoCodec::reserve(e, cur, %d);" % room)
            for x in run:
                mem, tag = "m." + x.cpp_name, field_tag(x)
                put = "cur = protowire::putTag<%d>(" % tag
                if x.code == 1:
                    out.append("    if (%s != 0) %sprotowire::putVarint(cur, static_cast<uint64_t>(static_cast<int64_t>(%s))));" % (mem, put, mem))
                elif x.code == 2:
                    out.append("    if (%s != 0) %sprotowire::putVarint(cur, static_cast<uint64_t>(%s)));" % (mem, put, mem))
                elif x.code in (3, 4):
                    out.append("    if (%s != 0) %sprotowire::putVarint(cur, %s));" % (mem, put, mem))
                elif x.code == 10:
                    out.append("    if (%s) %sprotowire::putVarint(cur, 1));" % (mem, put))
                else:
                    out.append("    %sprotowire::putBlock(cur, &%s, %d));" % (put, mem, 4 if x.code == 5 else 8))
            continue
        mem, tag, base = "m." + f.cpp_name, field_tag(f), f.code % 100
        if f.code == 7:
            out.append("    cur = ProtoCodec::putString<%d>(e, cur, %s);" % (tag, mem))
        elif f.code == 9:
            out.append("    cur = ProtoCodec::putBytes<%d>(e, cur, %s);" % (tag, mem))
        elif f.code == 8:
            out.append("    cur = ProtoCodec::putNested<%d, %s>(e, cur, %s, depth, &%s::kClassInfo);"
                       % (f.number, "true" if may_be_empty(by_name[f.type_word], by_name) else "false", mem, f.type_word))
        elif f.code == 108:
            out.append("    cur = ProtoCodec::putList<%d>(e, cur, %s, depth, &%s::kClassInfo);" % (f.number, mem, f.type_word))
        elif base in (5, 6):
            out.append("    cur = ProtoCodec::putFixeds<%d>(e, cur, %s);" % (tag, mem))
        elif base in (7, 9):
            out.append("    cur = ProtoCodec::putBlocks<%d>(e, cur, %s);" % (tag, mem))
        else:
            out.append("    cur = ProtoCodec::putVarints<%d>(e, cur, %s);" % (tag, mem))
        k += 1
    if not any(f.is_message for f in c.fields):
        out.append("    (void)depth;")
    if all(f.code in NUMBER_CODES for f in c.fields):
        out.append("    (void)e;")
    out.append("    return cur;")
    out.append("}")
    return out


def gen_defaults(c):
    """Whether every member holds its default (a float or double by its bits, as 0.0)."""
    n = c.name
    terms = []
    for f in c.fields:
        mem = "m." + f.cpp_name
        if f.code in (1, 2, 3, 4):
            terms.append("%s == 0" % mem)
        elif f.code == 10:
            terms.append("!%s" % mem)
        elif f.code == 5:
            terms.append("std::bit_cast<uint32_t>(%s) == 0" % mem)
        elif f.code == 6:
            terms.append("std::bit_cast<uint64_t>(%s) == 0" % mem)
        elif f.code == 8:
            terms.append("ProtoCodec::nestedDefaults(%s)" % mem)
        else:
            terms.append("%s.empty()" % mem)
    out = ["bool defaults_%s(const ProtoMessage& self) {" % n,
           "    const auto& m = static_cast<const %s&>(self);" % n,
           "    return " + ("\n           && ".join(terms) if terms else "true") + ";",
           "}"]
    return out


def gen_source(stem, classes, ns, include_prefix, header_of, own_header, by_name):
    deps = sorted({header_of[f.type_word] for c in classes for f in c.fields if f.is_message} - {own_header})
    out = ["// Generated from %s.schema by tools/protogen/protogen.py; do not edit." % stem,
           '#include "%s"' % own_header, "", "#include <bit>", "#include <cstddef>", "#include <memory>", "",
           '#include "protocol/runtime/ProtoCodec.h"', ""]
    for d in deps:
        out.append('#include "%s"' % d)
    if deps:
        out.append("")
    out.append('#pragma GCC diagnostic ignored "-Winvalid-offsetof"')
    out.append("")
    if ns:
        out.append("namespace %s {" % ns)
        out.append("")
    out.append("namespace {")
    for c in classes:
        out.append("std::shared_ptr<ProtoMessage> make_%s() { return std::make_shared<%s>(); }" % (c.name, c.name))
        out.append("const ProtoFieldInfo kFields_%s[] = {" % c.name)
        for f in c.fields:
            nested = "&%s::kClassInfo" % f.type_word if f.is_message else "nullptr"
            out.append('    {"%s", "%s", %d, %d, %s, static_cast<uint32_t>(offsetof(%s, %s))},'
                       % (f.name, f.cpp_name, f.number, f.code, nested, c.name, f.cpp_name))
        out.append("};")
        out.extend(gen_decoder(c))
        out.extend(gen_encoder(c, by_name))
        out.extend(gen_defaults(c))
    out.append("}  // namespace")
    out.append("")
    for c in classes:
        n = c.name
        out.append("const ProtoClassInfo %s::kClassInfo = {\"%s\", %d, '%s', %d, kFields_%s, &make_%s, nullptr, &decode_%s, &encode_%s, &defaults_%s};"
                   % (n, n, c.msg_id, KIND_CHAR[c.kind], len(c.fields), n, n, n, n, n))
        made = " ".join("%s.setBase(std::make_shared<%s>());" % (f.cpp_name, f.type_word)
                        for f in c.fields if f.is_message and not f.repeated)
        out.append("%s::%s() : ProtoMessage(&kClassInfo) {%s}" % (n, n, " " + made + " " if made else ""))
        out.append("void %s::Serialize(ProtoWriterStream& writer) { pattern_serialize(writer); }" % n)
        out.append("void %s::Deserialize(ProtoReaderStream& reader) { pattern_deserialize(reader); }" % n)
        out.append("void %s::reset() { pattern_reset(); }" % n)
        out.append("")
    if ns:
        out.append("}  // namespace %s" % ns)
    return "\n".join(out) + "\n"


def gen_registry(classes, ns, headers):
    pre = ns + "::" if ns else ""
    out = ["// Generated by tools/protogen/protogen.py; do not edit.",
           '#include "protocol/runtime/ProtoRegistry.h"', ""]
    for h in sorted(set(headers)):
        out.append('#include "%s"' % h)
    out.append("")
    out.append("namespace {")
    out.append("const ProtoClassInfo* const kClasses[] = {")
    for c in sorted(classes, key=lambda c: c.name.encode("utf-8")):
        out.append("    &%s%s::kClassInfo," % (pre, c.name))
    out.append("};")
    out.append("}  // namespace")
    out.append("")
    out.append("const ProtoClassInfo* const* ProtoRegistry::classes() { return kClasses; }")
    out.append("size_t ProtoRegistry::count() { return sizeof(kClasses) / sizeof(kClasses[0]); }")
    return "\n".join(out) + "\n"


def proto_groups(per_file):
    """Schema files whose classes refer to each other in a cycle share one .proto (imports
    may not form cycles): a map from each schema stem to the stem of its group's file."""
    owner = {c.name: stem for stem, classes in per_file for c in classes}
    deps = {stem: sorted({owner[f.type_word] for c in classes for f in c.fields if f.is_message} - {stem})
            for stem, classes in per_file}
    order = [stem for stem, _ in per_file]
    # Tarjan's strongly connected components, iteratively.
    index, low, on_stack, stack, comps = {}, {}, set(), [], []
    for root in order:
        if root in index:
            continue
        work = [(root, 0)]
        while work:
            v, i = work.pop()
            if i == 0:
                index[v] = low[v] = len(index)
                stack.append(v)
                on_stack.add(v)
            if i < len(deps[v]):
                work.append((v, i + 1))
                w = deps[v][i]
                if w not in index:
                    work.append((w, 0))
                elif w in on_stack:
                    low[v] = min(low[v], index[w])
                continue
            if low[v] == index[v]:
                comp = []
                while True:
                    w = stack.pop()
                    on_stack.discard(w)
                    comp.append(w)
                    if w == v:
                        break
                comps.append(comp)
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[v])
    group = {}
    for comp in comps:
        head = min(comp, key=order.index)
        for stem in comp:
            group[stem] = head
    return group, deps


def gen_proto_file(stem, per_file, group, deps, package):
    """The .proto of one schema file: the classes of its group when it heads the group, else
    only a public import of the group's file."""
    out = ["// Generated by tools/protogen/protogen.py for cross-checks only; do not edit.",
           'syntax = "proto3";', "package %s;" % package, ""]
    head = group[stem]
    if head != stem:
        out.append('import public "%s.proto";' % head)
        return "\n".join(out) + "\n"
    members = [s for s, _ in per_file if group[s] == stem]
    imports = sorted({group[d] for s in members for d in deps[s]} - {stem})
    for d in imports:
        out.append('import "%s.proto";' % d)
    if imports:
        out.append("")
    for s, classes in per_file:
        if group[s] != stem:
            continue
        for c in classes:
            out.append("message %s {" % c.name)
            for f in c.fields:
                t = f.type_word if f.is_message else SCALARS[f.type_word][3]
                out.append("  %s%s %s = %d;" % ("repeated " if f.repeated else "", t, f.name, f.number))
            out.append("}")
    return "\n".join(out) + "\n"


def gen_proto_umbrella(per_file, package):
    out = ["// Generated by tools/protogen/protogen.py for cross-checks only; do not edit.",
           'syntax = "proto3";', "package %s;" % package, ""]
    for stem, _ in per_file:
        out.append('import public "%s.proto";' % stem)
    return "\n".join(out) + "\n"


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", required=True, help="directory the schema paths are relative to")
    ap.add_argument("--out-dir", required=True, help="directory for the generated files")
    ap.add_argument("--include-prefix", default="protocol/messages", help="include path of the generated headers")
    ap.add_argument("--namespace", default="", help="C++ namespace of the classes (none by default)")
    ap.add_argument("--registry", help="write the sorted class registry to this file")
    ap.add_argument("--proto", help="write an equivalent .proto here that imports one .proto per schema file, "
                                    "written beside it under the schema's path")
    ap.add_argument("--proto-package", default="pbcheck")
    ap.add_argument("--check-only", action="store_true", help="check the schema, write nothing")
    ap.add_argument("schemas", nargs="+")
    args = ap.parse_args(argv)

    all_classes = []
    per_file = []
    try:
        for path in args.schemas:
            rel = os.path.relpath(os.path.abspath(path), os.path.abspath(args.root))
            if rel.startswith(".."):
                rel = os.path.basename(path)
            display = path
            if not os.path.isfile(path):
                raise SchemaError("%s: error: schema file not found" % display)
            classes = parse_schema(path, display)
            stem = os.path.splitext(rel)[0].replace(os.sep, "/")
            per_file.append((stem, classes))
            all_classes.extend(classes)
        by_name = check_all(all_classes)
    except SchemaError as e:
        print(str(e), file=sys.stderr)
        return 1
    if args.check_only:
        return 0

    header_of = {}
    for stem, classes in per_file:
        for c in classes:
            header_of[c.name] = "%s/%s.h" % (args.include_prefix, stem)
    for stem, classes in per_file:
        own = "%s/%s.h" % (args.include_prefix, stem)
        base = os.path.join(args.out_dir, stem)
        write_if_changed(base + ".h", gen_header(os.path.basename(stem), classes, args.namespace, args.include_prefix))
        write_if_changed(base + ".cpp", gen_source(os.path.basename(stem), classes, args.namespace, args.include_prefix, header_of, own, by_name))
    if args.registry:
        write_if_changed(args.registry, gen_registry(all_classes, args.namespace, [header_of[c.name] for c in all_classes]))
    if args.proto:
        group, deps = proto_groups(per_file)
        proto_dir = os.path.dirname(os.path.abspath(args.proto))
        for stem, _ in per_file:
            write_if_changed(os.path.join(proto_dir, stem + ".proto"),
                             gen_proto_file(stem, per_file, group, deps, args.proto_package))
        write_if_changed(args.proto, gen_proto_umbrella(per_file, args.proto_package))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
