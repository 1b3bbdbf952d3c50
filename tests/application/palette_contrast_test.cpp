// The text colours of both themes' palettes read at 4.5:1 (WCAG 2.1 contrast
// ratio, for text of the program's sizes) against the backgrounds they are
// drawn on: the text of fields and of the window, the secondary grey of
// placeholders, notes and disabled controls (the dark theme's measured
// 3.3-3.8:1), the tool tip, the labels of blue, green and red buttons and of
// the back button, selected rows (white on the accent blue measured 3.7:1,
// on the red 4.1:1), links and error texts on the window and in fields (the
// accent as a link 3.5:1 on the light window, 4.3:1 on the dark one), each
// enabled and disabled. Read from the palette files the program ships, as
// the style reads them.

#include "application/contrast_measure.h"
#include "style/vesko_style.h"

#include <QPalette>
#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace PaletteContrastTestFile {

constexpr double TextMinimum = 4.5;

// A colour of the palette: one of Qt's roles or one of the style's own.
struct Role
{
    std::optional<QPalette::ColorRole> standard;
    std::optional<VeskoStyle::ColourRole> style;
};

constexpr Role qt(QPalette::ColorRole role)
{
    return {role, std::nullopt};
}

constexpr Role own(VeskoStyle::ColourRole role)
{
    return {std::nullopt, role};
}

QColor colour(const VeskoStyle::Palette& palette, QPalette::ColorGroup group, const Role& role)
{
    return role.standard ? palette.color(group, *role.standard) : palette.colour(group, *role.style);
}

struct Pair
{
    const char* what;
    QPalette::ColorGroup textGroup;
    Role text;
    // The background's group: a disabled button is filled with its
    // disabled colour, a disabled field keeps the active one.
    QPalette::ColorGroup backgroundGroup;
    Role background;
};

constexpr QPalette::ColorGroup Active = QPalette::Active;
constexpr QPalette::ColorGroup Disabled = QPalette::Disabled;

const Pair pairs[] = {
    {"field text", Active, qt(QPalette::Text), Active, qt(QPalette::Base)},
    {"window text", Active, qt(QPalette::WindowText), Active, qt(QPalette::Window)},
    {"field text on the window", Active, qt(QPalette::Text), Active, qt(QPalette::Window)},
    {"placeholder in a field", Active, qt(QPalette::PlaceholderText), Active, qt(QPalette::Base)},
    {"secondary note on the window", Active, qt(QPalette::PlaceholderText), Active, qt(QPalette::Window)},
    {"disabled text on the window", Disabled, qt(QPalette::WindowText), Active, qt(QPalette::Window)},
    {"disabled field text in a field", Disabled, qt(QPalette::Text), Active, qt(QPalette::Base)},
    {"disabled field text on the window", Disabled, qt(QPalette::Text), Active, qt(QPalette::Window)},
    {"tool tip", Active, qt(QPalette::ToolTipText), Active, qt(QPalette::ToolTipBase)},
    {"blue button's label", Active, qt(QPalette::ButtonText), Active, qt(QPalette::Button)},
    {"disabled button's label", Disabled, qt(QPalette::ButtonText), Disabled, qt(QPalette::Button)},
    {"selected row's text", Active, qt(QPalette::HighlightedText), Active, qt(QPalette::Highlight)},
    {"disabled selected row's text", Disabled, qt(QPalette::HighlightedText), Disabled, qt(QPalette::Highlight)},
    {"green button's label", Active, own(VeskoStyle::PositiveText), Active, own(VeskoStyle::Positive)},
    {"disabled green button's label", Disabled, own(VeskoStyle::PositiveText), Disabled, own(VeskoStyle::Positive)},
    {"red button's label", Active, own(VeskoStyle::NegativeText), Active, own(VeskoStyle::Negative)},
    {"disabled red button's label", Disabled, own(VeskoStyle::NegativeText), Disabled, own(VeskoStyle::Negative)},
    {"back button's label", Active, own(VeskoStyle::BackText), Active, own(VeskoStyle::Back)},
    {"disabled back button's label", Disabled, own(VeskoStyle::BackText), Disabled, own(VeskoStyle::Back)},
    {"link on the window", Active, qt(QPalette::Link), Active, qt(QPalette::Window)},
    {"link in a field", Active, qt(QPalette::Link), Active, qt(QPalette::Base)},
    {"visited link on the window", Active, qt(QPalette::LinkVisited), Active, qt(QPalette::Window)},
    {"visited link in a field", Active, qt(QPalette::LinkVisited), Active, qt(QPalette::Base)},
    {"disabled link on the window", Disabled, qt(QPalette::Link), Active, qt(QPalette::Window)},
    {"disabled visited link on the window", Disabled, qt(QPalette::LinkVisited), Active, qt(QPalette::Window)},
    {"error on the window", Active, own(VeskoStyle::ErrorText), Active, qt(QPalette::Window)},
    {"refused text in a field", Active, own(VeskoStyle::ErrorText), Active, qt(QPalette::Base)},
    {"disabled error on the window", Disabled, own(VeskoStyle::ErrorText), Active, qt(QPalette::Window)},
    {"error on a hovered card", Active, own(VeskoStyle::ErrorText), Active, qt(QPalette::AlternateBase)},
    {"field text on a hovered card", Active, qt(QPalette::Text), Active, qt(QPalette::AlternateBase)},
};

TEST(PaletteContrast, EveryThemesTextReadsAgainstItsBackground)
{
    for (const char* theme : {"dark", "light"}) {
        VeskoStyle::Palette palette;
        ASSERT_TRUE(palette.load(QStringLiteral(":/%1/theme/palette.csv").arg(QLatin1String(theme)))) << theme;
        for (const Pair& pair : pairs) {
            const QColor text = colour(palette, pair.textGroup, pair.text);
            const QColor background = colour(palette, pair.backgroundGroup, pair.background);
            ASSERT_TRUE(text.isValid() && background.isValid()) << theme << ": " << pair.what;
            EXPECT_GE(AppTest::ContrastMeasure::contrastRatio(text, background), TextMinimum)
                << theme << ": " << pair.what << ", " << text.name().toStdString() << " on "
                << background.name().toStdString();
        }
    }
}

} // namespace PaletteContrastTestFile
