// The timeline player and its clips: loading and playing a timeline bundle, dialogue spans
// for skip and jump, typing text, data clips that pause and end, tween clips on their
// curves, the widget table, the blackboard and the rich-text tokens, natively and from Lua.
#include <gtest/gtest.h>

#include <cmath>

#include "VideoFixture.h"
#include "core/MsgUtil.h"
#include "engine/PlayableDirector.h"
#include "media/TimeLineData.h"
#include "media/TimeLineUtil.h"
#include "media/TextBehaviour.h"
#include "media/TweenBehaviour.h"
#include "ui/guide/MaskObj.h"
#include "resources/PlayableLoadParam.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/UICreate.h"

namespace {

using namespace engine;

class TimelineTest : public VideoFixture {
protected:
    void SetUp() override {
        VideoFixture::SetUp();
        // Two addresses serve the same bundle, so a test can tell from the loader's reference
        // counts which address is held.
        serve("/timeline/story.ab", "story");
        serve("/timeline/again.ab", "story");
        timelineRoot = SceneObject::create("TimeLine");  // the start-up scene's row
        util = TimeLineUtil::getInstance();
        util->InitDirector(uiContainer);
        // Each listener keeps its own copy of the event name, so the events list shows both how
        // often and in which order the player posted.
        for (const char* e : {"TIME_LINE_LOAD_COMPLETE", "TIME_LINE_PLAY_STEP", "TIME_LINE_PLAY_PAUSE",
                              "TIME_LINE_PLAY_END", "TIME_LINE_ON_BUTTON_CLICK"})
            MsgUtil::addEventListener(e, funcDelegate([this, name = std::string(e)](const std::any& a) {
                                          events.push_back(name);
                                          // The type test comes first because any_cast to a value
                                          // throws on another type. A payload of any type but
                                          // int32_t is still recorded by name.
                                          if (a.has_value() && a.type() == typeid(int32_t)) clicks.push_back(std::any_cast<int32_t>(a));
                                      }));
    }
    // Loads from the first address and waits until the player reports playing. A failed assertion
    // here leaves only this helper, so the calling test carries on after it.
    void play(const std::string& asset) {
        util->Play("/timeline/story.ab", asset);
        ASSERT_TRUE(pump([&] { return util->playState == 1; }));
    }
    // Track and widget share one name in these assets. The result is null when there is no such
    // widget or when it is no TextField, which the end-of-timeline check relies on.
    std::shared_ptr<TextField> label(const std::string& track) {
        return std::dynamic_pointer_cast<TextField>(util->getUiCompByName(track, track));
    }
    int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

