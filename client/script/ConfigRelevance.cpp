#include "script/ConfigRelevance.h"

namespace {
class RawConfigData : public IConfigDataBase {
public:
    void decodeFromByteArray(const std::vector<uint8_t>& bytes) override { this->bytes = bytes; }
    std::vector<uint8_t> bytes;
};
}  // namespace

const std::map<std::string, ConfigRelevance::Maker>& ConfigRelevance::getConfig() {
    static const std::map<std::string, Maker> table = [] {
        std::map<std::string, Maker> t;
        for (const char* n : {"moduleRe", "first", "error", "bus2", "lang", "role", "roleName", "bodily", "ios_replace",
                              "loadingTips", "ignoreRoleName"})
            t[n] = [] { return std::make_shared<RawConfigData>(); };
        return t;
    }();
    return table;
}
