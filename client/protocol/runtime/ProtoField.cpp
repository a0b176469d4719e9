#include "protocol/runtime/ProtoField.h"

#include "protocol/runtime/ProtoFactory.h"

void ProtoField::reset() {
    _field_type = 0;
    _field_type_info = nullptr;
    _base_val._ulong_val = 0;
    _str_val.clear();
    _contain_val.clear();
}

void ProtoField::field_type_name(std::string_view name) {
    _field_type_info = ProtoFactory::Instance()->classInfo(name);
}