    std::shared_ptr<SceneObject> timelineRoot;
    TimeLineUtil* util = nullptr;
    std::vector<std::string> events;
    std::vector<int32_t> clicks;
};

TEST_F(TimelineTest, RichTextTokensKeepTagsWholeAndDropAnUnclosedBracket) {
    using V = std::vector<std::string>;
    // A closed bracket is one token even with another opening bracket inside it, as in [x[y]. A
    // space breaks the tag: in [a b] the opening bracket is dropped and the closing one becomes an
    // ordinary character. A multi-byte UTF-8 character counts as one token.
    const std::vector<std::pair<std::string, V>> cases = {
        {"x[12]y", {"x", "[12]", "y"}},
        {"ab[c", {"a", "b", "c"}},
        {"[a=b-]z", {"[a=b-]", "z"}},
        {"[a b]", {"a", " ", "b", "]"}},
        {"[x[y]!", {"[x[y]", "!"}},
        {"\xe4\xb8\xad[\xe6\x96\x87]", {"\xe4\xb8\xad", "[\xe6\x96\x87]"}},
        {"[[]", {"[[]"}},
        {"", {}},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(TimeLineUtil::genRichTxtStr(text), want) << text;
    // Many unclosed brackets stay linear: a megabyte answers at once.
    const std::string big = std::string(1 << 20, '[') + "a";
    // All 1048576 brackets are dropped and one token is left. Searching to the end again from
    // every bracket would take about 2 to the power 39 steps.
    EXPECT_EQ(TimeLineUtil::genRichTxtStr(big), V{"a"});
}

TEST_F(TimelineTest, PlayLoadsTheBundleRecordsDialogueSpansAndTypesText) {
    play("story");
    EXPECT_EQ(count("TIME_LINE_LOAD_COMPLETE"), 1);
    // The dictionary is reached through a pointer that can be null, so this has to stop the test
    // before the next line dereferences it.
    ASSERT_TRUE(util->diaTimingDic());
    ASSERT_EQ(util->diaTimingDic()->size(), 1u);
    EXPECT_EQ(util->diaTimingDic()->at(0).first, "dialogue_a");
    // Element 1 of the span is its end. The skip further down lands 0.05 before this value.
    EXPECT_FLOAT_EQ(util->diaTimingDic()->at(0).second[1], 1.0f);
    auto* d = util->director();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->behaviourCount(), 6u);
    frame(0.01);
    auto text = label("dialogue_a");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->name(), "dialogue_a");
    EXPECT_EQ(text->width(), 300);
    // With the director paused, setTime and Evaluate show the text at an exact time, with no frame
    // adding its own step.
    d->Pause();
    d->setTime(0.1);
    d->Evaluate();
    // Five tokens at 0.1 s means 50 tokens a second, with the tag [12] counted as one.
    EXPECT_EQ(text->text(), "x[12]yab");  // five tokens: x, [12], y, a, b
    d->setTime(0);
    d->Evaluate();
    EXPECT_EQ(text->text(), "");
    // A skip shows the whole text through the typing clip's callback.
    util->PauseTimeLine();
    d->setTime(0.3);
    // The player has to be resumed first, since a skip on a paused timeline does no more than
    // resume it.
    util->ResumeTimeLine();
    util->SkipTimeLine();
    EXPECT_EQ(text->text(), "x[12]yabcdefghij");
    // The span ends at 1.0 and the skip goes to 1.0 - 0.05 = 0.95, so the timeline is still inside
    // the dialogue.
    EXPECT_NEAR(d->time(), 0.95, 1e-6);
    util->StopTimeLine();
}

TEST_F(TimelineTest, DataClipPublishesItsStepHidesWidgetsAndPausesAtItsEnd) {
    play("story");
    run(0.52, 0.02);
    // The clip posts its step once, although the timeline has by now run 26 frames of 0.02 s.
    EXPECT_EQ(count("TIME_LINE_PLAY_STEP"), 1);
    EXPECT_EQ(TimeLineData::getInstance()->step, 7);
    EXPECT_EQ(TimeLineData::getInstance()->clickObj, "btn");
    EXPECT_FLOAT_EQ(TimeLineData::getInstance()->checkTime, 5);
    run(0.3, 0.02);
    EXPECT_EQ(count("TIME_LINE_PLAY_PAUSE"), 1);
    // The tests meet three values of playState: 0 is stopped, 1 is playing and 2 is paused.
    EXPECT_EQ(util->playState, 2);
    // A skip while paused only resumes.
    util->SkipTimeLine();
    EXPECT_EQ(util->playState, 1);
    run(1.5, 0.05);
    EXPECT_EQ(count("TIME_LINE_PLAY_END"), 1);
    EXPECT_EQ(util->playState, 0);
    // Reaching the end tears the graph down as well as resetting the state. The widget and
    // blackboard checks that follow depend on that.
    EXPECT_FALSE(util->director()->graphValid());
    EXPECT_FALSE(label("dialogue_a"));  // the destroyed clips disposed their widgets
    // The end also puts the published step back from 7 to 0, so it does not carry over into
    // another timeline.
    EXPECT_EQ(TimeLineData::getInstance()->step, 0);
}

