// The text colours of both themes' palettes read at 4.5:1 (WCAG 2.1 contrast
// ratio, for text of the program's sizes) against the backgrounds they are
// drawn on: the text of fields and of the window, the secondary grey of
// placeholders, notes and disabled controls (the dark theme's measured
// 3.3-3.8:1), and the tool tip. Read from the palette files the program
// ships, as the style reads them.

#include "application/contrast_measure.h"
#include "style/vesko_style.h"

#include <QPalette>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace PaletteContrastTestFile {

constexpr double TextMinimum = 4.5;

struct Pair
{
    const char* what;
    QPalette::ColorGroup textGroup;
    QPalette::ColorRole text;
    QPalette::ColorRole background;
};

const Pair pairs[] = {
    {"field text", QPalette::Active, QPalette::Text, QPalette::Base},
    {"window text", QPalette::Active, QPalette::WindowText, QPalette::Window},
    {"field text on the window", QPalette::Active, QPalette::Text, QPalette::Window},
    {"placeholder in a field", QPalette::Active, QPalette::PlaceholderText, QPalette::Base},
    {"secondary note on the window", QPalette::Active, QPalette::PlaceholderText, QPalette::Window},
    {"disabled text on the window", QPalette::Disabled, QPalette::WindowText, QPalette::Window},
    {"disabled field text in a field", QPalette::Disabled, QPalette::Text, QPalette::Base},
    {"disabled field text on the window", QPalette::Disabled, QPalette::Text, QPalette::Window},
    {"tool tip", QPalette::Active, QPalette::ToolTipText, QPalette::ToolTipBase},
};

TEST(PaletteContrast, EveryThemesTextReadsAgainstItsBackground)
{
    for (const char* theme : {"dark", "light"}) {
        VeskoStyle::Palette palette;
        ASSERT_TRUE(palette.load(QStringLiteral(":/%1/theme/palette.csv").arg(QLatin1String(theme)))) << theme;
        for (const Pair& pair : pairs) {
            const QColor text = palette.color(pair.textGroup, pair.text);
            const QColor background = palette.color(QPalette::Active, pair.background);
            EXPECT_GE(AppTest::ContrastMeasure::contrastRatio(text, background), TextMinimum)
                << theme << ": " << pair.what << ", " << text.name().toStdString() << " on "
                << background.name().toStdString();
        }
    }
}

} // namespace PaletteContrastTestFile
