// Texts the program paints itself on a coloured fill read at 4.5:1 (WCAG 2.1
// contrast ratio, for text of the program's sizes) in the light theme and
// the dark one, measured on the drawn pixels: the chosen segment of a
// segmented control (Day / Week / Month), a selected card and a card whose
// title tells an error (also under the pointer), and the labels of the blue, green and red buttons
// (white on the accent blue measured 3.7:1 before, on the red 4.1:1). Each
// is the real widget or the style's own card painting, rendered offscreen;
// its text's ink and its fill are the two dominant colours where it draws.

#include "application/contrast_measure.h"
#include "application/look_test_support.h"
#include "style/card_style.h"
#include "style/vesko_app_theme.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_style.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace PaintedTextContrastTestFile {

using AppTest::ContrastMeasure;

// A drawing and where in it the text stands on its fill.
struct Drawn
{
    QImage image;
    QRect area;
};

struct Case
{
    const char* what;
    std::function<Drawn(const VeskoStyle&)> draw;
};

// The columns the segment takes, half the control's height around its
// middle: the chosen segment's fill and its label, without the pill's ends.
Drawn segment(bool enabled)
{
    VeskoSegmentedControl control;
    for (const char* text : {"Day", "Week", "Month"})
        control.addSegment(QString::fromLatin1(text));
    control.setCurrentIndex(1);
    control.setEnabled(enabled);
    control.resize(control.sizeHint().width() + 60, control.sizeHint().height());
    Drawn drawn{control.grab().toImage().convertToFormat(QImage::Format_RGB32), {}};
    const double ratio = drawn.image.devicePixelRatio();
    QRect columns;
    for (int x = 0; x < control.width(); ++x)
        if (control.segmentAt(x) == 1)
            columns |= QRect(x, control.height() / 4, 1, control.height() / 2);
    drawn.area = QRect(columns.topLeft() * ratio, columns.size() * ratio);
    return drawn;
}

// A card as a list of cards draws it, on the window.
Drawn card(const VeskoStyle& style, QStyle::State state, const QColor& titleColour)
{
    CardStyle card;
    card.style = &style;
    card.palette = QApplication::palette();
    card.state = QStyle::State_Enabled | state;
    card.layout = CardStyle::Large;
    card.rect = QRectF(0, 0, 260, 64);
    card.title = QStringLiteral("Lobby east");
    card.titleColour = titleColour;
    QImage image(260, 64, QImage::Format_RGB32);
    image.fill(card.palette.color(QPalette::Window));
    QPainter painter(&image);
    paintCard(painter, card);
    painter.end();
    // Inside the rounded frame.
    return {image, image.rect().adjusted(8, 8, -8, -8)};
}

// A push button with the palette, its label inside its rounded frame.
Drawn button(const QPalette& palette)
{
    QPushButton button(QStringLiteral("Delete"));
    button.setPalette(palette);
    button.resize(120, 36);
    const QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = image.devicePixelRatio();
    return {image, QRect(QPoint(6, 6) * ratio, QSize(108, 24) * ratio)};
}

const Case cases[] = {
    {"chosen segment", [](const VeskoStyle&) { return segment(true); }},
    {"chosen segment of a disabled control", [](const VeskoStyle&) { return segment(false); }},
    {"selected card", [](const VeskoStyle& style) { return card(style, QStyle::State_Selected, QColor()); }},
    {"card with an error title",
     [](const VeskoStyle& style) { return card(style, {}, style.colour(QPalette::Active, VeskoStyle::ErrorText)); }},
    {"card with an error title under the pointer",
     [](const VeskoStyle& style) {
         return card(style, QStyle::State_MouseOver, style.colour(QPalette::Active, VeskoStyle::ErrorText));
     }},
    {"blue button", [](const VeskoStyle&) { return button(QApplication::palette()); }},
    {"green button", [](const VeskoStyle& style) { return button(style.acceptButtonPalette()); }},
    {"red button", [](const VeskoStyle& style) { return button(style.destructiveButtonPalette()); }},
};

TEST(PaintedTextContrast, TextsPaintedOnColouredFillsReadInBothThemes)
{
    LookTest::ThemeFixture fixture;
    std::vector<std::string> found;
    for (const QString& theme : {VeskoAppTheme::lightThemeName, VeskoAppTheme::darkThemeName}) {
        fixture.use(theme);
        ASSERT_TRUE(fixture.style().paletteLoaded()) << theme.toStdString();
        for (const Case& each : cases) {
            const Drawn drawn = each.draw(fixture.style());
            ASSERT_FALSE(drawn.area.isEmpty()) << theme.toStdString() << ": " << each.what;
            const ContrastMeasure::Inks inks = ContrastMeasure::dominantInks(drawn.image, drawn.area);
            // The fill is the drawing's, not the window around it.
            const bool filled = inks.background != fixture.style().stylePalette().color(QPalette::Window);
            if (!inks.ink.isValid() || inks.ratio < ContrastMeasure::TextRatio || !filled)
                found.push_back(theme.toStdString() + ": " + each.what + ", " + inks.ink.name().toStdString() + " on "
                                + inks.background.name().toStdString() + " "
                                + QString::number(inks.ratio, 'f', 2).toStdString());
        }
    }
    EXPECT_EQ(found, std::vector<std::string>());
}

} // namespace PaintedTextContrastTestFile