TEST_F(TimelineTest, TweenClipMovesItsObjectAndSnapsAtTheEnd) {
    // The object is created before the play and under the container the player was given, so it is
    // there when the tween clip needs it.
    auto obj = SceneObject::create("moveMe", uiContainer.get());
    obj->transform().setLocalPosition({7, 7, 0});
    play("story");
    run(0.45, 0.05);
    // An x of 45 after 0.45 s is a pace of 100 units a second. The tolerance of 6 is a little more
    // than the 5 units covered by one 0.05 s step.
    EXPECT_NEAR(obj->transform().localPosition().x, 45, 6);
    EXPECT_TRUE(obj->activeSelf());
    // A jump is honoured only inside a dialogue span, so the target has to lie in one. After 0.1 s
    // more the time is about 0.3 and x about 30, which is below the limit of 40 and shows the
    // tween following the time backwards.
    util->GotoTimeLine(0.2f);  // back inside the dialogue span
    run(0.1, 0.05);
    EXPECT_LT(obj->transform().localPosition().x, 40);
    run(0.7, 0.05);            // the data clip pauses at its end
    EXPECT_EQ(util->playState, 2);
    EXPECT_LT(obj->transform().localPosition().x, 100);  // stopped in its middle: left where it is
    util->ResumeTimeLine();
    run(0.4, 0.05);
    // This is an exact comparison, unlike the earlier ones: when the clip finishes it sets the end
    // position itself, wherever the last frame fell.
    EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 100);
    util->StopTimeLine();
    // The jump, the pause and the resume post no end of their own; the count stays at one even
    // after the final stop.
    EXPECT_EQ(count("TIME_LINE_PLAY_END"), 1);
}

TEST_F(TimelineTest, CurvesFollowTheirFormulasAndAnUnnormalisedCustomCurveGivesZero) {
    TweenBehaviour b;
    const float half_pi = 1.57079632679489661923f;
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        b.tweenType = 1;
        EXPECT_NEAR(b.curveValue(t), t, 1e-5);
        b.tweenType = 2;
        // This is a cubic Hermite curve from 0 to 1 that starts with slope pi/2 and ends with
        // slope 0. At t = 0.5 it gives 1.5708 * 0.125 + 0.5, about 0.696.
        EXPECT_NEAR(b.curveValue(t), half_pi * (t * t * t - 2 * t * t + t) + 3 * t * t - 2 * t * t * t, 1e-5) << t;
        b.tweenType = 3;
        // The same kind of cubic with slope 0 at both ends: t = 0.25 gives 0.1875 - 0.03125 =
        // 0.15625.
        EXPECT_NEAR(b.curveValue(t), 3 * t * t - 2 * t * t * t, 1e-5);
        // Type 0 reads customCurve, which is a straight line from 0 to 1 until it is set.
        b.tweenType = 0;
        EXPECT_NEAR(b.curveValue(t), t, 1e-5);
    }
    // This curve ends at 2 instead of 1. The plain value at 0.5 would be 1, but a curve that is
    // not normalised is refused with 0 and a log line.
    b.customCurve = AnimationCurve::Linear(0, 0, 1, 2);
    EXPECT_EQ(b.curveValue(0.5f), 0);
    EXPECT_TRUE(logged("Custom Curve is not normalised."));
}

TEST_F(TimelineTest, SkipInsideASpanEndingAt005StopsTheTimeline) {
    play("short");
    ASSERT_EQ(util->diaTimingDic()->size(), 1u);  // "Dialogue" does not count
    // The name test is case-sensitive and matches anywhere in the track name, so xdialoguey
    // counts.
    EXPECT_EQ(util->diaTimingDic()->at(0).first, "xdialoguey");
    frame(0.02);
    // The span ends at 0.05, so the target is 0.05 - 0.05 = 0, and moving to time 0 stops the
    // timeline instead of rewinding it.
    util->SkipTimeLine();
    EXPECT_EQ(count("TIME_LINE_PLAY_END"), 1);
    EXPECT_EQ(util->playState, 0);
}

TEST_F(TimelineTest, SkipAndGotoOutsideEverySpanDoNothingAndGotoZeroStops) {
    play("short");
    // By 0.3 s the only span, which ended at 0.05, has passed. The skip therefore finds no
    // dialogue to leave, and 0.5 is no valid jump target either.
    run(0.3, 0.05);
    util->SkipTimeLine();
    util->GotoTimeLine(0.5f);
    EXPECT_EQ(util->playState, 1);
    EXPECT_EQ(count("TIME_LINE_PLAY_END"), 0);
    // Zero is handled apart from other targets: it stops the player even though the current time
    // is outside every span.
    util->GotoTimeLine(0);
    EXPECT_EQ(util->playState, 0);
    EXPECT_EQ(count("TIME_LINE_PLAY_END"), 1);
    // A replay then a resume before any frame stops again.
    util->ReplayTimeLine();
    util->ResumeTimeLine();
    EXPECT_EQ(util->playState, 0);
}

