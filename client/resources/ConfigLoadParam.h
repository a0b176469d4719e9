#pragma once
// Stands for the loader's result of a configuration file (file type 13): the file's raw
// bytes, decoded on request into the record its name is registered for.
#include <memory>
#include <string>
#include <vector>

#include "resources/LoadParam.h"
#include "script/IConfigDataBase.h"

class ConfigLoadParam : public LoadParam {
public:
    /// Keeps the downloaded bytes as they are.
    void initByBytes(std::vector<uint8_t> data);
    /// The record of that file name decoded from the bytes on the first call, the same record
    /// later; null (with a logged failure) when the name is not registered or the bytes do
    /// not decode, and null again on later calls.
    std::shared_ptr<IConfigDataBase> getConfig(const std::string& fileName);

    std::vector<uint8_t> bytes;

private:
    std::shared_ptr<IConfigDataBase> record_;
    bool decoded_ = false;
};
