#pragma once
// Generated description of one message class: its name, message id and field table. The
// codec, the class pattern and the script binding all work from these tables, so each
// generated class is only its typed members and a pointer to its table.
#include <cstdint>
#include <memory>
#include <string_view>

class ProtoEncoder;
class ProtoMessage;
struct ProtoClassInfo;
struct ProtoClassPlan;

struct ProtoFieldInfo {
    const char* name;       ///< schema name, as scripts see it
    const char* cpp_name;   ///< member name in C++ (a keyword gets a trailing '_')
    uint32_t number;        ///< field number on the wire, 1-based slot position
    uint64_t type;          ///< ProtoFieldType code
    const ProtoClassInfo* nested;  ///< class of a message field or list element, else null
    uint32_t offset;        ///< byte offset of the member in the object
};

struct ProtoClassInfo {
    const char* name;       ///< registered class name ("ProtoItem", "Proto10105001")
    int32_t msg_id;         ///< message id, 0 for a structure message
    char kind;              ///< 's' structure, 'q' request, 'r' response, 'p' push
    uint32_t field_count;
    const ProtoFieldInfo* fields;
    std::shared_ptr<ProtoMessage> (*create)();
    /// Reset plan derived from the field table on first use by the message runtime.
    mutable const ProtoClassPlan* plan = nullptr;
    /// The class's own decoder of a body into a message of the class (all fields met take
    /// their values, the others their defaults); null: the table-driven one serves.
    void (*decode)(ProtoMessage& msg, const uint8_t* p, const uint8_t* end, int depth, bool fresh) = nullptr;
    /// The class's own encoder, writing the body back to front before `cur`; null: the
    /// table-driven one serves.
    uint8_t* (*encode)(const ProtoMessage& msg, ProtoEncoder& encoder, uint8_t* cur, int depth) = nullptr;
    /// True when every member holds its default (false when unsure); null: by the table.
    bool (*holds_defaults)(const ProtoMessage& msg) = nullptr;

    /// The field with this schema name, or null.
    const ProtoFieldInfo* findField(std::string_view schemaName) const {
        for (uint32_t i = 0; i < field_count; ++i)
            if (schemaName == fields[i].name) return &fields[i];
        return nullptr;
    }
};
