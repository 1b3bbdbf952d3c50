/*
 * Checks a hue and saturation disc through its painted pixels, its signals and the cursor jumps it
 * asks for. Angle gives the hue, clockwise from red at the top, and distance from the centre gives
 * the saturation. The fixture fixes the geometry that the pixel positions rely on: a centre at
 * (100, 75) and a radius of 75. It also replaces the static cursor mover, so a drag records its
 * jumps instead of moving the real pointer. Hue and saturation are set and signalled as 0 to 360
 * and 0 to 255, but read back as fractions from 0 to 1.
 */
#include "pellin_widgets/colour/hs_picker.h"
#include "pellin_widgets/colour/multiple_hs_overlay.h"

#include "../signal_recorder.h"
#include "colour_test_helpers.h"

#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace HsPickerTestFile {

using namespace ColourTest;

// The button is the one that changed and held is the state after the event: a move passes no
// button but a held left one, a release the reverse. sendEvent delivers at once, so results can be
// checked on the next line.
void sendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

class HSPickerTest : public ::testing::Test
{
protected:
    HSPickerTest()
    {
        HSPicker::setCursorMover([this](QScreen*, const QPoint& global) { m_moves.push_back(global); });
        // The height is the smaller side and sets the radius, 150 / 2 = 75. The disc then covers x
        // from 25 to 174.
        m_picker.resize(201, 150);
        m_picker.show();
        rendered(m_picker);
        QObject::connect(&m_picker, &HSPicker::colourSelectInProgress, m_progress.slot());
        QObject::connect(&m_picker, &HSPicker::colourSelectFinished, m_finished.slot());
    }
    // The mover is static and captures this fixture, so it has to be reset before the fixture is
    // gone.
    ~HSPickerTest() override { HSPicker::setCursorMover(nullptr); }

    std::vector<QPoint> m_moves;
    HSPicker m_picker;
    SignalRecorder<uint, uint> m_progress;
    SignalRecorder<uint, uint> m_finished;
};

TEST_F(HSPickerTest, DrawsTheDiscCentredWithRedUpAndHueClockwise)
{
    const QImage image = rendered(m_picker);
    EXPECT_EQ(m_picker.radius(), 75);
    // Outside the disc: transparent, left of x = 25 and right of x = 175.
    EXPECT_EQ(qAlpha(image.pixel(24, 75)), 0);
    EXPECT_EQ(qAlpha(image.pixel(175, 75)), 0);
    EXPECT_EQ(qAlpha(image.pixel(25, 75)), 255);
    EXPECT_EQ(qAlpha(image.pixel(174, 75)), 255);
    // The centre is white, the rim fully saturated.
    const QColor centre = image.pixelColor(100, 75);
    EXPECT_GE(centre.red(), 250);
    EXPECT_GE(centre.green(), 250);
    EXPECT_GE(centre.blue(), 250);
    struct Case
    {
        QPoint at;
        int hue;
    };
    // The points lie 72 or 73 pixels from the centre, just inside the rim, where the saturation is
    // about 72 / 75 * 255 = 244.
    const Case cases[] = {{{100, 3}, 0}, {{172, 75}, 90}, {{100, 147}, 180}, {{27, 75}, 270}};
    for (const Case& c : cases) {
        const QColor pixel = image.pixelColor(c.at);
        const int distance = std::abs(pixel.hsvHue() - c.hue);
        // Hue wraps round, so the shorter way counts: 358 against 0 is a distance of 2, not 358.
        EXPECT_LE(std::min(distance, 360 - distance), 4) << c.at.x() << "," << c.at.y();
        EXPECT_GE(pixel.hsvSaturation(), 240);
    }
}

TEST_F(HSPickerTest, MarkerForHue360IsAtTheTopLikeHueZero)
{
    m_picker.setHueSaturation(360, 255);
    EXPECT_EQ(m_picker.positionFor(m_picker.hue(), m_picker.saturation()), QPoint(100, 0));
    m_picker.setHueSaturation(0, 255);
    EXPECT_EQ(m_picker.positionFor(m_picker.hue(), m_picker.saturation()), QPoint(100, 0));
    // Values beyond the ranges are limited.
    m_picker.setHueSaturation(1000, 1000);
    // 1000 is cut to the top of both ranges, 360 and 255, each of which reads back as 1.
    EXPECT_EQ(m_picker.hue(), 1.0f);
    EXPECT_EQ(m_picker.saturation(), 1.0f);
}

