#pragma once
// Base of every message class. Generated classes hold their fields as typed public members
// and describe them in a static ProtoClassInfo table (type code, nested class, member
// offset). Each generated class also brings its own decoder, encoder and default check
// (ProtoCodec.h); the class pattern (reset, Serialize, Deserialize) and everything those do
// not cover inline run from the table here.
//
// Decoding goes straight from the bytes into the members in one pass: each field met takes
// its value, and afterwards only the fields the body did not carry are set back to their
// defaults (nested members and list elements that nobody else holds are decoded into again).
// Encoding is done by ProtoEncoder from the members. The field slots (one per schema field,
// slot i serving field number i + 1) are a view for the slot-level codec API: they are made
// on first access and refreshed from the members when a Serialize, Deserialize or reset ran
// since, so nothing pays for them unless they are looked at.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/runtime/IObjectInPool.h"
#include "protocol/runtime/ProtoClassInfo.h"
#include "protocol/runtime/ProtoClassPlan.h"
#include "protocol/runtime/ProtoField.h"
#include "protocol/runtime/ProtoList.h"
#include "protocol/runtime/ProtoReaderStream.h"
#include "protocol/runtime/ProtoRef.h"
#include "protocol/runtime/ProtoWriterStream.h"

/// Member C++ type of each type code, for checked access by field index.
template <class T> struct ProtoMemberCode { static constexpr uint64_t code = 0; };
template <> struct ProtoMemberCode<int32_t> { static constexpr uint64_t code = 1; };
template <> struct ProtoMemberCode<int64_t> { static constexpr uint64_t code = 2; };
template <> struct ProtoMemberCode<uint32_t> { static constexpr uint64_t code = 3; };
template <> struct ProtoMemberCode<uint64_t> { static constexpr uint64_t code = 4; };
template <> struct ProtoMemberCode<float> { static constexpr uint64_t code = 5; };
template <> struct ProtoMemberCode<double> { static constexpr uint64_t code = 6; };
template <> struct ProtoMemberCode<std::string> { static constexpr uint64_t code = 7; };
template <> struct ProtoMemberCode<ProtoRefBase> { static constexpr uint64_t code = 8; };
template <> struct ProtoMemberCode<ProtoBytes> { static constexpr uint64_t code = 9; };
template <> struct ProtoMemberCode<bool> { static constexpr uint64_t code = 10; };
template <> struct ProtoMemberCode<std::vector<int32_t>> { static constexpr uint64_t code = 101; };
template <> struct ProtoMemberCode<std::vector<int64_t>> { static constexpr uint64_t code = 102; };
template <> struct ProtoMemberCode<std::vector<uint32_t>> { static constexpr uint64_t code = 103; };
template <> struct ProtoMemberCode<std::vector<uint64_t>> { static constexpr uint64_t code = 104; };
template <> struct ProtoMemberCode<std::vector<float>> { static constexpr uint64_t code = 105; };
template <> struct ProtoMemberCode<std::vector<double>> { static constexpr uint64_t code = 106; };
template <> struct ProtoMemberCode<std::vector<std::string>> { static constexpr uint64_t code = 107; };
template <> struct ProtoMemberCode<ProtoListBase> { static constexpr uint64_t code = 108; };
template <> struct ProtoMemberCode<std::vector<ProtoBytes>> { static constexpr uint64_t code = 109; };
template <> struct ProtoMemberCode<std::vector<bool>> { static constexpr uint64_t code = 110; };

class ProtoMessage : public IObjectInPool {
public:
    ProtoMessage() = default;
    explicit ProtoMessage(const ProtoClassInfo* info) : m_field_size(info ? info->field_count : 0), m_info(info) {}
    ProtoMessage(const ProtoMessage&) = delete;
    ProtoMessage& operator=(const ProtoMessage&) = delete;
    ~ProtoMessage() override;

    /// Encodes the message; the base writes nothing.
    virtual void Serialize(ProtoWriterStream& writer);
    /// Replaces the message's values with a body; the base reads nothing.
    virtual void Deserialize(ProtoReaderStream& reader);
    /// Hands the message back to the factory under its class name, which resets it.
    virtual void Dispose();
    /// Every member and slot back to its default; the base does nothing.
    void reset() override {}

    /// Generated description of the class; null for a bare ProtoMessage.
    const ProtoClassInfo* classInfo() const { return m_info; }
    /// Registered class name; empty for a bare ProtoMessage.
    const char* className() const { return m_info ? m_info->name : ""; }
    /// Message id of a numbered message, 0 for a structure.
    int32_t msgId() const { return m_info ? m_info->msg_id : 0; }

    uint64_t field_size() const { return m_field_size; }
    /// Slot of field number i + 1 (no check); brings the slot view up to date first.
    ProtoField& slot(size_t i) {
        sync_slots();
        return m_field_list[i];
    }
    const ProtoField& slot(size_t i) const {
        sync_slots();
        return m_field_list[i];
    }
    /// True when 1 <= flag_index <= the slot count.
    bool check_flag_index(uint64_t flag_index) const { return flag_index >= 1 && flag_index <= m_field_size; }

    /// Writes every slot in slot order.
    void serialize_stream(ProtoWriterStream& writer);
    /// Reads fields into the slots until the reader has no bytes left; a key of wire type 3,
    /// 4, 6 or 7 reads nothing. Throws ProtoDecodeError for an unknown nested class.
    void unserialize_stream(ProtoReaderStream& reader);

