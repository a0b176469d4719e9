#pragma once
// The result of binary files (codes 9 and 10): the whole file as bytes.
#include "resources/LoadParam.h"

class BinrayLoadParam : public LoadParam {
public:
    bool checkRes() override { return hasBytes_; }
    void _decodeRes(engine::WebRequest& www) override;
    void initByBytes(const std::vector<uint8_t>& bytes) override;
    void Destroy(bool removeAll) override;

    const std::vector<uint8_t>& bytes() const { return _bys; }

private:
    std::vector<uint8_t> _bys;
    bool hasBytes_ = false;
};
