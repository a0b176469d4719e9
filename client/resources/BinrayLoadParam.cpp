#include "resources/BinrayLoadParam.h"

void BinrayLoadParam::_decodeRes(engine::WebRequest& www) { initByBytes(bodyOf(www)); }

void BinrayLoadParam::initByBytes(const std::vector<uint8_t>& bytes) {
    _bys = bytes;
    hasBytes_ = true;
}

void BinrayLoadParam::Destroy(bool removeAll) {
    _bys.clear();
    _bys.shrink_to_fit();
    hasBytes_ = false;
    LoadParam::Destroy(removeAll);
}
