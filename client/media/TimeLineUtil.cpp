/*
 * Loads a timeline asset, plays it through one director and keeps the table of widgets its clips
 * share. InitDirector comes first, as the controls do nothing without a director. Play fetches the
 * asset from the loader or waits for the download; both ways lead through checkLoadResource to
 * onLoadPlayableInfo, which records the dialogue spans and starts playback. SkipTimeLine and
 * GotoTimeLine jump by those spans. playState is 0 when stopped, 1 when playing and 2 when paused,
 * and the controls post messages as it changes. genRichTxtStr splits text into the tokens that
 * text clips type out.
 */
#include "media/TimeLineUtil.h"

#include <algorithm>
#include <cctype>

#include "core/ContainerUtil.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/PlayableDirector.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "engine/TimelineAsset.h"
#include "media/TimeLineData.h"
#include "media/TimelineClipTypes.h"
#include "resources/LoadManager.h"
#include "resources/PlayableLoadParam.h"
#include "ui/widgets/SimpleComponent.h"

TimeLineUtil* TimeLineUtil::getInstance() { return &engine::Singletons::get<TimeLineUtil>(); }

// The clip types are registered when the instance is made, before it can play a timeline.
TimeLineUtil::TimeLineUtil() { TimelineClipTypes::registerAll(); }

TimeLineUtil::~TimeLineUtil() = default;

void TimeLineUtil::InitDirector(const std::shared_ptr<engine::SceneObject>& obj) {
    _content = obj;
    // The content parent above is replaced at each call, while a living timeline object keeps its
    // director and tables.
    if (engine::alive(_timeLine)) return;
    _timeLine = ContainerUtil::getContainer("TimeLine", false);
    if (!_timeLine) return;
    _director = _timeLine->getComponent<engine::PlayableDirector>();
    if (!_director) _director = _timeLine->addComponent<engine::PlayableDirector>();
    _director->setEnabled(true);
    _director->playOnAwake = false;
    _director->extrapolationMode = engine::DirectorWrapMode::None;
    _diaTimingDic = std::make_unique<std::vector<std::pair<std::string, std::array<float, 2>>>>();
    bindUICompDic = std::make_unique<std::map<std::string, std::map<std::string, std::shared_ptr<SimpleComponent>>>>();
}

// ---- Loading ------------------------------------------------------------------------------

void TimeLineUtil::releasePlayableRes() {
    if (!_playableRes) return;
    // The member is emptied before the loader is called, so a call that came back here would find
    // nothing to return twice.
    auto res = std::move(_playableRes);
    _playableRes.reset();
    if (auto* loader = engine::Singletons::peek<LoadManager>())
        loader->returnResource(std::static_pointer_cast<LoadParam>(res), kHolder, true);
}

void TimeLineUtil::Play(const std::string& url, const std::string& resName) {
    auto* loader = LoadManager::getInstance();
    // Withdraws the wait for an earlier address, so that its late completion does not start the
    // wrong timeline.
    if (!_playableUrl.empty() && _playableUrl != url)
        loader->removeLoad(_playableUrl, DownCompleteDelegate::bind<&TimeLineUtil::onLoadPlayableComplete>(this));
    _playableUrl = url;
    _playableName = resName;
    // An empty address withdraws the earlier wait and loads nothing.
    if (url.empty()) return;
    if (loader->hasResource(url)) {
        checkLoadResource(loader->getResource(url, kHolder));
        return;
    }
    loader->LoadPlayable(url, DownCompleteDelegate::bind<&TimeLineUtil::onLoadPlayableComplete>(this), std::any(),
                         ErrorDelegate::bind<&TimeLineUtil::onPlayableLoadErr>(this), nullptr, 90, false, false, 20);
}