    /// Address of the member of field index i (0-based), typed; null when T is not the
    /// member's type. ProtoRefBase and ProtoListBase serve for nested and list members.
    template <class T>
    T* fieldAs(size_t i) {
        if (!m_info || i >= m_info->field_count || ProtoMemberCode<T>::code != m_info->fields[i].type) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + m_info->fields[i].offset);
    }

    // Value writers of one slot, by base type (single or repeated).
    static void write_int32_value(ProtoWriterStream& s, uint64_t flag_index, const ProtoField& f);
    static void write_int64_value(ProtoWriterStream& s, uint64_t flag_index, const ProtoField& f);
    static void write_uint32_value(ProtoWriterStream& s, uint64_t flag_index, const ProtoField& f);
    static void write_uint64_value(ProtoWriterStream& s, uint64_t flag_index, const ProtoField& f);
    static void write_float_value(ProtoWriterStream& s, uint64_t flag_index, const ProtoField& f);
    static void write_double_value(ProtoWriterStream& s, uint64_t flag_index, const ProtoField& f);
    static void write_string_value(ProtoWriterStream& s, uint64_t flag_index, const ProtoField& f);
    static void write_message_value(ProtoWriterStream& s, uint64_t flag_index, const ProtoField& f);
    static void write_bytes_value(ProtoWriterStream& s, uint64_t flag_index, const ProtoField& f);

    // Value readers of one slot: a single slot takes the value, a repeated one appends it.
    static void read_int32_value(ProtoReaderStream& s, ProtoField& f);
    static void read_bool_value(ProtoReaderStream& s, ProtoField& f);
    static void read_int64_value(ProtoReaderStream& s, ProtoField& f);
    static void read_uint32_value(ProtoReaderStream& s, ProtoField& f);
    static void read_uint64_value(ProtoReaderStream& s, ProtoField& f);
    static void read_float_value(ProtoReaderStream& s, ProtoField& f);
    static void read_double_value(ProtoReaderStream& s, ProtoField& f);
    static void read_string_value(ProtoReaderStream& s, ProtoField& f);
    static void read_bytes_value(ProtoReaderStream& s, ProtoField& f);
    /// Reads a nested body; a zero-length list element becomes a default instance.
    static void read_message_value(ProtoReaderStream& s, ProtoField& f);
    /// Reads a packed run of a repeated numeric slot (wire type 2).
    static void read_packed_value(ProtoReaderStream& s, ProtoField& f);

protected:
    /// Makes the slot view: m_field_size new slots, typed from the class table.
    void init_fields();
    // The class pattern, run from the class table.
    void pattern_construct();
    void pattern_reset();
    void pattern_serialize(ProtoWriterStream& writer);
    void pattern_deserialize(ProtoReaderStream& reader);

    /// The slot view; null until first looked at.
    mutable ProtoField* m_field_list = nullptr;
    uint64_t m_field_size = 0;

private:
    friend class ProtoCodec;
    friend class ProtoEncoder;

    /// What the members were last through, which decides how the slot view is refreshed.
    enum class SlotPhase : uint8_t { Synced, Bound, Decoded };

    template <class T, class F>
    T& member(const F& f) {
        return *reinterpret_cast<T*>(reinterpret_cast<char*>(this) + f.offset);
    }
    void sync_slots() const {
        if (m_slot_phase != SlotPhase::Synced || !m_field_list) refresh_slots();
    }
    void refresh_slots() const;
    void bindSlot(const ProtoFieldInfo& f, ProtoField& s) const;

    void reset_field(const ProtoClassPlan::Entry& f);
    /// True when every member is known to hold its default (a quick check: false when unsure).
    bool holds_defaults() const;
    void reset_members();
    /// Decodes [p, end) into the members (fields absent from it get their defaults). A
    /// `fresh` message stands for a new instance (a reused spare): nothing below it that
    /// someone else holds may stay attached.
    void decode_body(const uint8_t* p, const uint8_t* end, int depth, bool fresh);
    /// Decodes a nested body one level below `depth`; fails past the nesting limit.
    void decode_nested(const uint8_t* p, const uint8_t* end, int depth, bool fresh);
    /// One field by the class table, its key read; `seen` marks the fields met (a bit per
    /// field index). Answers where reading goes on.
    const uint8_t* decode_field(uint64_t key, const uint8_t* p, const uint8_t* end, int depth, bool fresh, uint64_t* seen);
    /// A single nested field's body [p, end) of length at least 1 into the member.
    static void decode_into_ref(ProtoRefBase& ref, const ProtoClassInfo* nested, const uint8_t* p, const uint8_t* end,
                                int depth, bool fresh);
    /// A message list element's body, past those the body gave so far (`m_fill`).
    static void decode_element(ProtoListBase& list, const ProtoClassInfo* nested, const uint8_t* p, const uint8_t* end,
                               int depth);
    /// A message list after the body: emptied when the body had none of it, spares cleaned.
    static void finish_list(ProtoListBase& list, const ProtoClassInfo* nested, bool seen);
    /// A single nested member that the body did not carry: back to its defaults.
    static void absent_nested(ProtoRefBase& ref, const ProtoClassInfo* nested, bool fresh);
    /// Empties a message list: held elements are reset and let go, free ones become
    /// spares (cleared of held messages below them now when `clean`, else when the decode
    /// in progress ends).
    static void recycle_list(ProtoListBase& list, const ProtoClassInfo* nested, bool clean);
    /// Clears the spares that the decode just ended did not reuse.
    static void clean_spares(ProtoListBase& list);
    /// Lets go of every message below this one that someone else holds, reset, as a
    /// recursive reset would; what stays is held by nobody else and may be decoded into again.
    void release_held();

    const ProtoClassInfo* m_info = nullptr;
    mutable SlotPhase m_slot_phase = SlotPhase::Bound;
};