TEST_F(HSPickerTest, PressOutsideSelectsNothingAndReleaseReportsUnchangedValues)
{
    m_picker.setHueSaturation(90, 128);
    // This point is about 122 pixels from the centre, well beyond the radius. The press still
    // hides the cursor until the release.
    sendMouse(m_picker, QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(m_progress.count(), 0);
    EXPECT_EQ(m_picker.cursor().shape(), Qt::BlankCursor);
    sendMouse(m_picker, QEvent::MouseButtonRelease, {2, 2}, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(m_finished.count(), 1);
    // Both values have to survive the way to fractions and back: 90 is 0.25 of a turn, and 128 /
    // 255 must not come back as 127.
    EXPECT_EQ(m_finished.calls[0], std::make_tuple(90u, 128u));
    EXPECT_NE(m_picker.cursor().shape(), Qt::BlankCursor);
}

TEST_F(HSPickerTest, PressInsideReportsHueAndSaturation)
{
    // Right of the centre at half the radius: a quarter turn.
    sendMouse(m_picker, QEvent::MouseButtonPress, {100 + 37, 75}, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(m_progress.count(), 1);
    EXPECT_EQ(std::get<0>(m_progress.calls[0]), 90u);
    // 37 / 75 * 255 is 125.8, which the conversion to uint cuts to 125.
    EXPECT_EQ(std::get<1>(m_progress.calls[0]), uint(37.0f / 75.0f * 255.0f));
}

TEST_F(HSPickerTest, DragOutsideKeepsTheMarkerOnTheRimTowardsThePointer)
{
    sendMouse(m_picker, QEvent::MouseButtonPress, {100, 75}, Qt::LeftButton, Qt::LeftButton);
    // Far down and to the left, on the diagonal.
    sendMouse(m_picker, QEvent::MouseMove, {100 - 200, 75 + 200}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(m_picker.saturation(), 1.0f);
    // Equal steps left and down point to 225 degrees clockwise from the top, and 225 / 360 =
    // 0.625.
    EXPECT_NEAR(m_picker.hue(), 0.625f, 0.002f);
    ASSERT_EQ(m_moves.size(), 1u);
    const QPoint onRim = m_picker.mapFromGlobal(m_moves[0]);
    // On the diagonal the rim is 75 / sqrt(2), about 53 pixels, away from the centre along both
    // axes.
    EXPECT_EQ(onRim, QPoint(100 - 53, 75 + 53));
    // The move the pointer jump causes is ignored once.
    sendMouse(m_picker, QEvent::MouseMove, {0, 0}, Qt::NoButton, Qt::LeftButton);
    // Had this move counted, the hue would have become about 0.85, as (0, 0) lies up and to the
    // left of the centre.
    EXPECT_NEAR(m_picker.hue(), 0.625f, 0.002f);
}

TEST_F(HSPickerTest, DisabledDiscIsGrey)
{
    // The coloured image is taken before disabling, as the grey values below are worked out from
    // its pixels.
    const QImage coloured = rendered(m_picker);
    m_picker.setEnabled(false);
    const QImage image = rendered(m_picker);
    for (const QPoint at : {QPoint(100, 3), QPoint(172, 75), QPoint(100, 147), QPoint(60, 60)}) {
        const QColor pixel = image.pixelColor(at);
        EXPECT_EQ(pixel.red(), pixel.green());
        EXPECT_EQ(pixel.green(), pixel.blue());
    }
    // Each pixel greys by luminance: red near the top to about 11 x 255 / 32.
    const QColor top = coloured.pixelColor(100, 1);
    EXPECT_EQ(image.pixelColor(100, 1).red(), (11 * top.red() + 16 * top.green() + 5 * top.blue()) / 32);
    EXPECT_NEAR(image.pixelColor(100, 1).red(), 90, 3);
}

TEST_F(HSPickerTest, ZeroSizedPickerPaintsNothing)
{
    m_picker.resize(0, 150);
    // The target keeps one pixel of its own because a QImage without width would be null and could
    // not show stray painting.
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    m_picker.render(&image);
    EXPECT_EQ(image.pixel(0, 0), 0u);
    sendMouse(m_picker, QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(m_progress.count(), 0);
}

TEST_F(HSPickerTest, OverlayMarksEachColourAndIsForgottenOnRemoval)
{
    MultipleHSOverlay overlay;
    m_picker.addOverlay(&overlay);
    SignalRecorder<> changed;
    QObject::connect(&overlay, &HSPickerOverlay::changed, changed.slot());
    RGBData blue;
    blue.blue = 255;
    blue.mask = RGBData::MaskAll;
    overlay.setColours({blue});
    EXPECT_EQ(changed.count(), 1);
    // Blue is two thirds round, at the rim: a ring of black around that point.
    const QPoint p = m_picker.positionFor(2.0f / 3.0f, 1.0f);
    const QImage image = rendered(m_picker);
    // Blue is 240 degrees clockwise, about 65 pixels left of the centre and 37 below it. The ring
    // is sampled four pixels to the left of that point.
    EXPECT_EQ(image.pixelColor(p.x() - 4, p.y()), QColor(Qt::black));
    overlay.clear();
    // Clearing an overlay that is already empty is not reported, so the count is one for
    // setColours and one for the first clear.
    overlay.clear();
    EXPECT_EQ(changed.count(), 2);
    m_picker.removeOverlay(&overlay);
    // The overlay still takes colours after its removal, but the picker no longer paints them.
    overlay.setColours({blue});
    const QImage after = rendered(m_picker);
    EXPECT_NE(after.pixelColor(p.x() - 4, p.y()), QColor(Qt::black));
}

TEST(HSPickerDiscTest, DiscColourMatchesTheToolkitsHsvConversion)
{
    // Mismatches are counted so that a wrong conversion gives one failure instead of up to 721 *
    // 151 = 108871.
    int mismatches = 0;
    for (int i = 0; i <= 720; ++i)
        for (int j = 0; j <= 150; ++j) {
            // The small offsets move many samples off the even grid, where rounding to 8 bits
            // could differ. The comparison is exact, without a tolerance.
            const float hue = float(i) / 720.0f + (i % 3) * 1e-5f;
            const float saturation = std::min(1.0f, float(j) / 150.0f + (j % 5) * 3e-6f);
            const float h = std::min(hue, 1.0f);
            if (HSPicker::discColour(h, saturation) != QColor::fromHsvF(h, saturation, 1.0f, 1.0f).rgba())
                ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
}

} // namespace HsPickerTestFile