void TimeLineUtil::checkLoadResource(const std::shared_ptr<LoadParam>& lp) {
    // The reference held for an earlier play goes back before the new one is kept.
    releasePlayableRes();
    auto res = std::dynamic_pointer_cast<PlayableLoadParam>(lp);
    if (!res) {
        // A resource of another type was still taken under this holder, so it is given back at
        // once.
        if (lp) LoadManager::getInstance()->returnResource(lp, kHolder, false);
        return;
    }
    // Kept even when no asset is found under the name; the next load or cleanres returns it.
    _playableRes = res;
    if (auto asset = getPlayableAsset(res)) onLoadPlayableInfo(asset);
}

// An empty name selects the resource's own playable file, and any other name is looked up inside
// it.
std::shared_ptr<engine::TimelineAsset> TimeLineUtil::getPlayableAsset(const std::shared_ptr<PlayableLoadParam>& res) const {
    if (!res) return nullptr;
    return _playableName.empty() ? res->playableFile() : res->getPlayableByName(_playableName);
}

void TimeLineUtil::onLoadPlayableComplete(LoadRequest* lr, const std::any&) {
    auto* loader = LoadManager::getInstance();
    // Without a request object the resource is fetched by the address of the latest Play call.
    checkLoadResource(lr ? loader->getResource(lr, kHolder) : loader->getResource(_playableUrl, kHolder));
}

void TimeLineUtil::onPlayableLoadErr(LoadRequest*, const std::any&) { LogManager::Log(TextValue("onPlayableLoadErr")); }

void TimeLineUtil::onLoadPlayableInfo(const std::shared_ptr<engine::TimelineAsset>& asset) {
    if (_director) {
        // Lowers the flag when the block is left, by an exception too, so that _replacingAsset is
        // raised just while the director swaps assets.
        struct Replacing {
            bool& flag;
            ~Replacing() { flag = false; }
        } replacing{_replacingAsset};
        _replacingAsset = true;
        _director->setPlayableAsset(asset);
    }
    if (!_diaTimingDic) _diaTimingDic = std::make_unique<std::vector<std::pair<std::string, std::array<float, 2>>>>();
    for (const auto& out : asset->outputs) {
        // An output whose track index lies outside the root tracks is skipped.
        if (out.track < 0 || static_cast<size_t>(out.track) >= asset->rootTracks.size()) continue;
        auto& track = asset->rootTracks[static_cast<size_t>(out.track)];
        for (auto& clip : track.clips) {
            // The clips of a track take the output's stream name, and SimpleBehaviour later reads
            // that display name as the clip name.
            clip.displayName = out.streamName;
            if (out.streamName.find("dialogue") == std::string::npos) continue;
            // One span is kept per stream name, and a later clip with the same name replaces it.
            auto it = std::find_if(_diaTimingDic->begin(), _diaTimingDic->end(),
                                   [&](const auto& s) { return s.first == out.streamName; });
            const std::array<float, 2> span{static_cast<float>(clip.start), static_cast<float>(clip.end())};
            if (it == _diaTimingDic->end())
                _diaTimingDic->emplace_back(out.streamName, span);
            else
                it->second = span;
        }
    }
    // Playback starts before the message goes out, so listeners find playState at 1 when there is
    // a director.
    PlayTimeLine();
    MsgUtil::callFunc("TIME_LINE_LOAD_COMPLETE");
}

// ---- Controls -----------------------------------------------------------------------------

void TimeLineUtil::PlayTimeLine() {
    if (!_director) return;
    _director->Play();
    playState = 1;
}

void TimeLineUtil::PauseTimeLine() {
    if (!_director) return;
    _director->Pause();
    playState = 2;
    MsgUtil::callFunc("TIME_LINE_PLAY_PAUSE");
}

void TimeLineUtil::StopTimeLine() {
    if (!_director) return;
    // Dropped here so that a later skip does not call into a text clip of the stopped timeline.
    dialogueCallBackFunc = nullptr;
    // Stopped before the director tears the graph down, so a data clip's end-of-asset check
    // does not stop (and post) a second time.
    playState = 0;
    _director->Stop();
    MsgUtil::callFunc("TIME_LINE_PLAY_END");
}

