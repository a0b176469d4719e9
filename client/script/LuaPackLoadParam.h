#pragma once
// The load result of a script pack (file type 4). The script host decodes packs; the
// loader's part is the bytes of the pack.
#include "resources/LoadParam.h"

class LuaPackLoadParam : public LoadParam {
public:
    bool checkRes() override { return hasBytes_; }
    void _decodeRes(engine::WebRequest& www) override { initByBytes(bodyOf(www)); }
    void initByBytes(const std::vector<uint8_t>& bytes) override {
        bytes_ = bytes;
        hasBytes_ = true;
    }
    void Destroy(bool removeAll) override {
        bytes_.clear();
        hasBytes_ = false;
        LoadParam::Destroy(removeAll);
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    bool hasBytes_ = false;
};
