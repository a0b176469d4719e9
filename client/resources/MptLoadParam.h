#pragma once
// The result of navigation-mesh files (code 14): the bytes and the decoded mesh.
#include <memory>

#include "resources/LoadParam.h"

class SceneMptData;

class MptLoadParam : public LoadParam {
public:
    MptLoadParam();
    ~MptLoadParam() override;
    bool checkRes() override { return _md != nullptr; }
    void _decodeRes(engine::WebRequest& www) override;
    void initByBytes(const std::vector<uint8_t>& bytes) override;
    void Destroy(bool removeAll) override;

    /// The parsed mesh file; null before the bytes arrive and after a damaged file.
    SceneMptData* mapData() const { return _md.get(); }

private:
    std::vector<uint8_t> _bys;
    std::shared_ptr<SceneMptData> _md;
};