void TimeLineUtil::ResumeTimeLine() {
    if (!_director) return;
    // A time of 0 counts as nothing left to resume, so the timeline is stopped and its end posted
    // instead.
    if (_director->time() == 0) {
        StopTimeLine();
        return;
    }
    _director->Resume();
    playState = 1;
}

void TimeLineUtil::ReplayTimeLine() {
    if (!_director) return;
    // Calls Play directly, because ResumeTimeLine would take the time of 0 as an end and stop.
    _director->setTime(0);
    _director->Play();
    playState = 1;
}

void TimeLineUtil::SkipTimeLine() {
    if (!_director) return;
    // A skip while paused just resumes; the jump needs a second call.
    if (playState == 2) {
        ResumeTimeLine();
        return;
    }
    if (playState != 1 || !_diaTimingDic) return;
    const double now = _director->time();
    for (const auto& [name, span] : *_diaTimingDic) {
        // Both ends of a span count as inside, and the first span that holds the current time is
        // used. With a span of 2 to 5 s and a time of 3 s, the jump goes to about 4.95 s. Outside
        // every span the skip does nothing.
        if (!(span[0] <= now && now <= span[1])) continue;
        // In single precision, as the spans are kept: a span ending at 0.05 s lands on 0.
        _director->setTime(std::max(0.0f, span[1] - 0.05f));
        // Called after the jump and before resuming, so the whole line is put into the label at
        // once.
        if (dialogueCallBackFunc) dialogueCallBackFunc();
        ResumeTimeLine();
        return;
    }
}

void TimeLineUtil::GotoTimeLine(float times) {
    if (!_director || !_diaTimingDic) return;
    for (const auto& [name, span] : *_diaTimingDic) {
        // The target must lie in a recorded dialogue span, or the call changes nothing. Written as
        // a negation, the test also passes over a time that is not a number.
        if (!(span[0] <= times && times <= span[1])) continue;
        _director->setTime(times);
        ResumeTimeLine();
        return;
    }
}

void TimeLineUtil::cleanres() {
    if (bindUICompDic) bindUICompDic->clear();
    if (_diaTimingDic) _diaTimingDic->clear();
    // A pending download is withdrawn before the address is cleared, because the address is what
    // identifies it to the loader.
    if (!_playableUrl.empty()) {
        if (auto* loader = engine::Singletons::peek<LoadManager>())
            loader->removeLoad(_playableUrl, DownCompleteDelegate::bind<&TimeLineUtil::onLoadPlayableComplete>(this));
        _playableUrl.clear();
    }
    releasePlayableRes();
    _playableName.clear();
}

void TimeLineUtil::dispose() {
    _content.reset();
    // The content parent is let go in any case; the blackboard, tables and resource are cleared
    // here when the timeline is playing or paused.
    if (playState == 0) return;
    TimeLineData::getInstance()->clean();
    cleanres();
}

// ---- Widget table -------------------------------------------------------------------------

void TimeLineUtil::SetBindUICompDic(const std::string& trackName, const std::string& clipName,
                                    const std::shared_ptr<SimpleComponent>& obj) {
    // emplace keeps a widget already bound under the clip name, which is why bindWidget clears the
    // track before it makes a new one.
    if (trackName.empty() || clipName.empty() || !bindUICompDic) return;
    (*bindUICompDic)[trackName].emplace(clipName, obj);
}

std::shared_ptr<SimpleComponent> TimeLineUtil::getUiCompByName(const std::string& trackName,
                                                               const std::string& clipName) const {
    if (!bindUICompDic) return nullptr;
    auto t = bindUICompDic->find(trackName);
    if (t == bindUICompDic->end()) return nullptr;
    auto c = t->second.find(clipName);
    return c == t->second.end() ? nullptr : c->second;
}

