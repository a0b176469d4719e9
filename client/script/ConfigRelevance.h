#pragma once
// The decode registry: which record type decodes each client-decoded configuration file.
// A file whose name is not registered cannot be loaded as a client-decoded table.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/IConfigDataBase.h"

class ConfigRelevance {
public:
    /// A new, empty record of the type registered for the file name; null when none is.
    static std::shared_ptr<IConfigDataBase> getConfig(const std::string& fileName);
    static bool isRegistered(const std::string& fileName);
    /// The record of that file decoded from the whole byte form; null, with an engine error
    /// naming the file and the cause, when the name is not registered or the bytes do not
    /// decode (a short or damaged file).
    static std::shared_ptr<IConfigDataBase> decode(const std::string& fileName, std::vector<uint8_t> bytes);
    /// The file name of a url: the text between the last "/" and the last ".".
    static std::string fileNameOfUrl(std::string_view url);
};
