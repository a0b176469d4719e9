#pragma once
// The text clip's behaviour: a label that shows the clip's text, typed out token by token
// at `speed` tokens per second of clip time (a bracketed tag is one token), or the player's
// role name when the clip has no text. Leaving or pausing the clip, or a skip, shows the
// whole text at once.
#include <memory>
#include <string>
#include <vector>

#include "media/SimpleBehaviour.h"

class TextField;

class TextBehaviour : public SimpleBehaviour {
public:
    int32_t textType = 1;
    int32_t fontSize = 24;
    int32_t fontType = 0;
    std::string color = "ffffff";
    float lineSpacing = 1;
    std::string showContent;
    std::shared_ptr<TextField> textField;
    bool bRole = false;
    bool bTween = true;
    float speed = 10;
    int32_t idx = 0;
    int32_t totalLength = 0;
    std::vector<std::string> contentArr;

    void buildShowItem() override;
    void ProcessFrame(const engine::FrameData& info) override;
    void OnBehaviourPause(const engine::FrameData& info) override;
    void OnPlayableDestroy() override;

private:
    void showAll();
    std::shared_ptr<SimpleComponent> widget_;
};
