#include "pellin_widgets/colour/colour_button.h"
#include "pellin_widgets/colour/colour_words.h"

#include <QAccessible>
#include <QColor>

#include <gtest/gtest.h>

namespace ColourWordsTestFile {

// A colour shown only as a tile is named for a reader by the word a
// designer would use: its hue, lighter or darker, greys by their lightness.
TEST(ColourWords, AColourIsNamedByItsHueAndLightness)
{
    const struct
    {
        QRgb rgb;
        const char* name;
    } cases[] = {
        {0xEE1C25, "Red"},        {0xF58225, "Orange"},     {0xFEF102, "Yellow"},     {0x70BE44, "Green"},
        {0x00ACAC, "Cyan"},       {0x0465B2, "Blue"},       {0x592F93, "Purple"},     {0xA3218E, "Magenta"},
        {0xFF8FB0, "Light pink"}, {0x6B3A12, "Brown"},      {0x0B2A10, "Dark green"}, {0xADD8FF, "Light blue"},
        {0xFFFFFF, "White"},      {0xC8C8C8, "Light grey"}, {0x808080, "Grey"},       {0x303030, "Dark grey"},
        {0x000000, "Black"},      {0xFFFFF4, "White"},      {0x807878, "Grey"},       {0xFF0000, "Red"},
        {0xFF0040, "Pink"},       {0x00FF00, "Green"},      {0x008080, "Teal"},
    };
    for (const auto& [rgb, name] : cases)
        EXPECT_EQ(ColourWords::nameOf(QColor::fromRgb(rgb)).toStdString(), name)
            << QColor::fromRgb(rgb).name().toStdString();
    EXPECT_EQ(ColourWords::nameOf(QColor()).toStdString(), "No colour");
    EXPECT_EQ(ColourWords::nameOf(QColor(Qt::transparent)).toStdString(), "Transparent");
}

// A colour button is heard by its colour's name, its components described,
// and named anew as its colour changes; a name its maker gave it stays.
TEST(ColourWords, AColourButtonIsNamedByItsColour)
{
    ColourButton button;
    button.setColour(RGBData{0x03, 0x65, 0xB2, 255, 128, RGBData::MaskAll});
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->text(QAccessible::Name).toStdString(), "Blue");
    EXPECT_EQ(heard->text(QAccessible::Description).toStdString(), "rgb(3,101,178)");
    button.setColour(RGBData{0xEE, 0x1C, 0x25, 255, 128, RGBData::MaskAll});
    EXPECT_EQ(heard->text(QAccessible::Name).toStdString(), "Red");
    button.setAccessibleName(QStringLiteral("Fill"));
    button.setColour(RGBData{0xFE, 0xF1, 0x02, 255, 128, RGBData::MaskAll});
    EXPECT_EQ(heard->text(QAccessible::Name).toStdString(), "Fill");
}

} // namespace ColourWordsTestFile