TEST_F(TimelineTest, RoleTextShowsTheRoleName) {
    // The name is set before the play, so it is there when the role clip fills its label. The
    // spelling of the member is the one scripts use too.
    util->roleNmae = "Hero";
    play("short");
    run(0.2, 0.05);
    auto role = label("role");
    ASSERT_TRUE(role);
    EXPECT_EQ(role->text(), "Hero");
    util->StopTimeLine();
}

TEST_F(TimelineTest, ClickableClipReportsItsEventType) {
    play("story");
    // The clips make their widgets once the timeline is evaluated, so a frame runs before the
    // label is looked up.
    frame(0.01);
    auto text = label("dialogue_a");
    ASSERT_TRUE(text);
    text->callUIItemClick(nullptr);
    // The clip's event type, 9, travels as the int32_t payload of the posted event, and the
    // fixture collects it.
    EXPECT_EQ(clicks, std::vector<int32_t>{9});
    util->StopTimeLine();
}

TEST_F(TimelineTest, MaskClipsShrinkAFixedHoleThatPassesNoTouch) {
    play("guide");
    frame(0.01);
    auto m = std::dynamic_pointer_cast<MaskObj>(util->getUiCompByName("mask", "mask"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->mainContent()->name(), "mask");
    EXPECT_EQ(m->width(), 720);  // no dimensions: the tall design screen
    EXPECT_EQ(m->height(), 1560);
    EXPECT_FLOAT_EQ(m->color().a, 0.5f);
    EXPECT_FLOAT_EQ(m->color().r, 0.0f);
    EXPECT_EQ(m->posType(), 1);
    EXPECT_FALSE(m->bHandleTarget());
    EXPECT_FALSE(m->bGetTarget());
    // Position and size of the hole come from the clip: centre (100, 200) and size 30 by 40. They
    // are independent of the size of the mask itself.
    EXPECT_FLOAT_EQ(m->centerPosX(), 100);
    EXPECT_FLOAT_EQ(m->centerPosY(), 200);
    EXPECT_FLOAT_EQ(m->centerRectW(), 30);
    EXPECT_FLOAT_EQ(m->centerRectH(), 40);
    EXPECT_EQ(m->mTypeValue(), MaskObj::NONE);  // the clip's mask type is carried, not applied
    // The hole shrinks from the design screen's size to the scope.
    EXPECT_FALSE(m->isShrinkEnd());
    // Elements 2 and 3 are the current width and height of the hole. It starts at 720 by 1280,
    // while the mask widget is 1560 high.
    EXPECT_FLOAT_EQ(m->startCenter()[2], 720);
    EXPECT_FLOAT_EQ(m->startCenter()[3], 1280);
    auto m2 = std::dynamic_pointer_cast<MaskObj>(util->getUiCompByName("mask2", "mask2"));
    ASSERT_TRUE(m2);
    EXPECT_EQ(m2->width(), 300);
    EXPECT_EQ(m2->height(), 400);
    EXPECT_FLOAT_EQ(m2->color().a, 0.7f);
    EXPECT_FLOAT_EQ(m2->centerRectW(), 55);
    // A data clip's hiding is undone by the next frame; the end of the asset disposes both.
    m->setEnable(false);
    frame(0.01);
    EXPECT_TRUE(m->mainContent()->activeSelf());
    // The wait is limited to 100 frames of 0.02 s, which is 2 s, so a hole that stops shrinking
    // fails the next check instead of hanging the test.
    for (int i = 0; i < 100 && !m->isShrinkEnd(); ++i) frame(0.02);
    EXPECT_TRUE(m->isShrinkEnd());
    EXPECT_FALSE(m->disposed());
    // Once the shrinking is over, the current width equals the clip's 30.
    EXPECT_FLOAT_EQ(m->startCenter()[2], 30);
    run(3.2, 0.05);
    EXPECT_TRUE(m->disposed());
    EXPECT_TRUE(m2->disposed());
}

TEST_F(TimelineTest, APlayGivesTheEarlierBundleBackAndDisposeReleasesOnlyWhilePlaying) {
    play("story");
    auto* loader = LoadManager::getInstance();
    EXPECT_FLOAT_EQ(loader->getReferenceByUrl("/timeline/story.ab"), 1);
    util->Play("/timeline/again.ab", "short");
    // All three conditions are needed: the resource is present, it belongs to the new address, and
    // the loader counts one holder for it. Until then the earlier bundle may still be the one in
    // use.
    ASSERT_TRUE(pump([&] { return util->playableRes() && util->playableUrl() == "/timeline/again.ab" &&
                                  loader->getReferenceByUrl("/timeline/again.ab") == 1; }));
    EXPECT_FLOAT_EQ(loader->getReferenceByUrl("/timeline/story.ab"), 0);
    util->StopTimeLine();
    util->dispose();  // stopped: the reference stays
    EXPECT_FLOAT_EQ(loader->getReferenceByUrl("/timeline/again.ab"), 1);
    // Playing again makes dispose() release the resource and the content, where the same call on
    // the stopped player left them alone.
    util->PlayTimeLine();
    util->dispose();
    EXPECT_FALSE(util->playableRes());
    EXPECT_FALSE(util->content());
}

TEST_F(TimelineTest, PlayWithAnEmptyUrlOrAFailedLoadPlaysNothing) {
    util->Play("", "x");
    // The asset name is stored even though an empty address starts no load.
    EXPECT_EQ(util->playableName(), "x");
    cdn.fault("/timeline/none.ab", LoopbackCdn::Fault::NotFound);
    util->Play("/timeline/none.ab", "");
    // The failure arrives in a later frame, so the test waits for its log line before checking
    // that nothing was played or posted.
    ASSERT_TRUE(pump([&] { return logged("onPlayableLoadErr"); }));
    EXPECT_EQ(util->playState, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(TimelineTest, BlackboardKeepsEventsAndTextsAndCleans) {
    auto* d = TimeLineData::getInstance();
    d->gameMode = 2;
    d->setTextContent(0, "refused");
    d->setTextContent(1, "kept");
    // Index 0 is refused on writing, and reading it gives an empty string, the same answer as for
    // a text that was cleaned away.
    EXPECT_EQ(d->getTextContent(0), "");
    EXPECT_EQ(d->getTextContent(1), "kept");
    d->setEventDic("", 3);
    d->setEventDic("a", 3);
    d->setEventDic("a", 4);
    // Setting the same name again replaces the value, 3 by 4. An empty name is refused, and an
    // unknown one reads as 0, so 0 cannot be told from no entry.
    EXPECT_EQ(d->getEventType("a"), 4);
    EXPECT_EQ(d->getEventType(""), 0);
    d->clean();
    EXPECT_EQ(d->gameMode, 0);
    EXPECT_EQ(d->getTextContent(1), "");
    EXPECT_EQ(d->getEventType("a"), 0);
}

TEST_F(TimelineTest, ScriptsDriveThePlayerAndReadTheBlackboard) {
    // The script gets the same singleton as util, which is why the native side can wait on
    // playState and count the events.
    L().run(R"(
        local t = TimeLineUtil.getInstance()
        t:InitDirector(root)
        t.roleNmae = "R"
        t:Play("/timeline/story.ab", "story")
        other = TimeLineUtil()
        data = TimeLineData.getInstance()
    )");
    ASSERT_TRUE(pump([&] { return util->playState == 1; }));
    run(0.6, 0.05);
    // The text has 13 tokens, typed in 0.26 s at 50 a second, so after 0.6 s it is complete on the
    // blackboard under index 1.
    L().check({{"data.step", "7"}, {"data.clickObj", "btn"}, {"TimeLineUtil.getInstance().roleNmae", "R"},
               {"data:getTextContent(1)", "x[12]yabcdefghij"}});
    // The control calls follow each other without a frame between them, so none may raise whatever
    // state the last one left. The value kept in before proves that the fields were really written
    // before clean() reset them.
    L().run(R"(
        local t = TimeLineUtil.getInstance()
        t:PauseTimeLine()
        t:ResumeTimeLine()
        t:SkipTimeLine()
        t:GotoTimeLine(0.3)
        t:PlayTimeLine()
        t:ReplayTimeLine()
        t:StopTimeLine()
        t:dispose()
        data.step = 3; data.gameMode = 1; data.gotoStep = 2; data.gotoTime = 1.5; data.operateType = 4
        data.funcPathId = 5; data.checkObj = "c"; data.checkTime = 2; data.conditionId = 6; data.clickObj = "k"
        before = data.gotoTime
        data:clean()
        made = TimeLineData()
    )");
    L().check({{"before", "1.5"}, {"data.step", "0"}, {"data.checkObj", ""}, {"made.checkTime", "0.0"}});
    // Several of the calls above can end the timeline, so only a minimum is checked.
    EXPECT_GE(count("TIME_LINE_PLAY_END"), 1);
}

// Sizes and numbers a downloaded clip carries: a size beyond int's range is held at its end,
// one that is not finite is a damaged field (logged, its default taken), and no conversion
// is left undefined.
TEST_F(TimelineTest, ClipSizesBeyondIntOrNotFiniteAreHeldOrRefused) {
    const float nan = std::nanf("");
    struct Case {
        const char* type;
        std::vector<float> dims;
        bool damaged;
        int32_t w, h;  // the size the widget was given (-1: left as made)
    };
    // A size can be out of range without being damaged: 1e10 is held at 2147483647 and logs
    // nothing, and -1e10 logs nothing either but leaves the widget as made. NaN and the infinities
    // are logged, and the mask then takes its 720 by 1560 default.
    const Case cases[] = {
        {"ImageClip", {1e10f, 40}, false, INT32_MAX, 40}, {"ImageClip", {-INFINITY, 40}, true, -1, -1},
        {"AtlasClip", {40, 1e10f}, false, 40, INT32_MAX}, {"AtlasClip", {-1e10f, 40}, false, -1, -1},
        {"MaskClip", {1e10f, 40}, false, INT32_MAX, 40},  {"MaskClip", {nan, 40}, true, 720, 1560},
        {"TextClip", {3e9f, 31}, false, INT32_MAX, 31},   {"TextClip", {INFINITY, 31}, true, -1, -1},
    };
    for (const auto& c : cases) {
        // The damage check searches all collected logs, so a line from the case before would make
        // it pass or fail wrongly.
        logs.clear();
        auto asset = std::make_shared<TimelineAsset>();
        TimelineClip clip;
        clip.type = c.type;
        clip.displayName = "w";
        clip.duration = 1;
        clip.fields.texts["sign"] = "w";
        clip.fields.texts["showContent"] = "hi";
        clip.fields.numbers["bTween"] = 0;
        clip.fields.lists["dimensions"] = c.dims;
        // The track and the clip's display name are both w, because the widget is looked up by the
        // two together.
        asset->rootTracks.push_back({"w", {clip}});
        asset->tracks.push_back("w");
        auto* d = util->director();
        // The asset goes straight to the director, so no bundle and no loader take part in this
        // test.
        d->setPlayableAsset(asset);
        d->Play();
        d->Evaluate();
        auto w = util->getUiCompByName("w", "w");
        ASSERT_TRUE(w) << c.type;
        // The widget's own answer to the size the clip should have handed it (read from its
        // rectangle: the size as the widget keeps it, whatever it does with huge ones).
        if (c.w >= 0) {
            ASSERT_TRUE(w->rectTf()) << c.type;
            // The actual rectangle is read before SetDimensions overwrites it; reversed, the
            // comparison would test the widget against itself.
            const auto got = w->rectTf()->rect();
            w->SetDimensions(c.w, c.h);
            const auto want = w->rectTf()->rect();
            EXPECT_EQ(got.width, want.width) << c.type << " " << c.dims[0];
            EXPECT_EQ(got.height, want.height) << c.type << " " << c.dims[0];
        }
        EXPECT_EQ(logged("'dimensions'"), c.damaged) << c.type << " " << c.dims[0];
        // The next case uses the same name w, so this one's graph is stopped first.
        d->Stop();
    }
}

TEST_F(TimelineTest, TypingWithAHugeOrInfiniteSpeedIsRangeTestedBeforeItIsAnIndex) {
    struct Case {
        float speed;
        double localTime;
        int32_t idx;
        std::string text;
    };
    // The index is speed times local time: 50 * 0.02 = 1 shows one token. 1e30 * 0.5 is held at
    // INT32_MAX, infinity times 0 is NaN and leaves the index at 0, and -5 is kept but is no
    // position in the text.
    const Case cases[] = {
        {50, 0.02, 1, "a"},
        {1e30f, 0.5, INT32_MAX, "label"},     // past the end: the text stays
        {INFINITY, 0.1, INT32_MAX, "label"},
        {INFINITY, 0, 0, "label"},            // no number at all: nothing changes
        {-5, 1, -5, "label"},
    };
    for (const auto& c : cases) {
        TextBehaviour b;
        // The label starts with a text that no token produces, so an untouched label can be told
        // from a rewritten one.
        b.textField = UICreate::createLabel(uiContainer.get(), "label", 0, 0, 100, 31, 20);
        b.bTween = true;
        b.contentArr = {"a", "b", "c"};
        // The length is kept apart from the array and has to match its three tokens when a
        // behaviour is filled by hand.
        b.totalLength = 3;
        b.speed = c.speed;
        FrameData f;
        f.localTime = c.localTime;
        f.duration = 1;
        b.ProcessFrame(f);
        EXPECT_EQ(b.idx, c.idx) << c.speed << " at " << c.localTime;
        EXPECT_EQ(b.textField->text(), c.text) << c.speed << " at " << c.localTime;
        b.textField->dispose();
    }
}

TEST_F(TimelineTest, ClipNumbersThatDoNotFitAFloatAreDamagedFields) {
    ClipFields f;
    f.numbers["speed"] = 1e39;
    f.numbers["maskAlpha"] = 0.25;
    f.numbers["maskTime"] = -1e300;
    // Numbers are stored as double, and 1e39 is beyond the largest float, about 3.4e38. The
    // caller's default is returned instead, and the field is named in the log.
    EXPECT_FLOAT_EQ(f.real("speed", 50), 50);
    EXPECT_TRUE(logged("'speed'"));
    EXPECT_FLOAT_EQ(f.real("maskAlpha", 0.7f), 0.25f);
    EXPECT_FLOAT_EQ(f.real("maskTime", 0.1f), 0.1f);
    EXPECT_FLOAT_EQ(f.real("absent", 3), 3);
    f.lists["scope"] = {1, NAN};
    // One element that is not finite rejects the whole list: the valid 1 is not kept.
    EXPECT_EQ(f.list("scope", {110, 110}), (std::vector<float>{110, 110}));
    f.lists["scope"] = {7};
    // A short list is not damaged: its own values are kept and the rest comes from the default.
    EXPECT_EQ(f.list("scope", {110, 110}), (std::vector<float>{7, 110}));
}

// A new asset replaces the playing one without ending the timeline: the end is posted only
// by a stop or when an asset has played to its end.
TEST_F(TimelineTest, PlayingANewAssetWhileOnePlaysPostsNoEnd) {
    L().run(R"(
        t = TimeLineUtil.getInstance()
        t:InitDirector(root)
        t:Play("/timeline/story.ab", "story")
    )");
    ASSERT_TRUE(pump([&] { return util->playState == 1; }));
    run(0.2, 0.05);
    L().run(R"(t:Play("/timeline/story.ab", "short"))");  // held by the loader: replaced at once
    EXPECT_EQ(count("TIME_LINE_PLAY_END"), 0);
    // The second load completes inside Play(), as the bundle is already held and no frame has run
    // since.
    EXPECT_EQ(count("TIME_LINE_LOAD_COMPLETE"), 2);
    L().run(R"(t:Play("/timeline/story.ab", "story"))");  // again before any frame: time 0
    EXPECT_EQ(count("TIME_LINE_PLAY_END"), 0);
    L().run(R"(t:Play("/timeline/again.ab", "short"))");  // loaded first, then replaced
    // The fourth completion belongs to again.ab: story, short and story again came before it. This
    // one needs frames, because the bundle has to be loaded first.
    ASSERT_TRUE(pump([&] { return count("TIME_LINE_LOAD_COMPLETE") == 4; }));
    EXPECT_EQ(count("TIME_LINE_PLAY_END"), 0);
    EXPECT_EQ(util->playState, 1);
    run(1.2, 0.05);  // "short" plays to its end
    EXPECT_EQ(count("TIME_LINE_PLAY_END"), 1);
    L().run(R"(t:Play("/timeline/story.ab", "story"))");
    run(0.2, 0.05);
    L().run("t:StopTimeLine()");
    // One end came from the asset that played out and one from this stop. The replacements in
    // between added none.
    EXPECT_EQ(count("TIME_LINE_PLAY_END"), 2);
    EXPECT_EQ(util->playState, 0);
}

}  // namespace
