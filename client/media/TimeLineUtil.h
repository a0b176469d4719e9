#pragma once
// Plays authored timelines: the director on the scene root "TimeLine", the timeline bundle
// through the loader (held under "PlayableAsset"), the time spans of the dialogue tracks for
// skipping and jumping, the table of widgets the clips create (track name, clip name), and
// the splitting of rich texts into typing tokens.
//
// Dialogue spans keep the order their tracks were first seen in: skips and jumps scan them
// in that order and the first span holding the time wins.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Delegate.h"
#include "resources/Requester.h"

class LoadRequest;
class PlayableLoadParam;
class SimpleComponent;
namespace engine {
class PlayableDirector;
class SceneObject;
class TimelineAsset;
}  // namespace engine

class TimeLineUtil : public engine::LifetimeOwner {
public:
    static constexpr const char* kHolder = "PlayableAsset";
    using Callback = engine::Delegate<void()>;

    static TimeLineUtil* getInstance();
    TimeLineUtil();
    ~TimeLineUtil();

    /// The parent of the clip widgets; the first call also finds the director.
    void InitDirector(const std::shared_ptr<engine::SceneObject>& obj);
    /// Loads the timeline bundle `url` and plays its asset `resName` (empty: the default one).
    void Play(const std::string& url, const std::string& resName);
    void PlayTimeLine();
    void PauseTimeLine();
    void ResumeTimeLine();
    void StopTimeLine();
    void ReplayTimeLine();
    void SkipTimeLine();
    void GotoTimeLine(float times);
    /// Releases the timeline unless it is stopped; the director is left as it is.
    void dispose();

    // Used by the clip behaviours.
    void SetBindUICompDic(const std::string& trackName, const std::string& clipName,
                          const std::shared_ptr<SimpleComponent>& obj);
    std::shared_ptr<SimpleComponent> getUiCompByName(const std::string& trackName, const std::string& clipName) const;
    void ClenBindUICompDic(const std::string& trackName);
    void setUiCompEnable(bool bEnable);
    /// Display tokens: one per character, a bracketed tag "[\w*=*\w*-*]" whole; an unclosed
    /// "[" is dropped. Linear in the text's length.
    static std::vector<std::string> genRichTxtStr(const std::string& str);

    int32_t playState = 0;
    Callback dialogueCallBackFunc;
    std::string roleNmae;

    const std::shared_ptr<engine::SceneObject>& content() const { return _content; }
    engine::PlayableDirector* director() const { return _director.get(); }
    const std::string& playableUrl() const { return _playableUrl; }
    const std::string& playableName() const { return _playableName; }
    const std::shared_ptr<PlayableLoadParam>& playableRes() const { return _playableRes; }
    /// True while a new asset replaces the director's old one: the old graph's teardown is
    /// neither a stop nor the end of the timeline.
    bool replacingAsset() const { return _replacingAsset; }
    /// The dialogue spans, in the order first recorded.
    const std::vector<std::pair<std::string, std::array<float, 2>>>* diaTimingDic() const { return _diaTimingDic.get(); }

private:
    void checkLoadResource(const std::shared_ptr<class LoadParam>& lp);
    std::shared_ptr<engine::TimelineAsset> getPlayableAsset(const std::shared_ptr<PlayableLoadParam>& res) const;
    void onLoadPlayableComplete(LoadRequest* lr, const std::any& obj);
    void onPlayableLoadErr(LoadRequest* request, const std::any& paramObj);
    void onLoadPlayableInfo(const std::shared_ptr<engine::TimelineAsset>& asset);
    void releasePlayableRes();
    void cleanres();

    std::shared_ptr<engine::SceneObject> _content;
    std::shared_ptr<engine::PlayableDirector> _director;
    std::unique_ptr<std::map<std::string, std::map<std::string, std::shared_ptr<SimpleComponent>>>> bindUICompDic;
    std::shared_ptr<engine::SceneObject> _timeLine;
    std::string _playableUrl;
    std::string _playableName;
    std::shared_ptr<PlayableLoadParam> _playableRes;
    std::unique_ptr<std::vector<std::pair<std::string, std::array<float, 2>>>> _diaTimingDic;
    bool _replacingAsset = false;
};
