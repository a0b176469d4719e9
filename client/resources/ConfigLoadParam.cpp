#include "resources/ConfigLoadParam.h"

#include "script/ConfigRelevance.h"

void ConfigLoadParam::initByBytes(std::vector<uint8_t> data) {
    bytes = std::move(data);
    record_.reset();
    decoded_ = false;
}

std::shared_ptr<IConfigDataBase> ConfigLoadParam::getConfig(const std::string& fileName) {
    if (!decoded_) {
        decoded_ = true;
        record_ = ConfigRelevance::decode(fileName, bytes);
    }
    return record_;
}
