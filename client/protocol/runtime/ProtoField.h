#pragma once
// One field slot of a message: type code, nested class, 8-byte value, text and object.
// The slot-level value writers and readers work on slots; a generated message shows its
// members through a slot view that it makes only when asked (ProtoMessage::slot).
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/runtime/BaseField.h"
#include "protocol/runtime/ProtoClassInfo.h"
#include "protocol/runtime/ProtoFieldType.h"
#include "protocol/runtime/ProtoObject.h"

class ProtoField {
public:
    ProtoField() { _base_val._ulong_val = 0; }

    /// Clears all five parts: type 0, no class, value 0, no text, no object.
    void reset();

    uint64_t field_type() const { return _field_type; }
    void field_type(uint64_t code) { _field_type = code; }
    /// Class name of the nested message for codes 8 and 108; empty when unset.
    std::string_view field_type_name() const { return _field_type_info ? _field_type_info->name : ""; }
    /// Sets the nested class by registered name; an unknown name leaves no class, and a
    /// body that carries the field then fails to decode.
    void field_type_name(std::string_view name);
    const ProtoClassInfo* field_type_info() const { return _field_type_info; }
    void field_type_info(const ProtoClassInfo* info) { _field_type_info = info; }

    uint64_t base_field_type() const { return _field_type % 100; }
    bool is_array() const { return _field_type / 100 == 1; }

    int32_t int32_value() const { return _base_val._int_val; }
    void int32_value(int32_t v) { _base_val._int_val = v; }
    uint32_t uint32_value() const { return _base_val._uint_val; }
    void uint32_value(uint32_t v) { _base_val._uint_val = v; }
    int64_t int64_value() const { return _base_val._long_val; }
    void int64_value(int64_t v) { _base_val._long_val = v; }
    uint64_t uint64_value() const { return _base_val._ulong_val; }
    void uint64_value(uint64_t v) { _base_val._ulong_val = v; }
    float float_value() const { return _base_val._float_val; }
    void float_value(float v) { _base_val._float_val = v; }
    double double_value() const { return _base_val._double_val; }
    void double_value(double v) { _base_val._double_val = v; }
    const std::string& string_value() const { return _str_val; }
    std::string& string_value() { return _str_val; }
    void string_value(std::string v) { _str_val = std::move(v); }
    const ProtoObject& object_value() const { return _contain_val; }
    ProtoObject& object_value() { return _contain_val; }
    void object_value(ProtoObject v) { _contain_val = std::move(v); }

private:
    uint64_t _field_type = 0;
    const ProtoClassInfo* _field_type_info = nullptr;
    BaseField _base_val;
    std::string _str_val;
    ProtoObject _contain_val;
};
