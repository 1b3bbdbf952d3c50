// The application's look of the month calendar, painted into images at a
// device pixel ratio of 2 in the DejaVu Sans font: the day numbers' colours
// by the calendar's style codes, the whole calendar with a selected day, and
// the cell size for fonts whose height or whose digits are the larger.

#include "schedule_views/calendar/calendar_widget.h"
#include "scheduling/views/calendar/page_painter.h"
#include "scheduling/views/view_background.h"
#include "widgets/vesko_calendar_widget_renderer.h"
#include "application/look_test_support.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLocale>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace CalendarWidgetRendererTestFile {

using Page = Scheduling::Calendar::PagePainter;

// Images are created Ratio times their logical size and told that ratio, so painting keeps to
// logical coordinates: a 40 by 30 image holds 80 by 60 pixels.
constexpr double Ratio = 2.0;
// The tests match exact pixel values, so these colours must stay distinct from one another and
// from the white background; otherwise a match would no longer tell which palette role was
// painted.
const QColor TextColour(Qt::black);
const QColor MutedColour(0, 160, 0);
const QColor AlternateColour(230, 230, 0);
const QColor HighlightColour(Qt::blue);
const QColor HighlightedTextColour(Qt::magenta);

// Fills all three colour groups alike, so the colours found do not depend on whether a widget is
// active or enabled when it is painted.
QPalette testPalette()
{
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Window, Qt::white);
        palette.setColor(group, QPalette::AlternateBase, AlternateColour);
        palette.setColor(group, QPalette::PlaceholderText, MutedColour);
        palette.setColor(group, QPalette::Highlight, HighlightColour);
        palette.setColor(group, QPalette::Text, TextColour);
        palette.setColor(group, QPalette::WindowText, TextColour);
        palette.setColor(group, QPalette::HighlightedText, HighlightedTextColour);
    }
    return palette;
}

// The label painters, callable by the test.
class Renderer : public VeskoCalendarWidgetRenderer
{
public:
    using VeskoCalendarWidgetRenderer::paintCustomLabel;
    using VeskoCalendarWidgetRenderer::paintLabel;
};

class CalendarRenderer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without this family Qt would substitute another font and the measured sizes would
        // change; a failure here ends SetUp and the test body is not run.
        ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
        // The application font and the default locale are global to the process, so both are kept
        // before being replaced and put back in TearDown for the tests that follow.
        savedFont = QApplication::font();
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        font = QFont(QStringLiteral("DejaVu Sans"));
        // A size in pixels, unlike one in points, does not vary with the screen's resolution.
        font.setPixelSize(14);
        QApplication::setFont(font);
    }
    void TearDown() override
    {
        QApplication::setFont(savedFont);
        QLocale::setDefault(savedLocale);
    }

    QFont font;
    QFont savedFont;
    QLocale savedLocale;
};

// The colours of the fully covered pixels of a day number painted in the style.
std::set<QRgb> numberColours(Renderer& renderer, int style)
{
    QImage image(QSize(40, 30) * Ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(Ratio);
    // The transparent ground has alpha 0, so only what the renderer paints can enter the result;
    // if it paints nothing, the set is empty.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Scheduling::ViewLabel label;
    label.text = QStaticText(QStringLiteral("28"));
    label.style = style;
    if (style == 0)
        renderer.paintLabel(painter, label, QPointF(5, 5));
    else
        renderer.paintCustomLabel(painter, label, style, QPointF(5, 5));
    painter.end();
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Antialiased glyph edges have alpha below 255 and are passed over, which leaves the
            // pen's pure colour from the insides of the strokes.
            if (qAlpha(image.pixel(x, y)) == 255)
                colours.insert(image.pixel(x, y));
        }
    }
    return colours;
}

