#pragma once
// Makes the typed result that belongs to a file-type code (a plain LoadParam for unknown codes).
#include <cstdint>
#include <memory>

class LoadParam;

class LoadParamFactory {
public:
    static std::shared_ptr<LoadParam> create(int32_t fileType);
};
