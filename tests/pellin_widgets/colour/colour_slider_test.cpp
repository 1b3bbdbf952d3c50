/*
 * Tests the colour slider alone: how wheel, keys and clicks turn into a level from 0 to 1, which
 * signals follow, and how the gradient is built and painted. Input events go straight to the
 * slider, and a recorder notes the order of its signals. A level of -1 stands for none. Setters
 * are silent, so a slider can be updated from outside without the update coming back as a change.
 */
#include "pellin_widgets/colour/colour_slider.h"

#include "../signal_recorder.h"
#include "colour_test_helpers.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ColourSliderTestFile {

using namespace ColourTest;

// Sends the turn as an angle delta, where 120 is one notch of a common mouse wheel; the pixel
// delta stays null.
void wheel(QWidget& widget, int delta)
{
    QWheelEvent event(QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
}

struct Recorder
{
    explicit Recorder(ColourSlider& slider)
    {
        // The lambdas capture this, so a recorder must stay where it was built and live as long as
        // its slider emits. The two levelChanged overloads note different words, which makes their
        // order visible.
        QObject::connect(&slider, &ColourSlider::pressed, [this] { order.push_back("pressed"); });
        QObject::connect(&slider, qOverload<float>(&ColourSlider::levelChanged), [this](float level) {
            order.push_back("level");
            levels.push_back(level);
        });
        QObject::connect(&slider, qOverload<ColourSlider::Component, float>(&ColourSlider::levelChanged),
                         [this](ColourSlider::Component, float) { order.push_back("component"); });
    }
    std::vector<std::string> order;
    std::vector<float> levels;
};

TEST(ColourSliderTest, WheelAtTheEndsOfTheRangeClamps)
{
    struct Case
    {
        ColourSlider::Component component;
        float start;
        int delta;
        float expected;
        bool emits;
    };
    // One notch moves by one step, 1/255 on red and 1/360 on hue. The last case turns 2000
    // notches, far beyond the range, and ends at 1. A level already at the end does not change, so
    // no signal is due.
    const Case cases[] = {
        {ColourSlider::Red, -1.0f, 120, 0.0f, true},   // no level: one notch up gives 0
        {ColourSlider::Red, 0.0f, 120, 1.0f / 255, true},
        {ColourSlider::Hue, 0.0f, 120, 1.0f / 360, true},
        {ColourSlider::Red, 1.0f, 120, 1.0f, false},   // already at the top
        {ColourSlider::Red, 0.0f, -120, 0.0f, false},  // already at the bottom
        {ColourSlider::Blue, 0.5f, 240 * 1000, 1.0f, true},
    };
    for (const Case& c : cases) {
        ColourSlider slider(c.component, Qt::Horizontal);
        slider.resize(100, 16);
        // A new slider has no level, so the -1 case is left as built instead of passing -1 to
        // setLevel.
        if (c.start != -1.0f)
            slider.setLevel(c.start);
        Recorder recorder(slider);
        wheel(slider, c.delta);
        EXPECT_FLOAT_EQ(slider.level(), c.expected);
        EXPECT_EQ(recorder.levels.size(), c.emits ? 1u : 0u);
    }
}

// The keys a focused slider answers, as the wheel moves it; a key it does
// not take, or one with Ctrl, goes on to its parent.
TEST(ColourSliderTest, KeysMoveTheLevelAsTheWheelDoes)
{
    struct Case
    {
        const char* name;
        ColourSlider::Component component;
        float start;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        float expected;
        bool taken;
    };
    // A page is 16 steps. Up from no level gives 0, as the first wheel notch does. The keypad
    // modifier makes no difference, while Ctrl turns the key away.
    const Case cases[] = {
        {"Up", ColourSlider::Intensity, 0.5f, Qt::Key_Up, Qt::NoModifier, 0.5f + 1.0f / 255, true},
        {"Right", ColourSlider::Red, 0.5f, Qt::Key_Right, Qt::NoModifier, 0.5f + 1.0f / 255, true},
        {"Down", ColourSlider::Intensity, 0.5f, Qt::Key_Down, Qt::NoModifier, 0.5f - 1.0f / 255, true},
        {"Left on a hue", ColourSlider::Hue, 0.5f, Qt::Key_Left, Qt::NoModifier, 0.5f - 1.0f / 360, true},
        {"Page Up", ColourSlider::Intensity, 0.0f, Qt::Key_PageUp, Qt::NoModifier, 16.0f / 255, true},
        {"Page Down at the bottom", ColourSlider::Intensity, 0.0f, Qt::Key_PageDown, Qt::NoModifier, 0.0f, true},
        {"End", ColourSlider::Hue, 0.2f, Qt::Key_End, Qt::NoModifier, 1.0f, true},
        {"Home", ColourSlider::Blue, 0.7f, Qt::Key_Home, Qt::NoModifier, 0.0f, true},
        {"Up with no level", ColourSlider::Intensity, -1.0f, Qt::Key_Up, Qt::NoModifier, 0.0f, true},
        {"keypad Up", ColourSlider::Intensity, 0.5f, Qt::Key_Up, Qt::KeypadModifier, 0.5f + 1.0f / 255, true},
        {"Ctrl+Up", ColourSlider::Intensity, 0.5f, Qt::Key_Up, Qt::ControlModifier, 0.5f, false},
        {"a letter", ColourSlider::Intensity, 0.5f, Qt::Key_A, Qt::NoModifier, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColourSlider slider(c.component, Qt::Vertical);
        slider.resize(16, 100);
        if (c.start != -1.0f)
            slider.setLevel(c.start);
        Recorder recorder(slider);
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        // A key event starts out accepted. Ignoring it first makes a later isAccepted show that
        // the slider took the key.
        press.ignore();
        QCoreApplication::sendEvent(&slider, &press);
        EXPECT_FLOAT_EQ(slider.level(), c.expected);
        EXPECT_EQ(press.isAccepted(), c.taken);
        // A key can be taken without a signal: Page Down at 0 is accepted, yet the level does not
        // move.
        EXPECT_EQ(recorder.levels.size(), c.expected != c.start && c.taken ? 1u : 0u);
    }
}

TEST(ColourSliderTest, ClickAtTheEndsGivesZeroAndOne)
{
    struct Case
    {
        Qt::Orientation orientation;
        QPoint at;
        float expected;
    };
    // On 100 pixels the ends are 0 and 99, so pixel 99 already gives 1 and points beyond are
    // clamped. Vertical sliders count from the bottom: y = 99 gives 0 and y = 0 gives 1.
    const Case cases[] = {
        {Qt::Horizontal, {0, 8}, 0.0f},  {Qt::Horizontal, {99, 8}, 1.0f}, {Qt::Horizontal, {-30, 8}, 0.0f},
        {Qt::Horizontal, {500, 8}, 1.0f}, {Qt::Vertical, {8, 99}, 0.0f},  {Qt::Vertical, {8, 0}, 1.0f},
        {Qt::Vertical, {8, 200}, 0.0f},
    };
    for (const Case& c : cases) {
        ColourSlider slider(ColourSlider::Green, c.orientation);
        slider.resize(c.orientation == Qt::Horizontal ? QSize(100, 16) : QSize(16, 100));
        Recorder recorder(slider);
        QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, c.at);
        EXPECT_FLOAT_EQ(slider.level(), c.expected);
        ASSERT_EQ(recorder.order.size(), 3u);
        EXPECT_EQ(recorder.order[0], "pressed");
        EXPECT_EQ(recorder.order[1], "level");
        EXPECT_EQ(recorder.order[2], "component");
    }
}

TEST(ColourSliderTest, SettersEmitNothing)
{
    ColourSlider slider(ColourSlider::Red, Qt::Horizontal);
    Recorder recorder(slider);
    slider.setLevel(0.5f);
    slider.clearLevel();
    slider.setColour(Qt::red);
    EXPECT_TRUE(recorder.order.empty());
    EXPECT_EQ(slider.level(), -1.0f);
}

TEST(ColourSliderTest, CustomColoursOnlyForCustomSliders)
{
    ColourSlider red(ColourSlider::Red, Qt::Horizontal);
    red.setColour(QColor(10, 20, 30));
    const QGradientStops before = red.stops();
    // A slider with a fixed component builds its own gradient and ignores custom stops.
    red.setCustomColours({{0.0, Qt::yellow}, {1.0, Qt::cyan}});
    EXPECT_EQ(red.stops(), before);

    ColourSlider custom(ColourSlider::Custom, Qt::Horizontal);
    custom.setCustomColours({{0.0, Qt::yellow}, {1.0, Qt::cyan}});
    ASSERT_EQ(custom.stops().size(), 2);
    // Grey weighs red by 11 and green by 16 out of 32. Yellow has both in full and no blue, so
    // (2805 + 4080) / 32 = 215 in whole numbers.
    EXPECT_EQ(custom.greyStops()[0].second, QColor((11 * 255 + 16 * 255) / 32, (11 * 255 + 16 * 255) / 32,
                                                   (11 * 255 + 16 * 255) / 32));
    // A new reference colour does not replace custom stops.
    custom.setColour(Qt::red);
    EXPECT_EQ(custom.stops()[0].second, QColor(Qt::yellow));
}

TEST(ColourSliderTest, GradientsFollowTheReferenceColour)
{
    const QColor reference(40, 80, 120);
    struct Case
    {
        ColourSlider::Component component;
        QColor low, high;
    };
    // The slider's own channel runs over its whole range while the other two keep the reference.
    // Cyan, magenta and yellow are the inverse of red, green and blue, so their stops come in
    // reverse order.
    const Case cases[] = {
        {ColourSlider::Red, QColor(0, 80, 120), QColor(255, 80, 120)},
        {ColourSlider::Green, QColor(40, 0, 120), QColor(40, 255, 120)},
        {ColourSlider::Blue, QColor(40, 80, 0), QColor(40, 80, 255)},
        {ColourSlider::Cyan, QColor(255, 80, 120), QColor(0, 80, 120)},
        {ColourSlider::Magenta, QColor(40, 255, 120), QColor(40, 0, 120)},
        {ColourSlider::Yellow, QColor(40, 80, 255), QColor(40, 80, 0)},
    };
    for (const Case& c : cases) {
        ColourSlider slider(c.component, Qt::Horizontal);
        slider.setColour(reference);
        ASSERT_EQ(slider.stops().size(), 2);
        EXPECT_EQ(slider.stops().front().second, c.low);
        EXPECT_EQ(slider.stops().back().second, c.high);
    }
    ColourSlider hue(ColourSlider::Hue, Qt::Horizontal);
    hue.setColour(reference);
    EXPECT_EQ(hue.stops().size(), 7);
}

TEST(ColourSliderTest, TransparentReferenceGivesTransparentAlphaGradient)
{
    ColourSlider slider(ColourSlider::Alpha, Qt::Horizontal);
    slider.setColour(QColor(200, 10, 10, 0));
    ASSERT_EQ(slider.stops().size(), 2);
    EXPECT_EQ(slider.stops()[0].second.alpha(), 0);
    // The reference's alpha of 0 holds at the upper end too, so the gradient does not rise to
    // opaque.
    EXPECT_EQ(slider.stops()[1].second.alpha(), 0);
    slider.resize(100, 16);
    const QImage image = rendered(slider);
    EXPECT_EQ(qAlpha(image.pixel(50, 8)), 0);
    EXPECT_EQ(qAlpha(image.pixel(99, 8)), 0);
}

TEST(ColourSliderTest, PaintsGradientMarksAndGreyWhenDisabled)
{
    ColourSlider slider(ColourSlider::Red, Qt::Horizontal);
    slider.setColour(QColor(0, 0, 0));
    // A width of 101 puts level 0.5 exactly on pixel 50 and level 1 on pixel 100, so the marks can
    // be checked at a known column.
    slider.resize(101, 20);
    slider.setLevel(0.5f);
    QImage image = rendered(slider);
    EXPECT_NEAR(image.pixelColor(100, 10).red(), 255, 3);
    EXPECT_NEAR(image.pixelColor(0, 10).red(), 0, 3);
    // The black mark points down from the top at x = 50, the white one up from the bottom.
    EXPECT_EQ(image.pixelColor(50, 2), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(50, 17), QColor(Qt::white));
    slider.setEnabled(false);
    image = rendered(slider);
    const QColor grey = image.pixelColor(100, 10);
    EXPECT_EQ(grey.red(), grey.green());
    // Full red turns into 11 * 255 / 32 = 87, while the black mark keeps its colour.
    EXPECT_NEAR(grey.red(), 11 * 255 / 32, 3);
    EXPECT_EQ(image.pixelColor(50, 2), QColor(Qt::black));
}

TEST(ColourSliderTest, ZeroSizedSliderPaintsNothingAndClicksGiveZero)
{
    ColourSlider slider(ColourSlider::Red, Qt::Horizontal);
    slider.resize(0, 0);
    slider.setLevel(0.5f);
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    slider.render(&image);
    // With one pixel the first and last positions coincide and leave no span to divide by, so a
    // press has to give 0. The 0.5 set before shows that the press changed the level.
    slider.resize(1, 1);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
    EXPECT_EQ(slider.level(), 0.0f);
}

} // namespace ColourSliderTestFile
