#include "resources/MptLoadParam.h"

#include "scene/navmesh/SceneMptData.h"

MptLoadParam::MptLoadParam() = default;
MptLoadParam::~MptLoadParam() = default;

void MptLoadParam::_decodeRes(engine::WebRequest& www) { initByBytes(bodyOf(www)); }

void MptLoadParam::initByBytes(const std::vector<uint8_t>& bytes) {
    _bys = bytes;
    auto md = std::make_shared<SceneMptData>();
    // A damaged file is a failed load: no mesh, and the decode error says what and where.
    if (md->read(_bys)) {
        _md = std::move(md);
    } else {
        _md.reset();
        setDecodeError(md->error());
    }
}

void MptLoadParam::Destroy(bool removeAll) {
    _bys.clear();
    if (_md) _md->dispose();
    _md.reset();
    LoadParam::Destroy(removeAll);
}
