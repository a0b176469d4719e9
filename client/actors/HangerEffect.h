#pragma once
// The model of a hanger record shown as a timed effect on a model in the interface: loaded
// as an attachment, hung on the record's bone (the owner for "base"), and due for removal
// when its life has passed or the animation of its node "effect" has ended.
#include <memory>
#include <string>

#include "actors/OtherBase.h"

class AnimationListener;
class HangerEffectData;

class HangerEffect : public OtherBase {
public:
    HangerEffect(engine::SceneObject* owner, engine::SceneObject* avatar);

    /// Stores the record, clears the ended flag, takes now as generation time, takes the
    /// item's extra effects and starts loading.
    void setData(const std::shared_ptr<HangerEffectData>& data);
    const std::shared_ptr<HangerEffectData>& data() const { return _data; }
    /// The effect lives again for its full life.
    void resetGenerateTime();
    /// Ended, without record, or a life above 0 that has passed since generation.
    bool checkDispose();
    float generateTime() const { return _generateTime; }
    engine::SceneObject* owner() const { return _owner.get(); }
    engine::SceneObject* avatar() const { return _avatar.get(); }
    bool isActive() const { return _isActive; }

    std::string getModelName() override;
    std::string getFilePath() override;
    void onDelayInitBody() override;
    void clearRes() override;

private:
    void onEffectExit();
    void dropListener();

    std::shared_ptr<AnimationListener> _aniListener;
    std::shared_ptr<HangerEffectData> _data;
    float _generateTime = -1;
    bool _bDispose = false;
};
