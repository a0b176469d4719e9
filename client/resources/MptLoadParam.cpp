#include "resources/MptLoadParam.h"

#include "scene/SceneMptData.h"

MptLoadParam::MptLoadParam() = default;
MptLoadParam::~MptLoadParam() = default;

void MptLoadParam::_decodeRes(engine::WebRequest& www) { initByBytes(bodyOf(www)); }

void MptLoadParam::initByBytes(const std::vector<uint8_t>& bytes) {
    _bys = bytes;
    _md = std::make_unique<SceneMptData>();
    _md->read(_bys);
}

void MptLoadParam::Destroy(bool removeAll) {
    _bys.clear();
    if (_md) _md->dispose();
    _md.reset();
    LoadParam::Destroy(removeAll);
}
