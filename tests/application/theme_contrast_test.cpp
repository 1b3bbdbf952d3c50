// The contrast of every text against what it is drawn on, in the light theme
// and the dark one, read from the palette the application's style installs
// (the theme's palette file) and from the style's own colour roles: each
// text colour, and each disabled one, stands out from its background by 3:1
// or more (the WCAG's relative luminance ratio). Before, the light theme's
// disabled text was #858585 on #eaebed, just above the line, and a disabled
// space's X and Y read as 2.97:1 on the screen.

#include "application/look_test_support.h"
#include "style/vesko_app_theme.h"
#include "style/vesko_style.h"

#include <QApplication>
#include <QColor>
#include <QDoubleSpinBox>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ThemeContrastTestFile {

double channel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Pair
{
    QPalette::ColorRole text;
    QPalette::ColorRole background;
    const char* name;
};

// Each text role on the backgrounds the style draws it on.
const Pair pairs[] = {
    {QPalette::Text, QPalette::Base, "Text on Base"},
    {QPalette::Text, QPalette::Window, "Text on Window"},
    {QPalette::WindowText, QPalette::Window, "WindowText on Window"},
    {QPalette::WindowText, QPalette::Base, "WindowText on Base"},
    {QPalette::ButtonText, QPalette::Button, "ButtonText on Button"},
    {QPalette::HighlightedText, QPalette::Highlight, "HighlightedText on Highlight"},
    {QPalette::PlaceholderText, QPalette::Base, "PlaceholderText on Base"},
    {QPalette::Link, QPalette::Base, "Link on Base"},
    {QPalette::Link, QPalette::Window, "Link on Window"},
    {QPalette::ToolTipText, QPalette::ToolTipBase, "ToolTipText on ToolTipBase"},
};

struct StylePair
{
    VeskoStyle::ColourRole text;
    VeskoStyle::ColourRole background;
    const char* name;
};

const StylePair stylePairs[] = {
    {VeskoStyle::PositiveText, VeskoStyle::Positive, "PositiveText on Positive"},
    {VeskoStyle::NegativeText, VeskoStyle::Negative, "NegativeText on Negative"},
    {VeskoStyle::BackText, VeskoStyle::Back, "BackText on Back"},
};

constexpr double Least = 3.0;

TEST(ThemeContrast, EveryTextAndDisabledTextStandsOutByThreeToOneInBothThemes)
{
    LookTest::ThemeFixture fixture;
    for (const QString& theme : {VeskoAppTheme::lightThemeName, VeskoAppTheme::darkThemeName}) {
        fixture.use(theme);
        ASSERT_EQ(fixture.theme_->currentTheme(), theme);
        ASSERT_TRUE(fixture.style().paletteLoaded()) << theme.toStdString();
        const QPalette palette = QApplication::palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
            const char* groupName = group == QPalette::Active ? "" : "disabled ";
            for (const Pair& pair : pairs) {
                const QColor text = palette.color(group, pair.text);
                const QColor background = palette.color(group, pair.background);
                EXPECT_GE(contrast(text, background), Least)
                    << theme.toStdString() << ": " << groupName << pair.name << ", " << text.name().toStdString()
                    << " on " << background.name().toStdString();
            }
            for (const StylePair& pair : stylePairs) {
                const QColor text = fixture.style().colour(group, pair.text);
                const QColor background = fixture.style().colour(group, pair.background);
                EXPECT_GE(contrast(text, background), Least)
                    << theme.toStdString() << ": " << groupName << pair.name << ", " << text.name().toStdString()
                    << " on " << background.name().toStdString();
            }
        }
    }
}

// The accent blue of buttons and selections, drawn alone as a focus ring, a
// checked box's outline or a selected item's frame, and the red of
// destructive buttons and error marks, drawn alone as a band or a dot, stand
// out from the window and from fields by 3:1 (non-text contrast). Buttons
// and selections share the one accent: the style draws one for the other.
TEST(ThemeContrast, TheAccentAndTheRedStandOutFromTheWindowAndFieldsByThreeToOne)
{
    LookTest::ThemeFixture fixture;
    for (const QString& theme : {VeskoAppTheme::lightThemeName, VeskoAppTheme::darkThemeName}) {
        fixture.use(theme);
        ASSERT_TRUE(fixture.style().paletteLoaded()) << theme.toStdString();
        const QPalette palette = QApplication::palette();
        const QColor accent = palette.color(QPalette::Active, QPalette::Highlight);
        EXPECT_EQ(palette.color(QPalette::Active, QPalette::Button), accent) << theme.toStdString();
        const std::pair<const char*, QColor> marks[] = {
            {"accent", accent},
            {"red", fixture.style().colour(QPalette::Active, VeskoStyle::Negative)},
        };
        for (const auto& [name, mark] : marks)
            for (const QPalette::ColorRole behind : {QPalette::Window, QPalette::Base}) {
                const QColor background = palette.color(QPalette::Active, behind);
                EXPECT_GE(contrast(mark, background), Least)
                    << theme.toStdString() << ": the " << name << " " << mark.name().toStdString() << " on "
                    << background.name().toStdString();
            }
    }
}

// The darkest and the lightest colour of the field's text area, as drawn.
std::pair<QColor, QColor> extremes(QWidget& field)
{
    const QImage image = field.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Inside the frame: the text and the field's own background.
    const QRect inner = image.rect().adjusted(4, 4, -image.width() / 3, -4);
    QColor darkest(Qt::white), lightest(Qt::black);
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QColor colour = QColor::fromRgb(image.pixel(x, y));
            if (luminance(colour) < luminance(darkest))
                darkest = colour;
            if (luminance(colour) > luminance(lightest))
                lightest = colour;
        }
    return {darkest, lightest};
}

// A disabled number field (a space's X and Y when they cannot be edited) as
// the style draws it: its text against the field stands out by 3:1 or more.
TEST(ThemeContrast, ADisabledNumberFieldsTextStandsOutAsDrawn)
{
    LookTest::ThemeFixture fixture;
    for (const QString& theme : {VeskoAppTheme::lightThemeName, VeskoAppTheme::darkThemeName}) {
        fixture.use(theme);
        QWidget window;
        auto* field = new QDoubleSpinBox(&window);
        field->setRange(0, 1000);
        field->setValue(888.8);
        field->setEnabled(false);
        field->resize(160, 28);
        window.resize(200, 40);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const auto [text, background] = extremes(*field);
        EXPECT_GE(contrast(text, background), Least)
            << theme.toStdString() << ": " << text.name().toStdString() << " on " << background.name().toStdString();
    }
}

// The measure itself, on the pair the light theme showed before.
TEST(ThemeContrast, TheMeasureGivesTheKnownRatios)
{
    EXPECT_NEAR(contrast(QColor(0x888888), QColor(0xeaebed)), 2.97, 0.01);
    EXPECT_NEAR(contrast(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrast(QColor(0x767676), Qt::white), 4.54, 0.01);
}

} // namespace ThemeContrastTestFile
