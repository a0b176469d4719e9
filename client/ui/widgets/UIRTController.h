#pragma once
// The registry of the interface's model views: the root object far from the interface that
// holds every view's slot, one settings record and one view per key, the count of views made
// (each view's slot index) and the shared directional light with its count of users.
//
// A shared view is keyed by its configuration id; a view of its own by the id, "_" and the
// real time since start-up (made unique when that key is taken), and its record is dropped
// with its last user.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "media/UIModelEffectData.h"

class UIModelEffect;
namespace engine {
class Light;
class SceneObject;
}  // namespace engine

class UIRTController {
public:
    static constexpr int32_t UIMODELEFF_LAYER = 11;

    static UIRTController* Instance();

    /// The scene object "uiModelEff", else a new one under "UI Root" at (6000, 0, 0).
    std::shared_ptr<engine::SceneObject> rtRoot();
    /// The record of the key; else a new one while the table has the id; else null.
    std::shared_ptr<UIModelEffectData> getData(const std::string& id);
    std::shared_ptr<UIModelEffect> getModelEffByUrl(const std::string& id, const VoidCallback& loaded,
                                                    const AniCallBack& attack, const AniCallBack& complete);
    std::shared_ptr<UIModelEffect> getModelEffByUrl(const std::string& id, const VoidCallback& loaded,
                                                    const AniCallBack& attack, const AniCallBack& complete,
                                                    bool shareCam, std::string& key);
    void returnRt(const std::string& key, const VoidCallback& loaded, const AniCallBack& attack,
                  const AniCallBack& complete);
    void showLight(float intensity);
    void hideLight();
    int32_t createCount() const { return _createCount; }
    void setCreateCount(int32_t v) { _createCount = v; }
    /// The count as a slot index, then one more.
    int32_t takeSlot() { return _createCount++; }

    int32_t lightReference() const { return _lightReference; }
    engine::SceneObject* lightRoot() const { return _lightRoot.get(); }
    engine::Light* light() const { return _light.get(); }

    std::map<std::string, std::shared_ptr<UIModelEffectData>> dataDic;
    std::map<std::string, std::shared_ptr<UIModelEffect>> modelEffDic;

private:
    int32_t _lightReference = 0;
    int32_t _createCount = 0;
    std::shared_ptr<engine::SceneObject> _rtRoot;
    std::shared_ptr<engine::SceneObject> _lightRoot;
    std::shared_ptr<engine::Light> _light;
    /// Keys of views of their own (with the time suffix).
    std::map<std::string, bool> ownKeys_;
};
