#pragma once
// Placeholder of the hanger effect attachment: it records the calls its owners make and
// keeps the timing they check (generation time and the record's life). The attachment work
// replaces it whole.
#include <memory>
#include <string>
#include <vector>

class HangerEffectData;
namespace engine {
class SceneObject;
}

class HangerEffect {
public:
    HangerEffect(engine::SceneObject* owner, engine::SceneObject* avatar);

    /// Stores the record, clears the ended flag, takes now as generation time and starts.
    void setData(const std::shared_ptr<HangerEffectData>& data);
    const std::shared_ptr<HangerEffectData>& data() const { return _data; }
    void resetGenerateTime();
    void setEnable(bool value);
    void init();
    void clearLoad();
    void dispose();
    /// Ended, without record, or a life above 0 that has passed since generation.
    bool checkDispose();

    engine::SceneObject* owner() const { return owner_; }
    engine::SceneObject* avatar() const { return avatar_; }
    float generateTime() const { return _generateTime; }
    bool isDispose() const { return disposed_; }
    /// The calls made, in order.
    std::vector<std::string> calls;

private:
    engine::SceneObject* owner_;
    engine::SceneObject* avatar_;
    std::shared_ptr<HangerEffectData> _data;
    float _generateTime = -1;
    bool _bDispose = false;
    bool disposed_ = false;
};