void TimeLineUtil::ClenBindUICompDic(const std::string& trackName) {
    if (!bindUICompDic) return;
    auto t = bindUICompDic->find(trackName);
    if (t == bindUICompDic->end()) return;
    // The widgets are moved out first, so that a dispose which reaches this table again finds the
    // track empty and cannot disturb the loop.
    auto widgets = std::move(t->second);
    t->second.clear();
    for (auto& [name, w] : widgets)
        if (w) w->dispose();
}

void TimeLineUtil::setUiCompEnable(bool bEnable) {
    if (!bindUICompDic) return;
    // Works on a copy of the list, since setEnable may run code that changes the table. The copy
    // also keeps the widgets alive until the loop ends.
    std::vector<std::shared_ptr<SimpleComponent>> all;
    for (auto& [track, inner] : *bindUICompDic)
        for (auto& [name, w] : inner) all.push_back(w);
    for (auto& w : all)
        if (w) w->setEnable(bEnable);
}

// ---- Rich-text tokens ---------------------------------------------------------------------

namespace {
// One UTF-8 character's length at `i` (1 for a stray byte).
size_t charLen(const std::string& s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xE4 >> 4 is 14, so three bytes. A byte that cannot lead
    // counts as one.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A character cut off by the end of the string, or without proper continuation bytes, is taken
    // one byte at a time, so the scan stays in range and moves on.
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}
// Word characters: ASCII letters, digits and '_', and every non-ASCII character.
bool isWord(const std::string& s, size_t i, size_t n) {
    if (n > 1) return true;
    // The cast matters because isalnum is undefined for negative char values.
    const auto c = static_cast<unsigned char>(s[i]);
    return std::isalnum(c) || c == '_';
}
}  // namespace

// Turns text into typing steps: a closed bracket tag is one token and any other character is one
// token. "a[b=1]c" gives "a", "[b=1]" and "c". In "[a b]" the space breaks the pattern, so the "["
// is dropped and "a", " ", "b" and "]" follow singly.
std::vector<std::string> TimeLineUtil::genRichTxtStr(const std::string& str) {
    std::vector<std::string> out;
    // After a "[", the scan tracks the pattern over the characters since the most recent
    // "[": 0 word run, 1 '=' run, 2 word run, 3 '-' run, 4 no match can end here. A "]" in
    // states 0..3 completes a match. A scan that reaches the end unclosed proves that no
    // later "[" closes either (their scans see the same states), so those are dropped at
    // once: every character is looked at a bounded number of times.
    bool noneClose = false;
    size_t i = 0;
    while (i < str.size()) {
        const size_t n = charLen(str, i);
        if (str[i] != '[') {
            out.push_back(str.substr(i, n));
            i += n;
            continue;
        }
        if (noneClose) {
            i += 1;
            continue;
        }
        size_t j = i + 1;
        int state = 0;
        bool closed = false;
        while (j < str.size()) {
            const size_t m = charLen(str, j);
            const char c = str[j];
            if (c == '[') {
                // The pattern starts afresh, but the token still begins at the first "[", so
                // "[a[b]" comes out as one token.
                state = 0;
            } else if (c == ']' && state < 4) {
                closed = true;
                j += 1;
                break;
            } else if (isWord(str, j, m)) {
                // Word characters keep state 0, turn an "=" run into the second word run, and end
                // the pattern after a "-" run: "[-]" closes but "[-5]" does not.
                state = state == 0 ? 0 : state == 1 || state == 2 ? 2 : 4;
            } else if (c == '=') {
                // One "=" run is allowed, directly after the first word run, so "[a=b=c]" ends in
                // state 4 and does not close.
                state = state <= 1 ? 1 : 4;
            } else if (c == '-') {
                state = state <= 3 ? 3 : 4;
            } else {
                state = 4;
            }
            j += m;
        }
        if (closed) {
            out.push_back(str.substr(i, j - i));
            // Continues right after the "]", so nothing inside the tag is split further.
            i = j;
        } else {
            noneClose = true;
            i += 1;  // the unclosed "[" yields nothing
        }
    }
    return out;
}
