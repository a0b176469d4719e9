// The progress bar and slider: bar widths from values, extra bars, the progress text, the
// filled type, the knob's drag and the pool cycle.
#include <gtest/gtest.h>

#include "AtlasFixture.h"
#include "engine/Input.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/UICreate.h"
#include "ui/windows/WindowMananger.h"

namespace {

using namespace engine;

class ProgressBarTest : public AtlasFixture {
protected:
    void SetUp() override {
        AtlasFixture::SetUp();
        WindowMananger::init();
    }
    std::shared_ptr<ProgressBar> bar(int w = 200, int h = 20) {
        return UICreate::createProgressBar(uiContainer.get(), "atlas_a", "big", "atlas_a", "x", 0, 0, w, h);
    }
};

TEST_F(ProgressBarTest, ValuesGiveBarWidthsWithinTheInnerArea) {
    auto b = bar();
    b->setBarOffset(20, 4);
    struct Case {
        int64_t value;
        int32_t width;
        bool shown;
    };
    for (const Case& c : {Case{50, 90, true}, Case{150, 180, true}, Case{-5, 0, false}, Case{0, 0, false}}) {
        b->setValue(c.value);
        EXPECT_EQ(b->mainBar()->width(), c.width) << c.value;
        EXPECT_EQ(b->mainBar()->isActive(), c.shown) << c.value;
        EXPECT_EQ(b->mainBar()->height(), 16);
    }
    b->setMaxValue(0);
    EXPECT_EQ(b->maxValue(), 1);
    b->setMaxValue(1);
    EXPECT_EQ(b->maxValue(), 1);
    b->setMinValue(-3);
    EXPECT_EQ(b->minValue(), 0);
    b->setMaxValue(100);
    b->setValue(10);
    b->setPercent(0.25f);
    EXPECT_EQ(b->mainBar()->width(), 45);
    EXPECT_EQ(b->value(), 10);

    b->setMaxValue(200);
    b->setScheduleText(std::string("{1}%"));
    b->setValue(25);
    EXPECT_EQ(b->txt()->text(), "12.5%");
    EXPECT_TRUE(b->txt()->isActive());
}

// The width is v x inner width / maximum in floats, truncated: the product comes first.
TEST_F(ProgressBarTest, BarWidthIsTheProductOverTheMaximumTruncated) {
    struct Case {
        int32_t width;
        int64_t max, value;
        int32_t barWidth;
    };
    for (const Case& c : {Case{108, 12, 7, 63}, Case{95, 19, 3, 15}, Case{200, 3, 1, 66}, Case{200, 3, 2, 133}}) {
        auto b = bar(c.width, 20);
        b->createSlider("atlas_a", "x", 0, 0);
        b->createSecondBar("atlas_a", "x");
        b->createAnimationBar("atlas_a", "x");
        b->setMaxValue(c.max);
        b->setSecondMaxValue(c.max);
        b->setValue(c.value);
        b->setSecondValue(c.value);
        b->setAnimationValue(c.value);
        EXPECT_EQ(b->mainBar()->width(), c.barWidth) << c.width << " " << c.max << " " << c.value;
        EXPECT_EQ(b->secondBar()->width(), c.barWidth);
        EXPECT_EQ(b->animationBar()->width(), c.barWidth);
        // The knob stands at the bar's end.
        EXPECT_EQ(b->knob()->storedX(), static_cast<float>(c.barWidth - c.width / 2));
    }
    // Worked out by hand in integers: the product v x width is exact in floats here, and so is
    // the truncated quotient. The first nine are whole quotients that a ratio taken first
    // (v / maximum, then x width) misses by one; the others truncate or reach the ends.
    struct Swept {
        int32_t width;
        int64_t max, value;
        int32_t barWidth;
    };
    for (const Swept& c : {
             Swept{95, 19, 6, 30},      // 570 = 19 x 30
             Swept{95, 57, 36, 60},     // 3420 = 57 x 60
             Swept{108, 54, 29, 58},    // 3132 = 54 x 58
             Swept{108, 108, 29, 29},   // 3132 = 108 x 29
             Swept{333, 37, 10, 90},    // 3330 = 37 x 90
             Swept{333, 74, 12, 54},    // 3996 = 74 x 54
             Swept{720, 20, 13, 468},   // 9360 = 20 x 468
             Swept{720, 40, 21, 378},   // 15120 = 40 x 378
             Swept{720, 72, 41, 410},   // 29520 = 72 x 410
             Swept{95, 2, 1, 47},       // 95 / 2 = 47.5
             Swept{720, 7, 3, 308},     // 2160 / 7 = 308.57
             Swept{95, 299, 298, 94},   // 28310 / 299 = 94.68
             Swept{333, 300, 299, 331}, // 99567 / 300 = 331.89
             Swept{108, 300, 1, 0},     // 108 / 300 = 0.36: hidden
             Swept{333, 300, 300, 333}, // the full bar
             Swept{720, 2, 0, 0},
         }) {
        auto b = bar(c.width, 20);
        b->setMaxValue(c.max);
        b->setValue(c.value);
        EXPECT_EQ(b->mainBar()->width(), c.barWidth) << c.width << " wide, max " << c.max << ", value " << c.value;
        EXPECT_EQ(b->mainBar()->isActive(), c.barWidth > 0) << c.width << " " << c.max << " " << c.value;
    }
}

// setPercent is setValue with the ratio given: the bar, the knob and the progress text from
// the template with ratio x 100 in floats; the value stays, and without a template the text
// is left as it was.
TEST_F(ProgressBarTest, APercentDrawsTheBarAndWritesTheProgressText) {
    auto b = bar(120, 20);
    b->setBarOffset(20, 4);
    b->createSlider("atlas_a", "x", 0, 0);
    b->setValue(30);
    b->setScheduleText(std::string("{1}% done"));
    struct Case {
        float ratio;
        int32_t barWidth;
        const char* text;
    };
    for (const Case& c : {
             Case{0.25f, 25, "25% done"},
             Case{0.125f, 12, "12.5% done"},
             Case{0.7f, 70, "70% done"},  // 0.7f x 100 is 70 in floats (69.99999881 in doubles)
             Case{0.1f, 10, "10% done"},
             Case{1.5f, 100, "150% done"},  // the bar is clamped, the text is not
             Case{-0.25f, 0, "-25% done"},
             Case{0, 0, "0% done"},
         }) {
        b->setPercent(c.ratio);
        EXPECT_EQ(b->mainBar()->width(), c.barWidth) << c.ratio;
        EXPECT_EQ(b->mainBar()->isActive(), c.barWidth > 0) << c.ratio;
        EXPECT_EQ(b->knob()->storedX(), static_cast<float>(c.barWidth - 50)) << c.ratio;
        EXPECT_EQ(b->txt()->text(), c.text) << c.ratio;
        EXPECT_TRUE(b->txt()->isActive()) << c.ratio;
        EXPECT_EQ(b->value(), 30);
    }
    b->setType(3);
    b->setPercent(0.4f);
    EXPECT_FLOAT_EQ(b->mainBar()->fillAmount(), 0.4f);
    EXPECT_EQ(b->txt()->text(), "40% done");

    // No template, or an empty one: the text set before stays, shown or hidden as it was.
    for (const std::optional<std::string>& tpl : {std::optional<std::string>(), std::optional<std::string>("")}) {
        auto other = bar(120, 20);
        other->setScheduleText(tpl);
        other->setPercent(0.5f);
        EXPECT_FALSE(other->txt()->isActive());
        other->setText(std::string("kept"));
        other->setPercent(0.75f);
        EXPECT_EQ(other->txt()->text(), "kept");
        EXPECT_TRUE(other->txt()->isActive());
    }
}

// A size and an offset at int's ends: the inner area is held there, the bar within it.
TEST_F(ProgressBarTest, InnerAreaAtTheEndsOfIntIsHeld) {
    auto b = bar();
    b->SetDimensions(-2147483647 - 1, 20);
    b->setBarOffset(1, -2147483647 - 1);
    b->setValue(50);
    EXPECT_EQ(b->mainBar()->width(), 0);
    EXPECT_EQ(b->mainBar()->height(), 2147483647);
    b->SetDimensions(2147483647, 20);
    b->setBarOffset(-1, 0);
    b->setMaxValue(2);
    b->setValue(1);
    EXPECT_EQ(b->mainBar()->width(), 1073741824);
}

TEST_F(ProgressBarTest, ExtraBarsFilledTypeAndMissingBarsAreLoggedNoOps) {
    auto b = bar();
    int errors = 0;
    Debug::setSink([&](LogType t, const std::string&) { errors += t == LogType::Error; });
    b->setSecondValue(10);
    b->setAnimationValue(10);
    Debug::setSink(nullptr);
    EXPECT_EQ(errors, 2);
    b->createSecondBar("atlas_a", "y");
    EXPECT_EQ(b->secondBar()->mainContent()->name(), "secBar");
    EXPECT_LT(b->secondBar()->siblingIndex(), b->mainBar()->siblingIndex());
    b->setSecondMaxValue(0);
    b->setSecondValue(50);  // an undefined quotient counts as 0
    EXPECT_EQ(b->secondBar()->width(), 0);
    b->setSecondMaxValue(100);
    b->setSecondValue(50);
    EXPECT_EQ(b->secondBar()->width(), 100);

    b->setType(3);
    b->setMaxValue(120);
    b->setValue(30);
    EXPECT_FLOAT_EQ(b->mainBar()->fillAmount(), 0.25f);
    EXPECT_EQ(b->mainBar()->width(), 200);
    b->setTypeValue(9);
    EXPECT_EQ(b->type(), 3);
    b->setFillMethodValue(1);
    EXPECT_EQ(b->mainBar()->fillMethod(), 1);
}

TEST_F(ProgressBarTest, KnobDragsBetweenTheEndsAndReports) {
    auto b = bar();
    b->createSlider("atlas_a", "x", 0, 0);
    b->createSlider("atlas_a", "x", 0, 0);  // handlers are not added twice
    EXPECT_EQ(b->knob()->mouseDownHandlerCount(), 1u);
    b->setValue(0);
    EXPECT_TRUE(b->knob()->isActive());
    b->setMouseEnable(false);
    b->setValue(0);
    EXPECT_FALSE(b->knob()->isActive());
    b->setMouseEnable(true);
    b->setValue(50);
    ASSERT_TRUE(pump([&] { return b->knob()->bLoadedState(); }));
    b->knob()->SetDimensions(20, 20);
    std::vector<float> steps, ends;
    b->addSlidingFun(ProgressBar::ProcessSliderDelegate([&](float v) { steps.push_back(v); }));
    b->addSlideEndFun(ProgressBar::ProcessSliderDelegate([&](float v) { ends.push_back(v); }));
    const Vector2 knob = centreOf(*b->knob());
    touchDown(knob);
    EXPECT_TRUE(b->sliding());
    Input::touchMove(0, {knob.x + 500, knob.y});
    frame();
    frame();
    EXPECT_EQ(b->value(), 100);
    Input::touchMove(0, {knob.x - 900, knob.y});
    frame();
    frame();
    EXPECT_EQ(b->value(), 0);
    touchUp({knob.x - 900, knob.y});
    EXPECT_FALSE(b->sliding());
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), 0);
    EXPECT_EQ(ends, (std::vector<float>{0}));
}

TEST_F(ProgressBarTest, ReturnedBarComesOutBare) {
    auto b = bar();
    b->createSlider("atlas_a", "x", 0, 0);
    b->createSecondBar("atlas_a", "y");
    b->addMask();
    b->setScheduleText(std::string("{1}"));
    b->setMaxValue(7);
    b->setValue(3);
    EXPECT_TRUE(PoolManager::returnPoolObject(b));
    frame();
    auto again = bar();
    ASSERT_EQ(again, b);
    EXPECT_EQ(again->knob(), nullptr);
    EXPECT_EQ(again->secondBar(), nullptr);
    EXPECT_EQ(again->mainContent()->getComponent<Mask>(), nullptr);
    EXPECT_EQ(again->maxValue(), 100);
    EXPECT_EQ(again->value(), 0);
    EXPECT_FALSE(again->txt()->isActive());
}

}  // namespace
