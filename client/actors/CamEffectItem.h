#pragma once
// An effect model placed under the main camera ("Main Camera"), loaded and positioned by
// the scripts and filed by id in the actor registry. It holds at most one load; a failed
// load or a missing model leaves it empty.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Delegate.h"
#include "engine/Math.h"

namespace engine {
class Object;
class SceneObject;
}  // namespace engine
class LoadRequest;
class N3dLoadParam;

class CamEffectItem : public engine::LifetimeOwner {
public:
    static constexpr const char* kHolder = "CamEffectItem";

    CamEffectItem() = default;
    ~CamEffectItem();
    CamEffectItem(const CamEffectItem&) = delete;
    CamEffectItem& operator=(const CamEffectItem&) = delete;

    /// Loads `str` + ".ab" and instantiates `modelName` under the main camera at `pos`,
    /// which this resets to the origin (position the item after starting the load).
    void loadEffect(const std::string& str, const std::string& modelName);
    /// Stores the local position and applies it to the model when there is one.
    void setPos(const engine::Vector3& pos);
    /// Withdraws a pending load and gives the bundle reference and the instance back.
    void clearRes();
    void dispose() { clearRes(); }

    const std::shared_ptr<engine::SceneObject>& gameObject() const { return _go; }
    const std::string& path() const { return _path; }
    const std::string& modelName() const { return _modelName; }
    const engine::Vector3& pos() const { return _pos; }

    int32_t cid = 0;

private:
    void onLoaded(LoadRequest* request, const std::any& param);
    void onInstance(const std::shared_ptr<engine::Object>& obj, const std::any& param);

    std::shared_ptr<N3dLoadParam> res;
    std::shared_ptr<engine::SceneObject> _go;
    std::string _path;
    std::string _modelName;
    engine::Vector3 _pos{0, 0, 0};
};