// Whole sets are compared, so a second opaque colour fails a case just as a missing one does. The
// empty set for Spare demands that no opaque pixel is painted.
TEST_F(CalendarRenderer, NeighbouringMonthsAreMutedAndTheSelectedDayHighlighted)
{
    Renderer renderer;
    renderer.setPalette(testPalette());
    const std::set<QRgb> text{TextColour.rgba()};
    const std::set<QRgb> muted{MutedColour.rgba()};
    const std::set<QRgb> selected{HighlightedTextColour.rgba()};
    struct Case
    {
        int style;
        std::set<QRgb> colours;
    };
    for (const Case& c : {Case{0, text}, Case{Page::Hovered, text}, Case{Page::Weekend, text},
                          Case{Page::Today, text}, Case{Page::PrecedingMonth, muted},
                          Case{Page::FollowingMonth, muted}, Case{Page::Selected, selected},
                          Case{Page::Spare, {}}})
        EXPECT_EQ(numberColours(renderer, c.style), c.colours) << c.style;
}

TEST_F(CalendarRenderer, TheCalendarShowsTheSelectedDayOnTheHighlight)
{
    Scheduling::CalendarWidget calendar;
    calendar.setPalette(testPalette());
    calendar.setRenderer(std::make_unique<VeskoCalendarWidgetRenderer>());
    calendar.setCellSize(VeskoCalendarWidgetRenderer::cellSize(font));
    // 1 March 2026 is a Sunday and 31 March a Tuesday, so weeks starting on Monday leave room for
    // days of both neighbouring months.
    calendar.setCurrentPage(2026, Pellin::Month::March);
    calendar.setSelectedDate(QDate(2026, 3, 18));
    // Keeps the picture independent of the date on which the test runs.
    calendar.setHighlightToday(false);
    calendar.resize(400, 400);
    QImage image(calendar.size() * Ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(Ratio);
    image.fill(Qt::transparent);
    calendar.render(&image);
    // The selected cell, its number, and the muted days of February and April.
    EXPECT_GT(LookTest::countColour(image, HighlightColour), 200);
    // The counts are in device pixels of the 800 by 800 image and are only lower bounds, since the
    // exact coverage depends on how the glyphs are rasterised.
    EXPECT_GT(LookTest::countColour(image, HighlightedTextColour), 10);
    EXPECT_GT(LookTest::countColour(image, MutedColour), 10);
    EXPECT_GT(LookTest::countColour(image, TextColour), 100);
}

TEST_F(CalendarRenderer, TheCellSizeFollowsTheLargerOfHeightAndDigits)
{
    // Measures the font independently of the renderer: the widest of the numbers 20 to 30, and the
    // line height.
    const auto expected = [](const QFont& f) {
        const QFontMetricsF metrics(f);
        double widest = 0.0;
        for (int n = 20; n <= 30; ++n)
            widest = std::max(widest, metrics.horizontalAdvance(QString::number(n)));
        return std::pair{widest, metrics.height()};
    };
    // Digits squeezed to half their width: the height is the larger.
    QFont narrow = font;
    narrow.setStretch(50);
    const auto [narrowWidth, narrowHeight] = expected(narrow);
    // Confirms that the stretch took effect, so that this case really exercises the height. The 16
    // is added before rounding up: a height of 16.3 would give 32.3, hence a cell 33 square.
    ASSERT_GT(narrowHeight, narrowWidth);
    EXPECT_EQ(VeskoCalendarWidgetRenderer::cellSize(narrow),
              QSize(int(std::ceil(16 + narrowHeight)), int(std::ceil(16 + narrowHeight))));
    // Digits stretched to twice their width: they are the larger.
    QFont wide = font;
    wide.setStretch(200);
    const auto [wideWidth, wideHeight] = expected(wide);
    // The counterpart guard: unless the digits are wider than the line is high, the expectation
    // below would not test the width.
    ASSERT_GT(wideWidth, wideHeight);
    EXPECT_EQ(VeskoCalendarWidgetRenderer::cellSize(wide),
              QSize(int(std::ceil(16 + wideWidth)), int(std::ceil(16 + wideWidth))));
}

} // namespace CalendarWidgetRendererTestFile
